#pragma once
// DataFuncService: the process-wide registry that evaluates the call strings of the design data by name.
//
// A name is registered with one callable. A value function (a condition, a text) is called with the call's
// argument texts and returns its value. A progress event is registered with a listener-mode callable
// (BindCallListener) and has no value of its own: raising "Name(args)" notifies the listeners added for
// exactly that name and that ArgsRaw text, in the order they were added, with the call's context (its
// arguments and the caller's pass-in values, a position and a screen flag), and yields 0.
//
// Routing of the core Invoke (name, context, values):
//   - an unregistered name raises KeyNotFoundException("函数 X 未注册"), without a log line;
//   - once any listener was added under the name, the call is in listener mode: without a context it raises
//     ArgumentException, with one the context's Parameters become the values and the callable gets the
//     context;
//   - otherwise the values are checked against the callable's parameters (count, then each type; missing
//   values
//     are an empty list); a match calls it, a mismatch with a context logs "调用函数 X
//     触发监听器，但没有注册的 监听" and yields nothing, a mismatch without one raises ArgumentException;
//   - every exception of these steps (the callable's own included) is logged as "调用函数 X 时发生错误: ..."
//   and
//     rethrown unchanged.
// AddListener refuses, with an error log, a name registered as a value function: such a name would otherwise
// turn every later value call into a listener-mode call that fails.
//
// The game's value functions (Main_Unlocked, AdsFreeNotClaimed, LevelGiftNotClaimed, PiggyGemsNotClaimed,
// ResourceDesc, FunOpenDesc, GuideGroup_Complete) and its progress events (EntryLevel, FinishMineshaft,
// Launch, ActivateMineshafts, AutomaticMineshafts, LevelMineshafts, BreakGate, PassLevel, WatchAd) are
// registered, in that order, when the instance is created. The value functions read the game through
// DataFuncInputs (the game wires them over its models at start-up; see SetInputs). CheckCallString validates
// a call string of the data against that catalogue without creating the service, for the content tools.
//
// Values are std::any: texts are std::string, a context is FuncContext*, pass-in values are glm::vec3 and
// bool. Main thread only. Listeners are only added; nothing removes them.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/core/Exceptions.hpp"
#include "platform/arch/ArchSingleton.hpp"
#include "state/rules/DataFunc.hpp"

namespace ore {

// A name that the registry does not hold.
class KeyNotFoundException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The context of a call made through the DataFunc interface.
struct FuncContext {
    std::vector<std::any> Parameters;  // the call's argument texts (set by the service in listener mode)
    std::vector<std::any> PassInParameters;  // what the caller adds: position (glm::vec3), screen flag (bool)

    // The pass-in position and screen flag; an event raised without them reads as the zero vector in screen
    // space, so a listener that shows an effect at the place of the action never fails on a bare raise.
    glm::vec3 PassInPosition() const;
    bool PassInIsScreen() const;
};

// What the game's value functions read. Each reader is called when the function is evaluated.
struct DataFuncInputs {
    std::function<int32_t()> CurrentChapter;
    std::function<int32_t()> CurrentLv;
    std::function<bool()> IsAdsFree;
    std::function<bool()> IsPiggyGemsBuy;
    // Whether the level pack offer is still on (end time not passed and purchases left).
    std::function<bool()> IsLevelGiftOn;
    // The formatted description of a resource kind (reward texts).
    std::function<std::string(int32_t type, int32_t subType)> ResourceDesc;
};

// The kinds of call strings the data holds.
enum class DataFuncKind { Condition, Text, Event };

// One entry of the game's catalogue of functions.
struct DataFuncSignature {
    std::string_view Name;
    size_t ArgCount;
    DataFuncKind Kind;
};

class DataFuncService : public plat::ArchSingleton<DataFuncService> {
public:
    using Listener = std::function<void(FuncContext&)>;
    using Callable = std::function<std::any(std::vector<std::any>&)>;

    DataFuncService();

    // The game's functions in registration order.
    static const std::vector<DataFuncSignature>& SystemFunctions();
    // Checks a call string of the data: it parses, names a function of the catalogue, has that function's
    // argument count, and is of the expected kind. Returns the problem as text, or nothing when it is sound.
    static std::optional<std::string> CheckCallString(std::string_view text, DataFuncKind expected);

    // Installs the readers of the game's value functions (kept across ResetForTests). The game's own readers,
    // over HomeModel, the level pack offer and the reward texts, are installed from the start.
    static void SetInputs(DataFuncInputs inputs);
    static DataFuncInputs GameInputs();

    // Registration. A callable's parameters may be std::string (a text) or FuncContext* (a context); the
    // result is any value or void.
    template <typename R, typename... A>
    void Register(const std::string& name, std::function<R(A...)> function);
    template <typename F>
    void Register(const std::string& name, F function) {
        Register(name, std::function(std::move(function)));
    }
    bool Has(const std::string& name) const;
    void Unregister(const std::string& name);
    void ClearAllFunctions();
    std::vector<std::string> GetAllNames() const;

