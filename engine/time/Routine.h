#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct WaitCondition {
    enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until };
    Kind kind = Kind::None;
    double seconds = 0;  // duration asked for; the scheduler turns it into a deadline
    std::function<bool()> until;
};

// A timed continuation written as a C++20 coroutine:
//   Routine MyComp::blink() { co_await waitSeconds(0.5); ... }
//   startRoutine(blink());
// It belongs to the component that started it and is destroyed, never resumed, when that
// component is destroyed or its object deactivated.
class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// Awaitables. Each stores its condition in the promise; the scheduler resumes when it holds.
struct WaitAwaitable {
    WaitCondition cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(cond); }
    void await_resume() const noexcept {}
};

inline WaitAwaitable waitSeconds(double s) {
    return {{WaitCondition::Kind::ScaledSeconds, s, {}}};
}
inline WaitAwaitable waitRealSeconds(double s) {
    return {{WaitCondition::Kind::RealSeconds, s, {}}};
}
inline WaitAwaitable nextFrame() {
    return {{WaitCondition::Kind::NextFrame, 0, {}}};
}
inline WaitAwaitable endOfFrame() {
    return {{WaitCondition::Kind::EndOfFrame, 0, {}}};
}
inline WaitAwaitable nextFixedStep() {
    return {{WaitCondition::Kind::FixedStep, 0, {}}};
}
inline WaitAwaitable waitUntil(std::function<bool()> pred) {
    return {{WaitCondition::Kind::Until, 0, std::move(pred)}};
}

}  // namespace engine
