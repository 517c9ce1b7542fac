#include "platform/sprite/Animation.h"

#include "platform/sprite/SpriteFrameCache.h"

namespace ld {

RefPtr<Animation> Animation::create(const std::vector<RefPtr<SpriteFrame>>& frames,
                                    float delayPerUnit, unsigned loops) {
    RefPtr<Animation> a(new Animation());
    for (const auto& f : frames) {
        if (f) {
            a->m_frames.push_back(f);
        }
    }
    a->m_delay = delayPerUnit;
    a->m_loops = loops;
    return a;
}

RefPtr<Animation> Animation::createWithFrameNames(const std::vector<std::string>& names,
                                                  float delayPerUnit, unsigned loops) {
    std::vector<RefPtr<SpriteFrame>> frames;
    frames.reserve(names.size());
    for (const auto& name : names) {
        frames.push_back(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
    }
    return create(frames, delayPerUnit, loops);
}

}  // namespace ld
