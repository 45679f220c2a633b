// Board files and web pages are written in one step: a failure reports the system's
// text and leaves whatever file stood there before as it was.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "files/board_file.h"
#include "files/web_page.h"
#include "files_test_support.h"

namespace {

using files_test::Bytes;
using files_test::Put;
using files_test::StateTest;

struct Writer {
  const char* label;
  Status (*write)(const ProgramState&, const std::string&);
};

void PrintTo(const Writer& row, std::ostream* out) {
  *out << row.label;
}

class WriteFailureTest : public StateTest, public ::testing::WithParamInterface<Writer> {
 protected:
  Status Write(const std::string& path) { return GetParam().write(state, path); }
};

TEST_P(WriteFailureTest, PathUnderARegularFileReportsTheSystemsText) {
  Put(Temp("plain"), "x");
  const Status status = Write(Temp("plain/game.brd"));
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Not a directory");
  EXPECT_EQ(Bytes(Temp("plain")), "x");
}

TEST_P(WriteFailureTest, ADeviceIsRefusedUnwritten) {
  const Status status = Write("/dev/full");
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Not a regular file");
}

TEST_P(WriteFailureTest, ExistingFileKeepsItsBytesWhenTheWriteFails) {
  const std::string path = Temp("old.htm");
  Put(path, "old bytes");
  // A file-size limit below the new file's size makes the write itself fail; the
  // signal the limit raises is ignored so the failure comes back as an error.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Status status = Write(path);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "File too large");
  EXPECT_EQ(Bytes(path), "old bytes");
}

TEST_P(WriteFailureTest, ReplacesAnExistingFileAndKeepsItsPermissions) {
  const std::string path = Temp("old.brd");
  Put(path, std::string(500, 'o'));
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(Write(path).ok());
  EXPECT_EQ(Bytes(path).find('o' + std::string(9, 'o')), std::string::npos);
  EXPECT_LT(Bytes(path).size(), 500u);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(Writers, WriteFailureTest,
                         ::testing::Values(Writer{"BoardFile", WriteBoardFile},
                                           Writer{"WebPage", WriteWebPage}),
                         [](const auto& row) { return std::string(row.param.label); });

}  // namespace
