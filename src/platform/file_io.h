// Whole-file reads, and whole-file writes that honour what protects the target.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "base/status.h"

// Whole-file reads and writes with the operating system's error text on failure.

// Reads the file into bytes. On failure bytes is left as it was. Only a regular file
// is read: a folder fails with "Is a directory", a pipe, socket or device with
// kNotARegularFile, so that no read waits for a writer or never ends.
Status ReadWholeFile(const std::string& path, std::string& bytes);

inline constexpr const char* kNotARegularFile = "Not a regular file";

// Reads a regular file piece by piece, for a reader that needs only the beginning of
// a file or a little of each line and so never holds the whole of it. take gets each
// piece in turn, at most kFilePieceBytes long, and answers whether it wants more; the
// file is closed when take declines, at its end, or on a failure. Refuses what
// ReadWholeFile refuses.
inline constexpr std::size_t kFilePieceBytes = 64 * 1024;
Status ReadFileInPieces(const std::string& path, const std::function<bool(std::string_view)>& take);

// What a save writes into and how, told the same way by the writers and by the Save
// command's own check before it asks anything:
// - A symbolic link is followed to the file it names (a dangling one to the file it
//   would name), which gets the bytes; the link stays as it is.
// - A folder fails with "Is a directory", any other file that is not a regular file
//   (a pipe, socket or device) with kNotARegularFile; nothing is opened for writing.
// - A file the user may not write by its permission bits and owner, or one with no
//   write bit at all (for root too: the read-only mark), fails with kFileAccessDenied.
inline constexpr const char* kFileAccessDenied = "File access denied";
Status CheckWriteTarget(const std::string& path);

// Writes bytes as the whole of the file, after CheckWriteTarget's checks.
// A new file, or a file the folder can replace without anyone seeing a difference,
// is replaced in one step: the bytes go to a temporary file in the same folder that
// has no name until it is complete and synced, and which is then renamed over the
// target with the old file's owner, group and permission bits. On any failure the
// previous file is left as it was.
// A file with a second hard link, a file of another owner (or of a group the new file
// cannot be given) and a file in a folder the user may not write into are written in
// place instead, since a rename would split the links or change the owner: space and
// the file-size limit are reserved and checked first, so a failure before the first
// byte leaves the old bytes; a failure after it leaves the file as far as it got.
Status WriteWholeFile(const std::string& path, const std::string& bytes);

// The same, for a batch of files: each file is synced before it takes its name, so that
// it is old or new and never a mixture, but the folder holding the new name is not
// synced here; its path goes into unsyncedFolder (empty when no name was made or
// changed), and the caller syncs each such folder once with SyncFolder when the batch
// is done. Safe to call from several threads at once.
Status WriteWholeFile(const std::string& path, const std::string& bytes,
                      std::string& unsyncedFolder);

// A file of a batch whose bytes are written but which is neither synced nor named yet:
// a temporary file without a name (or, where the file system cannot make one, under a
// hidden `.velmoran-` name). Syncing a group of such files one after another, once all
// are written, costs about what one sync costs. Dropped before FinishPendingFile, it
// leaves nothing behind and the target as it was.
class PendingFile {
 public:
  PendingFile() = default;
  PendingFile(int fd, std::string path, std::string folder, std::string temp, bool replaces)
      : fd_(fd), path_(std::move(path)), folder_(std::move(folder)), temp_(std::move(temp)),
        replaces_(replaces) {}
  PendingFile(PendingFile&& other) noexcept { *this = std::move(other); }
  PendingFile& operator=(PendingFile&& other) noexcept;
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile() { Drop(); }

  bool Waiting() const { return fd_ >= 0; }  // written, still to be synced and named

 private:
  friend Status FinishPendingFile(PendingFile&, std::string&);
  void Drop();

  int fd_ = -1;
  std::string path_;    // the target, links followed
  std::string folder_;  // the target's folder
  std::string temp_;    // the hidden name, when the file has one
  bool replaces_ = false;
};

// Writes as WriteWholeFile(path, bytes, unsyncedFolder) does, except that a file to be
// replaced in one step is only written: it is left in pending, for FinishPendingFile.
// A file written in place is written and synced at once, and pending stays empty.
// Safe to call from several threads at once.
Status WriteWholeFileLater(const std::string& path, const std::string& bytes,
                           PendingFile& pending, std::string& unsyncedFolder);

// The same with the whole of an open file as the bytes (read from its start, whatever
// its position), for an output made in a scratch file (OpenScratchFile) rather than in
// memory.
Status WriteWholeFileLater(const std::string& path, int source, PendingFile& pending,
                           std::string& unsyncedFolder);

// A file without a name for the program's own use, open for reading and writing: in the
// folder of near (the output it is made for, so that it takes space where the output
// will), else (or with near empty) in $TMPDIR or /tmp. It is gone once fd is closed.
Status OpenScratchFile(const std::string& near, int& fd);

// Syncs a pending file and then gives it its name, as WriteWholeFile would have; the
// folder to sync afterwards goes into unsyncedFolder. Nothing to do for one that is not
// waiting.
Status FinishPendingFile(PendingFile& pending, std::string& unsyncedFolder);

// Makes the names of a folder's entries durable (fsync of the folder).
Status SyncFolder(const std::string& folder);

// The steps of a save, in order, as a test that stops the process between them sees
// them: the target file or the temporary file open, space reserved (in place only), all
// bytes written, synced, the temporary file named, renamed over the target, and the
// folder synced.
enum class SaveStep { Opened, Reserved, Written, Synced, Named, Renamed, Finished };
using SaveStepHook = void (*)(SaveStep step);
void SetSaveStepHook(SaveStepHook hook);  // nullptr: none

// True when the user may make and remove files in the folder.
bool FolderWritable(const std::string& folder);

// The operating system's text for an errno value, such as "No such file or directory".
std::string SystemErrorText(int error);

bool FileExists(const std::string& path);  // a regular file (or a link to one)
