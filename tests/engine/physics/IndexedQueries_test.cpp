// The physics keeps shapes between moves and looks only near a query; over random worlds its
// answers and reports must equal those of looking at every active collider afresh.
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeContact.h"
#include "engine/physics/ShapeRaycast.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using Journal = std::vector<std::string>;

namespace {

// Writes each event as "self.what:other" into a journal shared by all recorders, for example
// "S3.enter:M1", so the order across objects is recorded too. It takes no event for solid
// colliders that stay in touch or part, and Scan::nextStep() predicts none. The journal is held by
// reference and must outlive the component.
class Recorder : public engine::Component {
public:
    explicit Recorder(Journal& journal) : journal_(journal) {}
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(Collider& other) override { note("hit", other); }

private:
    void note(const char* what, Collider& other) {
        journal_.push_back(std::string(gameObject().name()) + "." + what + ":" +
                           std::string(other.gameObject().name()));
    }
    Journal& journal_;
};

// Climbs from the object to the top of its tree. The root counts as being under itself, so
// ignoring an object covers its own collider as well as its children's.
bool isUnder(const GameObject& object, const GameObject* root) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == root)
            return true;
    return false;
}

// Looks at every active collider, in activation order, with shapes built afresh.
class Scan {
public:
    // The order carries meaning: it settles ties in raycastAll(), is the order of
    // overlapSphere()'s answer, and makes the first collider of a pair in nextStep() the older
    // one.
    std::vector<Collider*> active; // activation order

    std::vector<engine::RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                               float maxDistance, bool triggers,
                                               const GameObject* ignore) const {
        std::vector<engine::RaycastHit> hits;
        // With a direction of length 1, the distances and maxDistance are in world units whatever
        // length the caller passed.
        const glm::vec3 unit = glm::normalize(direction);
        for (Collider* c : active) {
            if ((c->isTrigger && !triggers) || (ignore && isUnder(c->gameObject(), ignore)))
                continue;
            if (const auto hit = engine::raycastShape(c->worldShape(), origin, unit, maxDistance))
                hits.push_back({c, &c->gameObject(), hit->point, hit->distance, hit->normal});
        }
        // Stable, so hits at equal distances stay in activation order; an ordinary sort could swap
        // the twins from buildWorld().
        std::stable_sort(hits.begin(), hits.end(),
                         [](const auto& x, const auto& y) { return x.distance < y.distance; });
        return hits;
    }
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                         bool triggers) const {
        std::vector<Collider*> found;
        const engine::Shape probe = engine::Sphere{center, radius};
        for (Collider* c : active) {
            if (c->isTrigger && !triggers)
                continue;
            const engine::Shape shape = c->worldShape();
            // The cheap test of the bounds comes first, and the exact test only has to judge
            // shapes whose bounds meet.
            if (engine::bounds(shape).overlaps(engine::bounds(probe)) &&
                engine::shapesOverlap(shape, probe))
                found.push_back(c);
        }
        return found;
    }

    // The reports the next step must make, given that nothing moves in it before the pairs are
    // found (kinematic bodies, or still ones without gravity).
    Journal nextStep() {
        // Ordered by key, as the reports are to be: i < j in the loops below gives pairs by the
        // older collider's serial, then by the younger one's.
        std::map<Key, bool> now; // pair -> trigger
        std::vector<std::pair<Key, const char*>> reports;
        for (std::size_t i = 0; i < active.size(); ++i)
            for (std::size_t j = i + 1; j < active.size(); ++j) {
                Collider* a = active[i];
                Collider* b = active[j];
                Rigidbody* bodyA = a->attachedRigidbody();
                Rigidbody* bodyB = b->attachedRigidbody();
                // Two colliders without a body never report each other, nor do two pieces of the
                // same body, such as "M5" and "M5piece".
                if ((!bodyA && !bodyB) || bodyA == bodyB)
                    continue;
                const engine::Shape sa = a->worldShape();
                const engine::Shape sb = b->worldShape();
                if (!engine::bounds(sa).overlaps(engine::bounds(sb)) ||
                    !engine::findContact(sa, sb))
                    continue;
                const bool trigger = a->isTrigger || b->isTrigger;
                // The active list is in order of serials, so the older collider always comes first
                // and a pair has just one key.
                const Key key{serial_.at(a), serial_.at(b)};
                const auto was = pairs_.find(key);
                // A pair counts as continued only if it is still of the same kind. If a trigger
                // pair has turned solid, the old entry is left in pairs_, which gives an "exit"
                // below, and "hit" is reported for the new kind.
                if (was != pairs_.end() && was->second.trigger == trigger) {
                    // Taking continued pairs out leaves in pairs_ just those that have ended or
                    // changed their kind.
                    pairs_.erase(was);
                    if (trigger)
                        reports.emplace_back(key, "stay");
                } else {
                    reports.emplace_back(key, trigger ? "enter" : "hit");
                }
                now[key] = trigger;
            }
        // Only triggers report an end; a solid pair that parts is dropped without a word.
        for (const auto& [key, pair] : pairs_)
            if (pair.trigger)
                exits_.push_back(pair);
        pairs_.clear();
        Journal expected;
        // Exits come before all other reports. Those saved by deactivated() since the last step
        // lead, followed by the ones found just now.
        for (const Pair& exit : exits_)
            tell(expected, exit.a, exit.b, "exit");
        exits_.clear();
        for (const auto& [key, what] : reports)
            tell(expected, byserial_.at(key.first), byserial_.at(key.second), what);
        // Remembers this step's pairs with their colliders, so the next call can tell "enter" from
        // "stay".
        for (const auto& [key, trigger] : now)
            pairs_[key] = {byserial_.at(key.first), byserial_.at(key.second), trigger};
        return expected;
    }

    // Must be called in the order in which the engine activates colliders. A collider that comes
    // back gets a new, higher serial, so it joins the end of the order and its touches count as
    // new ones.
    void activated(Collider& c) {
        active.push_back(&c);
        serial_[&c] = ++nextSerial_;
        byserial_[nextSerial_] = &c;
    }
    // Expects a collider that activated() has seen, as at() throws for an unknown one. Its pairs
    // end here, but the exits wait in exits_ until the next step reports them.
    void deactivated(Collider& c) {
        std::erase(active, &c);
        const std::uint64_t serial = serial_.at(&c);
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            if (it->first.first == serial || it->first.second == serial) {
                if (it->second.trigger)
                    exits_.push_back(it->second);
                // erase() returns the next valid iterator, which is why the loop header does not
                // advance it.
                it = pairs_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Collider* a;
        Collider* b;
        bool trigger;
    };
    // Both sides hear of it, the older first; an inactive object hears nothing.
    static void tell(Journal& journal, Collider* a, Collider* b, const char* what) {
        // When a collider was switched off along with its object, only its partner is told of the
        // exit.
        for (auto [self, other] : {std::pair(a, b), std::pair(b, a)})
            if (self->gameObject().activeInHierarchy())
                journal.push_back(std::string(self->gameObject().name()) + "." + what + ":" +
                                  std::string(other->gameObject().name()));
    }
    std::map<Collider*, std::uint64_t> serial_;
    // Old serials stay in here after a collider is activated again, and lead to the same collider.
    std::map<std::uint64_t, Collider*> byserial_;
    std::map<Key, Pair> pairs_;
    std::vector<Pair> exits_;
    std::uint64_t nextSerial_ = 0;
};

