// F11 on an X display with no window manager: nobody acts on the full-screen request SDL sends, so
// the window itself must be laid over the display, or the picture is drawn for the display's size
// into the old, smaller window and comes out cropped.
// gtest before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "engine/sdl/SdlWindow.h"

// SDL's X11 video talks to the session bus through libdbus, which keeps an allocation of its own to
// the end of the process: not ours to free, so the leak check of the sanitizer build passes it by.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// An Xvfb server of its own, on the display number it picks.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its number and a line end once it takes connections, maybe in pieces.
        std::string number;
        char c = 0;
        while (number.size() < 8) {
            ssize_t n = read(fds[0], &c, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty() && c == '\n')
            name_ = std::string(":").append(number);
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

// The window's size as the X server has it, which is what the player sees.
void ServerSize(SDL_Window* window, int* w, int* h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes), 0);
    *w = attributes.width;
    *h = attributes.height;
}

// Pumps SDL's events until the server has the window at this size, or two seconds have passed
// (the server answers in its own time, later on a busy machine); true when it got there.
bool ServerReaches(SDL_Window* window, int w, int h) {
    for (int i = 0; i < 400; ++i) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        int sw = 0, sh = 0;
        ServerSize(window, &sw, &sh);
        if (sw == w && sh == h)
            return true;
        SDL_Delay(5);
    }
    return false;
}

TEST(FullScreenTest, WithNoWindowManagerTheWindowCoversTheDisplayAndComesBack) {
    if (system("command -v Xvfb >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no Xvfb";
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty());
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        engine::SdlWindow window;
        std::string error;
        engine::SdlWindow::Settings settings;
        settings.width = 640;
        settings.height = 360;
        ASSERT_TRUE(window.Open(settings, &error)) << error;
        EXPECT_TRUE(ServerReaches(window.window(), 640, 360));

        window.ToggleFullScreen();
        EXPECT_TRUE(ServerReaches(window.window(), 1600, 900));
        // What the renderer draws for is what the server shows.
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(window.renderer(), &outW, &outH);
        EXPECT_EQ(outW, 1600);
        EXPECT_EQ(outH, 900);

        window.ToggleFullScreen();
        EXPECT_TRUE(ServerReaches(window.window(), 640, 360));
    }
    SDL_Quit();
}

}  // namespace
