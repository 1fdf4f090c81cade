// A value or an error text: the shell's errors are values, never logs.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace hearth {

struct error {
    std::string message;
};

// Holds either the value (variant index 0) or the error (index 1); asking for the one it lacks
// throws std::bad_variant_access.
template <class T>
class result {
public:
    // Both constructors are implicit, so a function can `return value;` or `return error{"..."};`
    // directly.
    result(T value) : state_(std::move(value)) {}
    result(error failure) : state_(std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    // Lets `std::move(r).value()` move the value out instead of copying it.
    T&& value() && { return std::get<0>(std::move(state_)); }
    const error& failure() const { return std::get<1>(state_); }

private:
    std::variant<T, error> state_;
};

template <>
class result<void> {
public:
    // A default-constructed result<void> is a success.
    result() = default;
    result(error failure) : failure_(std::move(failure)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // On success this returns an error with an empty message rather than throwing.
    const error& failure() const { return failure_; }

private:
    error failure_;
    bool ok_ = true;
};

}  // namespace hearth
