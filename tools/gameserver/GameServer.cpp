/*
 * Answers login and feedback calls over HTTP from a background thread, with delays and failures on
 * request. Start creates the httplib server, lets Install register the handlers, binds the port
 * and then starts the listening thread; Stop undoes this. Each request works on its own copy of
 * the behaviour, and mutex_ guards both that setting and the writes to the feedback file.
 */
#include "tools/gameserver/GameServer.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace ore::tools {

namespace {

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

nlohmann::json Envelope(bool success, int code, const std::string& message, nlohmann::json data) {
    return {{"success", success},
            {"code", code},
            {"message", message},
            {"requestId", ""},
            {"data", std::move(data)}};
}

// A missing key or a value that is not a string gives an empty string, so feedback with gaps is
// still recorded.
std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

GameServer::GameServer(std::string feedbackFile) : feedbackFile_(std::move(feedbackFile)) {}

GameServer::~GameServer() {
    // Destroying a std::thread that is still joinable ends the process, so the thread is joined
    // first.
    Stop();
}

void GameServer::SetBehaviour(GameServerBehaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = std::move(behaviour);
}

GameServerBehaviour GameServer::Behaviour() const {
    std::lock_guard lock(mutex_);
    return behaviour_;
}

int GameServer::Start(int port) {
    // A second Start replaces the running server; the login and feedback counts carry on.
    Stop();
    server_ = std::make_unique<httplib::Server>();
    server_->set_tcp_nodelay(true);  // small replies go out at once instead of waiting for the peer's ack
    Install();
    // Binding happens before the thread starts, so a failure and the chosen port are known here.
    // On failure server_ is dropped, and a later Stop returns at once.
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                      : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ < 0) {
        server_.reset();
        return -1;
    }
    // The wait below holds Start back until the server reports that it is running, so a caller can
    // connect as soon as it has the port.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void GameServer::Stop() {
    if (!server_) return;
    // stop() makes listen_after_bind return, which lets the join finish. The server is destroyed
    // last because the thread uses it until then.
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

void GameServer::Install() {
    // Every call goes through the same steps: the configured delay and failures first, then the call's own
    // answer.
    auto answer = [this](const httplib::Request& req, httplib::Response& res,
                         const std::function<nlohmann::json(const nlohmann::json& body,
                                                            const GameServerBehaviour&)>& data) {
        // No lock is held during the sleep, so SetBehaviour can run meanwhile while this request
        // keeps its settings.
        const GameServerBehaviour b = Behaviour();
        if (b.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(b.delayMs));
        // The first matching fault wins: with both closeConnection and failStatus set, the
        // connection is closed.
        if (b.closeConnection) {
            // Headers promise a body that never comes: the client sees the connection close mid-reply.
            res.set_content_provider(64, "application/json",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (b.failStatus > 0) {
            res.status = b.failStatus;
            res.set_content(Envelope(false, b.failStatus, "failure requested", nullptr).dump(),
                            "application/json");
            return;
        }
        if (b.malformed) {
            res.set_content("{\"success\": true, \"data\": {", "application/json");
            return;
        }
        // With exceptions off, unreadable JSON gives a discarded value, for which is_object is
        // false, so it takes the same 400 path as an array.
        nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
        if (!body.is_object()) {
            res.status = 400;
            res.set_content(Envelope(false, 400, "the request body is not a JSON object", nullptr).dump(),
                            "application/json");
            return;
        }
        if (b.businessFailure) {
            res.set_content(Envelope(false, 1, "refused by the server", nullptr).dump(), "application/json");
            return;
        }
        // data runs only here, so a refused feedback call is neither written nor counted.
        res.set_content(Envelope(true, 0, "ok", data(body, b)).dump(), "application/json");
    };

    server_->Post("/api/login", [this, answer](const httplib::Request& req, httplib::Response& res) {
        // Counted before the answer, so failed and refused logins count too.
        ++logins_;
        answer(req, res, [](const nlohmann::json&, const GameServerBehaviour& b) {
            nlohmann::json data = {{"success", true}, {"code", 0}, {"message", ""}};
            // A fixedTime of 1000 with an offset of 60 reports 1060.
            if (!b.noServerTime)
                data["absoluteNowTime"] = (b.fixedTime > 0 ? b.fixedTime : UnixNow()) + b.timeOffsetSeconds;
            data["clientConfig"] = {{"storeUrl", b.storeUrl},
                                    {"privacyPolicyUrl", b.privacyPolicyUrl},
                                    {"accountUrl", b.accountUrl}};
            return data;
        });
    });
    server_->Post("/api/feedback", [this, answer](const httplib::Request& req, httplib::Response& res) {
        answer(req, res, [this](const nlohmann::json& body, const GameServerBehaviour&) {
            nlohmann::json line = {{"received", UnixNow()},
                                   {"email", Text(body, "email")},
                                   {"text", Text(body, "text")},
                                   {"deviceUniqueIdentifier", Text(body, "deviceUniqueIdentifier")},
                                   {"version", Text(body, "version")}};
            {
                std::lock_guard lock(mutex_);
                std::error_code ec;
                const auto parent = std::filesystem::path(feedbackFile_).parent_path();
                if (!parent.empty()) std::filesystem::create_directories(parent, ec);
                std::ofstream out(feedbackFile_, std::ios::app | std::ios::binary);
                // dump() escapes line breaks inside the strings, so each message stays on one
                // line.
                out << line.dump() << '\n';
            }
            ++feedbacks_;
            return nlohmann::json{{"success", true}, {"code", 0}, {"message", "thank you"}};
        });
    });
}

}  // namespace ore::tools
