/*
 * Drives the HTTP service against loopback servers and checks when answers are handed over, how
 * failures are reported and what happens to requests nobody waits for. With the fixture's service,
 * a test sends requests, runs one frame and then reads the response, because callbacks and results
 * arrive in that frame's pump. The windowed case builds its own service, which delivers answers as
 * they finish and is pumped by hand. Handlers run on server threads, so state they share with a
 * test is atomic or passed through promises. HttpWorker is also tested alone, for stopping while a
 * task is stuck.
 */
#include <httplib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "OnlineTest.hpp"
#include "SelfSignedCertificate.hpp"
#include "TempDir.hpp"
#include "platform/HttpWorker.hpp"
#include "tools/devserver/ResetServer.hpp"

namespace {
using namespace std::chrono_literals;

class HttpServiceTest : public OnlineTest {
  protected:
    std::shared_ptr<HttpRequest> get(const std::string& url) { return HttpService::Get(url); }
};

// Pumps an AsFinished service until the request is answered (or ten seconds have passed).
bool pumpUntilDone(HttpService& service, const HttpRequest& request) {
    // The deadline turns an answer that never comes into a false return instead of an endless
    // loop; the steady clock keeps it unaffected by changes to the system time.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!request.isDone() && std::chrono::steady_clock::now() < giveUp) {
        service.pump();
        std::this_thread::yield();
    }
    return request.isDone();
}
}  // namespace

TEST_F(HttpServiceTest, AnAnswerArrivesAtTheEndOfTheFrameThatAskedWithStatusBodyAndHeaders) {
    auto request = get(server.url("/version.txt"));
    std::vector<std::string> heard;
    // The callback appends instead of overwriting, so the comparison with a one-element list below
    // also proves that it was called exactly once.
    request->onDone([&](const HttpResponse& response) { heard.push_back(response.body); });
    EXPECT_FALSE(request->isDone()) << "answers are handed over by the frame's pump only";
    runFrames(1);
    ASSERT_TRUE(request->isDone());
    const HttpResponse& response = request->response();
    EXPECT_FALSE(response.failed()) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, kVersionDocument);
    EXPECT_EQ(response.mediaType(), "text/plain");
    // The name is in lower case here and in mixed case in the HEAD test, so the lookup must ignore
    // case.
    EXPECT_EQ(response.header("content-length"), std::to_string(std::string(kVersionDocument).size()));
    EXPECT_EQ(heard, std::vector<std::string>{kVersionDocument});
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpServiceTest, AnswersComeInTheOrderTheRequestsWereSentWhateverTheServersPace) {
    server.http().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
        server.waitFor(150ms);  // the server takes its time; the test does not wait on a clock
        response.set_content("slow", "text/plain");
    });
    // Both callbacks write to one list, so it records the order of delivery. The fast answer can
    // be ready about 150 ms before the slow one and must still come second.
    std::vector<std::string> order;
    auto slow = get(server.url("/slow"));
    auto fast = get(server.url("/version.txt"));
    slow->onDone([&](const HttpResponse& r) { order.push_back(r.body); });
    fast->onDone([&](const HttpResponse& r) { order.push_back(r.body); });
    runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"slow", kVersionDocument}));
}

TEST_F(HttpServiceTest, TheFrameAnAnswerArrivesInDoesNotDependOnHowFastTheServerIs) {
    std::atomic<int> delayMs{0};
    server.http().Get("/paced", [&](const httplib::Request&, httplib::Response& response) {
        server.waitFor(std::chrono::milliseconds(delayMs.load()));
        response.set_content("ok", "text/plain");
    });
    // Returns how many frames passed between sending and answer: a request sent in frame N and
    // answered by the next runFrames(1) gives 1. The delay is stored before the request goes out,
    // so the handler sees the value meant for it.
    auto answeredInFrame = [&](int delay) {
        delayMs = delay;
        const int64_t sentIn = Time::frameCount();
        auto request = get(server.url("/paced"));
        while (!request->isDone()) runFrames(1);
        return Time::frameCount() - sentIn;
    };
    const int64_t quick = answeredInFrame(0);
    EXPECT_EQ(quick, answeredInFrame(200));
    EXPECT_EQ(quick, 1);
}

