/*
 * Walks JSON object nodes depth first and appends the objects they describe to an ExpandedTree,
 * where a parent is an index and so is written before its children. node() sorts out the three
 * kinds of node: an include continues in another file's list, a template copy goes through copy()
 * and expandTemplate() back into node(), and a plain object ends in object(), which adds the
 * entry. The file handed down is the one the node was written in, so errors name the right place.
 * countNode(), countList() and copySize() walk the same shapes without adding anything, which lets
 * expandTemplate() refuse a copy that is too large beforehand.
 */
#include "engine/scene/TreeExpander.h"

#include "engine/Transform.h"
#include "engine/scene/JsonValues.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLimits.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
// Differs from -1, which stands for no template, and from real indices, which start at 0. object()
// replaces it with the index the object is about to get.
constexpr std::int32_t kOwnRoot = -2; // the node being expanded is a template's root

// Where a node under `parent` is written, for error lines.
std::string placeOf(const ExpandedTree& tree, std::int32_t parent) {
    return parent < 0 ? tree.pathOfNew(-1, "") : tree.path(parent);
}

// Keys an object node and a template copy share. False when `key` is not one of them.
bool applyPoseKey(ExpandedTree& tree, CompiledObject& object, std::string_view key,
                  const SceneFiles::Json& value) {
    // The errors thrown here and by the read functions carry no place; the callers catch them and
    // throw again with the file, path and key.
    if (key == "name") {
        const std::string name = readString(value);
        if (name.empty() || name.find('/') != std::string::npos)
            throw SceneError("a name is not empty and holds no '/'");
        object.name = tree.keep(name);
    } else if (key == "tag") {
        object.tag = tree.keep(readString(value));
    } else if (key == "active") {
        object.active = readBool(value);
    } else if (key == "position") {
        object.position = readVec3(value);
    } else if (key == "rotation") {
        object.rotation = quatFromEuler(readVec3(value));
    } else if (key == "scale") {
        object.scale = readVec3(value);
    } else {
        return false;
    }
    return true;
}
} // namespace

// A file without "objects" gives an empty tree. The top level has parent -1, template root -1 and
// depth 1.
ExpandedTree TreeExpander::scene(const File& main, std::size_t expected) {
    ExpandedTree tree;
    tree.reserve(expected);
    if (const Json objects = main.json().find("objects"))
        nodes(tree, objects, main, -1, -1, 1);
    return tree;
}

ExpandedTree TreeExpander::templateTree(const std::string& name) {
    ExpandedTree tree("<" + name + ">");
    // The name must be a known template: at() throws std::out_of_range here, not a SceneError.
    // Going through expandTemplate() gives a tree of its own the same cycle and size checks as a
    // copy.
    const TemplateSource& source = templates_.at(name);
    expandTemplate(tree, name, *source.file, -1, 1);
    return tree;
}

void TreeExpander::nodes(ExpandedTree& tree, const Json& list, const File& file,
                         std::int32_t parent, std::int32_t templateRoot, std::size_t depth) {
    if (!list.isArray())
        throw SceneError(file.display, placeOf(tree, parent), "",
                         "expected a list of object nodes, found " + describeJson(list));
    for (const Json& item : list.items())
        node(tree, item, file, parent, templateRoot, depth);
}

void TreeExpander::node(ExpandedTree& tree, const Json& node, const File& file, std::int32_t parent,
                        std::int32_t templateRoot, std::size_t depth) {
    if (!node.isObject())
        throw SceneError(file.display, placeOf(tree, parent), "",
                         "expected an object node, found " + describeJson(node));
    // Includes and copies add a level just as children do, so a file that includes itself is
    // stopped here at the latest.
    if (depth > SceneLimits::kObjectDepth)
        throw SceneError(file.display, placeOf(tree, parent), "", SceneLimits::objectDepthError());
    const auto [include, copied, ownName] = node.findEach<3>({"include", "template", "name"});
    if (include) {
        // expandTemplate() returns one root index, while an included list could hold no objects or
        // several.
        if (templateRoot == kOwnRoot)
            throw SceneError(file.display, placeOf(tree, parent), "",
                             "a template is one object node, not an include");
        if (node.size() != 1)
            throw SceneError(file.display, placeOf(tree, parent), "",
                             "an include node holds nothing but \"include\"");
        std::string name;
        try {
            name = files_.normalize(readString(include));
        } catch (const SceneError& e) {
            throw SceneError(file.display, placeOf(tree, parent), "include", e.what());
        }
        const File* included = files_.load(name);
        if (!included) // the include scan has reported these already
            throw SceneError(file.display, placeOf(tree, parent), "",
                             "include \"" + name + "\": no such file");
        // The included objects become children of the include's own parent, as if written in its
        // place, and keep the surrounding template root. From here on errors name the included
        // file.
        if (const Json objects = included->json().find("objects"))
            nodes(tree, objects, *included, parent, templateRoot, depth + 1);
        return;
    }
    if (copied) {
        // The surrounding templateRoot is not passed on, because the objects of a nested copy
        // belong to that copy's own root.
        copy(tree, node, copied, file, parent, depth);
        return;
    }
    object(tree, node, ownName, file, parent, templateRoot, depth);
}

