// Writing the web page that embeds its chess font.
#include "convert/self_contained_page.h"

#include "files/web_page.h"
#include "base/cp1252.h"
#include "base/mac_roman.h"

namespace {

// The family the page gives the embedded font: a name of its own, so that a chess font
// of the same face installed on the reader's machine, perhaps in the other layout,
// never stands in for it.
constexpr const char* kEmbeddedFamily = "Velmoran Diagram Font";

void AppendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Each character in a cell of its own: browsers lay text out with the advances that
// the font's hinting gives at the chosen size, which for these fonts are a pixel more
// or less than the square here and there, and would bend the frame.
void AppendBoardLine(std::string& page, const std::string& line, FontLayout layout) {
  for (char byte : line) {
    const char32_t c = BoardCharacter(static_cast<unsigned char>(byte), layout);
    page += "<span>";
    switch (c) {
      case U'&':
        page += "&amp;";
        break;
      case U'<':
        page += "&lt;";
        break;
      case U'>':
        page += "&gt;";
        break;
      default:
        // A control character a user typed into the board has no place in the page.
        AppendUtf8(page, c < 0x20 || c == 0x7F ? U'\uFFFD' : c);
    }
    page += "</span>";
  }
}

// The text between double quotes in CSS and HTML: no quote, backslash or markup.
std::string Quotable(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c != '"' && c != '\\' && c != '<' && c != '>' && c != '&' &&
        static_cast<unsigned char>(c) >= 0x20) {
      result += c;
    }
  }
  return result;
}

}  // namespace

char32_t BoardCharacter(unsigned char byte, FontLayout layout) {
  return layout == FontLayout::MacRoman ? MacRomanToUnicode(byte) : Cp1252ToUnicode(byte);
}

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned value = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
    text += kDigits[(value >> 18) & 63];
    text += kDigits[(value >> 12) & 63];
    text += kDigits[(value >> 6) & 63];
    text += kDigits[value & 63];
  }
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const unsigned value = static_cast<unsigned char>(bytes[i]) << 16 |
                           (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0u);
    text += kDigits[(value >> 18) & 63];
    text += kDigits[(value >> 12) & 63];
    text += two ? kDigits[(value >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::string FormatSelfContainedPage(const std::string& faceName, const std::string& fontData,
                                    FontLayout layout, const Settings& settings, int square,
                                    const std::vector<std::string>& lines) {
  const std::string px = std::to_string(square) + "px";
  const std::string foreground = ColourToHtml(settings.ForeClr);
  const std::string background = ColourToHtml(settings.BackClr);
  std::string page;
  page += "<!DOCTYPE html>\n";
  page += "<html>\n";
  page += "<head>\n";
  page += "<meta charset=\"UTF-8\">\n";
  page += "<title>Chess Game</title>\n";
  page += "<!-- The board in " + Quotable(faceName) + ", which this page carries. -->\n";
  page += "<style>\n";
  page += "@font-face { font-family: \"" + std::string(kEmbeddedFamily) +
          "\"; font-display: block; src: url(\"data:font/ttf;base64,";
  page += Base64(fontData);
  page += "\") format(\"truetype\"); }\n";
  page += "html, body { margin: 0; padding: 0; background: " + background + "; }\n";
  page += "body { text-align: center; }\n";
  // One cell per character, as in the editor: every character is one square wide, every
  // line one square high, and nothing between them. Outlines as designed, not hinted,
  // so that the frame's lines meet from cell to cell.
  page +=
      ".board { display: inline-block; margin: 16px; text-align: left; font-family: \"" +
      std::string(kEmbeddedFamily) + "\"; font-size: " + px + "; line-height: " + px +
      "; white-space: pre; text-rendering: geometricPrecision; letter-spacing: 0; word-spacing: 0;"
      " font-kerning: none;"
      " font-variant-ligatures: none; font-synthesis: none; font-weight: normal; font-style: "
      "normal;"
      " color: " +
      foreground + "; background: " + background +
      "; -webkit-print-color-adjust: exact; print-color-adjust: exact; }\n";
  page += ".board span { display: inline-block; width: " + px + "; }\n";
  page += "@media print { .board { break-inside: avoid; } }\n";
  page += "</style>\n";
  page += "</head>\n";
  page += "<body>\n";
  page += "<div class=\"board\" role=\"img\" aria-label=\"Chess diagram\">";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) page += "\n";
    AppendBoardLine(page, lines[i], layout);
  }
  page += "</div>\n";
  page += "</body>\n";
  page += "</html>\n";
  return page;
}
