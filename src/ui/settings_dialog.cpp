// The settings dialog: its controls, preview, colours and association button.
#include "ui/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextCursor>
#include <algorithm>
#include <string_view>

#include "board/edit_controls.h"
#include "platform/qt/colours.h"
#include "platform/qt/cursors.h"
#include "platform/qt/file_name_codec.h"
#include "platform/qt/text_codec.h"
#include "ui/framed_group_box.h"
#include "ui/glyph_preview.h"
#include "ui/message_dialog.h"
#include "ui/program_icon.h"
#include "ui/radio_group.h"
#include "ui/skipped_fonts.h"

namespace {

constexpr int kPreviewPixels = 32;

QFont PixelFont(const QString& face, int pixels) {
  QFont font(face);
  font.setPixelSize(pixels);
  return font;
}

const settings_layout::Place& PlaceOf(std::string_view name) {
  for (const settings_layout::Place& place : settings_layout::kControls) {
    if (place.name == name) return place;
  }
  return settings_layout::kControls.front();
}

// Names the control and puts it at its designed place.
template <typename Widget>
Widget* Named(const char* name, Widget* widget) {
  widget->setObjectName(QString::fromLatin1(name));
  for (const settings_layout::Place& place : settings_layout::kControls) {
    if (std::string_view(place.name) == name)
      widget->setGeometry(place.left, place.top, place.width, place.height);
  }
  return widget;
}

// A drop-down list as wide as its items need beside the style's arrow and padding,
// never narrower than designed nor wider than the room up to `right`. Some styles
// indent the text within the text field by their frame width less a pixel.
// The pixels an item's text takes on a box's face, left of its arrow: those that differ
// from the same box drawn with the item's text empty.
int TextPixels(QComboBox& box, int item) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  const QRect arrow =
      box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box);
  box.setCurrentIndex(item);
  const QImage with = box.grab().toImage();
  const QString text = box.itemText(item);
  box.setItemText(item, QString());
  const QImage without = box.grab().toImage();
  box.setItemText(item, text);
  const int right = std::min(with.width(), qRound(arrow.left() * with.devicePixelRatio()));
  int pixels = 0;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < right; ++x) pixels += with.pixel(x, y) != without.pixel(x, y);
  }
  return pixels;
}

// Widens the box, up to the given right edge, until each item shows whole: as much of it
// as a box wide enough for any shows. Styles indent the text by more than their metrics
// tell (Adwaita), so the box is measured as drawn; where the room is not enough, the
// box's font shrinks until the value fits.
void WidenToShowItems(QComboBox* box, int right) {
  const auto shownWhole = [box](int item) {
    const int width = box->width();
    box->resize(width + 200, box->height());
    const int whole = TextPixels(*box, item);
    box->resize(width, box->height());
    // A few pixels of a glyph's soft edge may go under the arrow's border.
    const qreal ratio = box->devicePixelRatioF();
    return TextPixels(*box, item) + qRound(3 * ratio * ratio) >= whole;
  };
  const int current = box->currentIndex();
  for (int i = 0; i < box->count(); ++i) {
    while (box->x() + box->width() < right && !shownWhole(i)) box->resize(box->width() + 1, box->height());
    // Where even the whole room is too narrow for the style's padding, a smaller font.
    while (!shownWhole(i) && box->font().pixelSize() > 8) {
      QFont smaller = box->font();
      smaller.setPixelSize(smaller.pixelSize() - 1);
      box->setFont(smaller);
    }
  }
  box->setCurrentIndex(current);
}

}  // namespace

