// orefall-gameserver: the game server for local play, on 127.0.0.1 only.
//   --port N              listen on this port (default 18080, the development address of the shipped
//                         settings; 0: a free port, named in the first line of the standard output:
//                         "orefall-gameserver listening on http://127.0.0.1:<port> ...")
//   --feedback-file PATH  where feedback is appended as JSON lines (default gameserver-feedback.jsonl)
//   --delay-ms N          answer every call N milliseconds late
//   --fail STATUS         answer every call with this HTTP status
//   --close               close every connection before the reply's body
//   --malformed           answer with a body that is not JSON
//   --no-server-time      leave the server time out of the login reply
//   --business-failure    answer with "success": false
//   --time-offset S       report a server clock S seconds ahead of this machine's (negative: behind)
// Stops on SIGINT or SIGTERM. Exit code 2 on bad arguments, 1 when the port cannot be bound.
#include "tools/gameserver/GameServer.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

bool ParseInt(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0';
}
}  // namespace

int main(int argc, char** argv) {
    ore::tools::GameServerBehaviour behaviour;
    int port = 18080;
    std::string feedbackFile = "gameserver-feedback.jsonl";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long value = 0;
        if (arg == "--port" && hasValue && ParseInt(argv[++i], value) && value >= 0 && value < 65536) {
            port = static_cast<int>(value);
        } else if (arg == "--feedback-file" && hasValue) {
            feedbackFile = argv[++i];
        } else if (arg == "--delay-ms" && hasValue && ParseInt(argv[++i], value) && value >= 0) {
            behaviour.delayMs = static_cast<int>(value);
        } else if (arg == "--fail" && hasValue && ParseInt(argv[++i], value) && value >= 100 && value < 600) {
            behaviour.failStatus = static_cast<int>(value);
        } else if (arg == "--time-offset" && hasValue && ParseInt(argv[++i], value)) {
            behaviour.timeOffsetSeconds = value;
        } else if (arg == "--close") {
            behaviour.closeConnection = true;
        } else if (arg == "--malformed") {
            behaviour.malformed = true;
        } else if (arg == "--no-server-time") {
            behaviour.noServerTime = true;
        } else if (arg == "--business-failure") {
            behaviour.businessFailure = true;
        } else {
            std::fprintf(
                stderr,
                "usage: orefall-gameserver [--port N] [--feedback-file PATH] [--delay-ms N] [--fail STATUS]\n"
                "                          [--close] [--malformed] [--no-server-time] [--business-failure]\n"
                "                          [--time-offset S]\n");
            return 2;
        }
    }
    ore::tools::GameServer server(feedbackFile);
    server.SetBehaviour(behaviour);
    if (server.Start(port) < 0) {
        std::fprintf(stderr, "orefall-gameserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("orefall-gameserver listening on %s (feedback to %s)\n", server.Origin().c_str(),
                feedbackFile.c_str());
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    std::printf("orefall-gameserver stopped after %d logins and %d feedback messages\n", server.LoginCount(),
                server.FeedbackCount());
    return 0;
}
