// The main window of the editor.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <set>

#include "board/fen.h"
#include "board/program_state.h"
#include "board/selection.h"
#include "render/coordinate_boxes.h"
#include "ui/board_keys.h"
#include "platform/instance_lock.h"
#include "ui/main_layout.h"
#include "platform/settings_location.h"
#include "ui/startup_environment.h"

class QButtonGroup;
class QPagedPaintDevice;
class QPrinter;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ChessFontView;
class PlainTextView;
class ReadmeWindows;
class SideToMoveColumn;

// The main window: the board in the chess font and as plain text, the square labels,
// the piece and colour groups and the command buttons. Its handlers forward to the
// core and then show what the core decided.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(StartupEnvironment environment, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up sequence. False when the program has ended instead (another instance,
  // a refused command line, no chess font): the window is then never shown.
  bool StartUp();

  // Shows the window and asks for its activation; the first activation runs once, at
  // the activation or once the shown window has been processed without one.
  void ShowAndActivate();

  void RunFirstActivation();
  void quit();
  void newGame();
  void addOrDeletePiece();
  void choosePieceKind();
  void open();
  void save();
  void showReadme();
  void showSettings();
  // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y): the position before the latest change, and back.
  void undo();
  void redo();
  // The board the last session kept at quit, as a step of its own.
  void restoreLastSession();

  // The plain-text view's context menu: the position as FEN text, a FEN position
  // pasted in the current frame, and the chess-font view as a picture, as shown or
  // from Black's side.
  void copyPositionAsFen();
  void pasteFenPosition();
  void copyDiagramAsImage();
  // The chess-font view's picture of the position seen from Black's side: the squares
  // turned, the coordinates reversed; the window's own views stay as they are.
  void copyDiagramAsImageFromBlacksSide();
  void copyPositionAsTextDiagram();
  // Whose move it is: a choice in the plain-text view's menu, and Ctrl+T for the other
  // side. The squares stay; undo takes the change back.
  void setSideToMove(PieceColour side);
  void toggleSideToMove();

  // The diagram as the chess-font view shows it, centred on the page: Ctrl+P prints it
  // through the print dialog, the plain-text view's menu exports it as a PDF file of
  // its own size. Both first ask the size of a square in points.
  void printDiagram();
  void exportDiagramAsPdf();
  // The plain-text view's menu, at its caret.
  void openPlainTextMenu();
  // Paints the diagram on the device's page, each square squarePoints points wide or
  // smaller where the page is too small.
  void PaintDiagram(QPagedPaintDevice& device, double squarePoints) const;
  std::optional<CoordinateBoxes> ShownCoordinateBoxes(bool reversed) const;
  QImage DiagramPicture(const std::vector<std::string>& lines, bool reversed) const;
  // What printing does once the print dialog is accepted: prints on the printer, or
  // saves the PDF file the dialog names by the save rules.
  void PrintAccepted(QPrinter& printer);
  // The size of a square a print or an export starts from (the view's, 24 points),
  // and the last one chosen after that.
  double SquarePoints() const { return squarePoints_; }

  ProgramState& State() { return state_; }
  const StartupEnvironment& Environment() const { return environment_; }

  // A key of the chess-font view: the square cursor, its clicks and typed pieces.
  void boardKeyPressed(const BoardKey& key);

  // Copies what the core decided onto the widgets: labels, captions, cursor, boxes,
  // the chess-font view's face and the window caption.
  void ShowState();

  // The first activation is over (or was never needed).
  bool ActivationDone() const { return !state_.firstActivation; }

  // The controls; tests and the benchmarks reach them here.
  PlainTextView* plainTextView_ = nullptr;
  ChessFontView* chessFontView_ = nullptr;
  QLabel* moveLabel_ = nullptr;
  QLabel* fromSquareLabel_ = nullptr;
  QLabel* toLabel_ = nullptr;
  QLabel* toSquareLabel_ = nullptr;
  QPushButton* newGameButton_ = nullptr;
  QPushButton* openButton_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* helpButton_ = nullptr;
  QPushButton* addButton_ = nullptr;
  QGroupBox* pieceGroup_ = nullptr;
  QGroupBox* colourGroup_ = nullptr;
  QPushButton* settingsButton_ = nullptr;
  QPushButton* quitButton_ = nullptr;
  std::array<QLabel*, 8> rankBoxes_{};  // beside ranks 1..8
  std::array<QLabel*, 8> fileBoxes_{};  // under files A..H
  QButtonGroup* pieceButtons_ = nullptr;
  QButtonGroup* colourButtons_ = nullptr;
  SideToMoveColumn* sideToMoveColumn_ = nullptr;  // the marker beside the board

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void BuildControls();
  void AddSideToMoveControls();
  // The marker of the side to move and the warnings about the position shown now.
  void ShowSideToMove();
  // The board's keys, drag and drop, names for screen readers and the tab order.
  void ConnectBoardAccess();
  void PressedOnBoard(MouseButton button, Point position);
  void FollowDrag(bool leftHeld, Point position);
  void ReleaseOnBoard(MouseButton button, Point position);
  void ShowBoardAccess();
  void AdjustLayoutForWin3x();
  void PlayIntroduction();
  void Delay(int ms);
  void SetCaption(const std::string& caption);
  // Takes the pointer record from where the pointer is now.
  void RefreshPointer();
  void ShowLabel(QLabel* label, const LabelLook& look, const main_layout::Place& place);
  void ShowBoxes(const IndicatorBoxes& boxes);
  void RegisterFont(int index);
  void RegisterFace(const std::string& face);
  void ShowBoardFailure(const Status& status);
  void ShowFileFailure(const std::string& path, const Status& status);
  // True when the program may end: the settings are saved, or the user chose to quit
  // without them.
  bool MayReplace(const std::string& path);
  // Asks for a PDF file to write, starting at the proposed one, and checks it as Save
  // checks its file, then asks before replacing one; empty when the user gave none or
  // it was refused (and said why).
  std::string ChoosePdfFile(const char* title, const QString& proposed);
  bool PositionShown(Position& position);
  bool SaveSettingsOnQuit();
  void KeepChangedBoard();
  bool AskSquarePoints(const char* title);
  std::array<QWidget*, 9> IntroControls() const;

  StartupEnvironment environment_;
  ProgramState state_;
  std::optional<InstanceLock> lock_;
  SettingsLocation settingsLocation_;
  std::unique_ptr<ReadmeWindows> readmeWindows_;
  bool activationRunning_ = false;
  bool closing_ = false;  // a close during the introduction ends the program unsaved
  bool centreOnShow_ = false;
  QPoint storedCorner_;  // the window position the settings file gave
  bool introPlaying_ = false;
  std::set<int> registeredFonts_;
  std::optional<IndicatorBoxes> shownBoxes_;
  std::optional<LabelLook> shownFrom_;
  std::optional<LabelLook> shownTo_;
  double squarePoints_ = 24;
  std::string pendingAnnouncement_;  // told to screen readers once the change is shown
};
