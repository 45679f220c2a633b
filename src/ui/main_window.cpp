// The main window: controls, start-up, first activation and the commands.
#include "ui/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDatabase>
#include <QBuffer>
#include <QGroupBox>
#include <QInputDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

#include "board/diagram_view.h"
#include "board/editor_position.h"
#include "board/fen.h"
#include "board/new_game.h"
#include "board/placing.h"
#include "board/text_diagram.h"
#include "board/pointer.h"
#include "board/settled_board.h"
#include "board/undo_redo.h"
#include "chess/check_warning.h"
#include "files/board_file.h"
#include "files/fen_file.h"
#include "files/file_names.h"
#include "files/game_board.h"
#include "files/kept_board.h"
#include "files/pgn_reader.h"
#include "files/web_page.h"
#include "platform/file_io.h"
#include "platform/message_beep.h"
#include "platform/paper_size.h"
#include "platform/program_exit.h"
#include "render/diagram_pages.h"
#include "platform/qt/colours.h"
#include "platform/qt/cursors.h"
#include "platform/qt/file_name_codec.h"
#include "ui/pdf_file.h"
#include "ui/print_dialog.h"
#include "platform/qt/text_codec.h"
#include "settings/association.h"
#include "settings/font_discovery.h"
#include "settings/key_store.h"
#include "settings/settings_file.h"
#include "ui/application_title.h"
#include "ui/chess_font_view.h"
#include "ui/command_shortcuts.h"
#include "ui/dialog_places.h"
#include "ui/framed_group_box.h"
#include "ui/main_layout.h"
#include "ui/message_dialog.h"
#include "ui/no_fonts_dialog.h"
#include "ui/plain_text_view.h"
#include "ui/program_icon.h"
#include "ui/radio_group.h"
#include "ui/readme_window.h"
#include "ui/settings_dialog.h"
#include "ui/text_box_fit.h"
#include "ui/window_position.h"

namespace {

using main_layout::Place;

constexpr const char* kOpenTitle = "Open Chess Board File for Editing";
constexpr const char* kSaveTitle = "Save Chess Board File";
constexpr const char* kQuitWithoutSettings =
    "The settings could not be saved.\rQuit without saving the settings?";
constexpr const char* kOnlyBoardFiles = "Only the BRD file type is supported.";
constexpr const char* kOnlyBoardAndPageFiles = "Only BRD and HTM file types are supported.";
const QKeySequence kPrintKeys(Qt::CTRL | Qt::Key_P);
const QKeySequence kExportKeys(Qt::CTRL | Qt::Key_E);

constexpr std::array<const char*, 7> kPieceItems = {"&King",   "&Queen", "&Rook", "&Bishop",
                                                    "K&night", "&Pawn",  "Bl&ank"};
constexpr std::array<const char*, 2> kColourItems = {"&White", "Bla&ck"};

// The introduction, typed out in the chess-font view before the board appears.
std::string Ornament() {
  std::string line;
  for (int i = 0; i < 8; ++i) line += "\x87\x86";
  return line + "\x87";
}

const std::array<std::string, 8> kTitleLines = {"",
                                                Ornament(),
                                                "Velmoran",
                                                "(version 1.0)",
                                                "\xA9 2026 Velmoran",
                                                "by",
                                                "the Velmoran team",
                                                Ornament()};
const std::array<std::string, 7> kInstructionLines = {"",
                                                      "",
                                                      "",
                                                      "",
                                                      "   Left click on the piece you want to",
                                                      "   move, then right click on the square",
                                                      "   you want to move it to."};

constexpr int kTypingDelay = 50;
constexpr int kPhaseDelay = 4000;

void PlaceAt(QWidget* widget, const Place& place) {
  widget->setGeometry(place.left, place.top, place.width, place.height);
}

QFont PixelFont(const QString& face, int pixels, bool bold = false) {
  QFont font(face);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont FixedsysFont(int pixels) {
  QFont font("Fixedsys");
  if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(pixels);
  return font;
}

QPushButton* MakeButton(QWidget* parent, const char* caption, const Place& place) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  PlaceAt(button, place);
  button->setCursor(ProgramCursor(kHandCursor));
  return button;
}

template <std::size_t N>
QStringList Captions(const std::array<const char*, N>& items) {
  QStringList captions;
  for (const char* item : items) captions << QString::fromLatin1(item);
  return captions;
}

// A caption label as wide as its text needs, never narrower than designed.
void FitCaptionLabel(QLabel* label, const Place& place) {
  label->resize(std::max(place.width, label->sizeHint().width()), place.height);
}

// A square label's place for the look the core gave it: the designed place, moved and
// grown as the look says, and grown further about its centre when the font needs it,
// though never over the neighbours at left and right (client x of the room's edges):
// where the room is too small for the larger font, the font shrinks to fit it.
QRect SquareLabelPlace(QLabel& label, const Place& place, const LabelLook& look, int left,
                       int right) {
  const int twiceCentre = 2 * place.left + place.width;
  const int room = std::max(place.width, std::min(twiceCentre - 2 * left, 2 * (right + 1) - twiceCentre));
  QFont font = label.font();
  while (QFontMetrics(font).horizontalAdvance(label.text()) + 2 > room && font.pixelSize() > 6) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  label.setFont(font);
  const QFontMetrics metrics(font);
  const int width = std::min(room, std::max(place.width, metrics.horizontalAdvance(label.text()) + 2));
  const int height = std::max(look.height, metrics.height());
  return {place.left - (width - place.width) / 2, look.top - (height - look.height) / 2, width,
          height};
}

}  // namespace

