/*
 * Runs HTTP requests on one curl multi handle that moves only when Poll is called. Start gives
 * each request an id and puts it in transfers_, or straight into completions_ when it is refused.
 * Poll lets curl work, turns each ended transfer into a completion and then runs the callbacks, so
 * a callback never runs inside Start, Abort or Cancel. The two containers have no lock, so calls
 * must not overlap between threads.
 */
#include "platform/http/HttpClient.hpp"

#include "platform/core/AppPaths.hpp"

#include "platform/http/UrlPolicy.hpp"

#include <curl/curl.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace plat {
namespace {

// Runs before the first multi handle is made; the flag keeps it to one call however many clients
// exist.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A line break inside a header would end it early and turn the rest into another header line.
bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// Example: " OK\r\n" becomes "OK". Text of nothing but whitespace gives an empty string.
std::string Trim(std::string s) {
    const char* ws = " \t\r\n";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// One running exchange. Lives in the client's map until it ends; curl's callbacks write into it.
struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string uploadBody;  // must stay put while curl sends it
    HttpResponse response;
    HttpCallback onDone;
    std::FILE* file = nullptr;  // downloads only
    std::string path;
    // The body is written here and takes the name in `path` only after success, so a half-finished
    // download never appears under its final name.
    std::string tempPath;
    // This flag and tooLarge tell Finish why a callback stopped the transfer, since curl reports
    // the same write error for both.
    bool writeFailed = false;
    bool tooLarge = false;
    int64_t maxBodyBytes = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string userAgent = AppPaths::AppName() + "/1.0";  // curl keeps the pointer while the transfer runs

    // The easy handle goes first because it still points at the header list. A file that is still
    // open means Finish never ran (the transfer was aborted, cancelled or not started), so the
    // partial file is deleted.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
        if (file) {
            std::fclose(file);
            std::error_code ec;
            std::filesystem::remove(tempPath, ec);
        }
    }
};

// Curl calls this for each piece of the body. Returning fewer bytes than were given ends the
// transfer with a write error.
size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->file) {
        if (std::fwrite(data, 1, n, t->file) != n) {
            t->writeFailed = true;
            return 0;  // makes curl stop with a write error
        }
    } else {
        // Tested before appending, so the body never passes the limit: with a limit of 10 and 8
        // bytes held, 2 more fit and 3 are refused. Downloads to a file are not limited here.
        if (static_cast<int64_t>(t->response.body.size() + n) > t->maxBodyBytes) {
            t->tooLarge = true;
            return 0;
        }
        t->response.body.append(data, n);
    }
    t->response.bytesReceived += static_cast<int64_t>(n);
    return n;
}

// Curl passes one complete header line per call, and the line is not null-terminated, so it is
// copied by length.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line: an earlier response (a redirect, "100 Continue") is over; keep only the last.
        t->response.headers.clear();
        t->response.statusMessage.clear();
        t->response.body.clear();
        const auto firstSpace = line.find(' ');
        if (firstSpace != std::string::npos) {
            // The message is what follows the second space: "HTTP/1.1 404 Not Found" gives "Not
            // Found". Without a second space it stays empty.
            const auto secondSpace = line.find(' ', firstSpace + 1);
            if (secondSpace != std::string::npos)
                t->response.statusMessage = Trim(line.substr(secondSpace + 1));
        }
        return n;
    }
    // Splits at the first colon, so "Time: 10:30" gives "Time" and "10:30". The blank line that
    // ends the headers has no colon and is skipped; repeated names stay as separate entries.
    const auto colon = line.find(':');
    if (colon != std::string::npos)
        t->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    return n;
}

// Used by Finish once its own two write failures are ruled out. A redirect to a protocol that is
// not allowed arrives as CURLE_UNSUPPORTED_PROTOCOL and so counts as Refused.
HttpError MapCurlCode(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::Connect;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpError::Refused;
        default:
            return HttpError::Transport;
    }
}

}  // namespace

