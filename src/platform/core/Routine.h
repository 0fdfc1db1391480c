// Step-wise routines: C++20 coroutines owned by a component.
//
//     Routine Board::DestroyMatches() {
//         while (destroyingItems > 0) co_await WaitForSeconds{0.1f};
//         co_await WaitForEndOfFrame{};
//         co_await Drop();            // a nested routine: runs at once up to its first wait
//     }
//     StartCoroutine(DestroyMatches());
//
// A routine stops (its frame is freed, no code after the wait runs) when stopped by handle, when its
// owner is destroyed and when the owner's object is deactivated. Where each wait resumes in the frame
// is listed in Engine.h.
// Write routines as member functions or free functions taking what they need as parameters (they
// are copied into the frame). A lambda used as a routine must not capture: its captures live in the
// lambda object, which is gone before the routine resumes.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class Routine {
public:
    struct promise_type {
        int32_t task = -1;  // the scheduler's record while it runs

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a routine runs it inside the awaiting one; the outer resumes when the inner ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle outer);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Returned by StartCoroutine; stops that routine, tells whether it still runs. Awaiting it waits
// (polled in the update phase) until that routine has ended or was stopped.
struct RoutineHandle {
    int32_t index = -1;
    uint32_t gen = 0;

    bool running() const;
    explicit operator bool() const { return running(); }
    constexpr bool operator==(const RoutineHandle&) const = default;

    bool await_ready() const { return !running(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Game seconds (time scale and pause apply). Never resumes in the frame it was awaited in.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Unscaled seconds: runs on while the game is paused.
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the update phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the draw of this frame (of the next one when awaited at the end of a frame).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the fixed updates of the next fixed step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Polled once per frame in the update phase; resumes when the predicate holds. Does not suspend at
// all when it already holds.
// g++ 12 destroys temporaries of a co_await expression twice when they have a destructor: a lambda
// that captures such values (a shared_ptr, a string) must be named before the co_await;
// `co_await WaitUntil([this] { return done; });` is fine.
struct WaitUntil {
    WaitUntil() = default;
    template <class F>
        requires std::is_invocable_r_v<bool, F&>
    WaitUntil(F&& f) : predicate(std::forward<F>(f)) {}

    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// An asynchronous operation (an HTTP request, a load): anything with `bool done() const`, held by a
// shared pointer so it outlives the wait.
template <class Op>
WaitUntil WaitForOperation(std::shared_ptr<Op> op) {
    return WaitUntil([op] { return !op || op->done(); });
}
