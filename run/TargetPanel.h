#pragma once

#include <array>
#include <string_view>

#include "platform/render/Label.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Node.h"

class Role;
struct StdLevel;

/// The level's targets and how far the run is with each ("35/200 米", "3/8 敌人"), in the
/// HUD's top row beside the red packets, clear of the runner, the lane and the controls.
/// Shown in a campaign level's run only; the tutorial and endless runs have no targets to show.
class TargetPanel : public ld::Node {
public:
    static constexpr int kMaxTargets = 3;
    struct Line {
        std::array<char, 48> text{};  // empty: no such target
        bool met = false;
        [[nodiscard]] std::string_view view() const { return text.data(); }
    };
    using Lines = std::array<Line, kMaxTargets>;

    static ld::RefPtr<TargetPanel> create();
    /// The level's targets as they stand for `role`.
    [[nodiscard]] static Lines linesFor(const StdLevel& level, const Role& role);
    /// The unit a target of `type` counts in ("米", "分", "敌人", "精英"); empty for none.
    [[nodiscard]] static const char* unitOf(int type);

    bool init() override;
    void update(float dt) override;
    [[nodiscard]] const Lines& lines() const { return m_lines; }

private:
    TargetPanel() = default;
    void show(const Lines& lines);

    Lines m_lines;
    ld::RefPtr<ld::LayerColor> m_back;
    std::array<ld::RefPtr<ld::Label>, kMaxTargets> m_labels;
};
