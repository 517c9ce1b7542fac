#include "platform/sprite/PictureSheet.h"

#include <algorithm>
#include <cstring>

namespace ld {

RefPtr<PictureSheet> PictureSheet::pack(
    const std::vector<std::pair<std::string, RefPtr<Texture>>>& pictures, const std::string& name) {
    struct Place {
        const std::string* name;
        const Texture* picture;
        int x = 0;
        int y = 0;
    };
    std::vector<Place> places;
    for (const auto& [n, picture] : pictures) {
        if (picture && picture->getPixelsWide() > 0 && picture->getPixelsHigh() > 0) {
            places.push_back({&n, picture.get()});
        }
    }
    if (places.empty()) {
        return nullptr;
    }
    // Shelves, tallest first: rows left to right, each as high as its first picture.
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.picture->getPixelsHigh() > b.picture->getPixelsHigh();
    });
    int width = 0;
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (Place& p : places) {
        int w = p.picture->getPixelsWide() + 2 * kPadding;
        int h = p.picture->getPixelsHigh() + 2 * kPadding;
        if (x > 0 && x + w > kMaxWidth) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        p.x = x + kPadding;
        p.y = y + kPadding;
        x += w;
        shelf = std::max(shelf, h);
        width = std::max(width, x);
    }
    const int height = y + shelf;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (const Place& p : places) {
        const int w = p.picture->getPixelsWide();
        const std::vector<uint8_t>& from = p.picture->pixels();
        for (int row = 0; row < p.picture->getPixelsHigh(); ++row) {
            std::memcpy(&pixels[(static_cast<size_t>(p.y + row) * width + p.x) * 4],
                        &from[static_cast<size_t>(row) * w * 4], static_cast<size_t>(w) * 4);
        }
    }
    RefPtr<PictureSheet> sheet(new PictureSheet());
    sheet->m_texture = Texture::createWithPixels(width, height, std::move(pixels), name);
    for (const Place& p : places) {
        Size size = p.picture->getContentSize();
        sheet->m_frames[*p.name] = SpriteFrame::create(
            sheet->m_texture,
            Rect(static_cast<float>(p.x), static_cast<float>(p.y), size.width, size.height), false,
            {}, size);
    }
    return sheet;
}

RefPtr<SpriteFrame> PictureSheet::frame(std::string_view name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

}  // namespace ld
