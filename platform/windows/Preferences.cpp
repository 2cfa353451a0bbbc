/*
 * Keeps typed values as text in an in-memory map and moves that map to and from a small binary
 * file. SetObject sends a value through the serializer, which takes the first encoder in priority
 * order that supports the type; GetObject takes the same path back. The constructor reads the file
 * once, and nothing reaches the disk until Save. The current factory and the global store share
 * one process-wide state, so replacing the factory also drops the global store.
 */
#include "platform/windows/Preferences.hpp"

#include "platform/core/AppPaths.hpp"
#include "platform/core/Log.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include "platform/core/Files.hpp"
#include "platform/core/TestResets.hpp"

namespace plat {
namespace {

template <typename T>
class BuiltInEncoder final : public ITypeEncoder {
public:
    // Far below zero so that a game's encoder for the same type, at priority 0 for example, is
    // found first.
    int Priority() const override { return -1000; }
    bool IsSupport(std::type_index type) const override { return type == typeid(T); }
    std::string Encode(const std::any& value) const override {
        const T& v = std::any_cast<const T&>(value);
        if constexpr (std::is_same_v<T, std::string>) {
            return v;
        } else {
            std::ostringstream out;
            // 17 significant digits are enough for a double to read back as the identical value;
            // the default of 6 would turn 0.1234567 into 0.123457.
            out.precision(17);
            out << v;
            return out.str();
        }
    }
    std::any Decode(std::type_index, const std::string& text) const override {
        if constexpr (std::is_same_v<T, std::string>) {
            return text;
        } else {
            std::istringstream in(text);
            T v{};
            in >> v;
            if (in.fail())
                throw std::invalid_argument("preference value '" + text + "' is not of the stored type");
            return v;
        }
    }
};

constexpr char kMagic[4] = {'O', 'F', 'P', 'R'};

// Lowest byte first whatever the machine's own byte order: 258 becomes the bytes 2, 1, 0, 0.
void WriteU32(std::ostream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool ReadU32(std::istream& in, uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
        int c = in.get();
        if (c == EOF) return false;
        v |= static_cast<uint32_t>(static_cast<unsigned char>(c)) << (8 * i);
    }
    return true;
}

// The length is checked before the string is resized, so a corrupt length above the given limit is
// refused instead of allocating that much memory.
bool ReadText(std::istream& in, std::string& s, uint64_t remaining) {
    uint32_t n = 0;
    if (!ReadU32(in, n) || n > remaining) return false;
    s.resize(n);
    return static_cast<bool>(in.read(s.data(), n));
}

struct FactoryState {
    std::shared_ptr<IPreferencesFactory> factory;
    std::unique_ptr<Preferences> global;
};

FactoryState& State() {
    static FactoryState s;
    return s;
}

}  // namespace

PreferencesSerializer::PreferencesSerializer() {
    encoders_.push_back(std::make_shared<BuiltInEncoder<std::string>>());
    encoders_.push_back(std::make_shared<BuiltInEncoder<bool>>());
    encoders_.push_back(std::make_shared<BuiltInEncoder<int>>());
    encoders_.push_back(std::make_shared<BuiltInEncoder<int64_t>>());
    encoders_.push_back(std::make_shared<BuiltInEncoder<float>>());
    encoders_.push_back(std::make_shared<BuiltInEncoder<double>>());
}

void PreferencesSerializer::AddTypeEncoder(std::shared_ptr<ITypeEncoder> encoder) {
    if (!encoder) return;
    encoders_.push_back(std::move(encoder));
    // Stable, so among equal priorities the encoder added earlier stays in front and wins.
    std::stable_sort(encoders_.begin(), encoders_.end(),
                     [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
}

const ITypeEncoder& PreferencesSerializer::Find(std::type_index type) const {
    for (auto& e : encoders_) {
        if (e->IsSupport(type)) return *e;
    }
    throw std::invalid_argument(std::string("no preferences encoder for type ") + type.name());
}

std::string PreferencesSerializer::Serialize(std::type_index type, const std::any& value) const {
    return Find(type).Encode(value);
}

std::any PreferencesSerializer::Deserialize(std::type_index type, const std::string& text) const {
    return Find(type).Decode(type, text);
}

Preferences::Preferences(std::string name, std::shared_ptr<PreferencesSerializer> serializer,
                         std::filesystem::path file)
    : name_(std::move(name)), serializer_(std::move(serializer)), file_(std::move(file)) {
    if (file_.empty()) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;  // a new store
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(file_, ec);
    char magic[4] = {};
    uint32_t count = 0;
    bool ok = in.read(magic, 4) && std::equal(magic, magic + 4, kMagic) && ReadU32(in, count);
    // Entries collect here first and replace values_ only after all were read, so a file cut off
    // halfway leaves the store empty rather than partly filled.
    std::map<std::string, std::string> values;
    for (uint32_t i = 0; ok && i < count; ++i) {
        std::string k, v;
        ok = ReadText(in, k, size) && ReadText(in, v, size);
        if (ok) values[k] = v;
    }
    if (!ok) {
        Log::Warning("Preferences '{}': the file {} is damaged; starting empty", name_, file_.string());
        return;
    }
    values_ = std::move(values);
}

bool Preferences::Save() const {
    if (file_.empty()) return true;
    // The whole content is built in memory and handed over in one call. A single entry "a" = "1"
    // takes 18 bytes: 4 for the magic, 4 for the count, 4 + 1 for the key and 4 + 1 for the value.
    std::ostringstream out(std::ios::binary);
    out.write(kMagic, 4);
    WriteU32(out, static_cast<uint32_t>(values_.size()));
    for (auto& [k, v] : values_) {
        WriteU32(out, static_cast<uint32_t>(k.size()));
        out.write(k.data(), static_cast<std::streamsize>(k.size()));
        WriteU32(out, static_cast<uint32_t>(v.size()));
        out.write(v.data(), static_cast<std::streamsize>(v.size()));
    }
    if (!WriteFileAtomically(file_, out.str())) {
        Log::Error("Preferences '{}': cannot write {}", name_, file_.string());
        return false;
    }
    return true;
}

// The global store came from the previous factory, so it is destroyed here: references to it end
// and values not yet saved are lost. The next GetGlobalPreferences makes a new one.
void Preferences::SetFactory(std::shared_ptr<IPreferencesFactory> factory) {
    State().factory = std::move(factory);
    State().global.reset();
}

std::shared_ptr<IPreferencesFactory> Preferences::GetFactory() {
    if (!State().factory) State().factory = std::make_shared<BinaryFilePreferencesFactory>();
    return State().factory;
}

Preferences& Preferences::GetGlobalPreferences() {
    if (!State().global) State().global = GetFactory()->Create("GlobalPreferences");
    return *State().global;
}

void Preferences::ResetForTests() {
    State() = FactoryState{};
}

// The stores of this factory share one serializer, so an encoder added through Serializer() also
// serves stores already made.
BinaryFilePreferencesFactory::BinaryFilePreferencesFactory(std::filesystem::path folder)
    : folder_(std::move(folder)), serializer_(std::make_shared<PreferencesSerializer>()) {}

std::unique_ptr<Preferences> BinaryFilePreferencesFactory::Create(const std::string& name) {
    std::filesystem::path folder =
        folder_.empty() ? std::filesystem::path(AppPaths::InData("Preferences")) : folder_;
    return std::make_unique<Preferences>(name, serializer_, folder / (name + ".dat"));
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::Preferences::ResetForTests);
}  // namespace
