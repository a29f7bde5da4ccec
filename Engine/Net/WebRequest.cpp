/*
 * Runs the main-thread half of a web transfer. Sending copies the request's settings into a shared
 * WebTransfer, lists the request as pending and submits the transfer to the worker. Each Tasks
 * phase, CompletePending takes out the requests whose transfer has finished or that were aborted,
 * turns the outcome into a result and an error text, and completes them. The pending list owns
 * sent requests, so callers may drop their own pointer.
 */
#include "Engine/Net/WebRequest.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Net/WebRequestWorker.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>

namespace Engine
{

namespace
{

struct State
{
    std::vector<std::shared_ptr<WebRequest>> pending;
};

void ResetState();

State& TheState()
{
    // The function-local statics run once, so the reset hook is registered on first use and only
    // then.
    static State state;
    static bool registered = (World::RegisterReset("Engine.WebRequest", &ResetState), true);
    (void)registered;
    return state;
}

// Aborts the transfers in flight; their requests are dropped and never complete.
void ResetState()
{
    // The list is emptied before the aborts, so CompletePending can no longer find these requests;
    // the local vector keeps them alive while Abort runs.
    std::vector<std::shared_ptr<WebRequest>> dropped = std::move(TheState().pending);
    TheState().pending.clear();
    for (const auto& request : dropped)
        request->Abort();
}

void EnsureCompletionHandler()
{
    // The static initializer adds the phase handler on the first send and skips it on later ones.
    static bool installed = (Player::AddPhaseHandler(FramePhase::Tasks, &WebRequest::CompletePending), true);
    (void)installed;
}

bool ValidHeaderText(std::string_view text)
{
    // The explicit length of 3 keeps the NUL in the searched set; built from the bare literal, the
    // view would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Tests whether the header line starts with the prefix, ignoring case. The prefix includes the
// colon, so "Accept:" does not match "Accept-Encoding: gzip".
bool SameHeaderName(std::string_view header, std::string_view prefix)
{
    return header.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), header.begin(),
                                                        [](char a, char b) {
                                                            return std::tolower(static_cast<unsigned char>(a)) ==
                                                                   std::tolower(static_cast<unsigned char>(b));
                                                        });
}

} // namespace

WebRequest::WebRequest(std::string url, std::string method) : m_Url(std::move(url)), m_Method(std::move(method)) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url)
{
    return std::make_shared<WebRequest>(std::move(url), "GET");
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType)
{
    auto request = std::make_shared<WebRequest>(std::move(url), "POST");
    request->m_UploadBody = std::move(body);
    if (!contentType.empty())
        request->SetRequestHeader("Content-Type", contentType);
    return request;
}

bool WebRequest::SetRequestHeader(const std::string& name, const std::string& value)
{
    if (m_Sent)
    {
        Debug::LogError("WebRequest: a header cannot be set after the request was sent: " + m_Url);
        return false;
    }
    if (name.empty() || name.find(':') != std::string::npos || !ValidHeaderText(name) || !ValidHeaderText(value))
    {
        Debug::LogError("WebRequest: refused request header for " + m_Url);
        return false;
    }
    const std::string prefix = name + ":";
    // Setting a name again replaces its earlier line: "accept" after "Accept" leaves one header,
    // spelled the new way.
    std::erase_if(m_Headers, [&](const std::string& header) { return SameHeaderName(header, prefix); });
    m_Headers.push_back(prefix + " " + value);
    return true;
}

