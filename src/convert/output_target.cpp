// Writing the converter's outputs to files, standard output or the streams a path names.
#include "convert/output_target.h"

#include <cerrno>
#include <ostream>

#include "platform/file_io.h"
#include "platform/stream_output.h"

bool NamesStream(const std::string& output) {
  return output == kStandardOutputName || StreamDescriptorOf(output) >= 0;
}

bool GoesToStandardOutput(const std::string& output) {
  return output == kStandardOutputName || StreamDescriptorOf(output) == 1;
}

Status WriteConverted(const std::string& output, const std::string& bytes,
                      std::ostream& standardOutput, std::string& unsyncedFolder) {
  if (output != kStandardOutputName) return WriteOutput(output, bytes, unsyncedFolder);
  unsyncedFolder.clear();
  // The standard stream writes through the C library, which leaves the system's reason
  // in errno when the write or the flush fails (a full disk, a closed pipe).
  errno = 0;
  standardOutput.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  standardOutput.flush();
  if (standardOutput.good()) return Status::Ok();
  const int error = errno;
  standardOutput.clear();
  return Status::Fail(error != 0 ? SystemErrorText(error) : "the output could not be written");
}

Status WriteConvertedLater(const std::string& output, const std::string& bytes,
                           std::ostream& standardOutput, PendingFile& pending,
                           std::string& unsyncedFolder) {
  if (output == kStandardOutputName || IsStreamOutput(output))
    return WriteConverted(output, bytes, standardOutput, unsyncedFolder);
  return WriteWholeFileLater(output, bytes, pending, unsyncedFolder);
}
