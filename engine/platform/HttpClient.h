// The HTTP client: GET requests run one after another on a worker thread of the client's own, and each reply
// is handed to the request's callback on the main thread (through the main-thread queue). A reply succeeds when
// the transfer completed and the status is 2xx. The caller sets the connect time-out; the total time-out and the
// largest body accepted are the engine's own limits (settable for tests and special callers). https
// certificates are always verified.
#pragma once

#include "engine/base/Ref.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

using HttpResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

class HttpRequest : public Ref {
public:
    HttpRequest() = default;
    ENGINE_CREATE_FUNC(HttpRequest)
    bool init() { return true; }

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    void setResponseCallback(HttpResponseCallback callback) { _callback = std::move(callback); }
    const HttpResponseCallback& getResponseCallback() const { return _callback; }

private:
    std::string _url;
    std::string _tag;
    HttpResponseCallback _callback;
};

class HttpResponse : public Ref {
public:
    // Takes over one reference to the request.
    explicit HttpResponse(HttpRequest* request) : _request(request) {}
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _succeeded; }
    // The HTTP status, or 0 when no reply arrived.
    long getResponseCode() const { return _responseCode; }
    // The body as it came (cut short when it grew past the limit).
    const std::vector<char>* getResponseData() const { return &_data; }
    // Why the reply failed; empty on success.
    const std::string& getErrorBuffer() const { return _error; }

private:
    friend class HttpClient;
    HttpRequest* _request;
    bool _succeeded = false;
    long _responseCode = 0;
    std::vector<char> _data;
    std::string _error;
};

class HttpClient {
public:
    static constexpr int kDefaultConnectTimeoutSeconds = 30;
    static constexpr int kDefaultTotalTimeoutSeconds = 60;
    static constexpr std::size_t kDefaultMaxBodyBytes = 16u << 20;

    static HttpClient* getInstance();
    // Stops the worker (a transfer under way is abandoned and its callback never runs) and releases the
    // requests still waiting. Main thread only.
    static void destroyInstance();

    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const { return _connectTimeoutSeconds; }
    void setTotalTimeout(int seconds);
    int getTotalTimeout() const { return _totalTimeoutSeconds; }
    void setMaxBodyBytes(std::size_t bytes) { _maxBodyBytes = bytes; }
    std::size_t getMaxBodyBytes() const { return _maxBodyBytes; }

    // Retains the request until its callback has run. Main thread.
    void send(HttpRequest* request);

private:
    HttpClient();
    ~HttpClient();
    void workerLoop();
    HttpResponse* perform(HttpRequest* request);

    std::atomic<int> _connectTimeoutSeconds{kDefaultConnectTimeoutSeconds};
    std::atomic<int> _totalTimeoutSeconds{kDefaultTotalTimeoutSeconds};
    std::atomic<std::size_t> _maxBodyBytes{kDefaultMaxBodyBytes};
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<HttpRequest*> _waiting;
    std::atomic<bool> _stopping{false};
    std::thread _worker;
};

} // namespace engine
