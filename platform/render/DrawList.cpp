#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace ld {

void DrawList::clear() {
    m_quads = 0;
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

namespace {

// How many batches back a quad looks for its texture's. A frame has a few dozen batches;
// the pictures that alternate (enemies and pick-ups along the run) sit close together.
constexpr size_t kLookBack = 12;
// Margin around a quad's corners for the overlap test, so that a pixel half covered by
// two neighbours still counts as shared.
constexpr float kMargin = 1;

}  // namespace

DrawList::Batch* DrawList::joinable(const Texture* texture, bool nearest, float left, float top,
                                    float right, float bottom) {
    size_t n = m_batches.size();
    for (size_t back = 0; back < n && back < kLookBack; ++back) {
        Batch& b = m_batches[n - 1 - back];
        if (b.texture == texture && b.nearest == nearest) {
            return &b;
        }
        bool apart = b.right < left || right < b.left || b.bottom < top || bottom < b.top;
        if (!apart) {
            return nullptr;
        }
    }
    return nullptr;
}

void DrawList::addQuad(const Texture* texture, const Vertex (&corners)[4], bool nearest) {
    float left = corners[0].x;
    float right = corners[0].x;
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (const Vertex& v : corners) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    left -= kMargin;
    top -= kMargin;
    right += kMargin;
    bottom += kMargin;
    Batch* found = joinable(texture, nearest, left, top, right, bottom);
    if (!found) {
        Batch b;
        b.texture = texture;
        b.nearest = nearest;
        b.firstVertex = static_cast<int>(m_vertices.size());
        b.firstIndex = static_cast<int>(m_indices.size());
        b.left = left;
        b.top = top;
        b.right = right;
        b.bottom = bottom;
        m_batches.push_back(b);
        found = &m_batches.back();
    }
    Batch& b = *found;
    b.left = std::min(b.left, left);
    b.top = std::min(b.top, top);
    b.right = std::max(b.right, right);
    b.bottom = std::max(b.bottom, bottom);
    ++m_quads;
    // (bl br tl) then (br tr tl): SDL's software renderer recognises two triangles that share
    // an edge as an upright rectangle and copies it in one go, many times faster. It gets a
    // picture turned by a quarter wrong, though (texture axes crossing the screen axes), so
    // those go as two triangles that share no vertex, which it does not try to merge.
    const Vertex* c = corners;
    auto same = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    bool flatBottom = same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) &&
                      same(c[1].x, c[2].x);
    bool uprightOnScreen = flatBottom || (same(c[0].x, c[1].x) && same(c[2].x, c[3].x) &&
                                          same(c[0].y, c[3].y) && same(c[1].y, c[2].y));
    bool textureFollows = flatBottom ? (c[0].v == c[1].v && c[0].u == c[3].u)
                                     : (c[0].u == c[1].u && c[0].v == c[3].v);
    int base = b.vertexCount;
    Vertex added[6];
    int addedIndices[6];
    int vertexCount = 4;
    if (texture && uprightOnScreen && !textureFollows) {
        const Vertex apart[6] = {c[0], c[1], c[3], c[1], c[2], c[3]};
        std::copy(apart, apart + 6, added);
        for (int i = 0; i < 6; ++i) {
            addedIndices[i] = base + i;
        }
        vertexCount = 6;
    } else {
        std::copy(corners, corners + 4, added);
        const int quad[6] = {base, base + 1, base + 3, base + 1, base + 2, base + 3};
        std::copy(quad, quad + 6, addedIndices);
    }
    // Joining a batch further back moves the ones after it along.
    auto vertexAt = m_vertices.begin() + b.firstVertex + b.vertexCount;
    auto indexAt = m_indices.begin() + b.firstIndex + b.indexCount;
    m_vertices.insert(vertexAt, added, added + vertexCount);
    m_indices.insert(indexAt, addedIndices, addedIndices + 6);
    b.vertexCount += vertexCount;
    b.indexCount += 6;
    for (Batch* later = &b + 1; later != m_batches.data() + m_batches.size(); ++later) {
        later->firstVertex += vertexCount;
        later->firstIndex += 6;
    }
}

}  // namespace ld
