// The settings dialog and its layout table.
#pragma once

#include <QDialog>
#include <QStringList>
#include <array>

#include "board/program_state.h"
#include "settings/association.h"
#include "settings/settings.h"
#include "board/settings_choices.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace settings_layout {

// Where each control of the settings dialog stands, in client pixels.
struct Place {
  const char* name;
  int left;
  int top;
  int width;
  int height;
};

inline constexpr int kClientWidth = 361;
inline constexpr int kClientHeight = 308;

inline constexpr std::array<Place, 15> kControls = {{
    {"preview", 8, 8, 196, 132},
    {"fontCaption", 216, 8, 30, 16},
    {"fontFileLabel", 248, 8, 42, 16},
    {"fontList", 216, 35, 136, 24},
    {"foregroundButton", 216, 84, 136, 24},
    {"backgroundButton", 216, 116, 136, 24},
    {"bordersGroup", 216, 148, 136, 57},
    {"notationGroup", 216, 212, 136, 57},
    {"htmlSizeCaption", 8, 160, 152, 16},
    {"htmlSizeBox", 164, 156, 40, 24},
    {"introductionCheckBox", 8, 190, 196, 17},
    {"castlingCheckBox", 8, 214, 196, 17},
    {"associationButton", 8, 245, 196, 24},
    {"okButton", 82, 277, 92, 24},
    {"cancelButton", 186, 277, 92, 24},
}};

// Under Windows 3.x the dialog is 3 pixels wider and 4 taller around the preview;
// these are the changes, added to the places above.
inline constexpr int kWin3xWidthGrowth = 3;
inline constexpr int kWin3xHeightGrowth = 4;
inline constexpr std::array<Place, 15> kWin3xChanges = {{
    {"preview", 0, 0, 3, 4},
    {"fontCaption", 3, 0, 0, 0},
    {"fontFileLabel", 3, 0, 0, 0},
    {"fontList", 3, 4, 0, 0},
    {"foregroundButton", 3, 4, 0, 0},
    {"backgroundButton", 3, 4, 0, 0},
    {"bordersGroup", 3, 4, 0, 0},
    {"notationGroup", 3, 4, 0, 0},
    {"htmlSizeCaption", 0, 4, 0, 0},
    {"htmlSizeBox", 3, 4, 0, 0},
    {"introductionCheckBox", 0, 4, 0, 0},
    {"castlingCheckBox", 0, 4, 0, 0},
    {"associationButton", 0, 4, 3, 0},
    {"okButton", 0, 4, 0, 0},
    {"cancelButton", 3, 4, 0, 0},
}};

// The line under the font list that tells of font files left out of it; shown only when
// there are some. Under Windows 3.x it moves with the list.
inline constexpr Place kSkippedFontsLine = {"skippedFontsLabel", 216, 62, 136, 16};
inline constexpr Place kWin3xSkippedFontsChange = {"skippedFontsLabel", 3, 4, 0, 0};

// The controls that show the pointing hand.
inline constexpr std::array<const char*, 6> kHandControls = {
    "okButton",         "cancelButton",         "foregroundButton",
    "backgroundButton", "introductionCheckBox", "castlingCheckBox"};

}  // namespace settings_layout

// The settings dialog. It edits copies of the settings in its controls; nothing
// reaches Settings or the board until OK, except the association button, whose effect
// is immediate.
class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // Builds the controls and runs InitialiseControls.
  SettingsDialog(ProgramState& state, const AssociationContext& association, QWidget* owner);

  void InitialiseControls();
  // Fills the controls from the settings, the font lists and the glyph table.
  void Fill();
  // What OK applies.
  SettingsChoices Choices() const;

  void showChosenFont();
  void chooseForeground();
  void chooseBackground();
  void toggleAssociation();
  // Lists the font files left out of the font list, each with its reason.
  void showSkippedFonts();

  Colour PreviewFontColour() const { return previewFore_; }
  Colour PreviewBackground() const { return previewBack_; }

  // The controls; each one's object name is its member name without the underscore.
  QPlainTextEdit* preview_ = nullptr;
  QLabel* fontCaption_ = nullptr;
  QLabel* fontFileLabel_ = nullptr;
  QLabel* skippedFontsLabel_ = nullptr;  // a link to why font files are left out
  QComboBox* fontList_ = nullptr;
  QPushButton* foregroundButton_ = nullptr;
  QPushButton* backgroundButton_ = nullptr;
  QGroupBox* bordersGroup_ = nullptr;
  QButtonGroup* borderButtons_ = nullptr;
  QGroupBox* notationGroup_ = nullptr;
  QButtonGroup* notationButtons_ = nullptr;
  QLabel* htmlSizeCaption_ = nullptr;
  QComboBox* htmlSizeBox_ = nullptr;
  QCheckBox* introductionCheckBox_ = nullptr;
  QCheckBox* castlingCheckBox_ = nullptr;
  QPushButton* associationButton_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QStringList fontFiles_;  // the font file names, never shown

 private:
  void BuildControls();
  void AddSkippedFontsLine();
  void ApplyWin3xLayout();
  void SetPreviewColours(Colour fore, Colour back);
  void ShowFontFileName(const QString& name);
  // Opens the colour chooser on start; true with the chosen colour when confirmed.
  bool ChooseColour(Colour start, Colour& chosen);

  ProgramState& state_;
  AssociationContext association_;
  Colour previewFore_ = kBlack;
  Colour previewBack_ = kWhite;
};

// The main window's Settings command: runs the dialog from creation to destruction,
// centred over mainWindow. On OK the choices are applied to state and it answers true;
// the window then gives its chess-font view the colours of state.settings and the face
// state.boardFontFace. Cancel answers false and leaves state as it was, save for an
// association switched meanwhile.
bool RunSettingsDialog(ProgramState& state, QWidget* mainWindow,
                       const AssociationContext& association);
