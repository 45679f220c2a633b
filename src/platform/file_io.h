// Whole-file reads and writes with the operating system's error text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/status.h"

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

// Replaces the file with bytes as one step: the bytes go to a temporary file in the
// same folder, which is synced and renamed over the target. An existing file keeps its
// permission bits; on any failure the previous file is left exactly as it was. The
// temporary file has no name until it is complete, so a process killed in the middle
// of the write leaves nothing behind.
Status WriteFileAtomically(const std::string& path, const std::string& bytes);

// The same, for a batch of files: each file is synced before it is renamed, so that it
// is old or new and never a mixture, but the folder holding the new name is not synced
// here; its path goes into unsyncedFolder (empty when nothing was renamed), and the
// caller syncs each such folder once with SyncFolder when the batch is done. Safe to
// call from several threads at once.
Status WriteFileAtomically(const std::string& path, const std::string& bytes,
                           std::string& unsyncedFolder);

// Makes the names of a folder's entries durable (fsync of the folder).
Status SyncFolder(const std::string& folder);

// The operating system's text for an errno value, such as "No such file or directory".
std::string SystemErrorText(int error);

bool FileExists(const std::string& path);  // a regular file (or a link to one)
