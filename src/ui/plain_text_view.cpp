// The plain-text view: editing, the caret and the context menu.
#include "ui/plain_text_view.h"

#include <QAction>
#include <algorithm>
#include <QFontDatabase>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/message_beep.h"
#include "platform/qt/text_codec.h"
#include "ui/line_bounds.h"

PlainTextView::PlainTextView(QWidget* parent) : QPlainTextEdit(parent) {
  QFont font("Fixedsys");
  if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(12);
  setFont(font);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabChangesFocus(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUndoRedoEnabled(false);  // two undo lists would each take back the other's steps
  connect(this, &QPlainTextEdit::textChanged, this, [this] { NotifyChanged(); });
}

// A last line left empty is no line, as in a text box whose text ends with a line break.
int PlainTextView::LineCount() const {
  const QTextDocument* doc = document();
  int count = doc->blockCount();
  if (count > 0 && doc->lastBlock().length() <= 1) --count;
  return count;
}

std::string PlainTextView::Line(int index) const {
  if (index < 0 || index >= LineCount()) return {};
  return ViewTextToBytes(document()->findBlockByNumber(index).text());
}

void PlainTextView::SetLine(int index, const std::string& text) {
  if (index < 0 || index >= LineCount()) return;
  QTextCursor cursor(document()->findBlockByNumber(index));
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(BytesToViewText(text));
}

std::vector<std::string> PlainTextView::Lines() const {
  std::vector<std::string> lines;
  const int count = LineCount();
  lines.reserve(static_cast<std::size_t>(count));
  QTextBlock block = document()->firstBlock();
  for (int i = 0; i < count && block.isValid(); ++i, block = block.next()) {
    lines.push_back(ViewTextToBytes(block.text()));
  }
  return lines;
}

void PlainTextView::SetLines(const std::vector<std::string>& lines) {
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) text << BytesToViewText(line);
  setPlainText(text.join('\n'));
}

