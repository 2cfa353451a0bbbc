#pragma once
// The bridge to a phone platform's own objects (classes by name, static fields and methods, construction,
// instance calls). Handles are released explicitly; a failing platform call throws (the bridge's own
// exception type, derived from std::exception). On a desktop no bridge is installed and the device queries
// use their desktop figures.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ore {

struct BridgeObject {
    int64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const BridgeObject&) const = default;
};

using BridgeValue = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string, BridgeObject>;
using BridgeArgs = std::vector<BridgeValue>;

class IPlatformBridge {
public:
    virtual ~IPlatformBridge() = default;
    virtual BridgeObject FindClass(const std::string& className) = 0;
    virtual BridgeValue GetStatic(const BridgeObject& cls, const std::string& field) = 0;
    virtual BridgeValue CallStatic(const BridgeObject& cls, const std::string& method,
                                   const BridgeArgs& args) = 0;
    virtual BridgeObject New(const std::string& className, const BridgeArgs& args) = 0;
    virtual BridgeValue Get(const BridgeObject& object, const std::string& field) = 0;
    virtual BridgeValue Call(const BridgeObject& object, const std::string& method,
                             const BridgeArgs& args) = 0;
    virtual void Release(const BridgeObject& object) = 0;
};

// Releases a handle when it goes out of scope (also when a call throws).
class BridgeHandle {
public:
    BridgeHandle(IPlatformBridge& bridge, BridgeObject object) : bridge_(&bridge), object_(object) {}
    ~BridgeHandle() {
        if (object_) bridge_->Release(object_);
    }
    BridgeHandle(const BridgeHandle&) = delete;
    BridgeHandle& operator=(const BridgeHandle&) = delete;
    const BridgeObject& operator*() const { return object_; }

private:
    IPlatformBridge* bridge_;
    BridgeObject object_;
};

}  // namespace ore
