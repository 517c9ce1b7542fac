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

void DrawList::addQuad(const Texture* texture, const Vertex (&corners)[4], bool nearest) {
    if (m_batches.empty() || m_batches.back().texture != texture ||
        m_batches.back().nearest != nearest) {
        Batch b;
        b.texture = texture;
        b.nearest = nearest;
        b.firstVertex = static_cast<int>(m_vertices.size());
        b.firstIndex = static_cast<int>(m_indices.size());
        m_batches.push_back(b);
    }
    Batch& b = m_batches.back();
    int base = b.vertexCount;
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
    if (texture && uprightOnScreen && !textureFollows) {
        const Vertex apart[6] = {c[0], c[1], c[3], c[1], c[2], c[3]};
        m_vertices.insert(m_vertices.end(), apart, apart + 6);
        for (int i = 0; i < 6; ++i) {
            m_indices.push_back(base + i);
        }
        b.vertexCount += 6;
        b.indexCount += 6;
        return;
    }
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
    const int quad[6] = {base, base + 1, base + 3, base + 1, base + 2, base + 3};
    m_indices.insert(m_indices.end(), quad, quad + 6);
    b.vertexCount += 4;
    b.indexCount += 6;
}

}  // namespace ld
