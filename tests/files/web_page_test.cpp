// Tests of the web-page writer.
#include "files/web_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files_test_support.h"

namespace {

using files_test::Bytes;
using files_test::Codes;
using files_test::Fixture;
using files_test::StartingList;
using files_test::StateTest;

// The page's lines, each of which must end with CR LF.
std::vector<std::string> PageLines(const std::string& page) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < page.size()) {
    const std::size_t end = page.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "page ends without CR LF";
      break;
    }
    lines.push_back(page.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

struct ColourCase {
  Colour colour;
  const char* html;
};

TEST(ColourToHtmlTest, ReversesTheFirstSixHexDigits) {
  const ColourCase cases[] = {
      {kBlack, "#000000"},     {kRed, "#FF0000"},       {0x00FF0000, "#0000FF"},
      {kWhite, "#FFFFFF"},     {0x00123456, "#563412"}, {0x0000000F, "#0F0000"},
      {0x00ABCDEF, "#EFCDAB"}, {-16, "#FFFFFF"},        {-1, "#FFFFFF"},
      {0x02123456, "#452321"}, {0x01000000, "#000010"}, {0x02FFFFFF, "#FFFF2F"},
  };
  for (const ColourCase& c : cases) EXPECT_EQ(ColourToHtml(c.colour), c.html) << c.colour;
}

class WebPageTest : public StateTest {
 protected:
  std::vector<std::string> Written() {
    const std::string path = Temp("page.htm");
    EXPECT_TRUE(WriteWebPage(state, path).ok());
    return PageLines(Bytes(path));
  }
};

TEST_F(WebPageTest, DefaultsGiveTheGoldenPage) {
  // Black on white, size 7, "Chess Merida", the starting position with double lines and boxes.
  const std::string path = Temp("start.htm");
  ASSERT_TRUE(WriteWebPage(state, path).ok());
  EXPECT_EQ(Bytes(path), Bytes(Fixture("starting_position.htm")));
}

TEST_F(WebPageTest, BuildsBodyAndFontFromTheSettings) {
  state.settings.Size = 1;
  state.settings.ForeClr = kRed;
  state.settings.BackClr = 0x00123456;
  state.boardFontFace = "Chess Alfonso-X";
  const std::vector<std::string> lines = Written();
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[3], "<BODY BGCOLOR=#563412>");
  EXPECT_EQ(lines[4], "<CENTER><FONT FACE=\"Chess Alfonso-X\" COLOR=#FF0000 SIZE=1>");
}

TEST_F(WebPageTest, CarriesCoordinateGlyphsAsTheyAre) {
  UseStyle(false, false);
  ASSERT_TRUE(Frame(StartingList()).ok());
  const std::vector<std::string> lines = Written();
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[5], "1222222223<BR>");
  EXPECT_EQ(lines[13], Codes({192}) + "RnBqKbNr5<BR>");
  EXPECT_EQ(lines[14], "7" + Codes({200, 201, 202, 203, 204, 205, 206, 207}) + "9<BR>");
}

TEST_F(WebPageTest, EscapesMarkupTypedIntoTheBoard) {
  master.SetLine(4, "$<b>&amp;%");
  const std::vector<std::string> lines = Written();
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[9], "$&lt;b&gt;&amp;amp;%<BR>");
  EXPECT_EQ(lines[8], "$*+*+*+*+%<BR>");
}

// A face name from a board file or a font file is text, never markup: it stays inside
// its quoted attribute whatever it holds.
TEST(FormatWebPageTest, EscapesAFaceNameHoldingMarkupAndQuotes) {
  const std::string page = FormatWebPage("Chess\"><script>x('&')</script>", Settings(), {});
  EXPECT_NE(page.find("<FONT FACE=\"Chess&quot;&gt;&lt;script&gt;x('&amp;')&lt;/script&gt;\" COLOR="),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(EscapeAttributeValue("Chess Millennia-D"), "Chess Millennia-D");
}

TEST_F(WebPageTest, WritesMissingLinesAsBreaksAlone) {
  master.SetLines({"abc", "", "0123456789xyz"});
  const std::vector<std::string> lines = Written();
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[5], "abc<BR>");
  EXPECT_EQ(lines[6], "<BR>");
  EXPECT_EQ(lines[7], "0123456789xyz<BR>");
  for (std::size_t i = 8; i < 15; ++i) EXPECT_EQ(lines[i], "<BR>") << i;
  EXPECT_EQ(lines[15], "</FONT></CENTER>");
  EXPECT_EQ(lines[17], "</HTML>");
}

TEST_F(WebPageTest, LeavesLinesAfterTheTenthOut) {
  std::vector<std::string> text = master.Lines();
  text.push_back("notes");
  master.SetLines(text);
  const std::vector<std::string> lines = Written();
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[15], "</FONT></CENTER>");
}

}  // namespace
