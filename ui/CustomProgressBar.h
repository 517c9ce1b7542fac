#pragma once

#include <string>

#include "platform/render/Label.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/render/Sprite.h"

/// A bar: a nine-slice back with a fill picture cut from the right to show value / max.
class CustomProgressBar : public ld::Scale9Sprite {
public:
    static ld::RefPtr<CustomProgressBar> create(const std::string& backFile, ld::Rect backRect,
                                                ld::Rect backInsets, const std::string& fillFile);

    /// False (the missing picture named in the log) when the back or the fill is missing.
    virtual bool initWithFile(const std::string& backFile, ld::Rect backRect, ld::Rect backInsets,
                              const std::string& fillFile);
    /// value / max of the fill, within empty and full; a max of 0 or less is empty.
    virtual void setProgress(int value, int max);

    [[nodiscard]] ld::Sprite* getFill() const { return m_fill; }

protected:
    CustomProgressBar() = default;

    ld::Sprite* m_fill = nullptr;  // a child
    float m_fillWidth = 0;
};

/// A bar with a "value/max" caption in its middle.
class ProgressBar0 : public CustomProgressBar {
public:
    static ld::RefPtr<ProgressBar0> create(const std::string& backFile, ld::Rect backRect,
                                           ld::Rect backInsets, const std::string& fillFile);

    bool initWithFile(const std::string& backFile, ld::Rect backRect, ld::Rect backInsets,
                      const std::string& fillFile) override;
    /// The value is first limited to max, for the fill and the caption.
    void setProgress(int value, int max) override;

    [[nodiscard]] ld::Label* getCaption() const { return m_caption; }

private:
    ProgressBar0() = default;

    ld::Label* m_caption = nullptr;  // a child
};
