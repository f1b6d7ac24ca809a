#pragma once
#include "engine/Ref.h"

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// What component headers need to declare scene fields and events, without the whole registry.
namespace engine {

class Component;
template <class C> class TypeBuilder;

struct TemplateData; // parsed template of a scene file, owned by the scene library

// A template of a scene file that copies are built from (enemies, rockets, effects).
struct TemplateRef {
    std::shared_ptr<const TemplateData> data;
    explicit operator bool() const { return static_cast<bool>(data); }
};

// The argument a bound operation is called with.
using Argument = std::variant<std::monostate, bool, int, float, std::string>;

struct OperationInfo {
    enum class Arg { None, Bool, Int, Float, String };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(Component&, const Argument&)> invoke;
};

// One scene-bound call: an operation of a component, with a fixed argument.
struct Binding {
    Ref<Component> target;
    const OperationInfo* operation = nullptr;
    Argument argument;
    void invoke() const {
        assert(operation && "a scene binding is built with its operation");
        if (Component* c = target.get())
            operation->invoke(*c, argument);
    }
};

// Scene-bound calls of a control, an animation event or a waypoint event, run in order.
struct Event {
    std::vector<Binding> bindings;
    void invoke() const {
        const auto snapshot = bindings; // a binding may reload or rebuild what holds this
        for (const auto& b : snapshot)
            b.invoke();
    }
    bool empty() const { return bindings.empty(); }
};

} // namespace engine
