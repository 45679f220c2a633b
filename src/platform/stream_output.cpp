// Writing an output through the stream it names, or as a whole file when it is one.
#include "platform/stream_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

namespace {

// The descriptor number a name such as "/dev/fd/3" spells, without following anything.
int DescriptorNamed(const std::string& path) {
  const std::string name = std::filesystem::path(path).lexically_normal().string();
  if (name == "/dev/stdout") return 1;
  if (name == "/dev/stderr") return 2;
  for (const std::string_view folder :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
    if (name.size() > folder.size() && name.compare(0, folder.size(), folder) == 0) {
      int fd = -1;
      const char* first = name.data() + folder.size();
      const char* last = name.data() + name.size();
      const auto [end, error] = std::from_chars(first, last, fd);
      if (error == std::errc() && end == last && fd >= 0) return fd;
    }
  }
  return -1;
}

Status Failure(int error) {
  return Status::Fail(SystemErrorText(error));
}

}  // namespace

int StreamDescriptorOf(const std::string& path) {
  // Each link is read by hand up to a stream's name: following /proc/self/fd/N itself
  // would lead to the file behind the descriptor, which is what must not be replaced.
  std::string at = path;
  for (int hops = 0; hops <= 40; ++hops) {
    if (const int fd = DescriptorNamed(at); fd >= 0) return fd;
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return -1;
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n <= 0) return -1;
    const std::string next(target.data(), static_cast<std::size_t>(n));
    if (next.front() == '/') {
      at = next;
    } else {
      const std::size_t slash = at.rfind('/');
      at = (slash == std::string::npos ? std::string() : at.substr(0, slash + 1)) + next;
    }
  }
  return -1;
}

bool IsStreamOutput(const std::string& path) {
  if (StreamDescriptorOf(path) >= 0) return true;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode));
}

Status WriteToDescriptor(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A descriptor left non-blocking by whoever opened it: wait until it takes more.
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    return Failure(errno);
  }
  return Status::Ok();
}

Status WriteOutput(const std::string& path, const std::string& bytes, std::string& unsyncedFolder) {
  unsyncedFolder.clear();
  if (const int fd = StreamDescriptorOf(path); fd >= 0) {
    // Whatever the shell opened is written as it was opened: at its offset, appending
    // when opened so.
    if (::fcntl(fd, F_GETFL) < 0) return Failure(errno);
    return WriteToDescriptor(fd, bytes);
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
    return WriteWholeFile(path, bytes, unsyncedFolder);
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failure(errno);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !(S_ISFIFO(opened.st_mode) || S_ISCHR(opened.st_mode))) {
    // Swapped for something else between the look and the open: write nothing into it.
    ::close(fd);
    return Status::Fail(kNotARegularFile);
  }
  Status written = WriteToDescriptor(fd, bytes);
  if (::close(fd) != 0 && written.ok()) return Failure(errno);
  return written;
}