// The limits are set low so that each case hits its own quickly: 400 ms for a silent or trickling
// server, 65536 bytes for a body with or without a declared length, 3 redirects for a loop.
TEST_F(HttpServiceTest, HostileServersEndAsFailuresWithinTheLimitsAndNeverBlockPastThem) {
    setting("httpTimeoutMs", "400");
    setting("httpMaxBodyBytes", "65536");
    setting("httpMaxRedirects", "3");
    ResetServer resetting;
    const struct {
        std::string url;
        std::string error;
    } cases[] = {
        {server.url("/hostile/never"), "timed out"},
        {server.url("/hostile/trickle"), "timed out"},
        {server.url("/hostile/huge"), "larger than 65536 bytes"},
        {server.url("/hostile/huge-chunked"), "larger than 65536 bytes"},
        {server.url("/hostile/loop"), "more than 3 redirects"},
        {resetting.url("/"), "reset"},
        {closedPortUrl(), "Failed to connect"},
        {"ftp://127.0.0.1/version.txt", "not supported"},
        {"not a web address", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = get(c.url);
        runFrames(1);
        // An assertion rather than an expectation, since the lines below read a response that
        // exists only once the request is done.
        ASSERT_TRUE(request->isDone()) << "every request ends in the frame that sent it";
        const HttpResponse& response = request->response();
        EXPECT_TRUE(response.failed());
        // Looks for a fragment, so the rest of the message may vary while the cause must still be
        // named.
        EXPECT_NE(response.error.find(c.error), std::string::npos) << response.error;
        EXPECT_TRUE(response.body.empty()) << "no part of a failed answer is kept";
    }
}

TEST_F(HttpServiceTest, AnAnswerWithAnErrorStatusOrAnyContentTypeIsStillAnAnswer) {
    auto failing = get(server.url("/hostile/error"));
    auto page = get(server.url("/hostile/html"));
    runFrames(1);
    // A failure means that no usable answer came. A status of 500 is an answer, so callers must
    // check the status separately.
    EXPECT_FALSE(failing->response().failed());
    EXPECT_EQ(failing->response().status, 500);
    EXPECT_EQ(failing->response().body, "Internal Server Error");
    EXPECT_FALSE(page->response().failed());
    EXPECT_EQ(page->response().mediaType(), "text/html");
}

TEST_F(HttpServiceTest, TlsCertificatesAreVerifiedAndATrustedOneIsAccepted) {
    SelfSignedCertificate certificate;
    LoopbackServer secure(std::make_unique<httplib::SSLServer>(certificate.certificate(), certificate.key()));
    DevRoutes::addVersionDocument(secure, "9.9.9");

    auto untrusted = get(secure.url("/version.txt"));
    runFrames(1);
    EXPECT_TRUE(untrusted->response().failed());
    EXPECT_NE(untrusted->response().error.find("certificate did not verify"), std::string::npos)
        << untrusted->response().error;

    // The same server, once its certificate is trusted: the failure above was the check itself.
    TempDir dir;
    // The file has to be written before the second request, which reads it through httpCaFile.
    certificate.writePem(dir / "ca.pem");
    setting("httpCaFile", (dir / "ca.pem").string());
    auto trusted = get(secure.url("/version.txt"));
    runFrames(1);
    EXPECT_FALSE(trusted->response().failed()) << trusted->response().error;
    EXPECT_EQ(trusted->response().body, "9.9.9");
}

TEST_F(HttpServiceTest, ACertificateFileThatIsNoRegularFileFailsTheRequestAndHoldsNothingUp) {
    // A pipe once held the worker in its open for ever, and the game's exit with it.
    TempDir dir;
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. The service must therefore find out what kind of file it is without such an open.
    ASSERT_EQ(::mkfifo((dir / "ca.pem").c_str(), 0600), 0);
    const struct {
        std::string file;
        const char* problem;
    } cases[] = {{(dir / "ca.pem").string(), "is a pipe (FIFO), not a regular file"},
                 {dir.path().string(), "is a folder"},
                 {(dir / "none.pem").string(), "cannot be read"}};
    for (const auto& c : cases) {
        setting("httpCaFile", c.file);
        // The expected text is about the certificate file, so a mere failure to connect to this
        // port would not pass the test.
        auto request = get("https://127.0.0.1:1/version.txt");
        runFrames(1);
        ASSERT_TRUE(request->isDone());
        EXPECT_NE(request->response().error.find("httpCaFile \"" + c.file + "\" " + c.problem),
                  std::string::npos)
            << request->response().error;
    }
}

TEST(HttpWorkerTest, AStuckWorkerIsLeftBehindAndFreesItselfWhenItsCallReturns) {
    std::shared_ptr<HttpWorker> worker = HttpWorker::start();
    ASSERT_TRUE(worker);
    std::promise<void> release;
    std::promise<void> entered;
    // The task reports that it has begun and then blocks on the gate. A shared future can be
    // copied, which keeps the lambda copyable; a plain future would make it move-only.
    worker->post([&entered, gate = release.get_future().share()] {
        entered.set_value();
        gate.wait();
    });
    // Without this wait, stop could be called before the task had begun, and the test would not
    // show a worker stuck inside one.
    entered.get_future().wait();
    EXPECT_FALSE(worker->stop(10ms)) << "the worker is stuck in its task";
    // The weak pointer watches the worker without keeping it alive. After the reset the test owns
    // nothing, so if it has not expired, another owner is holding it.
    std::weak_ptr<HttpWorker> left = worker;
    worker.reset();
    EXPECT_FALSE(left.expired()) << "the stuck thread keeps what it uses";
    // Opening the gate lets the task return; the loop then ends once the last owner has let the
    // worker go.
    release.set_value();
    while (!left.expired()) std::this_thread::yield();

    std::shared_ptr<HttpWorker> idle = HttpWorker::start();
    EXPECT_TRUE(idle->stop(HttpService::kStopWait)) << "an idle worker ends when asked";
}

TEST_F(HttpServiceTest, HeadAsksForHeadersAndPostSendsItsBody) {
    server.http().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
    });
    // The same address fails as a GET for exceeding a small body cap. HEAD brings only the
    // announced length and no body, so there is nothing to count against a cap.
    auto head = HttpService::Head(server.url("/hostile/huge"));
    auto post = HttpService::Post(server.url("/echo"), R"({"a":1})", "application/json");
    runFrames(1);
    EXPECT_FALSE(head->response().failed()) << "a HEAD answer is not held to the body cap";
    EXPECT_EQ(head->response().header("Content-Length"), std::to_string(DevRoutes::kHugeBytes));
    EXPECT_TRUE(head->response().body.empty());
    EXPECT_EQ(post->response().body, R"(application/json|{"a":1})");
}