// Must be owned by a shared_ptr: Start hands weak_from_this to each handle, and Poll takes
// shared_from_this.
class HttpClient::Impl final : public IHttpRequestControl,
                               public std::enable_shared_from_this<HttpClient::Impl> {
public:
    Impl() {
        GlobalInitOnce();
        multi_ = curl_multi_init();
    }
    ~Impl() override {
        // Detaches and frees the easy handles before the multi handle they belong to is cleaned
        // up.
        CancelAll();
        curl_multi_cleanup(multi_);
    }

    // A null downloadPath keeps the body in memory. Every outcome, refusals included, reaches
    // onDone through a later Poll, so the caller has its handle before the callback can run.
    HttpHandle Start(HttpRequest request, HttpCallback onDone, const std::string* downloadPath) {
        // Ids start at 1 and are not reused, so an old handle cannot name a newer request.
        const uint64_t id = ++lastId_;
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->onDone = std::move(onDone);
        t->maxBodyBytes = request.maxBodyBytes;

        std::string refusal = CheckUrlAllowed(request.url);
        // The first problem found is the one reported. A colon in a name is refused because it
        // would move the split between name and value.
        for (const auto& [name, value] : request.headers)
            if (refusal.empty() && (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
                                    name.find(':') != std::string::npos))
                refusal = "invalid header name or value";
        // Reached only when the URL and headers are accepted, so a request refused for those
        // leaves no folder or file behind.
        if (refusal.empty() && downloadPath) {
            t->path = *downloadPath;
            t->tempPath = *downloadPath + ".part";
            std::error_code ec;
            const auto parent = std::filesystem::path(t->path).parent_path();
            // An error here is not checked, because the fopen below then fails and gives the
            // refusal.
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            t->file = std::fopen(t->tempPath.c_str(), "wb");
            if (!t->file) refusal = "cannot open " + t->tempPath + " for writing";
        }
        if (!refusal.empty()) {
            HttpResponse r;
            r.error = HttpError::Refused;
            r.errorMessage = refusal;
            // Queued as active, so IsActive stays true until the callback is delivered.
            completions_.push_back({id, std::move(r), std::move(t->onDone), true});
            return HttpHandle(weak_from_this(), id);
        }

        CURL* e = t->easy = curl_easy_init();
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        // Lets Poll get from a finished easy handle back to its Transfer. The address stays valid
        // because only the unique_ptr moves into the map.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // The first request may use http, but a redirect is followed only to https.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, t->userAgent.c_str());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        // Seconds become whole milliseconds, rounded: 1.2345 s gives 1235. With zero or less,
        // curl's default of no overall limit stays.
        if (request.timeoutSeconds > 0)
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0 + 0.5));
        for (const auto& [name, value] : request.headers)
            t->headerList = curl_slist_append(t->headerList, (name + ": " + value).c_str());
        if (request.method == HttpMethod::Post) {
            // Moved into the Transfer first because curl does not copy POSTFIELDS. The explicit
            // size lets the body contain zero bytes.
            t->uploadBody = std::move(request.body);
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->uploadBody.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->uploadBody.c_str());
            t->headerList = curl_slist_append(t->headerList, "Expect:");  // no 100-continue round trip
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
        // Only registers the transfer; it makes progress when Poll calls curl_multi_perform.
        curl_multi_add_handle(multi_, e);
        transfers_.emplace(id, std::move(t));
        return HttpHandle(weak_from_this(), id);
    }

    void Poll(int waitMs) {
        auto keepAlive = shared_from_this();  // a callback may destroy the owning HttpClient
        // Without transfers curl is skipped and there is no wait, but queued completions are still
        // delivered below.
        if (!transfers_.empty()) {
            int running = 0;
            if (waitMs > 0) curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* raw = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
                // The result is copied out now because msg is no longer valid once the handle is
                // removed from the multi handle.
                const CURLcode code = msg->data.result;
                auto it = transfers_.find(raw->id);
                if (it == transfers_.end()) continue;
                std::unique_ptr<Transfer> t = std::move(it->second);
                transfers_.erase(it);
                curl_multi_remove_handle(multi_, t->easy);
                // Must come before t is destroyed, since it reads the status from the easy handle
                // and closes the download.
                Finish(*t, code);
                completions_.push_back({t->id, std::move(t->response), std::move(t->onDone), true});
            }
        }
        // Deliver what had ended before this delivery began; a callback may cancel later ones or send more.
        std::vector<uint64_t> due;
        for (const auto& c : completions_) due.push_back(c.id);
        for (uint64_t id : due) {
            auto it = FindCompletion(id);
            if (it == completions_.end()) continue;  // cancelled by an earlier callback
            Completion c = std::move(*it);
            // Removed before the call, so the request is no longer active inside its own callback,
            // and changes the callback makes to the queue cannot upset an iterator in use.
            completions_.erase(it);
            if (c.onDone) c.onDone(c.response);
        }
    }

    bool IsActive(uint64_t id) const override {
        if (transfers_.count(id)) return true;
        for (const auto& c : completions_)
            if (c.id == id) return c.active;
        return false;
    }

    // Ends a running transfer but still owes its callback, which reports Aborted with the bytes
    // received so far. A request that has already ended keeps its real result.
    void Abort(uint64_t id) override {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        curl_multi_remove_handle(multi_, t->easy);
        HttpResponse r;
        r.error = HttpError::Aborted;
        r.errorMessage = "aborted";
        r.bytesReceived = t->response.bytesReceived;
        completions_.push_back({id, std::move(r), std::move(t->onDone), false});
    }

    // Unlike Abort, drops the request without ever running its callback, even when the result is
    // already queued. An unknown id does nothing.
    void Cancel(uint64_t id) override {
        auto it = transfers_.find(id);
        if (it != transfers_.end()) {
            // The handle must leave the multi handle before the Transfer's destructor frees it.
            curl_multi_remove_handle(multi_, it->second->easy);
            transfers_.erase(it);
        }
        auto c = FindCompletion(id);
        if (c != completions_.end()) completions_.erase(c);
    }

    // Gives 0 once the transfer has ended, even while its callback is still due.
    int64_t BytesReceived(uint64_t id) const override {
        auto it = transfers_.find(id);
        return it == transfers_.end() ? 0 : it->second->response.bytesReceived;
    }

    // Counts ended requests whose callback is still due, but not aborted ones, in line with
    // IsActive.
    size_t ActiveCount() const {
        size_t n = transfers_.size();
        for (const auto& c : completions_)
            if (c.active) ++n;
        return n;
    }

    void CancelAll() {
        for (auto& [id, t] : transfers_) curl_multi_remove_handle(multi_, t->easy);
        transfers_.clear();
        completions_.clear();
    }

