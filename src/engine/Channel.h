#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

// A static multicast event of a publisher class.
// Add and remove replace the handler list as a whole, so a raise always works on the list as it
// was when the raise began; handlers may add or remove during a raise.
template <class... Args> class Channel {
public:
    template <class T> void add(T* target, void (T::*method)(Args...)) {
        auto next = copyList();
        next->push_back(Entry{target, keyOf(method),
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

    void raise(Args... args) const {
        const auto snapshot = list_; // keeps the list alive even if a handler replaces it
        if (!snapshot)
            return;
        for (const auto& entry : *snapshot)
            entry.call(args...);
    }

    bool empty() const { return !list_; }
    std::size_t size() const { return list_ ? list_->size() : 0; }
    void clear() { list_.reset(); }

private:
    struct MethodKey {
        std::type_index type = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        bool operator==(const MethodKey&) const = default;
    };
    struct Entry {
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

    std::shared_ptr<std::vector<Entry>> list_;
};

} // namespace engine
