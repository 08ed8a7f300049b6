#include "engine/sdl/FontconfigLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

constexpr const char* kFileName = "libfontconfig.so.1";

std::mutex& LookupMutex() {
    static std::mutex mutex;
    return mutex;
}

template <class F>
bool Find(void* handle, const char* name, F* out, std::string* why) {
    *out = reinterpret_cast<F>(::dlsym(handle, name));
    if (*out == nullptr) {
        why->assign(name).append(" not found");
        return false;
    }
    return true;
}

}  // namespace

FontconfigLibrary::FontconfigLibrary(const std::string& fileName) {
    LookupMutex().lock();
    const std::string name = fileName.empty() ? kFileName : fileName;
    // Loaded already by something else in the program, its state is that one's too: kept.
    if (void* other = ::dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        shared_ = true;
        ::dlclose(other);
    }
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = ::dlerror();
        why_.assign(error ? error : "cannot load ").append(error ? "" : name);
        return;
    }
    const bool found = Find(handle, "FcInitLoadConfigAndFonts", &InitLoadConfigAndFonts, &why_) &&
                       Find(handle, "FcConfigDestroy", &ConfigDestroy, &why_) &&
                       Find(handle, "FcConfigSubstitute", &ConfigSubstitute, &why_) &&
                       Find(handle, "FcDefaultSubstitute", &DefaultSubstitute, &why_) &&
                       Find(handle, "FcFontMatch", &FontMatch, &why_) &&
                       Find(handle, "FcPatternCreate", &PatternCreate, &why_) &&
                       Find(handle, "FcPatternDestroy", &PatternDestroy, &why_) &&
                       Find(handle, "FcPatternAddString", &PatternAddString, &why_) &&
                       Find(handle, "FcPatternAddInteger", &PatternAddInteger, &why_) &&
                       Find(handle, "FcPatternGetString", &PatternGetString, &why_) &&
                       Find(handle, "FcPatternGetInteger", &PatternGetInteger, &why_) &&
                       Find(handle, "FcStrCmpIgnoreCase", &StrCmpIgnoreCase, &why_) &&
                       Find(handle, "FcFini", &fini_, &why_);
    if (!found) {
        ::dlclose(handle);
        return;
    }
    handle_ = handle;
}

FontconfigLibrary::~FontconfigLibrary() {
    if (handle_) {
        // What fontconfig keeps between lookups (its object names, the default languages, the
        // caches it read) goes with the library rather than staying behind as a leak.
        if (!shared_)
            fini_();
        ::dlclose(handle_);
    }
    LookupMutex().unlock();
}

}  // namespace engine
