#pragma once
// What a rule that can fail gives back: success, or a Spanish message for the
// user with an optional technical detail (the database's own error text) that
// is never shown in place of the message. A rule whose callers act on why it
// failed (a number in use, a company in use) also names the reason with a
// value of its own enumeration.
#include <QString>
#include <optional>
#include <type_traits>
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
    template <class Reason>
    requires std::is_enum_v<Reason>
    static Outcome failure(Reason reason, QString message, QString detail = {}) {
        Outcome o = failure(std::move(message), std::move(detail));
        o.reason_ = static_cast<int>(reason);
        return o;
    }
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const QString& message() const { return message_; }
    const QString& detail() const { return detail_; }
    // A failure for this reason (reasons are values of the rule's enumeration, 0 = none given).
    template <class Reason>
    bool is(Reason reason) const {
        return !ok_ && reason_ == static_cast<int>(reason);
    }
    template <class Reason>
    Reason reason() const {
        return static_cast<Reason>(reason_);
    }

private:
    bool ok_ = true;
    int reason_ = 0;
    QString message_;
    QString detail_;
};

// The most precise words there are for a failure: the database's own text
// when there is one, otherwise the message.
inline QString cause(const Outcome& o) {
    return o.detail().isEmpty() ? o.message() : o.detail();
}

// The message with the database's text on a line of its own under it.
inline QString fullText(const Outcome& o, const QString& newline = QStringLiteral("\r\n")) {
    return o.detail().isEmpty() ? o.message() : o.message() + newline + o.detail();
}

// A value, or the failure that kept it from being had. A query that ran and
// found nothing is a success holding an empty optional (Result<std::optional<T>>),
// never a failure.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}              // NOLINT: a value is a success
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
    template <class Reason>
    bool is(Reason reason) const {
        return outcome_.is(reason);
    }

private:
    std::optional<T> value_;
    Outcome outcome_;
};

}  // namespace dv
