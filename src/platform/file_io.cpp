// Whole-file reads, and whole-file writes (replaced in one step or in place) on POSIX.
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

Status Failure(int error) { return Status::Fail(SystemErrorText(error)); }

// What a save writes: bytes in memory, or the whole of an open file (read from its start),
// so that an output made in a scratch file need not be held in memory.
struct SaveBytes {
  const std::string* text = nullptr;
  int fd = -1;
  std::size_t size = 0;
};

SaveBytes InMemory(const std::string& bytes) { return {&bytes, -1, bytes.size()}; }

// Writes all the bytes, from the file position on, or at the file's start with at.
bool WriteAll(int fd, const SaveBytes& bytes, bool at = false) {
  std::vector<char> piece;
  std::size_t done = 0;
  while (done < bytes.size) {
    const char* data = nullptr;
    std::size_t length = bytes.size - done;
    if (bytes.text != nullptr) {
      data = bytes.text->data() + done;
    } else {
      piece.resize(std::min<std::size_t>(length, 1 << 16));
      const ssize_t got = ::pread(bytes.fd, piece.data(), piece.size(), static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        if (got == 0) errno = EIO;  // the source ended early: it changed
        return false;
      }
      data = piece.data();
      length = static_cast<std::size_t>(got);
    }
    const ssize_t n = at ? ::pwrite(fd, data, length, static_cast<off_t>(done)) : ::write(fd, data, length);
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

SaveStepHook stepHook = nullptr;

void Step(SaveStep step) {
  if (stepHook != nullptr) stepHook(step);
}

// Follows symbolic links from path to the name of what they end at, which need not
// exist; the kernel's own limit on links in a row applies.
Status ResolveLinks(const std::string& path, std::string& resolved) {
  resolved = path;
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat info {};
    if (::lstat(resolved.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return Status::Ok();
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t n = ::readlink(resolved.c_str(), target.data(), target.size());
    if (n < 0) return Failure(errno);
    const std::string next(target.data(), static_cast<std::size_t>(n));
    resolved = next.front() == '/' ? next : FolderOf(resolved) + "/" + next;
  }
  return Failure(ELOOP);
}

// What stands at the (resolved) path: exists is false for a name that is free.
Status InspectTarget(const std::string& path, struct stat& info, bool& exists) {
  exists = false;
  if (::lstat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? Status::Ok() : Failure(errno);
  }
  exists = true;
  if (S_ISDIR(info.st_mode)) return Failure(EISDIR);
  if (!S_ISREG(info.st_mode)) return Status::Fail(kNotARegularFile);
  // The permission bits and owner, as the system judges them for this user; root may
  // write anything, so a file without any write bit is refused for root as well.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    return errno == EACCES || errno == EPERM ? Status::Fail(kFileAccessDenied) : Failure(errno);
  }
  if ((info.st_mode & 0222) == 0) return Status::Fail(kFileAccessDenied);
  return Status::Ok();
}

// The process's file-creation mask, read once: umask() can only be read by setting it,
// which would race with another thread creating a file in between.
mode_t NewFileMode() {
  static const mode_t mask = [] {
    const mode_t current = ::umask(0);
    ::umask(current);
    return current;
  }();
  return static_cast<mode_t>(0666 & ~mask);
}

Status CloseFailing(int fd, int error) {
  ::close(fd);
  return Failure(error);
}

// Writes over the file itself, so that its links, owner, group and mode stay. What can
// fail before a byte changes is checked first: that the file is still the one looked
// at, the file-size limit, and the space, which is reserved without changing the size.
Status WriteInPlace(const std::string& path, const struct stat& looked, const SaveBytes& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == EACCES ? Status::Fail(kFileAccessDenied) : Failure(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return CloseFailing(fd, errno);
  if (!S_ISREG(info.st_mode) || info.st_dev != looked.st_dev || info.st_ino != looked.st_ino) {
    ::close(fd);
    return Status::Fail(kNotARegularFile);
  }
  Step(SaveStep::Opened);
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      bytes.size > limit.rlim_cur) {
    return CloseFailing(fd, EFBIG);
  }
  if (bytes.size > 0 &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    return CloseFailing(fd, errno);
  }
  Step(SaveStep::Reserved);
  if (!WriteAll(fd, bytes, true) || ::ftruncate(fd, static_cast<off_t>(bytes.size)) != 0) {
    return CloseFailing(fd, errno);
  }
  Step(SaveStep::Written);
  if (::fsync(fd) != 0) return CloseFailing(fd, errno);
  Step(SaveStep::Synced);
  if (::close(fd) != 0) return Failure(errno);
  Step(SaveStep::Finished);
  return Status::Ok();
}

// Where a batch save of this thread leaves its folder to be synced later, or null when
// each save syncs its own folder.
thread_local std::string* deferredFolder = nullptr;

// Syncs the folder, so that a new name is on the disk before the save counts as done;
// a folder that cannot be synced does not undo a rename that has happened. A batch
// save only notes the folder, for the caller to sync once.
void SyncFolderOrDefer(const std::string& folder) {
  if (deferredFolder != nullptr) {
    *deferredFolder = folder;
    return;
  }
  static_cast<void>(SyncFolder(folder));
}

// What became of a replacement that could not give the new file the old one's owner.
enum class Replaced { Done, Failed, NeedsInPlace };

// Fills the open temporary file: mode, owner and group of the file it replaces, then
// the bytes, synced.
Replaced FillTemporary(int fd, const struct stat* old, mode_t mode, const SaveBytes& bytes,
                       int& error, bool later = false) {
  struct stat made {};
  if (old != nullptr && ::fstat(fd, &made) == 0 &&
      (made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
      ::fchown(fd, old->st_uid, old->st_gid) != 0) {
    return Replaced::NeedsInPlace;
  }
  if (::fchmod(fd, mode) != 0) {
    error = errno;
    return Replaced::Failed;
  }
  Step(SaveStep::Opened);
  if (!WriteAll(fd, bytes)) {
    error = errno;
    return Replaced::Failed;
  }
  Step(SaveStep::Written);
  if (later) {
    // Synced when its group is named: started on its way to the disk now, so that the
    // group's syncs find the writing done and share one journal commit.
    static_cast<void>(::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE));
    return Replaced::Done;
  }
  if (::fsync(fd) != 0) {
    error = errno;
    return Replaced::Failed;
  }
  Step(SaveStep::Synced);
  return Replaced::Done;
}

// Renames the complete temporary file over the target.
Status RenameOver(const std::string& temp, const std::string& path, const std::string& folder) {
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Failure(error);
  }
  Step(SaveStep::Renamed);
  SyncFolderOrDefer(folder);
  Step(SaveStep::Finished);
  return Status::Ok();
}

// Closes a file just linked under name; a close that fails (the last write lost) takes
// the name away again.
Status CloseNamed(int fd, const std::string& name) {
  Step(SaveStep::Named);
  if (::close(fd) == 0) return Status::Ok();
  const int closing = errno;
  ::unlink(name.c_str());
  return Failure(closing);
}

// Names a complete, synced temporary file made without a name: a new file gets its own
// name straight away, an old one is replaced by way of a random temporary name. Closes
// the descriptor, except when the file cannot be named here at all (no /proc), which
// sets unnameable and leaves it to the caller.
Status NameAnonymous(int anonymous, const std::string& path, const std::string& folder,
                     bool replaces, bool& unnameable) {
  unnameable = false;
  const std::string self = "/proc/self/fd/" + std::to_string(anonymous);
  if (!replaces) {
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      if (Status closed = CloseNamed(anonymous, path); !closed.ok()) return closed;
      SyncFolderOrDefer(folder);
      Step(SaveStep::Finished);
      return Status::Ok();
    }
    // Taken in the meantime, or no /proc: go on as for a replacement.
  }
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string temp = TemporaryName(folder);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      if (Status closed = CloseNamed(anonymous, temp); !closed.ok()) return closed;
      return RenameOver(temp, path, folder);
    }
    if (errno != EEXIST) break;
  }
  unnameable = true;
  return Failure(errno);
}

