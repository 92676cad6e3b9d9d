/*
 * Runs queued GET requests on one worker thread and sends each finished response back through the
 * main-thread queue. One reference travels with a request: send takes it, perform hands it to the
 * HttpResponse, and the response's destructor gives it back. The waiting list is guarded by
 * _mutex, while the limits and the stop flag are atomics that the worker reads without it.
 * Reference counts are changed on the main thread only, so the worker posts even undelivered
 * responses there.
 */
#include "engine/platform/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/HttpTransfer.h"
#include "engine/platform/ThreadNaming.h"

namespace engine {

namespace {

constexpr const char* kTag = "http";

// Has no lock: creation, destruction and the check before a callback all have to happen on the
// main thread.
HttpClient* s_instance = nullptr;

struct Transfer {
    std::vector<char>* body;
    std::size_t limit;
    bool oversized = false;
    const std::atomic<bool>* stopping;
};

size_t appendBody(char* bytes, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t length = size * count;
    // A piece that would pass the limit is dropped whole. With a limit of 100 and 90 bytes stored,
    // a piece of 16 would make 106, so the body stays at 90; returning 0 makes libcurl abort the
    // transfer.
    if (transfer->body->size() + length > transfer->limit) {
        transfer->oversized = true;
        return 0;
    }
    transfer->body->insert(transfer->body->end(), bytes, bytes + length);
    return length;
}

int abortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero result makes libcurl abort, so shutdown need not wait for the time-out.
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

} // namespace

HttpResponse::~HttpResponse()
{
    if (_request) {
        _request->release();
    }
}

HttpClient* HttpClient::getInstance()
{
    if (!s_instance) {
        s_instance = new HttpClient();
    }
    return s_instance;
}

void HttpClient::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// _worker is the last member declared, so the thread starts after the mutex, queue and flags it
// uses have been built.
HttpClient::HttpClient() : _worker([this] { workerLoop(); }) {}

HttpClient::~HttpClient()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        _stopping = true;
    }
    _wake.notify_all();
    _worker.join();
    // No lock is needed after the join. Requests still queued hold the reference taken by send.
    for (HttpRequest* request : _waiting) {
        request->release();
    }
}

void HttpClient::setTimeoutForConnect(int seconds)
{
    _connectTimeoutSeconds = seconds > 0 ? seconds : kDefaultConnectTimeoutSeconds;
}

void HttpClient::setTotalTimeout(int seconds)
{
    _totalTimeoutSeconds = seconds > 0 ? seconds : kDefaultTotalTimeoutSeconds;
}

void HttpClient::send(HttpRequest* request)
{
    if (!request) {
        return;
    }
    request->retain();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _waiting.push_back(request);
    }
    _wake.notify_one();
}

void HttpClient::workerLoop()
{
    setCurrentThreadName("http");
    for (;;) {
        HttpRequest* request = nullptr;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_waiting.empty(); });
            if (_stopping) {
                return;
            }
            request = _waiting.front();
            _waiting.pop_front();
        }
        // The response is handed over whole; only the main thread touches reference counts.
        HttpResponse* response = perform(request);
        if (_stopping) {
            // The client is going away: the main thread deletes what was not delivered.
            MainThreadQueue::getInstance().post([response] { response->release(); });
            return;
        }
        MainThreadQueue::getInstance().post([client = this, response] {
            const HttpResponseCallback& callback = response->getHttpRequest()->getResponseCallback();
            // The client may have been destroyed before this runs, so its pointer is only compared
            // here, not followed.
            if (s_instance == client && callback) {
                callback(client, response);
            }
            response->release();
        });
    }
}

HttpResponse* HttpClient::perform(HttpRequest* request)
{
    auto* response = new HttpResponse(request);
    const std::string& url = request->getUrl();
    CurlEasyHandle handle = makeCurlGet(url, long(_connectTimeoutSeconds.load()) * 1000);
    if (!handle) {
        response->_error = "cannot start a transfer";
        logTagged(kTag, "GET %s failed: %s", url.c_str(), response->_error.c_str());
        return response;
    }
    Transfer transfer{&response->_data, _maxBodyBytes.load(), false, &_stopping};
    char detail[CURL_ERROR_SIZE] = {};
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(_totalTimeoutSeconds.load()) * 1000);
    // Refuses a reply whose announced length is too large; appendBody catches one that grows past
    // the limit without announcing it.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(transfer.limit));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress function only when NOPROGRESS is off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response->_responseCode);
    // Tested first, because an abort from appendBody arrives as a general write error that would
    // hide the real cause.
    if (transfer.oversized || code == CURLE_FILESIZE_EXCEEDED) {
        response->_error = "the reply is larger than " + std::to_string(transfer.limit) + " bytes";
    } else if (code != CURLE_OK) {
        response->_error = describeCurlError(code, detail);
    } else if (response->_responseCode < 200 || response->_responseCode > 299) {
        response->_error = "HTTP status " + std::to_string(response->_responseCode);
    } else {
        response->_succeeded = true;
    }
    if (!response->_succeeded) {
        logTagged(kTag, "GET %s failed: %s", url.c_str(), response->_error.c_str());
    }
    return response;
}

} // namespace engine
