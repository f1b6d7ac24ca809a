#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Hooks.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentCheck.h"
#include "engine/scene/ComponentFields.h"

#include <cassert>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Color,
    ObjectRef,
    ComponentRef,
    Template,
    EventBindings
};

// A field a scene file may set. `set` receives a pointer to the kind's value type (bool, int,
// float, std::string, glm::vec3, glm::vec4, GameObject*, Component*, TemplateRef, Event), or
// to a std::vector of it when `isList`.
struct FieldInfo {
    std::string name;
    FieldKind kind;
    bool isList = false;
    // ComponentRef only: the component of the field's type on an object, or nullptr.
    std::function<Component*(GameObject&)> findComponent;
    std::string componentTypeName; // for messages
    // ComponentRef only: whether a component is of the field's type, checked at load.
    std::function<bool(const Component&)> accepts;
    // EventBindings only: what the owner passes to each call when it raises the event; bindings
    // to operations taking that argument may leave their own out.
    OperationInfo::Arg passes = OperationInfo::Arg::None;
    bool positive = false; // Float only: a value of 0 or less fails the load
    std::function<void(Component&, const void*)> set;
    // References only: the scene must set it to something; left out or null fails the load.
    bool required = false;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Checks across fields, run at load on a copy holding the scene's plain values (reference
    // lists as that many empty references); throws through the ComponentCheck to fail the load.
    std::function<void(const Component&, const ComponentCheck&)> validate;

    const FieldInfo* field(const std::string& fieldName) const;
    const OperationInfo* operation(const std::string& opName) const;
};

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };

template <class M> constexpr FieldKind kindOf() {
    if constexpr (std::is_same_v<M, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int> || std::is_enum_v<M>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<M, glm::vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, glm::vec4>)
        return FieldKind::Color;
    else if constexpr (std::is_same_v<M, Ref<GameObject>>)
        return FieldKind::ObjectRef;
    else if constexpr (IsRef<M>::value)
        return FieldKind::ComponentRef;
    else if constexpr (std::is_same_v<M, TemplateRef>)
        return FieldKind::Template;
    else if constexpr (std::is_same_v<M, Event>)
        return FieldKind::EventBindings;
    else
        static_assert(sizeof(M) == 0, "unsupported scene field type");
}

// Converts the loader's value type to the member's type.
template <class M> M convert(const void* value) {
    if constexpr (std::is_enum_v<M>)
        return static_cast<M>(*static_cast<const int*>(value));
    else if constexpr (std::is_same_v<M, Ref<GameObject>>)
        return M(*static_cast<GameObject* const*>(value));
    else if constexpr (IsRef<M>::value)
        return M(dynamic_cast<typename IsRef<M>::Target*>(*static_cast<Component* const*>(value)));
    else
        return *static_cast<const M*>(value);
}
template <class M>
using LoaderValue =
    std::conditional_t<std::is_enum_v<M>, int,
                       std::conditional_t<std::is_same_v<M, Ref<GameObject>>, GameObject*,
                                          std::conditional_t<IsRef<M>::value, Component*, M>>>;
} // namespace detail

