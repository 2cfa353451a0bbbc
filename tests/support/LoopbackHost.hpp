// A loopback HTTP host for tests: serves the byte strings handed to Serve() under their paths on 127.0.0.1 at
// a free port, 404 for anything else. A request under "slow/" waits 2.5 s and then answers as the path
// without that prefix (for time-out tests). Every request is recorded as its path, with "?t" appended when it
// carries a "t" query parameter, so tests can count them. The server runs on its own thread from construction
// to destruction.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ore::test {

class LoopbackHost {
public:
    LoopbackHost() {
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::string path = req.matches[1];
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(req.path + (req.params.count("t") ? "?t" : ""));
            }
            if (path.rfind("slow/", 0) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                path = path.substr(5);
            }
            std::lock_guard lock(mutex_);
            auto it = files_.find(path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackHost() {
        server_.stop();
        thread_.join();
    }
    LoopbackHost(const LoopbackHost&) = delete;
    LoopbackHost& operator=(const LoopbackHost&) = delete;

    void Serve(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(bytes);
    }
    // How many requests were recorded as `request` (a path such as "/version.txt", or "/version.txt?t").
    int Count(const std::string& request) {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count(requests_.begin(), requests_.end(), request));
    }
    // "http://127.0.0.1:<port>" without a trailing slash.
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Origin() + "/": the base that file names are appended to.
    std::string Base() const { return Origin() + "/"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> requests_;
};

}  // namespace ore::test
