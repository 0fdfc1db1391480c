// Static multicast events:  static Event<int> OnCoinsChanged;
//     auto token = OnCoinsChanged += [](int coins) { ... };
//     OnCoinsChanged.Raise(10);
//     OnCoinsChanged -= token;
// Handlers may subscribe or unsubscribe (themselves or others) while the event is being raised;
// a handler added during a raise is first called by the next raise. Every event starts empty, and
// Engine::ResetForTests empties them all again. A copy (a component copied by Instantiate) starts
// with the same handlers and is independent afterwards.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

using EventToken = uint64_t;

class EventBase {
public:
    EventBase();
    EventBase(const EventBase&) : EventBase() {}
    EventBase& operator=(const EventBase&) { return *this; }
    virtual ~EventBase();
    virtual void Clear() = 0;

    static void ClearAll();
};

template <class... Args>
class Event : public EventBase {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : EventBase(other), lastToken_(other.lastToken_) { CopyLive(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            lastToken_ = std::max(lastToken_, other.lastToken_);
            Clear();
            CopyLive(other);
        }
        return *this;
    }

    EventToken Subscribe(Handler handler) {
        EventToken token = ++lastToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    void Unsubscribe(EventToken token) {
        for (auto& entry : handlers_) {
            if (entry.token == token) {
                entry.token = 0;
                entry.fn = nullptr;
                dirty_ = true;
            }
        }
        Compact();
    }
    EventToken operator+=(Handler handler) { return Subscribe(std::move(handler)); }
    void operator-=(EventToken token) { Unsubscribe(token); }

    void Raise(Args... args) {
        ++raising_;
        size_t count = handlers_.size();
        for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
            if (handlers_[i].token == 0) continue;
            Handler fn = handlers_[i].fn;  // the handler may unsubscribe itself
            fn(args...);
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    bool empty() const {
        for (auto& entry : handlers_)
            if (entry.token != 0) return false;
        return true;
    }
    size_t count() const {
        size_t n = 0;
        for (auto& entry : handlers_) n += entry.token != 0;
        return n;
    }
    void Clear() override {
        if (raising_ > 0) {
            for (auto& entry : handlers_) {
                entry.token = 0;
                entry.fn = nullptr;
            }
            dirty_ = true;
        } else {
            handlers_.clear();
        }
    }

private:
    struct Entry {
        EventToken token;
        Handler fn;
    };
    void CopyLive(const Event& other) {
        for (const auto& entry : other.handlers_)
            if (entry.token != 0) handlers_.push_back(entry);
    }
    void Compact() {
        if (raising_ > 0 || !dirty_) return;
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
        dirty_ = false;
    }

    std::vector<Entry> handlers_;
    EventToken lastToken_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};
