/*
 * Loads libcurl at run time and looks up the functions the web client calls, keeping one outcome
 * for each file name tried. Get returns the remembered outcome for the current name, or runs Load
 * and remembers what came of it, a failure included. The lock is held through the load, so threads
 * that ask at the same moment share one attempt.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "engine/core/LoadedLibrary.h"
#include "engine/core/Statics.h"

namespace engine {
namespace {

constexpr const char* kFileName = "libcurl.so.4";

// Every file name tried, with its library (null when it could not be loaded). A loaded library is
// never unloaded: transfers and the client's multi handle keep pointing into it.
struct Loaded {
    std::mutex mutex;
    std::string fileName = kFileName;
    std::map<std::string, std::unique_ptr<CurlLibrary>> tried;
};

Loaded& TheLoaded() {
    static Loaded loaded;
    return loaded;
}

const bool kStaticsReset = Statics::Register([] { CurlLibrary::SetFileNameForTests(""); });

}  // namespace

bool CurlLibrary::Load(const std::string& fileName, std::string* why) {
    void* handle = LoadedLibrary::Open(fileName, why);
    if (handle == nullptr)
        return false;
    decltype(&curl_global_init) global_init = nullptr;
    // The chain stops at the first function not found, so no later lookup can overwrite its reason
    // in why.
    const bool found = LoadedLibrary::Find(handle, "curl_global_init", &global_init, why) &&
                       LoadedLibrary::Find(handle, "curl_multi_init", &multi_init, why) &&
                       LoadedLibrary::Find(handle, "curl_multi_setopt", &multi_setopt, why) &&
                       LoadedLibrary::Find(handle, "curl_multi_add_handle", &multi_add_handle, why) &&
                       LoadedLibrary::Find(handle, "curl_multi_remove_handle", &multi_remove_handle, why) &&
                       LoadedLibrary::Find(handle, "curl_multi_socket_action", &multi_socket_action, why) &&
                       LoadedLibrary::Find(handle, "curl_multi_info_read", &multi_info_read, why) &&
                       LoadedLibrary::Find(handle, "curl_easy_init", &easy_init, why) &&
                       LoadedLibrary::Find(handle, "curl_easy_setopt", &easy_setopt, why) &&
                       LoadedLibrary::Find(handle, "curl_easy_getinfo", &easy_getinfo, why) &&
                       LoadedLibrary::Find(handle, "curl_easy_cleanup", &easy_cleanup, why) &&
                       LoadedLibrary::Find(handle, "curl_easy_strerror", &easy_strerror, why) &&
                       LoadedLibrary::Find(handle, "curl_slist_append", &slist_append, why) &&
                       LoadedLibrary::Find(handle, "curl_slist_free_all", &slist_free_all, why);
    // global_init is null until its lookup fills it, so it is called only when the whole chain
    // succeeded.
    if (found && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK)
        return true;
    if (found)
        why->assign("curl_global_init failed");
    ::dlclose(handle);
    // Functions found before the failure may still point into the closed library, so the caller
    // has to discard this object, as Get does.
    return false;
}

const CurlLibrary* CurlLibrary::Get() {
    Loaded& loaded = TheLoaded();
    std::lock_guard<std::mutex> lock(loaded.mutex);
    auto it = loaded.tried.find(loaded.fileName);
    if (it != loaded.tried.end())
        return it->second.get();
    auto library = std::make_unique<CurlLibrary>();
    std::string why;
    if (!library->Load(loaded.fileName, &why)) {
        // Stored as null below: later calls with this name find the entry, and neither load nor
        // print again.
        library.reset();
        std::fprintf(stderr, "tonk: %s (%s)\n", kMissing, why.c_str());
    }
    return loaded.tried.emplace(loaded.fileName, std::move(library)).first->second.get();
}

void CurlLibrary::SetFileNameForTests(const std::string& fileName) {
    Loaded& loaded = TheLoaded();
    std::lock_guard<std::mutex> lock(loaded.mutex);
    // Only later Get calls see the change. Going back to a name already tried gives its remembered
    // outcome, without a new load.
    loaded.fileName = fileName.empty() ? kFileName : fileName;
}

}  // namespace engine