void TreeExpander::object(ExpandedTree& tree, const Json& node, const Json& name, const File& file,
                          std::int32_t parent, std::int32_t templateRoot, std::size_t depth) {
    ExpandedTree::Object entry;
    entry.object.parent = parent;
    entry.origin.file = &file;
    Json children;
    if (!name)
        throw SceneError(file.display, placeOf(tree, parent), "", "an object node has no \"name\"");
    // The name is read ahead of the other keys so that path() can name the object when one of them
    // is faulty. The loop below meets the key again and sets the same value.
    try {
        applyPoseKey(tree, entry.object, "name", name);
    } catch (const SceneError& e) {
        throw SceneError(file.display, placeOf(tree, parent), "name", e.what());
    }
    auto path = [&] { return tree.pathOfNew(parent, entry.object.name); };
    for (const Json& value : node.items()) {
        const std::string_view key = value.key();
        try {
            if (applyPoseKey(tree, entry.object, key, value))
                continue;
            if (key == "components") {
                if (!value.isArray())
                    throw SceneError("expected a list of components, found " + describeJson(value));
                entry.origin.components = value;
            } else if (key == "children") {
                // Set aside until the object has been added, since the children need its index as
                // their parent. The order of keys in the node therefore does not matter.
                children = value;
            } else {
                throw SceneError("unknown key");
            }
        } catch (const SceneError& e) {
            throw SceneError(file.display, path(), std::string(key), e.what());
        }
    }
    // Checked per object although expandTemplate() has counted copies, because plain and included
    // objects are not counted ahead. Testing before the increment keeps laidOut_ at or below the
    // limit, which the subtraction in expandTemplate() relies on.
    if (laidOut_ >= objectLimit_)
        throw SceneError(file.display, path(), "",
                         "this load would lay out more than " + std::to_string(objectLimit_) +
                             " objects");
    ++laidOut_;
    LoadBudget& budget = files_.budget();
    const std::size_t components = entry.origin.components ? entry.origin.components.size() : 0;
    // Charged before the object is added. One named "Door" with the tag "exit" costs kPerObject +
    // 8, and its components are charged separately by their number.
    if (!budget.charge(LoadBudget::kPerObject + entry.object.name.size() +
                       entry.object.tag.size()) ||
        !budget.charge(components, LoadBudget::kPerComponent))
        throw SceneError(file.display, path(), "", budget.exceededError());
    // tree.size() is the index add() gives this object, so a template's root names itself: with 7
    // objects already in the tree, the root and its plain children all get 7. The value is copied
    // out because entry is moved from on the next step.
    entry.origin.templateRoot = templateRoot == kOwnRoot ? tree.size() : templateRoot;
    const std::int32_t ownRoot = entry.origin.templateRoot;
    const std::int32_t index = tree.add(std::move(entry));
    if (children)
        nodes(tree, children, file, index, ownRoot, depth + 1);
}

void TreeExpander::copy(ExpandedTree& tree, const Json& node, const Json& name, const File& file,
                        std::int32_t parent, std::size_t depth) {
    if (!name.isString())
        throw SceneError(file.display, placeOf(tree, parent), "template",
                         "expected a template name, found " + describeJson(name));
    const std::int32_t root =
        expandTemplate(tree, std::string(name.string()), file, parent, depth + 1);
    // Fetched once the whole copy is laid out, so nothing is added to the tree while the reference
    // is in use. The keys overwrite the template's own values; where a template is itself a copy
    // of another, the outermost copy is applied last and wins.
    CompiledObject& object = tree.object(root);
    for (const Json& value : node.items()) {
        const std::string_view key = value.key();
        if (key == "template")
            continue;
        try {
            if (!applyPoseKey(tree, object, key, value))
                throw SceneError("not something a template copy can change (name, tag, "
                                 "active, position, rotation, scale)");
        } catch (const SceneError& e) {
            throw SceneError(file.display, tree.path(root), std::string(key), e.what());
        }
    }
}

