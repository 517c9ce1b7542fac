#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

namespace ld {

class Texture;

/// Pictures already turned and scaled as a quad shows them, kept for SDL's software
/// renderer. It copies upright unscaled pictures quickly and rasterises anything else as
/// triangles, texel by texel, many times slower; a sprite that keeps its turn and scale
/// from frame to frame is turned once into a copy and then drawn as an upright copy. One
/// that turns, scales or fades on every frame is left to the renderer: a copy made for
/// a single frame costs more than it saves.
///
/// The copies live in a strip of the picture's own texture below the picture (see
/// SdlCanvas), so drawing them needs no further submission. One instance per texture.
class TurnedCopies {
public:
    /// Where a copy sits in the strip and how it lies against its quad.
    struct Copy {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        /// From the first corner's whole pixel to the copy's top left, in target pixels.
        int left = 0;
        int top = 0;
        /// The first corner's fraction of a pixel when the copy was made.
        float fractionX = 0;
        float fractionY = 0;
    };

    /// A strip of the given size, empty.
    void reset(int width, int height);
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    /// Room for this many copies and quads without them, so that a frame making them does
    /// not allocate.
    void reserve(size_t count);
    /// A copy could not be placed since the last reset (the strip wants to grow).
    [[nodiscard]] bool full() const { return m_full; }

    /// The copy for a quad (corners as in DrawList, texture coordinates of the picture,
    /// one colour), null when there is none yet. `frame` counts the caller's frames.
    [[nodiscard]] const Copy* find(const Vertex (&corners)[4], bool nearest, uint32_t frame);

    /// Notes that the quad found no copy in this frame; true when it found none in the frame
    /// before either, so that it keeps its turn and a copy will pay off.
    bool missedTwice(const Vertex (&corners)[4], bool nearest, uint32_t frame);

    /// Turns the picture into a new copy for the quad, tinted and faded by its colour and
    /// written to `pixels` (RGBA, straight alpha, rows of copy.width) for the caller to store
    /// in the strip. Null when the quad is degenerate or the strip has no room left.
    const Copy* make(const Texture& picture, const Vertex (&corners)[4], bool nearest,
                     uint32_t frame, std::vector<uint8_t>& pixels);

    /// At least half the copies were drawn in this frame or the one before.
    [[nodiscard]] bool mostlyInUse(uint32_t frame) const;

    /// Where a copy goes on the target for a quad it was found for.
    static void place(const Copy& copy, const Vertex& first, int& x, int& y);

private:
    struct Key {
        int32_t edges[4] = {};
        float u[4] = {};
        float v[4] = {};
        uint8_t color[4] = {};
        bool nearest = false;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        Copy copy;
        uint32_t lastUsed = 0;
    };
    static Key keyFor(const Vertex (&corners)[4], bool nearest);
    bool allocate(int w, int h, int& x, int& y);

    std::vector<Entry> m_entries;
    std::vector<Key> m_missedBefore;
    std::vector<Key> m_missedNow;
    uint32_t m_missFrame = 0;
    int m_width = 0;
    int m_height = 0;
    // Shelf packing: rows left to right, each as high as its tallest copy.
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
    bool m_full = false;
};

}  // namespace ld
