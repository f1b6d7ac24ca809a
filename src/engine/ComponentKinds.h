#pragma once
#include "engine/Component.h"

#include <cstddef>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

namespace engine {

// Sorts components into a few kinds by their dynamic type, for code that walks every component
// of a scene each frame. A failed dynamic_cast compares type names along the whole hierarchy,
// and such walks spent most of their time there; here the casts run once per dynamic type, and
// each component after that costs one table lookup.
//
//   ComponentKinds<MeshRenderer, Camera> kinds;
//   switch (kinds.of(component)) { case 0: ... kinds.as<0>(component) ... }
template <class... Kinds> class ComponentKinds {
public:
    static constexpr int kNone = -1;
    template <std::size_t I> using Kind = std::tuple_element_t<I, std::tuple<Kinds...>>;

    // The index in Kinds of the first kind the component is one of, else kNone.
    int of(const Component& component) {
        const std::type_info* type = &typeid(component);
        if (type == lastType_)
            return lastKind_;
        auto [known, isNew] = kinds_.try_emplace(type, kNone);
        if (isNew)
            known->second = castKind(component);
        lastType_ = type;
        lastKind_ = known->second;
        return lastKind_;
    }

    // The component as kind I; only for one whose of() answered I.
    template <std::size_t I> static const Kind<I>& as(const Component& component) {
        return static_cast<const Kind<I>&>(component);
    }

private:
    static int castKind(const Component& component) {
        int kind = kNone;
        int index = 0;
        ((kind == kNone && dynamic_cast<const Kinds*>(&component) ? kind = index : 0, ++index),
         ...);
        return kind;
    }

    // Keyed by the type's own record: two records of one type only cost a second cast.
    std::unordered_map<const std::type_info*, int> kinds_;
    const std::type_info* lastType_ = nullptr;
    int lastKind_ = kNone;
};

} // namespace engine
