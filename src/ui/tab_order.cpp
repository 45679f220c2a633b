// The main window's tab order, following its layout.
#include "ui/tab_order.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <vector>

#include "ui/chess_font_view.h"
#include "ui/main_window.h"
#include "ui/plain_text_view.h"

void SetMainWindowTabOrder(MainWindow& w) {
  std::vector<QWidget*> order = {w.plainTextView_, w.newGameButton_, w.openButton_, w.saveButton_,
                                 w.helpButton_,    w.chessFontView_, w.addButton_};
  // Every item of a group is in the chain; only the checked one is a Tab stop.
  for (QButtonGroup* group : {w.pieceButtons_, w.colourButtons_}) {
    for (QAbstractButton* item : group->buttons()) order.push_back(item);
  }
  order.push_back(w.settingsButton_);
  order.push_back(w.quitButton_);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}
