#pragma once
#include <memory>

namespace engine {

// Shared liveness flag of an engine-owned thing; handles keep it alive, not the thing.
struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at: objects and components.
class Tracked {
public:
    Tracked() : token_(std::make_shared<LifeToken>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    // Marks the thing dead before it is freed, so handles read empty from then on.
    void markDead() { token_->alive = false; }
    bool isAlive() const { return token_->alive; }

private:
    std::shared_ptr<LifeToken> token_;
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
        token_ = target ? static_cast<const Tracked*>(target)->lifeToken() : nullptr;
    }

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U> friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

} // namespace engine
