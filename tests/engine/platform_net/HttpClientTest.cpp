// The HTTP client against a server on 127.0.0.1: replies of every kind delivered on the main thread, the engine's
// limits, and a client that goes away with a request under way.
#include "support/LocalHttpServer.h"
#include "support/NetTestSupport.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/HttpClient.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using namespace engine;
using net_test::CannedReply;

// Carries one response out of the request's callback, so a test can check it after the pump has
// returned. get() fills it inside the callback, and onMainThread is taken there too, since it has
// to tell which thread the callback ran on, not which thread checks it.
struct Reply {
    bool succeeded;
    long status;
    std::string body;
    std::string error;
    bool onMainThread;
    std::string tag;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callback in get() asks isMainThread(), so the thread is marked before a test can
        // send anything.
        markMainThread();
        ASSERT_TRUE(server.isListening());
    }
    void TearDown() override
    {
        // The queue is run after the client is gone, so work posted up to that point is used up
        // here and does not run in the next test. The pool is cleared last, once those callbacks
        // are done.
        HttpClient::destroyInstance();
        MainThreadQueue::getInstance().runAll();
        AutoreleasePool::getInstance().clear();
    }

    // Sends a GET and waits for its reply.
    std::optional<Reply> get(const std::string& url)
    {
        std::optional<Reply> reply;
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag("probe");
        request->setResponseCallback([&](HttpClient* client, HttpResponse* response) {
            EXPECT_EQ(client, HttpClient::getInstance());
            // Built from the range, not from a C string, so a zero byte would not cut the body
            // short.
            const std::vector<char>& data = *response->getResponseData();
            reply = Reply{response->isSucceed(), response->getResponseCode(), std::string(data.begin(), data.end()),
                          response->getErrorBuffer(), isMainThread(), response->getHttpRequest()->getTag()};
        });
        HttpClient::getInstance()->send(request);
        // An ASSERT cannot be used in a function that returns a value. If no reply comes, this
        // records the failure and an empty optional goes back, which is why callers assert on the
        // reply before reading it.
        EXPECT_TRUE(net_test::pumpMainThreadUntil([&] { return reply.has_value(); })) << url;
        return reply;
    }

    net_test::LocalHttpServer server;
};

TEST_F(HttpClientTest, RepliesOfEveryKindArriveOnTheMainThread)
{
    struct Case {
        const char* what;
        CannedReply reply;
        bool succeeded;
        long status;
        const char* errorFragment;
    };
    const Case cases[] = {
        {"success", {200, "{\"version_info\":[]}", 0}, true, 200, ""},
        {"empty success", {204, "", 0}, true, 204, ""},
        {"not found", {404, "no such file", 0}, false, 404, "404"},
        {"server error", {500, "broken", 0}, false, 500, "500"},
        {"a redirect with no place to go", {302, "{\"version_info\":[]}", 0}, false, 302, "302"},
    };
    for (const Case& c : cases) {
        // The reply is set for the bare path but asked for with a query: the server has to match
        // on the path alone, while its request list keeps the query, as the last check of this
        // test expects.
        server.setReply("/file", c.reply);
        std::optional<Reply> reply = get(server.url("/file?r=12345"));
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->succeeded, c.succeeded) << c.what;
        EXPECT_EQ(reply->status, c.status) << c.what;
        // The body is expected for failed statuses too: the 404 case must still deliver "no such
        // file".
        EXPECT_EQ(reply->body, c.reply.body) << c.what;
        EXPECT_NE(reply->error.find(c.errorFragment), std::string::npos) << c.what << ": " << reply->error;
        EXPECT_EQ(reply->error.empty(), c.succeeded) << c.what;
        EXPECT_TRUE(reply->onMainThread) << c.what;
        EXPECT_EQ(reply->tag, "probe") << c.what;
    }
    EXPECT_EQ(server.requests().back(), "/file?r=12345");
}

TEST_F(HttpClientTest, TotalTimeOutEndsASilentServer)
{
    HttpClient::getInstance()->setTotalTimeout(1);
    server.setReply("/slow", {200, "late", 4000});
    // Has to exist before the request is sent, or the failure would be logged with nothing
    // capturing it.
    LogCapture capture;
    std::optional<Reply> reply = get(server.url("/slow"));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->succeeded);
    EXPECT_EQ(reply->status, 0);
    EXPECT_TRUE(capture.contains("GET " + server.url("/slow") + " failed"));
}

TEST_F(HttpClientTest, BodiesPastTheLimitFail)
{
    HttpClient::getInstance()->setMaxBodyBytes(1000);
    // The limit itself still fits: 1000 bytes succeed, 1001 is the smallest size that fails, and
    // 200000 is far past it.
    const std::pair<std::size_t, bool> sizes[] = {{1000, true}, {1001, false}, {200000, false}};
    for (const auto& [size, fits] : sizes) {
        server.setReply("/big", {200, std::string(size, 'x'), 0});
        std::optional<Reply> reply = get(server.url("/big"));
        ASSERT_TRUE(reply) << size;
        EXPECT_EQ(reply->succeeded, fits) << size;
        // Holds for failed requests as well: what is left of a body that is too large may not
        // exceed the limit either.
        EXPECT_LE(reply->body.size(), 1000u) << size;
        if (!fits) {
            EXPECT_NE(reply->error.find("larger than 1000 bytes"), std::string::npos) << reply->error;
        }
    }
}

