/*
 * Checks engine::Channel, a list of target and method pairs that raise() calls in the order they
 * were added, and ChannelWatch, which reports raises of named channels. Targets derive from
 * engine::Tracked or engine::Component, which lets a channel notice that one has been destroyed.
 * Recorder logs its calls as text, so a test can compare both order and arguments with a single
 * list. Other tests change the channel from inside a handler, or destroy a target that is still
 * subscribed.
 */
#include "engine/Channel.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes its id and the raised value into a shared list, so hit(3) on "a" logs "a3". The second
// method logs an extra "o", to tell two methods of one target apart.
struct Recorder : engine::Tracked {
    Recorder(std::string i, std::vector<std::string>* c) : id(std::move(i)), calls(c) {}
    std::string id;
    std::vector<std::string>* calls;
    void hit(int value) { calls->push_back(id + std::to_string(value)); }
    void other(int value) { calls->push_back(id + "o" + std::to_string(value)); }
};

class ChannelTest : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    Recorder a{"a", &calls};
    Recorder b{"b", &calls};
    engine::Channel<int> channel;
};

TEST_F(ChannelTest, RaiseWithNoHandlerDoesNothing) {
    EXPECT_TRUE(channel.empty());
    channel.raise(1);
    channel.remove(&a, &Recorder::hit); // removing what is absent is no error either
    EXPECT_TRUE(calls.empty());
}

TEST_F(ChannelTest, HandlersRunInOrderAddedAndDuplicatesRunTwice) {
    channel.add(&a, &Recorder::hit);
    channel.add(&b, &Recorder::hit);
    channel.add(&a, &Recorder::hit);
    channel.raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3", "a3"}));
}

// The order of what remains shows which entry went: taking the first "a" instead would log "b1"
// before "a1".
TEST_F(ChannelTest, RemoveTakesTheMostRecentlyAddedEqualEntry) {
    channel.add(&a, &Recorder::hit);
    channel.add(&b, &Recorder::hit);
    channel.add(&a, &Recorder::hit);
    channel.remove(&a, &Recorder::hit);
    channel.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST_F(ChannelTest, EqualityNeedsSameTargetAndSameMethod) {
    channel.add(&a, &Recorder::hit);
    channel.add(&a, &Recorder::other);
    channel.remove(&b, &Recorder::hit);   // other target
    channel.remove(&a, &Recorder::other); // other method: removes only that one
    channel.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2"}));
    channel.remove(&a, &Recorder::hit);
    EXPECT_TRUE(channel.empty());
}

// A handler that changes the channel it is being called from, by adding or removing the victim.
struct Mutator : engine::Tracked {
    Mutator(engine::Channel<int>* ch, Recorder* v, std::vector<std::string>* c)
        : channel(ch), victim(v), calls(c) {}
    engine::Channel<int>* channel;
    Recorder* victim;
    std::vector<std::string>* calls;
    void addVictim(int) {
        calls->push_back("add");
        channel->add(victim, &Recorder::hit);
    }
    void removeVictim(int) {
        calls->push_back("remove");
        channel->remove(victim, &Recorder::hit);
    }
};

// raise() goes through the list as it stood at the start, so changes made by a handler count from
// the next raise. This holds both ways: an added handler has to wait, and a removed one gets one
// last call.
TEST_F(ChannelTest, RaiseWorksOnTheListAsItWasWhenItBegan) {
    Mutator adder{&channel, &b, &calls};
    channel.add(&adder, &Mutator::addVictim);
    channel.raise(1); // b is added during the raise: not called yet
    EXPECT_EQ(calls, (std::vector<std::string>{"add"}));
    calls.clear();
    // Without this the second raise would add b once more and log "add" as well.
    channel.remove(&adder, &Mutator::addVictim);
    channel.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2"}));

    calls.clear();
    Mutator remover{&channel, &b, &calls};
    // Drops the b entry left from the first half, so that b is in the list once and after the
    // remover.
    channel.clear();
    channel.add(&remover, &Mutator::removeVictim);
    channel.add(&b, &Recorder::hit);
    channel.raise(4); // b removed during the raise: still called this time
    EXPECT_EQ(calls, (std::vector<std::string>{"remove", "b4"}));
    calls.clear();
    channel.raise(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"remove"}));
}

