// Tests of the profile-file class.
#include "platform/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "../settings/scratch_folder.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Names = std::vector<std::string>;

class ProfileFileTest : public ::testing::Test {
 protected:
  // Writes bytes as the file, applies edit to it, saves, and gives the file's bytes.
  template <typename Edit>
  std::string Edited(const std::string& bytes, Edit edit) {
    const std::string path = folder_.Write("test.ini", bytes);
    ProfileFile file(path);
    edit(file);
    EXPECT_TRUE(file.Save().ok());
    return ReadBytes(path);
  }

  ScratchFolder folder_;
};

TEST_F(ProfileFileTest, ReadsNamesWithoutRegardToCaseOrBlanks) {
  const std::string path = folder_.Write("test.ini",
                                         "top=before any section\n"
                                         "  [ Font ]  trailing words\n"
                                         "\tSize  =  3 \t\n"
                                         "; Size=4\n"
                                         "no equals sign\n"
                                         "=no key\n"
                                         "Face=Chess = Merida\n"
                                         "SIZE=5\n");
  const ProfileFile file(path);
  EXPECT_EQ(file.ReadString("font", "size", "x"), "3");
  EXPECT_EQ(file.ReadString(" FONT ", " Face", "x"), "Chess = Merida");
  EXPECT_EQ(file.ReadString("Font", "Missing", "fallback"), "fallback");
  EXPECT_EQ(file.ReadString("Other", "Size", "fallback"), "fallback");
  EXPECT_EQ(file.ReadString("", "top", "fallback"), "fallback");
  EXPECT_EQ(file.ReadSection("Font"), (Names{"Size", "Face"}));
  EXPECT_EQ(file.ReadSectionValues("FONT"), (Entries{{"Size", "3"}, {"Face", "Chess = Merida"}}));

  const ProfileFile missing(folder_.Path() + "missing.ini");
  EXPECT_EQ(missing.ReadString("Font", "Size", "7"), "7");
  EXPECT_EQ(missing.ReadInteger("Font", "Size", 7), 7);
  EXPECT_TRUE(missing.ReadSection("Font").empty());
}

TEST_F(ProfileFileTest, ASectionNamedTwiceIsReadAsOne) {
  const std::string path = folder_.Write("test.ini", "[A]\nx=1\n[B]\ny=2\n[a]\nX=3\nz=4\n");
  const ProfileFile file(path);
  EXPECT_EQ(file.ReadSectionValues("A"), (Entries{{"x", "1"}, {"z", "4"}}));
  EXPECT_EQ(file.ReadString("A", "z", ""), "4");
}

TEST_F(ProfileFileTest, CutsAValueAt255CharactersAndAtNul) {
  const std::string longValue(300, 'v');
  const std::string path = folder_.Write(
      "test.ini", "[S]\nlong=" + longValue + "\nnul=ab" + std::string(1, '\0') + "cd\n");
  const ProfileFile file(path);
  EXPECT_EQ(file.ReadString("S", "long", ""), std::string(255, 'v'));
  EXPECT_EQ(file.ReadString("S", "nul", ""), "ab");
}

