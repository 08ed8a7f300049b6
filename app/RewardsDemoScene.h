#pragma once

// "DemoRewards": the main menu with its rewards part way, to look at them as a player a few days
// in sees them: a spin banked for the wheel, the day's quests part done, one achievement ready to
// claim, one claimed and others under way. It writes those values into the store it runs on (the
// screenshots give it a data folder of its own), then loads the menu as the program does.
// "DemoWheel": the menu with the prize wheel open and turning without end (WheelDemoSpinner), to
// measure what the turning costs.
class RewardsDemoScene {
  public:
    static constexpr const char* kName = "DemoRewards";
    static constexpr const char* kWheel = "DemoWheel";

    static void Register();
};
