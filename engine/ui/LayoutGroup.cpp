#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutElement.h"

namespace engine {
namespace {

// Every enabled group on an active object; the layout step walks this instead of the whole tree.
std::vector<Ref<LayoutGroup>>& ActiveGroups() {
    // Being local to the function, the list is created on first use, whatever order the program's
    // other statics are set up in.
    static std::vector<Ref<LayoutGroup>> groups;
    return groups;
}

const bool kStaticsReset = Statics::Register([] { ActiveGroups().clear(); });

// A root object has depth 0. The object itself must not be null.
int Depth(const GameObject* g) {
    int d = 0;
    for (; g->parent(); g = g->parent())
        ++d;
    return d;
}

// Rebuilds deepest first, so an inner row is placed before the row that holds it.
void RebuildDeepestFirst(std::vector<LayoutGroup*>& groups) {
    // Depths are worked out once, before sorting. The stable sort keeps groups of equal depth in
    // the order they came in.
    std::vector<std::pair<int, LayoutGroup*>> byDepth;
    byDepth.reserve(groups.size());
    for (LayoutGroup* g : groups)
        byDepth.emplace_back(Depth(g->gameObject()), g);
    std::stable_sort(byDepth.begin(), byDepth.end(), [](auto& a, auto& b) { return a.first > b.first; });
    // The groups are held as Refs and tested again at their turn, so one whose Ref has become
    // empty by then is skipped.
    std::vector<Ref<LayoutGroup>> refs;
    for (auto& [depth, g] : byDepth)
        refs.emplace_back(g);
    for (auto& ref : refs)
        if (ref)
            ref->Rebuild();
}

// Finds the first enabled LayoutElement, or null when there is none. The full list is fetched only
// if the first element is disabled.
const LayoutElement* ElementOf(const GameObject* child) {
    const LayoutElement* first = child->GetComponent<LayoutElement>();
    if (!first || first->enabled())
        return first;
    for (LayoutElement* e : child->GetComponents<LayoutElement>())  // rare: the first one is disabled
        if (e->enabled())
            return e;
    return nullptr;
}

// The size a child occupies in the row: its preferred size where set, else its rect's size (e is
// the child's ElementOf).
Vec2 CellSize(const GameObject* child, const LayoutElement* e) {
    Vec2 s = child->transform().size();
    if (e) {
        if (e->preferredWidth > 0)
            s.x = e->preferredWidth;
        if (e->preferredHeight > 0)
            s.y = e->preferredHeight;
    }
    return s;
}

// 0 for left/lower, 0.5 for centre, 1 for right/upper.
float HorizontalFraction(Text::Alignment a) {
    // The alignments count row by row, three to a row: value 5 is column 2 and row 1, so it gives
    // 1 here and 0.5 in VerticalFraction.
    int col = static_cast<int>(a) % 3;
    return col * 0.5f;
}
float VerticalFraction(Text::Alignment a) {
    int row = static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
    return 1.0f - row * 0.5f;
}

uint32_t Word(float f) {
    return std::bit_cast<uint32_t>(f);
}

// A signature comes in blocks of words: the group's own, then one for each child it places.
template <size_t N>
using Block = std::array<uint32_t, N>;

// Collects the words of a group's signature.
struct Words {
    std::vector<uint32_t>& out;
    bool done() const { return false; }
    template <size_t N>
    void Add(const Block<N>& block) {
        out.insert(out.end(), block.begin(), block.end());
    }
};

// Compares the words of a group's signature, as they come, with those kept: no list is made. The
// differences are gathered without a branch per word (every group is checked every frame and
// almost none has changed), and whether the kept words last is asked once a block; the walk stops
// only once they run out.
struct SameWords {
    explicit SameWords(const std::vector<uint32_t>& kept) : at(kept.data()), end(kept.data() + kept.size()) {}
    const uint32_t* at;
    const uint32_t* end;
    uint32_t differ = 0;
    bool longer = false;
    bool done() const { return longer; }
    template <size_t N>
    void Add(const Block<N>& block) {
        if (static_cast<size_t>(end - at) < N) {
            longer = true;
            return;
        }
        for (size_t i = 0; i < N; ++i)
            differ |= at[i] ^ block[i];
        at += N;
    }
    bool Matches() const { return !longer && differ == 0 && at == end; }
};

}  // namespace

void LayoutGroup::OnEnable() {
    ActiveGroups().emplace_back(this);
    dirty_ = true;
}

void LayoutGroup::OnDisable() {
    // Entries whose Ref has become empty are dropped along with this group.
    std::erase_if(ActiveGroups(), [this](const Ref<LayoutGroup>& r) { return !r || r == this; });
}

void LayoutGroup::Rebuild() {
    Transform& t = transform();
    Vec2 size = t.size();
    float left = -t.pivot.x * size.x + paddingLeft;
    float bottom = -t.pivot.y * size.y + paddingBottom;
    float right = -t.pivot.x * size.x + size.x - paddingRight;
    float top = -t.pivot.y * size.y + size.y - paddingTop;
    float innerW = right - left, innerH = top - bottom;

    // Kept buffers: the hands rebuild their rows many times a turn, and placing calls out to
    // nothing that could rebuild another group meanwhile.
    static thread_local std::vector<GameObject*> row;
    static thread_local std::vector<Vec2> cells;
    row.clear();
    cells.clear();
    for (const Member& m : Members()) {
        if (m.element && m.element->ignoreLayout)
            continue;
        row.push_back(m.child);
        cells.push_back(CellSize(m.child, m.element));
    }
    if (reverseArrangement) {
        std::reverse(row.begin(), row.end());
        std::reverse(cells.begin(), cells.end());
    }

    float total = 0;
    for (const Vec2& cell : cells)
        total += axis == Axis::Horizontal ? cell.x : cell.y;
    if (!row.empty())
        total += spacing * static_cast<float>(row.size() - 1);

    float fx = HorizontalFraction(childAlignment), fy = VerticalFraction(childAlignment);
    // Horizontal rows run left to right; vertical columns run top to bottom.
    float cursor =
        axis == Axis::Horizontal ? left + (innerW - total) * fx : top - (innerH - total) * (1 - fy);
    for (size_t i = 0; i < row.size(); ++i) {
        Vec2 cell = cells[i];
        float x0, y0;  // the lower-left corner of the child's cell, in the group's local space
        if (axis == Axis::Horizontal) {
            x0 = cursor;
            y0 = bottom + (innerH - cell.y) * fy;
            cursor += cell.x + spacing;
        } else {
            y0 = cursor - cell.y;
            x0 = left + (innerW - cell.x) * fx;
            cursor -= cell.y + spacing;
        }
        Transform& ct = row[i]->transform();
        Vec2 target{x0 + ct.pivot.x * cell.x, y0 + ct.pivot.y * cell.y};
        // localPosition is measured from the child's anchor reference; LocalToParent's translation is
        // that reference plus localPosition.
        Affine2 m = ct.LocalToParent();
        Vec2 reference{m.tx - ct.localPosition.x, m.ty - ct.localPosition.y};
        ct.localPosition = {target.x - reference.x, target.y - reference.y, ct.localPosition.z};
    }
    dirty_ = false;
    signature_.clear();
    if (signature_.capacity() == 0)
        signature_.reserve(32);  // a short row's words at once: the bots make groups all the time
    Words words{signature_};
    Signature(words);
}

template <class Sink>
void LayoutGroup::Signature(Sink& h) const {
    const Transform& t = transform();
    const Vec2 size = t.size();
    h.Add(Block<10>{Word(size.x), Word(size.y), Word(t.pivot.x), Word(t.pivot.y),
                    static_cast<uint32_t>(axis) | static_cast<uint32_t>(childAlignment) << 8 |
                        static_cast<uint32_t>(reverseArrangement) << 16,
                    Word(spacing), Word(paddingLeft), Word(paddingRight), Word(paddingTop),
                    Word(paddingBottom)});
    for (const Member& m : Members()) {
        if (h.done())
            break;
        const GameObject* c = m.child;
        const LayoutElement* e = m.element;
        if (e && e->ignoreLayout)
            continue;
        const Transform& ct = c->transform();
        Vec2 cell = ct.size();
        if (e && e->preferredWidth > 0)
            cell.x = e->preferredWidth;
        if (e && e->preferredHeight > 0)
            cell.y = e->preferredHeight;
        h.Add(Block<10>{c->handleSlot(), c->handleGeneration(), Word(cell.x), Word(cell.y), Word(ct.pivot.x),
                        Word(ct.pivot.y), Word(ct.anchorMin.x), Word(ct.anchorMin.y), Word(ct.anchorMax.x),
                        Word(ct.anchorMax.y)});
    }
}

const std::vector<LayoutGroup::Member>& LayoutGroup::Members() const {
    const uint64_t version = World::Get().orderVersion();
    if (membersMade_ && membersVersion_ == version)
        return members_;
    return CollectMembers(version);
}

// Apart from Members, so that its kept answer, given several times a frame, is a compare and a
// return without the setting up this walk needs.
const std::vector<LayoutGroup::Member>& LayoutGroup::CollectMembers(uint64_t version) const {
    members_.clear();
    const GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* c = self->child(i);
        if (c->activeSelf())
            members_.push_back({c, ElementOf(c)});
    }
    membersVersion_ = version;
    membersMade_ = true;
    return members_;
}

