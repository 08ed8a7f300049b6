#pragma once
#include "engine/core/GameObject.h"

class UserDP;

// The picture chooser of the profile panel: a caption and a row of picture buttons that UserDP
// fills (the four built-in pictures, the custom photo when chosen, the add-photo button). Sets the
// chooser's templates and content on userDP. Centred on its parent, 860 x 190 canvas units.
engine::GameObject* BuildAvatarChooser(engine::GameObject* parent, UserDP* userDP);

// One picture button: a white ring (tinted when chosen) with the picture inside ("Image").
engine::GameObject* BuildAvatarButton(engine::GameObject* parent);
// The custom-photo button: the ring, the photo inside ("Image"), and a hidden "Plus" sign with the
// label "Add Photo" that the add-photo button shows.
engine::GameObject* BuildAddAvatarButton(engine::GameObject* parent);
