#pragma once
// The registry of tutorial functions by name, and the reader of function strings ("ShowDialog(1001001, 'Up',
// false)"): a configuration's conditions, start and complete functions and trigger strings all go through it.
// Parsing, lookup and execution faults are logged and answer nothing; an empty function string or name is a
// programming error (std::invalid_argument).
#include "guide/TutorialValue.hpp"

#include <optional>
#include <string>

namespace ore::Lintor {

// A function string taken apart: its name and its typed arguments.
struct ParsedFunction {
    std::string name;
    Params parameters;
};

class IFunctionResolver {
public:
    virtual ~IFunctionResolver() = default;
    virtual Result ResolveAndExecute(const std::string& functionString) = 0;
    // nullopt when the string does not parse (logged).
    virtual std::optional<ParsedFunction> ResolveFunction(const std::string& functionString) = 0;
    virtual void RegisterFunction(const std::string& functionName, TutorialFunction function) = 0;
    virtual bool IsFunctionRegistered(const std::string& functionName) const = 0;
    virtual Result ExecuteFunction(const std::string& functionName, const Params& parameters) = 0;
};

}  // namespace ore::Lintor
