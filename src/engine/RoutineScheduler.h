#pragma once
#include "engine/Routine.h"
#include "engine/Time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

// Identifies one started routine; stopping an ended or stopped one does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Resumes routines whose wait is over, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component* owner, std::string name, Routine routine);
    void stop(RoutineHandle handle);
    void stop(const Component* owner, const std::string& name);
    void stopAll(const Component* owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t runningCount(const Component* owner) const;

    // Runs every routine whose wait is over; called once per frame.
    void resumeReady();
    // Frees the routines that have ended or been stopped (none while one is being resumed).
    void sweep();
    // Routines kept, including stopped ones not yet swept.
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t id;
        const Component* owner;
        std::string name;
        Routine::Handle handle;
        std::int64_t setAtFrame = 0;
        double dueGame = 0;
        double dueReal = 0;
        bool stopped = false;
        bool running = false;
    };

    void runStep(Entry& entry);
    bool ready(const Entry& entry) const;

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0; // resumes in progress; frames are freed only when none is
};

} // namespace engine
