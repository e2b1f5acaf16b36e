#pragma once
#include <string>

namespace engine {

// A library opened by name at run time, for one the program can do without
// or needs only late: bound function by function, so a library lacking one is
// refused with why instead of failing at the first call.
class DynamicLibrary {
 public:
  // The library's handle (symbols resolved now, kept to itself), or null
  // with the loader's reason in `error`.
  static void* Open(const std::string& file, std::string* error);
  static void Close(void* handle);

  // `into` is the function `name` of `handle`; false, with "it has no NAME"
  // in `error`, when the library has none.
  template <typename Function>
  static bool Bind(void* handle, const char* name, Function& into, std::string* error) {
    into = reinterpret_cast<Function>(Symbol(handle, name));
    if (!into && error) error->assign("it has no ").append(name);
    return into != nullptr;
  }

 private:
  static void* Symbol(void* handle, const char* name);
};

}  // namespace engine
