// Tests of fonts that cannot draw a board: cut short, empty or no font at all.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "convert_test_support.h"

namespace {

namespace fs = std::filesystem;

class BrokenFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    fs::create_directories(Path("fonts"));
  }
  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  QTemporaryDir folder;
};

struct BrokenFont {
  const char* name;
  std::size_t keep;  // bytes of a real font kept; npos: the text below instead
  const char* text;
  const char* reason;  // the start of what is said after "not a font file that can be read: "
};

const BrokenFont kBrokenFonts[] = {
    {"cut short", 20000, nullptr, "its '"},
    {"cut inside its table directory", 40, nullptr, "the file ends inside its table directory"},
    {"empty", 0, nullptr, "the file is empty"},
    {"a text file", std::string::npos, "not a font at all, but long enough to look at",
     "it does not begin as a TrueType or OpenType font does"},
};

std::string BrokenBytes(const std::string& real, const BrokenFont& font) {
  return font.keep == std::string::npos ? std::string(font.text) : real.substr(0, font.keep);
}

// Named with --font-file, every output that draws or embeds the font refuses the run
// and names the file and the reason; nothing is written.
TEST_F(BrokenFontTest, AFontFileThatCannotDrawIsRefusedWithItsReason) {
  REQUIRE_TEST_FONTS(fonts);
  const std::string real = ReadBytes(fonts + "/MERIFONT.TTF");
  for (const BrokenFont& font : kBrokenFonts) {
    const std::string path = Path("broken.ttf");
    WriteBytes(path, BrokenBytes(real, font));
    for (const std::vector<std::string>& kind : {std::vector<std::string>{"--to", "png"},
                                                {"--to", "svg"},
                                                {"--to", "pdf"},
                                                {"--to", "htm", "--self-contained"}}) {
      std::vector<std::string> arguments = kind;
      arguments.insert(arguments.end(),
                       {"--font-file", path, "--fen", kStartFen, "-d", Path("out")});
      const ConvertRun run = RunConverter(arguments);
      EXPECT_EQ(run.status, 2) << font.name << " " << kind[1];
      const std::string said = "velmoran-convert: " + path + ": not a font file that can be read: ";
      EXPECT_EQ(run.err.rfind(said + font.reason, 0), 0u) << font.name << ": " << run.err;
      EXPECT_FALSE(fs::exists(Path("out"))) << font.name << " " << kind[1];
    }
  }
}

// In the font folder, a catalogue font that cannot draw is no installed font:
// --list-fonts leaves it out and says why, and a run that asks for it fails its input.
TEST_F(BrokenFontTest, AFontInTheFolderThatCannotDrawIsSkippedAndSaidWhy) {
  REQUIRE_TEST_FONTS(fonts);
  fs::copy_file(fonts + "/MERIFONT.TTF", Path("fonts/MERIFONT.TTF"));
  const std::string real = ReadBytes(fonts + "/LEIPFONT.TTF");
  for (const BrokenFont& font : kBrokenFonts) {
    WriteBytes(Path("fonts/LEIPFONT.TTF"), BrokenBytes(real, font));
    ConvertRun run = RunConverter({"--font-dir", Path("fonts"), "--list-fonts"});
    EXPECT_EQ(run.status, 0) << font.name;
    EXPECT_EQ(run.out, "Chess Merida\tMERIFONT.TTF\t" + Path("fonts/MERIFONT.TTF") + "\n");
    const std::string said = "velmoran-convert: " + Path("fonts/LEIPFONT.TTF") +
                             ": skipped: not a font file that can be read: " + font.reason;
    EXPECT_EQ(run.err.rfind(said, 0), 0u) << font.name << ": " << run.err;

    for (const char* format : {"png", "svg", "pdf"}) {
      run = RunConverter({"--font-dir", Path("fonts"), "--font", "Chess Leipzig", "--to", format,
                          "--fen", kStartFen, "-d", Path("out")});
      EXPECT_EQ(run.status, 1) << font.name << " " << format;
      EXPECT_NE(run.err.find(Path("fonts/LEIPFONT.TTF") +
                             ": not a font file that can be read: " + font.reason),
                std::string::npos)
          << font.name << ": " << run.err;
      EXPECT_FALSE(fs::exists(Path("out"))) << font.name << " " << format;
    }
  }
}

}  // namespace
