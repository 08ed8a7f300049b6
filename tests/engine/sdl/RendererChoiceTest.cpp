/*
 * Checks the two decisions behind the choice of renderer: whether a device directory offers a GPU,
 * and whether that answer and a named hint lead to the software renderer or the default one.
 */
#include "engine/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/store/TempDir.h"

namespace {

using engine::RendererChoice;
using Kind = engine::RendererChoice::Kind;

TEST(RendererChoiceTest, SoftwareOnlyWithoutAGpuUnlessARendererIsNamed) {
    struct Case {
        const char* hint;
        bool gpu;
        Kind expected;
    };
    // Null and empty hints both count as no name, so the GPU decides. "software" matches in either
    // case and wins over a GPU, while "opengl" keeps the default even without one.
    const Case cases[] = {
        {nullptr, false, Kind::Software},   {nullptr, true, Kind::Default},
        {"", false, Kind::Software},        {"opengl", false, Kind::Default},
        {"software", true, Kind::Software}, {"SOFTWARE", true, Kind::Software},
        {"opengles2", true, Kind::Default},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RendererChoice::Decide(c.hint, c.gpu), c.expected)
            << (c.hint ? c.hint : "(none)") << (c.gpu ? " with" : " without") << " a GPU";
}

TEST(RendererChoiceTest, AGpuIsARenderDeviceNotACardNode) {
    engine::storetest::TempDir dri;
    // A directory that does not exist gives false, as an empty one does.
    EXPECT_FALSE(RendererChoice::GpuOffered(dri.Path() / "missing"));
    EXPECT_FALSE(RendererChoice::GpuOffered(dri.Path()));
    std::ofstream(dri / "card0").put('x');
    EXPECT_FALSE(RendererChoice::GpuOffered(dri.Path()));
    std::ofstream(dri / "renderD128").put('x');
    EXPECT_TRUE(RendererChoice::GpuOffered(dri.Path()));
}

}  // namespace
