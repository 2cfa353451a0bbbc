// The network time query against responders on the loopback interface started here.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <thread>

#include "framework/utils/NTPUtils.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/core/Log.hpp"

namespace ore {
namespace {

using namespace std::chrono_literals;

// A UDP socket bound to 127.0.0.1 on a free port. When `reply` is set, a thread answers one request with it.
class Responder {
public:
    // The socket is bound before the constructor returns, so a request sent at once waits in its
    // buffer even if the reply thread has not reached recvfrom yet.
    explicit Responder(std::optional<std::vector<uint8_t>> reply) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in addr is still 0, which lets the system pick a free one; getsockname reads
        // the choice back.
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (reply) {
            // The thread keeps its own copy of the reply, because the parameter is gone once the
            // constructor returns.
            thread_ = std::thread([this, r = *reply] {
                // Without a receive timeout the destructor's join would hang if no request ever
                // came.
                timeval tv{2, 0};
                setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
                std::array<uint8_t, 128> buf{};
                sockaddr_in from{};
                socklen_t fromLen = sizeof from;
                ssize_t n =
                    ::recvfrom(fd_, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
                if (n <= 0) return;
                // Stored before the answer is sent, so a client that has its reply can already
                // read both values.
                received_ = static_cast<int>(n);
                firstByte_ = buf[0];
                ::sendto(fd_, r.data(), r.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLen);
            });
        }
    }
    ~Responder() {
        // The join comes before the close, so the thread never works on a closed descriptor.
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    uint16_t Port() const { return port_; }
    int Received() const { return received_; }
    int FirstByte() const { return firstByte_; }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<int> received_{0};
    std::atomic<int> firstByte_{0};
};

// With the default arguments this is a well-formed 48-byte server answer; each other argument lets
// a test spoil one property.
std::vector<uint8_t> Reply(uint32_t seconds, uint8_t mode = 4, size_t size = 48) {
    std::vector<uint8_t> r(48, 0);
    // The version sits in bits 3 to 5 and the mode in the low three, so mode 4 gives 0x18 | 4 =
    // 0x1C.
    r[0] = static_cast<uint8_t>(0x18 | mode);  // version 3
    r[40] = static_cast<uint8_t>(seconds >> 24);
    r[41] = static_cast<uint8_t>(seconds >> 16);
    r[42] = static_cast<uint8_t>(seconds >> 8);
    r[43] = static_cast<uint8_t>(seconds);
    r[44] = 0xFF;  // the fraction is ignored
    // Cut last, because the writes above need all 48 bytes. A size of 20 drops the transmit time
    // at bytes 40 to 43.
    r.resize(size);
    return r;
}

int64_t UnixSeconds(NTPUtils::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

TEST(NTPUtils, ReadsTheTransmitSecondsCountedFrom1900) {
    const int64_t unix = 1'767'225'600;  // 2026-01-01 00:00:00 UTC
    Responder server(Reply(static_cast<uint32_t>(unix + NTPUtils::NtpToUnixSeconds)));
    plat::LogCapture log;
    auto t = NTPUtils::GetNtpTime({"127.0.0.1", server.Port(), 2000ms});
    EXPECT_EQ(UnixSeconds(t), unix);
    EXPECT_EQ(server.Received(), 48);
    // 0x1B is version 3 (0x18) with mode 3, a client request.
    EXPECT_EQ(server.FirstByte(), 0x1B);
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 0);
}

TEST(NTPUtils, BadRepliesFallBackToTheDeviceClock) {
    // Seconds of 3,900,000,000 since 1900 would be Unix time 1,691,011,200, so a result of
    // 1,600,000,000 can only come from this clock.
    plat::ScopedManualClock clock(1'600'000'000);
    const std::vector<std::vector<uint8_t>> replies = {
        Reply(3'900'000'000u, 3),      // client mode, not a server answer
        Reply(0),                      // no transmit time
        Reply(3'900'000'000u, 4, 20),  // short
    };
    for (const auto& r : replies) {
        // A responder answers a single request, so each reply needs a new one.
        Responder server(r);
        plat::LogCapture log;
        auto t = NTPUtils::GetNtpTime({"127.0.0.1", server.Port(), 2000ms});
        EXPECT_EQ(UnixSeconds(t), 1'600'000'000);
        EXPECT_EQ(log.Count(plat::LogLevel::Error), 1);
    }
}

TEST(NTPUtils, SilentServerTimesOut) {
    plat::ScopedManualClock clock(1'600'000'000);
    // The port is bound but nobody reads it, so the request is neither answered nor refused and
    // the query has to wait out its timeout.
    Responder silent(std::nullopt);
    plat::LogCapture log;
    auto start = std::chrono::steady_clock::now();
    auto t = NTPUtils::GetNtpTime({"127.0.0.1", silent.Port(), 200ms});
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(UnixSeconds(t), 1'600'000'000);
    EXPECT_GE(waited, 150ms);
    // Below the default of 3000 ms, so the 200 ms passed in must have been used.
    EXPECT_LT(waited, 2s);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "time-out"));
    EXPECT_EQ(NtpOptions{}.timeout, 3000ms);
    EXPECT_EQ(NtpOptions{}.port, 123);
}

TEST(NTPUtils, UnresolvableHostFallsBack) {
    plat::ScopedManualClock clock(1'600'000'000);
    plat::LogCapture log;
    // The .invalid domain is reserved and never resolves, so the failure comes from the name
    // lookup.
    auto t = NTPUtils::GetNtpTime({"host.invalid", 123, 200ms});
    EXPECT_EQ(UnixSeconds(t), 1'600'000'000);
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 1);
}

}  // namespace
}  // namespace ore
