// The log: plain text on standard error, the exact text (tags included) for a sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/RichTextTags.h"

namespace engine {
namespace {

// Strip ignores the case of a tag, takes a colour bare or in either kind of quotes, and does not
// ask for a matching closing tag. In "<<b>>" just the inner part is a tag, so the outer signs
// stay.
TEST(RichTextTagsTest, TakesOutTheLabelsTagsAndKeepsEverythingElse) {
    struct Case {
        const char* text;
        const char* plain;
    };
    const std::vector<Case> cases = {
        {"<color=red>String table x is not valid JSON</color>", "String table x is not valid JSON"},
        {"<COLOR=#ff8800>a</Color> <b>b</B> <color=\"#11223344\">c</color> <color='green'>d", "a b c d"},
        {"<color=orange>BuyItem: no look 3 of kind 1", "BuyItem: no look 3 of kind 1"},
        // Not tags: kept as they are.
        {"2 < 3 and 4 > 1", "2 < 3 and 4 > 1"},
        {"<color=>x</colour> <i>y</i> <color=red x> <html>",
         "<color=>x</colour> <i>y</i> <color=red x> <html>"},
        {"unclosed <color=red", "unclosed <color=red"},
        {"<<b>>", "<>"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichTextTags::Strip(c.text), c.plain) << c.text;
}

// With no sink set, the level shows as a prefix on standard error: "error: ", "warning: ", or
// nothing for Log. The sink gets the level as an argument of its own, so its line has no prefix.
TEST(DebugLogTest, StandardErrorHasThePlainTextAndASinkTheExactText) {
    Debug::SetEnabled(true);
    testing::internal::CaptureStderr();
    Debug::LogError("<color=red>String table x is too large</color>");
    Debug::LogWarning("<color=orange>No look 4</color> of <b>kind</b> 2 < 3");
    Debug::Log("plain");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "error: String table x is too large\nwarning: No look 4 of kind 2 < 3\nplain\n");

    std::vector<std::string> lines;
    Debug::SetSink([&lines](Debug::Level, const std::string& line) { lines.push_back(line); });
    Debug::LogError("<color=red>String table x is too large</color>");
    EXPECT_EQ(lines, std::vector<std::string>{"<color=red>String table x is too large</color>"});
    // The sink refers to the local vector, so it has to be taken off before the test returns.
    Debug::SetSink({});
    Debug::SetEnabled(false);
}

}  // namespace
}  // namespace engine
