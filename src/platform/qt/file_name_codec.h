// File names as the file system holds them, to QString and back.
#pragma once

#include <QString>
#include <string>

// File names and paths are bytes, as the file system holds them: UTF-8 on this desktop,
// yet any byte string but NUL is a valid name. Qt's own file-name codec turns bytes that
// are not UTF-8 into U+FFFD, which names another file; here each such byte becomes a
// lone surrogate (U+DC80..U+DCFF) instead and comes back as the same byte, so that a
// name proposed in a dialog and chosen there still names the same file.
QString FileNameToQString(const std::string& bytes);
std::string QStringToFileName(const QString& name);

// A name for the user to read, in a caption or a message (and a message that carries
// one): the bytes that are not UTF-8 shown as U+FFFD, as the file manager shows them.
QString FileNameForDisplay(const std::string& bytes);
