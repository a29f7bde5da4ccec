#pragma once
// WebRequest: one HTTP, HTTPS or file:// transfer, the engine's download object.
//   auto request = WebRequest::Get(url);             // or WebRequest::Post(url, body, contentType)
//   request->SetRequestHeader("Accept", "image/png");
//   request->SetTimeout(10);
//   request->SendWebRequest();
//   co_await request;                                // in a Task: resumes on the main thread once done
//   Engine::WaitUntil done{[request] { return request->isDone(); }};   // in a Routine (a named wait, Routine.h)
//   co_yield std::move(done);
//   if (request->result() == WebRequest::Result::Success) Use(request->text());
//
// Decisions:
// - Every transfer runs on one worker thread driving a curl multi handle (WebRequestWorker); the main thread only
//   hands transfers over and reads finished ones. A request completes on the main thread in the Tasks phase, as
//   resource loads do, never inside SendWebRequest or Abort: isDone turns true and the completed handlers run.
// - Results: Success (the transfer ended and the status is below 400; file:// answers have status 0),
//   ProtocolError (status 400 and above; error() is the status line, e.g. "HTTP/1.1 404 Not Found", and the body
//   is kept), ConnectionError (no usable answer: refused or failed connection, "Request timeout", "Request
//   aborted", a refused redirect, a missing file, a body over kMaxBodyBytes; error() says which).
// - Safe defaults: TLS peer and host verification on; only http, https and file URLs are fetched, and redirects
//   (at most 10) are followed only to http and https, so no server can point a request at a local file.
// - A request header whose name is empty or holds ':', or whose name or value holds CR, LF or NUL, is refused with
//   an error line, so outside text cannot add headers of its own.
// - An "Accept-Encoding" header is handed to the transfer library, which sends it and decodes the compressed
//   answer, so text() and bytes() are always the plain body.
// - The time-out covers the whole transfer, in seconds; 0 (the default) means none.
// - downloadProgress: received / expected bytes while the size is known, 0 while it is not, 1 once done.
// - SetDownloadFile streams a large body to a file instead of memory: a 2xx answer is written there (a 206 answer
//   appended when asked to append, any other 2xx answer replacing the file), flushed to disk before the request
//   completes; other answers stay in memory as usual. SetMaxBodyBytes bounds either kind of body. The file is the
//   caller's to verify and move: a failed or aborted transfer may leave part of a body in it.
// - The engine keeps a sent request alive until it completes. Abort ends it at the next Tasks phase as a
//   ConnectionError ("Request aborted") with no body; Abort before sending or after completion does nothing.
// - World::Reset aborts every transfer in flight and drops its request, which then never completes. The worker
//   shares only the transfer state (WebTransfer) with the request, so it never writes into freed memory.
// Main thread only, except downloadProgress and downloadedBytes, which read atomics.
#include "Engine/Resources/AsyncOperation.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

namespace detail
{
struct WebTransfer;
}

class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest>
{
public:
    enum class Result
    {
        InProgress,
        Success,
        ConnectionError,
        ProtocolError,
    };

    static constexpr std::size_t kMaxBodyBytes = std::size_t{64} << 20;

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    const std::string& url() const { return m_Url; }
    const std::string& method() const { return m_Method; }

    // False, with an error line, for a refused header or a request already sent.
    bool SetRequestHeader(const std::string& name, const std::string& value);
    int timeout() const { return m_Timeout; }
    void SetTimeout(int seconds) { m_Timeout = seconds < 0 ? 0 : seconds; }

    // Before sending: where a 2xx body goes (see above); a write failure ends the request as a ConnectionError.
    void SetDownloadFile(std::string path, bool append);
    void SetMaxBodyBytes(std::size_t bytes) { m_MaxBodyBytes = bytes; }
    // Bytes this request wrote to its download file.
    std::uint64_t fileBytes() const { return m_FileBytes; }

    // Starts the transfer; a second call logs an error and does nothing. Returns this request (for co_await).
    std::shared_ptr<WebRequest> SendWebRequest();
    void Abort();

    Result result() const { return m_Result; }
    long responseCode() const { return m_ResponseCode; }
    const std::string& error() const { return m_Error; }
    const std::string& text() const { return m_Body; }
    std::span<const std::uint8_t> bytes() const
    {
        return {reinterpret_cast<const std::uint8_t*>(m_Body.data()), m_Body.size()};
    }

    float downloadProgress() const;
    std::uint64_t downloadedBytes() const;
    float progress() const override { return downloadProgress(); }

    // The Tasks-phase step: completes the requests whose transfer ended or that were aborted.
    static void CompletePending();
    // Requests sent and not yet completed, for tests.
    static int pendingCount();

    WebRequest(std::string url, std::string method);
    ~WebRequest() override;

private:
    void CompleteFromTransfer();
    void CompleteWith(Result result, std::string error);

    std::string m_Url;
    std::string m_Method;
    std::string m_UploadBody; // moved into the transfer when sent
    std::string m_Body;
    std::vector<std::string> m_Headers;
    int m_Timeout = 0;
    std::size_t m_MaxBodyBytes = kMaxBodyBytes;
    std::string m_DownloadPath;
    bool m_AppendToFile = false;
    std::uint64_t m_FileBytes = 0;
    bool m_Sent = false;
    bool m_AbortRequested = false;
    Result m_Result = Result::InProgress;
    long m_ResponseCode = 0;
    std::string m_Error;
    std::shared_ptr<detail::WebTransfer> m_Transfer;
};

inline detail::TaskAwaiter<void> operator co_await(const std::shared_ptr<WebRequest>& request)
{
    return operator co_await(std::static_pointer_cast<AsyncOperation>(request));
}

} // namespace Engine
