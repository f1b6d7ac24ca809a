#pragma once
#include "engine/ChannelWatch.h"
#include "engine/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// A static multicast event of a publisher class.
// Add and remove replace the handler list as a whole, so a raise always works on the list as it
// was when the raise began; handlers may add or remove during a raise. Targets are held through
// their liveness token: an entry whose target was destroyed without removing itself is skipped
// and dropped, never called.
template <class... Args> class Channel {
public:
    Channel() = default;
    // A named channel ("Publisher.Channel") can be watched from outside (see ChannelWatch).
    explicit Channel(const char* name) : name_(name) { ChannelWatch::registerName(name); }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    template <class T> void add(T* target, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<Tracked, T>, "channel targets must be engine-tracked");
        auto next = copyList();
        next->push_back(Entry{static_cast<const Tracked*>(target)->lifeToken(), target,
                              keyOf(method),
                              [target, method](Args... args) { (target->*method)(args...); }});
        list_ = std::move(next);
    }

    // Removes the most recently added equal entry (same target, same method); absent: no-op.
    template <class T> void remove(T* target, void (T::*method)(Args...)) {
        if (!list_)
            return;
        const auto key = keyOf(method);
        for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
            if (it->target == target && it->key == key) {
                auto next = std::make_shared<std::vector<Entry>>(*list_);
                next->erase(next->begin() + (std::distance(it, list_->rend()) - 1));
                list_ = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    void raise(Args... args) {
        const auto snapshot = list_; // keeps the list alive even if a handler replaces it
        if (!snapshot)
            return;
        if (name_ && ChannelWatch::watching() && !empty())
            ChannelWatch::report(name_, {ChannelWatch::describe(args)...});
        bool sawDead = false;
        for (const auto& entry : *snapshot) {
            if (entry.token.alive())
                entry.call(args...);
            else
                sawDead = true;
        }
        if (sawDead)
            dropDead();
    }

    // No live handler is attached.
    bool empty() const {
        if (!list_)
            return true;
        for (const auto& entry : *list_)
            if (entry.token.alive())
                return false;
        return true;
    }
    std::size_t size() const { return list_ ? list_->size() : 0; }
    void clear() { list_.reset(); }
    const char* name() const { return name_; }

private:
    struct MethodKey {
        std::type_index type = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        bool operator==(const MethodKey&) const = default;
    };
    struct Entry {
        LifeToken token;
        const void* target;
        MethodKey key;
        std::function<void(Args...)> call;
    };

    template <class M> static MethodKey keyOf(M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        MethodKey key{typeid(M), {}};
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }

    std::shared_ptr<std::vector<Entry>> copyList() const {
        return list_ ? std::make_shared<std::vector<Entry>>(*list_)
                     : std::make_shared<std::vector<Entry>>();
    }

    // Replaces the current list (which handlers may have changed meanwhile) by its live entries.
    void dropDead() {
        if (!list_)
            return;
        auto next = std::make_shared<std::vector<Entry>>();
        for (const auto& entry : *list_)
            if (entry.token.alive())
                next->push_back(entry);
        list_ = next->empty() ? nullptr : std::move(next);
    }

    std::shared_ptr<std::vector<Entry>> list_;
    const char* name_ = nullptr;
};

} // namespace engine
