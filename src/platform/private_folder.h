// Folders only this user can change.
#pragma once

#include <string>

// Makes folder, with the folders above it, where missing (new ones only this user may
// enter), and tells whether it is a real folder, not a link, of this user, that nobody
// else may write into: a place where nobody else can plant or swap a file.
bool MakePrivateFolder(const std::string& folder);
