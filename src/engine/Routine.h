#pragma once
// The only engine header that includes <coroutine>: the browser toolchain spells it differently.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace engine::coro
#endif
#include <exception>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct WaitCondition {
    enum class Kind { NextFrame, GameTime, RealTime };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
};

// A timed routine: a coroutine owned by the component that starts it.
// It runs synchronously up to its first co_await; the frame loop resumes it after that.
class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

struct WaitAwaitable {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = condition; }
    void await_resume() const noexcept {}
};

// Game-time wait; zero or less means the next frame.
inline WaitAwaitable wait(double seconds) {
    if (seconds <= 0)
        return {{WaitCondition::Kind::NextFrame, 0.0}};
    return {{WaitCondition::Kind::GameTime, seconds}};
}
// Real-time wait, unaffected by the time scale.
inline WaitAwaitable waitRealtime(double seconds) {
    if (seconds <= 0)
        return {{WaitCondition::Kind::NextFrame, 0.0}};
    return {{WaitCondition::Kind::RealTime, seconds}};
}
inline WaitAwaitable nextFrame() {
    return {{WaitCondition::Kind::NextFrame, 0.0}};
}

} // namespace engine
