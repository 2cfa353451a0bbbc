#pragma once
// The tutorial's function registry and function-string reader.
//
// Grammar: the whole string is a name of word characters, "(", the parameter text, ")" (one final line break
// after it is tolerated; no blank before the name, before "(" or after ")"). Arguments are separated by
// commas and trimmed: "…" and '…' are texts (backslash escapes inside, unescaped: \" \\ \n \t \uXXXX …), a
// bare piece is a 32-bit integer, else a 32-bit float, else a boolean ("true"/"false" in any case), else its
// text; empty pieces vanish (F(a,,b) has two arguments). Names compare exactly.
//
// Faults are logged through LogUtil and answer nothing: "Invalid function format: " + string, "Function
// {name} is not registered.", "Error executing function {name}: {what}". Registering a name again warns and
// replaces the function. An empty function string or name raises std::invalid_argument naming it. Main thread
// only.
#include "guide/IFunctionResolver.hpp"

#include <map>
#include <memory>
#include <string_view>

namespace ore::Lintor {

class SimpleFunctionResolver final : public IFunctionResolver {
public:
    SimpleFunctionResolver();
    ~SimpleFunctionResolver() override;

    Result ResolveAndExecute(const std::string& functionString) override;
    std::optional<ParsedFunction> ResolveFunction(const std::string& functionString) override;
    void RegisterFunction(const std::string& functionName, TutorialFunction function) override;
    bool IsFunctionRegistered(const std::string& functionName) const override;
    Result ExecuteFunction(const std::string& functionName, const Params& parameters) override;

    // The typed arguments of a parameter text; ArgumentError for a quoted text with a bad escape.
    Params ParseParameters(std::string_view parameterText) const;

private:
    struct Regexes;
    // (name, parameter text) of a string of the grammar's shape, nullopt otherwise.
    std::optional<std::pair<std::string, std::string>> Split(const std::string& functionString) const;

    std::map<std::string, TutorialFunction, std::less<>> m_Functions;
    std::unique_ptr<Regexes> regexes_;
};

// The body of a quoted argument with its escapes resolved; ArgumentError for a bad or unfinished escape.
std::string UnescapeArgument(std::string_view body);

}  // namespace ore::Lintor
