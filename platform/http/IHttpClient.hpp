#pragma once
// The HTTP transport the game sends through. One thread: Send, Poll and the handle operations are called on
// the main thread, and completion callbacks run on it too, only from inside Poll (never from inside Send or
// Abort). Every request that was sent ends exactly once: its callback runs once, unless the request was
// cancelled or the client was destroyed first, in which case it never runs.
#include "platform/http/HttpRequest.hpp"
#include "platform/http/HttpResponse.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace plat {

using HttpCallback = std::function<void(const HttpResponse&)>;

// What a handle needs from its client; a client implements it for the requests it runs.
class IHttpRequestControl {
public:
    virtual ~IHttpRequestControl() = default;
    virtual bool IsActive(uint64_t id) const = 0;
    virtual void Abort(uint64_t id) = 0;
    virtual void Cancel(uint64_t id) = 0;
    virtual int64_t BytesReceived(uint64_t id) const = 0;
};

// A weak reference to one sent request. Copyable; outliving the request or the client is harmless (every
// operation then does nothing). Destroying a handle does not end the request: see ScopedHttpHandle for that.
class HttpHandle {
public:
    HttpHandle() = default;
    HttpHandle(std::weak_ptr<IHttpRequestControl> control, uint64_t id)
        : control_(std::move(control)), id_(id) {}

    // Sent and not yet ended (its callback has not run and it was not aborted or cancelled).
    bool IsActive() const;
    // Ends the request now; its callback runs at the next Poll with HttpError::Aborted.
    void Abort();
    // Ends the request now; its callback never runs.
    void Cancel();
    // Body bytes received so far.
    int64_t BytesReceived() const;
    uint64_t Id() const { return id_; }

private:
    std::weak_ptr<IHttpRequestControl> control_;
    uint64_t id_ = 0;
};

// Owns a request for an object whose death must silence the callback: cancels the request when destroyed or
// reassigned.
class ScopedHttpHandle {
public:
    ScopedHttpHandle() = default;
    explicit ScopedHttpHandle(HttpHandle handle) : handle_(std::move(handle)) {}
    ~ScopedHttpHandle() { handle_.Cancel(); }
    ScopedHttpHandle(ScopedHttpHandle&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ScopedHttpHandle& operator=(ScopedHttpHandle&& other) noexcept {
        if (this != &other) {
            handle_.Cancel();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ScopedHttpHandle(const ScopedHttpHandle&) = delete;
    ScopedHttpHandle& operator=(const ScopedHttpHandle&) = delete;

    HttpHandle& Get() { return handle_; }
    const HttpHandle& Get() const { return handle_; }
    // Lets go without cancelling.
    HttpHandle Release() { return std::exchange(handle_, {}); }

private:
    HttpHandle handle_;
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // Starts a request. A request the client refuses (see HttpError::Refused) still completes through the
    // callback at the next Poll. The callback may be empty.
    virtual HttpHandle Send(HttpRequest request, HttpCallback onDone) = 0;
    // Like Send, but the body goes to a file: written to "<path>.part" and renamed to `path` only when the
    // exchange succeeded (status 200-299) and the file was fully written; on any failure the partial file is
    // removed and an existing file at `path` is left as it was. The response's body stays empty.
    virtual HttpHandle Download(HttpRequest request, std::string path, HttpCallback onDone) = 0;
    // Advances every running request and runs the callbacks of those that ended. Waits at most `waitMs`
    // milliseconds for network activity first (0: never waits; the frame loop passes 0).
    virtual void Poll(int waitMs) = 0;
    // Requests sent and not yet ended.
    virtual size_t ActiveCount() const = 0;
    // Cancels every request (no callbacks run).
    virtual void CancelAll() = 0;
};

}  // namespace plat
