#include "engine/sdl/FontconfigLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/LoadedLibrary.h"

namespace engine {
namespace {

constexpr const char* kFileName = "libfontconfig.so.1";

std::mutex& LookupMutex() {
    static std::mutex mutex;
    return mutex;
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
    void* handle = LoadedLibrary::Open(name, &why_);
    if (handle == nullptr)
        return;
    const bool found =
        LoadedLibrary::Find(handle, "FcInitLoadConfigAndFonts", &InitLoadConfigAndFonts, &why_) &&
        LoadedLibrary::Find(handle, "FcConfigDestroy", &ConfigDestroy, &why_) &&
        LoadedLibrary::Find(handle, "FcConfigSubstitute", &ConfigSubstitute, &why_) &&
        LoadedLibrary::Find(handle, "FcDefaultSubstitute", &DefaultSubstitute, &why_) &&
        LoadedLibrary::Find(handle, "FcFontMatch", &FontMatch, &why_) &&
        LoadedLibrary::Find(handle, "FcPatternCreate", &PatternCreate, &why_) &&
        LoadedLibrary::Find(handle, "FcPatternDestroy", &PatternDestroy, &why_) &&
        LoadedLibrary::Find(handle, "FcPatternAddString", &PatternAddString, &why_) &&
        LoadedLibrary::Find(handle, "FcPatternAddInteger", &PatternAddInteger, &why_) &&
        LoadedLibrary::Find(handle, "FcPatternGetString", &PatternGetString, &why_) &&
        LoadedLibrary::Find(handle, "FcPatternGetInteger", &PatternGetInteger, &why_) &&
        LoadedLibrary::Find(handle, "FcStrCmpIgnoreCase", &StrCmpIgnoreCase, &why_) &&
        LoadedLibrary::Find(handle, "FcFini", &fini_, &why_);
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
