// The process environment block and the XDG folders read from it.
#pragma once

#include <optional>
#include <string>

// The process environment as the C library keeps it: "NAME=value" entries up to a
// null pointer. Everything that reads the environment takes such a block, so that
// tests can pass their own.
using EnvironmentBlock = const char* const*;

// The block of this process (`environ`).
EnvironmentBlock ProcessEnvironment();

// The value of the first entry whose name is exactly name (same case); nullopt when
// there is none. A null block holds no entries.
std::optional<std::string> FindVariable(EnvironmentBlock environment, const std::string& name);

// The user's home folder: HOME, or the password database's entry when HOME is unset
// or empty. No trailing "/".
std::string HomeDir(EnvironmentBlock environment);

// An absolute path from the environment, without its trailing slashes; nullopt when
// the variable is unset, empty or relative (a relative folder would depend on where
// the program was started).
std::optional<std::string> AbsoluteFolder(EnvironmentBlock environment, const char* name);

// The user's data folder: XDG_DATA_HOME when it holds an absolute path, else
// HomeDir + "/.local/share". No trailing "/".
std::string DataHome(EnvironmentBlock environment);

// The user's config folder: XDG_CONFIG_HOME when it holds an absolute path, else
// HomeDir + "/.config". No trailing "/".
std::string ConfigHome(EnvironmentBlock environment);

// The user's state folder: XDG_STATE_HOME when it holds an absolute path, else
// HomeDir + "/.local/state". No trailing "/".
std::string StateHome(EnvironmentBlock environment);

// The folder for temporary files: TMPDIR when it holds an absolute path, else "/tmp".
// No trailing "/".
std::string TempDir(EnvironmentBlock environment);
