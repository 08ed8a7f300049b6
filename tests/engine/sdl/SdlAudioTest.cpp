// Opening the sound device where there may be none: the program says so in one line of its own and
// the sound library's error lines stay quiet.
#include "engine/sdl/SdlAudio.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Runs Open in a child process with the given audio driver and returns what it wrote to stderr.
std::string StderrOfOpen(const char* driver) {
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        setenv("SDL_AUDIODRIVER", driver, 1);
        engine::SdlAudio audio;
        audio.Open();
        audio.Close();
        std::fflush(stderr);
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

TEST(SdlAudioTest, NoSoundDeviceGivesOneLineAndNoLibraryNoise) {
    // ALSA is what a desktop without a sound server falls back to; where it finds a card, it opens
    // and nothing is written at all.
    const std::string err = StderrOfOpen("alsa");
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    int lines = 0;
    for (char c : err)
        lines += c == '\n';
    EXPECT_LE(lines, 1) << err;
}

// SDL's dummy driver takes the mix as a device would: a clip is converted once, however often it
// plays, and closing stops the voices and lets the clips go.
TEST(SdlAudioTest, ClipsAreConvertedOnceAndPlayOnTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    const engine::SoundClip click("click", 22050, std::vector<int16_t>(2205, 8000));
    for (int i = 0; i < 20; ++i)
        audio.Play(click);
    audio.Play(engine::SoundClip("silence", 22050, std::vector<int16_t>{}));
    EXPECT_EQ(audio.convertedCount(), 1u);
    audio.Close();
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(audio.convertedCount(), 0u);
}

}  // namespace
