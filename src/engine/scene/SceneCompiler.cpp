/*
 * Turns a scene file and what it includes into flat compiled trees, one for the scene and one for
 * each template. A recursive scan comes first: scanFile, scanNode and collectTemplates call each
 * other through includes, filling the table of template sources, their order and a node count.
 * Then a TreeExpander lays out each tree and resolve turns its JSON components into arrays of
 * components and fields. The scan has to finish first, because layout and field values may refer
 * to any template by name. Errors leave as SceneError with file, object path and field where these
 * are known.
 */
#include "engine/scene/SceneCompiler.h"

#include "engine/scene/ComponentCheck.h"
#include "engine/scene/FieldCompiler.h"
#include "engine/scene/JsonValues.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLimits.h"

#include <algorithm>

namespace engine {
namespace {
// Whether setting the value needs the tree's objects to exist.
bool isLink(const FieldValue& value) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // A TemplateLink is not among these: it is an index into the template set, not into
            // the tree being built.
            return std::is_same_v<T, ObjectLink> || std::is_same_v<T, ComponentLink> ||
                   std::is_same_v<T, EventLink> || std::is_same_v<T, std::vector<ObjectLink>> ||
                   std::is_same_v<T, std::vector<ComponentLink>> ||
                   std::is_same_v<T, std::vector<EventLink>>;
        },
        value);
}

// A negative index marks a reference to nothing. Any other kind of value counts as set, so a
// required list passes even with no items.
bool isEmptyLink(const FieldValue& value) {
    if (const auto* object = std::get_if<ObjectLink>(&value))
        return object->object < 0;
    if (const auto* component = std::get_if<ComponentLink>(&value))
        return component->object < 0;
    if (const auto* link = std::get_if<TemplateLink>(&value))
        return link->index < 0;
    return false;
}

// A required reference left out or set to null fails the load like a reference to nothing:
// the first such field, or nullptr.
const FieldInfo* unsetRequired(const CompiledComponent& component, const CompiledTree& out) {
    for (const FieldInfo& info : component.type->fields) {
        if (!info.required)
            continue;
        const CompiledField* set = nullptr;
        // Matches by the address of the FieldInfo, the same pointer resolve stored with the value,
        // so no names are compared.
        for (std::uint32_t f = 0; f < component.fieldCount; ++f)
            if (out.fields[component.firstField + f].field == &info)
                set = &out.fields[component.firstField + f];
        if (!set || isEmptyLink(set->value))
            return &info;
    }
    return nullptr;
}
} // namespace

// Runs the scan, numbers the templates, then resolves every template and last the scene itself.
CompiledScene SceneCompiler::compile(const std::string& fileName) {
    std::string name;
    try {
        name = files_.normalize(fileName);
    } catch (const SceneError& e) {
        throw SceneError(files_.display(fileName) + ": " + e.what());
    }
    const File* main = files_.load(name);
    if (!main)
        throw SceneError(files_.display(fileName) + ": no such scene file");
    // The chain holds the files being scanned right now, outermost first; scanNode looks for
    // include cycles in it.
    std::vector<std::string> chain{main->name};
    scanFile(*main, "", chain, 1);

    auto set = std::make_shared<TemplateSet>();
    // Every name gets its index before any template is resolved, so a template may link to a later
    // one or to itself. The loop below must add templates in this same order, or the indexes would
    // name the wrong ones.
    for (std::size_t i = 0; i < templateOrder_.size(); ++i)
        set->byName.emplace(templateOrder_[i], static_cast<std::int32_t>(i));
    TreeExpander expander(files_, sources_, objectLimit_);
    for (const std::string& name : templateOrder_) {
        TemplateData& data = set->templates.emplace_back();
        data.name = name;
        // A plain back pointer, as the set owns this data. It stays right when the shared_ptr
        // moves into the scene below, since the set itself does not move.
        data.set = set.get();
        data.tree = resolve(expander.templateTree(name), *set);
    }
    CompiledScene scene;
    scene.tree = resolve(expander.scene(*main, std::min(nodesSeen_, objectLimit_)), *set);
    scene.templates = std::move(set);
    return scene;
}

