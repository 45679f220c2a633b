// Which converter options each output format leaves unused.
#include "convert/idle_options.h"

#include <array>
#include <string_view>

namespace {

// What an option is for, and whether a format with or without --self-contained uses it.
struct OptionUse {
  std::string_view name;
  std::string_view purpose;
  bool (*usedBy)(OutputFormat format, bool selfContained);
};

bool Draws(OutputFormat format, bool selfContained) {
  return format == OutputFormat::Png || format == OutputFormat::Svg ||
         format == OutputFormat::Pdf || (format == OutputFormat::WebPage && selfContained);
}

bool Worksheets(OutputFormat format, bool) { return format == OutputFormat::Pdf; }
bool WebPages(OutputFormat format, bool) { return format == OutputFormat::WebPage; }
bool DrawsOrWebPage(OutputFormat format, bool selfContained) {
  return Draws(format, selfContained) || format == OutputFormat::WebPage;
}
bool DrawsOrText(OutputFormat format, bool selfContained) {
  return Draws(format, selfContained) || format == OutputFormat::Text;
}

constexpr std::array<OptionUse, 9> kUses = {{
    {"--per-page", "it is for worksheets, --to pdf", Worksheets},
    {"--page", "it is for worksheets, --to pdf", Worksheets},
    {"--title", "it is for worksheets, --to pdf", Worksheets},
    {"--size", "it is for web pages, --to htm", WebPages},
    {"--square", "it is for pictures, worksheets and self-contained pages", Draws},
    {"--foreground", "it is for pictures, worksheets and web pages", DrawsOrWebPage},
    {"--background", "it is for pictures, worksheets and web pages", DrawsOrWebPage},
    {"--flip", "it is for pictures, worksheets, self-contained pages and text diagrams", DrawsOrText},
    {"--side-to-move", "it is for pictures, worksheets, self-contained pages and text diagrams",
     DrawsOrText},
}};

}  // namespace

std::vector<std::string> IdleOptionWarnings(const ConvertOptions& options,
                                            const std::set<std::string>& given) {
  std::vector<std::string> warnings;
  if (!options.format) return warnings;
  const std::string format = FormatExtension(*options.format).substr(1);
  for (const OptionUse& use : kUses) {
    if (given.count(std::string(use.name)) == 0) continue;
    if (use.usedBy(*options.format, options.selfContained)) continue;
    warnings.push_back(std::string(use.name) + " does nothing with --to " + format + " (" +
                       std::string(use.purpose) + ")");
  }
  return warnings;
}
