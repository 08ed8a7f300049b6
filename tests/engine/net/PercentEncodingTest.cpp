/*
 * Pins percent-encoding byte by byte: a table runs each text through both encoders, then escapes,
 * whole and broken, are decoded, and last a text of nine mebibytes is encoded. The tests share no
 * state and may run in any order.
 */
#include "engine/net/PercentEncoding.h"

#include <gtest/gtest.h>

#include <string>

using engine::PercentEncoding;

namespace {

TEST(PercentEncodingTest, KeepsOnlyUnreservedBytesInAPartAndSlashesInAPath) {
    struct Case {
        // Held as std::string and not as char pointers, so the row with a zero byte in its middle
        // keeps all three bytes.
        std::string text, part, path;
    };
    const Case cases[] = {
        {"", "", ""},
        {"com.example.app_2~x-y", "com.example.app_2~x-y", "com.example.app_2~x-y"},
        {"Pub Name&q=1", "Pub%20Name%26q%3D1", "Pub%20Name%26q%3D1"},
        {"/a b/c#d.png", "%2Fa%20b%2Fc%23d.png", "/a%20b/c%23d.png"},
        {"//x/", "%2F%2Fx%2F", "//x/"},
        {"\xe0\xa4\x95+%", "%E0%A4%95%2B%25", "%E0%A4%95%2B%25"},
        {std::string("a\0b", 3), "a%00b", "a%00b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentEncoding::Encode(c.text), c.part) << c.text;
        EXPECT_EQ(PercentEncoding::EncodePath(c.text), c.path) << c.text;
    }
}

TEST(PercentEncodingTest, DecodingTurnsEachPairOfHexDigitsBackAndLeavesALoneSign) {
    EXPECT_EQ(PercentEncoding::Decode("%2Fa%20b%2fc%E0%A4%95"), "/a b/c\xe0\xa4\x95");
    EXPECT_EQ(PercentEncoding::Decode("100%"), "100%");
    EXPECT_EQ(PercentEncoding::Decode("%4"), "%4");
    EXPECT_EQ(PercentEncoding::Decode("%zz%41"), "%zzA");
    // The explicit length carries the zero byte into the string; without it the literal would end
    // after the first letter.
    std::string all("a\0b", 3);
    all.append("#%+/~");
    EXPECT_EQ(PercentEncoding::Decode(PercentEncoding::Encode(all)), all);
}

TEST(PercentEncodingTest, AVeryLongTextIsEncodedWhole) {
    std::string text(9u << 20, 'a');
    text[(1u << 20) - 1] = ' ';
    text.back() = '#';
    const std::string out = PercentEncoding::Encode(text);
    // Two bytes are escaped and each grows from one character to three, hence four more.
    ASSERT_EQ(out.size(), text.size() + 4);
    EXPECT_EQ(out.substr((1u << 20) - 2, 5), "a%20a");
    EXPECT_EQ(out.substr(out.size() - 4), "a%23");
}

}  // namespace
