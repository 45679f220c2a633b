// velmoran-convert as a callable function.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/status.h"
#include "platform/environment.h"

class ConverterDrawing;

// Where a run that draws finds the drawing part: sets it, or fails saying why there is none.
using DrawingSource = std::function<Status(const ConverterDrawing*& drawing)>;

// velmoran-convert as a function: reads the arguments (those after the program's
// name), converts every input to its own output and answers the exit status: 0 when
// all were converted, 1 when any input or output failed (each named on err, the others
// converted all the same), 2 for a wrong command line (nothing converted). The
// environment tells where the chess fonts are, as for the editor. Only the runs that
// draw or read a font ask drawing for the drawing part; worksheets start the toolkit's
// application when the program has none.
int RunConvert(const std::vector<std::string>& arguments, EnvironmentBlock environment,
               const DrawingSource& drawing, std::ostream& out, std::ostream& err);

// The same with the drawing part linked into the program (LinkedDrawing).
int RunConvert(const std::vector<std::string>& arguments, EnvironmentBlock environment,
               std::ostream& out, std::ostream& err);

inline constexpr const char* kConvertProgram = "velmoran-convert";
