/*
 * Runs coroutines step by step: start takes over the frame and resumes it at once, and resumeReady
 * picks it up again when its wait has passed. Each step goes through runStep, which notes when the
 * wait was set and when it is due; ready compares that with the clock. Stopping only sets a flag,
 * and sweep frees flagged frames once no step is in progress.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Game time is a sum of frame deltas, so a wait of exactly N frames must not miss by a rounding.
constexpr double kTimeEpsilon = 1e-9;
} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_)
        if (entry->handle)
            entry->handle.destroy();
}

RoutineHandle RoutineScheduler::start(Component* owner, std::string name, Routine routine) {
    if (!routine.valid())
        return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->name = std::move(name);
    entry->handle = routine.release();
    // Entries sit on the heap, so this reference holds even if the first step starts more routines
    // and the vector moves its pointers.
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    const RoutineHandle handle{ref.id};
    runStep(ref); // synchronously up to the first co_await
    return handle;
}

void RoutineScheduler::runStep(Entry& entry) {
    entry.running = true;
    ++depth_;
    entry.handle.resume();
    --depth_;
    entry.running = false;
    auto& promise = entry.handle.promise();
    // The promise catches the exception, so resume() returns normally and the running marks are
    // reset before it is thrown again here. Stopped is set first, so a later sweep still frees the
    // frame.
    if (promise.error) {
        auto error = std::exchange(promise.error, nullptr);
        entry.stopped = true;
        std::rethrow_exception(error);
    }
    if (entry.handle.done()) {
        entry.stopped = true;
        return;
    }
    // A 0.5 second wait set in frame 10 at game time 2.0 is due at 2.5, and never before frame 11.
    entry.setAtFrame = time_.frame;
    entry.dueGame = time_.time + promise.wait.seconds;
    entry.dueReal = time_.realtime + promise.wait.seconds;
}

bool RoutineScheduler::ready(const Entry& entry) const {
    if (entry.stopped || entry.running || time_.frame <= entry.setAtFrame)
        return false;
    switch (entry.handle.promise().wait.kind) {
    case WaitCondition::Kind::NextFrame:
        return true;
    case WaitCondition::Kind::GameTime:
        return time_.time + kTimeEpsilon >= entry.dueGame;
    case WaitCondition::Kind::RealTime:
        return time_.realtime + kTimeEpsilon >= entry.dueReal;
    }
    return false;
}

void RoutineScheduler::resumeReady() {
    // Routines started during this pass are appended and are not ready before the next frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (ready(entry))
            runStep(entry);
    }
    sweep();
}

void RoutineScheduler::sweep() {
    if (depth_ > 0)
        return;
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; };
    // An entry does not free its coroutine by itself, so the frame has to be destroyed before the
    // entry is erased.
    for (auto& entry : entries_)
        if (dead(entry) && entry->handle) {
            entry->handle.destroy();
            entry->handle = {};
        }
    std::erase_if(entries_, dead);
}

void RoutineScheduler::stop(RoutineHandle handle) {
    for (auto& entry : entries_)
        if (entry->id == handle.id)
            entry->stopped = true;
}

// Routines with an empty name are never matched here; they stop by handle or by owner.
void RoutineScheduler::stop(const Component* owner, const std::string& name) {
    for (auto& entry : entries_)
        if (entry->owner == owner && !entry->name.empty() && entry->name == name)
            entry->stopped = true;
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (auto& entry : entries_)
        if (entry->owner == owner)
            entry->stopped = true;
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    for (const auto& entry : entries_)
        if (entry->id == handle.id)
            return !entry->stopped;
    return false;
}

std::size_t RoutineScheduler::runningCount(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) {
        return e->owner == owner && !e->stopped;
    }));
}

} // namespace engine
