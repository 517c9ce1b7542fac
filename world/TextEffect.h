#pragma once

#include <string>

#include "platform/render/Sprite.h"

/// A picture, usually a text image, that pops, flies or slides in and then removes itself
/// from its parent. The user adds it to a parent first and then starts one of the plays.
class TextEffect : public ld::Sprite {
public:
    /// A missing picture is reported and leaves an effect without picture, which still runs
    /// and removes itself.
    static ld::RefPtr<TextEffect> create(const std::string& file);
    bool initWithFile(const std::string& file);

    /// Score pop-up: placed at (x − 20, y + 100), grows ever faster from 0.1 until past 1.5,
    /// removed 0.3 s later. The third argument is accepted for the callers and not used.
    void play(int x, int y, float = 0.5f);
    /// New-record banner: slides along y = 240 to the right edge, removed at arrival.
    void play2();
    /// Red packet flying to the HUD: from (x, y) to (tx, ty), removed at arrival.
    void play3(int x, int y, int tx, int ty);
    /// An item drawn in by the magnet, from (x, y) to the player's screen point, removed at
    /// arrival. The player's map point is the caller's, who has the player.
    void play4(int x, int y, int playerMapX, int playerMapY);
    /// Tutorial text: from (x, y) to (400, y), removed 1.5 s after arrival.
    void play5(int x, int y);
    /// Pick-up text: placed at (x, y), removed after the given seconds.
    void play6(int x, int y, float seconds);
    /// Enemy-enhance banner: from the left into the middle at y = 400, removed 1.5 s later.
    void play7();
    /// Level-reached banner: the same at y = 240.
    void play8();

    [[nodiscard]] float getGrowth() const { return m_growth; }

protected:
    TextEffect() = default;

private:
    void popTick();
    void remove();
    void flyAndRemove(ld::Vec2 from, ld::Vec2 to, float seconds, float linger);

    float m_scale = 0.1f;
    float m_growth = 0;
};
