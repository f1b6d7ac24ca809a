#pragma once
#include "engine/scene/CompiledTree.h"
#include "engine/scene/TemplateData.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Scene;
struct TagEntry;

// Creates the objects of a compiled tree and sets their fields; components holding references
// get theirs once every object exists, so each reference finds what it names. No lifecycle hook
// runs while it builds.
class TreeBuilder {
public:
    // Builds `tree` under `parent` (nullptr: as roots of `scene`) and returns its first root.
    // Template links index `templates`, which `owner` keeps alive. In a live scene the roots
    // are left suspended; the caller resumes them once it is done with them. When it throws
    // (out of memory), what it built so far is gone again.
    GameObject* build(const CompiledTree& tree, Scene& scene, GameObject* parent,
                      const TemplateSet& templates, const std::shared_ptr<const void>& owner);

private:
    struct Setter;

    GameObject* buildObjects(const CompiledTree& tree, Scene& scene, GameObject* parent,
                             const TemplateSet& templates,
                             const std::shared_ptr<const void>& owner);

    void setFields(const CompiledTree& tree, const CompiledComponent& source,
                   Component& component) const;
    void reserveLists(const TreeLayout& layout, Scene& scene, GameObject* parent);
    GameObject* object(ObjectLink link) const;
    Component* component(const ComponentLink& link) const;
    Event event(const EventLink& link) const;

    std::vector<GameObject*> objects_;  // of the tree being built, by index; kept for reuse
    std::vector<TagEntry*> tagEntries_; // the scene's, by the layout's tag index
    TreeLayout fallback_;               // for a tree put together without its layout
    const TemplateSet* templates_ = nullptr;
    const std::shared_ptr<const void>* owner_ = nullptr;
};

} // namespace engine