    // The listener-mode callable of a progress event: notifies the listeners of (name, Parameters joined by
    // ",").
    std::function<int32_t(FuncContext*)> BindCallListener(const std::string& name);

    // Listeners of progress events. A name registered as a value function is refused (error log).
    void AddListener(const DataFunc& call, Listener listener);
    void AddListener(const std::string& name, const std::string& args, Listener listener);
    const std::vector<Listener>* FindListener(const std::string& name, const std::string& args) const;

    // The core call: the value, or an empty std::any for nothing.
    std::any Invoke(const std::string& name, FuncContext* context, std::vector<std::any> values);

    // The call with a context carrying the pass-in values; nothing gives T's default, a value is converted to
    // T.
    template <typename T>
    T Invoke(const DataFunc& call, std::vector<std::any> passIn = {}) {
        FuncContext context;
        context.PassInParameters = std::move(passIn);
        std::vector<std::any> values(call.Args().begin(), call.Args().end());
        return ConvertResult<T>(Invoke(call.Signature(), &context, std::move(values)));
    }
    template <typename T>
    T Invoke(const std::string& callString, std::vector<std::any> passIn = {}) {
        return Invoke<T>(DataFunc(callString), std::move(passIn));
    }
    // Raises a progress event "Name(args)" with the caller's pass-in values: the listeners added for that
    // name and argument text hear it, as through Invoke. An event that nobody has listened to under its name
    // has nobody to tell: it passes without the value-mode mismatch that Invoke would log. Any other name
    // goes through Invoke unchanged (an unregistered one throws).
    void Raise(const DataFunc& call, std::vector<std::any> passIn = {});
    void Raise(const std::string& callString, std::vector<std::any> passIn = {}) {
        Raise(DataFunc(callString), std::move(passIn));
    }
    // The call by name without a context.
    template <typename T>
    T InvokeByName(const std::string& name, std::vector<std::any> values) {
        return ConvertResult<T>(Invoke(name, nullptr, std::move(values)));
    }

private:
    struct Param {
        std::type_index Type;
        bool Nullable;
    };
    struct Entry {
        std::vector<Param> Params;
        Callable Call;
        bool ListenerMode = false;
    };

    void RegisterEntry(const std::string& name, Entry entry);
    bool Matches(const Entry& entry, const std::vector<std::any>& values) const;
    void RegisterSystemFunctions();

    template <typename A>
    static Param ParamOf();
    template <typename A>
    static A ArgOf(std::any& value);
    template <typename T>
    static T ConvertResult(const std::any& value);

    std::unordered_map<std::string, Entry> m_RegisteredFunctions;
    std::unordered_map<std::string, std::map<std::string, std::vector<Listener>>> m_ListenerActions;
};

// ---- templates ----

template <typename A>
DataFuncService::Param DataFuncService::ParamOf() {
    using P = std::remove_cvref_t<A>;
    static_assert(std::is_same_v<P, std::string> || std::is_same_v<P, FuncContext*>,
                  "data function parameters are texts or a context");
    return Param{std::type_index(typeid(P)), true};
}

template <typename A>
A DataFuncService::ArgOf(std::any& value) {
    using P = std::remove_cvref_t<A>;
    if (!value.has_value()) return P{};
    return std::any_cast<P&>(value);
}

template <typename R, typename... A>
void DataFuncService::Register(const std::string& name, std::function<R(A...)> function) {
    if (name.empty()) throw ArgumentException("functionName", "函数名称不能为空");
    if (!function) throw ArgumentException("function", "函数委托不能为空");
    Entry entry;
    entry.Params = {ParamOf<A>()...};
    entry.ListenerMode = sizeof...(A) == 1 && (std::is_same_v<std::remove_cvref_t<A>, FuncContext*> && ...);
    entry.Call = [f = std::move(function)](std::vector<std::any>& values) -> std::any {
        return [&]<size_t... I>(std::index_sequence<I...>)->std::any {
            if constexpr (std::is_void_v<R>) {
                f(ArgOf<A>(values[I])...);
                return {};
            } else {
                return std::any(f(ArgOf<A>(values[I])...));
            }
        }
        (std::index_sequence_for<A...>{});
    };
    RegisterEntry(name, std::move(entry));
}

namespace detail {
bool FuncValueToBool(const std::any& value);
int32_t FuncValueToInt(const std::any& value);
std::string FuncValueToString(const std::any& value);
}  // namespace detail

template <typename T>
T DataFuncService::ConvertResult(const std::any& value) {
    if (!value.has_value()) return T{};
    if constexpr (std::is_same_v<T, bool>) {
        return detail::FuncValueToBool(value);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return detail::FuncValueToInt(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return detail::FuncValueToString(value);
    } else {
        return std::any_cast<T>(value);
    }
}

}  // namespace ore
