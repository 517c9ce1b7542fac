#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/formats/TmxMap.h"
#include "platform/scene/Node.h"
#include "platform/tilemap/TMXLayer.h"

namespace ld {

/// A Tiled map as a node: its tile layers are children in file order (z = their index),
/// its object groups and tile properties are read through it. Content size is the map in
/// pixels; the origin is its bottom-left corner.
class TMXTiledMap : public Node {
public:
    /// Loads a map file. On failure logs "file:line: what" and returns null; the error also
    /// goes to `error` when given.
    static RefPtr<TMXTiledMap> create(const std::string& path, LoadError* error = nullptr);
    static RefPtr<TMXTiledMap> create(std::shared_ptr<const TmxMapInfo> info);
    /// Loads a map by its game name below the resource root ("map/00007.tmx"). Its tilesets
    /// and pictures then resolve to game names too ("map/tiles.png"), which is what the
    /// texture cache looks up. Failures as for create(path).
    static RefPtr<TMXTiledMap> createWithResource(const std::string& name,
                                                  LoadError* error = nullptr);

    /// In tiles.
    [[nodiscard]] Size getMapSize() const {
        return {static_cast<float>(m_info->width), static_cast<float>(m_info->height)};
    }
    [[nodiscard]] Size getTileSize() const {
        return {static_cast<float>(m_info->tileWidth), static_cast<float>(m_info->tileHeight)};
    }
    /// Null when the map has no tile layer of that name.
    [[nodiscard]] TMXLayer* getLayer(const std::string& name) const;
    [[nodiscard]] const std::vector<RefPtr<TMXLayer>>& getLayers() const { return m_layers; }
    /// Null when the map has no object group of that name.
    [[nodiscard]] const TmxObjectGroup* getObjectGroup(const std::string& name) const {
        return m_info->objectGroup(name);
    }
    /// The tile's properties as a map value, a null value when it has none; so
    /// `getPropertiesForGID(gid)["key"].intOr(0)` reads a property with a default.
    [[nodiscard]] const Value& getPropertiesForGID(uint32_t gid) const {
        return m_info->propertiesForGid(gid);
    }
    [[nodiscard]] const ValueMap& getProperties() const { return m_info->properties; }
    [[nodiscard]] const TmxMapInfo& getMapInfo() const { return *m_info; }

protected:
    TMXTiledMap() = default;

private:
    std::shared_ptr<const TmxMapInfo> m_info;
    std::vector<RefPtr<TMXLayer>> m_layers;
};

}  // namespace ld
