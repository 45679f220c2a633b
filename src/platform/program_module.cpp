// Finding and opening the program's own modules.
#include "platform/program_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/file_io.h"

namespace {

// The folder of the running executable, without its last slash.
Status ExecutableFolder(std::string& folder) {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length < 0) return Status::Fail("/proc/self/exe: " + SystemErrorText(errno));
  path.resize(static_cast<std::size_t>(length));
  folder = path.substr(0, path.rfind('/'));
  return Status::Ok();
}

}  // namespace

Status LoadProgramModule(const std::string& file, const char* entry, void*& function) {
  std::string folder;
  if (Status found = ExecutableFolder(folder); !found.ok()) return found;
  const std::string installed = folder + "/../lib/velmoran/modules";
  const std::vector<std::string> places = {folder + "/" + file, installed + "/" + file};
  for (const std::string& place : places) {
    if (::access(place.c_str(), F_OK) != 0) continue;
    void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) return Status::Fail(::dlerror());
    function = ::dlsym(module, entry);
    if (function == nullptr) return Status::Fail(place + ": no " + entry + " in it");
    return Status::Ok();
  }
  return Status::Fail(file + " is not installed (looked in " + folder + " and " + installed + ")");
}
