/*
 * Turns the program's argument list into the fields of Options and holds the help text that
 * describes them. Parse hands a table of option names and a callback to CommandLine::Parse; the
 * callback checks one value at a time and stores it, or refuses it with a message that names the
 * option. Rules between options can only be judged once the whole list has been read, so they come
 * last. Yes-or-no and numeric settings mostly keep the defaults of the struct when not given,
 * while optional fields stay empty so that later code can tell "not given" from a value.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/cli/CommandLine.h"
#include "engine/ui/EventSystem.h"

namespace {

// Succeeds only if the whole text is one number that fits T. from_chars skips no spaces and takes
// no plus sign, so " 5" and "+5" fail, as do an empty text and a number too large for T. A failure
// can still leave a value behind: "12x" writes 12 to out and returns false, so callers parse into
// a local and store it after their own range check.
template <class T>
bool ParseNumber(std::string_view text, T* out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    // Without the pointer test "30x" would pass as 30, since from_chars is content to stop at the
    // first character it can't use.
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// Fields are written as their options are met and are not rolled back, so after a false return the
// object may be half filled and should not be used. The error pointer is written to without a null
// check and must be valid.
bool Options::Parse(int argc, char** argv, std::string* error) {
    // The second member marks an option that takes a value, the third gives a one-letter form. A
    // new option needs a row here, a branch in the handler below and a line in Usage; a row
    // without a branch would be accepted and do nothing, because the handler ends by returning
    // true.
    static const std::vector<CommandLine::Option> kOptions = {
        {"help", false, 'h'},
        {"version"},
        {"log"},
        {"fullscreen"},
        {"demo"},
        {"stats"},
        {"back"},
        {"screenshot", true},
        {"text-report", true},
        {"scene", true},
        {"frames", true},
        {"simulate", true},
        {"players", true},
        {"mode", true},
        {"boot", true},
        {"human", true},
        {"bots", true},
        {"runs", true},
        {"language", true},
        {"write-icon", true},
        {"icon-size", true},
        {"resources", true},
        {"services", true},
        {"tap", true},
        {"point", true},
        {"key", true},
        {"data-dir", true},
        {"seed", true},
        {"width", true},
        {"height", true},
    };
    // Options that only concern the window or a scene's screenshot, which a simulation has neither.
    std::string notForSimulate;
    // Called with an option's name without its dashes and with its value. The text fields take
    // copies, so the struct does not depend on argv afterwards.
    auto handle = [this, &notForSimulate](std::string_view name, std::string_view v, std::string* error) {
        std::string arg = std::string("--").append(name);
        // Builds the message and returns false, so a branch can refuse in one statement. For
        // --frames 0 it gives: --frames needs a whole number from 1 to 100000, not '0'.
        auto refuse = [&](const char* needs) {
            error->assign(arg).append(" needs ").append(needs).append(", not '").append(v).append("'");
            return false;
        };
        // Only noted here, since --simulate may come later on the command line. A later match
        // replaces an earlier one, so the message names just one option.
        if (name == "demo" || name == "scene" || name == "fullscreen" || name == "frames" || name == "stats")
            notForSimulate = arg;
        if (name == "help") {
            help = true;
        } else if (name == "version") {
            version = true;
        } else if (name == "log") {
            log = true;
        } else if (name == "fullscreen") {
            fullscreen = true;
        } else if (name == "demo") {
            demo = true;
        } else if (name == "stats") {
            stats = true;
        } else if (name == "screenshot") {
            screenshot = std::string(v);
        } else if (name == "text-report") {
            textReport = std::string(v);
        } else if (name == "scene") {
            scene = std::string(v);
        } else if (name == "frames") {
            int n = 0;
            if (!ParseNumber(v, &n) || n < 1 || n > 100000)
                return refuse("a whole number from 1 to 100000");
            frames = n;
        } else if (name == "simulate") {
            int n = 0;
            if (!ParseNumber(v, &n) || n < 1 || n > 10000000)
                return refuse("a number of rounds from 1 to 10000000");
            simulate = n;
        } else if (name == "players") {
            // Compared as text, so "02" is refused. Giving the default 3 still sets quickStart:
            // naming the option is what opens the table, not a changed value.
            if (v != "2" && v != "3")
                return refuse("2 or 3");
            players = v == "2" ? 2 : 3;
            quickStart = true;
        } else if (name == "mode") {
            if (v != "knock" && v != "noknock")
                return refuse("knock or noknock");
            noKnock = v == "noknock";
            quickStart = true;
        } else if (name == "boot") {
            // A stake of 0 is refused, which keeps 0 free for GameApp::ChooseTable to pass on when
            // no --boot was given.
            int n = 0;
            if (!ParseNumber(v, &n) || n < 1 || n > 1500000)
                return refuse("a stake from 1 to 1500000");
            boot = n;
            quickStart = true;
        } else if (name == "human") {
            if (v != "simple" && v != "expert")
                return refuse("simple or expert");
            expertHuman = v == "expert";
        } else if (name == "bots") {
            // Element 0 is bot 1 and element 1 is bot 2. A single word sets both; "expert,normal"
            // gives {true, false} and "normal,expert" gives {false, true}.
            if (v == "normal" || v == "expert")
                expertBots = {v == "expert", v == "expert"};
            else if (v == "expert,normal" || v == "normal,expert")
                expertBots = {v == "expert,normal", v == "normal,expert"};
            else
                return refuse("normal, expert, expert,normal or normal,expert");
        } else if (name == "runs") {
            int n = 0;
            if (!ParseNumber(v, &n) || n < 1 || n > 100000)
                return refuse("a number of runs from 1 to 100000");
            runs = n;
        } else if (name == "language") {
            // The spelling must match exactly, because GameApp compares the stored text with
            // "Hindi" and "Gujarati" and treats anything else as English.
            if (v != "English" && v != "Hindi" && v != "Gujarati")
                return refuse("English, Hindi or Gujarati");
            language = std::string(v);
        } else if (name == "write-icon") {
            writeIcon = std::string(v);
        } else if (name == "icon-size") {
            int n = 0;
            if (!ParseNumber(v, &n) || n < 16 || n > 1024)
                return refuse("a size from 16 to 1024");
            iconSize = n;
        } else if (name == "resources") {
            resources = std::string(v);
        } else if (name == "services") {
            services = std::string(v);
        } else if (name == "tap" || name == "point") {
            Action tap;
            tap.point = name == "point";
            // Splits at the first comma: "640,360" gives x 640 and y 360. "1,2,3" fails because
            // the second part, "2,3", is not a whole number, and so does a space after the comma.
            // The edges 1280 and 720 are allowed. y counts down from the top here;
            // GameApp::RunScreenshot turns it over, so 100 becomes 620.
            size_t comma = v.find(',');
            if (comma == std::string_view::npos || !ParseNumber(v.substr(0, comma), &tap.x) ||
                !ParseNumber(v.substr(comma + 1), &tap.y) || tap.x < 0 || tap.x > 1280 || tap.y < 0 ||
                tap.y > 720)
                return refuse("X,Y inside 1280 x 720");
            // Taps, points, back and keys share one list, which keeps the order in which they are
            // to be played.
            actions.push_back(tap);
        } else if (name == "back") {
            Action back;
            back.back = true;
            actions.push_back(back);
        } else if (name == "key") {
            Action key;
            // The keys as the engine gives them: a letter (either case: the key, not the character),
            // ? (the hint), and the named keys.
            static constexpr std::pair<std::string_view, char> kNamed[] = {
                {"left", engine::EventSystem::kLeft},     {"right", engine::EventSystem::kRight},
                {"up", engine::EventSystem::kUp},         {"down", engine::EventSystem::kDown},
                {"pageup", engine::EventSystem::kPageUp}, {"pagedown", engine::EventSystem::kPageDown},
                {"home", engine::EventSystem::kHome},     {"end", engine::EventSystem::kEnd},
                {"space", engine::EventSystem::kSpace},   {"enter", engine::EventSystem::kEnter}};
            // Capitals are folded to small letters, so "Q" and "q" both store 'q'. The named keys
            // below are matched as written, so "Left" is refused.
            if (v.size() == 1 && v[0] >= 'a' && v[0] <= 'z')
                key.key = v[0];
            else if (v.size() == 1 && v[0] >= 'A' && v[0] <= 'Z')
                key.key = static_cast<char>(v[0] - 'A' + 'a');
            else if (v == "?")
                key.key = '?';
            for (const auto& [named, code] : kNamed)
                if (v == named)
                    key.key = code;
            // 0 means no key, both here and in GameApp::RunScreenshot, which would otherwise take
            // the action for a tap at 0,0.
            if (key.key == 0)
                return refuse(
                    "a letter, ?, left, right, up, down, pageup, pagedown, home, end, space or enter");
            actions.push_back(key);
        } else if (name == "data-dir") {
            dataDir = std::string(v);
        } else if (name == "seed") {
            // Parsed as unsigned, so a minus sign is refused. 0 is a valid seed: the field is
            // optional, and only an empty one makes GameApp::Prepare seed from the clock.
            uint64_t s = 0;
            if (!ParseNumber(v, &s))
                return refuse("a whole number");
            seed = s;
        } else if (name == "width" || name == "height") {
            // Both sizes share one range, and the conditional below picks the field that is
            // assigned.
            int n = 0;
            if (!ParseNumber(v, &n) || n < 320 || n > 8192)
                return refuse("a size from 320 to 8192");
            (name == "width" ? width : height) = n;
        }
        return true;
    };
    if (!CommandLine::Parse(argc, argv, kOptions, handle, error))
        return false;
    // Checked after the whole line is read, so --demo --simulate 10 and --simulate 10 --demo are
    // refused alike.
    if (simulate && !notForSimulate.empty()) {
        error->assign("--simulate cannot be combined with ")
            .append(notForSimulate)
            .append(" (a simulation has no window and prints its own figures)");
        return false;
    }
    return true;
}

// Returns the text and leaves printing to the caller. It contains a percent sign ("70% of its
// size"), so it must not be passed as a printf format. Defaults such as 1280, 720, 30 and 256 are
// typed in by hand and have to be changed together with those in the struct.
std::string Options::Usage() {
    return "Usage: tonk [options]    (a value follows its option, or an equals sign: --seed=7)\n"
           "  --help            show this help and exit\n"
           "  --version         show the version and exit\n"
           "  --data-dir DIR    keep the player's data in DIR (default: $XDG_DATA_HOME/tonk)\n"
           "  --language L      store the language L (English, Hindi or Gujarati) as the player's choice\n"
           "  --resources DIR   read the game's own data files (string table, lists) from DIR\n"
           "  --services FILE   read the service settings (ad ids, addresses, store links) from FILE\n"
           "  --write-icon FILE write the program's icon to FILE (PNG, --icon-size pixels, default 256) and "
           "exit\n"
           "  --seed N          seed the random source (same seed, same deals)\n"
           "  --log             turn the debug log on (written to standard error)\n"
           "  --width W         window width in pixels (default 1280)\n"
           "  --height H        window height in pixels (default 720)\n"
           "  --fullscreen      start in full screen (F11 toggles)\n"
           "  --demo            show the engine demo: cards to drag and tap, the sounds, the fonts\n"
           "  --scene NAME      start with the scene NAME (Demo, DemoDesigns, or a game scene)\n"
           "  --screenshot FILE render the first scene headless to FILE (PNG, --width x --height) and exit\n"
           "  --frames N        frames to run before the screenshot (default 30)\n"
           "  --text-report FILE  with --screenshot: check that every label's ink lies 4 px inside what it\n"
           "                    sits on and is drawn at 70% of its size or more; append the faults to FILE\n"
           "  --tap X,Y         with --screenshot: tap a point of the 1280 x 720 picture (from its top\n"
           "                    left) after the frames, then run the frames again; repeatable\n"
           "  --point X,Y       with --screenshot: move the mouse to a point the same way, with no button\n"
           "                    down (what it hovers over shows it); repeatable\n"
           "  --back            with --screenshot: press the back key the same way; repeatable\n"
           "  --key K           with --screenshot: press the key K (a letter, ?, left, right, up, down,\n"
           "                    pageup, pagedown, home, end, space or enter) the same way; repeatable\n"

           "  --stats           print start-up time, memory and CPU per frame at exit\n"
           "  --simulate N      play N rounds headless with an autoplayer, check the table, print a summary\n"
           "                    (with --screenshot FILE: the last round's score board to FILE and the\n"
           "                    table in your turn to FILE without its extension + -turn.png, and the\n"
           "                    table half a second after the round ended to ... + -end.png; with\n"
           "                    --data-dir it plays on the player kept there, otherwise in a new folder\n"
           "                    of its own that is removed at exit; the boot is 100 unless --boot)\n"
           "  --players 2|3     seats at the table (default 3)\n"
           "  --mode M          knock (default) or noknock\n"
           "  --boot N          the stake of every seat (default: the boot value for your balance)\n"
           "  --human H         with --simulate: your seat played by the simple autoplayer (default) or\n"
           "                    by the expert policy (expert)\n"
           "  --bots B          with --simulate: the computer players normal (default) or expert, or\n"
           "                    each its own: expert,normal (bot 1 expert, bot 2 normal) or normal,expert\n"
           "  --runs K          with --simulate: K runs of N rounds each from 10000 coins at the quick\n"
           "                    starts' boot values, no top-ups, seeds --seed on; adds the coin trajectory\n"
           "                    (median balance after 100 and 1000 rounds, share gone broke, median\n"
           "                    rounds until broke)\n";
}