// A destroyed target needs no remove() call: its entry is passed over by raise() and is gone from
// size() afterwards.
TEST_F(ChannelTest, TargetDestroyedWithoutRemovingItselfIsSkippedAndDropped) {
    auto gone = std::make_unique<Recorder>("g", &calls);
    channel.add(&a, &Recorder::hit);
    channel.add(gone.get(), &Recorder::hit);
    gone.reset();
    EXPECT_FALSE(channel.empty());
    channel.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(channel.size(), 1u);

    // Leaves no live handler, so empty() has to see through the dead entry by itself, with no
    // raise in between to drop it.
    channel.remove(&a, &Recorder::hit);
    auto last = std::make_unique<Recorder>("l", &calls);
    channel.add(last.get(), &Recorder::hit);
    last.reset();
    EXPECT_TRUE(channel.empty()); // only dead entries: nobody listens
}

// A component destroyed with its object while still subscribed.
struct Listener : engine::Component {
    // Static, so the channel outlives the engine and its components, and a stale entry could still
    // be reached after the object is gone.
    static inline engine::Channel<> Ping{"ChannelTest.Ping"};
    int hits = 0;
    void heard() { ++hits; }
};

TEST(ChannelComponentTest, DestroyedComponentIsNeverCalled) {
    engine::Engine engine;
    auto& object = engine.createObject("Listener");
    auto& listener = object.addComponent<Listener>();
    Listener::Ping.add(&listener, &Listener::heard);
    Listener::Ping.raise();
    EXPECT_EQ(listener.hits, 1);
    engine.destroy(object);
    // The listener reference must not be used after this step, so the check below looks at the
    // channel and not at hits.
    engine.step();
    Listener::Ping.raise(); // a dangling call here is a use-after-free under the sanitizers
    EXPECT_TRUE(Listener::Ping.empty());
}

// Installs a watcher that turns each reported raise into one line of text: the channel's name,
// then its arguments, with numbers marked n, points marked p and text in quotes. Numbers are cut
// to int and only the x of a point is shown, which is enough for the values used here.
struct WatchFixture : ::testing::Test {
    std::vector<std::string> seen;
    WatchFixture() {
        engine::ChannelWatch::setWatcher(
            [this](const std::string& name, const std::vector<engine::WatchedArg>& args) {
                std::string line = name;
                for (const auto& arg : args) {
                    switch (arg.kind) {
                    case engine::WatchedArg::Kind::Number:
                        line += " n" + std::to_string(static_cast<int>(arg.number));
                        break;
                    case engine::WatchedArg::Kind::Flag:
                        line += arg.flag ? " true" : " false";
                        break;
                    case engine::WatchedArg::Kind::Point:
                        line += " p" + std::to_string(static_cast<int>(arg.point.x));
                        break;
                    default:
                        line += " '" + arg.text + "'";
                    }
                }
                seen.push_back(line);
            });
    }
    // The watcher is shared by the whole program and captures this, so it has to be cleared before
    // the fixture goes away.
    ~WatchFixture() override { engine::ChannelWatch::setWatcher({}); }
};

// The handlers do nothing; they only give a channel a listener, without which a raise is not
// reported.
struct Hearer : engine::Tracked {
    void any(int, bool, std::string, engine::GameObject*, glm::vec3) {}
    void none() {}
};

// Of three channels only the one with both a name and a handler is reported. The unnamed one has a
// handler but no name, and the idle one a name but no handler.
TEST_F(WatchFixture, WatcherSeesNamedRaisesWithHandlersOnly) {
    engine::Channel<int, bool, std::string, engine::GameObject*, glm::vec3> named{"Test.Named"};
    engine::Channel<> unnamed;
    engine::Channel<> idle{"Test.Idle"};
    // A name is known from the construction of its channel on, before any handler is added or
    // anything is raised.
    EXPECT_TRUE(engine::ChannelWatch::known("Test.Named"));
    EXPECT_FALSE(engine::ChannelWatch::known("Test.Nope"));

    Hearer hearer;
    engine::Engine engine;
    auto& root = engine.createObject("Root");
    auto& child = engine.createObject("Child", &root);
    named.add(&hearer, &Hearer::any);
    unnamed.add(&hearer, &Hearer::none);
    named.raise(7, true, "hi", &child, glm::vec3(3, 0, 0));
    named.raise(1, false, "", nullptr, glm::vec3(0));
    unnamed.raise();
    idle.raise(); // nobody listens: not a raise anyone sees
    EXPECT_TRUE(idle.empty());
    // A game object is reported by its path from the root, and a null one as the text null, so the
    // watcher never has to follow the pointer.
    EXPECT_EQ(seen, (std::vector<std::string>{"Test.Named n7 true 'hi' 'Root/Child' p3",
                                              "Test.Named n1 false '' 'null' p0"}));
}

} // namespace
