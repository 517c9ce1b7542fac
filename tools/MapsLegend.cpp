#include "tools/MapsLegend.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace tool {

namespace {

bool legendInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool isComment(const std::vector<std::string>& words) {
    return words.empty() || words[0][0] == ';';
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

int MapsTileset::gidOf(const std::string& tileName) const {
    for (const MapsTile& t : tiles) {
        if (t.name == tileName) {
            return t.localId + 1;
        }
    }
    return 0;
}

ld::Result<MapsTileset> parseTileset(const std::string& text, const std::string& file) {
    MapsTileset set;
    std::set<int> ids;
    auto lines = splitLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        int line = static_cast<int>(n) + 1;
        auto w = splitWords(lines[n]);
        if (isComment(w)) {
            continue;
        }
        if (w[0] == "image" && w.size() == 4) {
            set.image = w[1];
            if (!legendInt(w[2], set.imageWidth) || !legendInt(w[3], set.imageHeight) ||
                set.imageWidth % set.tileSize != 0 || set.imageHeight % set.tileSize != 0 ||
                set.imageWidth <= 0 || set.imageHeight <= 0) {
                return ld::LoadError{file, line, "image size must be positive multiples of 24"};
            }
        } else if (w[0] == "tile" && w.size() >= 4) {
            MapsTile t;
            if (!legendInt(w[1], t.localId) || t.localId < 0 || !legendInt(w[2], t.key)) {
                return ld::LoadError{file, line, "expected 'tile LOCALID KEY NAME LOOK...'"};
            }
            if (!ids.insert(t.localId).second || set.gidOf(w[3]) != 0) {
                return ld::LoadError{file, line, "tile id or name '" + w[3] + "' given twice"};
            }
            t.name = w[3];
            for (size_t i = 4; i < w.size(); ++i) {
                t.look += (i > 4 ? " " : "") + w[i];
            }
            set.tiles.push_back(t);
        } else {
            return ld::LoadError{file, line, "expected 'image ...' or 'tile ...'"};
        }
    }
    if (set.image.empty()) {
        return ld::LoadError{file, 0, "no 'image' line"};
    }
    int capacity = set.columns() * (set.imageHeight / set.tileSize);
    for (const MapsTile& t : set.tiles) {
        if (t.localId >= capacity) {
            return ld::LoadError{file, 0,
                                 "tile " + t.name + " lies outside the " + set.image + " picture"};
        }
    }
    return set;
}

ld::Result<MapsLegend> parseLegend(const std::string& text, const std::string& file,
                                   const MapsTileset& tileset) {
    static const std::map<std::string, std::pair<MapsGlyph::Kind, std::pair<size_t, size_t>>>
        kinds = {
            {"air", {MapsGlyph::Kind::Air, {0, 0}}},
            {"tile", {MapsGlyph::Kind::Tile, {1, 1}}},
            {"stack", {MapsGlyph::Kind::Stack, {2, 2}}},
            {"row", {MapsGlyph::Kind::Row, {4, 4}}},
            {"sky", {MapsGlyph::Kind::Sky, {4, 5}}},
            {"enemy", {MapsGlyph::Kind::Enemy, {1, 1}}},
            {"item", {MapsGlyph::Kind::Item, {1, 1}}},
            {"revive", {MapsGlyph::Kind::Revive, {0, 0}}},
        };
    MapsLegend legend;
    auto lines = splitLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        int line = static_cast<int>(n) + 1;
        auto w = splitWords(lines[n]);
        if (isComment(w)) {
            continue;
        }
        // Text after " ; " is a description of the glyph.
        auto semi = std::find(w.begin(), w.end(), ";");
        w.erase(semi, w.end());
        if (w.size() < 2 || w[0].size() != 1) {
            return ld::LoadError{file, line, "expected 'CHAR KIND ARGS...'"};
        }
        char c = w[0][0];
        auto kind = kinds.find(w[1]);
        if (kind == kinds.end()) {
            return ld::LoadError{file, line, "unknown glyph kind '" + w[1] + "'"};
        }
        size_t args = w.size() - 2;
        if (args < kind->second.second.first || args > kind->second.second.second) {
            return ld::LoadError{file, line, "wrong number of arguments for '" + w[1] + "'"};
        }
        if (legend.glyphs.count(c)) {
            return ld::LoadError{file, line, std::string("character '") + c + "' given twice"};
        }
        MapsGlyph g;
        g.kind = kind->second.first;
        if (g.kind == MapsGlyph::Kind::Enemy || g.kind == MapsGlyph::Kind::Item) {
            if (!legendInt(w[2], g.value)) {
                return ld::LoadError{file, line, "'" + w[2] + "' is not a number"};
            }
        } else {
            for (size_t i = 2; i < w.size(); ++i) {
                int gid = tileset.gidOf(w[i]);
                if (gid == 0) {
                    return ld::LoadError{file, line, "no tile named '" + w[i] + "' in the tileset"};
                }
                g.gids.push_back(gid);
            }
        }
        legend.glyphs[c] = g;
    }
    return legend;
}

}  // namespace tool