// Visits a file once for each include that reaches it. `at` is the path of the including node, so
// errors inside name the place in the whole tree.
void SceneCompiler::scanFile(const File& file, const std::string& at,
                             std::vector<std::string>& chain, std::size_t depth) {
    for (const Json& value : file.json().items())
        if (value.key() != "objects" && value.key() != "templates")
            throw SceneError(file.display, "", std::string(value.key()),
                             "unknown key (a scene file holds \"objects\" and \"templates\")");
    // A file included twice gives its templates once; a second round would find its own names in
    // sources_ and refuse them as duplicates.
    if (collected_.insert(&file).second)
        collectTemplates(file, chain, depth);
    const Json objects = file.json().find("objects");
    if (!objects)
        return;
    if (!objects.isArray())
        throw SceneError(file.display, "", "objects",
                         "expected a list of object nodes, found " + describeJson(objects));
    for (const Json& node : objects.items())
        scanNode(node, file, at, chain, depth);
}

// Counts a node and follows its include or its children, checking depth and cycles before anything
// deeper is loaded.
void SceneCompiler::scanNode(const Json& node, const File& file, const std::string& at,
                             std::vector<std::string>& chain, std::size_t depth) {
    if (!node.isObject())
        return; // the layout pass says what is wrong with it
    // Depth runs on through includes and starts at 1, so a node at exactly kObjectDepth still
    // passes. This also bounds the recursion of the scan.
    if (depth > SceneLimits::kObjectDepth)
        throw SceneError(file.display, at, "", SceneLimits::objectDepthError());
    const auto [include, children, own] = node.findEach<3>({"include", "children", "name"});
    ++nodesSeen_;
    if (include) {
        std::string name;
        try {
            // Normalized first, so that two spellings of one path compare equal in the chain.
            name = files_.normalize(readString(include));
        } catch (const SceneError& e) {
            throw SceneError(file.display, at, "include", e.what());
        }
        // With a including b and b including a, the chain is {a, b} when a comes up again, and the
        // error reads "a -> b -> a".
        if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
            std::string cycle;
            for (const auto& f : chain)
                cycle += f + " -> ";
            throw SceneError(file.display, at, "include", "include cycle " + cycle + name);
        }
        const File* included = files_.load(name);
        if (!included)
            throw SceneError(file.display, at, "include",
                             "no such file \"" + files_.display(name) + "\"");
        // Taken off again afterwards, so the same file may be included by two siblings. After a
        // throw the entry stays, which does no harm as the chain goes with the failed load.
        chain.push_back(name);
        scanFile(*included, at, chain, depth + 1);
        chain.pop_back();
        return;
    }
    if (!children.isArray())
        return;
    // Used for error paths alone: "Arm" under "Body" gives "Body/Arm", and a node without a usable
    // name shows as "?".
    const std::string_view part = own.isString() ? own.string() : "?";
    const std::string here = at.empty() ? std::string(part) : at + "/" + std::string(part);
    for (const Json& child : children.items())
        scanNode(child, file, here, chain, depth + 1);
}

// Registers each template of a file under a name that must be unique over the whole load, then
// scans its body for further includes.
void SceneCompiler::collectTemplates(const File& file, std::vector<std::string>& chain,
                                     std::size_t depth) {
    const Json templates = file.json().find("templates");
    if (!templates)
        return;
    if (!templates.isObject())
        throw SceneError(file.display, "", "templates",
                         "expected {\"Name\": object node, ...}, found " + describeJson(templates));
    for (const Json& body : templates.items()) {
        const std::string name(body.key());
        if (const auto it = sources_.find(name); it != sources_.end())
            throw SceneError(file.display, "", "templates",
                             "template \"" + name + "\" is also defined in " +
                                 it->second.file->display);
        // Each template lays out one object at least, so more of them than the limit can
        // never load: refused here, before any is laid out.
        if (templateOrder_.size() >= objectLimit_)
            throw SceneError(file.display, "<" + name + ">", "",
                             "this load would lay out more than " + std::to_string(objectLimit_) +
                                 " objects (each template is one at least)");
        // Its name is kept four times: here, in the order, in the set's index and its data.
        LoadBudget& budget = files_.budget();
        // Charged before the entries are made: a name of 10 characters costs 768 + 40 = 808 bytes.
        if (!budget.charge(LoadBudget::kPerTemplate + 4 * name.size()))
            throw SceneError(file.display, "<" + name + ">", "", budget.exceededError());
        // Registered before its body is scanned, since that may include files with templates of
        // their own, and a clash with this name must be found there too.
        sources_.emplace(name, TemplateSource{body, &file});
        templateOrder_.push_back(name);
        scanNode(body, file, "<" + name + ">", chain, depth);
    }
}

