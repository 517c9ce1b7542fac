#include "tools/MapsSource.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace tool {

namespace {

constexpr int kSourceRows = 20;
constexpr int kSourceTile = 24;

using Kind = MapsGlyph::Kind;

struct SourceCell {
    char c = '.';
    int line = 0;
};

}  // namespace

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

ld::Result<MapsKit> loadMapsKit(const std::string& sourceDir) {
    MapsKit kit;
    std::string text;
    std::string tilesetFile = sourceDir + "/tileset.txt";
    if (!readFile(tilesetFile, text)) {
        return ld::LoadError{tilesetFile, 0, "cannot read the file"};
    }
    auto tileset = parseTileset(text, tilesetFile);
    if (!tileset) {
        return tileset.error();
    }
    kit.tileset = tileset.value();
    std::string legendFile = sourceDir + "/legend.txt";
    if (!readFile(legendFile, text)) {
        return ld::LoadError{legendFile, 0, "cannot read the file"};
    }
    auto legend = parseLegend(text, legendFile, kit.tileset);
    if (!legend) {
        return legend.error();
    }
    kit.legend = legend.value();
    return kit;
}

ld::Result<MapsModel> parseMapSource(const std::string& text, const std::string& file,
                                     const MapsKit& kit) {
    MapsModel m;
    m.file = file;
    m.id = mapIdFromFileName(file);
    m.height = kSourceRows;
    m.tileWidth = kSourceTile;
    m.tileHeight = kSourceTile;
    for (const MapsTile& t : kit.tileset.tiles) {
        m.tileKeys[t.localId + 1] = t.key;
    }

    std::vector<std::vector<SourceCell>> rows(kSourceRows);
    auto lines = splitLines(text);
    bool sawId = false;
    for (size_t n = 0; n < lines.size(); ++n) {
        int line = static_cast<int>(n) + 1;
        auto w = splitWords(lines[n]);
        if (w.empty() || w[0][0] == ';') {
            continue;
        }
        if (w[0] == "id" && w.size() == 2) {
            int id = -1;
            auto [end, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), id);
            if (ec != std::errc() || end != w[1].data() + w[1].size() || id < 0) {
                return ld::LoadError{file, line, "the id must be a whole number"};
            }
            if (m.id >= 0 && id != m.id) {
                return ld::LoadError{file, line, "id " + w[1] + " does not match the file name"};
            }
            m.id = id;
            sawId = true;
        } else if (w[0] == "title") {
            m.title = lines[n].substr(lines[n].find("title") + 5);
            m.title.erase(0, m.title.find_first_not_of(" \t"));
        } else if (w[0] == "grid" && w.size() == 1) {
            if (n + kSourceRows >= lines.size()) {
                return ld::LoadError{file, line, "a grid needs 20 rows after 'grid'"};
            }
            size_t blockWidth = lines[n + 1].size();
            for (int r = 0; r < kSourceRows; ++r) {
                const std::string& row = lines[n + 1 + static_cast<size_t>(r)];
                int rowLine = line + 1 + r;
                if (row.size() != blockWidth || blockWidth == 0) {
                    return ld::LoadError{file, rowLine,
                                         "grid row " + std::to_string(r) + " is " +
                                             std::to_string(row.size()) +
                                             " characters wide, the block's first row " +
                                             std::to_string(blockWidth)};
                }
                for (size_t c = 0; c < row.size(); ++c) {
                    if (!kit.legend.glyphs.count(row[c])) {
                        return ld::LoadError{file, rowLine,
                                             "column " + std::to_string(rows[r].size()) +
                                                 ": character '" + std::string(1, row[c]) +
                                                 "' is not in the legend"};
                    }
                    rows[static_cast<size_t>(r)].push_back({row[c], rowLine});
                }
            }
            n += kSourceRows;
        } else {
            return ld::LoadError{file, line, "expected 'id N', 'title TEXT' or 'grid'"};
        }
    }
    if (!sawId) {
        return ld::LoadError{file, 0, "no 'id' line"};
    }
    if (rows[0].empty()) {
        return ld::LoadError{file, 0, "no grid"};
    }
    m.width = static_cast<int>(rows[0].size());

    auto glyphAt = [&](int c, int r) -> const MapsGlyph* {
        if (c < 0 || r < 0 || c >= m.width || r >= kSourceRows) {
            return nullptr;
        }
        return &kit.legend.glyphs.at(rows[static_cast<size_t>(r)][static_cast<size_t>(c)].c);
    };
    auto same = [&](int c, int r, char ch) {
        return c >= 0 && r >= 0 && c < m.width && r < kSourceRows &&
               rows[static_cast<size_t>(r)][static_cast<size_t>(c)].c == ch;
    };

    std::vector<int> ground(static_cast<size_t>(m.width * kSourceRows), 0);
    std::vector<int> sky(ground.size(), 0);
    bool anySky = false;
    auto at = [&](int c, int r) { return static_cast<size_t>(r * m.width + c); };
    for (const char* g : {"enemy", "item", "revive"}) {
        m.groups[g];
        m.groupOrder.push_back(g);
    }

    // Columns first, so each group comes out ordered by growing x.
    for (int c = 0; c < m.width; ++c) {
        for (int r = 0; r < kSourceRows; ++r) {
            const SourceCell& cell = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            const MapsGlyph& g = *glyphAt(c, r);
            char ch = cell.c;
            int x = c * kSourceTile;
            int y = (kSourceRows - 1 - r) * kSourceTile;
            switch (g.kind) {
                case Kind::Air:
                    break;
                case Kind::Tile:
                    ground[at(c, r)] = g.gids[0];
                    break;
                case Kind::Stack:
                    ground[at(c, r)] = same(c, r - 1, ch) ? g.gids[1] : g.gids[0];
                    break;
                case Kind::Row:
                case Kind::Sky: {
                    bool l = same(c - 1, r, ch);
                    bool rr = same(c + 1, r, ch);
                    int gid = l && rr ? g.gids[1] : (rr ? g.gids[0] : (l ? g.gids[2] : g.gids[3]));
                    if (g.kind == Kind::Row) {
                        ground[at(c, r)] = gid;
                    } else {
                        anySky = true;
                        sky[at(c, r)] = gid;
                        const MapsGlyph* below = glyphAt(c, r + 1);
                        if (g.gids.size() > 4 && below && below->kind == Kind::Air) {
                            sky[at(c, r + 1)] = g.gids[4];
                        }
                    }
                    break;
                }
                case Kind::Enemy:
                    m.groups["enemy"].push_back({x, y, g.value, cell.line});
                    break;
                case Kind::Item:
                    m.groups["item"].push_back({x, y, g.value, cell.line});
                    break;
                case Kind::Revive:
                    m.groups["revive"].push_back({x, y, 0, cell.line});
                    break;
            }
        }
    }
    m.layers["map"] = ground;
    m.layerOrder.push_back("map");
    if (anySky) {
        m.layers["map2"] = sky;
        m.layerOrder.push_back("map2");
    }
    return m;
}

}  // namespace tool
