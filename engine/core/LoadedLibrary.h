#pragma once
#include <dlfcn.h>

#include <string>

namespace engine {

// A shared library opened at run time (dlopen) rather than linked, as the web client's and the font
// lookup's are: opening it and finding its functions by name, each failure said in one line.
class LoadedLibrary {
  public:
    // The library's handle, or null with why set to the loader's own words.
    static void* Open(const std::string& fileName, std::string* why) {
        void* handle = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* error = ::dlerror();
            why->assign(error ? error : "cannot load ").append(error ? "" : fileName);
        }
        return handle;
    }

    // Sets *out to the function `name`; false, with why naming it, when the library has none.
    template <class F>
    static bool Find(void* handle, const char* name, F* out, std::string* why) {
        *out = reinterpret_cast<F>(::dlsym(handle, name));
        if (*out == nullptr) {
            why->assign(name).append(" not found");
            return false;
        }
        return true;
    }
};

}  // namespace engine