class IndexedQueries : public ::testing::Test {
protected:
    Journal journal; // outlives the engine, whose teardown still reports to it
    engine::Engine engine;
    // Bound to the engine declared above, which therefore has to be built first.
    engine::Physics& physics = engine.physics();
    Scan scan;
    std::mt19937 random{2024};

    std::vector<GameObject*> parents;
    std::vector<GameObject*> statics; // colliders without a body, some under parents
    std::vector<GameObject*> movers;  // with a kinematic or still body
    GameObject* ground = nullptr;
    GameObject* faraway = nullptr;
    // These two count real hits and reports, so the test can show at its end that it did not
    // merely compare empty answers.
    int rayHits = 0;
    int reports = 0;

    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }
    glm::vec3 somewhere(float spread = 30.0f) {
        // The height varies by only a third of the spread, which makes the world flat and crowded:
        // 30 gives x and z within 30 of zero, but y within 10.
        return {uniform(-spread, spread), uniform(-spread / 3, spread / 3),
                uniform(-spread, spread)};
    }
    glm::quat anyRotation() {
        return glm::normalize(
            glm::quat(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
    }
    // The list must not be empty, since size() - 1 would wrap round to a huge index.
    template <class T> T& pick(std::vector<T>& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
    }

    // Adds a random collider, then tells the scan, then adds the recorder. The scan must hear of
    // colliders in the same order as the engine gets them, so no other collider may be added in
    // between.
    Collider& addShape(GameObject& object) {
        Collider* c = nullptr;
        switch (std::uniform_int_distribution<int>(0, 2)(random)) {
        case 0:
            c = &object.addComponent<engine::BoxCollider>();
            static_cast<engine::BoxCollider*>(c)->size = {uniform(0.2f, 6), uniform(0.2f, 6),
                                                          uniform(0.2f, 6)};
            break;
        case 1:
            c = &object.addComponent<engine::SphereCollider>();
            static_cast<engine::SphereCollider*>(c)->radius = uniform(0.1f, 3);
            break;
        default:
            auto& capsule = object.addComponent<engine::CapsuleCollider>();
            capsule.radius = uniform(0.1f, 1.5f);
            capsule.height = uniform(0.5f, 6);
            capsule.direction = static_cast<engine::CapsuleCollider::Direction>(
                std::uniform_int_distribution<int>(0, 2)(random));
            c = &capsule;
        }
        c->center = {uniform(-0.5f, 0.5f), uniform(-0.5f, 0.5f), uniform(-0.5f, 0.5f)};
        // About a quarter are triggers, so both kinds of pair turn up.
        c->isTrigger = chance(0.25f);
        scan.activated(*c);
        object.addComponent<Recorder>(journal);
        return *c;
    }

    GameObject& create(const std::string& name, GameObject* parent = nullptr) {
        return engine.createObject(name, parent);
    }

    // Fills the world in a fixed order: parents, 120 static shapes, twins, bodies, and last the
    // ground and the far ball. That order is also the activation order, which decides ties and the
    // order of reports.
    void buildWorld() {
        for (int i = 0; i < 6; ++i) {
            auto& p = create("P" + std::to_string(i));
            p.transform().localPosition = somewhere();
            p.transform().localRotation = anyRotation();
            // Uneven scales on turned parents stretch the children along axes that are not their
            // own, a harder case for shapes than plain offsets.
            p.transform().localScale = {uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)};
            parents.push_back(&p);
        }
        for (int i = 0; i < 120; ++i) {
            GameObject* parent = chance(0.4f) ? pick(parents) : nullptr;
            auto& o = create("S" + std::to_string(i), parent);
            // Under a parent the position is local, so a smaller spread keeps the children near
            // it.
            o.transform().localPosition = parent ? somewhere(8.0f) : somewhere();
            o.transform().localRotation = anyRotation();
            if (chance(0.3f))
                o.transform().localScale = {uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)};
            addShape(o);
            statics.push_back(&o);
        }
        // Twins: equal distances, which go to the collider activated first.
        for (int i = 0; i < 10; ++i) {
            // Takes statics 0, 7, 14 and so on to 63, all among the 120 made above, so no twin is
            // copied from another twin.
            const GameObject& original = *statics[static_cast<std::size_t>(i) * 7];
            auto& twin = create("T" + std::to_string(i), original.parent());
            twin.transform().localPosition = original.transform().localPosition;
            twin.transform().localRotation = original.transform().localRotation;
            twin.transform().localScale = original.transform().localScale;
            auto& box = twin.addComponent<engine::BoxCollider>();
            // Used when the original is a sphere or a capsule. A twin of a box takes over its size
            // and centre, so both lie in exactly the same place.
            box.size = glm::vec3(2.0f);
            if (auto* originalBox = original.getComponent<engine::BoxCollider>()) {
                box.size = originalBox->size;
                box.center = originalBox->center;
            }
            scan.activated(box);
            twin.addComponent<Recorder>(journal);
            statics.push_back(&twin);
        }
        // Close together, so bodies meet bodies as well as what stands still.
        for (int i = 0; i < 16; ++i) {
            auto& o = create("M" + std::to_string(i));
            o.transform().localPosition = somewhere(10.0f);
            auto& body = o.addComponent<Rigidbody>();
            body.isKinematic = chance(0.6f);
            // Without gravity the bodies are still where nextStep() saw them when the step looks
            // for pairs.
            body.useGravity = false;
            addShape(o);
            // This holds for i = 0, 5, 10 and 15. The piece has a collider but no body of its own,
            // so it belongs to its parent's.
            if (i % 5 == 0) { // a body of two pieces
                auto& piece = create("M" + std::to_string(i) + "piece", &o);
                piece.transform().localPosition = {uniform(-1, 1), 0, uniform(-1, 1)};
                addShape(piece);
            }
            movers.push_back(&o);
        }
        // Far larger than anything else, and far away from everything.
        ground = &create("Ground");
        // The slab is 1 thick, so its top lies at -11.5. It is kept out of statics, so that
        // setActive() never takes it away.
        ground->transform().localPosition = {0, -12, 0};
        auto& slab = ground->addComponent<engine::BoxCollider>();
        slab.size = {400, 1, 400};
        scan.activated(slab);
        ground->addComponent<Recorder>(journal);
        faraway = &create("Faraway");
        faraway->transform().localPosition = glm::vec3(1e6f);
        auto& ball = faraway->addComponent<engine::SphereCollider>();
        ball.radius = 5.0f;
        scan.activated(ball);
    }

    void setActive(GameObject& object, bool active) {
        // Asking for the present state must change nothing, or the scan would list a collider
        // twice or give it a new serial.
        if (object.activeSelf() == active)
            return;
        // Gathers the colliders of the object and of all below it, since switching a parent
        // switches its children too. The fixture only ever toggles whole statics and movers, never
        // a piece alone, so the whole subtree changes state together.
        std::vector<Collider*> affected;
        std::vector<GameObject*> pending{&object};
        while (!pending.empty()) {
            GameObject* o = pending.back();
            pending.pop_back();
            if (auto* c = o->getComponent<Collider>())
                affected.push_back(c);
            for (const auto& child : o->children())
                pending.push_back(child.get());
        }
        object.setActive(active);
        for (Collider* c : affected) // in the order the engine walks them: parent first
            active ? scan.activated(*c) : scan.deactivated(*c);
    }

    // Moves through the transform's setters, which the very next query must see.
    void moveThroughSetters() {
        for (int i = 0; i < 12; ++i) {
            GameObject& o = *pick(statics);
            switch (std::uniform_int_distribution<int>(0, 2)(random)) {
            case 0:
                o.transform().setPosition(somewhere());
                break;
            case 1:
                o.transform().setRotation(anyRotation());
                break;
            default:
                // Here the spread serves as angles: up to 180 degrees about x and z, and up to 60
                // about y.
                o.transform().setLocalEulerAngles(somewhere(180.0f));
            }
        }
        // Nothing is set on the children themselves, so shapes kept for them must be noticed as
        // stale through their parent.
        pick(parents)->transform().setPosition(somewhere()); // carries its children along
        for (GameObject* m : movers)
            if (chance(0.5f))
                m->transform().setPosition(glm::clamp(m->transform().position() + somewhere(1.0f),
                                                      glm::vec3(-12.0f), glm::vec3(12.0f)));
        // Some of the objects picked are inactive by now, so this switches colliders on again as
        // well as off.
        for (int i = 0; i < 4; ++i) {
            GameObject& o = chance(0.8f) ? *pick(statics) : *pick(movers);
            setActive(o, !o.activeSelf());
        }
        if (chance(0.3f))
            ground->transform().setPosition({uniform(-5, 5), -12, uniform(-5, 5)});
    }

    // Writes the fields themselves, which the next step must see.
    void writeFieldsDirectly() {
        // A step has to follow before the next query, as these writes pass no setter. Sizes change
        // by a factor of 0.5 to 1.5, and inactive objects may be picked as well.
        for (int i = 0; i < 6; ++i) {
            GameObject& o = *pick(statics);
            o.transform().localPosition += somewhere(2.0f);
            if (auto* box = o.getComponent<engine::BoxCollider>())
                box->size *= uniform(0.5f, 1.5f);
            if (auto* sphere = o.getComponent<engine::SphereCollider>())
                sphere->radius *= uniform(0.5f, 1.5f);
            // A new flag on a collider that stays in touch turns the pair from one kind into the
            // other, which nextStep() handles as an end and a beginning.
            o.getComponent<Collider>()->isTrigger = chance(0.25f);
        }
        pick(parents)->transform().localRotation = anyRotation();
        pick(movers)->transform().localPosition.x += uniform(-1, 1);
    }

    static void expectSameHit(const engine::RaycastHit& got, const engine::RaycastHit& want) {
        EXPECT_EQ(got.collider.get(), want.collider.get())
            << got.gameObject->name() << " instead of " << want.gameObject->name();
        EXPECT_EQ(got.gameObject.get(), want.gameObject.get());
        // Compared exactly, with no tolerance: a kept shape must give the very numbers that one
        // built afresh gives.
        EXPECT_EQ(got.distance, want.distance);
        EXPECT_EQ(got.point, want.point);
        EXPECT_EQ(got.normal, want.normal);
    }

    // Asks physics and scan the same 60 random questions of three kinds: all hits along a ray, the
    // nearest one, and the colliders touching a sphere. Neither side changes the world, so it may
    // be called at any time, except between a direct write to a field and the next step.
    void expectQueriesMatchScan() {
        for (int q = 0; q < 60; ++q) {
            SCOPED_TRACE("query " + std::to_string(q));
            glm::vec3 origin = somewhere(45.0f);
            glm::vec3 direction = glm::normalize(somewhere(1.0f) + glm::vec3(0.01f));
            // Queries 0, 15, 30 and 45, so the large slab is hit even in rounds where no random
            // ray comes down on it.
            if (q % 15 == 0) // straight down onto the ground
                direction = {0, -1, 0};
            if (q % 20 == 1) { // towards the far one, from near it and from here
                direction = glm::normalize(glm::vec3(1e6f) - origin);
                // Queries 1 and 41 start 40 short of the far ball's centre, with its surface 35
                // away, while query 21 sets out from the ordinary world.
                if (q % 40 == 1)
                    origin = glm::vec3(1e6f) - direction * 40.0f;
            }
            const float maxDistance =
                chance(0.3f) ? engine::Physics::kInfinity : uniform(0.0f, 80.0f);
            const bool triggers = chance(0.5f);
            const GameObject* ignore = chance(0.2f) ? pick(parents) : nullptr;

            const auto want = scan.raycastAll(origin, direction, maxDistance, triggers, ignore);
            const auto all = physics.raycastAll(origin, direction, maxDistance, triggers, ignore);
            // A fatal check, because the loop below uses one index for both lists.
            ASSERT_EQ(all.size(), want.size());
            for (std::size_t i = 0; i < all.size(); ++i)
                expectSameHit(all[i], want[i]);
            const auto nearest = physics.raycast(origin, direction, maxDistance, triggers, ignore);
            ASSERT_EQ(nearest.has_value(), !want.empty());
            if (nearest) {
                // The single answer must be the first of the full list, so a tie goes to the
                // collider activated first here too.
                expectSameHit(*nearest, want.front());
                ++rayHits;
            }

            // Six off on each axis is about 10.4 from the far ball's centre. The ball's radius is
            // 5, so the probe touches it only with a radius above roughly 5.4, and the random
            // radius falls on either side.
            const glm::vec3 center = q % 20 == 2 ? glm::vec3(1e6f + 6.0f) : somewhere(40.0f);
            const float radius = uniform(0.0f, 8.0f);
            std::vector<Collider*> found;
            for (const auto& ref : physics.overlapSphere(center, radius, triggers))
                found.push_back(ref.get());
            // Compares the order as well: colliders are expected in the order of their activation.
            EXPECT_EQ(found, scan.overlapSphere(center, radius, triggers));
        }
    }

    void expectStepMatchesScan() {
        // The prediction must come before the step, because the scan reads the poses as they are
        // now and the step may move bodies. It also moves the scan's own record of pairs on, so
        // there has to be exactly one call for each physics step.
        const Journal want = scan.nextStep();
        journal.clear();
        physics.step(engine::Time::kFixedStep);
        EXPECT_EQ(journal, want);
        reports += static_cast<int>(journal.size());
    }
};

