// Radio items laid out inside their group's frame, with Tab landing on the checked one.
#include "ui/radio_group.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <QVBoxLayout>

namespace {

// Only the checked item is a Tab stop; the others take the focus from a click or the
// arrow keys. Qt settles this itself once an item has had the focus, not before.
void KeepTabOnChecked(QButtonGroup* buttons) {
  const bool anyChecked = buttons->checkedButton() != nullptr;
  for (QAbstractButton* button : buttons->buttons()) {
    const bool tabStop = !anyChecked || button->isChecked();
    button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

}  // namespace

// A layout that lets its items into the room between the caption and the contents
// rectangle when the items' indicators would not fit otherwise (Adwaita's are 22 pixels
// high, too high for two items in a 57-pixel group).
class RadioItemsLayout : public QVBoxLayout {
 public:
  RadioItemsLayout(QGroupBox* group, int items) : QVBoxLayout(group), group_(group), items_(items) {}

  void SetTop(int top) {
    top_ = top;
    invalidate();
  }

  void setGeometry(const QRect& rect) override {
    QStyleOptionGroupBox option;
    option.initFrom(group_);
    option.text = group_->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect caption =
        group_->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group_);
    const int indicator = group_->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight);
    QRect room = rect;
    const int missing = items_ * indicator - room.height();
    if (missing > 0) {
      const int captionBottom = group_->title().isEmpty() ? 1 : caption.bottom() + 1;
      room.setTop(std::max(captionBottom, room.top() - missing));
    }
    room.setTop(std::max(room.top(), top_));
    QVBoxLayout::setGeometry(room);
  }

 private:
  QGroupBox* group_;
  int items_;
  int top_ = 0;
};

QButtonGroup* AddRadioItems(QGroupBox* group, const QStringList& captions) {
  auto* buttons = new QButtonGroup(group);
    // The layout keeps the items inside the group's contents rectangle, which follows the
  // style's frame and the caption as it changes.
  auto* layout = new RadioItemsLayout(group, static_cast<int>(captions.size()));
  layout->setContentsMargins(2, 0, 0, 0);
  layout->setSpacing(0);
  int id = 0;
  for (const QString& caption : captions) {
    auto* radio = new QRadioButton(caption, group);
    radio->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    layout->addWidget(radio);
    buttons->addButton(radio, id++);
  }
  QObject::connect(buttons, &QButtonGroup::buttonToggled, group,
                   [buttons] { KeepTabOnChecked(buttons); });
  KeepTabOnChecked(buttons);
  return buttons;
}

void KeepRadioItemsBelow(QGroupBox* group, int top) {
  if (auto* layout = dynamic_cast<RadioItemsLayout*>(group->layout())) layout->SetTop(top);
}
