// The rules of the undo and redo lists.
#include "board/history.h"

#include <utility>

void History::Push(std::deque<BoardSnapshot>& list, BoardSnapshot entry) {
  list.push_back(std::move(entry));
  while (list.size() > kMaxSteps) list.pop_front();
}

void History::Record(BoardSnapshot before) {
  typing_ = false;
  redo_.clear();
  Push(undo_, std::move(before));
}

void History::MasterChanged(BoardSnapshot text, bool byUser) {
  if (text.lines == seen_.lines) {
    // A rewrite of the same text is no edit; the side to move may have changed beside it.
    seen_ = std::move(text);
    return;
  }
  if (byUser) {
    const Clock::time_point now = clock_();
    if (!typing_ || now - lastEdit_ > kTypingPause) Record(seen_);
    typing_ = true;
    lastEdit_ = now;
  } else {
    // The program changed the text: typing after it is a step of its own.
    typing_ = false;
  }
  seen_ = std::move(text);
}

std::optional<BoardSnapshot> History::Take(std::deque<BoardSnapshot>& from,
                                           std::deque<BoardSnapshot>& to, BoardSnapshot current,
                                           const Changes& changes) {
  while (!from.empty()) {
    BoardSnapshot entry = std::move(from.back());
    from.pop_back();
    if (!changes(entry)) continue;
    Push(to, std::move(current));
    return entry;
  }
  return std::nullopt;
}

std::optional<BoardSnapshot> History::Undo(BoardSnapshot current, const Changes& changes) {
  typing_ = false;
  return Take(undo_, redo_, std::move(current), changes);
}

std::optional<BoardSnapshot> History::Redo(BoardSnapshot current, const Changes& changes) {
  typing_ = false;
  return Take(redo_, undo_, std::move(current), changes);
}

void History::Clear() {
  undo_.clear();
  redo_.clear();
  typing_ = false;
}
