// A canvas field that places the canvas again the moment it is assigned. Builders set the render
// mode and camera right after adding the canvas and then place elements in world units under
// it; those placements must already see the canvas where it will stay.
#pragma once

#include <utility>

class Canvas;

template <class T>
class CanvasSetting {
public:
    CanvasSetting() = default;
    explicit CanvasSetting(T v) : value_(std::move(v)) {}
    // A copy belongs to no canvas until its own canvas wakes.
    CanvasSetting(const CanvasSetting& o) : value_(o.value_) {}
    CanvasSetting& operator=(const CanvasSetting& o) { return *this = o.value_; }

    CanvasSetting& operator=(const T& v) {
        value_ = v;
        Changed();
        return *this;
    }
    operator const T&() const { return value_; }
    const T& value() const { return value_; }

private:
    friend class Canvas;
    void Changed();
    T value_{};
    Canvas* owner_ = nullptr;
};
