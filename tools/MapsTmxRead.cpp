#include "tools/MapsTmxRead.h"

#include "platform/tilemap/TMXTiledMap.h"

namespace tool {

ld::Result<MapsModel> readTmxModel(const std::string& path) {
    ld::LoadError error;
    ld::RefPtr<ld::TMXTiledMap> map = ld::TMXTiledMap::create(path, &error);
    if (!map) {
        return error;
    }
    const ld::TmxMapInfo& info = map->getMapInfo();
    MapsModel m;
    m.file = path;
    m.id = mapIdFromFileName(path);
    m.width = info.width;
    m.height = info.height;
    m.tileWidth = info.tileWidth;
    m.tileHeight = info.tileHeight;
    if (auto t = info.properties.find("title"); t != info.properties.end()) {
        m.title = t->second.toString();
    }
    for (const ld::TmxLayer& layer : info.layers) {
        if (m.hasLayer(layer.name)) {
            continue;  // the game's look-up by name finds the first
        }
        std::vector<int>& gids = m.layers[layer.name];
        m.layerOrder.push_back(layer.name);
        gids.assign(static_cast<size_t>(m.width * m.height), 0);
        for (int r = 0; r < m.height; ++r) {
            for (int c = 0; c < m.width; ++c) {
                uint32_t gid = layer.gidAt(c, r);
                gids[static_cast<size_t>(r * m.width + c)] = static_cast<int>(gid);
                const ld::Value& key = map->getPropertiesForGID(gid)["key"];
                if (gid != 0 && !key.isNull()) {
                    m.tileKeys[static_cast<int>(gid)] = static_cast<int>(key.intOr(0));
                }
            }
        }
    }
    for (const ld::TmxObjectGroup& group : info.objectGroups) {
        if (m.hasGroup(group.name)) {
            continue;
        }
        auto& list = m.groups[group.name];
        m.groupOrder.push_back(group.name);
        // The properties the game reads from each object: "x", "y" and "id".
        for (const ld::ValueMap& object : group.objects) {
            auto get = [&](const char* name) {
                auto it = object.find(name);
                return it == object.end() ? 0 : static_cast<int>(it->second.intOr(0));
            };
            list.push_back({get("x"), get("y"), get("id"), 0});
        }
    }
    return m;
}

}  // namespace tool
