// What the HTTP client and the package downloader share of libcurl: the one-time global set-up and an easy handle
// configured the same way for both (http and https only, certificates verified, a few redirects, no signals).
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine {

struct CurlEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasyHandle = std::unique_ptr<CURL, CurlEasyDeleter>;

// A handle for a GET of url, or null when libcurl cannot make one.
CurlEasyHandle makeCurlGet(const std::string& url, long connectTimeoutMilliseconds);

// A short text for a failed transfer: libcurl's message, with its detail when there is one.
std::string describeCurlError(CURLcode code, const char* detail);

} // namespace engine