MainWindow::MainWindow(StartupEnvironment environment, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      environment_(std::move(environment)) {
  setFont(PixelFont("Arial", 13));
  setFixedSize(main_layout::kClientWidth, main_layout::kClientHeight);
  setMouseTracking(true);
  setWindowIcon(ProgramIcon());
  BuildControls();
  readmeWindows_ = std::make_unique<ReadmeWindows>(state_, this);
  // The desktop session ending may end the program without a close.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { KeepChangedBoard(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
  chessFontView_ = new ChessFontView(this);
  PlaceAt(chessFontView_, main_layout::kChessFontView);
  chessFontView_->SetFontFace("Times New Roman");
  chessFontView_->SetFontPixels(32);
  chessFontView_->SetBold(true);

  plainTextView_ = new PlainTextView(this);
  PlaceAt(plainTextView_, main_layout::kPlainTextView);
  plainTextView_->setFont(FixedsysFont(12));
  new TextBoxFit(plainTextView_, 10, 10);  // the whole board text, frame included
  plainTextView_->SetEscapeHandler([this] { quit(); });
  ConnectViewsWithHistory(state_, *plainTextView_, *chessFontView_);
  plainTextView_->SetUndoCommands({[this] { undo(); }, [this] { redo(); },
                                   [this] { return state_.history.UndoCount() > 0; },
                                   [this] { return state_.history.RedoCount() > 0; }});
  plainTextView_->AddMenuCommand("Copy position as &FEN", [this] { copyPositionAsFen(); });
  plainTextView_->AddMenuCommand("Paste FEN p&osition", [this] { pasteFenPosition(); });
  plainTextView_->AddMenuCommand("Copy diagram as &image", [this] { copyDiagramAsImage(); });
  plainTextView_->AddMenuCommand("Copy diagram as image (&Black's side)",
                                 [this] { copyDiagramAsImageFromBlacksSide(); });
  plainTextView_->AddMenuCommand("Copy position as te&xt diagram",
                                 [this] { copyPositionAsTextDiagram(); });
  plainTextView_->AddMenuCommand(
      {"&Export diagram as PDF\u2026", [this] { exportDiagramAsPdf(); }, {}, kExportKeys, {}});
  plainTextView_->AddMenuCommand({"Pri&nt\u2026", [this] { printDiagram(); }, {}, kPrintKeys, {}});
  plainTextView_->AddMenuCommand({"Re&store the board from the last session",
                                  [this] { restoreLastSession(); },
                                  [this] { return state_.startupDone && state_.lastSession; },
                                  {},
                                  {}});
  AddSideToMoveControls();

  moveLabel_ = new QLabel("Move", this);
  PlaceAt(moveLabel_, main_layout::kMoveLabel);
  FitCaptionLabel(moveLabel_, main_layout::kMoveLabel);
  toLabel_ = new QLabel("to", this);
  PlaceAt(toLabel_, main_layout::kToLabel);
  FitCaptionLabel(toLabel_, main_layout::kToLabel);
  for (QLabel** label : {&fromSquareLabel_, &toSquareLabel_}) {
    *label = new QLabel(this);
    (*label)->setAlignment(Qt::AlignCenter);
    (*label)->setFont(FixedsysFont(12));
  }
  PlaceAt(fromSquareLabel_, main_layout::kFromSquareLabel);
  PlaceAt(toSquareLabel_, main_layout::kToSquareLabel);

  newGameButton_ = MakeButton(this, "New ga&me", main_layout::kNewGameButton);
  openButton_ = MakeButton(this, "&Open...", main_layout::kOpenButton);
  saveButton_ = MakeButton(this, "&Save...", main_layout::kSaveButton);
  helpButton_ = MakeButton(this, "&Help", main_layout::kHelpButton);
  addButton_ = MakeButton(this, "A&dd piece", main_layout::kAddButton);
  settingsButton_ = MakeButton(this, "S&ettings...", main_layout::kSettingsButton);
  quitButton_ = MakeButton(this, "Q&uit", main_layout::kQuitButton);

  pieceGroup_ = new FramedGroupBox(this);
  PlaceAt(pieceGroup_, main_layout::kPieceGroup);
  pieceButtons_ = AddRadioItems(pieceGroup_, Captions(kPieceItems));
  pieceButtons_->button(state_.controls.pieceIndex)->setChecked(true);
  colourGroup_ = new FramedGroupBox(this);
  PlaceAt(colourGroup_, main_layout::kColourGroup);
  colourButtons_ = AddRadioItems(colourGroup_, Captions(kColourItems));
  colourButtons_->button(state_.controls.colourIndex)->setChecked(true);
  // The two groups overlap as designed. The piece group lies on top and hides the
  // colour group's top edge, so that no frame line crosses its last item, and the
  // colour items begin below it.
  pieceGroup_->setAutoFillBackground(true);
  pieceGroup_->raise();
  KeepRadioItemsBelow(colourGroup_, main_layout::kPieceGroup.top + main_layout::kPieceGroup.height -
                                        main_layout::kColourGroup.top + 1);

  const QFont boxFont = PixelFont("Times New Roman", 19, true);
  for (int i = 0; i < 8; ++i) {
    auto makeBox = [&](const QString& caption, int left, int top) {
      auto* box = new QLabel(caption, this);
      box->setGeometry(left, top, main_layout::kBoxSize, main_layout::kBoxSize);
      box->setAlignment(Qt::AlignCenter);
      box->setFont(boxFont);
      box->setAutoFillBackground(true);
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      box->hide();
      return box;
    };
    rankBoxes_[static_cast<std::size_t>(i)] =
        makeBox(QString::number(i + 1), main_layout::kRankBoxLeft,
                main_layout::kRankBoxTops[static_cast<std::size_t>(i)]);
    fileBoxes_[static_cast<std::size_t>(i)] =
        makeBox(QString(QChar('A' + i)), main_layout::kFileBoxLefts[static_cast<std::size_t>(i)],
                main_layout::kFileBoxTop);
  }

  connect(newGameButton_, &QPushButton::clicked, this, &MainWindow::newGame);
  connect(openButton_, &QPushButton::clicked, this, &MainWindow::open);
  connect(saveButton_, &QPushButton::clicked, this, &MainWindow::save);
  connect(helpButton_, &QPushButton::clicked, this, &MainWindow::showReadme);
  connect(addButton_, &QPushButton::clicked, this, &MainWindow::addOrDeletePiece);
  connect(settingsButton_, &QPushButton::clicked, this, &MainWindow::showSettings);
  connect(quitButton_, &QPushButton::clicked, this, &MainWindow::quit);
  connect(pieceButtons_, &QButtonGroup::idClicked, this, [this](int id) {
    state_.controls.pieceIndex = id;
    choosePieceKind();
  });
  connect(colourButtons_, &QButtonGroup::idClicked, this,
          [this](int id) { state_.controls.colourIndex = id; });
  ConnectBoardAccess();

  // The Quit button is the window's cancel button.
  AddCommandShortcuts(this, {{QKeySequence(Qt::Key_Escape), quitButton_},
                             {QKeySequence(Qt::CTRL | Qt::Key_O), openButton_},
                             {QKeySequence(Qt::CTRL | Qt::Key_S), saveButton_},
                             {QKeySequence(Qt::CTRL | Qt::Key_Q), quitButton_},
                             {QKeySequence(Qt::CTRL | Qt::Key_N), newGameButton_},
                             {QKeySequence(Qt::Key_F1), helpButton_}});
  // Commands with no button; each does nothing before start-up is over.
  const std::pair<QKeySequence, void (MainWindow::*)()> commandKeys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Z), &MainWindow::undo},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &MainWindow::redo},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), &MainWindow::redo},
      {kPrintKeys, &MainWindow::printDiagram},
      {kExportKeys, &MainWindow::exportDiagramAsPdf},
      {QKeySequence(Qt::SHIFT | Qt::Key_F10), &MainWindow::openPlainTextMenu}};
  for (const auto& [keys, command] : commandKeys) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, command);
  }
}

