#pragma once
// The window framework's preferences: named stores of typed values, written through a serializer whose type
// encoders turn values into text and back (string, bool, int, int64, float and double are built in; a game
// adds encoders for its own records, the one of highest priority that supports a type wins). The factory made
// current with Preferences::SetFactory creates the stores; BinaryFilePreferencesFactory keeps each store in
// one binary file "<folder>/<name>.dat" (magic "OFPR", then the entry count and length-prefixed key/value
// pairs), read when the store is made and written by Save. Main thread only.
#include <any>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace plat {

class ITypeEncoder {
public:
    virtual ~ITypeEncoder() = default;
    virtual int Priority() const = 0;
    virtual bool IsSupport(std::type_index type) const = 0;
    virtual std::string Encode(const std::any& value) const = 0;
    virtual std::any Decode(std::type_index type, const std::string& text) const = 0;
};

// Adapts any class with Priority / IsSupport / Encode / Decode of that shape.
template <typename E>
class TypeEncoderAdapter final : public ITypeEncoder {
public:
    explicit TypeEncoderAdapter(E encoder) : encoder_(std::move(encoder)) {}
    int Priority() const override { return encoder_.Priority(); }
    bool IsSupport(std::type_index type) const override { return encoder_.IsSupport(type); }
    std::string Encode(const std::any& value) const override { return encoder_.Encode(value); }
    std::any Decode(std::type_index type, const std::string& text) const override {
        return encoder_.Decode(type, text);
    }

private:
    E encoder_;
};

class PreferencesSerializer {
public:
    PreferencesSerializer();
    void AddTypeEncoder(std::shared_ptr<ITypeEncoder> encoder);
    size_t EncoderCount() const { return encoders_.size(); }
    // std::invalid_argument when no encoder supports the type.
    std::string Serialize(std::type_index type, const std::any& value) const;
    std::any Deserialize(std::type_index type, const std::string& text) const;

private:
    const ITypeEncoder& Find(std::type_index type) const;
    std::vector<std::shared_ptr<ITypeEncoder>> encoders_;
};

class Preferences {
public:
    Preferences(std::string name, std::shared_ptr<PreferencesSerializer> serializer,
                std::filesystem::path file);
    const std::string& Name() const { return name_; }

    bool ContainsKey(const std::string& key) const { return values_.count(key) != 0; }
    template <typename T>
    T GetObject(const std::string& key, T fallback = T{}) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        return std::any_cast<T>(serializer_->Deserialize(typeid(T), it->second));
    }
    template <typename T>
    void SetObject(const std::string& key, const T& value) {
        values_[key] = serializer_->Serialize(typeid(T), std::any(value));
    }
    void Remove(const std::string& key) { values_.erase(key); }
    // Writes the store's file (replacing it whole); false, logged, when it cannot.
    bool Save() const;

    static void SetFactory(std::shared_ptr<class IPreferencesFactory> factory);
    static std::shared_ptr<IPreferencesFactory> GetFactory();
    // The store "GlobalPreferences" of the current factory, made on first use.
    static Preferences& GetGlobalPreferences();
    static void ResetForTests();

private:
    std::string name_;
    std::shared_ptr<PreferencesSerializer> serializer_;
    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
};

class IPreferencesFactory {
public:
    virtual ~IPreferencesFactory() = default;
    virtual std::unique_ptr<Preferences> Create(const std::string& name) = 0;
};

class BinaryFilePreferencesFactory final : public IPreferencesFactory {
public:
    // Empty folder: "<data folder>/Preferences".
    explicit BinaryFilePreferencesFactory(std::filesystem::path folder = {});
    PreferencesSerializer& Serializer() { return *serializer_; }
    std::unique_ptr<Preferences> Create(const std::string& name) override;

private:
    std::filesystem::path folder_;
    std::shared_ptr<PreferencesSerializer> serializer_;
};

}  // namespace plat