// Each round tries the two ways in which a change may become known. After the setters, queries
// must be right at once, before any step; after direct writes, a step comes first. The last step
// follows with nothing changed by the test, so lasting trigger pairs are reported as staying.
TEST_F(IndexedQueries, QueriesAndReportsEqualAScanOfEveryColliderAsTheWorldChanges) {
    buildWorld();
    expectQueriesMatchScan();
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        moveThroughSetters();
        expectQueriesMatchScan();
        expectStepMatchesScan();
        writeFieldsDirectly();
        expectStepMatchesScan();
        expectQueriesMatchScan();
        expectStepMatchesScan();
        // A fatal failure in a helper leaves only the helper, so the loop has to stop by itself
        // instead of repeating the error for every round.
        if (HasFatalFailure())
            return;
    }
    // The comparisons were about something: rays hit, and pairs were reported.
    EXPECT_GT(rayHits, 0);
    EXPECT_GT(reports, 0);
}

// Follows one wall through every kind of change. The expected distance is the wall's z less half
// its thickness: at 10 and 1 thick, its near face is at 9.5.
TEST_F(IndexedQueries, AMovedStaticColliderIsFoundWhereItIsNow) {
    auto& wall = engine.createObject("Wall");
    wall.transform().localPosition = {0, 0, 10};
    auto& box = wall.addComponent<engine::BoxCollider>();
    box.size = {4, 4, 1};
    const glm::vec3 ahead{0, 0, 1};
    ASSERT_TRUE(physics.raycast({0, 0, 0}, ahead, 100));
    EXPECT_FLOAT_EQ(physics.raycast({0, 0, 0}, ahead, 100)->distance, 9.5f);

    // Through the setter: the very next query.
    wall.transform().setPosition({0, 0, 30});
    EXPECT_FLOAT_EQ(physics.raycast({0, 0, 0}, ahead, 100)->distance, 29.5f);
    // The place the wall has left must be empty, which a stale entry beside the new one would
    // break.
    EXPECT_TRUE(physics.overlapSphere({0, 0, 10}, 1.0f).empty());

    // Moving its parent moves it too.
    auto& block = engine.createObject("Block");
    wall.setParent(&block);
    // The wall keeps its 30 under the block, so it now stands at 20 and is met at 19.5.
    block.transform().setPosition({0, 0, -10});
    EXPECT_FLOAT_EQ(physics.raycast({0, 0, 0}, ahead, 100)->distance, 19.5f);

    // Fields written directly, and a size changed: from the next step on.
    block.transform().localPosition = {0, 0, 0};
    // With the block back at zero the wall stands at 30 again, and half of its new thickness of 3
    // puts the near face at 28.5.
    box.size = {4, 4, 3};
    engine.physics().step(engine::Time::kFixedStep);
    EXPECT_FLOAT_EQ(physics.raycast({0, 0, 0}, ahead, 100)->distance, 28.5f);
}

