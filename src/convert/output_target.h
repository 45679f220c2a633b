// Where a converted output goes: a file, standard output ("-") or another open stream.
#pragma once

#include <iosfwd>
#include <string>

#include "base/status.h"
#include "platform/file_io.h"

// "-o -": the one output goes to the converter's standard output.
inline constexpr const char* kStandardOutputName = "-";

// Whether -o names a stream rather than a file: "-", or a path that stands for an open
// descriptor (/dev/stdout, /dev/fd/N, ...). Such an output takes one diagram only.
bool NamesStream(const std::string& output);

// Whether the output ends up on standard output, so that -v must say its piece on
// standard error instead.
bool GoesToStandardOutput(const std::string& output);

// Writes the converted bytes: "-" into standardOutput, flushed, any other path as
// WriteOutput writes it. unsyncedFolder is the folder to sync after the batch, if any.
Status WriteConverted(const std::string& output, const std::string& bytes,
                      std::ostream& standardOutput, std::string& unsyncedFolder);

// The same, except that a file to be replaced in one step is only written and left in
// pending, to be synced and named with FinishPendingFile (WriteWholeFileLater). Streams,
// pipes and devices are written at once.
Status WriteConvertedLater(const std::string& output, const std::string& bytes,
                           std::ostream& standardOutput, PendingFile& pending,
                           std::string& unsyncedFolder);
