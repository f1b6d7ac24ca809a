#pragma once
#include "engine/scene/ExpandedTree.h"
#include "engine/scene/SceneFiles.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Where a template's object node was written.
struct TemplateSource {
    const SceneFiles::Json* body = nullptr;
    const SceneFiles::File* file = nullptr;
};
using TemplateSources = std::unordered_map<std::string, TemplateSource>;

// First pass: lays out the objects of the scene or of one template, putting the objects of
// included files and copies of templates in place, before any field value is looked at.
// Every include must already be loaded into `files`. Throws SceneError.
class TreeExpander {
public:
    TreeExpander(SceneFiles& files, const TemplateSources& templates)
        : files_(files), templates_(templates) {}

    ExpandedTree scene(const SceneFiles::File& main);
    ExpandedTree templateTree(const std::string& name); // its root at index 0

private:
    using Json = SceneFiles::Json;
    using File = SceneFiles::File;

    void nodes(ExpandedTree& tree, const Json& list, const File& file, std::int32_t parent,
               std::int32_t templateRoot);
    void node(ExpandedTree& tree, const Json& node, const File& file, std::int32_t parent,
              std::int32_t templateRoot);
    void object(ExpandedTree& tree, const Json& node, const File& file, std::int32_t parent,
                std::int32_t templateRoot);
    void copy(ExpandedTree& tree, const Json& node, const File& file, std::int32_t parent);
    std::int32_t expandTemplate(ExpandedTree& tree, const std::string& name, const File& file,
                                std::int32_t parent);

    SceneFiles& files_;
    const TemplateSources& templates_;
    std::vector<std::string> expanding_; // templates being copied, to catch cycles
};

} // namespace engine
