#pragma once

#include "ui/CustomWindow.h"

/// A window that concrete windows close from their own close button.
class CustomCloseWindow : public CustomWindow {
public:
    /// Lays out the frame's own pieces; nothing at this level.
    virtual void updateLayout() {}
    /// Disposes of the window. Close buttons are bound to it or to an override.
    virtual void closeBtnEvent(ld::Node* sender);

protected:
    CustomCloseWindow() = default;
};

/// Frame style 0: "ui/win/win_0.png" with two corner ornaments, the second mirrored.
class CloseWindow0 : public CustomCloseWindow {
public:
    static ld::RefPtr<CloseWindow0> create();
    bool init() override;
    void updateTitlePos() override;

protected:
    CloseWindow0() = default;

private:
    ld::Sprite* m_decor[2] = {};
};

/// Frame style 1: "ui/win/win_0.png" with a title band made of one half and its mirror.
class CloseWindow1 : public CustomCloseWindow {
public:
    static ld::RefPtr<CloseWindow1> create();
    bool init() override;
    void setWinSize(int w, int h) override;

protected:
    CloseWindow1() = default;

private:
    ld::Sprite* m_decor[2] = {};
};

/// Frame style 2: "ui/win/win_2.png" with a stretched title band and two pairs of side
/// ornaments.
class CloseWindow2 : public CustomCloseWindow {
public:
    static ld::RefPtr<CloseWindow2> create();
    bool init() override;
    void updateTitlePos() override;
    /// The title band, wider than the frame: its ends stand out over it.
    [[nodiscard]] ld::Scale9Sprite* getBand() const { return m_band; }

protected:
    CloseWindow2() = default;

private:
    ld::Scale9Sprite* m_band = nullptr;
    ld::Sprite* m_decor[4] = {};
};
