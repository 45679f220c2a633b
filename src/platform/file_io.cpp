// Whole-file reads and atomic whole-file writes on POSIX.
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

Status Failure(int error) { return Status::Fail(SystemErrorText(error)); }

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A name in the folder for a finished temporary file; random, so that a file left by
// an earlier run is never in the way.
std::string TemporaryName(const std::string& folder) {
  unsigned char random[6] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    const auto seed =
        static_cast<unsigned long>(::getpid()) ^ static_cast<unsigned long>(::clock());
    for (std::size_t i = 0; i < sizeof random; ++i) {
      random[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = folder + "/.velmoran-";
  for (const unsigned char byte : random) {
    name += kDigits[byte >> 4];
    name += kDigits[byte & 0x0F];
  }
  return name;
}

// Writes bytes to a new file of the folder with the mode, synced, and gives its name
// in temp. The file is made without a name (O_TMPFILE) and linked into the folder only
// once complete, so that a process killed while writing leaves nothing; where the file
// system has no such files, a named temporary file is written instead.
Status WriteTemporaryFile(const std::string& folder, const std::string& bytes, mode_t mode,
                          std::string& temp) {
  const int anonymous = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (anonymous >= 0) {
    if (::fchmod(anonymous, mode) != 0 || !WriteAll(anonymous, bytes) || ::fsync(anonymous) != 0) {
      const int error = errno;
      ::close(anonymous);
      return Failure(error);
    }
    const std::string self = "/proc/self/fd/" + std::to_string(anonymous);
    for (int attempt = 0; attempt < 16; ++attempt) {
      temp = TemporaryName(folder);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        if (::close(anonymous) == 0) return Status::Ok();
        const int error = errno;
        ::unlink(temp.c_str());
        return Failure(error);
      }
      if (errno != EEXIST) break;
    }
    ::close(anonymous);  // it cannot be named here (no /proc): write a named one
  }

  std::vector<char> name(folder.begin(), folder.end());
  const std::string pattern = "/.velmoran-XXXXXX";
  name.insert(name.end(), pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return Failure(errno);
  temp = name.data();
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Failure(error);
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Failure(error);
  }
  return Status::Ok();
}

}  // namespace

std::string SystemErrorText(int error) { return std::strerror(error); }

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

// Opens a file for reading without waiting: a pipe with no writer would otherwise
// hold the open, and with it the program, until one comes.
Status OpenRegularFile(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Failure(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return Failure(error);
  }
  if (S_ISREG(info.st_mode)) return Status::Ok();
  ::close(fd);
  fd = -1;
  return S_ISDIR(info.st_mode) ? Failure(EISDIR) : Status::Fail(kNotARegularFile);
}

}  // namespace

Status ReadFileInPieces(const std::string& path,
                        const std::function<bool(std::string_view)>& take) {
  int fd = -1;
  if (Status opened = OpenRegularFile(path, fd); !opened.ok()) return opened;
  std::vector<char> buffer(kFilePieceBytes);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Failure(error);
    }
    if (n == 0 || !take(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) break;
  }
  ::close(fd);
  return Status::Ok();
}

Status ReadWholeFile(const std::string& path, std::string& bytes) {
  std::string result;
  const Status read = ReadFileInPieces(path, [&result](std::string_view piece) {
    result.append(piece);
    return true;
  });
  if (read.ok()) bytes = std::move(result);
  return read;
}

namespace {

// The process's file-creation mask, read once: umask() can only be read by setting it,
// which would race with another thread creating a file in between.
mode_t CreationMask() {
  static const mode_t mask = [] {
    const mode_t current = ::umask(0);
    ::umask(current);
    return current;
  }();
  return mask;
}

Status ReplaceFile(const std::string& requested, const std::string& bytes,
                   std::string& renamedIn) {
  renamedIn.clear();
  // A link is followed, so that the file it names is replaced and the link stays.
  std::string path = requested;
  if (char* resolved = ::realpath(requested.c_str(), nullptr)) {
    path = resolved;
    std::free(resolved);
  }
  // The special files a user may name (a terminal, /dev/null, /dev/full) cannot be
  // replaced by a rename; they are written in place.
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return Failure(EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) {
    // Without waiting: a pipe that nobody reads would hold the save for ever.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return Failure(errno);
    if (!WriteAll(fd, bytes)) {
      const int error = errno;
      ::close(fd);
      return Failure(error);
    }
    if (::close(fd) != 0) return Failure(errno);
    return Status::Ok();
  }

  const mode_t mode =
      exists ? (existing.st_mode & 07777) : static_cast<mode_t>(0666 & ~CreationMask());
  const std::string folder = FolderOf(path);
  std::string temp;
  if (Status written = WriteTemporaryFile(folder, bytes, mode, temp); !written.ok()) return written;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Failure(error);
  }
  renamedIn = folder;
  return Status::Ok();
}

}  // namespace

Status SyncFolder(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return Failure(errno);
  const int synced = ::fsync(dir);
  const int error = errno;
  ::close(dir);
  return synced == 0 ? Status::Ok() : Failure(error);
}

Status WriteFileAtomically(const std::string& path, const std::string& bytes,
                           std::string& unsyncedFolder) {
  return ReplaceFile(path, bytes, unsyncedFolder);
}

Status WriteFileAtomically(const std::string& path, const std::string& bytes) {
  std::string folder;
  if (Status replaced = ReplaceFile(path, bytes, folder); !replaced.ok()) return replaced;
  // The new name is on the disk too before the save counts as done; a folder that
  // cannot be synced does not undo a rename that has happened.
  if (!folder.empty()) static_cast<void>(SyncFolder(folder));
  return Status::Ok();
}