// As the Windows profile calls read: one pair of matching quotes comes off, anything
// else stays; a rewrite of one key leaves the quoted lines as they were.
TEST_F(ProfileFileTest, TakesOnePairOfMatchingQuotesOffAValue) {
  const std::string bytes =
      "[Font]\nSize=\"5\"\nFace=  'Chess Merida'  \nTwice=\"\"x\"\"\nMixed=\"x'\nOne=\"\nEmpty=''\n"
      "Inner=a\"b\"\nLong=\"" + std::string(300, 'v') + "\"\n";
  const std::string path = folder_.Write("test.ini", bytes);
  const ProfileFile file(path);
  EXPECT_EQ(file.ReadInteger("Font", "Size", 7), 5);
  EXPECT_EQ(file.ReadString("Font", "Face", ""), "Chess Merida");
  EXPECT_EQ(file.ReadString("Font", "Twice", ""), "\"x\"");
  EXPECT_EQ(file.ReadString("Font", "Mixed", ""), "\"x'");
  EXPECT_EQ(file.ReadString("Font", "One", ""), "\"");
  EXPECT_EQ(file.ReadString("Font", "Empty", "default"), "");
  EXPECT_EQ(file.ReadString("Font", "Inner", ""), "a\"b\"");
  EXPECT_EQ(file.ReadString("Font", "Long", ""), std::string(255, 'v'));
  EXPECT_EQ(file.ReadString("Font", "Missing", "\"kept\""), "\"kept\"");
  EXPECT_EQ(file.ReadSectionEntries("Font")[1], (std::pair<std::string, std::string>{"Face", "'Chess Merida'"}));

  std::string expected = bytes;
  expected.replace(expected.find("Size=\"5\""), 8, "Size=6");
  EXPECT_EQ(Edited(bytes, [](ProfileFile& f) { f.WriteInteger("Font", "Size", 6); }), expected);
}

// A UTF-8 byte-order mark is no part of the first section's header, and stays.
TEST_F(ProfileFileTest, SkipsAByteOrderMarkAndKeepsItOnSaving) {
  const std::string bytes = "\xEF\xBB\xBF[Font]\r\nSize=3\r\n";
  const std::string path = folder_.Write("test.ini", bytes);
  EXPECT_EQ(ProfileFile(path).ReadInteger("Font", "Size", 7), 3);
  EXPECT_EQ(Edited(bytes, [](ProfileFile& f) { f.WriteInteger("Font", "Size", 4); }),
            "\xEF\xBB\xBF[Font]\r\nSize=4\r\n");
  EXPECT_EQ(Edited(bytes, [](ProfileFile& f) { f.WriteInteger("Font", "ForeClr", 0); }),
            "\xEF\xBB\xBF[Font]\r\nSize=3\r\nForeClr=0\r\n");
}

TEST_F(ProfileFileTest, ReadsIntegersAsSigned32BitDecimals) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"12", 12},
      {"-7", -7},
      {"+7", 7},
      {"007", 7},
      {"  5  ", 5},
      {"-0", 0},
      {"5x", -99},
      {"", -99},
      {"-", -99},
      {"+-1", -99},
      {"1e3", -99},
      {"0x10", -99},
      {"$10", -99},
      {"1 2", -99},
      {"red", -99},
      {"2147483648", -99},
      {"-2147483649", -99},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"99999999999999999999", -99},
  };
  for (const auto& [text, expected] : cases) {
    const std::string path = folder_.Write("test.ini", std::string("[S]\nk=") + text + "\n");
    EXPECT_EQ(ProfileFile(path).ReadInteger("S", "k", -99), expected) << '"' << text << '"';
  }
}

TEST_F(ProfileFileTest, ReadsBooleansThroughIntegers) {
  const std::string path =
      folder_.Write("test.ini", "[S]\none=1\ntwo=2\nseven=7\nminus=-1\nzero=0\nyes=yes\nempty=\n");
  const ProfileFile file(path);
  EXPECT_TRUE(file.ReadBool("S", "one", false));
  EXPECT_TRUE(file.ReadBool("S", "two", false));
  EXPECT_TRUE(file.ReadBool("S", "seven", false));
  EXPECT_TRUE(file.ReadBool("S", "minus", false));
  EXPECT_FALSE(file.ReadBool("S", "zero", true));
  EXPECT_TRUE(file.ReadBool("S", "yes", true));
  EXPECT_FALSE(file.ReadBool("S", "yes", false));
  EXPECT_FALSE(file.ReadBool("S", "empty", false));
  EXPECT_TRUE(file.ReadBool("S", "missing", true));
}

