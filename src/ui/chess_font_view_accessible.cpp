// The chess-font view's accessible interface: the board, its position in words and the
// square cursor as its one child.
#include "ui/chess_font_view_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "ui/chess_font_view.h"

namespace {

constexpr const char* kBoardName = "Chess board";

// The square cursor, as a cell of the board.
class CursorSquareAccessible : public QAccessibleInterface {
 public:
  explicit CursorSquareAccessible(ChessFontView* view) : view_(view) {}

  bool isValid() const override { return !view_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(view_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!view_) return {};
    if (t == QAccessible::Name) return view_->SpokenCursor();
    if (t == QAccessible::Description) return QStringLiteral("Square cursor");
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!view_) return {};
    const QRect cell = ChessFontView::CellOf(view_->SquareCursor());
    return {view_->mapToGlobal(cell.topLeft()), cell.size()};
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    if (!view_ || !view_->isVisible()) {
      state.invisible = true;
      return state;
    }
    state.focused = view_->hasFocus();
    state.selected = state.focused;
    return state;
  }

 private:
  QPointer<ChessFontView> view_;
};

// The board: its text, for reading and review, is the position in words.
class ChessFontViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ChessFontViewAccessible(ChessFontView* view)
      : QAccessibleWidget(view, QAccessible::Canvas, QString::fromLatin1(kBoardName)) {}
  ~ChessFontViewAccessible() override {
    if (cursorId_ != 0) QAccessible::deleteAccessibleInterface(cursorId_);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description && View()->accessibleDescription().isEmpty())
      return View()->SpokenPosition();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override { return index == 0 ? Cursor() : nullptr; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child == Cursor() ? 0 : -1;
  }
  QAccessibleInterface* focusChild() const override {
    return View()->hasFocus() ? Cursor() : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return Cursor()->rect().contains(x, y) ? Cursor() : nullptr;
  }

  // QAccessibleTextInterface: read-only text with no selection.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override { return Words().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Words().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  ChessFontView* View() const { return static_cast<ChessFontView*>(widget()); }
  QString Words() const { return View()->SpokenPosition(); }
  QAccessibleInterface* Cursor() const {
    if (cursorId_ == 0) {
      auto* cursor = new CursorSquareAccessible(View());
      cursorId_ = QAccessible::registerAccessibleInterface(cursor);
    }
    return QAccessible::accessibleInterface(cursorId_);
  }

  mutable QAccessible::Id cursorId_ = 0;
};

QAccessibleInterface* ChessFontViewFactory(const QString& key, QObject* object) {
  if (key == QLatin1String("ChessFontView") && object != nullptr && object->isWidgetType())
    return new ChessFontViewAccessible(static_cast<ChessFontView*>(object));
  return nullptr;
}

void Notify(ChessFontView& view, QAccessible::Event type, int child) {
  QAccessibleEvent event(&view, type);
  if (child >= 0) event.setChild(child);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallChessFontViewAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(ChessFontViewFactory);
    return true;
  }();
  (void)installed;
}

bool ScreenReaderListening() {
  return QAccessible::isActive();
}

void PositionWordsChanged(ChessFontView& view, const QString& before, const QString& after) {
  Notify(view, QAccessible::DescriptionChanged, -1);
  QAccessibleTextUpdateEvent event(&view, 0, before, after);
  QAccessible::updateAccessibility(&event);
}

void CursorSquareChanged(ChessFontView& view) {
  if (!QAccessible::isActive()) return;
  Notify(view, QAccessible::NameChanged, 0);
  if (view.hasFocus()) Notify(view, QAccessible::Focus, 0);
}

void CursorSquareFocused(ChessFontView& view) {
  if (QAccessible::isActive()) Notify(view, QAccessible::Focus, 0);
}
