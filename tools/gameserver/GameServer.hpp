#pragma once
// A small game server of our own for local play and tests. It listens on 127.0.0.1 only and answers the two
// calls of the game's network client, in its reply envelope {"success", "code", "message", "requestId",
// "data"}:
//   POST /api/login     data {"success", "code", "message", "absoluteNowTime", "clientConfig": {"storeUrl",
//                       "privacyPolicyUrl", "accountUrl"}}; the time is the server's clock plus
//                       timeOffsetSeconds
//   POST /api/feedback  appends the request (received time, e-mail, text, device id, version) as one JSON
//   line to
//                       the feedback file and answers data {"success", "code", "message"}
// A request body that is not a JSON object is answered 400. The Behaviour can make it answer slowly, fail
// with a status, close the connection without a reply, send a malformed body, or leave the server time out;
// it may be changed while the server runs. The server runs on its own thread from Start to Stop (or
// destruction).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace ore::tools {

struct GameServerBehaviour {
    int delayMs = 0;               // wait this long before answering
    int failStatus = 0;            // answer with this HTTP status (and an error envelope) instead
    bool closeConnection = false;  // send the status line and headers, then close without the body
    bool malformed = false;        // answer 200 with a body that is not JSON
    bool noServerTime = false;     // leave "absoluteNowTime" out of the login reply
    bool businessFailure = false;  // answer 200 with "success": false
    int64_t timeOffsetSeconds = 0;
    int64_t fixedTime = 0;  // when above 0, the server's clock reads this Unix time (tests)
    std::string storeUrl = "https://store.orefall.example/app";
    std::string privacyPolicyUrl = "https://orefall.example/privacy";
    std::string accountUrl = "https://orefall.example/account";
};

class GameServer {
public:
    explicit GameServer(std::string feedbackFile);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds 127.0.0.1:port (0: a free port) and starts serving; returns the port, or -1 when it cannot bind.
    int Start(int port = 0);
    void Stop();

    void SetBehaviour(GameServerBehaviour behaviour);
    GameServerBehaviour Behaviour() const;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>".
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int LoginCount() const { return logins_; }
    int FeedbackCount() const { return feedbacks_; }
    const std::string& FeedbackFile() const { return feedbackFile_; }

private:
    void Install();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    mutable std::mutex mutex_;
    GameServerBehaviour behaviour_;
    std::string feedbackFile_;
    int port_ = -1;
    std::atomic<int> logins_{0};
    std::atomic<int> feedbacks_{0};
};

}  // namespace ore::tools
