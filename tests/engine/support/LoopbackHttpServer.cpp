/*
 * Serves canned or computed HTTP replies to tests over real loopback sockets. One thread accepts
 * connections and starts a further thread for each, which reads one request, records it, looks up
 * its route, answers and closes. The mutex guards the routes, the recorded requests and the list
 * of open sockets, while the stop flag and byte counter are atomic. Shutdown depends on order: the
 * accept thread ends first, then the open sockets are shut down, and then the connection threads
 * are joined.
 */
#include "tests/engine/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace testsupport {

namespace {

// Codes not listed still get a phrase, so 418 is sent as "418 Status".
const char* reasonFor(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Changes only ASCII letters, whatever the locale.
std::string lower(std::string s) {
    for (char& c : s)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// Also drops a carriage return at the end: " 42 \r" gives "42".
std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

// Each early return leaves listenFd_ at -1, so isRunning() stays false and no thread is started.
LoopbackHttpServer::LoopbackHttpServer() {
    if (::pipe(wakePipe_) != 0) return;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below reads back the choice.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return;
    }
    port_ = ntohs(addr.sin_port);
    // Set before the thread starts, because acceptLoop reads it without a lock.
    listenFd_ = fd;
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // The accept thread sleeps in poll without a timeout, so the flag alone would not wake it.
    if (wakePipe_[1] >= 0) {
        char c = 'x';
        [[maybe_unused]] ssize_t n = ::write(wakePipe_[1], &c, 1);
    }
    // After this join no socket or connection thread can be added.
    if (acceptThread_.joinable()) acceptThread_.join();
    {
        // Unblocks connection threads waiting in recv or send.
        std::lock_guard<std::mutex> lock(mutex_);
        for (int fd : openFds_)
            ::shutdown(fd, SHUT_RDWR);
    }
    // Joined without the mutex, which each serve call needs in order to finish.
    for (auto& t : connections_)
        t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    for (int p : wakePipe_)
        if (p >= 0) ::close(p);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::route(const std::string& path, Reply reply) {
    // Naming Handler picks the other overload.
    route(path, Handler([reply](const Received&) { return reply; }));
}

void LoopbackHttpServer::route(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(handler);
}

std::vector<LoopbackHttpServer::Received> LoopbackHttpServer::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

int LoopbackHttpServer::refusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Port 1 is the fallback when no port could be obtained.
    int port = 1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd); // bound but never listening: the port is free and refuses connections
    return port;
}

// The handler is copied under the lock and called after it is released, so it may itself call
// route() or received(), and a slow one does not hold up other connections.
LoopbackHttpServer::Reply LoopbackHttpServer::lookup(const Received& request) const {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = routes_.find(request.target);
        // The exact target goes first: "/a?x=1" is tried whole, then as "/a".
        if (it == routes_.end()) it = routes_.find(request.target.substr(0, request.target.find('?')));
        if (it != routes_.end()) handler = it->second;
    }
    return handler ? handler(request) : Reply::withStatus(404, "not found");
}

// Returns true as soon as the server stops, checked about every 5 ms, and false once the time has
// passed.
bool LoopbackHttpServer::waitStopping(double seconds) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return stopping_;
}

void LoopbackHttpServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // The byte is left in the pipe, since the loop ends here for good.
        if (stopping_ || (fds[1].revents & POLLIN)) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        // Listed before its thread starts, so the destructor can unblock it and serve can remove
        // it.
        openFds_.push_back(fd);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackHttpServer::serve(int fd) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error instead of a signal that would end the test process. The counter includes headers.
    auto sendAll = [&](const char* data, std::size_t size) {
        while (size > 0) {
            ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytesSent_ += std::size_t(n);
            data += n;
            size -= std::size_t(n);
        }
        return true;
    };

    std::string in;
    char buf[8192];
    std::size_t headerEnd = std::string::npos;
    // Reads up to the blank line after the headers, and stops asking for more once 1 MiB has
    // arrived without one.
    while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos && in.size() < (1u << 20)) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        in.append(buf, std::size_t(n));
    }

    Received req;
    if (headerEnd != std::string::npos) {
        std::string head = in.substr(0, headerEnd);
        std::size_t lineEnd = head.find("\r\n");
        std::string requestLine = head.substr(0, lineEnd);
        std::size_t sp1 = requestLine.find(' ');
        std::size_t sp2 = requestLine.find(' ', sp1 + 1);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from
        // 4. Without a second space it runs to the end of the line.
        if (sp1 != std::string::npos) {
            req.method = requestLine.substr(0, sp1);
            req.target =
                requestLine.substr(sp1 + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp1 - 1);
        }
        std::size_t contentLength = 0;
        std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            std::size_t end = head.find("\r\n", pos);
            if (end == std::string::npos) end = head.size();
            std::string line = head.substr(pos, end - pos);
            // Splits at the first colon only, so a value such as host:port stays whole.
            std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = trim(line.substr(0, colon));
                std::string value = trim(line.substr(colon + 1));
                // The name is compared in lower case but stored as it was sent.
                if (lower(name) == "content-length") contentLength = std::strtoul(value.c_str(), nullptr, 10);
                req.headers.emplace_back(name, value);
            }
            pos = end + 2;
        }
        // The reads above may already have taken in some of the body; the rest is fetched until
        // the announced length is reached or the peer stops.
        req.body = in.substr(headerEnd + 4);
        while (req.body.size() < contentLength) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.body.append(buf, std::size_t(n));
        }
        // Recorded before the answer, so a test that has its reply also finds the request. The
        // lock must end with this block, because lookup takes the same mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(req);
    }

    Reply reply = lookup(req);
    bool stopped = reply.delaySeconds > 0 && waitStopping(reply.delaySeconds);
    // A request without a complete header, or a stop during the delay, gets no answer, only the
    // close.
    if (!stopped && headerEnd != std::string::npos) {
        switch (reply.kind) {
        case Reply::Kind::Normal: {
            std::string out =
                "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonFor(reply.status) + "\r\n";
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
            for (const auto& [name, value] : reply.headers)
                out += name + ": " + value + "\r\n";
            out += "\r\n" + reply.body;
            sendAll(out.data(), out.size());
            break;
        }
        case Reply::Kind::Garbage: {
            static const char kJunk[] = "\x01\x02 this is not a status line \xff\xfe\r\n\r\n\x00zz";
            // sizeof is used because the text has a zero byte inside, where strlen would end; the
            // 1 is the final terminator.
            sendAll(kJunk, sizeof kJunk - 1);
            break;
        }
        case Reply::Kind::Close:
            break;
        case Reply::Kind::Huge: {
            std::string out = "HTTP/1.1 200 OK\r\n";
            if (reply.announceLength) out += "Content-Length: " + std::to_string(reply.hugeBytes) + "\r\n";
            out += "Connection: close\r\n\r\n";
            if (!sendAll(out.data(), out.size())) break;
            // One block is sent repeatedly, so a huge body never sits in memory: 100000 bytes go
            // out as 65536 and 34464.
            std::vector<char> chunk(64 * 1024, 'x');
            std::size_t left = reply.hugeBytes;
            while (left > 0 && !stopping_) {
                std::size_t n = std::min(left, chunk.size());
                if (!sendAll(chunk.data(), n)) break;
                left -= n;
            }
            break;
        }
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Removed before the close and under the lock, so the destructor cannot shut down a descriptor
    // number that has since been reused.
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    ::close(fd);
}

} // namespace testsupport
