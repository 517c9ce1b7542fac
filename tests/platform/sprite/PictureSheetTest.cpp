#include "platform/sprite/PictureSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/platform/render/Pictures.h"

namespace ld {
namespace {

// Each picture lands whole in the sheet, apart from the others by the padding, and its frame
// shows exactly its pixels.
TEST(PictureSheetTest, EveryPictureKeepsItsPixelsInAPlaceOfItsOwn) {
    std::vector<std::pair<std::string, RefPtr<Texture>>> pictures = {
        {"marked", test::marked(40, 24)},
        {"tall", test::solid(10, 90, test::kBlue)},
        {"missing", nullptr},
        {"plate", test::solid(6, 6, {0, 0, 0, 170})},
    };
    // Enough wide ones to need a second shelf.
    for (int i = 0; i < 12; ++i) {
        pictures.emplace_back("wide" + std::to_string(i), test::solid(100, 30, test::kGreen));
    }
    RefPtr<PictureSheet> sheet = PictureSheet::pack(pictures, "sheet");
    ASSERT_TRUE(sheet);
    const Texture& all = *sheet->getTexture();
    EXPECT_LE(all.getPixelsWide(), PictureSheet::kMaxWidth);
    EXPECT_EQ(sheet->frame("missing"), nullptr);
    EXPECT_EQ(sheet->frame("none"), nullptr);
    std::vector<Rect> taken;
    for (const auto& [name, picture] : pictures) {
        if (!picture) {
            continue;
        }
        SCOPED_TRACE(name);
        RefPtr<SpriteFrame> f = sheet->frame(name);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->getTexture(), sheet->getTexture());
        Rect r = f->getRect();
        EXPECT_EQ(r.size, picture->getContentSize());
        EXPECT_EQ(f->getOriginalSize(), picture->getContentSize());
        ASSERT_LE(r.maxX(), all.getPixelsWide());
        ASSERT_LE(r.maxY(), all.getPixelsHigh());
        for (int y = 0; y < picture->getPixelsHigh(); ++y) {
            for (int x = 0; x < picture->getPixelsWide(); ++x) {
                ASSERT_EQ(
                    all.pixelAt(static_cast<int>(r.minX()) + x, static_cast<int>(r.minY()) + y),
                    picture->pixelAt(x, y))
                    << x << "," << y;
            }
        }
        // Clear of every other picture by the padding on each side.
        const float p = PictureSheet::kPadding;
        for (const Rect& o : taken) {
            bool apart = r.maxX() + p <= o.minX() - p || o.maxX() + p <= r.minX() - p ||
                         r.maxY() + p <= o.minY() - p || o.maxY() + p <= r.minY() - p;
            EXPECT_TRUE(apart);
        }
        taken.push_back(r);
    }
    EXPECT_EQ(PictureSheet::pack({{"missing", nullptr}}, "empty"), nullptr);
}

}  // namespace
}  // namespace ld
