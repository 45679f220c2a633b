// Telling the locale's paper from its territory.
#include "platform/paper_size.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// The territories whose locales print on US Letter.
constexpr std::array<std::string_view, 14> kLetterTerritories = {
    "US", "CA", "MX", "PR", "CL", "CO", "CR", "DO", "GT", "NI", "PA", "PH", "SV", "VE"};

// The territory of "language_TERRITORY.codeset@modifier"; empty when there is none.
std::string_view Territory(std::string_view locale) {
  const std::size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return {};
  const std::string_view rest = locale.substr(underscore + 1);
  return rest.substr(0, rest.find_first_of(".@"));
}

}  // namespace

PaperSize LocalePaperSize(EnvironmentBlock environment) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const std::optional<std::string> value = FindVariable(environment, name);
    if (value && !value->empty()) {
      locale = *value;
      break;
    }
  }
  const std::string_view territory = Territory(locale);
  for (std::string_view letter : kLetterTerritories) {
    if (territory == letter) return PaperSize::Letter;
  }
  return PaperSize::A4;
}
