// Options that do nothing with the output format chosen, for a warning.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "convert/convert_options.h"

// One warning for each option given (by its name as typed, in given) that the chosen
// format does not use, such as --title with --to png: "--title does nothing with --to
// png (it is for worksheets, --to pdf)". The run goes on; options that a format
// cannot take at all are refused by the parser instead.
std::vector<std::string> IdleOptionWarnings(const ConvertOptions& options,
                                            const std::set<std::string>& given);
