#include "platform/sprite/Texture.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace ld {

namespace {

uint64_t nextSerial() {
    static uint64_t made = 0;
    return ++made;
}

}  // namespace

Texture::Texture() : m_serial(nextSerial()) {}

uint8_t* Texture::remake(int width, int height, std::string_view name) {
    m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    m_width = width;
    m_height = height;
    m_name.assign(name);
    m_serial = nextSerial();
    m_backend.reset();
    return m_pixels.data();
}

namespace {

int g_maxSide = Texture::kMaxSide;

std::unique_ptr<Texture::Decoder>& installedDecoder() {
    static std::unique_ptr<Texture::Decoder> d;
    return d;
}

bool isPng(std::string_view b) {
    static const char png[] = "\x89PNG\r\n\x1a\n";
    return b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0;
}

bool isJpeg(std::string_view b) {
    return b.size() >= 3 && std::memcmp(b.data(), "\xff\xd8\xff", 3) == 0;
}

uint32_t bigEndian(std::string_view b, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) {
        v = v << 8 | static_cast<uint8_t>(b[at + i]);
    }
    return v;
}

struct Size2 {
    int64_t width = 0;
    int64_t height = 0;
};

// The size a PNG's header states: its first chunk must be IHDR.
std::optional<Size2> pngSize(std::string_view b) {
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return Size2{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
}

// The size in a JPEG's first start-of-frame segment, found by walking the segments before
// the image data.
std::optional<Size2> jpegSize(std::string_view b) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<uint8_t>(b[at]) != 0xFF) {
            return std::nullopt;
        }
        auto marker = static_cast<uint8_t>(b[at + 1]);
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) {
            return std::nullopt;  // the image data, or its end, before any frame
        }
        size_t length = bigEndian(b, at + 2, 2);
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > b.size()) {
                return std::nullopt;
            }
            return Size2{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
        }
        if (length < 2) {
            return std::nullopt;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

void Texture::installDecoder(std::unique_ptr<Decoder> decoder) {
    installedDecoder() = std::move(decoder);
}

Texture::Decoder* Texture::decoder() {
    return installedDecoder().get();
}

int Texture::maxSide() {
    return g_maxSide;
}

void Texture::limitSide(int side) {
    if (side > 0) {
        g_maxSide = std::min(side, kMaxSide);
    }
}

Result<RefPtr<Texture>> Texture::decode(std::string_view bytes, const std::string& name) {
    // Decoders also read BMP, GIF, TGA and more; the game ships PNG and JPEG only, and TGA
    // has no signature, so anything else is refused before it reaches the decoder.
    const bool png = isPng(bytes);
    if (!png && !isJpeg(bytes)) {
        return LoadError{name, 0, "not a PNG or JPEG picture"};
    }
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        return LoadError{name, 0, "picture file too large"};
    }
    // A few bytes can claim gigabytes of pixels: the header's size is judged before any
    // pixel is decoded.
    std::optional<Size2> size = png ? pngSize(bytes) : jpegSize(bytes);
    if (!size) {
        return LoadError{name, 0,
                         png ? "broken picture: no PNG header (IHDR)"
                             : "broken picture: no JPEG frame header before the image data"};
    }
    const int limit = maxSide();
    if (size->width < 1 || size->height < 1 || size->width > limit || size->height > limit) {
        return LoadError{name, 0,
                         "picture is " + std::to_string(size->width) + " x " +
                             std::to_string(size->height) + " pixels; the renderer takes " +
                             std::to_string(limit) + " x " + std::to_string(limit) + " at most"};
    }
    Decoder* d = decoder();
    if (!d) {
        return LoadError{name, 0, "cannot read picture: no picture decoder is installed"};
    }
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    if (!d->decode(bytes, width, height, pixels, error)) {
        return LoadError{name, 0, error};
    }
    if (width != size->width || height != size->height) {
        return LoadError{name, 0, "broken picture: its pixels differ from its header's size"};
    }
    RefPtr<Texture> t(new Texture());
    t->m_width = width;
    t->m_height = height;
    t->m_name = name;
    t->m_pixels = std::move(pixels);
    return t;
}

RefPtr<Texture> Texture::createPainted(int width, int height,
                                       const std::function<Color4B(int x, int y)>& painter,
                                       std::string name) {
    std::vector<uint8_t> px(static_cast<size_t>(width > 0 ? width : 0) *
                            static_cast<size_t>(height > 0 ? height : 0) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color4B c = painter(x, y);
            uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return createWithPixels(width, height, std::move(px), std::move(name));
}

RefPtr<Texture> Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba,
                                          std::string name) {
    if (width < 0 || height < 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return nullptr;
    }
    RefPtr<Texture> t(new Texture());
    t->m_width = width;
    t->m_height = height;
    t->m_pixels = std::move(rgba);
    t->m_name = std::move(name);
    return t;
}

Color4B Texture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return Color4B{0, 0, 0, 0};
    }
    const uint8_t* p = m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * 4;
    return Color4B{p[0], p[1], p[2], p[3]};
}

}  // namespace ld
