// What screen readers call the main window's controls.
#include "ui/accessible_names.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/chess_font_view.h"
#include "ui/main_window.h"
#include "ui/plain_text_view.h"

void NameMainWindowControls(MainWindow& w) {
  w.chessFontView_->setAccessibleName("Chess board");
  w.plainTextView_->setAccessibleName("Board as text");
  w.plainTextView_->viewport()->setAccessibleName("Board as text");
  w.plainTextView_->setAccessibleDescription(
      "The board's characters, which the chess font draws as the diagram; typing here changes "
      "the position");
  w.fromSquareLabel_->setAccessibleDescription("The square the move starts from");
  w.toSquareLabel_->setAccessibleDescription("The square the move goes to, where a piece is added");
  // The piece group's caption changes with the target square, which its description
  // carries instead (ShowBoardAccess).
  w.pieceGroup_->setAccessibleName("Piece to place");
  w.colourGroup_->setAccessibleName("Piece colour");

  const std::pair<QPushButton*, const char*> descriptions[] = {
      {w.newGameButton_, "Sets up the starting position"},
      {w.openButton_, "Opens a board file"},
      {w.saveButton_, "Saves the board as a board file or a web page"},
      {w.helpButton_, "Shows the read-me"},
      {w.addButton_, "Puts the chosen piece on the target square, or empties it"},
      {w.settingsButton_, "The chess font, the colours, the frame and the other settings"},
      {w.quitButton_, "Saves the settings and ends the program"},
  };
  for (const auto& [button, description] : descriptions)
    button->setAccessibleDescription(description);

  for (int i = 0; i < 8; ++i) {
    w.rankBoxes_[static_cast<std::size_t>(i)]->setAccessibleName(QString("rank %1").arg(i + 1));
    w.fileBoxes_[static_cast<std::size_t>(i)]->setAccessibleName(
        QString("file %1").arg(QChar('A' + i)));
  }
}