void LayoutGroup::CheckForChanges() {
    if (dirty_)
        return;
    SameWords now{signature_};
    Signature(now);
    if (!now.Matches())
        dirty_ = true;
}

void LayoutGroup::RebuildDirtyGroups() {
    auto& all = ActiveGroups();
    // Empty Refs must go first, as the loop below uses each pointer without a test.
    std::erase_if(all, [](const Ref<LayoutGroup>& r) { return !r; });
    std::vector<LayoutGroup*> dirty;
    for (auto& ref : all) {
        LayoutGroup* g = ref.get();
        if (!g->isActiveAndEnabled())
            continue;
        g->CheckForChanges();
        if (g->dirty())
            dirty.push_back(g);
    }
    // Rebuilding starts after all the checks. It writes only positions, which no signature holds,
    // so an inner rebuild cannot make an outer group dirty.
    RebuildDeepestFirst(dirty);
}

void LayoutGroup::ForceRebuildLayoutImmediate(GameObject* root) {
    if (!root)
        return;
    // Neither the dirty flag nor the signature is consulted, so unchanged groups are placed again
    // too.
    std::vector<LayoutGroup*> groups = root->GetComponentsInChildren<LayoutGroup>();
    RebuildDeepestFirst(groups);
}

}  // namespace engine
