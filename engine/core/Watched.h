// A public field of a component that tells the component when a write changes it, so that what
// is worked out from it (a layout, a bar's fill) is worked out again only then. It reads as the
// value it holds; it is written whole (`rt->sizeDelta = {640, 148}`), never member by member.
#pragma once

#include <utility>

namespace engine {

// `Tag` is handed to Owner::FieldChanged, to tell the fields apart.
template <class T, class Owner, int Tag = 0>
class Watched {
public:
    Watched(Owner& owner, T value) : owner_(owner), value_(std::move(value)) {}
    Watched(const Watched&) = delete;

    Watched& operator=(const T& value) {
        if (value_ == value) return *this;
        value_ = value;
        owner_.FieldChanged(Tag);
        return *this;
    }
    Watched& operator=(const Watched& other) { return *this = other.value_; }
    template <class U>
    Watched& operator+=(const U& d) {
        return *this = T(value_ + d);
    }
    template <class U>
    Watched& operator-=(const U& d) {
        return *this = T(value_ - d);
    }

    operator const T&() const { return value_; }
    const T& Get() const { return value_; }

private:
    Owner& owner_;
    T value_;
};

}  // namespace engine
