#pragma once
#include "art/Sound.h"

// The shared enumerations of the card table and the app around it. All are 32-bit integers with
// fixed values: stored settings and sound tables depend on them.
namespace Enums {

enum class GameState : int { None = 0, Running = 1, Knock = 2, Tonk = 3, AutoTonk = 4, AutoKnock = 5 };
enum class GameMode : int { Knock = 0, NoKnock = 1 };
enum class Meld : int { None = 0, Run = 1, Set = 2, DeadWood = 3 };
// The sound effects, listed once with the art that makes them (CardDeal 0 to DiamondSparkle 13).
using Sound = art::Sound;
enum class ThemeItem : int { CardFace = 1, CardBack = 2, Background = 3, Table = 4 };
enum class Language : int { English = 0, Hindi = 1, Gujarati = 2 };
enum class InterstitialAd : int { AudienceNetwork = 0, AdMob = 1, Random = 2 };
enum class Direction : int { ClockWise = 0, AntiClockWise = 1 };
enum class BidPanelType : int { Button = 0, Slider = 1 };

}  // namespace Enums
