#include "platform/render/Label.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlTextRasterizer.h"

namespace ld {
namespace {

// Columns of the canvas in which any lit pixel shows, between rows y0 and y1.
std::pair<int, int> litColumns(const OffscreenCanvas& c, int y0, int y1) {
    // Both stay -1 when no pixel is lit, which is how a caller recognises an empty strip.
    int first = -1, last = -1;
    for (int x = 0; x < c.width(); ++x) {
        for (int y = y0; y < y1; ++y) {
            if (c.pixelAt(x, y).r > 128) {
                // x only grows, so first is set once and last ends on the rightmost lit column;
                // one lit pixel settles a column, hence the break.
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Counts by alpha, not colour: the rasterizer's glyphs are white throughout and only their alpha
// tells ink from background.
int litPixels(const Texture& t) {
    int n = 0;
    for (int y = 0; y < t.getPixelsHigh(); ++y) {
        for (int x = 0; x < t.getPixelsWide(); ++x) {
            n += t.pixelAt(x, y).a > 128;
        }
    }
    return n;
}

TEST(Label, TextIsSetAgainOnlyWhenTextOrStyleChanges) {
    auto l = Label::createWithSystemFont("score 10", "Arial", 24);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getRenderCount(), 0);
    ASSERT_TRUE(l->getTextTexture());
    EXPECT_EQ(l->getRenderCount(), 1);
    Size first = l->getContentSize();
    EXPECT_GT(first.width, 40);
    EXPECT_GT(first.height, 20);

    l->setString("score 10");
    l->setColor({255, 0, 0});
    l->setOpacity(100);
    l->setSystemFontName("Arial");
    l->setSystemFontSize(24);
    l->setVerticalAlignment(TextVAlignment::Bottom);
    l->setHorizontalAlignment(TextHAlignment::Center);  // no box: nothing moves
    EXPECT_EQ(l->getRenderCount(), 1);

    // Without a box a change is measured, and set only once the picture is wanted.
    l->setString("score 1000");
    EXPECT_GT(l->getContentSize().width, first.width);
    l->setString("score 1001");
    l->setSystemFontSize(12);
    EXPECT_LT(l->getContentSize().height, first.height);
    EXPECT_EQ(l->getRenderCount(), 1);
    ASSERT_TRUE(l->getTextTexture());
    EXPECT_EQ(l->getRenderCount(), 2);
    EXPECT_EQ(l->getTextTexture()->getContentSize(), l->getContentSize());
    EXPECT_EQ(l->getRenderCount(), 2);
    // A box's lines are set at once: its height follows them.
    l->setDimensions(200, 0);
    EXPECT_EQ(l->getRenderCount(), 3);
    l->setDimensions(200, 50);  // same wrap width: only the box grows
    EXPECT_EQ(l->getRenderCount(), 3);
    EXPECT_EQ(l->getContentSize(), Size(200, 50));
}

// The size a label is laid out by before it is drawn is the size of the picture then set.
TEST(Label, MeasuredSizeIsThePicturesSize) {
    TextRasterizer* rasterizer = TextRasterizer::current();
    ASSERT_TRUE(rasterizer);
    const struct {
        const char* text;
        float size;
    } cases[] = {
        {"0", 20},
        {"距离 12345 米", 24},
        {"x 99", 18},
        {"MAX", 16},
        {"新纪录!", 30},
        {"two\nlines 1", 20},
        {"trailing\n", 20},
        {" 1 ", 12},
        {"√ 8/8 敌人", 18},
        {"¥ ﾟ ★", 20},
        {"AVAT Wave 1.2 s", 20},  // kerned
        {"1/200 米", 14},
        {"-7.5%", 22},
        {"  ", 24},
    };
    for (const auto& c : cases) {
        TextStyle style;
        style.fontName = "Arial";
        style.fontSize = c.size;
        Result<Size> measured = rasterizer->measure(style, c.text);
        Result<RefPtr<Texture>> set = rasterizer->render(style, c.text);
        ASSERT_TRUE(measured.ok() && set.ok() && set.value()) << c.text;
        EXPECT_EQ(measured.value(), set.value()->getContentSize()) << c.text;
    }
    // A counter's texts, measured from glyph boxes rather than shaped, at the HUD's sizes.
    for (float size : {14.f, 18.f, 24.f, 26.f, 30.f}) {
        TextStyle style;
        style.fontName = "Arial";
        style.fontSize = size;
        for (int n = 0; n < 1200; n += 7) {
            for (const std::string& text : {"距离 " + std::to_string(n) + " 米",
                                            std::to_string(n * 131), std::to_string(n) + "/3"}) {
                Result<Size> measured = rasterizer->measure(style, text);
                Result<RefPtr<Texture>> set = rasterizer->render(style, text);
                ASSERT_TRUE(measured.ok() && set.ok() && set.value()) << text;
                ASSERT_EQ(measured.value(), set.value()->getContentSize())
                    << text << " at " << size;
            }
        }
    }
}

// A label set again and again keeps its one picture, unless someone else holds the old one,
// which must not change under them; either way the pixels are those of a label made afresh.
TEST(Label, NewTextReusesThePictureOnlyWhenNobodyElseHoldsIt) {
    auto samePixels = [](const Texture& a, const Texture& b) {
        return a.getPixelsWide() == b.getPixelsWide() && a.getPixelsHigh() == b.getPixelsHigh() &&
               a.pixels() == b.pixels();
    };
    auto l = Label::createWithSystemFont("距离 9 米", "Arial", 24);
    ASSERT_TRUE(l && l->getTextTexture());
    // A raw pointer does not count as a holder, so the label is still the only owner and may write
    // the new text into the same texture.
    Texture* picture = l->getTextTexture();
    // The pointer stays the same when the pixels change, so the serial is what tells a renderer
    // that its uploaded copy is stale.
    const uint64_t serial = picture->serial();

    l->setString("距离 10 米");
    EXPECT_EQ(l->getTextTexture(), picture) << "kept";
    EXPECT_NE(picture->serial(), serial) << "a renderer must upload it again";
    auto fresh = Label::createWithSystemFont("距离 10 米", "Arial", 24);
    EXPECT_TRUE(samePixels(*l->getTextTexture(), *fresh->getTextTexture()));
    EXPECT_EQ(l->getContentSize(), fresh->getContentSize());
    EXPECT_EQ(picture->name(), fresh->getTextTexture()->name());
    // White glyphs whose alpha is their coverage: lit strokes, far from a filled box. Red and
    // blue equal everywhere is what lets the rasterizer copy SDL_ttf's rows as they are.
    EXPECT_GT(litPixels(*picture), 50);
    // Less than half the area lit rules out a picture that is one solid block.
    EXPECT_LT(litPixels(*picture), picture->getPixelsWide() * picture->getPixelsHigh() / 2);
    for (int y = 0; y < picture->getPixelsHigh(); ++y) {
        for (int x = 0; x < picture->getPixelsWide(); ++x) {
            Color4B c = picture->pixelAt(x, y);
            ASSERT_EQ(c.r, c.b) << x << "," << y;
            // Pixels with no coverage may have another colour, as long as red and blue agree;
            // those with some must be pure white, so that only alpha carries the shape.
            ASSERT_TRUE(c.a == 0 || (c.r == 255 && c.g == 255 && c.b == 255)) << x << "," << y;
        }
    }

    // This second reference makes the texture shared: the next setString() must leave it alone and
    // give the label another one.
    RefPtr<Texture> held(picture);
    // Copied by value, so the comparison below would notice a write into the held texture.
    const std::vector<uint8_t> before = held->pixels();
    l->setString("距离 11 米");
    EXPECT_NE(l->getTextTexture(), held.get()) << "a new picture";
    EXPECT_EQ(held->pixels(), before) << "the held one unchanged";
    auto eleven = Label::createWithSystemFont("距离 11 米", "Arial", 24);
    EXPECT_TRUE(samePixels(*l->getTextTexture(), *eleven->getTextTexture()));
}

// On a target twice the design size, as a high-density or fullscreen window is.
TEST(Label, AtAPixelScaleTheTextIsSetFinerAndKeepsItsSize) {
    auto canvas = OffscreenCanvas::create(1600, 960);
    auto scene = Scene::create();
    auto l = Label::createWithSystemFont("Lantern 灯笼", "Arial", 20);
    l->setAnchorPoint({0, 0});
    l->setPosition(100, 200);
    scene->addChild(l.get());
    Size size = l->getContentSize();
    // Ink pixels part lit (blurred edges) for every fully lit one, where the label lands.
    auto softness = [&] {
        canvas->drawScene(scene.get());
        int soft = 0, full = 0;
        // Canvas rows count down from the top while scene y counts up, and both are doubled here:
        // scene heights 200 to 240 are rows 560 up to 480. The label's left edge at x 100 is
        // column 200, and the ranges leave a few pixels of margin.
        for (int y = 960 - 2 * 240; y < 960 - 2 * 200 + 4; ++y) {
            for (int x = 190; x < 200 + 2 * static_cast<int>(size.width) + 10; ++x) {
                int v = canvas->pixelAt(x, y).r;
                soft += v > 40 && v < 215;
                full += v >= 215;
            }
        }
        // Dividing by at least 1 keeps a drawing without any full pixel from dividing by zero.
        return static_cast<float>(soft) / static_cast<float>(std::max(full, 1));
    };
    // At a pixel scale of 1 the ordinary picture is stretched to twice its size, which blurs the
    // edges; this is the value to beat.
    float stretched = softness();
    EXPECT_FALSE(l->getSharpTexture());

    TextRasterizer::setPixelScale(2);
    float sharp = softness();
    Texture* fine = l->getSharpTexture();
    ASSERT_TRUE(fine);
    // The tolerance is there because glyphs set at twice the size need not measure exactly twice
    // as wide or high.
    EXPECT_NEAR(fine->getPixelsWide(), 2 * l->getTextTexture()->getPixelsWide(), 6);
    EXPECT_NEAR(fine->getPixelsHigh(), 2 * l->getTextTexture()->getPixelsHigh(), 4);
    EXPECT_EQ(l->getContentSize(), size);
    EXPECT_LT(sharp, stretched * 0.75f)
        << "soft edges per lit pixel: " << sharp << " against " << stretched << " stretched";
    softness();
    EXPECT_EQ(l->getSharpTexture(), fine) << "set once per scale, not per frame";
    // Making the fine picture does not count as setting the text again.
    EXPECT_EQ(l->getRenderCount(), 1);

    // Odd window sizes round up to a quarter.
    TextRasterizer::setPixelScale(2.1f);
    EXPECT_FLOAT_EQ(TextRasterizer::pixelScale(), 2.25f);
    // Scales below 1 are held at 1, which also puts the shared scale back for the tests that
    // follow.
    TextRasterizer::setPixelScale(0.5f);
    EXPECT_FLOAT_EQ(TextRasterizer::pixelScale(), 1.0f);
    softness();
    EXPECT_EQ(l->getSharpTexture(), fine) << "kept while not needed";
    l->setString("Lantern");
    EXPECT_FALSE(l->getSharpTexture()) << "a new text drops the old fine picture";
}

TEST(Label, ChineseTextFindsAFontWithItsGlyphs) {
    for (const char* family : {"Arial", "Helvetica"}) {
        SCOPED_TRACE(family);
        EXPECT_FALSE(SdlTextRasterizer::fontFileFor(family).empty());
        auto l = Label::createWithSystemFont("拼命加载中...", family, 16);
        ASSERT_TRUE(l->getTextTexture());
        // Five ideographs at 16 px are wide and dense; boxes for missing glyphs are not.
        EXPECT_GT(l->getContentSize().width, 5 * 14);
        // Counting ink as well as width catches a font that has room for the characters but draws
        // hollow boxes: five glyphs must light more than 150 pixels.
        EXPECT_GT(litPixels(*l->getTextTexture()), 5 * 30);
    }
}

TEST(Label, ALineWiderThanItsRoomIsSetSmallerNotCut) {
    auto l = Label::createWithSystemFont("Double red packets", "Arial", 20);
    const float natural = l->getContentSize().width;
    ASSERT_GT(natural, 120);
    l->setFitWidth(120);
    EXPECT_LE(l->getContentSize().width, 120);
    // Smaller, every letter still there: about as wide as the room, not a cut piece of it.
    EXPECT_GT(l->getContentSize().width, 90);
    EXPECT_LT(l->getContentSize().height,
              Label::createWithSystemFont("D", "Arial", 20)->getContentSize().height);
    l->setString("Short");
    EXPECT_EQ(l->getContentSize().width,
              Label::createWithSystemFont("Short", "Arial", 20)->getContentSize().width);
}

TEST(Label, WrapsInsideItsBoxAndAlignsTheLines) {
    const std::string text = "Run home through the lantern streets, 一路回家, jump and shoot";
    auto one = Label::createWithSystemFont(text, "Arial", 20);
    auto boxed = Label::createWithSystemFont(text, "Arial", 20, {150, 0});
    ASSERT_TRUE(boxed->getTextTexture());
    EXPECT_EQ(boxed->getContentSize().width, 150);
    EXPECT_LE(boxed->getTextTexture()->getPixelsWide(), 150);
    // The same text on one line gives the height to compare with: wrapped at 150 it must take
    // three lines or more.
    EXPECT_GE(boxed->getContentSize().height, 3 * one->getContentSize().height);

    // A short text in a 300-wide box, right aligned: ink only in the box's right part.
    auto canvas = OffscreenCanvas::create();
    auto scene = Scene::create();
    auto right = Label::createWithSystemFont("MAX", "Arial", 20, {300, 40}, TextHAlignment::Right,
                                             TextVAlignment::Center);
    right->setAnchorPoint({0, 0});
    right->setPosition(100, 200);
    scene->addChild(right.get());
    canvas->drawScene(scene.get());
    // The box stands on scene y 200 and is 40 high, which is rows 240 to 280 of the canvas, and it
    // spans columns 100 to 400. Right-aligned ink must lie in the last 100 of those, left-aligned
    // ink in the first 100.
    auto [first, last] = litColumns(*canvas, 240, 280);
    EXPECT_GT(first, 300);
    EXPECT_LE(last, 400);
    right->setHorizontalAlignment(TextHAlignment::Left);
    canvas->drawScene(scene.get());
    auto [lfirst, llast] = litColumns(*canvas, 240, 280);
    EXPECT_GE(lfirst, 100);
    EXPECT_LT(llast, 200);
}

TEST(Label, TextTallerThanItsBoxIsSetSmallerToFitWhole) {
    // Three lines of different widths in a box two lines high: all three show, smaller, and
    // nothing spills out of the box, whatever the alignment.
    const char* lines[] = {"WW", "WWWWWW", "WWWWWWWWWW"};
    float lineHeight = Label::createWithSystemFont(lines[0], "Arial", 20)->getContentSize().height;
    float longest = Label::createWithSystemFont(lines[2], "Arial", 20)->getContentSize().width;
    const std::string text = std::string(lines[0]) + "\n" + lines[1] + "\n" + lines[2];
    for (TextVAlignment align :
         {TextVAlignment::Top, TextVAlignment::Center, TextVAlignment::Bottom}) {
        SCOPED_TRACE(static_cast<int>(align));
        auto canvas = OffscreenCanvas::create();
        auto scene = Scene::create();
        const float box = 2 * lineHeight;
        auto l =
            Label::createWithSystemFont(text, "Arial", 20, {400, box}, TextHAlignment::Left, align);
        EXPECT_LE(l->getTextTexture()->getContentSize().height, box);
        EXPECT_EQ(l->getContentSize().height, box);
        l->setAnchorPoint({0, 0});
        l->setPosition(100, 200);
        scene->addChild(l.get());
        canvas->drawScene(scene.get());
        int top = 280 - static_cast<int>(box);
        auto [first, last] = litColumns(*canvas, top, 280);
        ASSERT_GE(first, 100);
        // The longest line is there, set smaller: not the first line alone, as a cut kept.
        EXPECT_GT(static_cast<float>(last - first + 1), 0.45f * longest);
        EXPECT_LT(static_cast<float>(last - first + 1), longest);
        auto [above, aboveLast] = litColumns(*canvas, 0, top);
        EXPECT_EQ(above, -1);
        auto [below, belowLast] = litColumns(*canvas, 280, 480);
        EXPECT_EQ(below, -1);
    }
}

TEST(Label, MissingFontFileIsReportedAndTheTextStillShows) {
    std::string logged;
    // setSink() hands back the sink it replaces. The new one captures a local by reference, so the
    // old one must be back before the test returns; it still receives messages while the log is
    // quiet.
    auto old = Log::setSink([&](LogLevel, const std::string& m) { logged += m + "\n"; });
    Log::setQuiet(true);
    auto l = Label::createWithTTF("hello", "fonts/no-such-font.ttf", 20);
    Log::setQuiet(false);
    Log::setSink(old);
    ASSERT_TRUE(l);
    EXPECT_NE(logged.find("fonts/no-such-font.ttf"), std::string::npos);
    // A picture in spite of the missing file means the label fell back to another font.
    EXPECT_TRUE(l->getTextTexture());
}

TEST(Label, WithoutARasterizerALabelSaysSoAndHasNoPicture) {
    std::string logged;
    auto old = Log::setSink([&](LogLevel, const std::string& m) { logged += m + "\n"; });
    Log::setQuiet(true);
    TextRasterizer::install(nullptr);
    auto l = Label::createWithSystemFont("hello", "Arial", 20);
    // A rasterizer has to be back in place before the label is used again below, and for later
    // tests.
    TextRasterizer::install(std::make_unique<SdlTextRasterizer>());
    Log::setQuiet(false);
    Log::setSink(old);
    ASSERT_TRUE(l);
    EXPECT_NE(logged.find("no text rasterizer"), std::string::npos) << logged;
    EXPECT_FALSE(l->getTextTexture());
    // The label looks for the rasterizer each time its text is set, not once at creation, so one
    // made without it recovers with the next new text.
    l->setString("again");
    EXPECT_TRUE(l->getTextTexture());
}

TEST(Label, EmptyTextHasNoSizeAndDrawsNothing) {
    auto l = Label::createWithSystemFont("", "Arial", 20);
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
    // With nothing to set there is no texture at all, so code that reads the text texture must
    // expect null here.
    EXPECT_FALSE(l->getTextTexture());
}

}  // namespace
}  // namespace ld