TEST_F(ProfileFileTest, WritesInPlaceAtTheEndOfTheSectionOrInANewSection) {
  const std::string before =
      "; comment\n"
      "[First]\n"
      "  Old = 1  \n"
      "keep=this\n"
      "; trailing comment\n"
      "\n"
      "[Second]\n";
  const std::string after = Edited(before, [](ProfileFile& file) {
    EXPECT_TRUE(file.WriteString("first", "OLD", "changed"));
    EXPECT_TRUE(file.WriteInteger("First", "Added", -42));
    EXPECT_TRUE(file.WriteBool("Second", "Flag", false));
    EXPECT_TRUE(file.WriteBool("Third", "Flag", true));
  });
  EXPECT_EQ(after,
            "; comment\n"
            "[First]\n"
            "Old=changed\n"
            "keep=this\n"
            "Added=-42\n"
            "; trailing comment\n"
            "\n"
            "[Second]\n"
            "Flag=0\n"
            "[Third]\n"
            "Flag=1\n");
}

TEST_F(ProfileFileTest, WritingAnEqualValueKeepsTheLine) {
  const std::string before = "[Font]\n  Size = 7 \r\n";
  EXPECT_EQ(Edited(before, [](ProfileFile& file) { file.WriteInteger("Font", "size", 7); }),
            before);
}

TEST_F(ProfileFileTest, KeepsTheLineEndsOfTheFile) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"CR LF", "[A]\r\nx=1\r\n", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n"},
      {"lone CR", "[A]\rx=1\r", "[A]\rx=1\ry=2\r[B]\rz=3\r"},
      {"LF", "[A]\nx=1\n", "[A]\nx=1\ny=2\n[B]\nz=3\n"},
      {"no line end after the last line", "[A]\r\nx=1", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n"},
      {"mixed: each line keeps its own", "[A]\nx=1\r\n[C]\rw=0",
       "[A]\nx=1\r\ny=2\n[C]\rw=0\n[B]\nz=3\n"},
      {"a new file", "", "[A]\ny=2\n[B]\nz=3\n"},
  };
  for (const Case& c : cases) {
    const std::string after = Edited(c.before, [](ProfileFile& file) {
      file.WriteInteger("A", "y", 2);
      file.WriteInteger("B", "z", 3);
    });
    EXPECT_EQ(after, c.after) << c.name;
  }
}

TEST_F(ProfileFileTest, ReadsEveryLineEnd) {
  const std::string path = folder_.Write("test.ini", "[A]\rx=1\r\ny=2\nz=3");
  EXPECT_EQ(ProfileFile(path).ReadSectionValues("A"),
            (Entries{{"x", "1"}, {"y", "2"}, {"z", "3"}}));
}

TEST_F(ProfileFileTest, ErasesASectionWithEveryLineUnderIt) {
  const std::string before =
      "[Windows]\r\nload=\r\n\r\n"
      "[Extensions]\r\ntxt=notepad.exe ^.txt\r\n; note\r\nBRD=old ^.BRD\r\n\r\n"
      "[Fonts]\r\nArial=ARIAL.TTF\r\n"
      "[extensions]\r\nbmp=pbrush.exe ^.bmp\r\n";
  const std::string after = Edited(before, [](ProfileFile& file) {
    // The association's rewrite: read the entries, drop BRD, erase, write the rest back.
    Entries entries = file.ReadSectionValues("Extensions");
    EXPECT_EQ(entries.size(), 3u);
    std::erase_if(entries, [](const auto& entry) { return entry.first == "BRD"; });
    file.EraseSection("Extensions");
    EXPECT_TRUE(file.ReadSection("Extensions").empty());
    for (const auto& [key, value] : entries) file.WriteString("Extensions", key, value);
  });
  EXPECT_EQ(after,
            "[Windows]\r\nload=\r\n\r\n"
            "[Fonts]\r\nArial=ARIAL.TTF\r\n"
            "[Extensions]\r\ntxt=notepad.exe ^.txt\r\nbmp=pbrush.exe ^.bmp\r\n");
}