// Describes one component type: its fields and its bindable operations.
template <class C> class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class M> TypeBuilder& field(std::string name, M C::*member) {
        FieldInfo info;
        info.name = std::move(name);
        if constexpr (detail::IsVector<M>::value) {
            using E = typename detail::IsVector<M>::Element;
            info.kind = detail::kindOf<E>();
            info.isList = true;
            describeComponent<E>(info);
            info.set = [member](Component& c, const void* value) {
                const auto& items = *static_cast<const std::vector<detail::LoaderValue<E>>*>(value);
                M out;
                out.reserve(items.size());
                for (const auto& item : items)
                    out.push_back(detail::convert<E>(&item));
                static_cast<C&>(c).*member = std::move(out);
            };
        } else {
            info.kind = detail::kindOf<M>();
            describeComponent<M>(info);
            info.set = [member](Component& c, const void* value) {
                static_cast<C&>(c).*member = detail::convert<M>(value);
            };
        }
        type_.fields.push_back(std::move(info));
        return *this;
    }

    // A field set through a setter, for values the component keeps in range.
    template <class V> TypeBuilder& property(std::string name, void (C::*setter)(V)) {
        using M = std::remove_cvref_t<V>;
        FieldInfo info;
        info.name = std::move(name);
        info.kind = detail::kindOf<M>();
        describeComponent<M>(info);
        info.set = [setter](Component& c, const void* value) {
            (static_cast<C&>(c).*setter)(detail::convert<M>(value));
        };
        type_.fields.push_back(std::move(info));
        return *this;
    }

    // Marks the field just described as a reference the scene must set.
    TypeBuilder& required() {
        assert(!type_.fields.empty() && "required() follows a field");
        type_.fields.back().required = true;
        return *this;
    }

    // An event whose owner passes an argument of kind `passes` to each call.
    TypeBuilder& event(std::string name, Event C::*member, OperationInfo::Arg passes) {
        field(std::move(name), member);
        type_.fields.back().passes = passes;
        return *this;
    }

    // The field just described (a float) must be above 0.
    TypeBuilder& positive() {
        assert(!type_.fields.empty() && type_.fields.back().kind == FieldKind::Float);
        type_.fields.back().positive = true;
        return *this;
    }

    // A check of the scene's values that fields alone cannot say (bounds, list lengths).
    TypeBuilder& validate(void (*check)(const C&, const ComponentCheck&)) {
        type_.validate = [check](const Component& c, const ComponentCheck& k) {
            check(static_cast<const C&>(c), k);
        };
        return *this;
    }

    TypeBuilder& op(std::string name, void (C::*method)()) {
        return addOp(std::move(name), OperationInfo::Arg::None,
                     [method](Component& c, const Argument&) { (static_cast<C&>(c).*method)(); });
    }
    TypeBuilder& op(std::string name, void (C::*method)(bool)) {
        return addOp(std::move(name), OperationInfo::Arg::Bool,
                     [method](Component& c, const Argument& a) {
                         (static_cast<C&>(c).*method)(std::get<bool>(a));
                     });
    }
    TypeBuilder& op(std::string name, void (C::*method)(int)) {
        return addOp(std::move(name), OperationInfo::Arg::Int,
                     [method](Component& c, const Argument& a) {
                         (static_cast<C&>(c).*method)(std::get<int>(a));
                     });
    }
    TypeBuilder& op(std::string name, void (C::*method)(float)) {
        return addOp(std::move(name), OperationInfo::Arg::Float,
                     [method](Component& c, const Argument& a) {
                         (static_cast<C&>(c).*method)(std::get<float>(a));
                     });
    }
    TypeBuilder& op(std::string name, void (C::*method)(std::string)) {
        return addOp(std::move(name), OperationInfo::Arg::String,
                     [method](Component& c, const Argument& a) {
                         (static_cast<C&>(c).*method)(std::get<std::string>(a));
                     });
    }

private:
    template <class M> static void describeComponent(FieldInfo& info) {
        if constexpr (detail::IsRef<M>::value && !std::is_same_v<M, Ref<GameObject>>) {
            using T = typename detail::IsRef<M>::Target;
            info.findComponent = [](GameObject& o) -> Component* { return o.getComponent<T>(); };
            info.componentTypeName = typeid(T).name();
            info.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        }
    }
    TypeBuilder& addOp(std::string name, OperationInfo::Arg arg,
                       std::function<void(Component&, const Argument&)> invoke) {
        type_.operations.push_back(OperationInfo{std::move(name), arg, std::move(invoke)});
        return *this;
    }

    ComponentType& type_;
};

// The one name -> factory table of component types, filled by each component's own file.
class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    template <class C>
    const ComponentType& add(std::string name, void (*describe)(TypeBuilder<C>&) = nullptr) {
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        Component::nameType(typeid(C), name);
        type->create = []() -> std::unique_ptr<Component> {
            auto c = std::make_unique<C>();
            static_cast<Component&>(*c).madeByRegistry_ = true;
            static_cast<Component&>(*c).knowHooks(hooksOf<C>());
            return c;
        };
        if (describe) {
            TypeBuilder<C> builder(*type);
            describe(builder);
        }
        ComponentType& ref = *type;
        types_[name] = std::move(type);
        return ref;
    }

    const ComponentType* find(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<ComponentType>>& types() const { return types_; }

private:
    std::map<std::string, std::unique_ptr<ComponentType>> types_;
};

} // namespace engine

// Registers a component type under its class name; `describe` is a static member
// `void describe(engine::TypeBuilder<Type>&)` listing its scene fields and bindable operations.
#define ENGINE_COMPONENT(Type)                                                                     \
    static const bool Type##_registered_ =                                                         \
        (::engine::ComponentRegistry::instance().add<Type>(#Type, &Type::describe), true)
#define ENGINE_COMPONENT_PLAIN(Type)                                                               \
    static const bool Type##_registered_ =                                                         \
        (::engine::ComponentRegistry::instance().add<Type>(#Type), true)
