#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Runs a helper program of the desktop (the browser opener, the notification sender) without a
// shell and without ever waiting for it: the program is found on PATH and given its arguments as a
// vector, so no text it is handed is ever read as a command. Its standard input and error are
// /dev/null; its standard output is kept (up to kMaxOutputBytes) for the callback. Children are
// polled once per frame, and a finished one is reaped and its callback run on the main thread.
class ChildProcess {
  public:
    static constexpr size_t kMaxOutputBytes = 64u << 10;
    // The exit status (0 for success; 127 when the program could not be run; 128 + n for signal n)
    // and what it wrote to standard output.
    using Done = std::function<void(int status, const std::string& output)>;

    // Starts argv[0] with the other entries as its arguments. False (and no callback) when it could
    // not be started, with *error (when given) saying why.
    static bool Run(const std::vector<std::string>& argv, Done done, std::string* error = nullptr);
    // Reaps children that have finished; the engine calls it every frame.
    static void Poll();
    // Children still running.
    static size_t running();
    // Whether a program of this name is on PATH (and executable).
    static bool OnPath(const std::string& name);
};

}  // namespace engine