SettingsDialog::SettingsDialog(ProgramState& state, const AssociationContext& association,
                               QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      state_(state),
      association_(association) {
  setWindowTitle("Settings");
  setFont(PixelFont("Arial", 13));
  setFixedSize(settings_layout::kClientWidth, settings_layout::kClientHeight);
  setWindowIcon(ProgramIcon());
  BuildControls();
  InitialiseControls();
}

void SettingsDialog::BuildControls() {
  preview_ = Named("preview", new GlyphPreview(this));
  preview_->setReadOnly(true);
  preview_->setEnabled(false);
  preview_->setFocusPolicy(Qt::NoFocus);
  preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
  preview_->setAccessibleName("Preview of the chosen font's pieces");
  preview_->viewport()->setAccessibleName(preview_->accessibleName());
  preview_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  preview_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  preview_->setFont(PixelFont(font().family(), kPreviewPixels));

  fontList_ = Named("fontList", new QComboBox(this));
  fontList_->setEditable(false);
  fontList_->setMaxVisibleItems(5);
  fontCaption_ = Named("fontCaption", new QLabel("Fo&nt:", this));
  fontCaption_->setBuddy(fontList_);
  fontFileLabel_ = Named("fontFileLabel", new QLabel(this));
  AddSkippedFontsLine();

  foregroundButton_ = Named("foregroundButton", new QPushButton("&Foreground colour...", this));
  backgroundButton_ = Named("backgroundButton", new QPushButton("&Background colour...", this));

  bordersGroup_ = Named("bordersGroup", new FramedGroupBox(" Borders ", this));
  borderButtons_ = AddRadioItems(bordersGroup_, {"&Single lines", "&Double lines"});
  notationGroup_ = Named("notationGroup", new FramedGroupBox(" Notation ", this));
  notationButtons_ = AddRadioItems(notationGroup_, {"Use fro&m font", "Indicator bo&xes"});

  htmlSizeBox_ = Named("htmlSizeBox", new QComboBox(this));
  htmlSizeBox_->setEditable(false);
  htmlSizeBox_->setMaxVisibleItems(6);
  for (const char* size : kPointSizes) htmlSizeBox_->addItem(QString::fromLatin1(size));
  // Some styles pad a drop-down list so much that "36" would not show in 40 pixels; the
  // list may grow up to the groups on its right.
  WidenToShowItems(htmlSizeBox_, PlaceOf("bordersGroup").left);
  htmlSizeCaption_ = Named("htmlSizeCaption", new QLabel("&HTML font size (in points):", this));
  htmlSizeCaption_->setBuddy(htmlSizeBox_);

  introductionCheckBox_ =
      Named("introductionCheckBox", new QCheckBox("Show start&up introduction text", this));
  castlingCheckBox_ = Named("castlingCheckBox", new QCheckBox("&Allow automatic castling", this));
  associationButton_ = Named("associationButton", new QPushButton(this));
  okButton_ = Named("okButton", new QPushButton("&OK", this));
  okButton_->setDefault(true);
  cancelButton_ = Named("cancelButton", new QPushButton("&Cancel", this));

  for (const char* name : settings_layout::kHandControls) {
    if (QWidget* control = findChild<QWidget*>(QString::fromLatin1(name))) {
      control->setCursor(ProgramCursor(kHandCursor));
    }
  }

  connect(fontList_, &QComboBox::currentIndexChanged, this, [this] { showChosenFont(); });
  connect(foregroundButton_, &QPushButton::clicked, this, &SettingsDialog::chooseForeground);
  connect(backgroundButton_, &QPushButton::clicked, this, &SettingsDialog::chooseBackground);
  connect(associationButton_, &QPushButton::clicked, this, &SettingsDialog::toggleAssociation);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void SettingsDialog::AddSkippedFontsLine() {
  const settings_layout::Place& place = settings_layout::kSkippedFontsLine;
  skippedFontsLabel_ = new QLabel(this);
  skippedFontsLabel_->setObjectName(QString::fromLatin1(place.name));
  skippedFontsLabel_->setGeometry(place.left, place.top, place.width, place.height);
  skippedFontsLabel_->setTextFormat(Qt::RichText);
  skippedFontsLabel_->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                              Qt::LinksAccessibleByKeyboard);
  skippedFontsLabel_->hide();
  connect(skippedFontsLabel_, &QLabel::linkActivated, this, [this] { showSkippedFonts(); });
}

void SettingsDialog::InitialiseControls() {
  associationButton_->setText(QString::fromLatin1(AssociationCaption(state_.brdAssociated)));
  if (state_.isWin3x) ApplyWin3xLayout();
}

void SettingsDialog::ApplyWin3xLayout() {
  setFixedSize(width() + settings_layout::kWin3xWidthGrowth,
               height() + settings_layout::kWin3xHeightGrowth);
  for (const settings_layout::Place& change : settings_layout::kWin3xChanges) {
    QWidget* control = findChild<QWidget*>(QString::fromLatin1(change.name));
    if (control == nullptr) continue;
    control->setGeometry(control->x() + change.left, control->y() + change.top,
                         control->width() + change.width, control->height() + change.height);
  }
  const settings_layout::Place& change = settings_layout::kWin3xSkippedFontsChange;
  skippedFontsLabel_->move(skippedFontsLabel_->x() + change.left, skippedFontsLabel_->y() + change.top);
}

void SettingsDialog::Fill() {
  fontFiles_.clear();
  for (const std::string& file : state_.fonts.files) fontFiles_ << QString::fromStdString(file);
  {
    const QSignalBlocker quiet(fontList_);
    fontList_->clear();
    for (const std::string& face : state_.fonts.faces)
      fontList_->addItem(QString::fromStdString(face));
  }

  // Font files that are there but cannot be read are not offered; the line says so.
  const QString skipped = SkippedFontsSummary(state_.skippedFonts);
  skippedFontsLabel_->setText(QStringLiteral("<a href=\"skipped\">") + skipped.toHtmlEscaped() +
                              QStringLiteral("</a>"));
  skippedFontsLabel_->setToolTip(SkippedFontLines(state_.skippedFonts).replace(QChar('\r'), QChar('\n')));
  skippedFontsLabel_->setAccessibleName(skipped);
  skippedFontsLabel_->setVisible(!skipped.isEmpty());
  // A long file name may take the room up to the dialog's edge.
  const int needed = skippedFontsLabel_->fontMetrics().horizontalAdvance(skipped) + 2;
  skippedFontsLabel_->resize(
      std::clamp(needed, settings_layout::kSkippedFontsLine.width, width() - skippedFontsLabel_->x()),
      skippedFontsLabel_->height());

  const SettingsChoices choices = ChoicesFromSettings(state_.settings, state_.fonts.Count());
  {
    const QSignalBlocker quiet(fontList_);
    fontList_->setCurrentIndex(choices.fontPosition);
  }
  showChosenFont();

  preview_->clear();
  for (const std::string& line : PreviewLines(state_.tables.glyphs)) {
    preview_->appendPlainText(BytesToQString(line));
  }
  preview_->moveCursor(QTextCursor::Start);

  SetPreviewColours(choices.foreClr, choices.backClr);

  introductionCheckBox_->setChecked(choices.intro);
  castlingCheckBox_->setChecked(choices.castling);
  borderButtons_->button(choices.doubleLines ? 1 : 0)->setChecked(true);
  notationButtons_->button(choices.notationBoxes ? 1 : 0)->setChecked(true);
  htmlSizeBox_->setCurrentIndex(choices.sizePosition);
}

SettingsChoices SettingsDialog::Choices() const {
  SettingsChoices choices;
  choices.intro = introductionCheckBox_->isChecked();
  choices.castling = castlingCheckBox_->isChecked();
  choices.doubleLines = borderButtons_->checkedId() == 1;
  choices.notationBoxes = notationButtons_->checkedId() == 1;
  choices.foreClr = previewFore_;
  choices.backClr = previewBack_;
  choices.fontPosition = fontList_->currentIndex();
  choices.sizePosition = htmlSizeBox_->currentIndex();
  return choices;
}

void SettingsDialog::showChosenFont() {
  const int i = fontList_->currentIndex();
  if (i < 0) return;
  QFont preview = preview_->font();
  preview.setFamily(fontList_->itemText(i));
  preview_->setFont(preview);
  ShowFontFileName(i < fontFiles_.size() ? fontFiles_.at(i) : QString());
}

void SettingsDialog::ShowFontFileName(const QString& name) {
  fontFileLabel_->setText(name);
  // The label grows with a long file name rather than cutting it.
  const int needed = fontFileLabel_->fontMetrics().horizontalAdvance(name);
  int designed = 0;
  for (const settings_layout::Place& place : settings_layout::kControls) {
    if (std::string_view(place.name) == "fontFileLabel") designed = place.width;
  }
  fontFileLabel_->resize(std::max(designed, needed), fontFileLabel_->height());
}

void SettingsDialog::showSkippedFonts() {
  if (state_.skippedFonts.empty()) return;
  ShowCentredMessage(SkippedFontLines(state_.skippedFonts), this, 'I');
}

void SettingsDialog::SetPreviewColours(Colour fore, Colour back) {
  previewFore_ = fore;
  previewBack_ = back;
  // The preview takes no input, yet shows the board's colours rather than greyed ones.
  QPalette palette = preview_->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Text, ToQColor(fore));
    palette.setColor(group, QPalette::Base, ToQColor(back));
  }
  preview_->setPalette(palette);
}

