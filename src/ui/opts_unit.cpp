#include "ui/opts_unit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <algorithm>
#include <string_view>

#include "board/edit_controls.h"
#include "platform/qt/colours.h"
#include "platform/qt/cursors.h"
#include "platform/qt/text_codec.h"
#include "ui/message_dialog.h"

namespace {

constexpr int kPreviewPixels = 32;

QFont PixelFont(const QString& face, int pixels) {
  QFont font(face);
  font.setPixelSize(pixels);
  return font;
}

// Names the control and puts it at its designed place.
template <typename Widget>
Widget* Named(const char* name, Widget* widget) {
  widget->setObjectName(QString::fromLatin1(name));
  for (const opts_layout::Place& place : opts_layout::kControls) {
    if (std::string_view(place.name) == name) widget->setGeometry(place.left, place.top, place.width, place.height);
  }
  return widget;
}

// Two items spread evenly below the group's caption.
QButtonGroup* AddRadioItems(QGroupBox* group, const char* first, const char* second) {
  auto* buttons = new QButtonGroup(group);
  const int top = 16;
  const int step = (group->height() - top - 4) / 2;
  int i = 0;
  for (const char* caption : {first, second}) {
    auto* radio = new QRadioButton(QString::fromLatin1(caption), group);
    radio->setGeometry(8, top + i * step, group->width() - 12, step);
    buttons->addButton(radio, i);
    ++i;
  }
  return buttons;
}

}  // namespace

TOptsForm::TOptsForm(ProgramState& state, const AssociationContext& association, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state),
      association_(association) {
  setWindowTitle("Settings");
  setFont(PixelFont("Arial", 13));
  setFixedSize(opts_layout::kClientWidth, opts_layout::kClientHeight);
  BuildControls();
  FormCreate();
}

void TOptsForm::BuildControls() {
  sBoardDisplay = Named("sBoardDisplay", new QPlainTextEdit(this));
  sBoardDisplay->setReadOnly(true);
  sBoardDisplay->setEnabled(false);
  sBoardDisplay->setFocusPolicy(Qt::NoFocus);
  sBoardDisplay->setLineWrapMode(QPlainTextEdit::NoWrap);
  sBoardDisplay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sBoardDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sBoardDisplay->setFont(PixelFont(font().family(), kPreviewPixels));

  sFontsDD = Named("sFontsDD", new QComboBox(this));
  sFontsDD->setEditable(false);
  sFontsDD->setMaxVisibleItems(5);
  LabelTTF = Named("LabelTTF", new QLabel("Fo&nt:", this));
  LabelTTF->setBuddy(sFontsDD);
  sTTFlbl = Named("sTTFlbl", new QLabel(this));

  FGclrBtn = Named("FGclrBtn", new QPushButton("&Foreground colour...", this));
  BGclrBtn = Named("BGclrBtn", new QPushButton("&Background colour...", this));

  BordersRG = Named("BordersRG", new QGroupBox(" Borders ", this));
  BordersItems = AddRadioItems(BordersRG, "&Single lines", "&Double lines");
  NotationRG = Named("NotationRG", new QGroupBox(" Notation ", this));
  NotationItems = AddRadioItems(NotationRG, "Use fro&m font", "Indicator bo&xes");

  pointsDD = Named("pointsDD", new QComboBox(this));
  pointsDD->setEditable(false);
  pointsDD->setMaxVisibleItems(6);
  for (const char* size : kPointSizes) pointsDD->addItem(QString::fromLatin1(size));
  LabelPTS = Named("LabelPTS", new QLabel("&HTML font size (in points):", this));
  LabelPTS->setBuddy(pointsDD);

  SplashCB = Named("SplashCB", new QCheckBox("Show start&up introduction text", this));
  CastleCB = Named("CastleCB", new QCheckBox("&Allow automatic castling", this));
  REGbtn = Named("REGbtn", new QPushButton(this));
  okBtn = Named("okBtn", new QPushButton("&OK", this));
  okBtn->setDefault(true);
  CancelBtn = Named("CancelBtn", new QPushButton("&Cancel", this));

  for (const char* name : opts_layout::kHandControls) {
    if (QWidget* control = findChild<QWidget*>(QString::fromLatin1(name))) {
      control->setCursor(ProgramCursor(kHandCursor));
    }
  }

  connect(sFontsDD, &QComboBox::currentIndexChanged, this, [this] { sFontsDDChange(); });
  connect(FGclrBtn, &QPushButton::clicked, this, &TOptsForm::FGclrBtnClick);
  connect(BGclrBtn, &QPushButton::clicked, this, &TOptsForm::BGclrBtnClick);
  connect(REGbtn, &QPushButton::clicked, this, &TOptsForm::REGbtnClick);
  connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TOptsForm::FormCreate() {
  REGbtn->setText(QString::fromLatin1(AssociationCaption(state_.brdAssociated)));
  if (state_.isWin3x) ApplyWin3xLayout();
}

void TOptsForm::ApplyWin3xLayout() {
  setFixedSize(width() + opts_layout::kWin3xWidthGrowth, height() + opts_layout::kWin3xHeightGrowth);
  for (const opts_layout::Place& change : opts_layout::kWin3xChanges) {
    QWidget* control = findChild<QWidget*>(QString::fromLatin1(change.name));
    if (control == nullptr) continue;
    control->setGeometry(control->x() + change.left, control->y() + change.top,
                         control->width() + change.width, control->height() + change.height);
  }
}

void TOptsForm::Fill() {
  sTTFbox.clear();
  for (const std::string& file : state_.fonts.files) sTTFbox << QString::fromStdString(file);
  {
    const QSignalBlocker quiet(sFontsDD);
    sFontsDD->clear();
    for (const std::string& face : state_.fonts.faces) sFontsDD->addItem(QString::fromStdString(face));
  }

  const SettingsChoices choices = ChoicesFromSettings(state_.settings, state_.fonts.Count());
  {
    const QSignalBlocker quiet(sFontsDD);
    sFontsDD->setCurrentIndex(choices.fontPosition);
  }
  sFontsDDChange();

  sBoardDisplay->clear();
  for (const std::string& line : PreviewLines(state_.tables.glyphs)) {
    sBoardDisplay->appendPlainText(BytesToQString(line));
  }
  sBoardDisplay->moveCursor(QTextCursor::Start);

  SetPreviewColours(choices.foreClr, choices.backClr);

  SplashCB->setChecked(choices.intro);
  CastleCB->setChecked(choices.castling);
  BordersItems->button(choices.doubleLines ? 1 : 0)->setChecked(true);
  NotationItems->button(choices.notationBoxes ? 1 : 0)->setChecked(true);
  pointsDD->setCurrentIndex(choices.sizePosition);
}

SettingsChoices TOptsForm::Choices() const {
  SettingsChoices choices;
  choices.intro = SplashCB->isChecked();
  choices.castling = CastleCB->isChecked();
  choices.doubleLines = BordersItems->checkedId() == 1;
  choices.notationBoxes = NotationItems->checkedId() == 1;
  choices.foreClr = previewFore_;
  choices.backClr = previewBack_;
  choices.fontPosition = sFontsDD->currentIndex();
  choices.sizePosition = pointsDD->currentIndex();
  return choices;
}

void TOptsForm::sFontsDDChange() {
  const int i = sFontsDD->currentIndex();
  if (i < 0) return;
  QFont preview = sBoardDisplay->font();
  preview.setFamily(sFontsDD->itemText(i));
  sBoardDisplay->setFont(preview);
  ShowFontFileName(i < sTTFbox.size() ? sTTFbox.at(i) : QString());
}

void TOptsForm::ShowFontFileName(const QString& name) {
  sTTFlbl->setText(name);
  // The label grows with a long file name rather than cutting it.
  const int needed = sTTFlbl->fontMetrics().horizontalAdvance(name);
  int designed = 0;
  for (const opts_layout::Place& place : opts_layout::kControls) {
    if (std::string_view(place.name) == "sTTFlbl") designed = place.width;
  }
  sTTFlbl->resize(std::max(designed, needed), sTTFlbl->height());
}

void TOptsForm::SetPreviewColours(Colour fore, Colour back) {
  previewFore_ = fore;
  previewBack_ = back;
  // The preview takes no input, yet shows the board's colours rather than greyed ones.
  QPalette palette = sBoardDisplay->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Text, ToQColor(fore));
    palette.setColor(group, QPalette::Base, ToQColor(back));
  }
  sBoardDisplay->setPalette(palette);
}