std::int32_t TreeExpander::expandTemplate(ExpandedTree& tree, const std::string& name,
                                          const File& file, std::int32_t parent,
                                          std::size_t depth) {
    const auto it = templates_.find(name);
    if (it == templates_.end())
        throw SceneError(file.display, placeOf(tree, parent), "template",
                         "no template \"" + name + "\"");
    // expanding_ holds the templates now being laid out, outermost first. If A copies B and B
    // copies A, it holds A and B when A comes up again, and the error reads "template cycle A -> B
    // -> A".
    if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
        std::string chain;
        for (const auto& t : expanding_)
            chain += t + " -> ";
        throw SceneError(file.display, placeOf(tree, parent), "template",
                         "template cycle " + chain + name);
    }
    // With a limit of 100 and 90 objects laid out, a copy of 10 passes and one of 11 is refused.
    if (copySize(name, depth) > objectLimit_ - laidOut_)
        throw SceneError(file.display, placeOf(tree, parent), "template",
                         "a copy of \"" + name + "\" here would take this load past " +
                             std::to_string(objectLimit_) + " objects");
    expanding_.push_back(name);
    // The template's root is the first object node() adds, so the size before the call is its
    // index.
    const std::int32_t root = tree.size();
    const Json body = it->second.body;
    node(tree, body, *it->second.file, parent, kOwnRoot, depth);
    expanding_.pop_back();
    return root;
}

// Tests for include, template and plain object in the same order as node(); the two must stay in
// step, or the count no longer matches what is laid out.
std::size_t TreeExpander::countNode(const Json& node, std::size_t depth) {
    // Past the depth limit laying out fails anyway; counting stops there so that it does not
    // recurse without bound either.
    if (!node.isObject() || depth > SceneLimits::kObjectDepth)
        return 0;
    if (const Json include = node.find("include")) {
        const File* included = nullptr;
        try {
            included = files_.load(files_.normalize(readString(include)));
        } catch (const SceneError&) {
        }
        if (!included)
            return 0;
        const Json objects = included->json().find("objects");
        return objects ? countList(objects, depth + 1) : 0;
    }
    if (const Json copied = node.find("template"))
        return copied.isString() ? copySize(std::string(copied.string()), depth + 1) : 0;
    const Json children = node.find("children");
    // The 1 is the object itself. With two children, one plain and one a copy of a three-object
    // template, the result is 1 + 1 + 3 = 5.
    return cappedSum(1, children ? countList(children, depth + 1) : 0);
}

std::size_t TreeExpander::countList(const Json& list, std::size_t depth) {
    std::size_t count = 0;
    if (list.isArray())
        for (const Json& item : list.items())
            count = cappedSum(count, countNode(item, depth));
    return count;
}

std::size_t TreeExpander::copySize(const std::string& name, std::size_t depth) {
    // Sizes are kept for the life of the expander, so a template copied many times is walked once.
    if (const auto known = copySizes_.find(name); known != copySizes_.end())
        return known->second;
    const auto source = templates_.find(name);
    if (source == templates_.end())
        return 0;
    copySizes_[name] = 0; // in a cycle it counts as nothing; laying it out reports the cycle
    const std::size_t size = countNode(source->second.body, depth);
    copySizes_[name] = size;
    return size;
}

// With a limit of 100 the cap is 101: 60 + 40 gives 100, while 60 + 50 gives 101, enough to show
// the limit is passed. Comparing b with cap - a avoids an overflowing sum, and testing a first
// keeps that subtraction from wrapping. The largest limit is its own cap, since adding 1 would
// wrap to 0.
std::size_t TreeExpander::cappedSum(std::size_t a, std::size_t b) const {
    constexpr std::size_t kMost = std::numeric_limits<std::size_t>::max();
    const std::size_t cap = objectLimit_ == kMost ? kMost : objectLimit_ + 1;
    return a >= cap || b >= cap - a ? cap : a + b;
}

} // namespace engine
