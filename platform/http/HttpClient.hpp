#pragma once
// The libcurl transport: every request is a transfer on one curl multi handle, advanced only by Poll (no
// threads of its own, so callbacks run on the caller's thread inside Poll). Certificates are always verified;
// URLs are checked by UrlPolicy; redirects are followed (at most 5, to https only). Destroying the client
// cancels whatever is still running, without callbacks.
#include "platform/http/IHttpClient.hpp"

#include <memory>

namespace plat {

class HttpClient final : public IHttpClient {
public:
    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpHandle Send(HttpRequest request, HttpCallback onDone) override;
    HttpHandle Download(HttpRequest request, std::string path, HttpCallback onDone) override;
    void Poll(int waitMs) override;
    size_t ActiveCount() const override;
    void CancelAll() override;

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace plat