// A new file made without a name (O_TMPFILE) and named only once complete, so that a
// process killed while writing leaves nothing. A file that did not exist gets its own
// name straight away; one that did gets a random temporary name and is renamed over it,
// and only a kill between those two steps leaves that complete temporary file behind.
// Where the file system has no such files, a named temporary file is written instead.
// With later, the file is written but neither synced nor named: it becomes a pending
// file for FinishPendingFile.
Status Replace(const std::string& path, const std::string& folder, const struct stat* old,
               const SaveBytes& bytes, Replaced& outcome, PendingFile* later = nullptr) {
  outcome = Replaced::Failed;
  const mode_t mode = old != nullptr ? (old->st_mode & 07777) : NewFileMode();
  int error = 0;
  const int anonymous = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (anonymous >= 0) {
    outcome = FillTemporary(anonymous, old, mode, bytes, error, later != nullptr);
    if (outcome != Replaced::Done) {
      ::close(anonymous);
      return Failure(error);
    }
    if (later != nullptr) {
      *later = PendingFile(anonymous, path, folder, {}, old != nullptr);
      return Status::Ok();
    }
    bool unnameable = false;
    Status named = NameAnonymous(anonymous, path, folder, old != nullptr, unnameable);
    if (!unnameable) return named;
    ::close(anonymous);  // it cannot be named here (no /proc): write a named one
  }

  std::vector<char> name(folder.begin(), folder.end());
  const std::string pattern = "/.velmoran-XXXXXX";
  name.insert(name.end(), pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return Failure(errno);
  const std::string temp = name.data();
  outcome = FillTemporary(fd, old, mode, bytes, error, later != nullptr);
  if (outcome == Replaced::Done && later == nullptr && ::close(fd) != 0) {
    error = errno;
    outcome = Replaced::Failed;
  } else if (outcome != Replaced::Done) {
    ::close(fd);
  }
  if (outcome != Replaced::Done) {
    ::unlink(temp.c_str());
    return Failure(error);
  }
  if (later != nullptr) {
    *later = PendingFile(fd, path, folder, temp, old != nullptr);
    return Status::Ok();
  }
  Step(SaveStep::Named);
  return RenameOver(temp, path, folder);
}

// Whether a rename over the existing file would change what is seen elsewhere: the
// other names of a hard-linked file, the owner, or a folder the user may not change.
bool NeedsWriteInPlace(const struct stat& info, const std::string& folder) {
  return info.st_nlink > 1 || info.st_uid != ::geteuid() || !FolderWritable(folder);
}

}  // namespace

