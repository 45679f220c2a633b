// The plain-text view of the board, the master copy of the board text.
#pragma once

#include <QKeySequence>
#include <QPlainTextEdit>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "board/board_view.h"

struct InsertionPlace;

// The plain-text view of the board: the master copy of the board text, which the
// user may edit. Fixed pitch, no wrapping; Enter inserts nothing, Tab moves the
// focus on, and Escape is handed to the window. Control bytes show as their visible
// stand-ins (ViewTextToBytes), so every line keeps its place whatever it holds.
// Lines are held to LineBounds: typing and pasting beyond them is cut with a beep.
// The text box keeps no undo of its own: the window's undo and redo take its place on
// the keyboard and in the context menu.
class PlainTextView : public QPlainTextEdit, public BoardView {
  Q_OBJECT

 public:
  explicit PlainTextView(QWidget* parent = nullptr);

  int LineCount() const override;
  std::string Line(int index) const override;
  void SetLine(int index, const std::string& text) override;
  std::vector<std::string> Lines() const override;
  void SetLines(const std::vector<std::string>& lines) override;

  // Runs for the Escape key; every other key is handled as usual.
  void SetEscapeHandler(std::function<void()> handler) { escape_ = std::move(handler); }

  void MoveCaretToStart();

  // A command the window adds below the text box's own ones in its context menu:
  // enabled while available says so (always without it), its keys shown beside it, and
  // a choice with a check mark while chosen says so.
  struct MenuCommand {
    QString text;
    std::function<void()> run;
    std::function<bool()> available;
    QKeySequence keys;
    std::function<bool()> chosen;
  };
  void AddMenuCommand(MenuCommand command) { commands_.push_back(std::move(command)); }
  void AddMenuCommand(const QString& text, std::function<void()> run) {
    commands_.push_back({text, std::move(run), {}, {}, {}});
  }
  std::unique_ptr<QMenu> BuildContextMenu();
  // Opens the context menu there, or at the caret, and runs the entry chosen.
  void ShowContextMenu(const QPoint& globalPos);
  void ShowContextMenuAtCaret();

  // The window's undo and redo, which the context menu offers in place of the text
  // box's own, enabled as the availability functions say.
  struct UndoCommands {
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<bool()> canUndo;
    std::function<bool()> canRedo;
  };
  void SetUndoCommands(UndoCommands commands) { undoCommands_ = std::move(commands); }

 protected:
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Where typed or pasted text would go: the caret, or the selection it replaces.
  InsertionPlace PlaceOfInsertion() const;

  std::function<void()> escape_;
  std::vector<MenuCommand> commands_;
  UndoCommands undoCommands_;
};
