/*
 * Finds the folder where a picture browser should start and lists what can be chosen in a folder.
 * Pictures tries the user-dirs.dirs entry, then ~/Pictures, then home, and takes the first two
 * only if they are existing folders. List filters by type and name, stops at a cap and sorts what
 * it gathered. File system errors are taken as error codes, so a missing or unreadable folder
 * gives a fallback or a shorter list instead of an exception.
 */
#include "engine/services/PictureFolders.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    // The cast matters where char is signed: a byte of a UTF-8 name would be negative, which
    // std::tolower does not accept.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

}  // namespace

fs::path PictureFolders::Home() {
    const char* home = std::getenv("HOME");
    // A relative HOME counts as unset, since it would depend on the working directory.
    return home && home[0] == '/' ? fs::path(home) : fs::path();
}

// Reads the text line by line and keeps the last usable assignment, as a shell running the file
// would.
fs::path PictureFolders::PicturesFromUserDirs(const std::string& text, const fs::path& home) {
    std::istringstream in(text);
    std::string line;
    fs::path found;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home /home/me, "$HOME/Photos" becomes /home/me/Photos and a bare "$HOME" becomes
        // /home/me. Without a home the line is passed over.
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty())
                continue;
            std::string rest = value.substr(5);
            // The slash must go before joining: home / "/Photos" would drop home and give /Photos.
            if (!rest.empty() && rest.front() == '/')
                rest.erase(0, 1);
            found = rest.empty() ? home : home / rest;
        } else if (!value.empty() && value.front() == '/') {
            found = value;
        }
    }
    return found;
}

fs::path PictureFolders::Pictures() {
    fs::path home = Home();
    fs::path config;
    const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
    if (xdgConfig && xdgConfig[0] == '/')
        config = xdgConfig;
    else if (!home.empty())
        config = home / ".config";
    if (!config.empty()) {
        std::ifstream in(config / "user-dirs.dirs");
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            fs::path pictures = PicturesFromUserDirs(text.str(), home);
            if (!pictures.empty() && IsFolder(pictures))
                return pictures;
        }
    }
    if (!home.empty() && IsFolder(home / "Pictures"))
        return home / "Pictures";
    return home;
}

bool PictureFolders::IsPictureName(const std::string& name) {
    std::string lower = Lower(name);
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        std::string e = ext;
        // The strict comparison keeps out a name that is nothing but the extension.
        if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0)
            return true;
    }
    return false;
}

std::vector<PictureFolders::Entry> PictureFolders::List(const fs::path& folder, bool* truncated) {
    std::vector<Entry> entries;
    if (truncated)
        *truncated = false;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec)
        return entries;
    // A failed increment sets ec and turns the iterator into the end one, so the entries read so
    // far are still sorted and returned.
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.')
            continue;
        std::error_code typeError;
        // Links are followed: a Pictures folder is often a link to a disk of photos.
        bool isFolder = it->is_directory(typeError);
        bool isFile = !isFolder && it->is_regular_file(typeError);
        if (!isFolder && !(isFile && IsPictureName(name)))
            continue;
        // Only entries that would be listed get this far. A folder with exactly 1000 of them is
        // complete; the 1001st sets the flag.
        if (entries.size() >= kMaxEntries) {
            if (truncated)
                *truncated = true;
            break;
        }
        entries.push_back({name, it->path(), isFolder});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder)
            return a.folder;
        // Names equal but for case, such as A.png and a.png, are ordered by their exact bytes, so
        // the result does not depend on the order of reading.
        std::string la = Lower(a.name), lb = Lower(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
    return entries;
}

}  // namespace engine
