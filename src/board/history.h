// The undo and redo lists of the board text.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/glyphs.h"
#include "board/position.h"

// The master's lines as they stood at one moment, the frame the settings gave then, and
// the side to move, castling rights and en passant square beside the squares.
struct BoardSnapshot {
  std::vector<std::string> lines;
  BorderSet borders{};
  bool notationBoxes = false;
  ChessPosition position;

  bool operator==(const BoardSnapshot&) const = default;
};

// The steps undo and redo walk through. An undo entry is the text as it stood before a
// step, a redo entry the text an undo replaced. Edits the user makes in the plain-text
// view that follow each other within kTypingPause, with no other action between them,
// are one step.
class History {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::chrono::milliseconds kTypingPause{1500};

  // A change by the program, from the text before it: ends a burst of typing, forgets
  // what could be redone and, beyond kMaxSteps, the oldest step.
  void Record(BoardSnapshot before);

  // Every change of the master passes here with the text it left; byUser for an edit in
  // the plain-text view, which opens a step or joins the burst still open. A command that
  // changed only the side to move or the castling rights passes here too, as no edit,
  // so that the next step starts from them.
  void MasterChanged(BoardSnapshot text, bool byUser);

  // Anything but typing ends the burst, so the next edit opens a step of its own.
  void EndTyping() { typing_ = false; }

  // Which entries are worth restoring: those that would change what the views show now.
  using Changes = std::function<bool(const BoardSnapshot&)>;

  // The latest undo entry that changes something, with current moved onto the redo list;
  // the entries passed over are dropped. Nothing when no entry changes anything.
  std::optional<BoardSnapshot> Undo(BoardSnapshot current, const Changes& changes);
  // The same the other way round.
  std::optional<BoardSnapshot> Redo(BoardSnapshot current, const Changes& changes);

  // Forgets every step; the text last seen stays.
  void Clear();

  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }

  // Where the time of an edit comes from; tests set a clock of their own.
  void SetClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }

 private:
  static void Push(std::deque<BoardSnapshot>& list, BoardSnapshot entry);
  static std::optional<BoardSnapshot> Take(std::deque<BoardSnapshot>& from, std::deque<BoardSnapshot>& to,
                                           BoardSnapshot current, const Changes& changes);

  std::deque<BoardSnapshot> undo_;
  std::deque<BoardSnapshot> redo_;
  BoardSnapshot seen_;  // the master as its last change left it
  bool typing_ = false;
  Clock::time_point lastEdit_{};
  std::function<Clock::time_point()> clock_ = [] { return Clock::now(); };
};
