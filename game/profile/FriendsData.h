#pragma once
#include "engine/core/Component.h"

// The scene's place for the player's friends from a social network; it has no behaviour.
class FriendsData : public engine::Component {};
