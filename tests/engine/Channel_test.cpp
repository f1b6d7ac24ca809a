#include "engine/Channel.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Recorder {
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

struct Mutator {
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

TEST_F(ChannelTest, RaiseWorksOnTheListAsItWasWhenItBegan) {
    Mutator adder{&channel, &b, &calls};
    channel.add(&adder, &Mutator::addVictim);
    channel.raise(1); // b is added during the raise: not called yet
    EXPECT_EQ(calls, (std::vector<std::string>{"add"}));
    calls.clear();
    channel.remove(&adder, &Mutator::addVictim);
    channel.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2"}));

    calls.clear();
    Mutator remover{&channel, &b, &calls};
    channel.clear();
    channel.add(&remover, &Mutator::removeVictim);
    channel.add(&b, &Recorder::hit);
    channel.raise(4); // b removed during the raise: still called this time
    EXPECT_EQ(calls, (std::vector<std::string>{"remove", "b4"}));
    calls.clear();
    channel.raise(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"remove"}));
}

} // namespace
