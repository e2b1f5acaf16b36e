#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.hpp"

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

  // Opens `file` and binds a new Library's functions through
  // `bindAll(library, bind)`, where bind(name, member) binds one and says
  // whether it could: the library, or null with why (the handle then closed).
  template <typename Library, typename BindAll>
  static std::unique_ptr<const Library> Load(const std::string& file, std::string* error, BindAll bindAll) {
    void* handle = Open(file, error);
    if (!handle) return nullptr;
    const auto bind = [handle, error](const char* name, auto& into) { return Bind(handle, name, into, error); };
    auto library = std::make_unique<Library>();
    if (!bindAll(*library, bind)) {
      Close(handle);
      return nullptr;
    }
    return library;
  }

  // The process's one Library, opened from `file` by the first caller
  // (Library::Open) and never freed, since a worker may still call it while
  // the process exits; null when it cannot be used, logged once as
  // "`who` cannot load FILE (why); `without`".
  template <typename Library>
  static const Library* OpenForLife(const std::string& file, std::string_view who, std::string_view without) {
    static const Library* const opened = [&] {
      std::string error;
      std::unique_ptr<const Library> library = Library::Open(file, &error);
      if (!library) {
        std::string line(who);
        line.append(" cannot load ").append(file).append(" (").append(error).append("); ").append(without);
        Log::Warning(line);
      }
      return library.release();
    }();
    return opened;
  }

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
