#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/scenes/CardTemplate.h"
#include "game/table/Card.h"
#include "game/table/CardModel.h"
#include "game/table/CardSpriteHolder.h"
#include "game/table/Dealer.h"
#include "game/table/MoveObject.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "tests/support/HeadlessFixture.h"

// A bare table without seats: card pictures, the dealer with its card template and counter, the
// stock, the discard pile and the motion component, started (one frame run).
class TableFixture : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        root = engine::Instantiate(Build);
        Step();
    }

    static engine::GameObject* Build(engine::GameObject*) {
        engine::GameObject* root = engine::GameObject::Create("Table");
        root->AddComponent<CardSpriteHolder>()->LoadDefaultSprites();
        root->AddComponent<CardModel>();
        root->AddComponent<MoveObject>();
        auto* dealer = root->AddComponent<Dealer>();
        dealer->cardPrefab = BuildCard;
        engine::GameObject* stockObj = engine::GameObject::Create("Stock", root);
        dealer->deckTransform = stockObj;
        dealer->cardsCounter = engine::GameObject::Create("Counter", stockObj)->AddComponent<engine::Text>();
        auto* stock = root->AddComponent<Stock>();
        stock->stock = stockObj;
        stock->dummy1 = engine::GameObject::Create("Dummy1", stockObj)->AddComponent<engine::Image>();
        auto* waste = root->AddComponent<Waste>();
        waste->wastePileTransform = engine::GameObject::Create("WastePile", root);
        return root;
    }

    // A card object showing v, made from the dealer's template.
    engine::GameObject* MakeCard(const CardValue& v) {
        engine::GameObject* card = engine::Instantiate(BuildCard, root.get());
        card->GetComponent<Card>()->CV = v;
        return card;
    }

    engine::Ref<engine::GameObject> root;
};
