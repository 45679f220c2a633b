// The interface of a view that shows the board text, and a view kept in memory.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A text box that shows the board text line by line. The plain-text view is the
// master; the chess-font view mirrors it. Lines are byte strings in the chess-font
// encoding.
class BoardView {
 public:
  virtual ~BoardView() = default;

  virtual int LineCount() const = 0;
  // The line, or the empty text when the view has no such line.
  virtual std::string Line(int index) const = 0;
  // Replaces an existing line; a view without that line stays as it is.
  virtual void SetLine(int index, const std::string& text) = 0;
  virtual std::vector<std::string> Lines() const = 0;
  virtual void SetLines(const std::vector<std::string>& lines) = 0;

  // Called synchronously after every change of the text, the program's own included.
  void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

 protected:
  void NotifyChanged() {
    if (listener_) listener_();
  }

 private:
  std::function<void()> listener_;
};

// A view held in memory: the tests' stand-in for a text box, and the model for
// tools without a window.
class MemoryView : public BoardView {
 public:
  int LineCount() const override { return static_cast<int>(lines_.size()); }
  std::string Line(int index) const override {
    return index >= 0 && index < LineCount() ? lines_[static_cast<std::size_t>(index)] : std::string();
  }
  void SetLine(int index, const std::string& text) override {
    if (index < 0 || index >= LineCount()) return;
    lines_[static_cast<std::size_t>(index)] = text;
    NotifyChanged();
  }
  std::vector<std::string> Lines() const override { return lines_; }
  void SetLines(const std::vector<std::string>& lines) override {
    lines_ = lines;
    NotifyChanged();
  }

 private:
  std::vector<std::string> lines_;
};