// Works in two passes over the objects: the first makes all components, the second compiles their
// fields. Uses up the tree, whose objects and names move into the result at the end.
CompiledTree SceneCompiler::resolve(ExpandedTree&& tree, const TemplateSet& templates) {
    CompiledTree out;
    out.components.reserve(tree.componentCount());
    std::size_t values = 0; // with "type" and "enabled", so a little more than the fields
    // Every object's components first, so a reference may name any of them.
    const ComponentType* last = nullptr;
    for (std::int32_t i = 0; i < tree.size(); ++i) {
        const ExpandedTree::Origin& source = tree.origin(i);
        CompiledObject& object = tree.object(i);
        // Set even for an object without components, so its range is empty but valid. Objects with
        // 2, 0 and 3 components start at 0, 2 and 2.
        object.firstComponent = static_cast<std::uint32_t>(out.components.size());
        if (!source.components)
            continue;
        for (const Json& node : source.components.items()) {
            auto fail = [&](const std::string& field, const std::string& what) {
                return SceneError(source.file->display, tree.path(i), field, what);
            };
            const auto [type, enabled] = node.findEach<2>({"type", "enabled"});
            values += node.size();
            // Charged by the item count before the component is looked at, so a huge one is
            // refused before its fields are compiled.
            if (!files_.budget().charge(node.size(), LoadBudget::kPerField))
                throw fail("", files_.budget().exceededError());
            if (!type)
                throw fail("", "expected a component {\"type\": ..., fields...}, found " +
                                   describeJson(node));
            CompiledComponent component;
            if (last && type.isString() && type.string() == last->name) {
                component.type = last; // runs of one type are common, and lookups by name slow
            } else {
                try {
                    const std::string typeName = readString(type);
                    component.type = ComponentRegistry::instance().find(typeName);
                    if (!component.type)
                        throw SceneError("unknown component type \"" + typeName + "\"");
                } catch (const SceneError& e) {
                    throw fail("type", e.what());
                }
                last = component.type;
            }
            if (enabled) {
                try {
                    component.enabled = readBool(enabled);
                } catch (const SceneError& e) {
                    throw fail("enabled", e.what());
                }
            }
            // Pushed in the order of the JSON items; the second pass counts on it to find each
            // component again by position.
            out.components.push_back(component);
            ++object.componentCount;
        }
    }

    out.fields.reserve(values);
    // Made once all components are in place, since compiling a reference may look up those of any
    // object.
    FieldCompiler fields(tree, out, templates.byName);
    for (std::int32_t i = 0; i < tree.size(); ++i) {
        const ExpandedTree::Origin& source = tree.origin(i);
        if (!source.components)
            continue;
        const CompiledObject& object = tree.object(i);
        std::uint32_t k = 0;
        for (const Json& node : source.components.items()) {
            CompiledComponent& component = out.components[object.firstComponent + k];
            // Fields of one component lie next to each other in out.fields, so a start and a count
            // describe them.
            component.firstField = static_cast<std::uint32_t>(out.fields.size());
            for (const Json& value : node.items()) {
                const std::string key(value.key());
                if (key == "type" || key == "enabled")
                    continue;
                const FieldInfo* field = component.type->field(key);
                if (!field)
                    throw SceneError(source.file->display, tree.path(i), key,
                                     "no such field on " + component.type->name);
                try {
                    out.fields.push_back({field, fields.compile(*field, value, i)});
                } catch (const SceneError& e) {
                    throw SceneError(source.file->display, tree.path(i), key, e.what());
                }
                // One link among the fields is enough to mark the component, and later plain
                // fields do not clear it.
                component.linked = component.linked || isLink(out.fields.back().value);
            }
            component.fieldCount =
                static_cast<std::uint32_t>(out.fields.size()) - component.firstField;
            // Needs firstField and fieldCount, so it comes after both are set. It also goes before
            // the type's own validation, which then runs with the required fields known to be
            // there.
            if (const FieldInfo* unset = unsetRequired(component, out))
                throw SceneError(source.file->display, tree.path(i), unset->name,
                                 "required by " + component.type->name + " but not set");
            if (component.type->validate)
                ComponentCheck::run(out, component, source.file->display,
                                    [&tree, i] { return tree.path(i); });
            if (component.linked)
                out.linked.push_back({static_cast<std::uint32_t>(i), k});
            ++k;
        }
    }
    // Taken last, because the error paths above still ask the tree for its objects and their
    // names. The layout is worked out from out.objects and so has to follow.
    out.objects = tree.takeObjects();
    out.names = tree.takeNames();
    out.layout = TreeLayout::of(out.objects);
    return out;
}

} // namespace engine
