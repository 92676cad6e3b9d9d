// A small HTTP server on 127.0.0.1 for the network tests: fixed replies by path, an optional delay before
// answering, and the ways a bad server sends a body (a trickle, a false length, no end, a stall). One connection
// at a time. It stops (and stops waiting) when destroyed.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace net_test {

struct CannedReply {
    int status = 200;
    std::string body;
    // Milliseconds to wait before answering.
    int delayMilliseconds = 0;
    // The body goes out this many bytes at a time with a pause after each piece; all at once when 0.
    std::size_t pieceBytes = 0;
    int pauseMilliseconds = 0;
    // The Content-Length announced in place of the body's own.
    std::optional<std::size_t> contentLength = std::nullopt;
    // No length is announced and the body is sent again and again, until the client goes.
    bool endless = false;
    // After the body the connection stays open, silent, until the client goes.
    bool holdOpen = false;
    // Sent as the Location header when not empty.
    std::string location = std::string();
};

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool isListening() const { return _listenFd >= 0; }
    // Paths without a reply get 404.
    void setReply(const std::string& path, CannedReply reply);
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;
    // Request targets (path and query) in the order they came.
    std::vector<std::string> requests() const;

private:
    void serve();
    void answer(int client);
    // False when the client has gone or the server stops.
    bool sendAll(int client, const std::string& bytes);
    bool pause(int milliseconds);
    void waitForClientToGo(int client);

    int _listenFd = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::map<std::string, CannedReply> _replies;
    std::vector<std::string> _requests;
    std::thread _thread;
};

} // namespace net_test
