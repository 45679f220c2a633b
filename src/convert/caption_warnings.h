// Warnings for the characters of worksheet captions and titles that no font can draw.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// One warning for each character of the text (UTF-8) that no installed font has, naming
// it and what holds it ("the caption", "the title").
std::vector<std::string> UndrawableWarnings(const std::string& text, const std::string& what);

// The same, remembered for the texts seen lately: a batch's captions are mostly the same
// few ("White to move"), and finding what no font has lays the text out.
class UndrawableWarningsCache {
 public:
  const std::vector<std::string>& Of(const std::string& text, const std::string& what);

 private:
  static constexpr std::size_t kRemembered = 1024;
  std::unordered_map<std::string, std::vector<std::string>> known_;
};
