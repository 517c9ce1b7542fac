#include "platform/app/KeyNames.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/sdl/PadInput.h"
#include "platform/sdl/SdlInput.h"

namespace ld {
namespace {

// The names as SDL itself resolves them: what KeyNames, which cannot ask SDL, must match.
std::string sdlResolves(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (PadInput::isPadKey(lower)) {
        return lower;
    }
    for (const char* own :
         {"space", "enter", "escape", "backspace", "tab", "left", "right", "up", "down"}) {
        if (lower == own) {
            return lower;
        }
    }
    std::replace(lower.begin(), lower.end(), '_', ' ');
    SDL_Keycode key = SDL_GetKeyFromName(lower.c_str());
    return key == SDLK_UNKNOWN ? std::string() : SdlInput::keyName(key);
}

TEST(KeyNamesTest, EveryNameResolvesAsSdlResolvesIt) {
    std::vector<std::string> names;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        std::string n = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
        if (n.empty()) {
            continue;
        }
        std::string upper = n;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        std::string underscored = n;
        std::replace(underscored.begin(), underscored.end(), ' ', '_');
        names.insert(names.end(), {n, upper, underscored, n + "x", n.substr(1)});
    }
    // Every single byte, and characters of two, three and four bytes, well formed or not.
    for (int b = 1; b < 256; ++b) {
        names.emplace_back(1, static_cast<char>(b));
        for (int c : {0x80, 0x9F, 0xBF, 0x41}) {
            names.push_back(std::string{static_cast<char>(b), static_cast<char>(c)});
        }
    }
    names.insert(names.end(), {"é",
                               "ß",
                               "Ä",
                               "中",
                               "€",
                               "😀",
                               "\xC0\x80",
                               "\xE0\x80\x80",
                               "\xF8\x88\x80\x80",
                               "é2",
                               "",
                               "_",
                               "__",
                               "pad_a",
                               "PAD_START",
                               "pad_z",
                               "Left Shift",
                               "left_shift",
                               "return",
                               "Keypad Enter",
                               "keypad_1",
                               "F11",
                               "no such key",
                               "wheel_up"});
    for (const std::string& n : names) {
        EXPECT_EQ(KeyNames::find(n), sdlResolves(n)) << "name \"" << n << "\"";
    }
}

TEST(KeyNamesTest, PadKeysFollowThePadButtons) {
    ASSERT_EQ(KeyNames::padKeys().size(), static_cast<size_t>(PadButton::Other));
    EXPECT_EQ(PadInput::keyName(PadButton::A), "pad_a");
    EXPECT_EQ(PadInput::keyName(PadButton::Right), "pad_right");
    EXPECT_TRUE(PadInput::keyName(PadButton::Other).empty());
    EXPECT_TRUE(KeyNames::isPadKey("pad_back"));
    EXPECT_FALSE(KeyNames::isPadKey("pad_"));
}

}  // namespace
}  // namespace ld
