// Loading a part of the program that is installed as a module of its own.
#pragma once

#include <string>

#include "base/status.h"

// Opens the module file of the program, looked for beside the running executable (a
// build tree) and then in the program's modules folder beside its bin folder
// (../lib/velmoran/modules), and finds the function entry in it. Fails with the loader's text.
Status LoadProgramModule(const std::string& file, const char* entry, void*& function);