bool MainWindow::StartUp() {
  SetCaption(kMainCaption);

  lock_.emplace(environment_.lockPath, environment_.fallbackLockPath);
  if (lock_->AnotherInstanceRunning() || environment_.arguments.size() > 1 ||
      !AcceptsStartupArguments(environment_.arguments)) {
    EndProgram(0);
    return false;
  }

  state_.webPageName.clear();
  state_.fromSquare = {5, 2};
  state_.toSquare = {5, 4};
  state_.selection = SelectionState::Idle;
  state_.firstActivation = true;
  state_.board.syncGuard = false;
  state_.helpOpen = false;

  state_.controls.fromLabel.caption = SquareRef(state_.fromSquare);
  state_.controls.toLabel.caption = SquareRef(state_.toSquare);
  state_.controls.pieceGroupCaption = " to: " + state_.controls.toLabel.caption + " ";

  state_.exeDir = environment_.exeDir;
  state_.isWin3x = DetectWindowsVersion(environment_.version);
  state_.windowsDir = FindWindowsDir(environment_.environment);
  const std::string fontDir =
      FindFontDir(state_.isWin3x, state_.windowsDir, environment_.environment);
  // A font file that cannot be read whole is not offered: it would draw blank boards.
  while (!FindInstalledFonts(fontDir, state_.fonts, state_.skippedFonts)) {
    // The window offers the font installer beside the program; once it has filled the
    // font folder, start-up goes on with the fonts it put there, or shows the window
    // again with what is still wrong with them.
    const FontInstaller installer{FileNameToQString(state_.exeDir + "install-fonts"),
                                  FileNameToQString(fontDir)};
    if (!ShowNoFontsMessage(this, installer, state_.skippedFonts)) {
      EndProgram(0);
      return false;
    }
  }

  state_.brdAssociated = KeyStore(environment_.keyStoreRoot).KeyExists(kBoardClassKey);
  if (state_.isWin3x) AdjustLayoutForWin3x();
  state_.boardOrigin = {chessFontView_->x(), chessFontView_->y()};
  plainTextView_->MoveCaretToStart();

  settingsLocation_ = SettingsFileLocation(state_.exeDir, environment_.environment,
                                           environment_.programFolderWritable);
  const StoredSettings stored = LoadSettings(settingsLocation_, state_.fonts.Count());
  state_.settings = stored.settings;
  storedCorner_ = {stored.left, stored.top};
  // A position off every screen (another monitor, a smaller screen) would lose the
  // window: it opens centred then, as with no position stored.
  centreOnShow_ = (stored.left == 0 && stored.top == 0) || !environment_.placesWindows ||
                  !FitsOnAScreen(QRect(storedCorner_, size()), ScreenGeometries());
  if (!centreOnShow_) move(storedCorner_);

  SelectCurrentFont(state_.fonts, state_.settings.FontIndex);
  RegisterFont(state_.fonts.selected);
  BuildGlyphTables(state_.tables, state_.settings.DoubleLines);
  ShowState();
  return true;
}

