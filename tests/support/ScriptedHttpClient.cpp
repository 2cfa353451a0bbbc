/*
 * Keeps two lists in one shared State: a lasting log of what was sent and a queue of requests not
 * yet finished. Send and Download append to both and copy in the best scripted response, while
 * Respond and Abort fill in an answer later. Each of these only marks the entry as answered; Poll
 * is the one place that writes a download's file and runs the callback. Handles reach the same
 * State by request id through IHttpRequestControl.
 */
#include "tests/support/ScriptedHttpClient.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace plat {

class ScriptedHttpClient::State final : public IHttpRequestControl {
public:
    struct Running {
        uint64_t id;
        HttpCallback onDone;
        std::string downloadPath;
        bool answered = false;  // an answer is due at the next Poll
        bool active = true;     // false once aborted
        HttpResponse response;
    };

    bool IsActive(uint64_t id) const override {
        for (const auto& r : running)
            if (r.id == id) return r.active;
        // An id that was delivered, cancelled or never issued has no entry and counts as inactive.
        return false;
    }
    void Abort(uint64_t id) override {
        // An abort also replaces a scripted or given answer that Poll has not delivered yet.
        for (auto& r : running)
            if (r.id == id && r.active) {
                r.active = false;
                r.answered = true;
                r.response = Failure(HttpError::Aborted, "aborted");
            }
    }
    void Cancel(uint64_t id) override {
        std::erase_if(running, [id](const Running& r) { return r.id == id; });
    }
    int64_t BytesReceived(uint64_t) const override { return 0; }

    // On a 2xx answer the body goes to the file and the callback sees an empty body, with its size
    // left in bytesReceived. A status such as 404 that carries no error yet becomes an Http error
    // and writes no file.
    static void WriteDownload(Running& r) {
        HttpResponse& resp = r.response;
        if (r.downloadPath.empty() || resp.error == HttpError::Aborted) return;
        if (resp.error == HttpError::None && resp.status >= 200 && resp.status <= 299) {
            std::error_code ec;
            const auto parent = std::filesystem::path(r.downloadPath).parent_path();
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            // Writing beside the target and renaming keeps a half-written file from appearing
            // under the final name.
            const std::string temp = r.downloadPath + ".part";
            {
                std::ofstream out(temp, std::ios::binary);
                out.write(resp.body.data(), static_cast<std::streamsize>(resp.body.size()));
            }
            std::filesystem::rename(temp, r.downloadPath, ec);
        } else if (resp.error == HttpError::None) {
            resp.error = HttpError::Http;
        }
        resp.bytesReceived = static_cast<int64_t>(resp.body.size());
        resp.body.clear();
    }

    std::map<std::string, HttpResponse> rules;
    std::vector<Sent> sent;
    std::deque<Running> running;
    uint64_t lastId = 0;
};

ScriptedHttpClient::ScriptedHttpClient() : state_(std::make_shared<State>()) {}
ScriptedHttpClient::~ScriptedHttpClient() = default;

void ScriptedHttpClient::On(const std::string& urlPrefix, HttpResponse response) {
    state_->rules[urlPrefix] = std::move(response);
}

HttpResponse ScriptedHttpClient::Ok(std::string body) {
    return Status(200, std::move(body), "OK");
}

HttpResponse ScriptedHttpClient::Status(long status, std::string body, std::string statusMessage) {
    HttpResponse r;
    r.status = status;
    r.error = IsSuccessStatus(status) ? HttpError::None : HttpError::Http;
    r.statusMessage = std::move(statusMessage);
    r.bytesReceived = static_cast<int64_t>(body.size());
    r.body = std::move(body);
    return r;
}

HttpResponse ScriptedHttpClient::Failure(HttpError error, std::string message) {
    HttpResponse r;
    r.error = error;
    r.errorMessage = std::move(message);
    return r;
}

bool ScriptedHttpClient::Respond(uint64_t id, HttpResponse response) {
    // The first answer stands: a second one, or one for an aborted request, is refused.
    for (auto& r : state_->running)
        if (r.id == id && r.active && !r.answered) {
            r.answered = true;
            r.response = std::move(response);
            return true;
        }
    return false;
}

const std::vector<ScriptedHttpClient::Sent>& ScriptedHttpClient::Requests() const {
    return state_->sent;
}

std::vector<uint64_t> ScriptedHttpClient::Pending() const {
    std::vector<uint64_t> ids;
    for (const auto& r : state_->running)
        if (!r.answered) ids.push_back(r.id);
    return ids;
}

HttpHandle ScriptedHttpClient::Send(HttpRequest request, HttpCallback onDone) {
    State& s = *state_;
    const uint64_t id = ++s.lastId;
    State::Running run{id, std::move(onDone), {}, false, true, {}};
    std::string bestPrefix;
    bool matched = false;
    // With rules "a/" and "a/b", a request for "a/b.txt" takes "a/b" in either order. The matched
    // flag lets an empty prefix win when nothing else fits, as its size 0 never exceeds 0.
    for (const auto& [prefix, response] : s.rules)
        if (request.url.rfind(prefix, 0) == 0 && (!matched || prefix.size() > bestPrefix.size())) {
            bestPrefix = prefix;
            run.response = response;
            matched = true;
        }
    run.answered = matched;
    s.sent.push_back({id, std::move(request), {}});
    s.running.push_back(std::move(run));
    return HttpHandle(state_, id);
}

HttpHandle ScriptedHttpClient::Download(HttpRequest request, std::string path, HttpCallback onDone) {
    request.method = HttpMethod::Get;
    HttpHandle h = Send(std::move(request), std::move(onDone));
    // Send has just appended this request to both lists and runs no callback, so back() is still
    // its entry in each.
    state_->sent.back().downloadPath = path;
    state_->running.back().downloadPath = std::move(path);
    return h;
}

void ScriptedHttpClient::Poll(int) {
    // A callback may destroy the client; this copy keeps the State alive until the loop ends.
    auto keepAlive = state_;
    // The ids are fixed before any callback runs, so a request sent from a callback waits for the
    // next Poll even if a rule answers it.
    std::vector<uint64_t> due;
    for (const auto& r : state_->running)
        if (r.answered) due.push_back(r.id);
    for (uint64_t id : due) {
        auto& running = keepAlive->running;
        auto it = std::find_if(running.begin(), running.end(),
                               [id](const State::Running& r) { return r.id == id; });
        if (it == running.end()) continue;  // cancelled by an earlier callback
        // The entry is moved out and erased before its callback, which may itself send or cancel
        // and so change the queue.
        State::Running r = std::move(*it);
        running.erase(it);
        State::WriteDownload(r);
        if (r.onDone) r.onDone(r.response);
    }
}

// An aborted request stops counting at once, though its callback is still due; an answered one
// counts until Poll delivers it.
size_t ScriptedHttpClient::ActiveCount() const {
    size_t n = 0;
    for (const auto& r : state_->running)
        if (r.active) ++n;
    return n;
}

void ScriptedHttpClient::CancelAll() {
    // Callbacks are dropped without being run, while the log in sent stays.
    state_->running.clear();
}

}  // namespace plat
