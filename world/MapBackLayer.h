#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Node.h"

/// The scenery behind the tile maps: four background sets, one shown at a time, scrolled at
/// two parallax speeds, cross-faded through black when an endless map changes, and faded to
/// black around the award map.
class MapBackLayer : public ld::Node {
public:
    static constexpr int kAwardSet = 101;
    static constexpr int kWidth = 800;

    static ld::RefPtr<MapBackLayer> create();
    bool init() override;

    /// Shows set at once; ends a running cross-fade or award fade.
    void changeBack(int set);
    /// Fades through black to set (to the next set when set is the one shown).
    void convertBackEffect(int set);
    /// Takes set off the layer; it stays built.
    void deleteBack(int set);
    /// One map move: the fades advance, and while the camera scrolls the layers drift.
    void moveBack();
    /// The award fade: direction 1 to black, 2 from black, over durationMs of game clock.
    void setConvertBack(int direction, float durationMs);
    [[nodiscard]] bool getIsAwardLeveConvert() const { return m_awardFadeOn; }
    [[nodiscard]] int getBackId() const { return m_current; }

    /// Attach a set with its layers back at their start.
    void initBack1Posint();
    void initBack2Posint();
    void initBack3Posint();
    void initBack4Posint();

    [[nodiscard]] int getNearOffset() const { return m_nearOffset; }
    [[nodiscard]] int getFarOffset() const { return m_farOffset; }
    [[nodiscard]] int getTargetSet() const { return m_target; }
    [[nodiscard]] bool isCrossFading() const { return m_fadingOut != -1; }
    [[nodiscard]] ld::LayerColor* getOverlay() const { return m_overlay.get(); }
    /// The node of set 1, 2, 3 or 101; null for any other value.
    [[nodiscard]] ld::Node* getSet(int set) const;
    /// The two copies of a set's slow (near) or fast (far) layer; null where the set has none.
    [[nodiscard]] ld::Node* getNearCopy(int set, int copy) const;
    [[nodiscard]] ld::Node* getFarCopy(int set, int copy) const;

protected:
    MapBackLayer() = default;

private:
    struct Set {
        ld::RefPtr<ld::Node> node;
        std::array<ld::RefPtr<ld::Node>, 2> nearCopies;
        std::array<ld::RefPtr<ld::Node>, 2> farCopies;
    };

    [[nodiscard]] const Set* findSet(int set) const;
    void buildSet(Set& s, const char* sky, const char* nearFile, const char* farFile);
    void buildSet3();
    void showSet(int set);
    void showOverlayOnTop(uint8_t opacity);
    void removeOverlay();
    void crossFadeStep();
    void awardFadeStep();
    void scroll();

    ld::RefPtr<ld::LayerColor> m_overlay;
    int m_current = 0;
    int m_target = 0;
    int m_fadeLevel = 0;
    int m_fadeDirection = 1;
    int m_fadingOut = -1;
    bool m_awardFadeOn = false;
    int m_awardStart = 0;
    int m_awardEnd = 0;
    int m_awardDirection = 1;
    float m_awardRate = 0;
    Set m_set1;
    Set m_set2;
    Set m_set3;
    Set m_set101;
    int m_nearOffset = 0;
    int m_farOffset = 0;
};
