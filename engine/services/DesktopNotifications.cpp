/*
 * Keeps scheduled notifications in memory and, from a hook in the engine's input phase, hands
 * those that are due to a helper program. Initialize must come first, as Schedule refuses
 * everything before it. The helper's callback either records the id the desktop gave, which
 * ClearAllDelivered later uses to close the notification, or falls back to a toast.
 */
#include "engine/services/DesktopNotifications.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/ChildProcess.h"
#include "engine/services/Toast.h"

namespace engine {
namespace {

constexpr const char* kAppName = "Tonk";
const std::vector<std::string> kBus = {"--session", "--dest", "org.freedesktop.Notifications",
                                       "--object-path", "/org/freedesktop/Notifications"};

// The first number in the helper's output: notify-send --print-id writes "7", gdbus "(uint32 7,)".
bool ParseId(const std::string& output, uint32_t* id) {
    // The search starts after the type name, whose own digits would otherwise be read: in "(uint32
    // 7,)" the name is at 1, so the search begins at 7 and finds the 7 at 8 instead of the 32.
    const size_t type = output.find("uint32");
    const size_t at = output.find_first_of("0123456789", type == std::string::npos ? 0 : type + 6);
    if (at == std::string::npos)
        return false;
    *id = static_cast<uint32_t>(std::strtoul(output.c_str() + at, nullptr, 10));
    // An id of 0 counts as none, so it is never recorded for closing.
    return *id != 0;
}

void ShowInGame(const LocalNotification& n) {
    Toast::Show(n.title + "\n" + n.body);
}

}  // namespace

DesktopNotifications::~DesktopNotifications() {
    // The hook's function captures this, so it must be removed before the object goes. A hook_ of
    // 0 means that none was added.
    if (hook_)
        Engine::RemoveHook(hook_);
}

void DesktopNotifications::Initialize() {
    if (initialized_)
        return;
    initialized_ = true;
    hook_ = Engine::AddHook(Engine::Phase::Input, [this] { DeliverDue(); });
}

bool DesktopNotifications::Schedule(const LocalNotification& notification) {
    if (!initialized_)
        return false;
    // A time equal to the present second is refused too; only a later one is kept.
    if (notification.fireAt.WallSeconds() <= DateClock::LocalNow().WallSeconds()) {
        Debug::Log("The notification \"" + notification.title + "\" for " + notification.fireAt.ToString() +
                   " is past its time and is not delivered");
        return false;
    }
    pending_.push_back(notification);
    return true;
}

void DesktopNotifications::DeliverDue() {
    if (pending_.empty())
        return;
    const long long now = DateClock::LocalNow().WallSeconds();
    // Due entries leave pending_ before the first is shown, so each is delivered once. After a
    // long frame several may come due together.
    std::vector<LocalNotification> due;
    std::erase_if(pending_, [&](const LocalNotification& n) {
        if (n.fireAt.WallSeconds() > now)
            return false;
        due.push_back(n);
        return true;
    });
    for (const LocalNotification& n : due)
        Show(n);
}

void DesktopNotifications::Show(const LocalNotification& n) {
    // The callback holds its own share of the id list and a copy of the notification, and never
    // touches this, which may be gone when the helper ends.
    std::shared_ptr<std::vector<uint32_t>> shown = shown_;
    auto done = [shown, n](int status, const std::string& output) {
        uint32_t id = 0;
        // Success without a readable id still counts as shown: no toast follows, but there is
        // nothing to close later.
        if (status == 0 && ParseId(output, &id))
            shown->push_back(id);
        else if (status != 0)
            ShowInGame(n);
    };
    std::vector<std::string> argv;
    if (ChildProcess::OnPath("notify-send")) {
        // The "--" ends the options, so a title that begins with a dash is still taken as text.
        argv = {"notify-send", std::string("--app-name=") + kAppName, "--print-id", "--", n.title, n.body};
    } else if (ChildProcess::OnPath("gdbus")) {
        argv = {"gdbus", "call"};
        argv.insert(argv.end(), kBus.begin(), kBus.end());
        argv.insert(argv.end(),
                    {"--method", "org.freedesktop.Notifications.Notify", VariantString(kAppName), "0",
                     VariantString(""), VariantString(n.title), VariantString(n.body), "[]", "{}", "-1"});
    }
    // When Run fails no callback comes, so the toast is shown here; otherwise the callback
    // decides.
    if (argv.empty() || !ChildProcess::Run(argv, done))
        ShowInGame(n);
}

void DesktopNotifications::ClearAllDelivered() {
    if (!shown_->empty() && ChildProcess::OnPath("gdbus")) {
        for (uint32_t id : *shown_) {
            std::vector<std::string> argv = {"gdbus", "call"};
            argv.insert(argv.end(), kBus.begin(), kBus.end());
            argv.insert(argv.end(),
                        {"--method", "org.freedesktop.Notifications.CloseNotification", std::to_string(id)});
            ChildProcess::Run(argv, nullptr);
        }
    }
    shown_->clear();
}

std::string DesktopNotifications::VariantString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace engine
