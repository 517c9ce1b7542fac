#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace ld {

/// Intrusive reference count shared by every engine object. A new object starts with a
/// count of zero; the first RefPtr that takes it owns it.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    /// Engine objects come from a recycling pool (RefPool.cpp): the sprites, effects and actions
    /// that a run makes and drops every second reuse the memory of the ones before them.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    void retain() { ++m_refCount; }
    void release() {
        if (--m_refCount == 0) {
            delete this;
        }
    }
    [[nodiscard]] int32_t refCount() const { return m_refCount; }

private:
    int32_t m_refCount = 0;
};

/// Owning smart pointer for Ref-derived objects.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : m_p(p) {
        if (m_p) {
            m_p->retain();
        }
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
    RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }

    void reset() {
        if (T* p = std::exchange(m_p, nullptr)) {
            p->release();
        }
    }
    [[nodiscard]] T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const RefPtr& o) const { return m_p == o.m_p; }
    bool operator==(std::nullptr_t) const { return m_p == nullptr; }

private:
    T* m_p = nullptr;
};

}  // namespace ld
