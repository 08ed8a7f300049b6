// The programs' command line keeps the GNU conventions: a value after its option or an equals sign,
// unambiguous abbreviations, `--` ending the options, and a one-line mistake.
#include "app/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ProgramRun.h"

namespace {

// One command line without the program name, and either what it reads as or the exact message it
// fails with.
struct Case {
    std::vector<std::string> args;
    std::string read;   // what the handler saw, "name=value;" each
    std::string error;  // empty when the line is accepted
};

class CommandLineCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, ReadsTheLineAsGnuProgramsDo) {
    const Case& c = GetParam();
    std::vector<std::string> args{"prog"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // These pointers lead into the strings of args, so args must not grow or change until Parse
    // has returned.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // Ends the array with a null as main's argv does; the count passed to Parse leaves it out.
    argv.push_back(nullptr);
    // The names overlap on purpose for the abbreviation cases: screen is the beginning of
    // screenshot, while seed is the one name that begins with "se".
    const std::vector<CommandLine::Option> options = {{"help", false, 'h'}, {"log"},
                                                      {"data-dir", true},   {"seed", true},
                                                      {"screen", true},     {"screenshot", true}};
    std::string read, error;
    bool ok = CommandLine::Parse(
        static_cast<int>(args.size()), argv.data(), options,
        [&](std::string_view name, std::string_view value, std::string*) {
            read.append(name).append("=").append(value).append(";");
            return true;
        },
        &error);
    EXPECT_EQ(ok, c.error.empty()) << error;
    EXPECT_EQ(error, c.error);
    // For a rejected line the handler's record is not compared, so the empty read in those rows
    // claims nothing about calls made before the mistake.
    if (ok) {
        EXPECT_EQ(read, c.read);
    }
}

// "--se=7" reads as seed, but "--scr" fits both screen and screenshot and is refused.
// "--data-dir=a=b" splits at the first equals sign, leaving "a=b" as the value. After "--" even a
// known option such as "--seed" is a plain argument.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLineCases,
                         ::testing::Values(Case{{"--data-dir", "/d", "--log"}, "data-dir=/d;log=;", ""},
                                           Case{{"--data-dir=/d"}, "data-dir=/d;", ""},
                                           Case{{"--data-dir=a=b"}, "data-dir=a=b;", ""},
                                           Case{{"-h"}, "help=;", ""}, Case{{"--se=7"}, "seed=7;", ""},
                                           Case{{"--scr", "x"}, "", "unknown or ambiguous option '--scr'"},
                                           Case{{"--nope"}, "", "unknown or ambiguous option '--nope'"},
                                           Case{{"-x"}, "", "unknown option '-x'"},
                                           Case{{"--log=1"}, "", "option '--log' takes no value"},
                                           Case{{"--seed"}, "", "option '--seed' needs a value"},
                                           Case{
                                               {"--log", "--", "--seed"}, "", "unexpected argument '--seed'"},
                                           Case{{"stray", "--log"}, "", "unexpected argument 'stray'"}));

// Runs the program itself: a bad value exits with 2, a version request with 0.
TEST(CommandLineProgram, AMistakeIsOneLineAndAPointerToHelp) {
    std::string out, err;
    EXPECT_EQ(apptest::RunProgram({"--players=4"}, std::filesystem::temp_directory_path(), &out, &err), 2);
    EXPECT_EQ(err, "tonk: --players needs 2 or 3, not '4'\nTry 'tonk --help' for more information.\n");
    EXPECT_EQ(apptest::RunProgram({"--data-dir=/nowhere", "--version"},
                                  std::filesystem::temp_directory_path(), &out, &err),
              0);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the version that follows open.
    EXPECT_EQ(out.rfind("tonk ", 0), 0u) << out;
}

}  // namespace
