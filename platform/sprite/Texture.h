#pragma once

#include <functional>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"

namespace ld {

/// A decoded picture: RGBA pixels, 8 bits per channel, rows from the top. Decoding needs no
/// window, so the headless backend knows every content size; a renderer uploads the pixels
/// and keeps its handle in the texture's backend slot.
class Texture : public Ref {
public:
    /// The largest side a picture may have where the renderer says no less.
    static constexpr int kMaxSide = 4096;
    /// The side pictures are held to now: kMaxSide, or the renderer's own texture limit
    /// when that is smaller.
    [[nodiscard]] static int maxSide();
    /// Set by a renderer that takes textures of at most side × side pixels.
    static void limitSide(int side);

    /// What turns a picture's bytes into pixels: the backend's (platform/sdl installs
    /// SdlPictureDecoder), installed before pictures load.
    class Decoder {
    public:
        virtual ~Decoder() = default;
        /// Decodes PNG or JPEG bytes whose header decode() has checked into out (RGBA, rows
        /// from the top); false with the reason in error ("broken picture: ...") otherwise.
        virtual bool decode(std::string_view bytes, int& width, int& height,
                            std::vector<uint8_t>& out, std::string& error) = 0;
    };
    /// Replaces the decoder (null: none, and decode() refuses every picture).
    static void installDecoder(std::unique_ptr<Decoder> decoder);
    [[nodiscard]] static Decoder* decoder();

    /// Decodes PNG or JPEG bytes; name is used in messages. A picture whose header states
    /// a side past maxSide() is refused before anything is decoded.
    [[nodiscard]] static Result<RefPtr<Texture>> decode(std::string_view bytes,
                                                        const std::string& name);
    /// A texture made of given pixels (width × height × 4 bytes, RGBA, rows from the top).
    [[nodiscard]] static RefPtr<Texture> createWithPixels(int width, int height,
                                                          std::vector<uint8_t> rgba,
                                                          std::string name = {});
    /// A picture whose pixel at (column, row from the top) is painter(x, y): for pictures the
    /// engine draws itself (the demo) and for tests.
    [[nodiscard]] static RefPtr<Texture> createPainted(
        int width, int height, const std::function<Color4B(int x, int y)>& painter,
        std::string name = {});

    /// Makes this texture width × height under a new name and returns its pixels for the
    /// caller to fill (RGBA, rows from the top), keeping its memory where they fit: for a
    /// picture remade often, a label's text. It takes a new serial and drops the renderer's
    /// copy, as a new texture would.
    [[nodiscard]] uint8_t* remake(int width, int height, std::string_view name);

    [[nodiscard]] int getPixelsWide() const { return m_width; }
    [[nodiscard]] int getPixelsHigh() const { return m_height; }
    [[nodiscard]] Size getContentSize() const {
        return Size(static_cast<float>(m_width), static_cast<float>(m_height));
    }
    [[nodiscard]] const std::vector<uint8_t>& pixels() const { return m_pixels; }
    /// The pixel at column x, row y counted from the top; transparent black outside.
    [[nodiscard]] Color4B pixelAt(int x, int y) const;
    [[nodiscard]] const std::string& name() const { return m_name; }
    /// Unique among every texture the process makes, unlike the address, which a later
    /// texture may reuse.
    [[nodiscard]] uint64_t serial() const { return m_serial; }

    /// Whatever a renderer keeps for this texture (its GPU copy); dies with the texture.
    struct BackendData {
        virtual ~BackendData() = default;
    };
    void setBackendData(std::unique_ptr<BackendData> data) { m_backend = std::move(data); }
    [[nodiscard]] BackendData* backendData() const { return m_backend.get(); }

private:
    Texture();

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
    std::string m_name;
    uint64_t m_serial;
    std::unique_ptr<BackendData> m_backend;
};

}  // namespace ld
