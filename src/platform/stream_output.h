// Outputs that are streams, not files to replace: standard output, descriptors, pipes, devices.
#pragma once

#include <string>

#include "base/status.h"

// A command-line program's outputs, where a path may stand for a stream the shell
// opened: "/dev/stdout", "/dev/stderr", "/dev/fd/N" and "/proc/self/fd/N" (or a
// symbolic link that leads to one of them) name the process's descriptor N. Such an
// output is written through the open descriptor, at its offset (appending when it was
// opened so), and never replaced: a rename would put a new file in place of the one the
// shell opened, and reopening the path would empty it.

// The descriptor the path stands for, or -1 when it names none.
int StreamDescriptorOf(const std::string& path);

// Whether the output is a stream: a descriptor as above, or an existing pipe or
// character device (such as /dev/null or a terminal).
bool IsStreamOutput(const std::string& path);

// Writes all the bytes to an open descriptor, waiting while a pipe is full.
Status WriteToDescriptor(int fd, const std::string& bytes);

// Writes the output: through the descriptor a stream path names; into an existing pipe
// or character device, opened for writing without being emptied (a pipe waits for its
// reader, as for any program writing into one); and any other path as WriteWholeFile
// writes it, unsyncedFolder as there. A socket, a block device or a descriptor that is
// not open fails with kNotARegularFile or the system's text.
Status WriteOutput(const std::string& path, const std::string& bytes, std::string& unsyncedFolder);
