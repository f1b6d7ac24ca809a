#pragma once
#include "engine/scene/CompiledTree.h"

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

struct TemplateSet;

// A compiled template: one root object (index 0) and what is under it.
struct TemplateData {
    std::string name;
    CompiledTree tree;
    const TemplateSet* set = nullptr; // the templates its links index
};

// Every template a scene can name. TemplateRefs share ownership of the whole set, so links
// between templates (even a template naming itself) hold plain indices and never form cycles.
struct TemplateSet {
    std::deque<TemplateData> templates; // stable addresses
    std::unordered_map<std::string, std::int32_t> byName;

    // A reference sharing ownership with `owner`, which must own this set.
    TemplateRef ref(const std::shared_ptr<const void>& owner, std::int32_t index) const {
        if (index < 0)
            return {};
        return TemplateRef{std::shared_ptr<const TemplateData>(owner, &templates[index])};
    }
};

} // namespace engine
