#pragma once

#include <string>
#include <utility>

#include "platform/core/Geometry.h"
#include "platform/event/EventListener.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/render/Sprite.h"

/// The base of every dialog: a nine-slice frame with a window id, a title picture and an
/// opening effect. Concrete windows size it, set a title, add their content and close with
/// dispose().
///
/// onAddedToStage() runs when the window joins the running screen under a parent, and
/// onRemovedFromStage() when it leaves it (removed, moved, or its screen torn down).
class CustomWindow : public ld::Scale9Sprite {
public:
    static constexpr int kOpenEffectNone = 0;
    static constexpr int kOpenEffectPop = 2;

    static ld::RefPtr<CustomWindow> create();

    /// No picture; anchor at the centre.
    bool init() override;
    /// The frame picture with this window's image rectangle and cap insets; false (with the
    /// file named in the log) when the picture is missing.
    virtual bool initFileName(const char* file);
    virtual void onAddedToStage();
    virtual void onRemovedFromStage();
    virtual void setWinSize(int w, int h);
    virtual void updateTitlePos();

    [[nodiscard]] int getWinId() const { return m_winId; }
    /// Also the node tag, so the window manager finds it by id.
    void setWinId(int id);
    /// The title text picture "ui/langImg/<id>.png"; replaces the one before.
    void setTilet(int id);
    [[nodiscard]] ld::Sprite* getTitle() const { return m_title; }
    void setOpenEffect(int effect) { m_openEffect = effect; }
    /// Removes the window from its parent with clean-up; nothing without a parent.
    void dispose();
    /// The name of the button the keyboard's focus starts on; empty: the first in reading
    /// order.
    void setFocusStart(std::string name) { m_focusStart = std::move(name); }
    [[nodiscard]] const std::string& getFocusStart() const { return m_focusStart; }

    void onEnter() override;
    void onExit() override;

protected:
    CustomWindow() = default;
    void placeTitle(float x, float y);

    int m_winId = 0;
    int m_openEffect = kOpenEffectNone;
    ld::Sprite* m_title = nullptr;  // a child, or null
    ld::Rect m_imageRect;
    ld::Rect m_capInsets;

private:
    bool m_onStage = false;
    ld::RefPtr<ld::Node> m_catcher;
    ld::RefPtr<ld::EventListenerTouchOneByOne> m_modal;
    std::string m_focusStart;
};
