/*
 * Runs web requests against a server on the loopback interface and checks their results, files,
 * progress and end states. SendWebRequest starts a transfer in the background, and completion is
 * delivered on the main thread inside Player::Step, so the tests must step frames to see a request
 * finish. StepUntil does this with a time limit, and Fetch combines sending with waiting. The slow
 * and gated routes keep a transfer open long enough to time it out, abort it or observe it
 * halfway.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Net/WebRequest.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/Tasks/Task.h"
#include "support/LoopbackServer.h"
#include "support/TestDir.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>

namespace
{

using Engine::WebRequest;
using Result = Engine::WebRequest::Result;
using namespace std::chrono_literals;

// Starts a fresh server for each test. Its handlers run on server threads, so the flags they share
// with the test are atomic.
class WebRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears leftover engine state before the routes are set up and the server starts.
        Engine::World::Reset();
        httplib::Server& s = m_Server.server();
        s.Get("/hello",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        s.Get("/missing",
              [](const httplib::Request&, httplib::Response& res)
              {
                  res.status = 404;
                  res.set_content("no such page", "text/plain");
              });
        s.Post("/echo",
               [](const httplib::Request& req, httplib::Response& res)
               {
                   // Echoes the content type, one header and the body separated by bars, so a
                   // single text shows what reached the server.
                   res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Token") + "|" +
                                       req.body,
                                   "text/plain");
               });
        s.Get("/headers",
              [](const httplib::Request& req, httplib::Response& res) {
                  res.set_content(std::to_string(req.headers.size()) + "|" + req.get_header_value("X-A"), "text/plain");
              });
        // Compressed by the server when the client accepts gzip.
        s.Get("/page",
              [](const httplib::Request& req, httplib::Response& res) {
                  // The long run of one letter compresses well, and the appended header value
                  // shows which encodings the client asked for.
                  res.set_content(std::string(4096, 'z') + "|" + req.get_header_value("Accept-Encoding"), "text/plain");
              });
        s.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(FileUrl()); });
        // Sends one byte every 10 ms until the client goes away or the server stops.
        s.Get("/slow",
              [this](const httplib::Request&, httplib::Response& res)
              {
                  res.set_chunked_content_provider(
                      "text/plain",
                      [this](size_t, httplib::DataSink& sink)
                      {
                          std::this_thread::sleep_for(10ms);
                          // Checking stopping() lets this endless answer finish when the server
                          // shuts down; otherwise the loop would end only with the client's
                          // connection.
                          return !m_Server.stopping() && sink.write(".", 1);
                      },
                      [this](bool) { m_SlowClosed = true; });
              });
        // 64 KiB of known length: the first half at once, the rest when the test opens the gate.
        s.Get("/big",
              [this](const httplib::Request&, httplib::Response& res)
              {
                  res.set_content_provider(kBigSize, "application/octet-stream",
                                           [this](size_t offset, size_t, httplib::DataSink& sink)
                                           {
                                               // The provider is called again with the offset
                                               // already sent. At offset 0 it writes 32 KiB at
                                               // once; at 32768 it waits for the gate. A stopping
                                               // server also ends the wait, so a failed test does
                                               // not leave this thread stuck.
                                               while (offset >= kBigSize / 2 && !m_Gate && !m_Server.stopping())
                                                   std::this_thread::sleep_for(1ms);
                                               std::string half(kBigSize / 2, 'b');
                                               return sink.write(half.data(), half.size());
                                           });
              });
        // The server answers "Range: bytes=N-" itself, with a 206 answer of the rest.
        s.Get("/digits",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("0123456789", "text/plain"); });
        m_Server.Start();
        // The explicit length of 11 keeps the zero byte and what follows it, which a plain C
        // string would cut off.
        std::ofstream(m_Dir / "local.bin", std::ios::binary) << std::string("local\0bytes", 11);
    }

    void TearDown() override
    {
        // The handlers use members declared after m_Server, which are destroyed before it, so the
        // server is stopped here while they still exist.
        m_Server.Stop();
        Engine::World::Reset();
    }

    std::string Url(const std::string& path) const { return m_Server.Url(path); }
    std::string FileUrl() const { return "file://" + (m_Dir / "local.bin").string(); }

    // Steps frames until `done` holds, bounded in wall time: the transfer runs on the worker meanwhile.
    static bool StepUntil(const std::function<bool()>& done)
    {
        // Uses the steady clock, so a change of the system time cannot stretch or shorten the
        // limit.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // The step length is simulated time and is unrelated to the 1 ms sleep, which gives
            // the transfer and server threads room to run.
            Engine::Player::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    static std::shared_ptr<WebRequest> Fetch(std::shared_ptr<WebRequest> request)
    {
        request->SendWebRequest();
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns one. On a time-out the caller still receives the unfinished request.
        EXPECT_TRUE(StepUntil([&] { return request->isDone(); })) << request->url();
        return request;
    }

    static constexpr size_t kBigSize = 64 * 1024;
    TestSupport::LoopbackServer m_Server;
    TestSupport::TestDir m_Dir{"engine-net"};
    std::atomic<bool> m_SlowClosed{false};
    std::atomic<bool> m_Gate{false};
};

TEST_F(WebRequestTest, GetCompletesOnTheMainThreadInALaterStepWithTextAndBytes)
{
    auto request = WebRequest::Get(Url("/hello"));
    bool onMain = false;
    int calls = 0;
    // Subscribed before sending, so the completion cannot be missed.
    request->completed += [&](Engine::AsyncOperation&)
    {
        // True only when the handler runs on the main thread and within a step, which rules out a
        // direct call from the transfer thread.
        onMain = Engine::MainThreadDispatcher::IsMainThread() && Engine::Player::isStepping();
        ++calls;
    };
    request->SendWebRequest();
    // Sending does not complete the request by itself: it stays pending until a later step
    // delivers the result.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), Result::InProgress);
    EXPECT_EQ(WebRequest::pendingCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));

    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "hello");
    EXPECT_EQ(std::string(request->bytes().begin(), request->bytes().end()), "hello");
    EXPECT_EQ(request->downloadProgress(), 1.0f);
    EXPECT_EQ(request->downloadedBytes(), 5u);
    EXPECT_EQ(WebRequest::pendingCount(), 0);
}

TEST_F(WebRequestTest, PostSendsBodyContentTypeAndHeaders)
{
    // The five bytes include a zero, so the test fails if the body is handled as a C string.
    auto request = WebRequest::Post(Url("/echo"), std::string("a=1\0b", 5), "application/x-test");
    EXPECT_TRUE(request->SetRequestHeader("X-Token", "first"));
    EXPECT_TRUE(request->SetRequestHeader("x-token", "second")); // replaces, case-insensitively
    Fetch(request);
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->text(), "application/x-test|second|" + std::string("a=1\0b", 5));
    EXPECT_EQ(request->method(), "POST");
}

TEST_F(WebRequestTest, ACompressedAnswerAskedForByAcceptEncodingArrivesDecoded)
{
    auto request = WebRequest::Get(Url("/page"));
    // The header is set by hand, yet the body must still arrive unpacked: the expected text is the
    // 4096 letters, not gzip data.
    EXPECT_TRUE(request->SetRequestHeader("Accept-Encoding", "gzip,deflate"));
    Fetch(request);
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->text(), std::string(4096, 'z') + "|gzip,deflate");
}

TEST_F(WebRequestTest, HeadersThatCouldSmuggleOthersAreRefused)
{
    Engine::Debug::Capture log;
    auto request = WebRequest::Get(Url("/headers"));
    // A line break ends a header line, so one inside a name or value would begin a second header.
    // A colon would end the name early. The empty name and the zero byte are refused too.
    const std::pair<std::string, std::string> refused[] = {
        {"X-A", "1\r\nX-B: 2"}, {"X-A", "1\n"}, {"X-A:", "1"}, {"", "1"}, {"X\rA", "1"}, {"X-A", std::string("1\0", 2)},
    };
    for (const auto& [name, value] : refused)
        EXPECT_FALSE(request->SetRequestHeader(name, value)) << name << "=" << value;
    // Counted before the late call below, so it covers the six refusals in the table, one error
    // apiece.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 6);

    EXPECT_TRUE(request->SetRequestHeader("X-A", "ok"));
    Fetch(request);
    // Headers are fixed once the request has been sent.
    EXPECT_FALSE(request->SetRequestHeader("X-A", "late"));
    EXPECT_TRUE(request->text().ends_with("|ok")) << request->text();
}

TEST_F(WebRequestTest, FailuresReportTheirKindCodeAndError)
{
    struct Case
    {
        std::string url;
        Result result;
        long code;
        std::string error; // exact, or "*" for any non-empty text
        std::string body;
    };
    // An HTTP error status is a protocol error and keeps its code and body. The other rows never
    // get an HTTP answer, so they are connection errors with code 0 and no text: a closed port, an
    // absent file, an unsupported scheme and a string that is no URL.
    const Case cases[] = {
        {Url("/missing"), Result::ProtocolError, 404, "HTTP/1.1 404 Not Found", "no such page"},
        {"http://127.0.0.1:" + std::to_string(TestSupport::LoopbackServer::ClosedPort()) + "/x",
         Result::ConnectionError, 0, "*", ""},
        {"file://" + (m_Dir / "absent.bin").string(), Result::ConnectionError, 0, "*", ""},
        {"ftp://127.0.0.1/x", Result::ConnectionError, 0, "*", ""},
        {"not a url", Result::ConnectionError, 0, "*", ""},
    };
    for (const Case& c : cases)
    {
        auto request = Fetch(WebRequest::Get(c.url));
        EXPECT_EQ(request->result(), c.result) << c.url;
        EXPECT_EQ(request->responseCode(), c.code) << c.url;
        if (c.error == "*")
            EXPECT_FALSE(request->error().empty()) << c.url;
        else
            EXPECT_EQ(request->error(), c.error) << c.url;
        EXPECT_EQ(request->text(), c.body) << c.url;
    }
}

TEST_F(WebRequestTest, FileUrlsReadLocalFiles)
{
    auto request = Fetch(WebRequest::Get(FileUrl()));
    EXPECT_EQ(request->result(), Result::Success);
    // There is no HTTP status for a local file, so success comes with code 0.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->text(), std::string("local\0bytes", 11));
}

TEST_F(WebRequestTest, RedirectsAreFollowedOnlyToHttp)
{
    auto followed = Fetch(WebRequest::Get(Url("/to-hello")));
    EXPECT_EQ(followed->result(), Result::Success);
    EXPECT_EQ(followed->text(), "hello");

    // The same file can be read when asked for directly, but a server must not be able to steer a
    // request to it.
    auto toFile = Fetch(WebRequest::Get(Url("/to-file")));
    EXPECT_EQ(toFile->result(), Result::ConnectionError);
    EXPECT_EQ(toFile->text().find("local"), std::string::npos);
}

TEST_F(WebRequestTest, TimeOutEndsASlowAnswer)
{
    auto request = WebRequest::Get(Url("/slow"));
    // /slow does not end by itself, so the request can finish only through this limit, which has
    // to strike within the ten seconds StepUntil allows.
    request->SetTimeout(1);
    Fetch(request);
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
    // The server noticing the closed connection shows that the transfer itself was ended, not
    // merely reported as done.
    EXPECT_TRUE(StepUntil([&] { return m_SlowClosed.load(); }));
}

TEST_F(WebRequestTest, AbortCompletesAtTheNextStepAndDropsTheConnection)
{
    auto unsent = WebRequest::Get(Url("/slow"));
    unsent->Abort(); // nothing to abort yet
    EXPECT_FALSE(unsent->isDone());

    auto request = WebRequest::Get(Url("/slow"));
    request->SendWebRequest();
    // Waits for the first byte, so the abort hits a transfer that is really running.
    ASSERT_TRUE(StepUntil([&] { return request->downloadedBytes() > 0; }));
    request->Abort();
    // Abort does not complete the request on the spot; like other results, this one is delivered
    // by the next step.
    EXPECT_FALSE(request->isDone());
    Engine::Player::Step(1.0f / 60.0f);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    // Bytes had already arrived, but an aborted request does not expose a partial text.
    EXPECT_EQ(request->text(), "");
    EXPECT_TRUE(StepUntil([&] { return m_SlowClosed.load(); }));

    request->Abort(); // already done: unchanged
    EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(WebRequestTest, DownloadProgressFollowsTheBytesReceived)
{
    auto request = WebRequest::Get(Url("/big"));
    request->SendWebRequest();
    EXPECT_EQ(request->downloadProgress(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return request->downloadProgress() > 0.0f; }));
    // The gate is still shut, so at most 32 of the 64 KiB can have come in. A higher value would
    // mean progress is not taken from the bytes received.
    EXPECT_LE(request->downloadProgress(), 0.5f);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), request->downloadProgress());
    m_Gate = true;
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->text().size(), kBigSize);
    EXPECT_EQ(request->downloadProgress(), 1.0f);
}

// A coroutine that suspends until the request is done. The address is taken by value and the
// request is a local, so both live in the coroutine's frame across the wait.
Engine::Task<std::string> FetchText(std::string url)
{
    auto request = WebRequest::Get(std::move(url));
    co_await request->SendWebRequest();
    co_return request->text();
}

TEST_F(WebRequestTest, ADownloadFileTakesOnlyA2xxBodyAppendingA206AnswerWhenAsked)
{
    const std::string path = (m_Dir / "digits.part").string();
    // Reads the whole file in binary mode, so the comparison sees the exact bytes on disk.
    auto read = [&]
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::ofstream(path, std::ios::binary) << "stale";
    auto whole = WebRequest::Get(Url("/digits"));
    whole->SetDownloadFile(path, true); // a 200 answer replaces the file even when appending was asked for
    Fetch(whole);
    EXPECT_EQ(whole->result(), Result::Success);
    EXPECT_EQ(read(), "0123456789");
    EXPECT_EQ(whole->fileBytes(), 10u);
    // The body went to the file and is not kept in memory as well.
    EXPECT_EQ(whole->text(), "");

    std::ofstream(path, std::ios::binary) << "0123";
    auto rest = WebRequest::Get(Url("/digits"));
    // Asks for the bytes from offset 4, matching the four already on disk. The 206 answer carries
    // the other six, which are appended, and fileBytes counts those six and not the file's full
    // size.
    rest->SetRequestHeader("Range", "bytes=4-");
    rest->SetDownloadFile(path, true);
    Fetch(rest);
    EXPECT_EQ(rest->responseCode(), 206);
    EXPECT_EQ(read(), "0123456789");
    EXPECT_EQ(rest->fileBytes(), 6u);

    auto missing = WebRequest::Get(Url("/missing"));
    missing->SetDownloadFile(path, false);
    Fetch(missing);
    EXPECT_EQ(missing->result(), Result::ProtocolError);
    // The body of an error answer goes to the text instead, so the file finished earlier keeps its
    // contents.
    EXPECT_EQ(missing->text(), "no such page");
    EXPECT_EQ(read(), "0123456789");

    auto bounded = WebRequest::Get(Url("/digits"));
    bounded->SetDownloadFile(path, false);
    // The body has 10 bytes, so a limit of 4 fails the request even though the server answered
    // properly.
    bounded->SetMaxBodyBytes(4);
    Fetch(bounded);
    EXPECT_EQ(bounded->result(), Result::ConnectionError);
    EXPECT_NE(bounded->error().find("larger than 4 bytes"), std::string::npos);

    auto unwritable = WebRequest::Get(Url("/digits"));
    // The folder does not exist and is not created for the caller, so opening the file fails and
    // the request reports it.
    unwritable->SetDownloadFile((m_Dir / "no-such-folder" / "x").string(), false);
    Fetch(unwritable);
    EXPECT_EQ(unwritable->result(), Result::ConnectionError);
    EXPECT_NE(unwritable->error().find("Cannot write the download file"), std::string::npos);
}

TEST_F(WebRequestTest, TasksAwaitARequest)
{
    Engine::Task<std::string> task = FetchText(Url("/hello"));
    EXPECT_FALSE(task.IsCompleted());
    // Nobody resumes the task by hand: stepping frames completes the request, and that continues
    // the coroutine.
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.GetResult(), "hello");
}

TEST_F(WebRequestTest, WorldResetAbortsTransfersInFlight)
{
    auto request = WebRequest::Get(Url("/slow"));
    int calls = 0;
    request->completed += [&](Engine::AsyncOperation&) { ++calls; };
    request->SendWebRequest();
    ASSERT_TRUE(StepUntil([&] { return request->downloadedBytes() > 0; }));

    // Aborts without completing: the request leaves the pending list and its connection closes,
    // but no result is delivered.
    Engine::World::Reset();
    EXPECT_EQ(WebRequest::pendingCount(), 0);
    EXPECT_TRUE(StepUntil([&] { return m_SlowClosed.load(); }));
    // Gives a late completion a few frames to show up before checking that the handler was not
    // called.
    for (int i = 0; i < 3; ++i)
        Engine::Player::Step(1.0f / 60.0f);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(calls, 0);
}

TEST_F(WebRequestTest, ASecondSendIsRefused)
{
    Engine::Debug::Capture log;
    auto request = Fetch(WebRequest::Get(Url("/hello")));
    // The first send has finished, yet the request cannot be reused: the second call logs an error
    // and starts no transfer.
    request->SendWebRequest();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "already sent"));
    EXPECT_EQ(WebRequest::pendingCount(), 0);
}

} // namespace
