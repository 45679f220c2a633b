// Warnings for the characters of worksheet captions and titles that no font can draw.
#pragma once

#include <string>
#include <vector>

// One warning for each character of the text (UTF-8) that no installed font has, naming
// it and what holds it ("the caption", "the title").
std::vector<std::string> UndrawableWarnings(const std::string& text, const std::string& what);
