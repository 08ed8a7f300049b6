#pragma once
#include <optional>
#include <string>
#include <utility>

namespace engine {

// The outcome of an operation: either a value or an error text saying, for a person, what went
// wrong. It is what awaiting a Pending gives, and what a producer hands to its Completer.
template <class T>
class Result {
  public:
    static Result Ok(T value) { return Result(std::move(value), std::string()); }
    // An empty text still makes an error; it reads "failed".
    static Result Fail(std::string error) {
        return Result(std::nullopt, error.empty() ? std::string("failed") : std::move(error));
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value; reading it from an error throws (which ends a routine with a log line).
    const T& value() const& { return value_.value(); }
    T& value() & { return value_.value(); }
    T&& value() && { return std::move(value_).value(); }
    // The value, or the fallback on an error.
    T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }
    // Empty on success.
    const std::string& error() const { return error_; }

  private:
    Result(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}

    std::optional<T> value_;
    std::string error_;
};

}  // namespace engine
