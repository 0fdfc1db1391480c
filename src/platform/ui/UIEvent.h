// A per-widget list of listeners (a button's click, a slider's value change). Listeners added
// while it is invoked run from the next invoke on.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    std::uint64_t AddListener(Listener fn) {
        listeners_.push_back({++last_, std::move(fn)});
        return last_;
    }
    void RemoveListener(std::uint64_t id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        // A copy: a listener may remove itself or destroy the widget that holds this list.
        std::vector<Entry> now = listeners_;
        for (const Entry& e : now)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    std::uint64_t last_ = 0;
};
