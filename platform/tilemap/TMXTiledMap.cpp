/*
 * Builds a map node from a TMX file, a game resource or an already parsed map. Both loading routes
 * end in the create overload that takes the parsed info, which makes one layer node per tile
 * layer. The map and its layers share that one parsed object.
 */
#include "platform/tilemap/TMXTiledMap.h"

#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"

namespace ld {

RefPtr<TMXTiledMap> TMXTiledMap::create(const std::string& path, LoadError* error) {
    Result<TmxMapInfo> info = TmxParser::loadFile(path);
    if (!info) {
        Log::error(info.error().text());
        if (error) {
            *error = info.error();
        }
        return nullptr;
    }
    return create(std::make_shared<const TmxMapInfo>(std::move(info.value())));
}

RefPtr<TMXTiledMap> TMXTiledMap::createWithResource(const std::string& name, LoadError* error) {
    FileUtils& files = FileUtils::getInstance();
    Result<std::string> text = files.readFile(name);
    // A failed read is turned into a failed parse result, so both kinds of error leave through the
    // single check below.
    Result<TmxMapInfo> info = text ? TmxParser::parse(text.value(), name,
                                                      [&files](const std::string& tileset) {
                                                          // The parser fetches external tilesets through this
                                                          // reader, so they come from the same FileUtils as
                                                          // the map itself.
                                                          return files.readFile(tileset);
                                                      })
                                   : Result<TmxMapInfo>(text.error());
    if (!info) {
        Log::error(info.error().text());
        if (error) {
            *error = info.error();
        }
        return nullptr;
    }
    return create(std::make_shared<const TmxMapInfo>(std::move(info.value())));
}

RefPtr<TMXTiledMap> TMXTiledMap::create(std::shared_ptr<const TmxMapInfo> info) {
    if (!info) {
        return nullptr;
    }
    RefPtr<TMXTiledMap> map(new TMXTiledMap);
    map->m_info = std::move(info);
    const TmxMapInfo& i = *map->m_info;
    map->setContentSize(
        {static_cast<float>(i.width) * i.tileWidth, static_cast<float>(i.height) * i.tileHeight});
    for (size_t n = 0; n < i.layers.size(); ++n) {
        // Each layer takes its own share of the parsed map, so a layer kept after the map node is
        // gone still has its data.
        RefPtr<TMXLayer> layer = TMXLayer::create(map->m_info, n);
        map->addChild(layer.get(), static_cast<int>(n));
        // The move empties the local pointer, so it has to come after addChild.
        map->m_layers.push_back(std::move(layer));
    }
    return map;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    // Layer names may repeat; the first match in file order wins.
    for (const RefPtr<TMXLayer>& l : m_layers) {
        if (l->getLayerName() == name) {
            return l.get();
        }
    }
    return nullptr;
}

}  // namespace ld
