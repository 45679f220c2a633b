// velmoran-convert as a callable function.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/environment.h"

class WorksheetProcesses;

// velmoran-convert as a function: reads the arguments (those after the program's
// name), converts every input to its own output and answers the exit status: 0 when
// all were converted, 1 when any input or output failed (each named on err, the others
// converted all the same), 2 for a wrong command line (nothing converted). The
// environment tells where the chess fonts are, as for the editor. Worksheets need a
// QGuiApplication; pictures, pages and the other formats do not. With processes started
// (in the program), worksheets are written by them; in one of the workers the call
// writes what the parent hands it and ends the process.
int RunConvert(const std::vector<std::string>& arguments, EnvironmentBlock environment,
               std::ostream& out, std::ostream& err, WorksheetProcesses* processes = nullptr);

inline constexpr const char* kConvertProgram = "velmoran-convert";
