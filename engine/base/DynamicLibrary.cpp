/*
 * Wraps the POSIX loader calls behind the Load and Bind templates.
 */
#include "engine/base/DynamicLibrary.hpp"

#include <dlfcn.h>

namespace engine {

void* DynamicLibrary::Open(const std::string& file, std::string* error) {
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  // dlerror is read at once, since a later loader call can replace its message.
  if (!handle && error) *error = dlerror();
  return handle;
}

void DynamicLibrary::Close(void* handle) {
  if (handle) dlclose(handle);
}

void* DynamicLibrary::Symbol(void* handle, const char* name) { return dlsym(handle, name); }

}  // namespace engine
