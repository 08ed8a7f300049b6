/*
 * Turns the command line into an Options value and holds the help text. Parse walks the arguments
 * once, from left to right; an option that takes a value pulls in the argument after it, and
 * numbers are checked by ParseNumber and then against a range. The first bad argument stops the
 * walk with a message in error. Clashes with --simulate are judged after the walk, so the order of
 * options does not matter there. Usage repeats the options and defaults by hand and has to be kept
 * in step with Parse and the field initialisers.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "engine/ui/EventSystem.h"

namespace {

// Succeeds only when the whole text is one number that fits T. "12" passes; "12x" stops before the
// end, an empty text has no digits, and a value too large for T gives an error code. A leading
// plus sign or space is refused as well, since from_chars skips neither.
template <class T>
bool ParseNumber(std::string_view text, T* out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// error must point to a string; it is written only on failure. Fields set before the bad argument
// keep their new values, so after false the object is half filled. When an option is repeated the
// last value stands, except for --tap, --back and --key, which add up.
bool Options::Parse(int argc, char** argv, std::string* error) {
    // Options that only concern the window or a scene's screenshot, which a simulation has neither.
    std::string_view notForSimulate;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Only noted here, since --simulate may come later on the line. With several of these
        // options the last one is named in the message. The view points into argv, so it outlives
        // the loop.
        if (arg == "--demo" || arg == "--scene" || arg == "--fullscreen" || arg == "--frames" ||
            arg == "--stats")
            notForSimulate = arg;
        // Moves i on to the value, so the loop does not read it again as an option. The value is
        // taken as it stands, even when it begins with dashes: in "--scene --demo" the scene's
        // name is "--demo" and the demo switch stays off.
        auto value = [&](std::string_view* out) {
            if (i + 1 >= argc) {
                *error = std::string(arg) + " needs a value";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later on the line still fails even
            // though help was asked for.
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--log") {
            log = true;
        } else if (arg == "--fullscreen") {
            fullscreen = true;
        } else if (arg == "--demo") {
            demo = true;
        } else if (arg == "--stats") {
            stats = true;
        } else if (arg == "--screenshot") {
            if (!value(&v))
                return false;
            screenshot = std::string(v);
        } else if (arg == "--scene") {
            if (!value(&v))
                return false;
            scene = std::string(v);
        } else if (arg == "--frames") {
            // A local takes the number first, so frames keeps its default when the value is
            // refused.
            int n = 0;
            if (!value(&v))
                return false;
            if (!ParseNumber(v, &n) || n < 1 || n > 100000) {
                *error = "--frames needs a whole number from 1 to 100000, not '" + std::string(v) + "'";
                return false;
            }
            frames = n;
        } else if (arg == "--simulate") {
            int n = 0;
            if (!value(&v))
                return false;
            if (!ParseNumber(v, &n) || n < 1 || n > 10000000) {
                *error =
                    "--simulate needs a number of rounds from 1 to 10000000, not '" + std::string(v) + "'";
                return false;
            }
            // Zero has been refused above, so having a value is enough to mean that a simulation
            // was asked for.
            simulate = n;
        } else if (arg == "--players") {
            if (!value(&v))
                return false;
            // Compared as text, so "03" is refused although it is a number.
            if (v != "2" && v != "3") {
                *error = "--players needs 2 or 3, not '" + std::string(v) + "'";
                return false;
            }
            players = v == "2" ? 2 : 3;
            // Any one of the three table options asks for a quick start; those not given keep
            // their defaults. --players 2 alone means two seats, knocking allowed and no boot set.
            quickStart = true;
        } else if (arg == "--mode") {
            if (!value(&v))
                return false;
            if (v != "knock" && v != "noknock") {
                *error = "--mode needs knock or noknock, not '" + std::string(v) + "'";
                return false;
            }
            noKnock = v == "noknock";
            quickStart = true;
        } else if (arg == "--boot") {
            int n = 0;
            if (!value(&v))
                return false;
            if (!ParseNumber(v, &n) || n < 1 || n > 1500000) {
                *error = "--boot needs a stake from 1 to 1500000, not '" + std::string(v) + "'";
                return false;
            }
            // Stays unset without the option, which lets the caller tell "no stake given" from a
            // real one.
            boot = n;
            quickStart = true;
        } else if (arg == "--language") {
            if (!value(&v))
                return false;
            // The match is exact, capital letter included: "hindi" is refused.
            if (v != "English" && v != "Hindi" && v != "Gujarati") {
                *error = "--language needs English, Hindi or Gujarati, not '" + std::string(v) + "'";
                return false;
            }
            language = std::string(v);
        } else if (arg == "--write-icon") {
            if (!value(&v))
                return false;
            writeIcon = std::string(v);
        } else if (arg == "--icon-size") {
            int n = 0;
            if (!value(&v))
                return false;
            if (!ParseNumber(v, &n) || n < 16 || n > 1024) {
                *error = "--icon-size needs a size from 16 to 1024, not '" + std::string(v) + "'";
                return false;
            }
            iconSize = n;
        } else if (arg == "--resources") {
            if (!value(&v))
                return false;
            resources = std::string(v);
        } else if (arg == "--services") {
            if (!value(&v))
                return false;
            services = std::string(v);
        } else if (arg == "--tap") {
            if (!value(&v))
                return false;
            Action tap;
            // Splits at the first comma: "640,360" gives x 640 and y 360. For "1,2,3" the second
            // part is "2,3", which ParseNumber refuses because of the leftover text. Both edges
            // are allowed, so 0,0 and 1280,720 pass.
            size_t comma = v.find(',');
            if (comma == std::string_view::npos || !ParseNumber(v.substr(0, comma), &tap.x) ||
                !ParseNumber(v.substr(comma + 1), &tap.y) || tap.x < 0 || tap.x > 1280 || tap.y < 0 ||
                tap.y > 720) {
                *error = "--tap needs X,Y inside 1280 x 720, not '" + std::string(v) + "'";
                return false;
            }
            // Taps, back presses and keys share one list, so they are played in the order they
            // were typed.
            actions.push_back(tap);
        } else if (arg == "--back") {
            Action back;
            back.back = true;
            actions.push_back(back);
        } else if (arg == "--key") {
            if (!value(&v))
                return false;
            Action key;
            // Only lower-case letters count, each standing for itself; a capital falls through to
            // the error.
            if (v.size() == 1 && v[0] >= 'a' && v[0] <= 'z')
                key.key = v[0];
            else if (v == "left")
                key.key = engine::EventSystem::kLeft;
            else if (v == "right")
                key.key = engine::EventSystem::kRight;
            else if (v == "up")
                key.key = engine::EventSystem::kUp;
            else if (v == "down")
                key.key = engine::EventSystem::kDown;
            else if (v == "space")
                key.key = engine::EventSystem::kSpace;
            else if (v == "enter")
                key.key = engine::EventSystem::kEnter;
            else {
                *error = "--key needs a letter, left, right, up, down, space or enter, not '" +
                         std::string(v) + "'";
                return false;
            }
            actions.push_back(key);
        } else if (arg == "--data-dir") {
            if (!value(&v))
                return false;
            dataDir = std::string(v);
        } else if (arg == "--seed") {
            uint64_t s = 0;
            if (!value(&v))
                return false;
            // Any value that fits 64 unsigned bits is accepted, 0 included. A minus sign fails,
            // because from_chars takes one only for signed types.
            if (!ParseNumber(v, &s)) {
                *error = "--seed needs a whole number, not '" + std::string(v) + "'";
                return false;
            }
            seed = s;
        } else if (arg == "--width" || arg == "--height") {
            int n = 0;
            if (!value(&v))
                return false;
            // Width and height share the range and the message, with arg naming the one at fault;
            // the line that stores n picks the field by the same name.
            if (!ParseNumber(v, &n) || n < 320 || n > 8192) {
                *error = std::string(arg) + " needs a size from 320 to 8192, not '" + std::string(v) + "'";
                return false;
            }
            (arg == "--width" ? width : height) = n;
        } else {
            *error = "unknown argument '" + std::string(arg) + "'";
            return false;
        }
    }
    // Tests whether a round count was given, not its size. "--stats --simulate 5" and "--simulate
    // 5 --stats" are both refused.
    if (simulate && !notForSimulate.empty()) {
        *error = "--simulate cannot be combined with " + std::string(notForSimulate) +
                 " (a simulation has no window and prints its own figures)";
        return false;
    }
    return true;
}

// One literal joined from many pieces, so each piece needs its own newline. The numbers in it are
// typed out, not taken from the fields: a changed default or range must be changed here too.
std::string Options::Usage() {
    return "Usage: tonk [options]\n"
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
           "  --tap X,Y         with --screenshot: tap a point of the 1280 x 720 picture (from its top\n"
           "                    left) after the frames, then run the frames again; repeatable\n"
           "  --back            with --screenshot: press the back key the same way; repeatable\n"
           "  --key K           with --screenshot: press the key K (a letter, left, right, up, down,\n"
           "                    space or enter) the same way; repeatable\n"

           "  --stats           print start-up time, memory and CPU per frame at exit\n"
           "  --simulate N      play N rounds headless with an autoplayer, check the table, print a summary\n"
           "                    (with --screenshot FILE: the last round's score board to FILE and the\n"
           "                    table in your turn to FILE without its extension + -turn.png; with\n"
           "                    --data-dir it plays on the player kept there, otherwise in a new folder\n"
           "                    of its own that is removed at exit; the boot is 100 unless --boot)\n"
           "  --players 2|3     seats at the table (default 3)\n"
           "  --mode M          knock (default) or noknock\n"
           "  --boot N          the stake of every seat (default: the boot value for your balance)\n";
}
