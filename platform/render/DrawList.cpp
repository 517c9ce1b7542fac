#include "platform/render/DrawList.h"

namespace ld {

void DrawList::clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

void DrawList::addQuad(const Texture* texture, const Vertex (&corners)[4]) {
    if (m_batches.empty() || m_batches.back().texture != texture) {
        Batch b;
        b.texture = texture;
        b.firstVertex = static_cast<int>(m_vertices.size());
        b.firstIndex = static_cast<int>(m_indices.size());
        m_batches.push_back(b);
    }
    Batch& b = m_batches.back();
    int base = b.vertexCount;
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    m_indices.insert(m_indices.end(), quad, quad + 6);
    b.vertexCount += 4;
    b.indexCount += 6;
}

}  // namespace ld
