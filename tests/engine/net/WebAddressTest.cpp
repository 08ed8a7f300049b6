/*
 * Checks how a file address becomes a local path and how dot segments are taken out of a path. A
 * refused address comes back as nullopt, which keeps it apart from any path string.
 */
#include "engine/net/WebAddress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using engine::WebAddress;

namespace {

TEST(WebAddressTest, FilePathIsTheLocalAbsolutePathDecoded) {
    struct Case {
        std::string url;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"file:///a/b", "/a/b"},
        {"FILE://LocalHost/a/b", "/a/b"},
        {"file:/a/b", "/a/b"},
        {"file:///a%20b/c%23d.png", "/a b/c#d.png"},
        {"file:///a/./b/../c", "/a/c"},
        {"file:///a?x=1#f", "/a"},
        {"file:///a%zz", "/a%zz"},
        {"file://elsewhere/etc/hostname", std::nullopt},
        {"file:a/b", std::nullopt},
        {"file://", std::nullopt},
        {"file:///a%00b", std::nullopt},
        {"file:///a\nb", std::nullopt},
        {"http://localhost/a", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebAddress::FilePath(c.url), c.path) << c.url;
}

TEST(WebAddressTest, DotSegmentsGoEvenInALongPath) {
    EXPECT_EQ(WebAddress::RemoveDotSegments("/a/b/c/./../../g"), "/a/g");
    // In a relative path ".." takes the segment before it, here "content=5"; a leading ".." with
    // nothing before it is dropped.
    EXPECT_EQ(WebAddress::RemoveDotSegments("mid/content=5/../6"), "mid/6");
    EXPECT_EQ(WebAddress::RemoveDotSegments("/.."), "/");
    EXPECT_EQ(WebAddress::RemoveDotSegments("../a/."), "a/");
    std::string longPath;
    // Each "/seg/.." cancels itself, so 1.4 million characters must shrink to "/end".
    for (int i = 0; i < 200000; ++i)
        longPath.append("/seg/..");
    longPath.append("/end");
    EXPECT_EQ(WebAddress::RemoveDotSegments(longPath), "/end");
}

}  // namespace
