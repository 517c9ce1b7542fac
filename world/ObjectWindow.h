#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/Ref.h"
#include "world/GameCamera.h"
#include "world/MapObject.h"

/// The stretch of a map's enemies or items that a frame has to look at, so that a frame costs
/// what the screen holds and not what the map holds. An enemy's or an item's step does
/// anything only while it is attached or on screen; both stand still and a map lists them by
/// growing x, so the ones that count are one stretch of the list: those attached after the last
/// step, joined with those whose x is within a picture's width of the screen. They attach only
/// in their own step, so every attached one lies inside attached(). A list that is not in x
/// order is looked at whole; one of them moved (MapObject::placements) is measured again.
template <class T>
class ObjectWindow {
public:
    using List = std::vector<ld::RefPtr<T>>;
    using Span = std::span<const ld::RefPtr<T>>;

    /// Measures list afresh; whenever the registry's list is another, or was reset.
    void follow(const List& list) {
        m_placements = MapObject::placements();
        m_size = list.size();
        m_sorted = std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return a->getMapX() < b->getMapX();
        });
        m_widest = 0;
        m_stepFirst = 0;
        m_stepLast = list.size();
        settle(list);
    }

    /// The objects to step now, in list order: the attached ones and all that may come on
    /// screen under the camera as it is.
    Span toStep(const List& list) {
        if (m_placements != MapObject::placements() || m_size != list.size()) {
            follow(list);
        }
        size_t first = 0;
        size_t last = list.size();
        if (m_sorted) {
            const GameCamera* camera = GameCamera::getInstance();
            // The classic algorithms: the browser build's library has no ranges ones.
            auto before = [](const ld::RefPtr<T>& o, int x) { return o->getMapX() < x; };
            auto after = [](int x, const ld::RefPtr<T>& o) { return x < o->getMapX(); };
            first = static_cast<size_t>(
                std::lower_bound(list.begin(), list.end(), camera->x - m_widest, before) -
                list.begin());
            last = static_cast<size_t>(
                std::upper_bound(list.begin(), list.end(), camera->x + camera->screenWidth, after) -
                list.begin());
            if (m_first < m_last) {
                first = std::min(first, m_first);
                last = std::max(last, m_last);
            }
            last = std::max(first, last);
        }
        m_stepFirst = first;
        m_stepLast = last;
        return Span(list).subspan(first, last - first);
    }

    /// After the step of toStep's objects: where the attached ones are now.
    void stepped(const List& list) {
        if (m_size != list.size()) {
            follow(list);
            return;
        }
        settle(list);
    }

    /// Every object of list that is attached is in here, in list order.
    [[nodiscard]] Span attached(const List& list) const {
        if (m_size != list.size() || m_first >= m_last) {
            return m_size != list.size() ? Span(list) : Span();
        }
        return Span(list).subspan(m_first, m_last - m_first);
    }

private:
    void widen(const T& o) {
        m_widest = std::max(m_widest, static_cast<int>(o.getContentSize().width));
    }
    void settle(const List& list) {
        m_first = m_stepLast;
        m_last = m_stepFirst;
        for (size_t i = m_stepFirst; i < m_stepLast; ++i) {
            widen(*list[i]);
            if (list[i]->getIsAppear()) {
                m_first = std::min(m_first, i);
                m_last = i + 1;
            }
        }
        if (m_first >= m_last) {
            m_first = m_last = 0;
        }
    }

    unsigned m_placements = 0;
    size_t m_size = 0;
    bool m_sorted = false;
    int m_widest = 0;
    // Attached ones within [m_first, m_last); the last step covered [m_stepFirst, m_stepLast).
    size_t m_first = 0;
    size_t m_last = 0;
    size_t m_stepFirst = 0;
    size_t m_stepLast = 0;
};