void MainWindow::AdjustLayoutForWin3x() {
  namespace L = main_layout;
  setFixedSize(width() + L::kWin3xWindowGrowth, height() + L::kWin3xWindowGrowth);
  plainTextView_->resize(plainTextView_->width() + L::kWin3xPlainTextViewGrowth,
                         plainTextView_->height() + L::kWin3xPlainTextViewGrowth);
  chessFontView_->resize(chessFontView_->width() + L::kWin3xChessFontViewGrowth,
                         chessFontView_->height() + L::kWin3xChessFontViewGrowth);
  for (QWidget* w : {static_cast<QWidget*>(newGameButton_), static_cast<QWidget*>(openButton_),
                     static_cast<QWidget*>(saveButton_), static_cast<QWidget*>(helpButton_)}) {
    w->move(w->x(), w->y() + L::kWin3xShift);
  }
  for (QWidget* w : {static_cast<QWidget*>(addButton_), static_cast<QWidget*>(pieceGroup_),
                     static_cast<QWidget*>(colourGroup_)}) {
    w->move(w->x() + L::kWin3xShift, w->y());
  }
  for (QWidget* w : {static_cast<QWidget*>(settingsButton_), static_cast<QWidget*>(quitButton_)}) {
    w->move(w->x() + L::kWin3xShift, w->y() + L::kWin3xShift);
  }
  for (std::size_t i = 0; i < 8; ++i) {
    for (QLabel* box : {rankBoxes_[i], fileBoxes_[i]}) {
      box->move(box->x() + L::kWin3xBoxShift, box->y() + L::kWin3xBoxShift);
    }
  }
}

void MainWindow::ShowAndActivate() {
  if (centreOnShow_) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      const QSize outer = frameGeometry().size();
      move(area.left() + (area.width() - outer.width()) / 2,
           area.top() + (area.height() - outer.height()) / 2);
    }
  }
  show();
  raise();
  activateWindow();
  // Some desktops never activate a new window; the first activation then runs as soon
  // as the shown window has been processed.
  QTimer::singleShot(0, this, [this] { RunFirstActivation(); });
}

bool MainWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    // The pointer may have come over the board with no motion this window saw: under
    // a dialog of the program, under another window, or before this one appeared.
    // The record is taken afresh, so that the first press counts.
    case QEvent::Enter:
    case QEvent::WindowActivate:
    case QEvent::WindowUnblocked:
    case QEvent::Show:
      RefreshPointer();
      break;
    default:
      break;
  }
  if (event->type() == QEvent::WindowActivate) RunFirstActivation();
  return handled;
}

void MainWindow::RefreshPointer() {
  const QPoint p = mapFromGlobal(QCursor::pos());
  const int before = state_.controls.cursor;
  PointerMoved(state_, {p.x(), p.y()});
  if (state_.controls.cursor != before) setCursor(ProgramCursor(state_.controls.cursor));
}

std::array<QWidget*, 9> MainWindow::IntroControls() const {
  return {newGameButton_, openButton_,  saveButton_,     helpButton_, addButton_,
          pieceGroup_,    colourGroup_, settingsButton_, quitButton_};
}

void MainWindow::RunFirstActivation() {
  if (!state_.firstActivation || activationRunning_) return;
  activationRunning_ = true;
  state_.startupDone = false;
  chessFontView_->SetLines({});

  if (state_.settings.Intro) PlayIntroduction();
  if (closing_) return;

  chessFontView_->SetBold(false);
  chessFontView_->SetFontPoints(24);
  chessFontView_->SetTextColour(ToQColor(state_.settings.ForeClr));
  chessFontView_->SetBackground(ToQColor(state_.settings.BackClr));
  state_.boardFontFace = state_.fonts.SelectedFace();
  chessFontView_->SetCellGrid(true);

  bool shown = false;
  if (!environment_.arguments.empty() && !environment_.arguments.front().empty()) {
    const std::string& path = environment_.arguments.front();
    const Status status = IsGameFilePath(path) ? LoadGameFile(state_, path) : LoadBoardFile(state_, path);
    ShowState();
    if (status.ok()) {
      shown = true;
      state_.lastFilePath = environment_.arguments.front();
    } else {
      ShowFileFailure(environment_.arguments.front(), status);
    }
  }
  // A board file that cannot be shown leaves the editor with a new game, so that the
  // first activation completes once.
  if (!shown) newGame();

  state_.startupDone = true;
  state_.history.Clear();  // the first position is where undoing stops
  SettleBoard(state_);
  OfferLastSession(state_, ReadKeptBoard(KeptBoardPath(environment_.environment)));
  if (!FileExists(settingsLocation_.path)) showReadme();
  state_.firstActivation = false;
  activationRunning_ = false;
}