namespace {

// The keys of undo and redo, which the window's shortcuts handle.
bool IsUndoOrRedoKey(const QKeyEvent* event) {
  const QKeyCombination keys = event->keyCombination();
  return event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
         keys == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
         keys == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

// Puts an action running command where the text box's own action of that name stands.
void ReplaceMenuAction(QMenu& menu, const char* name, const std::function<void()>& command,
                       const std::function<bool()>& available) {
  if (!command) return;
  QAction* own = nullptr;
  for (QAction* action : menu.actions()) {
    if (action->objectName() == QLatin1String(name)) own = action;
  }
  if (own == nullptr) return;
  auto* action = new QAction(own->text(), &menu);
  action->setObjectName(own->objectName());
  action->setIcon(own->icon());
  action->setEnabled(!available || available());
  QObject::connect(action, &QAction::triggered, &menu, [command] { command(); });
  menu.insertAction(own, action);
  menu.removeAction(own);
  delete own;
}

// The keys of the text box's own entries (and of the window's undo and redo in their
// place), shown beside them.
void ShowStandardKeys(QMenu& menu) {
  const std::pair<const char*, QKeySequence> keys[] = {
      {"edit-undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {"edit-redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
      {"edit-cut", QKeySequence(QKeySequence::Cut)},
      {"edit-copy", QKeySequence(QKeySequence::Copy)},
      {"edit-paste", QKeySequence(QKeySequence::Paste)},
      {"edit-delete", QKeySequence(QKeySequence::Delete)},
      {"select-all", QKeySequence(QKeySequence::SelectAll)}};
  for (QAction* action : menu.actions()) {
    for (const auto& [name, sequence] : keys) {
      if (action->objectName() != QLatin1String(name)) continue;
      // Some platforms put the keys into the text after a tab; they go beside it instead.
      action->setText(action->text().section(QChar('\t'), 0, 0));
      action->setShortcut(sequence);
      action->setShortcutVisibleInContextMenu(true);
    }
  }
}

// Gives every entry without an access key the first letter of its text that no other
// entry uses.
void AddAccessKeys(QMenu& menu) {
  QString used;
  for (const QAction* action : menu.actions()) {
    const QString text = action->text();
    const qsizetype amp = text.indexOf(QChar('&'));
    if (amp >= 0 && amp + 1 < text.size()) used += text.at(amp + 1).toLower();
  }
  for (QAction* action : menu.actions()) {
    QString text = action->text();
    if (action->isSeparator() || text.contains(QChar('&'))) continue;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar letter = text.at(i).toLower();
      if (!letter.isLetter() || used.contains(letter)) continue;
      used += letter;
      text.insert(i, QChar('&'));
      action->setText(text);
      break;
    }
  }
}

}  // namespace

std::unique_ptr<QMenu> PlainTextView::BuildContextMenu() {
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  ReplaceMenuAction(*menu, "edit-undo", undoCommands_.undo, undoCommands_.canUndo);
  ReplaceMenuAction(*menu, "edit-redo", undoCommands_.redo, undoCommands_.canRedo);
  if (!commands_.empty()) menu->addSeparator();
  for (const MenuCommand& command : commands_) {
    QAction* action = menu->addAction(command.text, this, command.run);
    action->setShortcut(command.keys);
    action->setShortcutVisibleInContextMenu(true);
    action->setEnabled(!command.available || command.available());
    if (command.chosen) {
      action->setCheckable(true);
      action->setChecked(command.chosen());
    }
  }
  ShowStandardKeys(*menu);
  AddAccessKeys(*menu);
  return menu;
}

void PlainTextView::contextMenuEvent(QContextMenuEvent* event) {
  // From the keyboard the menu opens at the caret, from the mouse where it was pressed.
  ShowContextMenu(event->reason() == QContextMenuEvent::Keyboard
                      ? viewport()->mapToGlobal(cursorRect().bottomLeft())
                      : event->globalPos());
}

void PlainTextView::ShowContextMenu(const QPoint& globalPos) {
  const std::unique_ptr<QMenu> menu = BuildContextMenu();
  menu->exec(globalPos);
}

void PlainTextView::ShowContextMenuAtCaret() {
  ShowContextMenu(viewport()->mapToGlobal(cursorRect().bottomLeft()));
}

void PlainTextView::MoveCaretToStart() {
  QTextCursor cursor = textCursor();
  cursor.movePosition(QTextCursor::Start);
  setTextCursor(cursor);
}

// Escape belongs to this view while it has the focus, ahead of the window's shortcut;
// undo and redo go on to the window's shortcuts, which the text box would otherwise keep.
bool PlainTextView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      event->accept();
      return true;
    }
    if (IsUndoOrRedoKey(key)) {
      event->ignore();
      return true;
    }
  }
  return QPlainTextEdit::event(event);
}

void PlainTextView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      if (escape_) escape_();
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->ignore();  // no line breaks from the keyboard
      return;
    default:
      break;
  }
  const QString typed = event->text();
  const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
    return c.isPrint();
  });
  if (printable && !overwriteMode()) {
    QString fitted = typed;
    if (FitInsertion(fitted, PlaceOfInsertion())) {
      // No line grows beyond the bound: what does not fit is refused with a beep.
      MessageBeep(kBeepHand);
      if (!fitted.isEmpty()) textCursor().insertText(fitted);
      event->accept();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

InsertionPlace PlainTextView::PlaceOfInsertion() const {
  const QTextCursor cursor = textCursor();
  const QTextBlock first = document()->findBlock(cursor.selectionStart());
  const QTextBlock last = document()->findBlock(cursor.selectionEnd());
  InsertionPlace place;
  place.before = cursor.selectionStart() - first.position();
  place.after = last.position() + last.length() - 1 - cursor.selectionEnd();
  place.otherLines = document()->blockCount() - (last.blockNumber() - first.blockNumber() + 1);
  return place;
}

// Pasted text keeps its line breaks, which the user may want in order to split lines;
// every other control character comes in as its stand-in, as the program shows it.
void PlainTextView::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QString text = source->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  if (FitInsertion(text, PlaceOfInsertion())) MessageBeep(kBeepHand);
  for (QChar& character : text) {
    if (character != QChar('\n')) character = ViewCharacter(character);
  }
  textCursor().insertText(text);
  ensureCursorVisible();
}
