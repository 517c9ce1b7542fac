/*
 * Gives widget tests an engine in which pictures come from memory and not from disk. SetUp points
 * the resource root at an empty folder, clears the shared caches, fills them with plain textures
 * and digit frames, and then starts the log and an empty scene. TearDown clears the same shared
 * state, so nothing passes to the next test. Derived fixtures call this SetUp before their own
 * work and this TearDown after it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "platform/scene/Scene.h"
#include "platform/sprite/SpriteFrame.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/Texture.h"
#include "platform/sprite/TextureCache.h"
#include "support/HeadlessFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ld::test {

/// A headless engine with small made-up pictures under the game names the widgets load, a
/// "golden" digit font of 10 × 12 frames, a running scene and the log kept.
class UiFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Only the pictures below exist: a missing one must not be found in the game's own.
        FileUtils::getInstance().setResourceRoot(emptyRoot.path());
        // The caches are shared by the whole process, and a picture left from an earlier test
        // would hide a missing entry in the table below.
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        const struct {
            const char* name;
            int w, h;
        } pictures[] = {
            {"ui/win/win_0.png", 70, 103},
            {"ui/win/win_2.png", 48, 336},
            {"ui/other/other_2.png", 47, 40},
            {"ui/titleBack/titleBack_1.png", 90, 40},
            {"ui/titleBack/titleBack_2.png", 165, 67},
            {"ui/other/other_9.png", 75, 30},
            {"ui/other/other_15.png", 60, 24},
            {"ui/panel/panel_0.png", 39, 56},
            {"ui/panel/panel_1.png", 44, 50},
            {"ui/panel/panel_3.png", 49, 34},
            {"ui/panel/panel_4.png", 30, 32},
            {"ui/btn/btn_0.png", 60, 76},
            {"ui/btn/btn_3.png", 61, 76},
            {"ui/btn/btn_4.png", 62, 62},
            {"ui/btn/btn_6.png", 63, 48},
            {"ui/langImg/00012.png", 70, 30},
            {"ui/langImg/00034.png", 90, 28},
            {"ui/langImg/00035.png", 80, 26},
            {"ui/icon/00005.png", 40, 40},
            {"ui/icon/00007.png", 36, 36},
            {"ui/other/other_11.png", 80, 80},
            {"ui/other/other_23.png", 28, 14},
            {"ui/other/other_18.png", 19, 20},
            {"item/item_1.png", 50, 50},
            {"item/item_3.png", 50, 50},
            {"item/item_10.png", 50, 50},
            {"moneyIcon/moneyIcon_1.png", 30, 26},
            {"bar/back.png", 39, 28},
            {"bar/fill.png", 100, 20},
        };
        for (const auto& p : pictures) {
            addPicture(p.name, p.w, p.h);
        }
        RefPtr<Texture> font = solid(100, 12);
        for (char c = '0'; c <= '9'; ++c) {
            // Ten digits share one 100 × 12 texture in steps of 10: '7' starts at x 70 and is
            // stored as golden_7.png.
            Rect rect(static_cast<float>((c - '0') * 10), 0, 10, 12);
            auto frame = SpriteFrame::create(font, rect, false, {}, rect.size);
            SpriteFrameCache::getInstance().addSpriteFrame(frame,
                                                           std::string("golden_") + c + ".png");
        }
        // Starts after the pictures are made, so loggedAbout does not see messages from the steps
        // above.
        log = std::make_unique<LogCapture>();
        scene = runEmptyScene();
    }

    void TearDown() override {
        log.reset();
        // Lets go of the temporary folder before the fixture, which owns it, is destroyed.
        FileUtils::getInstance().setResourceRoot({});
        HeadlessFixture::TearDown();
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }

    static RefPtr<Texture> solid(int w, int h) {
        // Four bytes a pixel, all 200: the font takes 100 × 12 × 4 = 4800 bytes. The cast comes
        // first so that the whole product is worked out in size_t.
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 200);
        return Texture::createWithPixels(w, h, std::move(px), "fixture");
    }
    static void addPicture(const std::string& name, int w, int h) {
        // Stored under the path that the widgets ask for, so a lookup by name is answered from the
        // cache.
        TextureCache::getInstance().addTexture(name, solid(w, h));
    }
    // Usable only between SetUp and TearDown, as log is null outside them.
    [[nodiscard]] bool loggedAbout(const std::string& text) const { return log->count(text) > 0; }

    // Not owned here, unlike the log.
    Scene* scene = nullptr;
    std::unique_ptr<LogCapture> log;
    TempDir emptyRoot;
};

}  // namespace ld::test