void MainWindow::PlayIntroduction() {
  const auto controls = IntroControls();
  introPlaying_ = true;
  for (QWidget* control : controls) control->setEnabled(false);
  chessFontView_->SetCentred(true);

  auto typeOut = [this](const std::string& text, int index, bool slow) {
    chessFontView_->AddLine("");
    for (std::size_t k = 1; k <= text.size() && !closing_; ++k) {
      chessFontView_->SetLine(index, text.substr(0, k));
      if (slow) Delay(kTypingDelay);
    }
  };
  for (std::size_t i = 0; i < kTitleLines.size() && !closing_; ++i) {
    typeOut(kTitleLines[i], static_cast<int>(i), i >= 2 && i <= 6);
  }
  Delay(kPhaseDelay);
  if (closing_) return;

  chessFontView_->SetLines({});
  chessFontView_->SetCentred(false);
  chessFontView_->SetFontPoints(14);
  for (std::size_t i = 0; i < kInstructionLines.size() && !closing_; ++i) {
    typeOut(kInstructionLines[i], static_cast<int>(i), true);
  }
  Delay(kPhaseDelay);
  if (closing_) return;

  for (QWidget* control : controls) control->setEnabled(true);
  introPlaying_ = false;
  newGameButton_->setFocus();
}

// Waits on the event queue, so the window stays live and the wait costs no processor
// time; a close of the window ends it early.
void MainWindow::Delay(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!closing_ && clock.elapsed() < ms) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(ms - clock.elapsed()));
    loop.exec();
  }
}

void MainWindow::SetCaption(const std::string& caption) {
  state_.caption = caption;
  const QString text = FileNameForDisplay(caption);
  setWindowTitle(text);
  SetApplicationTitle(text);
}

void MainWindow::ShowLabel(QLabel* label, const LabelLook& look, const Place& place) {
  label->setText(BytesToQString(look.caption));
  QFont font = label->font();
  font.setPixelSize(qRound(look.fontSize * 96.0 / 72.0));
  label->setFont(font);
  // Black is a label's ordinary colour, which here is the desktop's text colour, light
  // in a dark theme; any other colour (the red highlight) is shown as it is.
  if (look.fontColour == kBlack) {
    label->setPalette(QPalette());
  } else {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(look.fontColour));
    label->setPalette(palette);
  }
  // The room between the caption before the label and whatever follows it.
  const bool from = label == fromSquareLabel_;
  const int left = (from ? moveLabel_ : toLabel_)->geometry().right() + 1;
  const int right = (from ? toLabel_->x() : chessFontView_->x()) - 1;
  label->setGeometry(SquareLabelPlace(*label, place, look, left, right));
}

// The chess fonts found are known to Qt's font database once registered; the one in
// use is registered at start, the others when something first shows them.
void MainWindow::RegisterFont(int index) {
  if (index < 0 || index >= state_.fonts.Count() ||
      static_cast<std::size_t>(index) >= state_.fonts.paths.size())
    return;
  if (!registeredFonts_.insert(index).second) return;
  QFontDatabase::addApplicationFont(
      FileNameToQString(state_.fonts.paths[static_cast<std::size_t>(index)]));
}

void MainWindow::RegisterFace(const std::string& face) {
  for (int i = 0; i < state_.fonts.Count(); ++i) {
    if (state_.fonts.faces[static_cast<std::size_t>(i)] == face) RegisterFont(i);
  }
}

void MainWindow::ShowState() {
  const EditControls& c = state_.controls;
  if (c.fromLabel != shownFrom_) ShowLabel(fromSquareLabel_, c.fromLabel, main_layout::kFromSquareLabel);
  if (c.toLabel != shownTo_) ShowLabel(toSquareLabel_, c.toLabel, main_layout::kToSquareLabel);
  shownFrom_ = c.fromLabel;
  shownTo_ = c.toLabel;
  pieceGroup_->setTitle(BytesToQString(c.pieceGroupCaption));
  if (!introPlaying_) colourGroup_->setEnabled(c.colourGroupEnabled);
  addButton_->setText(QString::fromLatin1(c.addButtonCaption.c_str()));
  setCursor(ProgramCursor(c.cursor));

  // The sixteen boxes are touched only when their look changes, so a click repaints
  // the views and labels alone.
  const IndicatorBoxes& boxes = state_.board.boxes;
  if (!shownBoxes_ || *shownBoxes_ != boxes) ShowBoxes(boxes);
  if (!state_.boardFontFace.empty()) {
    RegisterFace(state_.boardFontFace);
    chessFontView_->SetFontFace(QString::fromStdString(state_.boardFontFace));
  }
  if (windowTitle() != FileNameForDisplay(state_.caption)) SetCaption(state_.caption);
  ShowSideToMove();
  ShowBoardAccess();
}

void MainWindow::ShowBoxes(const IndicatorBoxes& boxes) {
  shownBoxes_ = boxes;
  for (std::size_t i = 0; i < 8; ++i) {
    for (QLabel* box : {rankBoxes_[i], fileBoxes_[i]}) {
      QPalette palette = box->palette();
      palette.setColor(QPalette::Window, ToQColor(boxes.background));
      palette.setColor(QPalette::WindowText, ToQColor(boxes.captionColour));
      box->setPalette(palette);
      box->setVisible(boxes.visible);
      box->raise();
    }
  }
}

namespace {

// The runtime library's words, followed by what they mean for a board or a file.
QString Explained(const QString& message, const char* meaning) {
  return message == QLatin1String(kListIndexError) ? message + "\n" + meaning : message;
}

}  // namespace

