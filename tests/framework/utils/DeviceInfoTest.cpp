// Device facts on the desktop, the phone rules through a fake platform bridge, and the architecture look-up.
#include <gtest/gtest.h>

#include <map>

#include "framework/utils/AndroidDeviceInfo.hpp"
#include "framework/utils/ArchExtensions.hpp"
#include "framework/utils/DeviceExtensions.hpp"
#include "platform/core/Log.hpp"

namespace ore {
namespace {

// A scripted platform: classes with static fields, objects with fields and methods; it counts live handles
// so the tests can see that every handle a query takes is released.
class FakeBridge final : public IPlatformBridge {
public:
    std::map<std::string, std::map<std::string, BridgeValue>> statics;
    std::string manufacturer = "Acme";
    std::string model = "Phone 7";
    // Used memory is total minus free: 512 - 112 = 400 MB, the figure the phone test expects.
    int64_t totalMemory = 512 * 1048576LL;
    int64_t freeMemory = 112 * 1048576LL;
    // This is 1000 KB above 300 MB, only 24 KB short of 301. The expected 300 therefore shows that
    // the conversion rounds down.
    int32_t privateDirtyKb = 300 * 1024 + 1000;
    bool memoryInfoFails = false;
    float battery = 31.5f;
    int live = 0;
    std::vector<std::string> pluginArgs;

