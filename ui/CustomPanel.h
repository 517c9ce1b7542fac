#pragma once

#include "platform/render/Scale9Sprite.h"

/// A plain nine-slice background inside windows and screens.
class CustomPanel : public ld::Scale9Sprite {
public:
    void setSize(int w, int h);
    void move(int x, int y);

protected:
    CustomPanel() = default;
    bool initPanel(const char* file, ld::Rect imageRect, ld::Rect capInsets);
};

// The panel styles only choose their picture.

class Panel0 : public CustomPanel {
public:
    static ld::RefPtr<Panel0> create();
    bool init() override;

private:
    Panel0() = default;
};

class Panel1 : public CustomPanel {
public:
    static ld::RefPtr<Panel1> create();
    bool init() override;

private:
    Panel1() = default;
};

class Panel3 : public CustomPanel {
public:
    static ld::RefPtr<Panel3> create();
    bool init() override;

private:
    Panel3() = default;
};

class Panel4 : public CustomPanel {
public:
    static ld::RefPtr<Panel4> create();
    bool init() override;

private:
    Panel4() = default;
};