void MainWindow::ShowBoardFailure(const Status& status) {
  ShowErrorReport(this, Explained(BytesToQString(status.message()),
                                  "The board has fewer than the ten lines of a framed board."));
}

// A failed read or write names the file, then gives the system's own words.
void MainWindow::ShowFileFailure(const std::string& path, const Status& status) {
  ShowErrorReport(this, FileNameForDisplay(path) + ":\n" +
                            Explained(FileNameForDisplay(status.message()),
                                      "The file holds fewer than the ten board lines of a board "
                                      "file: it is cut short, or it is not a board file."));
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const int before = state_.controls.cursor;
  PointerMoved(state_, {p.x(), p.y()});
  if (state_.controls.cursor != before) setCursor(ProgramCursor(state_.controls.cursor));
  FollowDrag(event->buttons() & Qt::LeftButton, {p.x(), p.y()});
}

namespace {
MouseButton ButtonOf(const QMouseEvent* event) {
  switch (event->button()) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    default:
      return MouseButton::Middle;
  }
}
}  // namespace

void MainWindow::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const Status status = PointerPressed(state_, ButtonOf(event), {p.x(), p.y()});
  PressedOnBoard(ButtonOf(event), {p.x(), p.y()});
  ShowState();
  if (!status.ok()) ShowBoardFailure(status);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const HistoryStep step(state_);
  ReleaseOnBoard(ButtonOf(event), {p.x(), p.y()});
  ShowState();
}

void MainWindow::newGame() {
  const HistoryStep step(state_);
  const Status status = StartNewGame(state_);
  plainTextView_->MoveCaretToStart();
  ShowState();
  if (!status.ok()) ShowBoardFailure(status);
}

void MainWindow::addOrDeletePiece() {
  const HistoryStep step(state_);
  AddOrDeletePiece(state_);
  ShowState();
}

void MainWindow::choosePieceKind() {
  ChoosePieceKind(state_);
  ShowState();
}

void MainWindow::showReadme() {
  readmeWindows_->Open();
}

namespace {

// Qt's own file dialog, the same on every desktop, with no overwrite prompt of its own:
// the Save command asks itself.
std::unique_ptr<QFileDialog> FileDialog(QWidget* parent, const char* title,
                                        const QStringList& filters) {
  auto dialog = std::make_unique<QFileDialog>(parent, QString::fromLatin1(title));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  dialog->setNameFilters(filters);
  // Name filters match without regard to case, so game.brd shows beside GAME.BRD.
  dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
  return dialog;
}

std::string ChosenPath(const QFileDialog& dialog) {
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? std::string() : QStringToFileName(files.front());
}

}  // namespace

void MainWindow::open() {
  auto openDialog = FileDialog(this, kOpenTitle, {"Chess board (*.BRD)"});
  openDialog->setAcceptMode(QFileDialog::AcceptOpen);
  openDialog->setFileMode(QFileDialog::ExistingFile);
  openDialog->setDefaultSuffix("BRD");
  openDialog->setDirectory(StartFolder(state_.lastFilePath, environment_.environment));
  openDialog->selectFile(QString());
  if (openDialog->exec() != QDialog::Accepted) return;
  const std::string path = ChosenPath(*openDialog);
  openDialog.reset();

  if (FileKindOf(path) != FileKind::Board) {
    ShowCentredMessage(kOnlyBoardFiles, this, 'I');
    return;
  }
  const HistoryStep step(state_);
  state_.selection = SelectionState::Idle;
  const Status status = LoadBoardFile(state_, path);
  ShowState();
  if (status.ok()) {
    SettleBoard(state_);
    state_.lastFilePath = path;
  }
  if (!status.ok()) ShowFileFailure(path, status);
}

// An existing file is replaced only when the user says so.
bool MainWindow::MayReplace(const std::string& path) {
  if (!FileExists(path)) return true;
  const QString question = QString("The file \"%1\"\ralready exists. Replace existing file?")
                               .arg(FileNameForDisplay(path));
  return ShowCentredMessage(question, this, 'Q');
}

void MainWindow::save() {
  auto saveDialog = FileDialog(this, kSaveTitle, {"Web page (*.HTM)", "Chess board (*.BRD)"});
  saveDialog->setAcceptMode(QFileDialog::AcceptSave);
  saveDialog->setFileMode(QFileDialog::AnyFile);
  saveDialog->setDefaultSuffix("HTM");
  saveDialog->setDirectory(StartFolder(state_.lastFilePath, environment_.environment));
  saveDialog->selectFile(FileNameToQString(SaveDialogName(state_.webPageName)));
  if (saveDialog->exec() != QDialog::Accepted) return;
  const std::string path = ChosenPath(*saveDialog);
  saveDialog.reset();

  // What cannot be written (write-protected, a pipe, a folder) is reported before the
  // user is asked to replace it.
  if (const Status target = CheckWriteTarget(path); !target.ok()) {
    ShowFileFailure(path, target);
    return;
  }
  if (!MayReplace(path)) return;
  const FileKind kind = FileKindOf(path);
  if (kind == FileKind::Other) {
    ShowCentredMessage(kOnlyBoardAndPageFiles, this, 'I');
    return;
  }
  const Status status =
      kind == FileKind::Board ? WriteBoardFile(state_, path) : WriteWebPage(state_, path);
  if (!status.ok()) {
    ShowFileFailure(path, status);
    return;
  }
  SettleBoard(state_);
  state_.lastFilePath = path;
  SetCaption(FileCaption(path));
}
void MainWindow::showSettings() {
  const AssociationContext context{environment_.exePath, environment_.keyStoreRoot,
                                   state_.windowsDir, state_.isWin3x, environment_.environment};
  for (int i = 0; i < state_.fonts.Count(); ++i) RegisterFont(i);  // the dialog offers them all
  const HistoryStep step(state_);
  if (!RunSettingsDialog(state_, this, context)) return;
  chessFontView_->SetTextColour(ToQColor(state_.settings.ForeClr));
  chessFontView_->SetBackground(ToQColor(state_.settings.BackClr));
  ShowState();
}