TEST_F(ProfileFileTest, RefusesNamesAndValuesThatWouldBreakTheFile) {
  const std::string before = "[S]\nk=1\n";
  const std::string after = Edited(before, [](ProfileFile& file) {
    EXPECT_FALSE(file.WriteString("S", "k", "1\n[Injected]\nx=1"));
    EXPECT_FALSE(file.WriteString("S", "k", "a\rb"));
    EXPECT_FALSE(file.WriteString("S", "k", std::string("a\0b", 3)));
    EXPECT_FALSE(file.WriteString("S", "a=b", "1"));
    EXPECT_FALSE(file.WriteString("S", "[x]", "1"));
    EXPECT_FALSE(file.WriteString("S", ";x", "1"));
    EXPECT_FALSE(file.WriteString("S", "  ", "1"));
    EXPECT_FALSE(file.WriteString("S]", "k", "1"));
    EXPECT_FALSE(file.WriteString("", "k", "1"));
    EXPECT_FALSE(file.WriteString("S\n", "k", "1"));
  });
  EXPECT_EQ(after, before);
}

TEST_F(ProfileFileTest, WritesNothingWhenNothingChanged) {
  const std::string path = folder_.Path() + "never.ini";
  ProfileFile file(path);
  file.EraseSection("Extensions");
  EXPECT_EQ(file.ReadString("Extensions", "BRD", "none"), "none");
  EXPECT_TRUE(file.Save().ok());
  EXPECT_FALSE(FileExists(path));
}

TEST_F(ProfileFileTest, KeepsTheBytesOfABinaryFile) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
  const std::string before = garbage + "\n[S]\nk=1\n" + garbage;
  const std::string path = folder_.Write("test.ini", before);
  ProfileFile file(path);
  EXPECT_EQ(file.ReadInteger("S", "k", 0), 1);
  EXPECT_TRUE(file.WriteInteger("S", "k", 2));
  ASSERT_TRUE(file.Save().ok());
  std::string expected = before;
  expected.replace(garbage.size() + 5, 3, "k=2");
  EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(ProfileFileTest, LeavesAFileItCannotReadAlone) {
  // A file beyond the size limit (sparse, so the test stays small on disk).
  const std::string huge = folder_.Write("huge.ini", "[S]\nk=1\n");
  ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(ProfileFile::kMaxFileBytes + 1)), 0);
  // A folder where the file is expected.
  const std::string folder = folder_.Path() + "folder.ini";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);

  for (const std::string& path : {huge, folder}) {
    ProfileFile file(path);
    EXPECT_EQ(file.ReadInteger("S", "k", -1), -1) << path;
    EXPECT_TRUE(file.WriteInteger("S", "k", 2));
    const Status saved = file.Save();
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.message(), "Unable to write to " + path);
  }
  struct stat info {};
  ASSERT_EQ(::stat(huge.c_str(), &info), 0);
  EXPECT_EQ(static_cast<std::size_t>(info.st_size), ProfileFile::kMaxFileBytes + 1);
  EXPECT_EQ(ReadBytes(huge).substr(0, 8), "[S]\nk=1\n");
}

TEST_F(ProfileFileTest, HandlesLongLinesAndManyLines) {
  std::string bytes = "[S]\n" + std::string(1 << 20, 'x') + "=" + std::string(1 << 20, 'y') + "\n";
  for (int i = 0; i < 100000; ++i) bytes += "\n";
  bytes += "[T]\nk=5\n";
  const std::string after = Edited(bytes, [](ProfileFile& file) {
    EXPECT_EQ(file.ReadString("S", std::string(1 << 20, 'x'), ""), std::string(255, 'y'));
    EXPECT_EQ(file.ReadInteger("T", "k", 0), 5);
    file.WriteInteger("T", "k", 6);
  });
  EXPECT_EQ(after, bytes.substr(0, bytes.size() - 2) + "6\n");
}

}  // namespace
