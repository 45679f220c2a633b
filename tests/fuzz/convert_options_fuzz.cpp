// The converter's command line from any arguments (the input split at NUL bytes): it is
// read or refused with a message, and what is read keeps to the options' ranges.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/convert_options.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  const OptionsResult result = ParseConvertOptions(arguments);
  if (!result.error.empty()) return 0;
  const ConvertOptions& options = result.options;
  if (options.action != CommandAction::Convert) return 0;
  fuzz::Check(options.format.has_value());
  fuzz::Check(!options.inputs.empty() || !options.fens.empty());
  fuzz::Check(options.square >= kMinSquare && options.square <= kMaxSquare);
  fuzz::Check(options.jobs >= 0 && options.jobs <= kMaxJobs);
  fuzz::Check(!options.selfContained || *options.format == OutputFormat::WebPage);
  // What the parser took is what it reads again from the same arguments.
  const OptionsResult again = ParseConvertOptions(arguments);
  fuzz::Check(again.error.empty() && again.options.inputs == options.inputs &&
              again.options.fens == options.fens && again.options.output == options.output);
  return 0;
}
