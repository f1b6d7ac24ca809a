#pragma once
#include "engine/scene/CompiledTree.h"
#include "engine/scene/ExpandedTree.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/TemplateData.h"
#include "engine/scene/TreeExpander.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

struct CompiledScene {
    CompiledTree tree;
    std::shared_ptr<const TemplateSet> templates;
};

// Reads a scene file, its includes and its templates into compiled form. First every file is
// read and every object laid out; then field values and references are resolved against them.
// Every template is compiled, used or not, so a broken one fails the load that carries it.
class SceneCompiler {
public:
    // A load laying out more than `objectLimit` objects (the scene's and every template's,
    // each template copy counted in full) fails, and so does one whose estimate passes the
    // memory budget of `files`.
    SceneCompiler(SceneFiles& files, std::size_t objectLimit)
        : files_(files), objectLimit_(objectLimit) {}

    // Throws SceneError naming the file, object path and field of the first problem.
    CompiledScene compile(const std::string& fileName);

private:
    using Json = SceneFiles::Json;
    using File = SceneFiles::File;

    // Loads what `file` includes, depth first, and collects the templates of each file once.
    // `depth` is the nesting level of the nodes looked at: an object or an include is one.
    void scanFile(const File& file, const std::string& at, std::vector<std::string>& chain,
                  std::size_t depth);
    void scanNode(const Json& node, const File& file, const std::string& at,
                  std::vector<std::string>& chain, std::size_t depth);
    void collectTemplates(const File& file, std::vector<std::string>& chain, std::size_t depth);
    // Takes the tree's objects over once nothing can fail any more.
    CompiledTree resolve(ExpandedTree&& tree, const TemplateSet& templates);

    SceneFiles& files_;
    std::size_t objectLimit_;
    TemplateSources sources_;
    std::vector<std::string> templateOrder_;
    std::unordered_set<const File*> collected_;
    // Object nodes the scan met, template bodies included: what the scene's tree makes room
    // for at once, instead of growing through a copy of itself again and again.
    std::size_t nodesSeen_ = 0;
};

} // namespace engine
