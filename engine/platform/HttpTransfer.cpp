/*
 * Prepares libcurl handles for GET requests and words its failures. The caller adds its own
 * callbacks and limits to the handle, then runs the transfer; the handle cleans itself up when it
 * goes out of scope.
 */
#include "engine/platform/HttpTransfer.h"

#include <mutex>

namespace engine {

namespace {

constexpr long kMostRedirects = 5;

void initialiseCurlOnce()
{
    static std::once_flag once;
    // Handles may be requested from several threads, and the global set-up has to finish once
    // before the first of them is made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlEasyHandle makeCurlGet(const std::string& url, long connectTimeoutMilliseconds)
{
    initialiseCurlOnce();
    CurlEasyHandle handle(curl_easy_init());
    if (!handle) {
        return handle;
    }
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Worker threads must not get the alarm signals libcurl would otherwise use for name look-up time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Set apart from the first request's protocols, so a redirect cannot lead to another scheme
    // such as file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMilliseconds);
    return handle;
}

std::string describeCurlError(CURLcode code, const char* detail)
{
    std::string text = curl_easy_strerror(code);
    if (detail && *detail) {
        text += ": ";
        text += detail;
    }
    return text;
}

} // namespace engine