    // Any class name is accepted and gets a live handle; an unknown class fails only when a member
    // is asked of it.
    BridgeObject FindClass(const std::string& name) override { return Make("class:" + name); }
    BridgeValue GetStatic(const BridgeObject& cls, const std::string& field) override {
        const std::string& n = names_.at(cls.id);
        // MANUFACTURER is matched by name; any other field of this class reads as the model.
        if (n == "class:android.os.Build") return field == "MANUFACTURER" ? manufacturer : model;
        if (n == std::string("class:") + AndroidDeviceInfo::PlayerClass && field == "currentActivity")
            return Make("activity");
        throw std::runtime_error("no static " + field);
    }
    BridgeValue CallStatic(const BridgeObject& cls, const std::string& method, const BridgeArgs&) override {
        const std::string& n = names_.at(cls.id);
        if (n == "class:java.lang.Runtime" && method == "getRuntime") return Make("runtime");
        if (n == "class:android.os.Debug" && method == "getMemoryInfo") {
            // The word "denied" has to reach the logged message, which the phone test compares.
            if (memoryInfoFails) throw std::runtime_error("denied");
            return std::monostate{};
        }
        throw std::runtime_error("no static method " + method);
    }
    BridgeObject New(const std::string& cls, const BridgeArgs& args) override {
        if (cls == AndroidDeviceInfo::TemperaturePluginClass) {
            // Records what the plugin was built with. A missing first argument, or one that is not
            // an object, throws here.
            pluginArgs.push_back(names_.at(std::get<BridgeObject>(args.at(0)).id));
        }
        return Make("new:" + cls);
    }
    BridgeValue Get(const BridgeObject& o, const std::string& field) override {
        if (names_.at(o.id) == "packageInfo" && field == "versionName") return std::string("3.4.5");
        throw std::runtime_error("no field " + field);
    }
    BridgeValue Call(const BridgeObject& o, const std::string& method, const BridgeArgs& args) override {
        const std::string& n = names_.at(o.id);
        if (n == "activity" && method == "getPackageManager") return Make("packageManager");
        if (n == "activity" && method == "getPackageName") return std::string("org.example.game");
        if (n == "packageManager" && method == "getPackageInfo") {
            // The package name must be the one returned by getPackageName and the flags must be 0,
            // so a wrongly built query fails loudly.
            if (std::get<std::string>(args.at(0)) != "org.example.game" || std::get<int32_t>(args.at(1)) != 0)
                throw std::runtime_error("bad package query");
            return Make("packageInfo");
        }
        if (n == "runtime" && method == "totalMemory") return totalMemory;
        if (n == "runtime" && method == "freeMemory") return freeMemory;
        if (n == "new:android.os.Debug$MemoryInfo" && method == "getTotalPrivateDirty") return privateDirtyKb;
        if (n == std::string("new:") + AndroidDeviceInfo::TemperaturePluginClass &&
            method == "getBatteryTemperature")
            return battery;
        throw std::runtime_error("no method " + method);
    }
    void Release(const BridgeObject& o) override {
        // Only a handle that is still known lowers the count, so releasing it twice cannot hide a
        // leak elsewhere. Once erased, its id makes names_.at throw, which exposes use after
        // release.
        if (names_.erase(o.id) == 1) --live;
    }

private:
    BridgeObject Make(const std::string& name) {
        ++live;
        // Ids start at 1 and are not reused, so a stale handle can never match a newer object, and
        // 0 is never handed out.
        names_[++next_] = name;
        return BridgeObject{next_};
    }
    int64_t next_ = 0;
    std::map<int64_t, std::string> names_;
};

class DeviceInfoTest : public ::testing::Test {
protected:
    // The bridge is shared by all tests. GoogleTest runs TearDown even after a fatal assertion, so
    // the next test starts without the fake.
    void TearDown() override { AndroidDeviceInfo::SetBridge(nullptr); }
    std::shared_ptr<FakeBridge> InstallFake() {
        // The test and the code under test share this one object, so changing a field of the fake
        // takes effect on the next query.
        auto fake = std::make_shared<FakeBridge>();
        AndroidDeviceInfo::SetBridge(fake);
        return fake;
    }
};

TEST(DeviceExtensions, FormatMemorySizeTable) {
    // Each unit is 1024 of the one below, with unneeded decimals dropped: 1536 / 1024 gives 1.5
    // KB, but 1024 gives plain 1 KB. TB is the last unit, so 2^51 bytes print as 2048 TB. Negative
    // sizes stay in bytes.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {1LL << 30, "1 GB"},
        {1LL << 51, "2048 TB"},
        {-5, "-5 B"},
        {1024 * 1024 + 10486, "1.01 MB"},
        {(1LL << 40) * 3 / 2, "1.5 TB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(DeviceExtensions::FormatMemorySize(bytes), text) << bytes;
}

// No bridge is installed here, so the name is a fixed text, compared exactly as spelled, and
// temperature and app memory answer -1.
TEST_F(DeviceInfoTest, DesktopFigures) {
    EXPECT_EQ(DeviceExtensions::GetDeviceName(), "UNKOWUN");
    EXPECT_FLOAT_EQ(DeviceExtensions::GetDeviceTemperature(), -1.f);
    EXPECT_EQ(AndroidDeviceInfo::GetCurrentAppMemoryUsage(), -1);
    EXPECT_FALSE(DeviceExtensions::GetInstallVersion().empty());
    DeviceExtensions::SetApplicationVersion("9.8.7");
    EXPECT_EQ(DeviceExtensions::GetInstallVersion(), "9.8.7");
    EXPECT_NO_THROW(DeviceExtensions::Initialize());

    // Memory comes from /proc: resident size in MB is positive and grows with a touched allocation.
    int64_t before = DeviceExtensions::GetAppUsedMemory();
    EXPECT_GT(before, 0);
    std::vector<char> big(64 * 1048576, 1);
    // Writes to one byte in every 4096 so that the pages are really in use; memory that is only
    // reserved would not count as resident.
    for (size_t i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>(i);
    // Asks for 48 of the 64 MB, leaving room for rounding to whole megabytes and for memory that
    // was already resident.
    EXPECT_GE(DeviceExtensions::GetAppUsedMemory(), before + 48);
    EXPECT_GT(DeviceExtensions::GetSystemMemorySize(), DeviceExtensions::GetAppUsedMemory());
    EXPECT_GT(DeviceExtensions::GetProcessorCount(), 0);
    EXPECT_FALSE(DeviceExtensions::GetProcessorType().empty());
    EXPECT_FALSE(DeviceExtensions::GetDeviceModel().empty());

    // EngineFacts() gives access to shared state, so these writes are visible to the getters at
    // once and have to be undone at the end of the test.
    DeviceExtensions::EngineFacts().targetFrameRate = 60;
    DeviceExtensions::EngineFacts().qualityLevelNames = {"Low", "High"};
    DeviceExtensions::EngineFacts().currentQualityLevel = 1;
    EXPECT_EQ(DeviceExtensions::GetMaxQueuedFrames(), 60);
    // The current level is an index into the names, counted from zero, so 1 picks "High".
    EXPECT_EQ(DeviceExtensions::GetQualityLevelName(), "High");
    DeviceExtensions::EngineFacts() = EngineDeviceFacts{};
}

// The manufacturer is put in front unless the model already opens with it: "Acme X1" stands alone
// for "Acme", but "acme" does not match and gives "acme Acme X1".
TEST_F(DeviceInfoTest, DeviceNameRuleIsCaseSensitive) {
    auto fake = InstallFake();
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"Acme", "Phone 7", "Acme Phone 7"},
        {"Acme", "Acme X1", "Acme X1"},
        {"acme", "Acme X1", "acme Acme X1"},
    };
    for (const auto& [manufacturer, model, expected] : cases) {
        fake->manufacturer = manufacturer;
        fake->model = model;
        EXPECT_EQ(DeviceExtensions::GetDeviceName(), expected);
    }
    // Zero after three queries means that each one released the class handle it took.
    EXPECT_EQ(fake->live, 0);
}

TEST_F(DeviceInfoTest, PhoneQueriesGoThroughTheBridgeAndReleaseTheirHandles) {
    auto fake = InstallFake();
    // Asked before Initialize, so nothing is cached yet. The activity, package manager and package
    // info handles taken on the way must all be gone afterwards.
    EXPECT_EQ(DeviceExtensions::GetInstallVersion(), "3.4.5");
    EXPECT_EQ(fake->live, 0);
    DeviceExtensions::Initialize();
    int cached = fake->live;  // activity, two classes and the memory-info object stay cached
    EXPECT_EQ(cached, 4);
    EXPECT_EQ(DeviceExtensions::GetAppUsedMemory(), 400);
    EXPECT_EQ(AndroidDeviceInfo::GetCurrentAppMemoryUsage(), 300);
    EXPECT_FLOAT_EQ(DeviceExtensions::GetDeviceTemperature(), 31.5f);
    EXPECT_EQ(fake->pluginArgs, std::vector<std::string>{"activity"});
    // The queries in between may borrow the cached handles but must release whatever they took
    // themselves.
    EXPECT_EQ(fake->live, cached);

    plat::LogCapture log;
    fake->memoryInfoFails = true;
    // A failing bridge call does not reach the caller as an exception; it is logged and turned
    // into -1.
    EXPECT_EQ(AndroidDeviceInfo::GetCurrentAppMemoryUsage(), -1);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "获取内存信息失败: denied"));
}

