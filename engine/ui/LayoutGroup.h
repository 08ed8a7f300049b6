#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {

class LayoutElement;

// Places its active children in a row (Horizontal) or a column (Vertical), in sibling order, with
// spacing and padding; children with an ignoring LayoutElement are skipped. Marked dirty when its
// children change; dirty groups rebuild in the frame's layout step, or at once with Rebuild().
class LayoutGroup : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    explicit LayoutGroup(Axis axis = Axis::Horizontal) : axis(axis) {}

    Axis axis;
    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    // Where the row sits in the rect when it is shorter than the rect (UpperLeft..LowerRight).
    Text::Alignment childAlignment = Text::Alignment::MiddleCenter;
    // Reverses the placement order (the last child first).
    bool reverseArrangement = false;

    void SetDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Places the children now.
    void Rebuild();
    // Rebuilds every layout group on this object and below, deepest first, now.
    static void ForceRebuildLayoutImmediate(GameObject* root);

    // Marks the group dirty when its active children, their order or sizes, its own rect or its
    // settings differ from what the last rebuild placed.
    void CheckForChanges();
    // The layout step: checks every active group for changes and rebuilds the dirty ones, deepest first.
    static void RebuildDirtyGroups();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // What the placement depends on, word by word, given to the sink (compared whole, so no change
    // goes unseen).
    template <class Sink>
    void Signature(Sink& sink) const;

    // The active children in sibling order, each with its layout element (or null). Which children
    // there are, whether they are active and which components they have can change only with the
    // world's order version, so the list is kept until that moves; their rects and the elements'
    // settings are read anew each time.
    struct Member {
        GameObject* child;
        const LayoutElement* element;
    };
    const std::vector<Member>& Members() const;
    [[gnu::noinline]] const std::vector<Member>& CollectMembers(uint64_t version) const;

    bool dirty_ = true;
    std::vector<uint32_t> signature_;
    mutable std::vector<Member> members_;
    mutable uint64_t membersVersion_ = 0;
    mutable bool membersMade_ = false;
};

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup : public LayoutGroup {
  public:
    VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

}  // namespace engine