TEST_F(HttpClientTest, NoServerAndOtherSchemesFailWithoutAStatus)
{
    HttpClient::getInstance()->setTimeoutForConnect(3);
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForConnect(), 3);
    // A port nothing listens on: the server of another fixture, already gone.
    std::string closedUrl;
    {
        net_test::LocalHttpServer gone;
        closedUrl = gone.url("/x");
    }
    // The three fail for different reasons: a refused connection, a scheme other than http, and
    // text that is no URL. The file exists on many Linux systems, so the empty body shows it was
    // not read.
    for (const std::string& url : {closedUrl, std::string("file:///etc/hostname"), std::string("not a url")}) {
        std::optional<Reply> reply = get(url);
        ASSERT_TRUE(reply) << url;
        EXPECT_FALSE(reply->succeeded) << url;
        EXPECT_EQ(reply->status, 0) << url;
        EXPECT_TRUE(reply->body.empty()) << url;
    }
}

TEST_F(HttpClientTest, RequestsAreAnsweredInTheOrderSent)
{
    // The first reply is held back and the second is not, so if answers were delivered as they
    // became ready, "b" would come before "a".
    server.setReply("/a", {200, "a", 100});
    server.setReply("/b", {200, "b", 0});
    std::vector<std::string> bodies;
    for (const char* path : {"/a", "/b", "/a"}) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server.url(path));
        request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
            const std::vector<char>& data = *response->getResponseData();
            bodies.emplace_back(data.begin(), data.end());
        });
        HttpClient::getInstance()->send(request);
    }
    ASSERT_TRUE(net_test::pumpMainThreadUntil([&] { return bodies.size() == 3; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(HttpClientTest, ClientDestroyedMeanwhileCallsNothing)
{
    server.setReply("/slow", {200, "late", 3000});
    int calls = 0;
    for (int i = 0; i < 2; ++i) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server.url("/slow"));
        request->setResponseCallback([&](HttpClient*, HttpResponse*) { ++calls; });
        HttpClient::getInstance()->send(request);
    }
    // Waits until the server has seen a request, so the client is destroyed with one really under
    // way and not merely queued.
    ASSERT_TRUE(net_test::pumpMainThreadUntil([&] { return !server.requests().empty(); }));
    HttpClient::destroyInstance();
    // Gives any callback already posted its chance to run; without this a count of 0 would prove
    // little.
    MainThreadQueue::getInstance().runAll();
    EXPECT_EQ(calls, 0);
}

// An https server with a certificate nobody vouches for, run by python3 for the test's duration.
class UntrustedHttpsServer {
public:
    // Writes the script, makes the certificate, starts the server and reads its process id and
    // port from the pipe. A step that fails leaves _pid at 0, which isRunning() reports.
    UntrustedHttpsServer()
    {
        // Port 0 lets the system pick a free one, so the script has to print it. The flush matters
        // because output to a pipe is buffered and the reader would wait for it forever.
        _dir.write("serve.py", R"(import http.server, os, ssl, sys
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", "6")
        self.end_headers()
        self.wfile.write(b"secret")
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1] + "/cert.pem", sys.argv[1] + "/key.pem")
server.socket = context.wrap_socket(server.socket, server_side=True)
print(os.getpid(), server.server_address[1], flush=True)
server.serve_forever()
)");
        const std::string dir = _dir.path().string();
        std::string makeCertificate = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                      "-addext subjectAltName=IP:127.0.0.1 -keyout " + dir + "/key.pem -out " +
                                      dir + "/cert.pem >/dev/null 2>&1";
        if (std::system(makeCertificate.c_str()) != 0) {
            return;
        }
        // With exec, python takes the place of the shell that popen starts.
        _process = ::popen(("exec python3 " + dir + "/serve.py " + dir).c_str(), "r");
        // Blocks until the script prints its line, which it does once its socket is listening. If
        // python ends early, fewer than two numbers are read and _pid is reset, as the first may
        // already have been stored.
        if (_process && std::fscanf(_process, "%d %d", &_pid, &_port) != 2) {
            _pid = 0;
        }
    }
    ~UntrustedHttpsServer()
    {
        // A pid of 0 would send the signal to the test's own process group. The signal comes
        // before pclose, which waits for the child to end, and the script serves forever.
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
        }
        if (_process) {
            ::pclose(_process);
        }
    }
    bool isRunning() const { return _pid > 0; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(_port) + "/version_info.json"; }

private:
    // Destroyed after the destructor's body, so the directory outlasts the server that uses it.
    testing_support::TempDir _dir;
    std::FILE* _process = nullptr;
    int _pid = 0;
    int _port = 0;
};

TEST_F(HttpClientTest, HttpsCertificatesAreVerified)
{
    UntrustedHttpsServer https;
    if (!https.isRunning()) {
        GTEST_SKIP() << "openssl or python3 cannot make a local https server here";
    }
    std::optional<Reply> reply = get(https.url());
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->succeeded);
    // The server would answer 200 with "secret", so no status and no body mean the connection was
    // dropped before any reply was accepted. The error text tells this apart from a server that
    // could not be reached.
    EXPECT_EQ(reply->status, 0);
    EXPECT_TRUE(reply->body.empty());
    EXPECT_NE(reply->error.find("certificate"), std::string::npos) << reply->error;
}

} // namespace