TEST(ArchExtensions, FindsRegisteredArchitecturesAndCachesMisses) {
    // Registrations and cached misses are static, so the test resets them at both ends to stay
    // independent of the others.
    ArchExtensions::ResetForTests();
    // This address belongs to no real object. It serves only to recognise the pointer that comes
    // back and must not be dereferenced.
    auto* fakeArch = reinterpret_cast<plat::Architecture*>(0x1000);
    ArchExtensions::RegisterType(
        "Game", "Game.RuntimeApp",
        {{"Interface", [=] { return std::any(fakeArch); }}, {"Other", [] { return std::any(42); }}});
    EXPECT_EQ(ArchExtensions::GetArchitecture("Game", "Game.RuntimeApp", "Interface"), fakeArch);
    // The member exists but holds an int, so the answer is a null pointer; a member that does not
    // exist throws instead.
    EXPECT_EQ(ArchExtensions::GetArchitecture("Game", "Game.RuntimeApp", "Other"), nullptr);

    // Returns the text of the exception, or an empty string when none is thrown, so a missing
    // exception fails the comparison as well.
    auto message = [](auto f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message([] { ArchExtensions::GetArchitecture("Nope", "T", "Interface"); }), "未找到程序集Nope");
    EXPECT_EQ(message([] { ArchExtensions::GetArchitecture("Game", "Game.RuntimeApp", "Missing"); }),
              "未找到Interface属性");
    EXPECT_THROW(ArchExtensions::GetArchitecture("Game", "Game.RuntimeApp", "Missing"),
                 ArchMissingMemberError);

    // Earlier look-ups have already searched, so the counter is compared with this starting value
    // and not with a fixed number.
    int searches = ArchExtensions::TypeSearches();
    EXPECT_EQ(message([] { ArchExtensions::GetArchitecture("Game", "Game.Later", "Interface"); }),
              "未找到Game.Later类型");
    // Registering the type now does not lift the remembered miss, and the same look-up still
    // throws. Types must therefore be registered before they are first asked for.
    ArchExtensions::RegisterType("Game", "Game.Later", {{"Interface", [=] { return std::any(fakeArch); }}});
    EXPECT_THROW(ArchExtensions::GetArchitecture("Game", "Game.Later", "Interface"), ArchTypeLoadError);
    EXPECT_EQ(ArchExtensions::TypeSearches(), searches + 1);  // the miss was not searched again
    ArchExtensions::ResetForTests();
}

}  // namespace
}  // namespace ore
