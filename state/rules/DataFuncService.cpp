/*
 * Looks up a function by name and calls it, either for a value or to notify listeners. A call
 * string becomes a DataFunc, its argument texts become std::any values, and Invoke picks the mode
 * by whether the name has an entry in the listener map. Value functions take their game state from
 * one shared set of readers, fetched at each evaluation, so readers can be swapped after
 * registration. Progress events go through BindCallListener, which rebuilds the argument key and
 * runs the listeners stored under it. The typed Invoke templates then convert the result through
 * the FuncValueTo helpers.
 */
#include "state/rules/DataFuncService.hpp"

#include <cmath>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TestResets.hpp"
#include "state/DictRepositories.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/GoodsHandler.hpp"
#include "state/RuntimeApp.hpp"
#include "state/home/HomeModel.hpp"

namespace ore {

namespace {

DataFuncInputs& Inputs() {
    // Built on first use and returned by reference, so SetInputs replaces the very object that the
    // registered functions read.
    static DataFuncInputs inputs = DataFuncService::GameInputs();
    // A test that installs readers of its own leaves the game's behind it.
    [[maybe_unused]] static const bool reset =
        plat::TestResets::Add([] { DataFuncService::SetInputs(DataFuncService::GameInputs()); });
    return inputs;
}

HomeModel& Home() {
    return RuntimeApp::Instance().GetModel<HomeModel>();
}

template <typename F>
const F& Need(const F& reader) {
    // Calling an empty std::function would raise a bare bad_function_call; this names the cause
    // instead. It matters when SetInputs was given a set with some readers left empty.
    if (!reader) throw InvalidOperationException("DataFuncService: the game's readers are not installed");
    return reader;
}

std::string TypeNameOf(const std::type_index& type) {
    if (type == typeid(std::string)) return "String";
    if (type == typeid(FuncContext*)) return "FuncContext";
    if (type == typeid(bool)) return "Boolean";
    if (type == typeid(int32_t)) return "Int32";
    if (type == typeid(int64_t)) return "Int64";
    if (type == typeid(float)) return "Single";
    if (type == typeid(double)) return "Double";
    if (type == typeid(glm::vec3)) return "Vector3";
    // Other types fall back to the implementation's own name, which differs between compilers, so
    // this text is fit for messages only.
    return type.name();
}

// The message of an exception's inner exception when it has one with text, else its own.
std::string MessageOf(const std::exception& e) {
    std::string message = e.what();
    try {
        // Throws the nested exception if e carries one and otherwise simply returns. Only one
        // level is unwrapped, and a nested object that is not a std::exception leaves the outer
        // message in place.
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        if (*inner.what() != '\0') message = inner.what();
    } catch (...) {
    }
    return message;
}

// Both the catalogue and the registration loop read this list, so a name added here reaches both.
// An event that carries an argument also needs its count set in SystemFunctions.
const std::vector<std::string_view> kProgressEvents = {
    "EntryLevel", "FinishMineshaft", "Launch", "ActivateMineshafts", "AutomaticMineshafts", "LevelMineshafts",
    "BreakGate",  "PassLevel",       "WatchAd"};

}  // namespace

glm::vec3 FuncContext::PassInPosition() const {
    if (!PassInParameters.empty()) {
        // The pointer form of any_cast gives null on another type instead of throwing, so a first
        // value that is not a vec3 falls through to the zero vector.
        if (const auto* v = std::any_cast<glm::vec3>(&PassInParameters[0])) return *v;
    }
    return glm::vec3(0.0f);
}

bool FuncContext::PassInIsScreen() const {
    // The flag is read by place: it must be the second value, so a caller that sends it has to put
    // something in the first place too.
    if (PassInParameters.size() > 1) {
        if (const auto* b = std::any_cast<bool>(&PassInParameters[1])) return *b;
    }
    return true;
}

namespace detail {

// Numbers count as true when not zero, but text must be the word itself: " True " and "false" are
// read, while "TRUE" and "1" throw FormatException.
bool FuncValueToBool(const std::any& value) {
    if (const auto* b = std::any_cast<bool>(&value)) return *b;
    if (const auto* i = std::any_cast<int32_t>(&value)) return *i != 0;
    if (const auto* l = std::any_cast<int64_t>(&value)) return *l != 0;
    if (const auto* s = std::any_cast<std::string>(&value)) {
        std::string_view t = DataFunc::Trim(*s);
        if (t.size() == 4 && (t[0] == 't' || t[0] == 'T') && t.substr(1) == "rue") return true;
        if (t.size() == 5 && (t[0] == 'f' || t[0] == 'F') && t.substr(1) == "alse") return false;
        throw FormatException("该字符串未被识别为有效的布尔值: \"" + *s + "\"");
    }
    throw InvalidCastException("cannot convert a " + TypeNameOf(value.type()) + " to Boolean");
}

int32_t FuncValueToInt(const std::any& value) {
    if (const auto* i = std::any_cast<int32_t>(&value)) return *i;
    if (const auto* b = std::any_cast<bool>(&value)) return *b ? 1 : 0;
    if (const auto* l = std::any_cast<int64_t>(&value)) {
        // Checked before the cast, which would otherwise change the value silently: 3000000000
        // raises OverflowException.
        if (*l < INT32_MIN || *l > INT32_MAX) throw OverflowException("value out of the Int32 range");
        return static_cast<int32_t>(*l);
    }
    if (const auto* s = std::any_cast<std::string>(&value)) {
        return static_cast<int32_t>(DataFunc::ParseInteger(*s, INT32_MIN, INT32_MAX));
    }
    throw InvalidCastException("cannot convert a " + TypeNameOf(value.type()) + " to Int32");
}

// Also builds listener keys, so its spelling decides which listeners match. A bool becomes "True"
// or "False", which FuncValueToBool can read back; floating-point values are refused.
std::string FuncValueToString(const std::any& value) {
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
    if (const auto* i = std::any_cast<int32_t>(&value)) return std::to_string(*i);
    if (const auto* l = std::any_cast<int64_t>(&value)) return std::to_string(*l);
    throw InvalidCastException("cannot convert a " + TypeNameOf(value.type()) + " to String");
}

}  // namespace detail

DataFuncService::DataFuncService() {
    RegisterSystemFunctions();
}

// Replaces the whole set. A reader left empty is noticed only when a function that needs it is
// evaluated.
void DataFuncService::SetInputs(DataFuncInputs inputs) {
    Inputs() = std::move(inputs);
}

DataFuncInputs DataFuncService::GameInputs() {
    DataFuncInputs inputs;
    // The readers fetch the model when called, not here, so building the set needs no HomeModel
    // yet.
    inputs.CurrentChapter = [] { return Home().CurrentChapter.Value(); };
    inputs.CurrentLv = [] { return Home().CurrentLv.Value(); };
    inputs.IsAdsFree = [] { return Home().IsAdsFree.Value(); };
    inputs.IsPiggyGemsBuy = [] { return Home().IsPiggyGemsBuy.Value(); };
    inputs.IsLevelGiftOn = [] {
        const std::string id = GoodsHandler::Instance().GetChapterGoods(Home().CurrentChapter.Value()).Id;
        const auto goods = Benrow::Tables()->TbStoreGoods()->Get(id);
        // Read once so that the fallback's end and the test below use the same moment.
        const int64_t now = GT::Now();
        StorePackageData fallback;
        fallback.GoodsId = id;
        fallback.EndTs = now + goods->EndTime;
        fallback.RemainingBuyCnt = goods->LimitTimes;
        // Without a stored offer the fallback decides. With now at 1000 and an EndTime of 600 it
        // ends at 1600 and is on, provided LimitTimes is above 0. The end moment itself still
        // counts as on.
        const StorePackageData offer = StorePackageRepo::Instance().GetIfContains(id, fallback);
        return offer.EndTs >= now && offer.RemainingBuyCnt > 0;
    };
    inputs.ResourceDesc = [](int32_t type, int32_t subType) {
        return DrawRewardsHandler::Instance().GetFormattedDescString(type, subType);
    };
    return inputs;
}

const std::vector<DataFuncSignature>& DataFuncService::SystemFunctions() {
    // Built once, in the order RegisterSystemFunctions uses. The value functions are written out
    // in both places, so a change to one needs the same change in the other; the names are views
    // of string literals and stay valid.
    static const std::vector<DataFuncSignature> functions = [] {
        std::vector<DataFuncSignature> list = {
            {"Main_Unlocked", 1, DataFuncKind::Condition},
            {"AdsFreeNotClaimed", 0, DataFuncKind::Condition},
            {"LevelGiftNotClaimed", 0, DataFuncKind::Condition},
            {"PiggyGemsNotClaimed", 0, DataFuncKind::Condition},
            {"ResourceDesc", 2, DataFuncKind::Text},
            {"FunOpenDesc", 1, DataFuncKind::Text},
            {"GuideGroup_Complete", 1, DataFuncKind::Condition},
        };
        for (std::string_view name : kProgressEvents) {
            // EntryLevel and FinishMineshaft carry the level or the mineshaft; the others are raised bare.
            size_t args = (name == "EntryLevel" || name == "FinishMineshaft") ? 1 : 0;
            list.push_back({name, args, DataFuncKind::Event});
        }
        return list;
    }();
    return functions;
}

std::optional<std::string> DataFuncService::CheckCallString(std::string_view text, DataFuncKind expected) {
    // An optional because DataFunc has no default constructor: it is built inside the try and
    // still used after it.
    std::optional<DataFunc> call;
    try {
        call.emplace(text);
    } catch (const std::exception& e) {
        return fmt::format("\"{}\" is not a call string: {}", text, e.what());
    }
    for (const DataFuncSignature& f : SystemFunctions()) {
        if (f.Name != call->Signature()) continue;
        // The count is checked before the kind, so a call wrong in both reports the count:
        // "Launch(1)" is told that Launch takes 0 arguments and was given 1.
        if (f.ArgCount != call->Args().size()) {
            return fmt::format("\"{}\": {} takes {} argument(s), given {}", text, f.Name, f.ArgCount,
                               call->Args().size());
        }
        if (f.Kind != expected) {
            // Indexed by the enum's value, so these texts must stay in the order Condition, Text,
            // Event.
            static constexpr std::string_view kKinds[] = {"a condition", "a text", "a progress event"};
            return fmt::format("\"{}\": {} is {}, expected {}", text, f.Name,
                               kKinds[static_cast<int>(f.Kind)], kKinds[static_cast<int>(expected)]);
        }
        return std::nullopt;
    }
    return fmt::format("\"{}\": no function named {}", text, call->Signature());
}

void DataFuncService::RegisterSystemFunctions() {
    // Unlock conditions.
    Register("Main_Unlocked", [](std::string level) {
        const int32_t needed = static_cast<int32_t>(DataFunc::ParseInteger(level, INT32_MIN, INT32_MAX));
        // In chapter 0 with CurrentLv at 4, a needed level of 5 passes and 6 does not. Another
        // chapter gives false whatever the level.
        return Need(Inputs().CurrentChapter)() == 0 && Need(Inputs().CurrentLv)() + 1 >= needed;
    });
    Register("AdsFreeNotClaimed", [] { return !Need(Inputs().IsAdsFree)(); });
    Register("LevelGiftNotClaimed", [] { return Need(Inputs().IsLevelGiftOn)(); });
    Register("PiggyGemsNotClaimed", [] { return !Need(Inputs().IsPiggyGemsBuy)(); });
    // Texts.
    Register("ResourceDesc", [](std::string type, std::string subType) {
        return Need(Inputs().ResourceDesc)(
            static_cast<int32_t>(DataFunc::ParseInteger(type, INT32_MIN, INT32_MAX)),
            static_cast<int32_t>(DataFunc::ParseInteger(subType, INT32_MIN, INT32_MAX)));
    });
    Register("FunOpenDesc", [](std::string id) {
        const int32_t key = static_cast<int32_t>(DataFunc::ParseInteger(id, INT32_MIN, INT32_MAX));
        // Reads the config table directly, so SetInputs has no influence on this text.
        return Benrow::Tables()->TbFunctionOpen()->Get(key)->PromptText.Str();
    });
    // Tutorial groups.
    Register("GuideGroup_Complete", [](std::string) { return Need(Inputs().CurrentLv)() > 1; });
    // Progress events.
    for (std::string_view name : kProgressEvents)
        Register(std::string(name), BindCallListener(std::string(name)));
}

void DataFuncService::RegisterEntry(const std::string& name, Entry entry) {
    auto it = m_RegisteredFunctions.find(name);
    if (it != m_RegisteredFunctions.end()) {
        plat::Log::Warning("函数 " + name + " 已存在，将被覆盖");
        // Only the callable is replaced. Listeners live in a separate map and stay, so a name that
        // has some remains in listener mode under its new callable.
        it->second = std::move(entry);
        return;
    }
    m_RegisteredFunctions.emplace(name, std::move(entry));
}

bool DataFuncService::Has(const std::string& name) const {
    return !name.empty() && m_RegisteredFunctions.count(name) > 0;
}

void DataFuncService::Unregister(const std::string& name) {
    // Listeners of the name are kept and become reachable again if it is registered anew. An
    // unknown name is ignored.
    m_RegisteredFunctions.erase(name);
}

void DataFuncService::ClearAllFunctions() {
    // This drops the game's own functions too. They are registered only in the constructor, so
    // later calls to them throw until someone registers them again.
    m_RegisteredFunctions.clear();
}

std::vector<std::string> DataFuncService::GetAllNames() const {
    std::vector<std::string> names;
    names.reserve(m_RegisteredFunctions.size());
    // The order is that of the hash map, not the registration order.
    for (const auto& [name, entry] : m_RegisteredFunctions) names.push_back(name);
    return names;
}

std::function<int32_t(FuncContext*)> DataFuncService::BindCallListener(const std::string& name) {
    // Captures this, so the callable must not outlive the service. The name is copied because the
    // caller's string may be gone by the time of the call.
    return [this, name](FuncContext* context) -> int32_t {
        if (context == nullptr) throw InvalidOperationException("函数 " + name + " 的上下文为空");
        std::string key;
        // Must join exactly as DataFunc builds ArgsRaw, or lookups miss. "EntryLevel(5)" gives the
        // key "5"; a listener added with empty args does not hear it.
        for (size_t i = 0; i < context->Parameters.size(); ++i) {
            if (i > 0) key += ',';
            key += detail::FuncValueToString(context->Parameters[i]);
        }
        if (const std::vector<Listener>* listeners = FindListener(name, key)) {
            // A copy: a listener may add listeners for the same call.
            std::vector<Listener> snapshot = *listeners;
            // Listeners run one after another with the same context, so a change made by one is
            // seen by the next. One that throws stops the rest.
            for (const Listener& listener : snapshot) listener(*context);
        }
        return 0;
    };
}

void DataFuncService::AddListener(const DataFunc& call, Listener listener) {
    AddListener(call.Signature(), call.ArgsRaw(), std::move(listener));
}

void DataFuncService::AddListener(const std::string& name, const std::string& args, Listener listener) {
    auto it = m_RegisteredFunctions.find(name);
    // A name that is not registered yet is accepted, so listeners may be added before their event
    // exists.
    if (it != m_RegisteredFunctions.end() && !it->second.ListenerMode) {
        plat::Log::Error("函数 " + name + " 是取值函数，不能添加监听");
        return;
    }
    // The first listener under a name switches all calls of that name to listener mode, whatever
    // their arguments.
    m_ListenerActions[name][args].push_back(std::move(listener));
}

const std::vector<DataFuncService::Listener>* DataFuncService::FindListener(const std::string& name,
                                                                            const std::string& args) const {
    // Uses find rather than the index operator, which would create an entry and so put the name
    // into listener mode.
    auto byName = m_ListenerActions.find(name);
    if (byName == m_ListenerActions.end()) return nullptr;
    auto byArgs = byName->second.find(args);
    return byArgs == byName->second.end() ? nullptr : &byArgs->second;
}

// Reports a mismatch by log and false rather than by throwing, because Invoke answers it
// differently with and without a context.
bool DataFuncService::Matches(const Entry& entry, const std::vector<std::any>& values) const {
    if (values.size() != entry.Params.size()) {
        plat::Log::Error("参数数量不匹配。期望 {} 个参数，但提供了 {} 个", entry.Params.size(),
                         values.size());
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const Param& param = entry.Params[i];
        if (!values[i].has_value()) {
            // An absent value is allowed for a nullable parameter; ArgOf then passes an empty
            // string or a null context.
            if (param.Nullable) continue;
            plat::Log::Error("参数 {} 不能为null，因为它是值类型 {}", i, TypeNameOf(param.Type));
            return false;
        }
        // The types must be identical, with no conversion: an int32_t given for a text parameter
        // is refused, even though it could be printed.
        if (std::type_index(values[i].type()) != param.Type) {
            plat::Log::Error("参数 {} 类型不匹配。期望 {}，但提供了 {}", i, TypeNameOf(param.Type),
                             TypeNameOf(values[i].type()));
            return false;
        }
    }
    return true;
}

void DataFuncService::Raise(const DataFunc& call, std::vector<std::any> passIn) {
    const std::string name = call.Signature();
    auto it = m_RegisteredFunctions.find(name);
    // Tests the name alone. With a listener for "EntryLevel(5)" only, raising "EntryLevel(6)"
    // still goes to Invoke, which finds no such key and yields 0. An unregistered name also goes
    // on, so that Invoke can throw.
    if (it != m_RegisteredFunctions.end() && it->second.ListenerMode && m_ListenerActions.count(name) == 0)
        return;
    Invoke<int32_t>(call, std::move(passIn));
}

std::any DataFuncService::Invoke(const std::string& name, FuncContext* context,
                                 std::vector<std::any> values) {
    auto it = m_RegisteredFunctions.find(name);
    // Thrown before the try block, which is why this case leaves no log line.
    if (it == m_RegisteredFunctions.end()) throw KeyNotFoundException("函数 " + name + " 未注册");
    // A copy: the callable may re-register or unregister its own name.
    Entry entry = it->second;
    try {
        if (m_ListenerActions.count(name) > 0) {
            if (context == nullptr) {
                throw ArgumentException(
                    "context", "函数 " + name + " 使用了监听调用模式，但上下文为空，请使用 DataFunc 接口");
            }
            // The argument texts move into the context, and the callable receives a single value,
            // the context pointer. Its static type must be FuncContext*, as Matches compares types
            // exactly.
            context->Parameters = std::move(values);
            std::vector<std::any> callValues{std::any(context)};
            // A callable that takes no context yields nothing here, which the typed Invoke turns
            // into the default of T.
            if (!Matches(entry, callValues)) return {};
            return entry.Call(callValues);
        }
        if (Matches(entry, values)) return entry.Call(values);
        if (context != nullptr) {
            plat::Log::Info("调用函数 " + name + " 触发监听器，但没有注册的监听");
            return {};
        }
        throw ArgumentException("values", "参数与函数 " + name + " 的签名不匹配");
    } catch (const std::exception& e) {
        plat::Log::Error("调用函数 " + name + " 时发生错误: " + MessageOf(e));
        // The bare throw keeps the original exception type. If a callable itself calls Invoke, a
        // failure inside is logged once at each level it passes.
        throw;
    }
}

}  // namespace ore