TEST_F(IndexedQueries, FarAwayAndHugeCollidersAreFoundBesideOrdinaryOnes) {
    auto& far = engine.createObject("Far");
    far.transform().localPosition = {1e6f, 0, 0};
    far.addComponent<engine::SphereCollider>().radius = 2.0f;
    auto& ground = engine.createObject("Ground");
    ground.transform().localPosition = {0, -1, 0};
    ground.addComponent<engine::BoxCollider>().size = {1e4f, 1, 1e4f};
    auto& crate = engine.createObject("Crate");
    crate.transform().localPosition = {3, 1, 0};
    crate.addComponent<engine::BoxCollider>();

    EXPECT_EQ(physics.raycast({0, 1, 0}, {1, 0, 0})->gameObject.get(), &crate);
    // Starts beyond the crate, so only the far ball is left. The ray runs at a height of 1 and the
    // ball reaches up to 2, so it is hit although the ray misses its centre.
    EXPECT_EQ(physics.raycast({10, 1, 0}, {1, 0, 0})->gameObject.get(), &far);
    // The slab reaches 5000 from its centre on x and z, so this point still lies over it, far from
    // the other two.
    EXPECT_EQ(physics.raycast({4000, 5, 4000}, {0, -1, 0})->gameObject.get(), &ground);
    std::vector<GameObject*> found;
    // The probe's centre is 1.5 from the ball's, inside its radius of 2.
    for (const auto& c : physics.overlapSphere({1e6f - 1.5f, 0, 0}, 1.0f))
        found.push_back(&c->gameObject());
    EXPECT_EQ(found, std::vector<GameObject*>{&far});
}

