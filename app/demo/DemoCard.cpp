/*
 * Turns pointer events into moves of a card between rows. The start of a drag records the row left
 * and the grip offset, each drag step applies that offset, and the end picks a row and a sibling
 * index. Rows place their cards through a layout group, so the row left and the row joined are
 * both marked dirty.
 */
#include "app/demo/DemoCard.h"

#include "app/demo/DemoScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

void DemoCard::SetLifted(bool on) {
    lifted = on;
    if (face)
        face->transform().localPosition.y = on ? kLift : 0;
}

void DemoCard::MarkDirty(engine::GameObject* row) {
    if (!row)
        return;
    if (auto* group = row->GetComponent<engine::LayoutGroup>())
        group->SetDirty();
}

void DemoCard::OnPointerClick(engine::PointerEventData& e) {
    if (e.dragging)
        return;
    SetLifted(!lifted);
    DemoScene::PlaySound(1);
}

void DemoCard::OnBeginDrag(engine::PointerEventData& e) {
    engine::GameObject* self = gameObject();
    home_ = self->parent();
    SetLifted(false);
    // With the card at x 100 and the pointer at 90, grab_.x is 10; OnDrag adds it back, so the
    // card does not jump to the pointer.
    grab_ = self->transform().position().xy() - e.position;
    if (dragLayer) {
        self->SetParent(dragLayer.get(), true);
        self->SetAsLastSibling();
    }
    MarkDirty(home_.get());
    DemoScene::PlaySound(1);
}

void DemoCard::OnDrag(engine::PointerEventData& e) {
    engine::Transform& t = transform();
    t.SetPosition({e.position.x + grab_.x, e.position.y + grab_.y, t.localPosition.z});
}

void DemoCard::OnEndDrag(engine::PointerEventData& e) {
    // The row the card came from stands unless a row under the pointer replaces it.
    engine::GameObject* target = home_.get();
    for (auto& row : rows)
        if (row && row->transform().ContainsWorldPoint(e.position))
            target = row.get();
    if (!target)
        return;
    // The card goes in before the first card whose centre lies to the right of the pointer.
    int place = 0;
    for (engine::GameObject* other : target->children())
        if (other->transform().position().x < e.position.x)
            ++place;
    gameObject()->SetParent(target, true);
    gameObject()->SetSiblingIndex(place);
    MarkDirty(target);
    DemoScene::PlaySound(3);
}