TEST_F(HttpServiceTest, ADroppedRequestIsAbandonedAndHoldsNoFrameUp) {
    // Ten minutes, so that a timeout cannot be what ends these requests during the test.
    setting("httpTimeoutMs", "600000");
    bool heard = false;
    get(server.url("/hostile/never"))->onDone([&](const HttpResponse&) { heard = true; });
    // The pointer returned by get was a temporary and is gone by now. With no owner left, the
    // frame must neither wait for the request nor call its listener.
    runFrames(1);
    EXPECT_EQ(http.pendingCount(), 0u);
    EXPECT_FALSE(heard);

    auto cancelled = get(server.url("/hostile/never"));
    cancelled->onDone([&](const HttpResponse&) { heard = true; });
    // Here the test still holds the request, so only the cancel can be what abandons it. A
    // cancelled request never becomes done and its listener stays silent.
    cancelled->cancel();
    runFrames(1);
    EXPECT_FALSE(cancelled->isDone());
    EXPECT_FALSE(heard);
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpServiceTest, InTheWindowedGameAPumpHandsOverOnlyWhatHasFinished) {
    HttpService windowed(HttpService::Delivery::AsFinished);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    server.http().Get("/held", [released](const httplib::Request&, httplib::Response& response) {
        released.wait();
        response.set_content("held", "text/plain");
    });
    auto request = windowed.send({HttpRequest::Method::Get, server.url("/held"), {}, {}});
    // These pumps run while the handler is blocked, and the release comes only after them. A pump
    // that waited for the answer would never return.
    for (int i = 0; i < 3; ++i) windowed.pump();
    EXPECT_FALSE(request->isDone()) << "the server has not answered yet, and the pump did not wait for it";
    release.set_value();
    ASSERT_TRUE(pumpUntilDone(windowed, *request));
    EXPECT_EQ(request->response().body, "held");
}

TEST(HttpServiceWithoutAService, ARequestFailsAtOnceWhenNoServiceIsRunning) {
    // Clears the installed service first, so the result does not depend on what ran earlier. With
    // no pump to deliver the failure, the request must already be done when Get returns.
    HttpService::install(nullptr);
    auto request = HttpService::Get("http://127.0.0.1:1/");
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->response().error, "no HTTP service is running");
    bool heard = false;
    request->onDone([&](const HttpResponse& response) { heard = response.failed(); });
    EXPECT_TRUE(heard) << "a listener added after the answer hears it at once";
}
