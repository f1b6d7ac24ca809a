/*
 * Looks up component types by name, and the fields and operations within a type, with nullptr for
 * an unknown name.
 */
#include "engine/scene/ComponentRegistry.h"

namespace engine {

const FieldInfo* ComponentType::field(const std::string& fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

const OperationInfo* ComponentType::operation(const std::string& opName) const {
    for (const auto& o : operations)
        if (o.name == opName)
            return &o;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
    // Built on the first call, so components registering from static initialisers find it ready in
    // whatever order their files are initialised.
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

} // namespace engine
