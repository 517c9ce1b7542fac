#include "platform/formats/TmxData.h"

#include <zlib.h>

#include <array>
#include <charconv>

namespace ld::tmx {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

constexpr std::array<int16_t, 256> makeBase64Table() {
    std::array<int16_t, 256> t{};
    for (auto& v : t) {
        v = -1;
    }
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) {
        t[static_cast<unsigned char>(alphabet[i])] = static_cast<int16_t>(i);
    }
    return t;
}

constexpr auto kBase64 = makeBase64Table();

std::string sizeMismatch(size_t got, size_t expected) {
    return "layer data holds " + std::to_string(got) + " tiles, the layer has " +
           std::to_string(expected);
}

}  // namespace

std::string decodeCsv(std::string_view text, size_t count, std::vector<uint32_t>& out) {
    out.clear();
    out.reserve(count);
    text = trim(text);
    if (text.empty()) {
        return count == 0 ? std::string() : sizeMismatch(0, count);
    }
    // Some writers end every row with a comma, the last one included.
    if (text.back() == ',') {
        text.remove_suffix(1);
    }
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t comma = text.find(',', pos);
        if (comma == std::string_view::npos) {
            comma = text.size();
        }
        std::string_view token = trim(text.substr(pos, comma - pos));
        pos = comma + 1;
        uint32_t id = 0;
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), id);
        if (token.empty() || ec != std::errc() || end != token.data() + token.size()) {
            return "bad tile id '" + std::string(token.substr(0, 20)) + "' in CSV data";
        }
        if (out.size() == count) {
            return "layer data holds more tiles than the " + std::to_string(count) +
                   " of the layer";
        }
        out.push_back(id);
    }
    return out.size() == count ? std::string() : sizeMismatch(out.size(), count);
}

std::string decodeBase64(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) {
            continue;
        }
        if (c == '=') {
            padding = true;
            continue;
        }
        int v = kBase64[static_cast<unsigned char>(c)];
        if (v < 0 || padding) {
            return "bad base64 data";
        }
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    // Six leftover bits cannot come from any whole byte.
    if (bits >= 6) {
        return "bad base64 data (truncated)";
    }
    return {};
}

std::string inflate(std::string_view in, bool gzip, size_t expected, std::string& out) {
    const char* kind = gzip ? "gzip" : "zlib";
    z_stream zs{};
    if (inflateInit2(&zs, gzip ? 15 + 16 : 15) != Z_OK) {
        return "cannot start the zlib decoder";
    }
    // One spare byte tells a stream that is too long from one that fits exactly.
    out.assign(expected + 1, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = ::inflate(&zs, Z_FINISH);
    size_t produced = out.size() - zs.avail_out;
    std::string detail = zs.msg ? std::string(": ") + zs.msg : std::string();
    inflateEnd(&zs);
    out.resize(produced);
    if (rc == Z_STREAM_END) {
        return produced == expected ? std::string() : sizeMismatch(produced / 4, expected / 4);
    }
    if (rc == Z_BUF_ERROR && zs.avail_out == 0) {
        return "layer data holds more tiles than the " + std::to_string(expected / 4) +
               " of the layer";
    }
    if (rc == Z_BUF_ERROR) {
        return std::string("truncated ") + kind + " data";
    }
    return std::string("corrupt ") + kind + " data" + detail;
}

std::string unpackIds(std::string_view bytes, size_t count, std::vector<uint32_t>& out) {
    if (bytes.size() != count * 4) {
        if (bytes.size() % 4 != 0) {
            return "layer data is " + std::to_string(bytes.size()) +
                   " bytes, not a whole number of tiles";
        }
        return sizeMismatch(bytes.size() / 4, count);
    }
    out.resize(count);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < count; ++i, p += 4) {
        out[i] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    }
    return {};
}

}  // namespace ld::tmx