bool SettingsDialog::ChooseColour(Colour start, Colour& chosen) {
  QColorDialog colourDialog(this);
  colourDialog.setObjectName("colourDialog");
  colourDialog.setOption(QColorDialog::DontUseNativeDialog);
  for (std::size_t i = 0; i < kCustomColours.size(); ++i) {
    QColorDialog::setCustomColor(static_cast<int>(i), ToQColor(kCustomColours[i]));
  }
  colourDialog.setCurrentColor(ToQColor(start));
  if (colourDialog.exec() != QDialog::Accepted) return false;
  chosen = FromQColor(colourDialog.selectedColor());
  return true;
}

void SettingsDialog::chooseForeground() {
  Colour chosen = previewFore_;
  if (ChooseColour(previewFore_, chosen)) SetPreviewColours(chosen, previewBack_);
}

void SettingsDialog::chooseBackground() {
  Colour chosen = previewBack_;
  if (ChooseColour(previewBack_, chosen)) SetPreviewColours(previewFore_, chosen);
}

void SettingsDialog::toggleAssociation() {
  std::string message;
  const Status status = ToggleAssociation(state_.brdAssociated, association_, &message);
  if (!status.ok()) {
    ShowErrorReport(this, FileNameForDisplay(status.message()));
    return;
  }
  associationButton_->setText(QString::fromLatin1(AssociationCaption(state_.brdAssociated)));
  // The message may carry a path, which is UTF-8 where it is text at all.
  const bool asPlanned = message == AssociationMessage(state_.brdAssociated);
  ShowCentredMessage(QString::fromStdString(message), this, asPlanned ? 'I' : 'E');
}

bool RunSettingsDialog(ProgramState& state, QWidget* mainWindow,
                       const AssociationContext& association) {
  SettingsDialog dialog(state, association, mainWindow);

  if (mainWindow != nullptr) {
    // Outer sizes: the dialog's frame is taken to be the main window's.
    const QRect outer = mainWindow->frameGeometry();
    const QRect inner = mainWindow->geometry();
    const int dialogWidth = dialog.width() + outer.width() - inner.width();
    const int dialogHeight = dialog.height() + outer.height() - inner.height();
    dialog.move(outer.left() + (outer.width() - dialogWidth) / 2,
                outer.top() + (outer.height() - dialogHeight) / 2);
  }

  dialog.Fill();
  if (dialog.exec() != QDialog::Accepted) return false;

  const Status status = ApplySettingsChoices(state, dialog.Choices());
  if (!status.ok()) ShowErrorReport(mainWindow, FileNameForDisplay(status.message()));
  return true;
}
