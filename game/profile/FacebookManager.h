#pragma once
#include "engine/core/Component.h"

// The scene's place for a social-network sign-in; it has no behaviour.
class FacebookManager : public engine::Component {};
