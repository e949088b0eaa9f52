#pragma once
// What a rule that can fail gives back: success, or a Spanish message for the
// user with an optional technical detail (the database's own error text) that
// is never shown in place of the message.
#include <QString>
#include <optional>
#include <utility>

namespace dv {

class Outcome {
public:
    Outcome() = default;  // success
    static Outcome success() { return {}; }
    static Outcome failure(QString message, QString detail = {}) {
        Outcome o;
        o.ok_ = false;
        o.message_ = std::move(message);
        o.detail_ = std::move(detail);
        return o;
    }
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const QString& message() const { return message_; }
    const QString& detail() const { return detail_; }

private:
    bool ok_ = true;
    QString message_;
    QString detail_;
};

// A value, or the failure that kept it from being had. A query that ran and
// found nothing is a success holding an empty optional (Result<std::optional<T>>),
// never a failure.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: a value is a success
    Result(Outcome failure) : outcome_(std::move(failure)) {}  // NOLINT
    static Result failure(QString message, QString detail = {}) {
        return Result(Outcome::failure(std::move(message), std::move(detail)));
    }
    bool ok() const { return outcome_.ok() && value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }
    T valueOr(T fallback) const { return ok() ? *value_ : std::move(fallback); }
    const Outcome& outcome() const { return outcome_; }
    const QString& message() const { return outcome_.message(); }

private:
    std::optional<T> value_;
    Outcome outcome_;
};

}  // namespace dv