void WebRequest::SetDownloadFile(std::string path, bool append)
{
    if (m_Sent)
    {
        Debug::LogError("WebRequest: the download file cannot be set after the request was sent: " + m_Url);
        return;
    }
    m_DownloadPath = std::move(path);
    m_AppendToFile = append;
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest()
{
    // Requires the request to be owned by a shared_ptr, as Get and Post arrange; otherwise
    // shared_from_this throws.
    std::shared_ptr<WebRequest> self = shared_from_this();
    if (m_Sent)
    {
        Debug::LogError("WebRequest: the request was already sent: " + m_Url);
        return self;
    }
    m_Sent = true;
    EnsureCompletionHandler();
    auto transfer = std::make_shared<detail::WebTransfer>();
    transfer->url = m_Url;
    transfer->method = m_Method;
    // The body is moved to avoid a copy, which is fine because m_Sent allows only one send. The
    // URL and download path are copied, since error texts and byte counts still use them later.
    transfer->body = std::move(m_UploadBody);
    transfer->headers = m_Headers;
    transfer->timeoutSeconds = m_Timeout;
    transfer->maxBodyBytes = m_MaxBodyBytes;
    transfer->downloadPath = m_DownloadPath;
    transfer->appendToFile = m_AppendToFile;
    m_Transfer = transfer;
    // The transfer's fields must all be set before Submit, because the worker may start reading
    // them at once.
    TheState().pending.push_back(self);
    detail::WebRequestWorker::Instance().Submit(std::move(transfer));
    return self;
}

void WebRequest::Abort()
{
    // The transfer is null before sending and again once CompleteFromTransfer has taken it.
    if (!m_Transfer || isDone() || m_AbortRequested)
        return;
    m_AbortRequested = true;
    m_Transfer->abortRequested.store(true, std::memory_order_relaxed);
    // Wakes the worker from its poll so it notices the flag promptly. The request itself completes
    // in the next CompletePending, whether or not the worker has reacted by then.
    detail::WebRequestWorker::Instance().Wake();
}

float WebRequest::downloadProgress() const
{
    // Checked first because completion may already have released the transfer.
    if (isDone())
        return 1.0f;
    if (!m_Transfer)
        return 0.0f;
    const std::uint64_t expected = m_Transfer->expected.load(std::memory_order_relaxed);
    const std::uint64_t downloaded = m_Transfer->downloaded.load(std::memory_order_relaxed);
    if (expected == 0)
        return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(expected)));
}

std::uint64_t WebRequest::downloadedBytes() const
{
    if (isDone())
        return m_DownloadPath.empty() ? m_Body.size() : m_FileBytes;
    return m_Transfer ? m_Transfer->downloaded.load(std::memory_order_relaxed) : 0;
}

void WebRequest::CompletePending()
{
    State& state = TheState();
    std::vector<std::shared_ptr<WebRequest>> due;
    std::erase_if(state.pending,
                  [&](const std::shared_ptr<WebRequest>& request)
                  {
                      bool ready =
                          request->m_AbortRequested || request->m_Transfer->finished.load(std::memory_order_acquire);
                      if (ready)
                          due.push_back(request);
                      return ready;
                  });
    // Completion runs in a second pass because handlers may send new requests, which would change
    // the pending list during the erase. The abort flag is read again here, so a request aborted
    // by an earlier handler in this loop still ends as aborted.
    for (const auto& request : due)
    {
        if (request->m_AbortRequested)
            request->CompleteWith(Result::ConnectionError, "Request aborted");
        else
            request->CompleteFromTransfer();
    }
}

int WebRequest::pendingCount()
{
    return static_cast<int>(TheState().pending.size());
}

void WebRequest::CompleteFromTransfer()
{
    std::shared_ptr<detail::WebTransfer> transfer = std::move(m_Transfer);
    const auto code = static_cast<CURLcode>(transfer->curlCode);
    m_ResponseCode = transfer->responseCode;
    m_FileBytes = transfer->fileBytes;
    // File failure is tested before the curl code, since a failed flush can follow a transfer that
    // curl reports as OK.
    if (transfer->fileFailed)
        CompleteWith(Result::ConnectionError, "Cannot write the download file " + m_DownloadPath);
    else if (code == CURLE_OK)
    {
        m_Body = std::move(transfer->received);
        if (m_ResponseCode >= 400)
        {
            // Falls back to text such as "HTTP 404" when no status line was captured.
            std::string status = transfer->statusLine.empty() ? "HTTP " + std::to_string(m_ResponseCode)
                                                              : std::move(transfer->statusLine);
            CompleteWith(Result::ProtocolError, std::move(status));
        }
        else
            CompleteWith(Result::Success, {});
    }
    else if (transfer->tooLarge)
        CompleteWith(Result::ConnectionError,
                     "Response larger than " + std::to_string(m_MaxBodyBytes) + " bytes: " + m_Url);
    else if (code == CURLE_OPERATION_TIMEDOUT)
        CompleteWith(Result::ConnectionError, "Request timeout");
    else
        CompleteWith(Result::ConnectionError, transfer->curlError);
}

void WebRequest::CompleteWith(Result result, std::string error)
{
    // Result and error are stored before Complete, so handlers that run from it read final values.
    m_Result = result;
    m_Error = std::move(error);
    Complete();
}

} // namespace Engine
