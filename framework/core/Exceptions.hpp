#pragma once
// The error kinds the game's core types raise for programming errors and broken data. Each is a standard
// exception underneath, so callers that only care about "something failed" can catch std::exception.
#include <stdexcept>
#include <string>
#include <utility>

namespace ore {

// A required argument was absent or blank; ParamName() is the parameter's name ("s", "other", ...).
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(std::string paramName)
        : std::invalid_argument("argument '" + paramName + "' is missing or empty"),
          paramName_(std::move(paramName)) {}
    ArgumentException(std::string paramName, const std::string& message)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return paramName_; }

private:
    std::string paramName_;
};

// Text (or a value) that does not have the required form.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DivideByZeroException : public std::domain_error {
public:
    DivideByZeroException() : std::domain_error("attempted to divide by zero") {}
};

// A result that does not fit the type that must hold it.
class OverflowException : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// A conversion that the value's kind does not allow (a character to a floating type, for example).
class InvalidCastException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An operation that is not allowed in the object's current state.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace ore
