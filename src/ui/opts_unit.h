#pragma once

#include <QDialog>
#include <QStringList>
#include <array>

#include "board/program_state.h"
#include "settings/association.h"
#include "settings/settings.h"
#include "settings/settings_choices.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace opts_layout {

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
    {"sBoardDisplay", 8, 8, 196, 132},
    {"LabelTTF", 216, 8, 30, 16},
    {"sTTFlbl", 248, 8, 42, 16},
    {"sFontsDD", 216, 35, 136, 24},
    {"FGclrBtn", 216, 84, 136, 24},
    {"BGclrBtn", 216, 116, 136, 24},
    {"BordersRG", 216, 148, 136, 57},
    {"NotationRG", 216, 212, 136, 57},
    {"LabelPTS", 8, 160, 152, 16},
    {"pointsDD", 164, 156, 40, 24},
    {"SplashCB", 8, 190, 196, 17},
    {"CastleCB", 8, 214, 196, 17},
    {"REGbtn", 8, 245, 196, 24},
    {"okBtn", 82, 277, 92, 24},
    {"CancelBtn", 186, 277, 92, 24},
}};

// Under Windows 3.x the dialog is 3 pixels wider and 4 taller around the preview;
// these are the changes, added to the places above.
inline constexpr int kWin3xWidthGrowth = 3;
inline constexpr int kWin3xHeightGrowth = 4;
inline constexpr std::array<Place, 15> kWin3xChanges = {{
    {"sBoardDisplay", 0, 0, 3, 4},
    {"LabelTTF", 3, 0, 0, 0},
    {"sTTFlbl", 3, 0, 0, 0},
    {"sFontsDD", 3, 4, 0, 0},
    {"FGclrBtn", 3, 4, 0, 0},
    {"BGclrBtn", 3, 4, 0, 0},
    {"BordersRG", 3, 4, 0, 0},
    {"NotationRG", 3, 4, 0, 0},
    {"LabelPTS", 0, 4, 0, 0},
    {"pointsDD", 3, 4, 0, 0},
    {"SplashCB", 0, 4, 0, 0},
    {"CastleCB", 0, 4, 0, 0},
    {"REGbtn", 0, 4, 3, 0},
    {"okBtn", 0, 4, 0, 0},
    {"CancelBtn", 3, 4, 0, 0},
}};

// The controls that show the pointing hand.
inline constexpr std::array<const char*, 6> kHandControls = {"okBtn",    "CancelBtn", "FGclrBtn",
                                                             "BGclrBtn", "SplashCB",  "CastleCB"};

}  // namespace opts_layout

// The settings dialog. It edits copies of the settings in its controls; nothing
// reaches Settings or the board until OK, except the association button, whose effect
// is immediate.
class TOptsForm : public QDialog {
  Q_OBJECT

 public:
  // Builds the controls and runs FormCreate.
  TOptsForm(ProgramState& state, const AssociationContext& association, QWidget* owner);

  void FormCreate();
  // Fills the controls from the settings, the font lists and the glyph table.
  void Fill();
  // What OK applies.
  SettingsChoices Choices() const;

  void sFontsDDChange();
  void FGclrBtnClick();
  void BGclrBtnClick();
  void REGbtnClick();

  Colour PreviewFontColour() const { return previewFore_; }
  Colour PreviewBackground() const { return previewBack_; }

  // The controls, under the names the program knows them by.
  QPlainTextEdit* sBoardDisplay = nullptr;
  QLabel* LabelTTF = nullptr;
  QLabel* sTTFlbl = nullptr;
  QComboBox* sFontsDD = nullptr;
  QPushButton* FGclrBtn = nullptr;
  QPushButton* BGclrBtn = nullptr;
  QGroupBox* BordersRG = nullptr;
  QButtonGroup* BordersItems = nullptr;
  QGroupBox* NotationRG = nullptr;
  QButtonGroup* NotationItems = nullptr;
  QLabel* LabelPTS = nullptr;
  QComboBox* pointsDD = nullptr;
  QCheckBox* SplashCB = nullptr;
  QCheckBox* CastleCB = nullptr;
  QPushButton* REGbtn = nullptr;
  QPushButton* okBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QStringList sTTFbox;  // the font file names, never shown

 private:
  void BuildControls();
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
bool OptsBtnClick(ProgramState& state, QWidget* mainWindow, const AssociationContext& association);
