// Naming the characters of captions and titles that would show as empty boxes.
#include "convert/caption_warnings.h"

#include <cstdio>

#include "render/diagram_pages.h"

std::vector<std::string> UndrawableWarnings(const std::string& text, const std::string& what) {
  std::vector<std::string> warnings;
  for (const char32_t c : UndrawableOnSheet(text)) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    warnings.push_back("no installed font has the character " + std::string(code) + " of " + what +
                       ", which is drawn as an empty box (install a font that has it)");
  }
  return warnings;
}
