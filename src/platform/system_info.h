// The version value and the executable's folder.
#pragma once

#include <cstdint>
#include <string>

// The 32-bit version value: MS-DOS version in the high word (major in its high byte),
// Windows version in the low word (major in the low byte, minor in the high byte).
// This build reports MS-DOS 7.0 with Windows 3.95, which reads as a system later than
// Windows 3.x.
inline constexpr std::uint32_t kReportedVersion = 0x07005F03;
std::uint32_t GetVersion();

// The running executable's full path, symbolic links resolved; empty when the system
// cannot tell.
std::string ExecutablePath();

// The folder part of a path up to and including its last "/"; empty when it has none.
std::string DirectoryOf(const std::string& path);

// The running executable's folder, ending with "/"; empty when the system cannot tell.
std::string ExeDir();
