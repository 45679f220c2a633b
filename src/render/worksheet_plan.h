// What a worksheet is made of before anything is drawn: its diagrams, how many a page
// holds and how many cells they take. Plain records, so that a run can plan a worksheet
// without the toolkit.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/annotations.h"
#include "board/diagram_view.h"

// One diagram of a worksheet: its board text, the caption under it (UTF-8; empty
// for none; the number goes before it either way), the view it is seen in (its lines
// already turned when flipped; the marks beside the board are drawn from it), and its
// arrows and marks.
struct SheetDiagram {
  std::vector<std::string> lines;
  std::string caption;
  DiagramView view;
  BoardAnnotations annotations;
};

// A worksheet's diagrams, handed over one at a time in their order: the source calls
// take for each, which may move from it. A document of any length so holds only a page
// of diagrams at a time.
using SheetDiagramSink = std::function<void(SheetDiagram&)>;
using SheetDiagramSource = std::function<void(const SheetDiagramSink& take)>;

// How many diagrams a page holds, in columns and rows.
struct SheetGrid {
  int perPage;
  int columns;
  int rows;
};
inline constexpr std::array<SheetGrid, 6> kSheetGrids = {
    {{1, 1, 1}, {2, 1, 2}, {4, 2, 2}, {6, 2, 3}, {9, 3, 3}, {12, 3, 4}}};
inline constexpr int kDefaultPerPage = 6;

constexpr std::optional<SheetGrid> SheetGridFor(int perPage) {
  for (const SheetGrid& grid : kSheetGrids) {
    if (grid.perPage == perPage) return grid;
  }
  return std::nullopt;
}

// The cells a diagram takes: the board text's longest line by its number of lines, and
// a column more for the marker of the side to move.
struct DiagramCellCount {
  int columns = 0;
  int rows = 0;

  DiagramCellCount ExpandedTo(DiagramCellCount other) const {
    return {std::max(columns, other.columns), std::max(rows, other.rows)};
  }
};

inline DiagramCellCount CellsOfDiagram(const std::vector<std::string>& lines,
                                       const DiagramView& view) {
  std::size_t columns = 0;
  for (const std::string& line : lines) columns = std::max(columns, line.size());
  return {static_cast<int>(columns) + (view.sideToMove ? 1 : 0), static_cast<int>(lines.size())};
}
