// Radio items laid out inside their group's frame, with Tab landing on the checked one.
#include "ui/radio_group.h"

#include <QAbstractButton>
#include <QRadioButton>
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

QButtonGroup* AddRadioItems(QGroupBox* group, const QStringList& captions) {
  auto* buttons = new QButtonGroup(group);
  // The layout keeps the items inside the group's contents rectangle, which follows the
  // style's frame and the caption as it changes.
  auto* layout = new QVBoxLayout(group);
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
