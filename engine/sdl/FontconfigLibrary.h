#pragma once
#include <fontconfig/fontconfig.h>

#include <string>

namespace engine {

// fontconfig, loaded only while the font files are looked up and unloaded after: the program asks
// it once at the start, and linked in, its code, its tables and the caches it keeps would stay
// mapped for the whole run. Only one lookup runs at a time (fontconfig's own state is shared by
// every configuration); the library ends that state (FcFini) before it is unloaded.
class FontconfigLibrary {
  public:
    // Loads the library (fileName in place of libfontconfig.so.1, for tests) and holds the lookup
    // lock until destroyed; loaded() is false, with why() saying why, when it or a function is
    // missing.
    explicit FontconfigLibrary(const std::string& fileName = "");
    ~FontconfigLibrary();
    FontconfigLibrary(const FontconfigLibrary&) = delete;
    FontconfigLibrary& operator=(const FontconfigLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& why() const { return why_; }

    decltype(&FcInitLoadConfigAndFonts) InitLoadConfigAndFonts = nullptr;
    decltype(&FcConfigDestroy) ConfigDestroy = nullptr;
    decltype(&FcConfigSubstitute) ConfigSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) DefaultSubstitute = nullptr;
    decltype(&FcFontMatch) FontMatch = nullptr;
    decltype(&FcPatternCreate) PatternCreate = nullptr;
    decltype(&FcPatternDestroy) PatternDestroy = nullptr;
    decltype(&FcPatternAddString) PatternAddString = nullptr;
    decltype(&FcPatternAddInteger) PatternAddInteger = nullptr;
    decltype(&FcPatternGetString) PatternGetString = nullptr;
    decltype(&FcPatternGetInteger) PatternGetInteger = nullptr;
    decltype(&FcStrCmpIgnoreCase) StrCmpIgnoreCase = nullptr;

  private:
    decltype(&FcFini) fini_ = nullptr;
    void* handle_ = nullptr;
    bool shared_ = false;
    std::string why_;
};

}  // namespace engine
