#include "platform/app/KeyNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace ld::KeyNames {

namespace {

constexpr std::string_view kPadKeys[] = {"pad_a",    "pad_b",  "pad_x",    "pad_y",    "pad_start",
                                         "pad_back", "pad_up", "pad_down", "pad_left", "pad_right"};

struct Named {
    std::string_view sdl;     // SDL's name of the key, in lower case
    std::string_view engine;  // what the engine calls it
};

// SDL's names of its keys of more than one character, as SDL 2 spells them, and the engine's
// for each (tests/platform/sdl/KeyNamesTest.cpp holds this to SDL's own table). A name of one
// character is that character's key, as in SDL.
constexpr Named kSdlKeys[] = {
    {"return", "enter"},
    {"escape", "escape"},
    {"backspace", "backspace"},
    {"tab", "tab"},
    {"space", "space"},
    {"capslock", "capslock"},
    {"f1", "f1"},
    {"f2", "f2"},
    {"f3", "f3"},
    {"f4", "f4"},
    {"f5", "f5"},
    {"f6", "f6"},
    {"f7", "f7"},
    {"f8", "f8"},
    {"f9", "f9"},
    {"f10", "f10"},
    {"f11", "f11"},
    {"f12", "f12"},
    {"printscreen", "printscreen"},
    {"scrolllock", "scrolllock"},
    {"pause", "pause"},
    {"insert", "insert"},
    {"home", "home"},
    {"pageup", "pageup"},
    {"delete", "delete"},
    {"end", "end"},
    {"pagedown", "pagedown"},
    {"right", "right"},
    {"left", "left"},
    {"down", "down"},
    {"up", "up"},
    {"numlock", "numlock"},
    {"keypad /", "keypad_/"},
    {"keypad *", "keypad_*"},
    {"keypad -", "keypad_-"},
    {"keypad +", "keypad_+"},
    {"keypad enter", "enter"},
    {"keypad 1", "keypad_1"},
    {"keypad 2", "keypad_2"},
    {"keypad 3", "keypad_3"},
    {"keypad 4", "keypad_4"},
    {"keypad 5", "keypad_5"},
    {"keypad 6", "keypad_6"},
    {"keypad 7", "keypad_7"},
    {"keypad 8", "keypad_8"},
    {"keypad 9", "keypad_9"},
    {"keypad 0", "keypad_0"},
    {"keypad .", "keypad_."},
    {"application", "application"},
    {"power", "power"},
    {"keypad =", "keypad_="},
    {"f13", "f13"},
    {"f14", "f14"},
    {"f15", "f15"},
    {"f16", "f16"},
    {"f17", "f17"},
    {"f18", "f18"},
    {"f19", "f19"},
    {"f20", "f20"},
    {"f21", "f21"},
    {"f22", "f22"},
    {"f23", "f23"},
    {"f24", "f24"},
    {"execute", "execute"},
    {"help", "help"},
    {"menu", "menu"},
    {"select", "select"},
    {"stop", "stop"},
    {"again", "again"},
    {"undo", "undo"},
    {"cut", "cut"},
    {"copy", "copy"},
    {"paste", "paste"},
    {"find", "find"},
    {"mute", "mute"},
    {"volumeup", "volumeup"},
    {"volumedown", "volumedown"},
    {"keypad ,", "keypad_,"},
    {"keypad = (as400)", "keypad_=_(as400)"},
    {"alterase", "alterase"},
    {"sysreq", "sysreq"},
    {"cancel", "cancel"},
    {"clear", "clear"},
    {"prior", "prior"},
    {"separator", "separator"},
    {"out", "out"},
    {"oper", "oper"},
    {"clear / again", "clear_/_again"},
    {"crsel", "crsel"},
    {"exsel", "exsel"},
    {"keypad 00", "keypad_00"},
    {"keypad 000", "keypad_000"},
    {"thousandsseparator", "thousandsseparator"},
    {"decimalseparator", "decimalseparator"},
    {"currencyunit", "currencyunit"},
    {"currencysubunit", "currencysubunit"},
    {"keypad (", "keypad_("},
    {"keypad )", "keypad_)"},
    {"keypad {", "keypad_{"},
    {"keypad }", "keypad_}"},
    {"keypad tab", "keypad_tab"},
    {"keypad backspace", "keypad_backspace"},
    {"keypad a", "keypad_a"},
    {"keypad b", "keypad_b"},
    {"keypad c", "keypad_c"},
    {"keypad d", "keypad_d"},
    {"keypad e", "keypad_e"},
    {"keypad f", "keypad_f"},
    {"keypad xor", "keypad_xor"},
    {"keypad ^", "keypad_^"},
    {"keypad %", "keypad_%"},
    {"keypad <", "keypad_<"},
    {"keypad >", "keypad_>"},
    {"keypad &", "keypad_&"},
    {"keypad &&", "keypad_&&"},
    {"keypad |", "keypad_|"},
    {"keypad ||", "keypad_||"},
    {"keypad :", "keypad_:"},
    {"keypad #", "keypad_#"},
    {"keypad space", "keypad_space"},
    {"keypad @", "keypad_@"},
    {"keypad !", "keypad_!"},
    {"keypad memstore", "keypad_memstore"},
    {"keypad memrecall", "keypad_memrecall"},
    {"keypad memclear", "keypad_memclear"},
    {"keypad memadd", "keypad_memadd"},
    {"keypad memsubtract", "keypad_memsubtract"},
    {"keypad memmultiply", "keypad_memmultiply"},
    {"keypad memdivide", "keypad_memdivide"},
    {"keypad +/-", "keypad_+/-"},
    {"keypad clear", "keypad_clear"},
    {"keypad clearentry", "keypad_clearentry"},
    {"keypad binary", "keypad_binary"},
    {"keypad octal", "keypad_octal"},
    {"keypad decimal", "keypad_decimal"},
    {"keypad hexadecimal", "keypad_hexadecimal"},
    {"left ctrl", "left_ctrl"},
    {"left shift", "left_shift"},
    {"left alt", "left_alt"},
    {"left gui", "left_gui"},
    {"right ctrl", "right_ctrl"},
    {"right shift", "right_shift"},
    {"right alt", "right_alt"},
    {"right gui", "right_gui"},
    {"modeswitch", "modeswitch"},
    {"audionext", "audionext"},
    {"audioprev", "audioprev"},
    {"audiostop", "audiostop"},
    {"audioplay", "audioplay"},
    {"audiomute", "audiomute"},
    {"mediaselect", "mediaselect"},
    {"www", "www"},
    {"mail", "mail"},
    {"calculator", "calculator"},
    {"computer", "computer"},
    {"ac search", "ac_search"},
    {"ac home", "ac_home"},
    {"ac back", "ac_back"},
    {"ac forward", "ac_forward"},
    {"ac stop", "ac_stop"},
    {"ac refresh", "ac_refresh"},
    {"ac bookmarks", "ac_bookmarks"},
    {"brightnessdown", "brightnessdown"},
    {"brightnessup", "brightnessup"},
    {"displayswitch", "displayswitch"},
    {"kbdillumtoggle", "kbdillumtoggle"},
    {"kbdillumdown", "kbdillumdown"},
    {"kbdillumup", "kbdillumup"},
    {"eject", "eject"},
    {"sleep", "sleep"},
    {"app1", "app1"},
    {"app2", "app2"},
    {"audiorewind", "audiorewind"},
    {"audiofastforward", "audiofastforward"},
    {"softleft", "softleft"},
    {"softright", "softright"},
    {"call", "call"},
    {"endcall", "endcall"},
};

// What SDL calls the key of one character (its code point) once the engine has named it: as
// SdlInput::keyName does for the keys SDL reports.
std::string characterKey(uint32_t c) {
    switch (c) {
        case ' ':
            return "space";
        case '\r':
            return "enter";
        case 27:
            return "escape";
        case '\b':
            return "backspace";
        case '\t':
            return "tab";
        case 127:
            return "delete";
        default:
            break;
    }
    if (c >= 'A' && c <= 'Z') {
        c += 'a' - 'A';
    }
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

std::span<const std::string_view> padKeys() {
    return kPadKeys;
}

bool isPadKey(std::string_view name) {
    return std::find(std::begin(kPadKeys), std::end(kPadKeys), name) != std::end(kPadKeys);
}

std::string find(std::string_view name) {
    std::string lower(name.substr(0, name.find('\0')));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (isPadKey(lower)) {
        return lower;
    }
    for (const char* own :
         {"space", "enter", "escape", "backspace", "tab", "left", "right", "up", "down"}) {
        if (lower == own) {
            return lower;
        }
    }
    // SDL's own names, which the engine writes with "_" for spaces.
    std::replace(lower.begin(), lower.end(), '_', ' ');
    if (lower.empty()) {
        return {};
    }
    // One character, in UTF-8, is its own key; a longer name is looked up.
    auto lead = static_cast<unsigned char>(lower[0]);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length > 1) {
        if (lower.size() != length) {
            return {};
        }
        uint32_t c = lead & (0x7F >> length);
        for (size_t i = 1; i < length; ++i) {
            c = c << 6 | (static_cast<unsigned char>(lower[i]) & 0x3F);
        }
        // SDL takes a character numbered 0 for no key at all.
        return c == 0 ? std::string() : characterKey(c);
    }
    if (lower.size() == 1) {
        return characterKey(lead);
    }
    for (const Named& k : kSdlKeys) {
        if (k.sdl == lower) {
            return std::string(k.engine);
        }
    }
    return {};
}

}  // namespace ld::KeyNames
