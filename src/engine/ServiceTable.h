#pragma once
#include <cassert>
#include <vector>

namespace engine {

// The outside services of one running game (SDKs, their settings), one slot per type. Whoever
// sets a slot clears it before the service goes, so no slot outlives what it points at.
// `T` and `const T` are different slots: a service registered read-only is read back that way.
class ServiceTable {
public:
    ServiceTable() = default;
    ~ServiceTable() { assert(slots_.empty() && "a service outlived the table it was set in"); }
    ServiceTable(const ServiceTable&) = delete;
    ServiceTable& operator=(const ServiceTable&) = delete;

    // The service of type T; null when none is set.
    template <class T> T* get() const {
        for (const Slot& slot : slots_)
            if (slot.type == typeKey<T>())
                return static_cast<T*>(const_cast<void*>(slot.service));
        return nullptr;
    }

    // Makes `service` the one of type T, in place of any set before.
    template <class T> void set(T* service) {
        assert(service && "a slot is emptied with clear, not set to null");
        for (Slot& slot : slots_)
            if (slot.type == typeKey<T>()) {
                slot.service = service;
                return;
            }
        slots_.push_back({typeKey<T>(), service});
    }

    // Empties the slot of type T only while it still holds `ifStill`: an owner that was replaced
    // takes nothing away from the one that replaced it.
    template <class T> void clear(T* ifStill) {
        std::erase_if(slots_, [&](const Slot& slot) {
            return slot.type == typeKey<T>() && slot.service == ifStill;
        });
    }

private:
    using TypeKey = const void*;
    struct Slot {
        TypeKey type;
        const void* service;
    };

    // One distinct address per type, without RTTI.
    template <class T> static constexpr char typeTag_ = 0;
    template <class T> static TypeKey typeKey() { return &typeTag_<T>; }

    std::vector<Slot> slots_;
};

} // namespace engine
