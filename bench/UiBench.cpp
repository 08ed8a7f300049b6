// Costs of the user-interface layer on a table-sized scene: a hit test, the layout step when nothing
// changed (signature checks only), and placing one row of cards.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {

// 20 rows of 13 cards (each a picture with a child picture) and 200 panels with labels: about
// 780 objects, roughly a full table with its menus built.
engine::GameObject* BuildTable() {
    engine::Engine::Reset();
    engine::GameObject* canvas = engine::Canvas::CreateRoot("Canvas");
    for (int p = 0; p < 200; ++p) {
        engine::GameObject* panel = engine::GameObject::Create("panel", canvas);
        panel->transform().sizeDelta = {40, 20};
        panel->transform().localPosition = {static_cast<float>(p % 20) * 50 - 500, 300, 0};
        panel->AddComponent<engine::Image>();
        panel->AddComponent<engine::Text>()->text = "label";
    }
    for (int r = 0; r < 20; ++r) {
        engine::GameObject* row = engine::GameObject::Create("row", canvas);
        row->transform().sizeDelta = {600, 100};
        row->transform().localPosition = {0, static_cast<float>(r) * 20 - 200, 0};
        row->AddComponent<engine::HorizontalLayoutGroup>()->spacing = -40;
        for (int c = 0; c < 13; ++c) {
            engine::GameObject* card = engine::GameObject::Create("card", row);
            card->transform().sizeDelta = {70, 100};
            card->AddComponent<engine::Image>();
            engine::GameObject* face = engine::GameObject::Create("face", card);
            face->transform().sizeDelta = {70, 100};
            face->AddComponent<engine::Image>();
        }
    }
    engine::LayoutGroup::ForceRebuildLayoutImmediate(canvas);
    return canvas;
}

// A hit test that misses everything: the whole tree is walked.
void BM_RaycastMiss(benchmark::State& state) {
    BuildTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::EventSystem::Raycast({5, 715}));
    engine::Engine::Reset();
}
BENCHMARK(BM_RaycastMiss);

// A hit on a card of the bottom row.
void BM_RaycastCard(benchmark::State& state) {
    BuildTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::EventSystem::Raycast({640, 160}));
    engine::Engine::Reset();
}
BENCHMARK(BM_RaycastCard);

// The layout step of a frame in which no row changed.
void BM_LayoutStepUnchanged(benchmark::State& state) {
    BuildTable();
    engine::LayoutGroup::RebuildDirtyGroups();
    for (auto _ : state)
        engine::LayoutGroup::RebuildDirtyGroups();
    engine::Engine::Reset();
}
BENCHMARK(BM_LayoutStepUnchanged);

// Placing one row of 13 cards.
void BM_RebuildRow(benchmark::State& state) {
    engine::GameObject* canvas = BuildTable();
    auto* group = canvas->GetComponentInChildren<engine::LayoutGroup>();
    for (auto _ : state)
        group->Rebuild();
    engine::Engine::Reset();
}
BENCHMARK(BM_RebuildRow);

}  // namespace

BENCHMARK_MAIN();
