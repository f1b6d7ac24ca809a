#pragma once
#include "engine/scene/ExpandedTree.h"
#include "engine/scene/SceneFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Where a template's object node was written.
struct TemplateSource {
    SceneFiles::Json body;
    const SceneFiles::File* file = nullptr;
};
using TemplateSources = std::unordered_map<std::string, TemplateSource>;

// First pass: lays out the objects of the scene or of one template, putting the objects of
// included files and copies of templates in place, before any field value is looked at.
// Every include must already be loaded into `files`. Throws SceneError, also when the trees it
// lays out would hold more than `objectLimit` objects together; a template copy is counted
// before it is laid out, so a load past the limit fails without building it. Each object laid
// out is charged to the load's memory budget in `files`.
class TreeExpander {
public:
    TreeExpander(SceneFiles& files, const TemplateSources& templates, std::size_t objectLimit)
        : files_(files), templates_(templates), objectLimit_(objectLimit) {}

    // `expected`: about how many objects it will hold, to make room for at once.
    ExpandedTree scene(const SceneFiles::File& main, std::size_t expected = 0);
    ExpandedTree templateTree(const std::string& name); // its root at index 0

private:
    using Json = SceneFiles::Json;
    using File = SceneFiles::File;

    // `depth` is the nesting level of the nodes laid out: an object, an include or a template
    // copy is one.
    void nodes(ExpandedTree& tree, const Json& list, const File& file, std::int32_t parent,
               std::int32_t templateRoot, std::size_t depth);
    void node(ExpandedTree& tree, const Json& node, const File& file, std::int32_t parent,
              std::int32_t templateRoot, std::size_t depth);
    // `name` is the node's "name"; `templateName` its "template".
    void object(ExpandedTree& tree, const Json& node, const Json& name, const File& file,
                std::int32_t parent, std::int32_t templateRoot, std::size_t depth);
    void copy(ExpandedTree& tree, const Json& node, const Json& templateName, const File& file,
              std::int32_t parent, std::size_t depth);
    std::int32_t expandTemplate(ExpandedTree& tree, const std::string& name, const File& file,
                                std::int32_t parent, std::size_t depth);

    // Objects that laying out a node, a list of nodes or a copy of a template would add, at
    // most objectLimit_ + 1. Faults count as nothing: laying the node out reports them.
    std::size_t countNode(const Json& node, std::size_t depth);
    std::size_t countList(const Json& list, std::size_t depth);
    std::size_t copySize(const std::string& name, std::size_t depth);
    std::size_t cappedSum(std::size_t a, std::size_t b) const;

    SceneFiles& files_;
    const TemplateSources& templates_;
    std::size_t objectLimit_;
    std::size_t laidOut_ = 0;            // by every tree of this expander, never above the limit
    std::vector<std::string> expanding_; // templates being copied, to catch cycles
    std::unordered_map<std::string, std::size_t> copySizes_;
};

} // namespace engine