void MainWindow::copyPositionAsFen() {
  ChessPosition position;
  const Status status = EditorPosition(state_, position);
  if (!status.ok()) {
    ShowCentredMessage(BytesToQString(status.message()), this, 'E');
    return;
  }
  // Rights and squares the placement contradicts are left out (they are in the tooltip).
  (void)PositionWarnings(position);
  QGuiApplication::clipboard()->setText(QString::fromStdString(FormatFen(position)));
}

void MainWindow::pasteFenPosition() {
  ChessPosition position;
  const std::string text = QGuiApplication::clipboard()->text().toStdString();
  Status parsed = Status::Ok();
  if (LooksLikePgn(text)) {
    // A game pasted from a database or a web page: its marked or final position.
    parsed = FirstGameDiagram(text, position);
  } else {
    parsed = CheckFenLineLengths(text);
    if (parsed.ok()) parsed = ReadFen(text, position);
  }
  if (!parsed.ok()) {
    ShowCentredMessage(QString::fromStdString(parsed.message()), this, 'E');
    return;
  }
  const HistoryStep step(state_);
  state_.selection = SelectionState::Idle;
  const Status framed =
      FrameBoardText(state_.board, state_.tables.borders, state_.settings,
                     BoardListFromPlacement(state_.tables.glyphs, position.placement));
  if (framed.ok()) TakePositionFields(state_, position);
  ShowState();
  if (!framed.ok()) ShowBoardFailure(framed);
}

// Nothing is taken back before start-up is over: the introduction owns the views.
void MainWindow::undo() {
  if (!state_.startupDone || !UndoChange(state_)) return;
  ShowState();
}

void MainWindow::redo() {
  if (!state_.startupDone || !RedoChange(state_)) return;
  ShowState();
}

// The indicator boxes as the window shows them over the diagram; none when it shows the
// font's own coordinates.
std::optional<CoordinateBoxes> MainWindow::ShownCoordinateBoxes(bool reversed) const {
  const IndicatorBoxes& boxes = state_.board.boxes;
  if (!boxes.visible) return std::nullopt;
  return CoordinateBoxes{ToQColor(boxes.background), ToQColor(boxes.captionColour),
                         rankBoxes_[0]->font(), reversed};
}

// The diagram as the window shows it: drawn afresh, so that the square cursor and a
// carried piece stay out of it, without the text box's edge, with the indicator boxes.
QImage MainWindow::DiagramPicture(const std::vector<std::string>& lines, bool reversed) const {
  const QImage view = chessFontView_->PictureOf(lines);
  const qreal ratio = view.devicePixelRatio();
  const int edge = qRound(ratio);
  QImage picture = view.copy(edge, edge, view.width() - 2 * edge, view.height() - 2 * edge);
  picture.setDevicePixelRatio(ratio);
  if (const std::optional<CoordinateBoxes> boxes = ShownCoordinateBoxes(reversed)) {
    QPainter painter(&picture);
    PaintCoordinateBoxes(painter, QPointF(ChessFontView::kInset - 1, ChessFontView::kInset - 1),
                         ChessFontView::kCell, *boxes);
  }
  return picture;
}

void MainWindow::copyDiagramAsImage() {
  QGuiApplication::clipboard()->setImage(DiagramPicture(chessFontView_->Lines(), false));
}

// The position the squares show; a square holding no piece glyph is named instead.
bool MainWindow::PositionShown(Position& position) {
  const Status status = PositionFromGrid(state_.tables.glyphs, state_.board.grid, position);
  if (!status.ok()) ShowCentredMessage(BytesToQString(status.message()), this, 'E');
  return status.ok();
}

void MainWindow::copyDiagramAsImageFromBlacksSide() {
  Position position;
  if (!PositionShown(position)) return;
  QGuiApplication::clipboard()->setImage(
      DiagramPicture(ViewedBoardText(state_.tables, state_.settings, position, true), true));
}

void MainWindow::copyPositionAsTextDiagram() {
  Position position;
  if (!PositionShown(position)) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(TextDiagram(position)));
}

void MainWindow::PaintDiagram(QPagedPaintDevice& device, double squarePoints) const {
  QFont font(chessFontView_->FontFace());
  font.setBold(chessFontView_->Bold());
  font.setStyleStrategy(QFont::PreferAntialias);
  const std::optional<CoordinateBoxes> boxes = ShownCoordinateBoxes(false);
  PaintCentredDiagram(device, PageChessFont(font), chessFontView_->Lines(), squarePoints,
                      {chessFontView_->TextColour(), chessFontView_->Background()},
                      boxes ? &*boxes : nullptr);
}