void SetSaveStepHook(SaveStepHook hook) { stepHook = hook; }

Status WriteWholeFile(const std::string& path, const std::string& bytes,
                      std::string& unsyncedFolder) {
  unsyncedFolder.clear();
  deferredFolder = &unsyncedFolder;
  Status written = WriteWholeFile(path, bytes);
  deferredFolder = nullptr;
  return written;
}

Status SyncFolder(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return Failure(errno);
  const int synced = ::fsync(dir);
  const int error = errno;
  ::close(dir);
  return synced == 0 ? Status::Ok() : Failure(error);
}

bool FolderWritable(const std::string& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

Status CheckWriteTarget(const std::string& path) {
  std::string resolved;
  if (Status followed = ResolveLinks(path, resolved); !followed.ok()) return followed;
  struct stat info {};
  bool exists = false;
  return InspectTarget(resolved, info, exists);
}

namespace {

// Follows the links to the file a save writes and checks it; a file that must keep its
// inode is written in place, any other goes to replace(path, folder, old, outcome), and
// is written in place after all when that finds the folder will not take a new file.
template <typename ReplaceFile>
Status WriteTarget(const std::string& requested, const SaveBytes& bytes, ReplaceFile replace) {
  std::string path;
  if (Status followed = ResolveLinks(requested, path); !followed.ok()) return followed;
  struct stat existing {};
  bool exists = false;
  if (Status inspected = InspectTarget(path, existing, exists); !inspected.ok()) return inspected;
  const std::string folder = FolderOf(path);
  if (exists && NeedsWriteInPlace(existing, folder)) return WriteInPlace(path, existing, bytes);
  Replaced outcome = Replaced::Failed;
  Status replaced = replace(path, folder, exists ? &existing : nullptr, outcome);
  if (outcome == Replaced::NeedsInPlace) return WriteInPlace(path, existing, bytes);
  return replaced;
}

}  // namespace

Status WriteWholeFile(const std::string& requested, const std::string& text) {
  const SaveBytes bytes = InMemory(text);
  return WriteTarget(requested, bytes,
                     [&](const std::string& path, const std::string& folder, const struct stat* old,
                         Replaced& outcome) { return Replace(path, folder, old, bytes, outcome); });
}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
  if (this == &other) return *this;
  Drop();
  fd_ = std::exchange(other.fd_, -1);
  path_ = std::move(other.path_);
  folder_ = std::move(other.folder_);
  temp_ = std::move(other.temp_);
  replaces_ = other.replaces_;
  return *this;
}

