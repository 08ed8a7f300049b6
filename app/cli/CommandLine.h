#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The command line of our programs, read with the GNU conventions through glibc's getopt_long: an
// option's value is the next argument or follows an equals sign (`--seed 7`, `--seed=7`), a long
// option may be shortened while it stays unambiguous, `--` ends the options, and a mistake is said
// in one line, which the program follows with TryHelp() rather than the whole usage.
class CommandLine {
  public:
    struct Option {
        const char* name;  // without the leading dashes
        bool takesValue = false;
        char shortName = 0;  // a one-letter form (-h), or 0 for none
    };
    // Called for each option in the order given, with the option's long name and its value (empty
    // for an option that takes none); returns false, having set *error, to refuse it.
    using Handler = std::function<bool(std::string_view name, std::string_view value, std::string* error)>;

    // Reads argv[1..]. Arguments that are not options (after `--`, or where no option is expected)
    // are refused: neither program takes any. False with *error set on the first mistake.
    static bool Parse(int argc, char** argv, const std::vector<Option>& options, const Handler& handler,
                      std::string* error);
    // "Try 'PROGRAM --help' for more information."
    static std::string TryHelp(std::string_view program);
};
