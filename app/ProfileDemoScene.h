#pragma once

// Scenes that show the profile's panels on their own, to look at them while the menu is built
// around them: "DemoProfile" (the menu's profile badge and the open profile panel with the picture
// chooser), "DemoLanguage" (the first-run language chooser, shown whatever language is stored) and
// "DemoPicker" (the desktop picture browser, opened on the Pictures folder).
class ProfileDemoScene {
  public:
    static constexpr const char* kProfile = "DemoProfile";
    static constexpr const char* kLanguage = "DemoLanguage";
    static constexpr const char* kPicker = "DemoPicker";

    static void Register();
};
