// Tests of the paper size a locale prints on.
#include "platform/paper_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PaperRow {
  std::vector<const char*> environment;
  PaperSize expected;
};

TEST(PaperSizeTest, FollowsTheLocaleThatDecidesPaper) {
  const PaperRow rows[] = {
      {{"LANG=en_US.UTF-8"}, PaperSize::Letter},
      {{"LANG=fr_CA.UTF-8"}, PaperSize::Letter},
      {{"LANG=es_MX"}, PaperSize::Letter},
      {{"LANG=en_GB.UTF-8"}, PaperSize::A4},
      {{"LANG=de_DE.UTF-8@euro"}, PaperSize::A4},
      {{"LANG=C.UTF-8"}, PaperSize::A4},
      {{"LANG=POSIX"}, PaperSize::A4},
      {{}, PaperSize::A4},
      // LC_PAPER before LANG, LC_ALL before both; an empty one counts as unset.
      {{"LANG=en_US.UTF-8", "LC_PAPER=de_DE.UTF-8"}, PaperSize::A4},
      {{"LANG=de_DE.UTF-8", "LC_PAPER=en_US.UTF-8"}, PaperSize::Letter},
      {{"LC_PAPER=en_US.UTF-8", "LC_ALL=nl_NL.UTF-8"}, PaperSize::A4},
      {{"LANG=en_US.UTF-8", "LC_ALL="}, PaperSize::Letter},
  };
  for (const PaperRow& row : rows) {
    std::vector<const char*> block = row.environment;
    block.push_back(nullptr);
    std::string shown;
    for (const char* entry : row.environment) shown += std::string(entry) + " ";
    EXPECT_EQ(LocalePaperSize(block.data()), row.expected) << shown;
  }
}

}  // namespace
