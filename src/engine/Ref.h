#pragma once
#include "engine/BlockPool.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace engine {

// Shared liveness flag of an engine-owned thing; handles keep it alive, not the thing.
// Counted without atomics: objects, components and their handles live on the game thread.
class LifeToken {
public:
    LifeToken() = default;
    explicit LifeToken(bool) : state_(new State) {}
    LifeToken(const LifeToken& other) : state_(other.state_) { retain(); }
    LifeToken(LifeToken&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    LifeToken& operator=(LifeToken other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~LifeToken() { release(); }

    bool alive() const { return state_ && state_->alive; }
    void kill() {
        if (state_)
            state_->alive = false;
    }
    explicit operator bool() const { return state_ != nullptr; }

private:
    struct State {
        std::uint32_t refs = 1;
        bool alive = true;
        static void* operator new(std::size_t bytes) { return pool::allocateFlag(bytes); }
        static void operator delete(void* p, std::size_t bytes) { pool::release(p, bytes); }
    };
    void retain() {
        if (state_)
            ++state_->refs;
    }
    void release() {
        if (state_ && --state_->refs == 0)
            delete state_;
    }
    State* state_ = nullptr;
};

// Base of everything a Ref can point at: objects and components. They come from the block
// pool; the flag their handles share is a separate block, so it outlives them. The flag is made
// when the first handle asks for it: most objects and components never get one, and a scene
// load then costs no flag per thing.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { markDead(); }

    static void* operator new(std::size_t bytes) { return pool::allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) { pool::release(p, bytes); }
    // Over-aligned types keep the global heap, which honours their alignment.
    static void* operator new(std::size_t bytes, std::align_val_t align) {
        return ::operator new(bytes, align);
    }
    static void operator delete(void* p, std::size_t, std::align_val_t align) {
        ::operator delete(p, align);
    }

    const LifeToken& lifeToken() const {
        if (!token_) {
            token_ = LifeToken(true);
            if (dead_)
                token_.kill();
        }
        return token_;
    }
    // Marks the thing dead before it is freed, so handles read empty from then on.
    void markDead() {
        dead_ = true;
        token_.kill();
    }
    bool isAlive() const { return !dead_; }

private:
    mutable LifeToken token_;
    bool dead_ = false;
};

// A handle that reads as empty once its target is destroyed; never dangles.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U> Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? static_cast<const Tracked*>(target)->lifeToken() : LifeToken();
    }

    T* get() const { return token_.alive() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U> friend class Ref;
    T* ptr_ = nullptr;
    LifeToken token_;
};

} // namespace engine
