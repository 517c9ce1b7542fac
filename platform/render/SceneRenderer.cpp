#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawableNode.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/sprite/TextureCache.h"
#include "platform/tilemap/TMXLayer.h"

namespace ld {

SceneRenderer::Stats SceneRenderer::build(Node* root, const AffineTransform& toTarget, Rect cull,
                                          DrawList& out) {
    out.clear();
    RenderContext ctx(out, cull);
    if (root) {
        visit(ctx, root, toTarget, 255);
    }
    Director* director = Director::getInstance();
    if (Node* note = director->getNotificationNode(); note && root == director->getRunningScene()) {
        visit(ctx, note, toTarget, 255);
    }
    return {out.quadCount(), ctx.culledQuads()};
}

void SceneRenderer::visit(RenderContext& ctx, Node* node, const AffineTransform& parent,
                          uint8_t parentOpacity) {
    if (!node->isVisible()) {
        return;
    }
    AffineTransform world = parent * node->getNodeToParentTransform();
    auto opacity = static_cast<uint8_t>(parentOpacity * node->getOpacity() / 255);
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        visit(ctx, children[i].get(), world, opacity);
    }
    drawSelf(ctx, node, world, opacity);
    for (; i < children.size(); ++i) {
        visit(ctx, children[i].get(), world, opacity);
    }
}

void SceneRenderer::drawSelf(RenderContext& ctx, Node* node, const AffineTransform& world,
                             uint8_t opacity) {
    if (auto* d = dynamic_cast<DrawableNode*>(node)) {
        d->draw(ctx, world, opacity);
    } else if (auto* tiles = dynamic_cast<TMXLayer*>(node)) {
        drawTiles(ctx, *tiles, world, opacity);
    } else if (dynamic_cast<LayerColor*>(node)) {
        Color3B c = node->getColor();
        Size s = node->getContentSize();
        ctx.colorQuad(world, {0, 0, s.width, s.height}, {c.r, c.g, c.b, opacity});
    }
}

void SceneRenderer::drawTiles(RenderContext& ctx, const TMXLayer& layer,
                              const AffineTransform& world, uint8_t opacity) {
    const TmxMapInfo& info = layer.mapInfo();
    const TmxLayer& data = layer.data();
    if (info.tileWidth <= 0 || info.tileHeight <= 0 || data.height <= 0) {
        return;
    }
    // The screen in the layer's own space, so that only the cells on it are walked.
    AffineTransform inv = world.inverse();
    Rect cull = ctx.cullRect();
    const Vec2 corners[4] = {
        inv.apply({cull.minX(), cull.minY()}), inv.apply({cull.maxX(), cull.minY()}),
        inv.apply({cull.maxX(), cull.maxY()}), inv.apply({cull.minX(), cull.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    float tw = static_cast<float>(info.tileWidth);
    float th = static_cast<float>(info.tileHeight);
    // One cell of margin on each side for tiles larger than the map's grid.
    int firstColumn = static_cast<int>(std::floor(minX / tw)) - 1;
    int endColumn = static_cast<int>(std::ceil(maxX / tw)) + 1;
    int firstRow = data.height - static_cast<int>(std::ceil(maxY / th)) - 1;
    int endRow = data.height - static_cast<int>(std::floor(minY / th)) + 1;

    Color3B c = layer.getColor();
    Color4B color{c.r, c.g, c.b, opacity};
    const TmxTileset* tileset = nullptr;
    RefPtr<Texture> texture;
    layer.forEachShownTile(
        firstColumn, firstRow, endColumn, endRow,
        [&](int column, int row, uint32_t gid, uint32_t flips) {
            if (!tileset || gid < tileset->firstGid ||
                (tileset->tileCount > 0 && gid >= tileset->firstGid + tileset->tileCount)) {
                tileset = info.tilesetForGid(gid);
                texture = tileset && !tileset->imagePath.empty()
                              ? TextureCache::getInstance().addImage(tileset->imagePath)
                              : nullptr;
            }
            if (!tileset || !texture) {
                return;
            }
            Rect src = tileset->tileRect(static_cast<int>(gid - tileset->firstGid));
            QuadUV uv =
                QuadUV::forPicture(*texture, src, false, {0, 0, src.size.width, src.size.height});
            if (flips & kTmxFlipDiagonal) {
                uv.flipDiagonal();
            }
            if (flips & kTmxFlipHorizontal) {
                uv.flipX();
            }
            if (flips & kTmxFlipVertical) {
                uv.flipY();
            }
            Rect local(static_cast<float>(column) * tw + tileset->tileOffset.x,
                       static_cast<float>(data.height - 1 - row) * th - tileset->tileOffset.y,
                       src.size.width, src.size.height);
            ctx.quad(texture.get(), world, local, uv, color, true);
        });
}

}  // namespace ld
