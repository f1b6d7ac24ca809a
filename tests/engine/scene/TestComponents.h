#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

#include <glm/glm.hpp>
#include <new>
#include <string>
#include <vector>

namespace scenetest {

// One field of every kind a scene can set.
class TestFieldHolder : public engine::Component {
public:
    enum class Mode { A, B, C };

    // The defaults differ from the values that the Level scene test expects, so a field the loader
    // skipped shows up as a failure.
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    // Alpha starts at 0, so an alpha of 1 after loading a three-channel colour must have come from
    // the loader.
    glm::vec4 tint{0.0f};
    Mode mode = Mode::A;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Image> image;
    engine::TemplateRef spawn;
    engine::Event onHit;
    std::vector<engine::Ref<engine::GameObject>> targets;
    std::vector<int> counts;
    std::vector<engine::TemplateRef> spawns;

    engine::GameObject* targetAtCreate = nullptr; // what `target` held when onCreate ran

    // Takes a snapshot that later changes to `target` do not touch. It is null if the hook ran
    // before the reference was set, which is how a test can tell the order of the two.
    void onCreate() override { targetAtCreate = target.get(); }

    static void describe(engine::TypeBuilder<TestFieldHolder>& b) {
        b.field("flag", &TestFieldHolder::flag)
            .field("count", &TestFieldHolder::count)
            .field("speed", &TestFieldHolder::speed)
            .field("label", &TestFieldHolder::label)
            .field("offset", &TestFieldHolder::offset)
            .field("tint", &TestFieldHolder::tint)
            .field("mode", &TestFieldHolder::mode)
            .field("target", &TestFieldHolder::target)
            .field("image", &TestFieldHolder::image)
            .field("spawn", &TestFieldHolder::spawn)
            .field("onHit", &TestFieldHolder::onHit)
            .field("targets", &TestFieldHolder::targets)
            .field("counts", &TestFieldHolder::counts)
            .field("spawns", &TestFieldHolder::spawns);
    }
};

// Records the operations bindings call on it; counts every onCreate of any instance.
class TestCallRecorder : public engine::Component {
public:
    // Shared by the whole process and not reset here, so a test should compare it with the count
    // it read beforehand instead of expecting an absolute number.
    static inline int created = 0;
    std::vector<std::string> calls;

    void onCreate() override { ++created; }
    void ping() { calls.push_back("ping"); }
    void setFlag(bool v) { calls.push_back(std::string("flag ") + (v ? "true" : "false")); }
    void setCount(int v) { calls.push_back("count " + std::to_string(v)); }
    // std::to_string writes a float with six decimals, so 1.5 is recorded as "speed 1.500000", and
    // expected strings have to match that.
    void setSpeed(float v) { calls.push_back("speed " + std::to_string(v)); }
    void say(std::string v) { calls.push_back("say " + v); }

    static void describe(engine::TypeBuilder<TestCallRecorder>& b) {
        // A binding finds its operation by these strings, so renaming one breaks scene data
        // without a compile error.
        b.op("ping", &TestCallRecorder::ping)
            .op("setFlag", &TestCallRecorder::setFlag)
            .op("setCount", &TestCallRecorder::setCount)
            .op("setSpeed", &TestCallRecorder::setSpeed)
            .op("say", &TestCallRecorder::say);
    }
};

// A component that cannot work without its body and its bar.
class TestRequiredHolder : public engine::Component {
public:
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::GameObject> extra; // optional

    static void describe(engine::TypeBuilder<TestRequiredHolder>& b) {
        // required() applies to the field named just before it in the chain, so its position
        // matters: `body` and `bar` are marked, and `extra` at the end is not.
        b.field("body", &TestRequiredHolder::body)
            .required()
            .field("bar", &TestRequiredHolder::bar)
            .required()
            .field("extra", &TestRequiredHolder::extra);
    }
};

// Made while `failing` is set, it throws std::bad_alloc, as anything may on a machine out of
// memory: a load meeting it fails that way without taking any memory. Its check makes one
// while the scene is compiled, building the scene makes another.
class TestOutOfMemory : public engine::Component {
public:
    static inline bool failing = false;

    TestOutOfMemory() {
        if (failing)
            throw std::bad_alloc();
    }
    static void check(const TestOutOfMemory&, const engine::ComponentCheck&) {}
    static void describe(engine::TypeBuilder<TestOutOfMemory>& b) {
        b.validate(&TestOutOfMemory::check);
    }
};

// Sets TestOutOfMemory::failing for a scope.
class OutOfMemoryScope {
public:
    OutOfMemoryScope() { TestOutOfMemory::failing = true; }
    ~OutOfMemoryScope() { TestOutOfMemory::failing = false; }
    OutOfMemoryScope(const OutOfMemoryScope&) = delete;
    OutOfMemoryScope& operator=(const OutOfMemoryScope&) = delete;
};

// Registered once for every test file that includes this header.
inline const bool kTestComponentsRegistered = [] {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<TestFieldHolder>("TestFieldHolder", &TestFieldHolder::describe);
    registry.add<TestCallRecorder>("TestCallRecorder", &TestCallRecorder::describe);
    registry.add<TestRequiredHolder>("TestRequiredHolder", &TestRequiredHolder::describe);
    registry.add<TestOutOfMemory>("TestOutOfMemory", &TestOutOfMemory::describe);
    return true;
}();

} // namespace scenetest
