// File-name rules shared by Open, Save, the board-file reader and start-up.
#pragma once

#include <string>
#include <vector>

// File-name rules shared by the Open and Save commands, the board-file reader and
// start-up. Names may come from this desktop or from a Windows path in a board's
// association, so "/", "\" and ":" all end a directory part.

// The name's extension: from its last "." onwards, the "." included, when that "."
// comes after the last directory separator; otherwise empty.
std::string FileExtension(const std::string& name);

// Upper case of the letters a..z only; every other byte stays as it is.
std::string UpperCaseAscii(std::string text);

// The kinds of file the program reads and writes, told apart by extension alone.
enum class FileKind { Board, WebPage, Other };

// ".BRD" and ".HTM" in any case; everything else is Other.
FileKind FileKindOf(const std::string& name);

// The name without its directory part.
std::string NameWithoutDirectory(const std::string& path);

// What the caption shows for a file: its name without the directory, cut before its
// first ".". C:\GAMES\OPENING.BRD gives OPENING.
std::string CaptionName(const std::string& path);

// Names and captions are held as the file system gives the bytes (UTF-8 on this
// desktop); the window shows them through the file-name codec. Cuts count characters,
// each byte that is no part of a UTF-8 character as one, and never split one.

// "Edit Chess Board Position: [NAME]", cut to the 255 characters a caption holds.
std::string FileCaption(const std::string& path);

// The web-page name proposed after a board file was loaded: the path with its
// extension replaced by "HTM" (C:\GAMES\OPENING.BRD gives C:\GAMES\OPENING.HTM). A
// path without extension gets ".HTM" appended, so the proposal is always a page.
std::string WebPageNameFor(const std::string& boardPath);

// The name the Save dialog suggests: the name part of the web-page name, at most 79
// characters; empty when no board file was loaded.
inline constexpr std::size_t kSaveDialogNameLength = 79;
std::string SaveDialogName(const std::string& webPageName);

// Whether a path names a file of games: its extension is ".pgn" in any case.
bool IsGameFilePath(const std::string& path);

// The start-up test of the command line (arguments after the program's own path):
// none, or exactly one whose extension is ".BRD" or ".PGN" in any case.
bool AcceptsStartupArguments(const std::vector<std::string>& arguments);
