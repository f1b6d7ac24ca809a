#include "engine/Engine.h"
#include "engine/scene/TreeBuilder.h"

#include <gtest/gtest.h>

namespace {

using engine::CompiledObject;
using engine::CompiledTree;

// Root A with children B (tag "Enemy") and C (untagged), B with child D (tag "Boss"), and a
// second root E (tag "Enemy").
CompiledTree smallTree() {
    CompiledTree tree;
    auto add = [&](std::string_view name, std::int32_t parent, std::string_view tag) {
        CompiledObject object;
        object.name = tree.names.keep(name);
        object.parent = parent;
        object.tag = tree.names.keep(tag);
        tree.objects.push_back(object);
    };
    add("A", -1, "Untagged");
    add("B", 0, "Enemy");
    add("C", 0, "Untagged");
    add("D", 1, "Boss");
    add("E", -1, "Enemy");
    return tree;
}

TEST(TreeLayoutTest, CountsChildrenRootsAndTagsInFirstUseOrder) {
    const engine::TreeLayout layout = engine::TreeLayout::of(smallTree().objects);
    EXPECT_EQ(layout.childCounts, (std::vector<std::uint32_t>{2, 1, 0, 0, 0}));
    EXPECT_EQ(layout.roots, 2u);
    EXPECT_EQ(layout.tags, (std::vector<std::string>{"Enemy", "Boss"}));
    EXPECT_EQ(layout.tagCounts, (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(layout.tagOf, (std::vector<std::int32_t>{-1, 0, -1, 1, 0}));
}

// A tree put together without its layout (not through the compiler) builds the same.
TEST(TreeLayoutTest, ATreeWithoutItsLayoutBuildsAsOneWithIt) {
    CompiledTree tree = smallTree();
    tree.layout = engine::TreeLayout::of(tree.objects);
    const CompiledTree& withLayout = tree;
    const CompiledTree without = smallTree();
    for (const CompiledTree* built : {&withLayout, &without}) {
        SCOPED_TRACE(built == &without ? "without" : "with");
        engine::Engine engine;
        engine::TreeBuilder builder;
        const engine::TemplateSet templates;
        builder.build(*built, engine.activeScene(), nullptr, templates, nullptr);
        for (const auto& root : engine.activeScene().roots())
            root->setSuspended(false); // a live scene's builds wait for their caller
        ASSERT_NE(engine.find("A/B/D"), nullptr);
        EXPECT_EQ(engine.find("A")->childCount(), 2u);
        EXPECT_EQ(engine.findWithTag("Enemy"),
                  (std::vector<engine::GameObject*>{engine.find("A/B"), engine.find("E")}));
        EXPECT_EQ(engine.findOneWithTag("Boss"), engine.find("A/B/D"));
    }
}

} // namespace
