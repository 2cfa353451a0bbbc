#pragma once
// A cpp-httplib server on 127.0.0.1 (a free port) running on its own thread for the length of a test.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace plat::test {

class LoopbackServer {
public:
    httplib::Server server;

    // Register routes on `server` first, then Start.
    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LoopbackServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int port_ = 0;
    std::thread thread_;
};

}  // namespace plat::test
