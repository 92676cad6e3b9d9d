/*
 * Runs one background thread that accepts a connection, reads the request head, looks up the reply
 * by path and sends it as that reply prescribes. The test's thread and the server's share the
 * replies and the request log under one mutex. Each wait for a connection, for data or for a delay
 * is cut into short slices that check the stop flag, which lets the destructor join the thread
 * soon after setting it.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace net_test {

namespace {

constexpr int kPollMilliseconds = 20;
constexpr std::size_t kLargestRequest = 16 * 1024;

const char* reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one, for url().
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return;
    }
    _listenFd = fd;
    _port = ntohs(address.sin_port);
    // The thread starts last, once the descriptor and port it relies on are set. After a failure
    // above there is no thread and _listenFd stays -1.
    _thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The flag must be set before the join, or serve() would never return; the listening socket is
    // closed only after the thread has stopped using it.
    _stopping = true;
    if (_thread.joinable()) {
        _thread.join();
    }
    if (_listenFd >= 0) {
        ::close(_listenFd);
    }
}

void LocalHttpServer::setReply(const std::string& path, CannedReply reply)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _replies[path] = std::move(reply);
}

std::string LocalHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<std::string> LocalHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

void LocalHttpServer::serve()
{
    while (!_stopping) {
        pollfd waiting{_listenFd, POLLIN, 0};
        // A timeout or an error returns to the loop condition, so a stop is noticed within about
        // 20 ms even when no client comes.
        if (::poll(&waiting, 1, kPollMilliseconds) <= 0) {
            continue;
        }
        int client = ::accept(_listenFd, nullptr, nullptr);
        if (client >= 0) {
            answer(client);
            ::close(client);
        }
    }
}

void LocalHttpServer::answer(int client)
{
    std::string request;
    char buffer[1024];
    // Reads until the blank line that ends the headers; a request body is not waited for. The size
    // is checked before each read, so the buffer can pass the limit by less than one 1024-byte
    // read.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kLargestRequest && !_stopping) {
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, kPollMilliseconds) <= 0) {
            continue;
        }
        ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        request.append(buffer, std::size_t(got));
    }
    std::size_t targetStart = request.find(' ');
    std::size_t targetEnd = request.find(' ', targetStart + 1);
    if (targetStart == std::string::npos || targetEnd == std::string::npos) {
        return;
    }
    std::string target = request.substr(targetStart + 1, targetEnd - targetStart - 1);
    // For "GET /a?x=1 HTTP/1.1" the target is "/a?x=1" and the path "/a". Without a '?', find
    // gives npos and substr keeps the whole target.
    std::string path = target.substr(0, target.find('?'));
    CannedReply reply{404, "missing", 0};
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The full target is logged before the delay, so requests() shows it while the client
        // still waits. The reply is copied so that the lock is not held during the slow sending.
        _requests.push_back(target);
        auto found = _replies.find(path);
        if (found != _replies.end()) {
            reply = found->second;
        }
    }
    if (!pause(reply.delayMilliseconds)) {
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) + "\r\n";
    if (!reply.location.empty()) {
        head += "Location: " + reply.location + "\r\n";
    }
    if (!reply.endless) {
        head += "Content-Length: " + std::to_string(reply.contentLength.value_or(reply.body.size())) + "\r\n";
    }
    if (!sendAll(client, head + "Connection: close\r\n\r\n")) {
        return;
    }
    // A 10-byte body with pieceBytes 4 goes out as 4, 4 and 2 bytes. The minimum of 1 keeps the
    // step above zero for an empty body.
    const std::size_t piece = reply.pieceBytes > 0 ? reply.pieceBytes : std::max<std::size_t>(reply.body.size(), 1);
    do {
        for (std::size_t at = 0; at < reply.body.size(); at += piece) {
            if (!sendAll(client, reply.body.substr(at, piece)) || !pause(reply.pauseMilliseconds)) {
                return;
            }
        }
    } while (reply.endless && !reply.body.empty());
    if (reply.holdOpen) {
        waitForClientToGo(client);
    }
}

bool LocalHttpServer::pause(int milliseconds)
{
    // With 0 milliseconds the loop is skipped and only the stop flag decides the result.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        if (_stopping) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, kPollMilliseconds)));
    }
    return !_stopping;
}

void LocalHttpServer::waitForClientToGo(int client)
{
    char buffer[256];
    while (!_stopping) {
        pollfd readable{client, POLLIN, 0};
        // Bytes the client still sends are read and dropped; a recv of 0 (closed) or below (error)
        // means it has gone.
        if (::poll(&readable, 1, kPollMilliseconds) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0) {
            return;
        }
    }
}

bool LocalHttpServer::sendAll(int client, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size() && !_stopping) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed
        // connection an error return; a SIGPIPE would by default end the whole test program.
        ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += std::size_t(n);
    }
    return !_stopping;
}

} // namespace net_test
