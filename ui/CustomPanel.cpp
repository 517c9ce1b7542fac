#include "ui/CustomPanel.h"

void CustomPanel::setSize(int w, int h) {
    setContentSize(ld::Size(static_cast<float>(w), static_cast<float>(h)));
}

void CustomPanel::move(int x, int y) {
    setPosition(static_cast<float>(x), static_cast<float>(y));
}

bool CustomPanel::initPanel(const char* file, ld::Rect imageRect, ld::Rect capInsets) {
    return initWithFile(file, imageRect, capInsets);
}

#define LD_PANEL(Class, file, rect, insets)   \
    ld::RefPtr<Class> Class::create() {       \
        ld::RefPtr<Class> p(new Class());     \
        return p->init() ? p : nullptr;       \
    }                                         \
    bool Class::init() {                      \
        return initPanel(file, rect, insets); \
    }

LD_PANEL(Panel0, "ui/panel/panel_0.png", ld::Rect(0, 0, 39, 56), ld::Rect(18, 15, 16, 26))
LD_PANEL(Panel1, "ui/panel/panel_1.png", ld::Rect(0, 0, 44, 50), ld::Rect(15, 15, 14, 20))
LD_PANEL(Panel3, "ui/panel/panel_3.png", ld::Rect(0, 0, 49, 34), ld::Rect(20, 0, 9, 0))
LD_PANEL(Panel4, "ui/panel/panel_4.png", ld::Rect(0, 0, 30, 32), ld::Rect(12, 12, 8, 8))
