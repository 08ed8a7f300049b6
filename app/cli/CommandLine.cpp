#include "app/cli/CommandLine.h"

#include <getopt.h>

namespace {

// getopt_long's value for option i of the table: past every character, so none is mistaken for one.
constexpr int kFirstLong = 256;

}  // namespace

bool CommandLine::Parse(int argc, char** argv, const std::vector<Option>& options, const Handler& handler,
                        std::string* error) {
    std::vector<option> table;
    // '+': stop at the first argument that is not an option, leaving argv in its order; ':': a
    // missing value is reported as such, not as an unknown option.
    std::string shortNames = "+:";
    for (size_t i = 0; i < options.size(); ++i) {
        table.push_back({options[i].name, options[i].takesValue ? required_argument : no_argument, nullptr,
                         kFirstLong + static_cast<int>(i)});
        if (options[i].shortName != 0) {
            shortNames.push_back(options[i].shortName);
            if (options[i].takesValue)
                shortNames.push_back(':');
        }
    }
    table.push_back({nullptr, 0, nullptr, 0});

    // getopt_long keeps its place in globals: 0 starts it afresh, and it must not print for us.
    optind = 0;
    opterr = 0;
    for (;;) {
        int index = -1;
        int got = getopt_long(argc, argv, shortNames.c_str(), table.data(), &index);
        if (got == -1)
            break;
        // The argument getopt_long just read, for the messages.
        std::string_view seen = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        if (got == '?') {
            if (optopt >= kFirstLong)  // a known option given a value it does not take
                error->assign("option '--")
                    .append(options[static_cast<size_t>(optopt - kFirstLong)].name)
                    .append("' takes no value");
            else if (optopt != 0)
                error->assign("unknown option '-").append(1, static_cast<char>(optopt)).append("'");
            else
                error->assign("unknown or ambiguous option '").append(seen).append("'");
            return false;
        }
        if (got == ':') {
            error->assign("option '").append(seen).append("' needs a value");
            return false;
        }
        const Option* found = nullptr;
        if (got >= kFirstLong)
            found = &options[static_cast<size_t>(got - kFirstLong)];
        else
            for (const Option& o : options)
                if (o.shortName == got)
                    found = &o;
        if (found == nullptr) {
            error->assign("unknown option '").append(seen).append("'");
            return false;
        }
        if (!handler(found->name, found->takesValue && optarg ? optarg : "", error))
            return false;
    }
    if (optind < argc) {
        error->assign("unexpected argument '").append(argv[optind]).append("'");
        return false;
    }
    return true;
}

std::string CommandLine::TryHelp(std::string_view program) {
    return std::string("Try '").append(program).append(" --help' for more information.");
}
