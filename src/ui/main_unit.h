#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <set>

#include "board/program_state.h"
#include "board/selection.h"
#include "platform/instance_lock.h"
#include "ui/startup_environment.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ChessFontView;
class PlainTextView;
class HelpWindows;

// The main window: the board in the chess font and as plain text, the square labels,
// the piece and colour groups and the command buttons. Its handlers forward to the
// core and then show what the core decided.
class TMainForm : public QWidget {
  Q_OBJECT

 public:
  explicit TMainForm(StartupEnvironment environment, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The start-up sequence. False when the program has ended instead (another instance,
  // a refused command line, no chess font): the window is then never shown.
  bool FormCreate();

  // Shows the window and asks for its activation; the first activation runs once, at
  // the activation or once the shown window has been processed without one.
  void ShowAndActivate();

  void FormActivate();
  void QuitBtnClick();
  void NewGameBtnClick();
  void AddBtnClick();
  void PieceRGClick();
  void OpenBtnClick();
  void SaveBtnClick();
  void HelpBtnClick();
  void OptsBtnClick();

  // The plain-text view's context menu: the position as FEN text, a FEN position
  // pasted in the current frame, and the chess-font view as a picture.
  void CopyPositionAsFen();
  void PasteFenPosition();
  void CopyDiagramAsImage();

  ProgramState& State() { return state_; }
  const StartupEnvironment& Environment() const { return environment_; }

  // Copies what the core decided onto the widgets: labels, captions, cursor, boxes,
  // the chess-font view's face and the window caption.
  void ShowState();

  // The first activation is over (or was never needed).
  bool ActivationDone() const { return !state_.firstActivation; }

  // The controls, under the names the rest of the program knows them by.
  PlainTextView* CharDisplay = nullptr;
  ChessFontView* BoardDisplay = nullptr;
  QLabel* FMspinLBL = nullptr;
  QLabel* FMlabel = nullptr;
  QLabel* TOspinLBL = nullptr;
  QLabel* TOlabel = nullptr;
  QPushButton* NewGameBtn = nullptr;
  QPushButton* OpenBtn = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* HelpBtn = nullptr;
  QPushButton* AddBtn = nullptr;
  QGroupBox* PieceRG = nullptr;
  QGroupBox* ColourRG = nullptr;
  QPushButton* OptsBtn = nullptr;
  QPushButton* QuitBtn = nullptr;
  std::array<QLabel*, 8> RankPanels{};  // Panel1..Panel8
  std::array<QLabel*, 8> FilePanels{};  // PanelA..PanelH
  QButtonGroup* PieceItems = nullptr;
  QButtonGroup* ColourItems = nullptr;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void BuildControls();
  void AdjustLayoutForWin3x();
  void PlayIntroduction();
  void Delay(int ms);
  void SetCaption(const std::string& caption);
  void ShowLabel(QLabel* label, const LabelLook& look, int left);
  void ShowBoxes(const IndicatorBoxes& boxes);
  void RegisterFont(int index);
  void RegisterFace(const std::string& face);
  void ShowBoardFailure(const Status& status);
  void ShowFileFailure(const std::string& path, const Status& status);
  bool SaveSettingsOnQuit();
  std::array<QWidget*, 9> IntroControls() const;

  StartupEnvironment environment_;
  ProgramState state_;
  std::optional<InstanceLock> lock_;
  std::unique_ptr<HelpWindows> help_;
  bool activationRunning_ = false;
  bool closing_ = false;  // a close during the introduction ends the program unsaved
  bool centreOnShow_ = false;
  bool introPlaying_ = false;
  std::set<int> registeredFonts_;
  std::optional<IndicatorBoxes> shownBoxes_;
  std::optional<LabelLook> shownFm_;
  std::optional<LabelLook> shownTo_;
};
