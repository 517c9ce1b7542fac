#include "run/TargetPanel.h"

#include <cstdio>

#include "data/Role.h"
#include "data/StdRecords.h"
#include "platform/scene/Director.h"
#include "platform/text/Catalog.h"
#include "run/GameLogic.h"

namespace {

constexpr float kLeft = 425;  // right of the red packets' panel
constexpr float kTopGap = 5;
constexpr float kLineHeight = 20;
constexpr float kWidth = 170;
constexpr float kFontSize = 17;
constexpr ld::Color3B kOpen{255, 236, 160};
constexpr ld::Color3B kMet{120, 230, 110};

}  // namespace

ld::RefPtr<TargetPanel> TargetPanel::create() {
    ld::RefPtr<TargetPanel> panel(new TargetPanel());
    return panel->init() ? panel : nullptr;
}

const char* TargetPanel::unitOf(int type) {
    switch (type) {
        case 1:
            return "米";
        case 2:
            return "分";
        case 3:
            return "敌人";
        case 4:
            return "精英";
        default:
            return "";
    }
}

TargetPanel::Lines TargetPanel::linesFor(const StdLevel& level, const Role& role) {
    const int targets[kMaxTargets][2] = {{level.targetType, level.targetCount},
                                         {level.targetType2, level.targetCount2},
                                         {level.targetType3, level.targetCount3}};
    Lines lines;
    size_t n = 0;
    for (const auto& [type, count] : targets) {
        int progress = GameLogic::targetProgress(type, role);
        if (progress < 0) {
            continue;
        }
        // Past the target the count stops: the line says it is met, not by how much.
        bool met = progress >= count;
        Line& line = lines[n++];
        std::snprintf(line.text.data(), line.text.size(), "%s%d/%d %s", met ? "√ " : "",
                      met ? count : progress, count, ld::tr(unitOf(type)).data());
        line.met = met;
    }
    return lines;
}

bool TargetPanel::init() {
    if (!ld::Node::init()) {
        return false;
    }
    setName("TargetPanel");
    const ld::Director* director = ld::Director::getInstance();
    const float top = director->getVisibleOrigin().y + director->getVisibleSize().height - kTopGap;
    m_back = ld::LayerColor::create({0, 0, 0, 110}, kWidth, kLineHeight);
    if (!m_back) {
        return false;
    }
    m_back->setPosition(kLeft, top - kLineHeight);
    addChild(m_back.get());
    for (size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i] = ld::Label::createWithSystemFont("", "Arial", kFontSize);
        if (!m_labels[i]) {
            return false;
        }
        m_labels[i]->setAnchorPoint({0, 0.5f});
        m_labels[i]->setPosition(kLeft + 6, top - kLineHeight * (static_cast<float>(i) + 0.5f));
        addChild(m_labels[i].get(), 1);
    }
    setVisible(false);
    // After the run's own step, so the counts are this frame's, as the distance panel's are.
    scheduleUpdateWithPriority(1);
    return true;
}

void TargetPanel::update(float) {
    const GameLogic* logic = GameLogic::defineGameLogic;
    const Role* role = Role::getInstance();
    const StdLevel* level = logic ? logic->getCurrentLevel() : nullptr;
    if (!level || role->gameMode != 1 || GameLogic::isTutorialRun()) {
        setVisible(false);
        return;
    }
    show(linesFor(*level, *role));
}

void TargetPanel::show(const Lines& lines) {
    int shown = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].view().empty()) {
            continue;
        }
        ++shown;
        // A label draws its text anew when it changes: only then.
        if (lines[i].view() != m_lines[i].view()) {
            m_labels[i]->setString(lines[i].view());
            m_labels[i]->setTextColor(lines[i].met ? kMet : kOpen);
        }
        m_labels[i]->setVisible(true);
    }
    for (size_t i = static_cast<size_t>(shown); i < lines.size(); ++i) {
        m_labels[i]->setVisible(false);
    }
    const float height = kLineHeight * static_cast<float>(shown);
    m_back->setContentSize({kWidth, height});
    m_back->setPositionY(m_labels[0]->getPositionY() + kLineHeight / 2 - height);
    m_lines = lines;
    setVisible(shown > 0);
}
