#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// How the game reads its own data files (the JSON tables and lists of the resource folder): with a
// size limit, never throwing, and with one line for each problem found in a file, so that every
// reader says what it refused in the same way.
class DataFile {
  public:
    // The data files are a few kilobytes; anything far larger is not one of them.
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
    // The most coins a data file may name as a price, prize, reward or stake: far above any balance
    // a player reaches by playing, and well inside an int.
    static constexpr int kMaxCoins = 100'000'000;

    // The text of the file; nothing, with a line, when it is missing, unreadable or too large.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // Says what is wrong with a data file, "<source>: <what>", in one line: in the log when it is
    // on, else on standard error, so that a player hears of a file the game could not use.
    static void Complain(const std::string& source, const std::string& what);
};
