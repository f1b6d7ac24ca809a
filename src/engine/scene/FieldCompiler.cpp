/*
 * Turns the JSON written for one field into a FieldValue, checking its shape and replacing paths
 * and names with indices. compile() picks a C++ type from the field's kind, value() separates
 * lists from single values, and one() reads a single item. References go through
 * ExpandedTree::resolve to an object and, for components, on to a slot among that object's entries
 * in the compiled component list. Failures travel as SceneError, and the list and binding levels
 * put the position in front on the way out.
 */
#include "engine/scene/FieldCompiler.h"

#include "engine/scene/JsonValues.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLimits.h"

#include <cstdlib>
#include <cxxabi.h>
#include <type_traits>
#include <utility>

namespace engine {
namespace {
std::string readableType(const std::string& mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it is released with free and not delete. A
    // name it cannot read is shown as it came.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : mangled;
}

const char* argumentName(OperationInfo::Arg arg) {
    switch (arg) {
    case OperationInfo::Arg::None:
        return "no argument";
    case OperationInfo::Arg::Bool:
        return "a bool argument";
    case OperationInfo::Arg::Int:
        return "an int argument";
    case OperationInfo::Arg::Float:
        return "a float argument";
    case OperationInfo::Arg::String:
        return "a string argument";
    }
    return "an argument";
}

Argument readArgument(OperationInfo::Arg arg, const SceneFiles::Json& json) {
    switch (arg) {
    case OperationInfo::Arg::Bool:
        return readBool(json);
    case OperationInfo::Arg::Int:
        return readInt(json);
    case OperationInfo::Arg::Float:
        return readFloat(json);
    case OperationInfo::Arg::String:
        return readString(json);
    case OperationInfo::Arg::None:
        break;
    }
    // Reached for None, which carries no value, so the argument stays default-made.
    return {};
}

std::string quoted(const std::string& text) {
    return quoteForError(text);
}

SceneFiles::Json member(const SceneFiles::Json& json, const char* key, const char* what) {
    const SceneFiles::Json it = json.find(key);
    if (!it)
        throw SceneError(std::string(what) + " has no \"" + key + "\"");
    return it;
}

// Refuses a misspelled key, which would otherwise be dropped without a word. For an optional key
// such as "arg" nothing else would notice.
void onlyKeys(const SceneFiles::Json& json, std::initializer_list<const char*> keys) {
    for (const SceneFiles::Json& value : json.items()) {
        bool known = false;
        for (const char* k : keys)
            known = known || value.key() == k;
        if (!known)
            throw SceneError("unknown key " + quoted(std::string(value.key())));
    }
}
} // namespace

FieldValue FieldCompiler::compile(const FieldInfo& field, const Json& json, std::int32_t from) {
    // Checked before the kind is looked at, so the limit holds for every kind of field and for a
    // whole list at once.
    if (nestedDeeperThan(json, SceneLimits::kValueDepth))
        throw SceneError("lists and objects nested deeper than " +
                         std::to_string(SceneLimits::kValueDepth) + " levels in one value");
    switch (field.kind) {
    case FieldKind::Bool:
        return value<bool>(field, json, from);
    case FieldKind::Int:
        return value<int>(field, json, from);
    case FieldKind::Float:
        return value<float>(field, json, from);
    case FieldKind::String:
        return value<std::string>(field, json, from);
    case FieldKind::Vec3:
        return value<glm::vec3>(field, json, from);
    case FieldKind::Color:
        return value<glm::vec4>(field, json, from);
    case FieldKind::ObjectRef:
        return value<ObjectLink>(field, json, from);
    case FieldKind::ComponentRef:
        return value<ComponentLink>(field, json, from);
    case FieldKind::Template:
        return value<TemplateLink>(field, json, from);
    case FieldKind::EventBindings:
        return value<EventLink>(field, json, from);
    }
    throw SceneError("a field of a kind scene files cannot set");
}

// The alternative of FieldValue is named outright with in_place_type, so a single item is stored
// as T and a list as a vector of T, with no conversion picking another one. A list field takes
// only an array: null is refused, and [] gives an empty vector.
template <class T>
FieldValue FieldCompiler::value(const FieldInfo& field, const Json& json, std::int32_t from) {
    if (!field.isList)
        return FieldValue(std::in_place_type<T>, one<T>(field, json, from));
    if (!json.isArray())
        throw SceneError("expected a list, found " + describeJson(json));
    std::vector<T> items;
    items.reserve(json.size());
    std::size_t i = 0;
    for (const Json& item : json.items()) {
        try {
            items.push_back(one<T>(field, item, from));
            ++i;
        } catch (const SceneError& e) {
            // i counts the items already finished, so when the third one fails it is 2 and the
            // message says "item 3". Nested levels add up, as in "item 3: binding 1: ...".
            throw SceneError("item " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    return FieldValue(std::in_place_type<std::vector<T>>, std::move(items));
}

// Only the branch for T is compiled, which lets each one return its own type. The last branch
// takes what is left, the event lists.
template <class T>
T FieldCompiler::one(const FieldInfo& field, const Json& json, std::int32_t from) {
    if constexpr (std::is_same_v<T, bool>)
        return readBool(json);
    else if constexpr (std::is_same_v<T, int>)
        return readInt(json);
    else if constexpr (std::is_same_v<T, float>) {
        const float number = readFloat(json);
        // Written as a negated comparison so that NaN fails along with 0 and negative numbers. The
        // positive flag is looked at for floats only.
        if (field.positive && !(number > 0.0f))
            throw SceneError("must be above 0, found " + describeJson(json));
        return number;
    } else if constexpr (std::is_same_v<T, std::string>)
        return readString(json);
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return readVec3(json);
    else if constexpr (std::is_same_v<T, glm::vec4>)
        return readColor(json);
    else if constexpr (std::is_same_v<T, ObjectLink>) {
        // Null is the way to leave a reference empty; an empty string goes on to resolve(), which
        // throws.
        if (json.isNull())
            return {};
        if (!json.isString())
            throw SceneError("expected an object path or null, found " + describeJson(json));
        return {expanded_.resolve(json.string(), from)};
    } else if constexpr (std::is_same_v<T, ComponentLink>)
        return component(field, json, from);
    else if constexpr (std::is_same_v<T, TemplateLink>)
        return templateLink(json);
    else
        return event(field, json, from);
}

// Takes two forms. A plain path picks the first component on the object that fits the field; an
// object with "path" and "component" names the type, for when the first fitting one is not the one
// wanted.
ComponentLink FieldCompiler::component(const FieldInfo& field, const Json& json,
                                       std::int32_t from) {
    if (json.isNull())
        return {};
    const std::string wanted = readableType(field.componentTypeName);
    // A field without an accepts check takes any component type. Otherwise the check is asked
    // about a prototype, because the scene's own components are only descriptions at this point.
    auto fits = [&](const ComponentType& type) {
        return !field.accepts || field.accepts(prototype(type));
    };
    if (json.isString()) {
        const std::string path(json.string());
        const std::int32_t target = expanded_.resolve(path, from);
        const CompiledObject& object = expanded_.object(target);
        // compiled_.components is one list for all objects, so k is offset by firstComponent,
        // while the link stores k itself. If an object's entries start at 10 and the second one
        // fits, entry 11 is tested and slot 1 returned.
        for (std::uint32_t k = 0; k < object.componentCount; ++k)
            if (fits(*compiled_.components[object.firstComponent + k].type))
                return {target, static_cast<std::int32_t>(k)};
        throw SceneError("no " + wanted + " on " + quoted(path));
    }
    if (!json.isObject())
        throw SceneError("expected an object path, {\"path\", \"component\"} or null, found " +
                         describeJson(json));
    onlyKeys(json, {"path", "component"});
    const char* what = "a component reference";
    const std::string path = readString(member(json, "path", what));
    const std::string typeName = readString(member(json, "component", what));
    const auto [target, slot, type] = namedComponent(path, typeName, from);
    // namedComponent() knows nothing of the field, so a component that exists can still be of the
    // wrong type here.
    if (!fits(*type))
        throw SceneError("the " + typeName + " on " + quoted(path) +
                         " does not fit a field of type " + wanted);
    return {target, slot};
}

// The order of the checks decides the message: first a bad path, then a type name nobody
// registered, then a known type this object lacks. On return the slot is at least 0 and the type
// is not null, which callers rely on.
FieldCompiler::NamedComponent FieldCompiler::namedComponent(const std::string& path,
                                                            const std::string& typeName,
                                                            std::int32_t from) const {
    const std::int32_t target = expanded_.resolve(path, from);
    const ComponentType* type = ComponentRegistry::instance().find(typeName);
    if (!type)
        throw SceneError("unknown component type " + quoted(typeName));
    const std::int32_t slot = slotNamed(target, typeName);
    if (slot < 0)
        throw SceneError("no " + typeName + " on " + quoted(path));
    return {target, slot, type};
}

// The link holds the index that templates_ maps the name to; the template's contents are not
// looked at here.
TemplateLink FieldCompiler::templateLink(const Json& json) {
    if (json.isNull())
        return {};
    if (!json.isString())
        throw SceneError("expected a template name or null, found " + describeJson(json));
    const std::string name(json.string());
    const auto it = templates_.find(name);
    if (it == templates_.end())
        throw SceneError("no template " + quoted(name));
    return {it->second};
}

// Null and [] both give an event with no bindings. Otherwise the bindings keep the order of the
// file.
EventLink FieldCompiler::event(const FieldInfo& field, const Json& json, std::int32_t from) {
    if (json.isNull())
        return {};
    if (!json.isArray())
        throw SceneError("expected a list of bindings, found " + describeJson(json));
    EventLink link;
    link.reserve(json.size());
    std::size_t i = 0;
    for (const Json& item : json.items()) {
        try {
            link.push_back(binding(field, item, from));
            ++i;
        } catch (const SceneError& e) {
            throw SceneError("binding " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    return link;
}

// Resolves the target first, then looks the operation up on the type found there, and last matches
// the argument to what that operation takes. The link is returned only when all of them agree.
BindingLink FieldCompiler::binding(const FieldInfo& field, const Json& json, std::int32_t from) {
    if (!json.isObject())
        throw SceneError("expected {\"target\", \"component\", \"op\", \"arg\"}, found " +
                         describeJson(json));
    onlyKeys(json, {"target", "component", "op", "arg"});
    const char* what = "a binding";
    const std::string path = readString(member(json, "target", what));
    const std::string typeName = readString(member(json, "component", what));
    const std::string opName = readString(member(json, "op", what));
    const auto [target, slot, type] = namedComponent(path, typeName, from);
    const OperationInfo* op = type->operation(opName);
    if (!op)
        throw SceneError(typeName + " has no operation " + quoted(opName));

    // The argument starts out empty and stays so unless "arg" is read below.
    BindingLink link{{target, slot}, op, {}};
    const Json arg = json.find("arg");
    if (op->arg == OperationInfo::Arg::None) {
        if (arg)
            throw SceneError("operation " + quoted(opName) + " takes no argument");
    } else if (!arg) {
        // "arg" may be left out only if the event itself passes a value of the operation's type.
        // For an event that passes a float, an operation taking a float needs no "arg", but one
        // taking an int does. A written "arg" is read by the operation's type, whatever the event
        // passes.
        if (field.passes != op->arg)
            throw SceneError("operation " + quoted(opName) + " takes " + argumentName(op->arg) +
                             " (\"arg\")");
    } else {
        try {
            link.argument = readArgument(op->arg, arg);
        } catch (const SceneError& e) {
            throw SceneError("operation " + quoted(opName) + " takes " + argumentName(op->arg) +
                             ": " + e.what());
        }
    }
    return link;
}

// Compares the exact type name, and with several components of one type the first is found; later
// ones cannot be named by a reference.
std::int32_t FieldCompiler::slotNamed(std::int32_t object, const std::string& type) const {
    const CompiledObject& o = expanded_.object(object);
    for (std::uint32_t k = 0; k < o.componentCount; ++k)
        if (compiled_.components[o.firstComponent + k].type->name == type)
            return static_cast<std::int32_t>(k);
    return -1;
}

const Component& FieldCompiler::prototype(const ComponentType& type) {
    // Made on first use and then kept, so each type is created at most once per compiler. The
    // reference stays valid as long as the compiler, since the map owns the instance through a
    // pointer.
    auto& slot = prototypes_[&type];
    if (!slot)
        slot = type.create();
    return *slot;
}

} // namespace engine
