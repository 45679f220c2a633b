// Arrows and marked squares as options give them and as FEN remarks carry them.
#include "board/annotations.h"
#include "board/diagram_view.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr Colour kGreen = kAnnotationColours[0].colour;
constexpr Colour kRed = kAnnotationColours[1].colour;
constexpr Colour kYellow = kAnnotationColours[2].colour;
constexpr Colour kBlue = kAnnotationColours[3].colour;

constexpr Square E2{5, 2};
constexpr Square E4{5, 4};
constexpr Square D7{4, 7};
constexpr Square D5{4, 5};
constexpr Square D4{4, 4};

TEST(AnnotationsTest, OptionsTakeSquaresAndAnOptionalColour) {
  BoardArrow arrow{};
  EXPECT_EQ(ParseArrowOption("e2e4", arrow), "");
  EXPECT_EQ(arrow, (BoardArrow{E2, E4, kDefaultAnnotationColour}));
  EXPECT_EQ(ParseArrowOption("E2E4:#c00000", arrow), "");
  EXPECT_EQ(arrow, (BoardArrow{E2, E4, RgbColour(0xC0, 0, 0)}));

  MarkedSquare mark{};
  EXPECT_EQ(ParseMarkOption("d4", mark), "");
  EXPECT_EQ(mark, (MarkedSquare{D4, kDefaultAnnotationColour}));
  EXPECT_EQ(ParseMarkOption("d4:#00A000", mark), "");
  EXPECT_EQ(mark, (MarkedSquare{D4, RgbColour(0, 0xA0, 0)}));

  const struct {
    const char* value;
    const char* error;
  } kBadArrows[] = {
      {"e9e4", "'e9e4' is not a move from one square to another"},
      {"e2e2", "'e2e2' is not a move from one square to another"},
      {"e2", "'e2' is not a move from one square to another"},
      {"e2e4e5", "'e2e4e5' is not a move from one square to another"},
      {"", "'' is not a move from one square to another"},
      {"e2e4:#c0000", "'#c0000' is not a colour #RRGGBB"},
      {"e2e4:red", "'red' is not a colour #RRGGBB"},
  };
  for (const auto& bad : kBadArrows) {
    EXPECT_EQ(ParseArrowOption(bad.value, arrow), bad.error) << bad.value;
  }
  EXPECT_EQ(ParseMarkOption("i4", mark), "'i4' is not a square");
  EXPECT_EQ(ParseMarkOption("d0:#000000", mark), "'d0' is not a square");
  EXPECT_EQ(ParseMarkOption("d4:#00g000", mark), "'#00g000' is not a colour #RRGGBB");
}

TEST(AnnotationsTest, RemarkCommandsGiveArrowsAndMarksAndLeaveTheRest) {
  const struct {
    const char* remark;
    BoardAnnotations annotations;
    const char* rest;
  } kGood[] = {
      {"[%cal Ge2e4,Rd7d5]", {{{E2, E4, kGreen}, {D7, D5, kRed}}, {}}, ""},
      {"[%csl Yd4]", {{}, {{D4, kYellow}}}, ""},
      {"Mate in two [%cal Be2e4] [%csl Gd4,Rd5]",
       {{{E2, E4, kBlue}}, {{D4, kGreen}, {D5, kRed}}},
       "Mate in two"},
      {"White [%csl Gd4] wins", {{}, {{D4, kGreen}}}, "White wins"},
      {"[%cal  ge2e4 , rd7d5 ]", {{{E2, E4, kGreen}, {D7, D5, kRed}}, {}}, ""},
      {"[%cal]", {}, ""},
      // Other tools' commands are dropped; brackets without "%" are the remark's own.
      {"[%clk 0:05:00] [%cal Ge2e4]", {{{E2, E4, kGreen}}, {}}, ""},
      {"Good [%eval 0.17] [%emt 0:00:03] move [%evp 1,2] [%draw full,e4,red]", {}, "Good move"},
      {"[%calx] [note]", {}, "[note]"},
      {"[%cal Ge2e4 %clk 0:05:00]", {{{E2, E4, kGreen}}, {}}, ""},
      {"[%csl Gd4 %cal Ge2e4] ok", {{{E2, E4, kGreen}}, {{D4, kGreen}}}, "ok"},
      {"[%cal Ge2e4,]", {{{E2, E4, kGreen}}, {}}, ""},
      {"[%csl Gd4, ]", {{}, {{D4, kGreen}}}, ""},
      {"", {}, ""},
  };
  for (const auto& good : kGood) {
    RemarkAnnotations read;
    EXPECT_EQ(ReadRemarkAnnotations(good.remark, read), "") << good.remark;
    EXPECT_EQ(read.annotations, good.annotations) << good.remark;
    EXPECT_EQ(read.rest, good.rest) << good.remark;
  }

  const struct {
    const char* remark;
    const char* error;
  } kBad[] = {
      {"[%cal Xe2e4]", "[%cal Xe2e4]: 'X' is not a colour (G, R, Y or B)"},
      {"[%cal Ge9e4]", "[%cal Ge9e4]: 'e9e4' is not a move from one square to another"},
      {"[%cal Ge2e4,Rd7]", "[%cal Ge2e4,Rd7]: 'd7' is not a move from one square to another"},
      {"[%cal Ge2e4,,Rd7d5]", "[%cal Ge2e4,,Rd7d5]: an entry between commas is empty"},
      {"[%cal ,Ge2e4]", "[%cal ,Ge2e4]: an entry between commas is empty"},
      {"[%csl Gd9]", "[%csl Gd9]: 'd9' is not a square"},
      {"[%csl Ge2e4]", "[%csl Ge2e4]: 'e2e4' is not a square"},
      {"[%csl d4]", "[%csl d4]: 'd' is not a colour (G, R, Y or B)"},
      {"Mate [%csl Gd4", "'[%csl Gd4' has no closing ']'"},
  };
  for (const auto& bad : kBad) {
    RemarkAnnotations read;
    read.rest = "kept";
    EXPECT_EQ(ReadRemarkAnnotations(bad.remark, read), bad.error) << bad.remark;
    EXPECT_EQ(read.rest, "kept") << bad.remark;
  }
}

TEST(AnnotationsTest, ASquareIsDrawnInTheCellOfItsFileAndRank) {
  EXPECT_EQ(CellOfSquare({1, 8}, false).column, 1);
  EXPECT_EQ(CellOfSquare({1, 8}, false).line, 1);
  EXPECT_EQ(CellOfSquare(E2, false).column, 5);
  EXPECT_EQ(CellOfSquare(E2, false).line, 7);
  // Seen from Black's side, E2 stands in the second line from the top, fourth column.
  EXPECT_EQ(CellOfSquare(E2, true).column, 4);
  EXPECT_EQ(CellOfSquare(E2, true).line, 2);
}

}  // namespace
