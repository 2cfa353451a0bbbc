#pragma once
// An HTTP client for tests: nothing goes on the wire. Every request is recorded; a request whose URL starts
// with a scripted prefix is answered with that response at the next Poll (the longest matching prefix wins);
// any other request stays running until the test answers it with Respond. Handles behave as with the real
// client: Abort answers Aborted at the next Poll, Cancel silences the callback, callbacks run only in Poll.
// A download that is answered with a successful response writes the response body to its file.
#include "platform/http/IHttpClient.hpp"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class ScriptedHttpClient final : public IHttpClient {
public:
    struct Sent {
        uint64_t id = 0;
        HttpRequest request;
        std::string downloadPath;  // empty for Send
    };

    ScriptedHttpClient();
    ~ScriptedHttpClient() override;

    // Answers every later request to a URL starting with `urlPrefix` (replacing an earlier rule).
    void On(const std::string& urlPrefix, HttpResponse response);
    // A 200 response with the body.
    static HttpResponse Ok(std::string body);
    // A response that arrived with the status (an error unless it passes the success test).
    static HttpResponse Status(long status, std::string body = {}, std::string statusMessage = {});
    // A failure without a response (Timeout, Connect, ...).
    static HttpResponse Failure(HttpError error, std::string message = {});

    // Answers a request that is still running; false when it is not.
    bool Respond(uint64_t id, HttpResponse response);
    const std::vector<Sent>& Requests() const;
    // The ids of requests still waiting for an answer, oldest first.
    std::vector<uint64_t> Pending() const;

    HttpHandle Send(HttpRequest request, HttpCallback onDone) override;
    HttpHandle Download(HttpRequest request, std::string path, HttpCallback onDone) override;
    void Poll(int waitMs) override;
    size_t ActiveCount() const override;
    void CancelAll() override;

    class State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace plat
