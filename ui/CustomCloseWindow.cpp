#include "ui/CustomCloseWindow.h"

namespace {

// A decoration child; null (the missing picture named in the log) leaves the window without it.
ld::Sprite* addDecoration(ld::Node* window, const char* file, ld::Vec2 anchor, bool mirrored) {
    ld::RefPtr<ld::Sprite> s = ld::Sprite::create(file);
    if (!s) {
        return nullptr;
    }
    s->setAnchorPoint(anchor);
    s->setFlippedX(mirrored);
    window->addChild(s.get());
    return s.get();
}

void place(ld::Node* node, float x, float y) {
    if (node) {
        node->setPosition(x, y);
    }
}

template <class T>
ld::RefPtr<T> build(T* raw) {
    ld::RefPtr<T> w(raw);
    return w->init() ? w : nullptr;
}

}  // namespace

void CustomCloseWindow::closeBtnEvent(ld::Node* sender) {
    (void)sender;
    dispose();
}

ld::RefPtr<CloseWindow0> CloseWindow0::create() {
    return build(new CloseWindow0());
}

bool CloseWindow0::init() {
    m_imageRect = {0, 0, 70, 103};
    m_capInsets = {22, 60, 30, 20};
    if (!initFileName("ui/win/win_0.png")) {
        return false;
    }
    m_decor[0] = addDecoration(this, "ui/other/other_2.png", {0, 0}, false);
    m_decor[1] = addDecoration(this, "ui/other/other_2.png", {0, 0}, true);
    updateTitlePos();
    return true;
}

void CloseWindow0::updateTitlePos() {
    ld::Size s = getContentSize();
    placeTitle(s.width / 2, s.height - 15);
    place(m_decor[0], 15, s.height - 48);
    place(m_decor[1], s.width - 62, s.height - 48);
}

ld::RefPtr<CloseWindow1> CloseWindow1::create() {
    return build(new CloseWindow1());
}

bool CloseWindow1::init() {
    m_imageRect = {0, 0, 70, 103};
    m_capInsets = {22, 60, 30, 20};
    if (!initFileName("ui/win/win_0.png")) {
        return false;
    }
    m_decor[0] = addDecoration(this, "ui/titleBack/titleBack_1.png", {1, 1}, false);
    m_decor[1] = addDecoration(this, "ui/titleBack/titleBack_1.png", {0, 1}, true);
    return true;
}

void CloseWindow1::setWinSize(int w, int h) {
    CustomCloseWindow::setWinSize(w, h);
    place(m_decor[0], static_cast<float>(w) / 2, static_cast<float>(h) - 15);
    place(m_decor[1], static_cast<float>(w) / 2, static_cast<float>(h) - 15);
}

ld::RefPtr<CloseWindow2> CloseWindow2::create() {
    return build(new CloseWindow2());
}

bool CloseWindow2::init() {
    m_imageRect = {0, 0, 48, 336};
    m_capInsets = {18, 0, 12, 0};
    if (!initFileName("ui/win/win_2.png")) {
        return false;
    }
    ld::RefPtr<ld::Scale9Sprite> band =
        ld::Scale9Sprite::create("ui/titleBack/titleBack_2.png", {0, 0, 165, 67}, {70, 0, 20, 0});
    if (band) {
        band->setAnchorPoint({0.5f, 1});
        addChild(band.get());
        m_band = band.get();
    }
    m_decor[0] = addDecoration(this, "ui/other/other_9.png", {0, 0}, false);
    m_decor[1] = addDecoration(this, "ui/other/other_9.png", {0, 0}, true);
    m_decor[2] = addDecoration(this, "ui/other/other_15.png", {0, 0}, false);
    m_decor[3] = addDecoration(this, "ui/other/other_15.png", {0, 0}, true);
    updateTitlePos();
    return true;
}

void CloseWindow2::updateTitlePos() {
    ld::Size s = getContentSize();
    placeTitle(s.width / 2, s.height - 18);
    if (m_band) {
        m_band->setPreferredSize({s.width + 70, 67});
        m_band->setPosition(s.width / 2, s.height - 8);
    }
    place(m_decor[0], 45, s.height / 2 + 6);
    place(m_decor[1], s.width - 120, s.height / 2 + 6);
    place(m_decor[2], 40, s.height / 2 + 18);
    place(m_decor[3], s.width - 100, s.height / 2 + 18);
}
