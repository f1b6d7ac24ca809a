/*
 * Builds the JSON of a scene of a given size for benchmarks. One counter, `made`, numbers the
 * nodes across all levels and drives positions and tags, so the same count gives the same scene.
 * The first three levels are built in full whatever the count, so the result has at least 1,110
 * objects.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace bench {

// 10 roots, 100 and 1,000 below them, and the rest on the fourth level; every object carries
// one component and every fifth is tagged "Enemy".
inline nlohmann::json syntheticScene(int objects) {
    int made = 0;
    auto node = [&made](const std::string& name) {
        nlohmann::json object = {
            {"name", name},
            {"position", {made % 7, 0, made % 11}},
            {"components", {{{"type", "MeshRenderer"}, {"mesh", "crate"}}}},
        };
        if (made % 5 == 0)
            object["tag"] = "Enemy";
        ++made;
        return object;
    };
    nlohmann::json roots = nlohmann::json::array();
    for (int a = 0; a < 10; ++a)
        roots.push_back(node("R" + std::to_string(a)));
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b)
            roots[a]["children"].push_back(node("B" + std::to_string(b)));
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b)
            for (int c = 0; c < 10; ++c)
                roots[a]["children"][b]["children"].push_back(node("C" + std::to_string(c)));
    for (int i = 0; made < objects; ++i) {
        // i = 1234 goes under root 2, child 3, grandchild 4 and is named D1; a further full
        // thousand gives each third-level node one more child.
        auto& parent = roots[(i / 100) % 10]["children"][(i / 10) % 10]["children"][i % 10];
        parent["children"].push_back(node("D" + std::to_string(i / 1000)));
    }
    return {{"objects", roots}};
}

} // namespace bench