bool TOptsForm::ChooseColour(Colour start, Colour& chosen) {
  QColorDialog ColourDlg(this);
  ColourDlg.setObjectName("ColourDlg");
  ColourDlg.setOption(QColorDialog::DontUseNativeDialog);
  for (std::size_t i = 0; i < kCustomColours.size(); ++i) {
    QColorDialog::setCustomColor(static_cast<int>(i), ToQColor(kCustomColours[i]));
  }
  ColourDlg.setCurrentColor(ToQColor(start));
  if (ColourDlg.exec() != QDialog::Accepted) return false;
  chosen = FromQColor(ColourDlg.selectedColor());
  return true;
}

void TOptsForm::FGclrBtnClick() {
  Colour chosen = previewFore_;
  if (ChooseColour(previewFore_, chosen)) SetPreviewColours(chosen, previewBack_);
}

void TOptsForm::BGclrBtnClick() {
  Colour chosen = previewBack_;
  if (ChooseColour(previewBack_, chosen)) SetPreviewColours(previewFore_, chosen);
}

void TOptsForm::REGbtnClick() {
  std::string message;
  const Status status = ToggleAssociation(state_.brdAssociated, association_, &message);
  if (!status.ok()) {
    ShowErrorReport(this, QString::fromStdString(status.message()));
    return;
  }
  REGbtn->setText(QString::fromLatin1(AssociationCaption(state_.brdAssociated)));
  // The message may carry a path, which is UTF-8 where it is text at all.
  const bool asPlanned = message == AssociationMessage(state_.brdAssociated);
  CentredMessageDlg(QString::fromStdString(message), this, asPlanned ? 'I' : 'E');
}

bool OptsBtnClick(ProgramState& state, QWidget* mainWindow, const AssociationContext& association) {
  TOptsForm OptsForm(state, association, mainWindow);

  if (mainWindow != nullptr) {
    // Outer sizes: the dialog's frame is taken to be the main window's.
    const QRect outer = mainWindow->frameGeometry();
    const QRect inner = mainWindow->geometry();
    const int dialogWidth = OptsForm.width() + outer.width() - inner.width();
    const int dialogHeight = OptsForm.height() + outer.height() - inner.height();
    OptsForm.move(outer.left() + (outer.width() - dialogWidth) / 2,
                  outer.top() + (outer.height() - dialogHeight) / 2);
  }

  OptsForm.Fill();
  if (OptsForm.exec() != QDialog::Accepted) return false;

  const Status status = ApplySettingsChoices(state, OptsForm.Choices());
  if (!status.ok()) ShowErrorReport(mainWindow, BytesToQString(status.message()));
  return true;
}
