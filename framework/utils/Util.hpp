#pragma once
// Small general helpers. Random numbers come from the game's seedable generator (plat::Random), the
// time from the injectable device clock. The scene-object helpers find children by path ("A/B/C") and give
// nullptr when there is nothing (also for an empty argument).
#include <any>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

namespace ore {

class Util {
public:
    // Rounded to `digits` decimals, halves away from zero.
    static double toFixed(double value, int digits);
    // Standard numeric conversions of a loose value: numbers (fractions round half to even), booleans (0/1)
    // and numeric texts. Anything else, a fraction in an integer text or a value out of range throws
    // std::invalid_argument / std::out_of_range.
    static int Int(const nlohmann::json& value);
    static int64_t Long(const nlohmann::json& value);
    // The value as float, then rounded to 2 decimals with halves to even.
    static float Float(const nlohmann::json& value);

    static int Random(int min, int max);         // [min, max)
    static float Random(float min, float max);   // [min, max]
    static float Randomf(float min, float max);  // [min, max]
    // A fresh generator seeded from the low 32 bits of the clock's ticks, then one integer in [min, max).
    static int RandomNum(int min, int max);

    // The part after the last "_", or the whole text.
    static std::string Uid(std::string_view text);
    // Unix milliseconds of the device clock.
    static int64_t GetTime();
    // Unix seconds (rounded to the nearest second) as decimal text.
    static std::string GetTimeStamp();

    static std::string md5(std::string_view text);
    // Lower-case hex MD5 of a file; std::runtime_error "md5file() fail, error:" + message when unreadable.
    static std::string md5file(const std::string& path);
    // The whole file as text (empty when it cannot be read).
    static std::string GetFileText(const std::string& path);

    // Memory here is released with its owners (no collector), and the asset-package manager keeps what it
    // loaded for the life of the process by contract: there is nothing to free on demand.
    static void ClearMemory() {}

    // A desktop has no metered network notion: reachable unless the platform says otherwise.
    static bool NetAvailable();
    static bool IsWifi();
    static std::string AppContentPath() { return ""; }

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    // Logs the error text as an error (a warning on phones); never throws.
    static void ThrowLuaException(std::string_view error, const std::exception* exception = nullptr,
                                  int skip = 0);
    // Script hooks this build has no script engine for: they do nothing.
    static std::any CallMethod(std::string_view module, std::string_view function,
                               const std::vector<std::any>& args);
    static bool CheckMd5(const std::string& path, std::string_view digest, bool full);

    // The component of type T on the child found by the path.
    template <typename T>
    static T* Get(const plat::GameObject* object, std::string_view path) {
        plat::GameObject* child = Child(object, path);
        return child ? child->GetComponent<T>() : nullptr;
    }
    template <typename T>
    static T* Get(const plat::Transform* transform, std::string_view path) {
        return transform ? Get<T>(transform->gameObject(), path) : nullptr;
    }
    template <typename T>
    static T* Get(const plat::Component* component, std::string_view path) {
        return component ? Get<T>(component->gameObject(), path) : nullptr;
    }
    // Destroys the object's components of type T, then adds a new one and returns it.
    template <typename T>
    static T* Add(plat::GameObject* object) {
        if (!object) return nullptr;
        for (T* existing : object->GetComponents<T>()) plat::Object::Destroy(existing);
        return object->AddComponent<T>();
    }
    template <typename T>
    static T* Add(plat::Transform* transform) {
        return transform ? Add<T>(transform->gameObject()) : nullptr;
    }
    static plat::GameObject* Child(const plat::GameObject* object, std::string_view path) {
        if (!object) return nullptr;
        plat::Transform* found = object->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
    static plat::GameObject* Child(const plat::Transform* transform, std::string_view path) {
        return transform ? Child(transform->gameObject(), path) : nullptr;
    }
    // The sibling of that name under the same parent.
    static plat::GameObject* Peer(const plat::GameObject* object, std::string_view name) {
        if (!object || !object->transform()->parent()) return nullptr;
        return Child(object->transform()->parent(), name);
    }
    static plat::GameObject* Peer(const plat::Transform* transform, std::string_view name) {
        return transform ? Peer(transform->gameObject(), name) : nullptr;
    }
    // Destroys every child, last first.
    static void ClearChild(const plat::Transform* transform) {
        if (!transform) return;
        for (int i = transform->childCount() - 1; i >= 0; --i)
            plat::Object::Destroy(transform->GetChild(i)->gameObject());
    }

    static bool AssetBundleExists(const std::string& path);
    // Bundle file names are the Base64 of the asset's file name (no extension) in one of three data folders:
    // ".../mdata/x" -> "mdata/<b64>.syrd", "rdata/" -> ".syrd", "ldata/" -> ".syld"; other paths unchanged.
    static std::string GetAssetsBundlePath(const std::string& path);
    // The reverse: the file name (no extension) decoded from Base64, lower-cased.
    static std::string GetAssetsBundlePathFromBase64(const std::string& path);
};

}  // namespace ore
