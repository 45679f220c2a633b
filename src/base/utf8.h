// Walking UTF-8 text that may hold bytes that are not UTF-8.
#pragma once

#include <cstddef>
#include <string>

// The length of the well-formed UTF-8 sequence that starts at bytes[at] (1 to 4), or 0
// when none starts there: a stray continuation byte, an overlong form, an encoded
// surrogate, a sequence cut short.
std::size_t Utf8SequenceLength(const std::string& bytes, std::size_t at);

// The text cut after its first count characters, never inside one. A well-formed
// sequence is one character; each byte that belongs to none counts as one on its own,
// as a file name that is not UTF-8 shows one stand-in per byte.
std::string CutToCharacters(const std::string& text, std::size_t count);
