#pragma once
// The device's wall clock in UTC. Everything that needs the date or Unix time asks this clock, so tests can
// replace it with a ManualDeviceClock and step time instead of sleeping.
#include <cstdint>
#include <memory>

namespace plat {

class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;
    virtual int64_t UtcMilliseconds() const = 0;
    int64_t UtcSeconds() const { return UtcMilliseconds() / 1000; }
};

class SystemDeviceClock final : public IDeviceClock {
public:
    int64_t UtcMilliseconds() const override;
};

class ManualDeviceClock final : public IDeviceClock {
public:
    explicit ManualDeviceClock(int64_t utcMilliseconds = 0) : now_(utcMilliseconds) {}
    int64_t UtcMilliseconds() const override { return now_; }
    void SetMilliseconds(int64_t ms) { now_ = ms; }
    void SetSeconds(int64_t s) { now_ = s * 1000; }
    void AdvanceMilliseconds(int64_t ms) { now_ += ms; }
    void AdvanceSeconds(int64_t s) { now_ += s * 1000; }

private:
    int64_t now_;
};

class DeviceClock {
public:
    static const IDeviceClock& Get();
    // Replaces the clock; nullptr restores the system clock.
    static void Set(std::shared_ptr<IDeviceClock> clock);
    static int64_t UtcSeconds() { return Get().UtcSeconds(); }
    static int64_t UtcMilliseconds() { return Get().UtcMilliseconds(); }
};

// Installs a manual clock for the life of a scope (tests).
class ScopedManualClock {
public:
    explicit ScopedManualClock(int64_t utcSeconds = 1'700'000'000);
    ~ScopedManualClock();
    ManualDeviceClock& operator*() { return *clock_; }
    ManualDeviceClock* operator->() { return clock_.get(); }

private:
    std::shared_ptr<ManualDeviceClock> clock_;
};

}  // namespace plat
