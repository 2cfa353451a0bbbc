#pragma once
// The asset-package manager: the packages by name, the default package, and the running operations, which it
// steps once per frame (Update, called by the frame loop) within a per-frame time slice (30 ms by default).
// Main thread only. Packages live until ResetForTests (tests) or the end of the process.
#include "platform/assets/AsyncOperation.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

class AssetPackage;

class AssetPackages {
public:
    // The time the manager may spend on its operations in one frame.
    static void SetFrameSlice(std::chrono::microseconds slice);
    static std::chrono::microseconds FrameSlice();
    // The clock the slice is measured on (microseconds); nullptr restores the steady clock. For tests.
    static void SetSliceClock(std::function<int64_t()> nowMicroseconds);

    // A new package; std::invalid_argument when the name is taken or not a valid package name.
    static std::shared_ptr<AssetPackage> CreatePackage(const std::string& name);
    // The package of that name, or nullptr (with an error line naming it).
    static std::shared_ptr<AssetPackage> FindPackage(std::string_view name);
    static bool HasPackage(std::string_view name);
    static void SetDefaultPackage(std::shared_ptr<AssetPackage> package);
    // nullptr until one is set.
    static std::shared_ptr<AssetPackage> DefaultPackage();

    // Starts an operation: it is stepped from the next Update on. Starting one twice does nothing.
    static void Start(std::shared_ptr<AsyncOperation> operation);
    // Steps the running operations once, highest priority first, until the frame's slice is spent. The frame
    // loop calls it at the end of every frame once an operation has been started; tests without a loop call
    // it.
    static void Update();
    static size_t RunningCount();

    // Drops every package and operation and restores the defaults.
    static void ResetForTests();
};

}  // namespace plat
