#pragma once
#include "engine/BlockPool.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace engine {

// The children or the components of an object: owned, in order, 16 bytes. Most objects hold one
// component and no child or one, so a list of one keeps it in place and needs no block of its
// own; a longer list lives in a pool block. Every slot up to the capacity holds an owner, empty
// past the size.
template <class T> class OwnedList {
public:
    using Owner = std::unique_ptr<T>;

    OwnedList() : one_() {}
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList() {
        clear();
        if (inPlace())
            one_.~Owner();
        else
            freeSlots(many_, capacity_);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return inPlace() ? 1 : capacity_; }

    Owner* begin() { return slots(); }
    Owner* end() { return slots() + size_; }
    const Owner* begin() const { return slots(); }
    const Owner* end() const { return slots() + size_; }
    Owner& operator[](std::size_t index) { return slots()[index]; }
    const Owner& operator[](std::size_t index) const { return slots()[index]; }

    void reserve(std::size_t count) {
        if (count > capacity())
            regrow(count);
    }
    void push_back(Owner item) {
        if (size_ == capacity())
            regrow(size_ < 2 ? 2 : 2 * static_cast<std::size_t>(size_));
        slots()[size_++] = std::move(item);
    }
    // The last one is off the list before it is freed.
    void pop_back() {
        Owner last = std::move(slots()[size_ - 1]);
        --size_;
    }
    // Takes `item` out, keeping the others' order; empty if it is not on the list.
    Owner take(const T* item) {
        Owner* at = slots();
        for (std::uint32_t i = 0; i < size_; ++i) {
            if (at[i].get() != item)
                continue;
            Owner taken = std::move(at[i]);
            for (std::uint32_t k = i + 1; k < size_; ++k)
                at[k - 1] = std::move(at[k]);
            --size_;
            return taken;
        }
        return nullptr;
    }
    // Last first, like pop_back one by one.
    void clear() {
        while (size_ > 0)
            pop_back();
    }

private:
    bool inPlace() const { return capacity_ <= 1; }
    Owner* slots() { return inPlace() ? &one_ : many_; }
    const Owner* slots() const { return inPlace() ? &one_ : many_; }

    static Owner* makeSlots(std::size_t count) {
        auto* made = static_cast<Owner*>(pool::allocate(count * sizeof(Owner)));
        for (std::size_t i = 0; i < count; ++i)
            new (made + i) Owner();
        return made;
    }
    static void freeSlots(Owner* slots, std::size_t count) noexcept {
        for (std::size_t i = 0; i < count; ++i)
            slots[i].~Owner();
        pool::release(slots, count * sizeof(Owner));
    }

    void regrow(std::size_t count) {
        static_assert(alignof(Owner) <= pool::kGranule, "the pool aligns blocks to its granule");
        if (count > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("an object's list is full");
        Owner* grown = makeSlots(count);
        Owner* old = slots();
        for (std::uint32_t i = 0; i < size_; ++i)
            grown[i] = std::move(old[i]);
        if (inPlace())
            one_.~Owner();
        else
            freeSlots(many_, capacity_);
        many_ = grown;
        capacity_ = static_cast<std::uint32_t>(count);
    }

    union {
        Owner one_;   // while the capacity is one or less
        Owner* many_; // from a capacity of two
    };
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

} // namespace engine
