/*
 * Asks a time server for the current time with one UDP exchange and falls back to the device
 * clock. TransmitSeconds resolves the host, sends the request and checks the reply, throwing on
 * each failure. GetNtpTime catches those exceptions, logs them and returns device time, so the
 * result alone does not show which clock it came from. The calling thread blocks during the lookup
 * and the wait for a reply.
 */
#include "framework/utils/NTPUtils.hpp"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/core/DeviceClock.hpp"
#include "platform/core/Log.hpp"

namespace ore {
namespace {

// Owns the descriptor and closes it on every way out, including the throws; copying is deleted
// because two owners would close it twice.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

struct AddrInfoDeleter {
    void operator()(addrinfo* a) const { freeaddrinfo(a); }
};

uint32_t TransmitSeconds(const std::string& host, uint16_t port, std::chrono::milliseconds timeout) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* raw = nullptr;
    int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &raw);
    if (rc != 0) throw std::runtime_error(std::string("cannot resolve ") + host + ": " + gai_strerror(rc));
    std::unique_ptr<addrinfo, AddrInfoDeleter> addresses(raw);

    // Only the first resolved address is tried.
    Socket sock(::socket(raw->ai_family, raw->ai_socktype, raw->ai_protocol));
    if (sock.Fd() < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    timeval tv{};
    // Splits the time-out into whole seconds and microseconds: 2500 ms gives 2 s and 500000 us. A
    // time-out of zero means waiting without limit for these socket options.
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    setsockopt(sock.Fd(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(sock.Fd(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    // On a datagram socket this sends nothing; it fixes the peer, so send needs no address and
    // recv accepts only datagrams from that peer.
    if (::connect(sock.Fd(), raw->ai_addr, raw->ai_addrlen) != 0)
        throw std::runtime_error(std::string("connect: ") + std::strerror(errno));

    std::array<uint8_t, 48> packet{};
    packet[0] = 0x1B;  // LI 0, version 3, mode 3 (client)
    if (::send(sock.Fd(), packet.data(), packet.size(), 0) != static_cast<ssize_t>(packet.size()))
        throw std::runtime_error(std::string("send: ") + std::strerror(errno));
    // Larger than the 48 bytes expected, so an overlong reply shows up as a different length
    // instead of being cut to 48 and accepted.
    std::array<uint8_t, 64> reply{};
    ssize_t n = ::recv(sock.Fd(), reply.data(), reply.size(), 0);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) throw std::runtime_error("no reply within the time-out");
        throw std::runtime_error(std::string("recv: ") + std::strerror(errno));
    }
    if (n != 48) throw std::runtime_error("reply is not 48 bytes");
    if ((reply[0] & 0x7) != 4) throw std::runtime_error("reply is not from a server");
    // Big-endian whole seconds: bytes 00 00 01 02 give 258. The casts to uint32_t keep a high
    // first byte from shifting into the sign bit of an int. The fraction that follows is not read.
    uint32_t seconds =
        (uint32_t{reply[40]} << 24) | (uint32_t{reply[41]} << 16) | (uint32_t{reply[42]} << 8) | reply[43];
    if (seconds == 0) throw std::runtime_error("reply has no transmit time");
    return seconds;
}

}  // namespace

NTPUtils::TimePoint NTPUtils::GetNtpTime(const NtpOptions& options) {
    try {
        int64_t ntpSeconds = TransmitSeconds(options.host, options.port, options.timeout);
        return TimePoint(std::chrono::seconds(ntpSeconds - NtpToUnixSeconds));
    } catch (const std::exception& e) {
        plat::Log::Error("[NTP] {}", e.what());
        return TimePoint(std::chrono::milliseconds(plat::DeviceClock::UtcMilliseconds()));
    }
}

}  // namespace ore