bool MainWindow::AskSquarePoints(const char* title) {
  QInputDialog dialog(this);
  dialog.setWindowTitle(QString::fromLatin1(title));
  dialog.setLabelText("Size of a square in points:");
  dialog.setInputMode(QInputDialog::IntInput);
  dialog.setIntRange(4, 144);
  dialog.setIntStep(1);
  dialog.setIntValue(qRound(squarePoints_));
  FitTitle(dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  squarePoints_ = dialog.intValue();
  return true;
}

void MainWindow::printDiagram() {
  if (!state_.startupDone || !AskSquarePoints("Print Diagram")) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(PageSizeOf(LocalePaperSize(environment_.environment)));
  printer.setDocName("Chess diagram");
  PrintDialog dialog(
      &printer, this,
      [this](const std::string& path, const Status& status) { ShowFileFailure(path, status); },
      [this](const QString& proposed) { return ChoosePdfFile("Print to File", proposed); });
  dialog.setWindowTitle("Print Diagram");
  dialog.ProposeFile(QDir(StartFolder(state_.lastFilePath, environment_.environment))
                         .filePath(PdfName(state_.lastFilePath)));
  if (dialog.exec() != QDialog::Accepted) return;
  PrintAccepted(printer);
}

void MainWindow::PrintAccepted(QPrinter& printer) {
  const QString file = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty()) {
    PaintDiagram(printer, squarePoints_);
    return;
  }
  // Printed to a file, the PDF is saved as any file of the program is, rather than
  // left to the printer, which would open whatever the name is and write over it.
  const std::string path = QStringToFileName(file);
  const Status written =
      WritePdfFile(path, printer.pageLayout(), printer.resolution(), printer.docName(),
                   [this](QPagedPaintDevice& device) { PaintDiagram(device, squarePoints_); });
  if (!written.ok()) ShowFileFailure(path, written);
}

std::string MainWindow::ChoosePdfFile(const char* title, const QString& proposed) {
  auto dialog = FileDialog(this, title, {"PDF document (*.PDF)"});
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix("pdf");
  const QFileInfo start(proposed);
  dialog->setDirectory(start.absolutePath());
  dialog->selectFile(start.fileName());
  if (dialog->exec() != QDialog::Accepted) return {};
  const std::string path = ChosenPath(*dialog);
  dialog.reset();
  // As for Save: what cannot be written is reported before the user is asked to
  // replace it.
  if (const Status target = CheckWriteTarget(path); !target.ok()) {
    ShowFileFailure(path, target);
    return {};
  }
  return MayReplace(path) ? path : std::string();
}

void MainWindow::exportDiagramAsPdf() {
  if (!state_.startupDone || !AskSquarePoints("Export Diagram as PDF")) return;
  const std::string path =
      ChoosePdfFile("Export Diagram as PDF", QDir(StartFolder(state_.lastFilePath, environment_.environment))
                                                 .filePath(PdfName(state_.lastFilePath)));
  if (path.empty()) return;

  // A page of the diagram's own size, to place in a document or print as it is.
  const QSize cells = BoardTextCells(chessFontView_->Lines());
  const QPageLayout page(QPageSize(QSizeF(cells.width(), cells.height()) * squarePoints_,
                                   QPageSize::Point, QString(), QPageSize::ExactMatch),
                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  const Status written =
      WritePdfFile(path, page, 1200, QStringLiteral("Chess diagram"),
                   [this](QPagedPaintDevice& device) { PaintDiagram(device, squarePoints_); });
  if (!written.ok()) ShowFileFailure(path, written);
}

bool MainWindow::SaveSettingsOnQuit() {
  // Where the desktop reports no position, the stored one stays as it was.
  const QPoint corner = environment_.placesWindows ? pos() : storedCorner_;
  const Status status = SaveSettings(settingsLocation_, state_.settings, corner.x(), corner.y());
  if (status.ok()) return true;
  ShowErrorReport(this, FileNameForDisplay(status.message()));
  // A file that can never be written must not keep the user from ending the program.
  return ShowCentredMessage(kQuitWithoutSettings, this, 'Q');
}

// Quitting asks nothing, so a changed board is kept for the next start instead, where
// undo brings it back. A board that cannot be kept is not worth keeping the user for.
void MainWindow::KeepChangedBoard() {
  if (!state_.startupDone || !ChangedSinceSettled(state_)) return;
  (void)KeepBoard(KeptBoardPath(environment_.environment), TakeSnapshot(state_));
}

void MainWindow::restoreLastSession() {
  if (!state_.startupDone || !RestoreLastSession(state_)) return;
  ShowState();
}

// Shift+F10 and the Menu key open the plain-text view's menu from anywhere in the
// window; a mouse's context request over the board or a button is a right click there,
// and so is the Menu key on the chess-font view, whose keys work the board.
void MainWindow::openPlainTextMenu() { plainTextView_->ShowContextMenuAtCaret(); }

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() != QContextMenuEvent::Keyboard || chessFontView_->hasFocus()) {
    event->ignore();
    return;
  }
  event->accept();
  openPlainTextMenu();
}

void MainWindow::quit() {
  if (!state_.startupDone) return;
  KeepChangedBoard();
  if (!SaveSettingsOnQuit()) return;
  EndProgram(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!state_.startupDone) {
    // Closed before start-up finished: the program ends without saving.
    closing_ = true;
    event->accept();
    return;
  }
  KeepChangedBoard();
  if (!SaveSettingsOnQuit()) {
    event->ignore();
    return;
  }
  event->accept();
  EndProgram(0);
}
