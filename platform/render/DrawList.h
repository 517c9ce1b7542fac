#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"

namespace ld {

class Texture;

/// One corner of a triangle: target pixels, colour (straight alpha), texture coordinates in
/// 0..1 with v downwards. Laid out as SDL_Vertex so a batch is handed over without copying.
struct Vertex {
    float x = 0;
    float y = 0;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    float u = 0;
    float v = 0;
};

/// The triangles of a frame, cut into batches of one texture each. Consecutive quads of the
/// same texture share a batch, and so does a quad whose texture's batch is a few batches back
/// when nothing drawn since touches it: moved forward it covers the same pixels in the same
/// order with what it overlaps, so the picture is the same with fewer submissions. The arrays keep
/// their capacity across frames, so a steady frame allocates nothing.
class DrawList {
public:
    struct Batch {
        /// Null for plain coloured triangles.
        const Texture* texture = nullptr;
        int firstVertex = 0;
        int vertexCount = 0;
        /// Indices of a batch count from its first vertex.
        int firstIndex = 0;
        int indexCount = 0;
        /// Sample the nearest texel rather than blending neighbours (tiles, so that a
        /// scaled map shows no seams from the tiles beside them in the tileset).
        bool nearest = false;
        /// What its quads cover, in target pixels.
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
    };

    void clear();
    /// Corners in the order bottom left, bottom right, top right, top left (as seen on the
    /// texture); any order that goes round the quad works.
    void addQuad(const Texture* texture, const Vertex (&corners)[4], bool nearest = false);

    [[nodiscard]] const std::vector<Vertex>& vertices() const { return m_vertices; }
    [[nodiscard]] const std::vector<int>& indices() const { return m_indices; }
    [[nodiscard]] const std::vector<Batch>& batches() const { return m_batches; }
    [[nodiscard]] size_t quadCount() const { return m_quads; }

private:
    // The batch the quad can join (the last one, or one a few back that nothing since
    // overlaps); null when it needs a new one.
    Batch* joinable(const Texture* texture, bool nearest, float left, float top, float right,
                    float bottom);

    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Batch> m_batches;
    size_t m_quads = 0;
};

}  // namespace ld
