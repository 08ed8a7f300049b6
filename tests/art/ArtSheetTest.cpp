/*
 * Renders whole sprites, composites included, into plain pictures with ArtSheet and looks at the
 * pixels. One test examines a single card face; the other checks a grid of faces and, when an
 * environment variable names a folder, writes contact sheets through PngWriter. The kinds have to
 * be registered before anything is rendered, which SetUp does for each test.
 */
#include "art/ArtSheet.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "art/ArtLibrary.h"
#include "art/PngWriter.h"

namespace {

using art::ArtLibrary;
using art::ArtSheet;

class ArtSheetTest : public ::testing::Test {
  protected:
    void SetUp() override { ArtLibrary::RegisterAll(); }
};

// Counts pixels close to a colour.
int Near(const engine::Picture& p, uint32_t rgb, int tolerance) {
    int n = 0;
    for (uint32_t px : p.pixels()) {
        int d = 0;
        for (int s = 8; s < 32; s += 8)
            d += std::abs(static_cast<int>((px >> s) & 0xff) - static_cast<int>((rgb >> s) & 0xff));
        // Only fully opaque pixels count, which leaves out blended outer edges. The tolerance is
        // for the three channels together: 30 allows 10 in each, or 30 in one.
        n += (px & 0xff) == 255 && d <= tolerance;
    }
    return n;
}

// A suit takes 13 indices and begins with the two, so 13 * 2 + 3 = 29 is the fourth card, the
// five, of suit 2.
TEST_F(ArtSheetTest, CompositeFaceRendersItsTintedPipsAndRankText) {
    // Five of hearts, classic: white card, red pips; the stroke font draws the rank in red too.
    auto pic = ArtSheet::Render({ArtLibrary::FaceKind(0), 13 * 2 + 3, 88, 132}, 88, 132);
    ASSERT_EQ(pic.width(), 88);
    EXPECT_GT(Near(pic, 0xFFFFFFFFu, 30), 88 * 132 / 3);
    EXPECT_GT(Near(pic, 0xD32027FFu, 90), 200);
    // The rank in the top left corner.
    int corner = 0;
    // Looks for strong red with weak green in a patch 14 wide and 16 high. White paper has strong
    // green too, so it is not counted.
    for (int y = 4; y < 20; ++y)
        for (int x = 2; x < 16; ++x)
            corner += (pic.at(x, y) >> 24) > 150 && ((pic.at(x, y) >> 16) & 0xff) < 120;
    EXPECT_GT(corner, 10);
    // Corners outside the rounded card stay transparent.
    EXPECT_EQ(pic.at(0, 0) & 0xff, 0u);
}

TEST_F(ArtSheetTest, SheetsHaveTheirGridSizeAndAreWrittenWhenAskedTo) {
    auto faces = ArtSheet::Faces(1, 40, 60);
    // Thirteen ranks across and four suits down. The sheet must be larger than the bare cells, 520
    // x 240 here.
    EXPECT_GT(faces.width(), 13 * 40);
    EXPECT_GT(faces.height(), 4 * 60);
    EXPECT_TRUE(ArtSheet::Render({"no_such_kind", 0, 1, 1}, 10, 10).empty());
    // Set TONK_ART_SHEET_DIR to a folder to get every contact sheet as a PNG to look at.
    const char* dir = std::getenv("TONK_ART_SHEET_DIR");
    // GTEST_SKIP leaves the test at once, so the checks above have run but nothing is written.
    if (!dir)
        GTEST_SKIP() << "TONK_ART_SHEET_DIR not set";
    // The folder must exist already, because Write returns false for a path in a missing one.
    for (int d = 0; d < ArtLibrary::kCardFaceDesigns; ++d) {
        EXPECT_TRUE(art::PngWriter::Write(ArtSheet::Faces(d, 160, 240),
                                          std::string(dir) + "/faces_" + std::to_string(d) + ".png"));
        EXPECT_TRUE(art::PngWriter::Write(ArtSheet::Faces(d, 88, 132),
                                          std::string(dir) + "/faces_small_" + std::to_string(d) + ".png"));
    }
    struct Sheet {
        const char* kind;
        int w, h, columns;
    };
    for (Sheet s :
         {Sheet{"card_back", 160, 240, 6}, Sheet{"avatar", 96, 96, 12}, Sheet{"background", 320, 180, 2},
          Sheet{"table", 400, 250, 2}, Sheet{"chip", 100, 140, 6}, Sheet{"chest", 200, 200, 2},
          Sheet{"wheel", 400, 400, 1}, Sheet{"wheel_pointer", 100, 100, 1}, Sheet{"button", 240, 80, 4},
          Sheet{"panel", 240, 160, 4}, Sheet{"icon", 96, 96, 9}, Sheet{"ring", 120, 120, 3},
          Sheet{"glow", 120, 120, 2}, Sheet{"banner", 360, 100, 2}, Sheet{"court", 116, 100, 8}}) {
        // The count is looked up in Kinds(), so a sheet grows with the library; a kind not listed
        // there would leave it at 0.
        int count = 0;
        for (const auto& k : ArtLibrary::Kinds())
            if (k.name == s.kind)
                count = k.count;
        EXPECT_TRUE(art::PngWriter::Write(ArtSheet::Kind(s.kind, count, s.w, s.h, s.columns),
                                          std::string(dir) + "/" + s.kind + ".png"));
    }
}

}  // namespace
