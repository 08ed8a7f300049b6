#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl, loaded at the first web request instead of linked into the program: a game that only
// reads local files never maps it, nor the TLS, Kerberos, LDAP and SSH libraries it brings. The few
// functions the web client calls are looked up here once. When the library (or one of them) cannot
// be found, the program says so once on standard error and every web request fails with kMissing,
// as a network failure does; the game goes on offline.
class CurlLibrary {
  public:
    static constexpr const char* kMissing = "the web client's library is missing; online features are off";

    // The library, loaded (and curl_global_init run) at the first call; null when it cannot be.
    static const CurlLibrary* Get();
    // Tests: the file name to load in place of libcurl.so.4 from now on (a name that does not exist
    // stands for a machine without the library); an empty name puts the usual one back. A library
    // already loaded stays loaded for the transfers that use it.
    static void SetFileNameForTests(const std::string& fileName);

    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_setopt) multi_setopt = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_socket_action) multi_socket_action = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;

  private:
    // Loads fileName and looks every function up; false with the reason when any is missing.
    bool Load(const std::string& fileName, std::string* why);
};

}  // namespace engine
