#pragma once
#include "engine/core/GameObject.h"

// The card template: an 88 x 132 card object with its Card component, the child image that shows
// the face or the back, a tap button bound to Card::OnClick, a LayoutElement and a Draggable.
engine::GameObject* BuildCard(engine::GameObject* parent);

// The declare banner template: a banner picture with a Text that shows the message.
engine::GameObject* BuildDeclareBanner(engine::GameObject* parent);

// The chip stack template: chips with a Text child that shows an amount.
engine::GameObject* BuildChipStack(engine::GameObject* parent);

// The spread template: a stripe and a row of cards, with a SpreadCardsGroup.
engine::GameObject* BuildSpreadGroup(engine::GameObject* parent);