private:
    struct Completion {
        uint64_t id;
        HttpResponse response;
        HttpCallback onDone;
        bool active;  // false once aborted: the request has ended, only its callback is still due
    };

    std::deque<Completion>::iterator FindCompletion(uint64_t id) {
        for (auto it = completions_.begin(); it != completions_.end(); ++it)
            if (it->id == id) return it;
        return completions_.end();
    }

    // Turns curl's result into the response's error and message, then settles the download file.
    // The HTTP status is stored only when curl succeeded.
    static void Finish(Transfer& t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse& r = t.response;
        if (code == CURLE_OK) {
            r.status = status;
            r.error = IsSuccessStatus(status) ? HttpError::None : HttpError::Http;
        } else if (t.tooLarge) {
            r.error = HttpError::Transport;
            r.errorMessage = "response body larger than " + std::to_string(t.maxBodyBytes) + " bytes";
            r.body.clear();
        } else if (t.writeFailed) {
            r.error = HttpError::Transport;
            r.errorMessage = "cannot write " + t.tempPath;
        } else {
            r.error = MapCurlCode(code);
            // Curl may leave the buffer empty, in which case its general text for the code is
            // used.
            r.errorMessage = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code);
        }
        if (t.file) {
            // Closed before the file is judged, because buffered data may fail to reach the disk
            // only at this point.
            const bool closed = std::fclose(t.file) == 0;
            // Stops the destructor from closing the file a second time.
            t.file = nullptr;
            std::error_code ec;
            const bool keep = r.error == HttpError::None && status >= 200 && status <= 299 && closed;
            if (keep) std::filesystem::rename(t.tempPath, t.path, ec);
            if (!keep || ec) std::filesystem::remove(t.tempPath, ec);
            // A status outside 200 to 299 gives no file and becomes an Http error; a failed close
            // becomes Transport.
            if (r.error == HttpError::None && !keep) {
                r.error = closed ? HttpError::Http : HttpError::Transport;
                if (!closed) r.errorMessage = "cannot write " + t.tempPath;
            } else if (keep && ec) {
                r.error = HttpError::Transport;
                r.errorMessage = "cannot rename " + t.tempPath + " to " + t.path + ": " + ec.message();
            }
        }
    }

    CURLM* multi_ = nullptr;
    uint64_t lastId_ = 0;
    // An id is in this map or in completions_, never in both; leaving here by ending or aborting
    // moves it there.
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::deque<Completion> completions_;
};

HttpClient::HttpClient() : impl_(std::make_shared<Impl>()) {}

HttpClient::~HttpClient() {
    // Poll may still hold Impl when a callback destroys the client. Emptying both containers makes
    // that Poll find none of the remaining due ids, so no further callback runs.
    impl_->CancelAll();
}

HttpHandle HttpClient::Send(HttpRequest request, HttpCallback onDone) {
    return impl_->Start(std::move(request), std::move(onDone), nullptr);
}

HttpHandle HttpClient::Download(HttpRequest request, std::string path, HttpCallback onDone) {
    request.method = HttpMethod::Get;
    // The pointer to the local path is enough, since Start copies the text before it returns.
    return impl_->Start(std::move(request), std::move(onDone), &path);
}

void HttpClient::Poll(int waitMs) {
    impl_->Poll(waitMs);
}

size_t HttpClient::ActiveCount() const {
    return impl_->ActiveCount();
}

void HttpClient::CancelAll() {
    impl_->CancelAll();
}

}  // namespace plat
