// A small HTTP server on 127.0.0.1 for the network tests: fixed replies by path, an optional delay before
// answering, one connection at a time. It stops (and stops waiting) when destroyed.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net_test {

struct CannedReply {
    int status = 200;
    std::string body;
    // Milliseconds to wait before answering.
    int delayMilliseconds = 0;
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
    void sendAll(int client, const std::string& bytes);

    int _listenFd = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::map<std::string, CannedReply> _replies;
    std::vector<std::string> _requests;
    std::thread _thread;
};

} // namespace net_test