void PendingFile::Drop() {
  if (fd_ < 0) return;
  ::close(fd_);  // a file without a name goes with its descriptor
  if (!temp_.empty()) ::unlink(temp_.c_str());
  fd_ = -1;
}

namespace {

// Whether a file made without a name can be named: through its /proc/self/fd entry.
bool CanNameAnonymousFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

}  // namespace

namespace {

Status WriteLater(const std::string& requested, const SaveBytes& bytes, PendingFile& pending,
                  std::string& unsyncedFolder);

}  // namespace

Status WriteWholeFileLater(const std::string& path, const std::string& bytes,
                           PendingFile& pending, std::string& unsyncedFolder) {
  return WriteLater(path, InMemory(bytes), pending, unsyncedFolder);
}

Status WriteWholeFileLater(const std::string& path, int source, PendingFile& pending,
                           std::string& unsyncedFolder) {
  struct stat info {};
  if (::fstat(source, &info) != 0) return Failure(errno);
  return WriteLater(path, {nullptr, source, static_cast<std::size_t>(info.st_size)}, pending,
                    unsyncedFolder);
}

Status OpenScratchFile(const std::string& near, int& fd) {
  std::vector<std::string> folders;
  if (!near.empty()) folders.push_back(FolderOf(near));
  const char* temporary = std::getenv("TMPDIR");
  if (temporary != nullptr && *temporary != '\0') folders.emplace_back(temporary);
  folders.emplace_back("/tmp");
  int error = 0;
  for (const std::string& folder : folders) {
    fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return Status::Ok();
    error = errno;
  }
  // No file system here makes files without a name: a named one, removed at once.
  std::string name = folders.back() + "/.velmoran-scratch-XXXXXX";
  fd = ::mkstemp(name.data());
  if (fd < 0) return Failure(error != 0 ? error : errno);
  ::unlink(name.c_str());
  return Status::Ok();
}

namespace {

Status WriteLater(const std::string& requested, const SaveBytes& bytes, PendingFile& pending,
                  std::string& unsyncedFolder) {
  pending = PendingFile();
  unsyncedFolder.clear();
  return WriteTarget(requested, bytes,
                     [&](const std::string& path, const std::string& folder, const struct stat* old,
                         Replaced& outcome) {
                       if (CanNameAnonymousFiles()) return Replace(path, folder, old, bytes, outcome, &pending);
                       // Written and named at once, as a single save.
                       deferredFolder = &unsyncedFolder;
                       Status replaced = Replace(path, folder, old, bytes, outcome);
                       deferredFolder = nullptr;
                       return replaced;
                     });
}

}  // namespace

Status FinishPendingFile(PendingFile& pending, std::string& unsyncedFolder) {
  unsyncedFolder.clear();
  if (!pending.Waiting()) return Status::Ok();
  const int fd = std::exchange(pending.fd_, -1);
  const std::string temp = std::exchange(pending.temp_, {});
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());
    return Failure(error);
  }
  Step(SaveStep::Synced);
  deferredFolder = &unsyncedFolder;
  Status named = Status::Ok();
  if (temp.empty()) {
    bool unnameable = false;
    named = NameAnonymous(fd, pending.path_, pending.folder_, pending.replaces_, unnameable);
    if (unnameable) ::close(fd);
  } else if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    named = Failure(error);
  } else {
    Step(SaveStep::Named);
    named = RenameOver(temp, pending.path_, pending.folder_);
  }
  deferredFolder = nullptr;
  return named;
}
