#pragma once
// A small HTTP/1.1 server for tests, listening on 127.0.0.1 on a port the
// system picks. Routes answer with canned replies, optionally after a delay,
// as garbage, by closing the connection, or with a huge streamed body.
// Unknown paths answer 404. Stops (and joins its threads) in the destructor.
#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
  public:
    struct Reply {
        enum class Kind {
            Normal,  // status line, headers, body
            Garbage, // bytes that are not HTTP at all, then close
            Close,   // close the connection without answering
            Huge,    // a 200 with Content-Length hugeBytes, streamed until the peer gives up
        };
        Kind kind = Kind::Normal;
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        double delaySeconds = 0.0; // wait before answering (ends early when the server stops)
        std::size_t hugeBytes = 0;
        bool announceLength = true; // Huge without Content-Length ends the body by closing

        static Reply ok(std::string body) {
            Reply r;
            r.body = std::move(body);
            return r;
        }
        static Reply withStatus(int code, std::string body = {}) {
            Reply r;
            r.status = code;
            r.body = std::move(body);
            return r;
        }
        static Reply delayed(double seconds, std::string body = {}) {
            Reply r;
            r.delaySeconds = seconds;
            r.body = std::move(body);
            return r;
        }
        static Reply garbage() {
            Reply r;
            r.kind = Kind::Garbage;
            return r;
        }
        static Reply closed() {
            Reply r;
            r.kind = Kind::Close;
            return r;
        }
        static Reply huge(std::size_t bytes, bool announceLength = true) {
            Reply r;
            r.kind = Kind::Huge;
            r.hugeBytes = bytes;
            r.announceLength = announceLength;
            return r;
        }
    };

    struct Received {
        std::string method;
        std::string target; // path with query
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
    };

    LoopbackHttpServer(); // starts listening; check isRunning()
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool isRunning() const { return listenFd_ >= 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;

    using Handler = std::function<Reply(const Received&)>;
    // A route matches the exact target, or the path without its query. A later
    // route for the same path replaces the earlier one.
    void route(const std::string& path, Reply reply);
    // The reply is computed per request (runs on a server thread).
    void route(const std::string& path, Handler handler);
    std::vector<Received> received() const;
    std::size_t bytesSent() const { return bytesSent_.load(); }

    // A local port with nothing listening on it (a connection is refused).
    static int refusedPort();

  private:
    void acceptLoop();
    void serve(int fd);
    Reply lookup(const Received& request) const;
    bool waitStopping(double seconds) const;

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> bytesSent_{0};
    mutable std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::vector<Received> received_;
    std::vector<std::thread> connections_;
    std::vector<int> openFds_;
    std::thread acceptThread_;
};

} // namespace testsupport