// A box at NaN and one at infinity go in first. Comparisons with NaN are false, so bounds joined
// with such a box could turn queries away from sound ones that share them.
TEST_F(IndexedQueries, AColliderWithoutAFinitePoseHidesNothingBesideIt) {
    for (const float broken :
         {std::numeric_limits<float>::quiet_NaN(), engine::Physics::kInfinity}) {
        auto& lost = engine.createObject("Lost");
        lost.transform().localPosition = {broken, 0, 0};
        lost.addComponent<engine::BoxCollider>();
    }
    std::vector<GameObject*> row;
    for (int i = 0; i < 80; ++i) { // enough to share branches, and to build the tree anew
        auto& crate = engine.createObject("Crate" + std::to_string(i));
        crate.transform().localPosition = {0, 0, 3.0f * static_cast<float>(i + 1)};
        crate.addComponent<engine::BoxCollider>();
        row.push_back(&crate);
    }
    for (GameObject* crate : row) {
        const glm::vec3 at = crate->transform().position();
        // Each ray comes straight down from 5 above its own crate. The crates are 3 apart, so no
        // neighbour can answer for one that was lost.
        const auto hit = physics.raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject.get(), crate);
        // Exactly one: neither a neighbour nor one of the two broken boxes may be reported here.
        EXPECT_EQ(physics.overlapSphere(at, 0.1f).size(), 1u);
    }
}

} // namespace
