/*
 * Drives all transfers from one thread around a curl multi handle. Submit queues a transfer under
 * the mutex and wakes the thread; Run starts what is queued, drops what was aborted, lets curl
 * work, finishes what curl reports as done and then sleeps in a poll. The curl callbacks fill the
 * shared WebTransfer as data arrives. Its plain fields belong to this thread until finished is
 * stored, while the atomics carry progress and the abort request across threads.
 */
#include "Engine/Net/WebRequestWorker.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <curl/curl.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace Engine::detail
{

namespace
{

// Declared long because curl_easy_setopt is variadic and reads this option as a long.
constexpr long kMaxRedirects = 10;
// Upper limit for one sleep; socket activity, a curl timer or Wake ends it sooner.
constexpr int kPollMilliseconds = 1000;

// One running transfer with the curl objects that must outlive it.
struct Active
{
    // curl keeps raw pointers to this object and its error buffer, so it lives behind a unique_ptr
    // and its address stays fixed when the list of running transfers moves.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<WebTransfer> transfer;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Active()
    {
        // The easy handle goes first because it still refers to the header list. It must already
        // be out of the multi handle.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// Whether this chunk of the body belongs in the download file: only 2xx answers go there, so an error page never
// overwrites a partial download. The file is opened at the answer's first chunk, when its status is known.
bool ToFile(WebTransfer& transfer, CURL* easy)
{
    if (transfer.downloadPath.empty())
        return false;
    if (transfer.file)
        return true;
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    if (code < 200 || code >= 300)
        return false;
    // Only 206 continues a partial file. If a server answers a resume request with 200, it sends
    // the whole body, and appending that would duplicate the start, so the file is truncated
    // instead.
    const bool append = transfer.appendToFile && code == 206;
    transfer.file = std::fopen(transfer.downloadPath.c_str(), append ? "ab" : "wb");
    // Still returns true after a failed open, so OnBody ends the transfer rather than collecting
    // the body in memory.
    if (!transfer.file)
        transfer.fileFailed = true;
    return true;
}

// Does nothing without an open file, so it can be called on any ending. fflush hands stdio's
// buffer to the system and fsync pushes it to disk; the close happens even if either fails, and
// any failure is recorded.
void CloseFile(WebTransfer& transfer)
{
    if (!transfer.file)
        return;
    if (std::fflush(transfer.file) != 0 || ::fsync(::fileno(transfer.file)) != 0)
        transfer.fileFailed = true;
    if (std::fclose(transfer.file) != 0)
        transfer.fileFailed = true;
    transfer.file = nullptr;
}

// Called by curl for each chunk of the body. Returning anything other than the chunk's size makes
// curl stop with a write error.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* active = static_cast<Active*>(user);
    WebTransfer& transfer = *active->transfer;
    const std::size_t bytes = size * count;
    const bool toFile = ToFile(transfer, active->easy);
    // Counts what this transfer has stored so far, not bytes an appended file already held. With a
    // limit of 100 and 90 held, a chunk of 20 is refused whole.
    const std::uint64_t held = toFile ? transfer.fileBytes : transfer.received.size();
    if (held + bytes > transfer.maxBodyBytes)
    {
        transfer.tooLarge = true;
        return 0; // curl ends the transfer with a write error
    }
    if (!toFile)
    {
        transfer.received.append(data, bytes);
        return bytes;
    }
    if (transfer.fileFailed || std::fwrite(data, 1, bytes, transfer.file) != bytes)
    {
        transfer.fileFailed = true;
        return 0;
    }
    transfer.fileBytes += bytes;
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<WebTransfer*>(user);
    const std::size_t bytes = size * count;
    // curl does not NUL-terminate header data, so the length has to travel with the pointer.
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/"))
    {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);
        transfer->statusLine = std::string(line); // the last one wins: the answer after any redirects
    }
    return bytes;
}

// The value of an "Accept-Encoding: value" header line (any case of the name), else nothing.
std::optional<std::string> AcceptEncodingValue(const std::string& header)
{
    // Written in lower case because only the header's side is lowered in the comparison. For
    // "Accept-Encoding: gzip" the name covers 16 characters, the space is skipped and "gzip" is
    // returned.
    constexpr std::string_view kName = "accept-encoding:";
    if (header.size() < kName.size())
        return std::nullopt;
    for (size_t i = 0; i < kName.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(header[i])) != kName[i])
            return std::nullopt;
    }
    size_t value = header.find_first_not_of(' ', kName.size());
    return value == std::string::npos ? std::string() : header.substr(value);
}

// curl calls this repeatedly during a transfer. It publishes the byte counts for the main thread,
// with an unknown size arriving as 0, and a non-zero return makes curl abort.
int OnProgress(void* user, curl_off_t expected, curl_off_t downloaded, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<WebTransfer*>(user);
    transfer->expected.store(static_cast<std::uint64_t>(std::max<curl_off_t>(expected, 0)), std::memory_order_relaxed);
    transfer->downloaded.store(static_cast<std::uint64_t>(std::max<curl_off_t>(downloaded, 0)),
                               std::memory_order_relaxed);
    return transfer->abortRequested.load(std::memory_order_relaxed) ? 1 : 0;
}

// Creates and configures the easy handle, or returns null if curl cannot provide one. The raw
// pointers given to curl stay valid because the returned Active owns both the transfer and the
// header list.
std::unique_ptr<Active> Start(std::shared_ptr<WebTransfer> transfer)
{
    auto active = std::make_unique<Active>();
    active->transfer = std::move(transfer);
    WebTransfer* t = active->transfer.get();
    active->easy = curl_easy_init();
    if (!active->easy)
        return nullptr;
    CURL* easy = active->easy;
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for time-outs, which is unsuitable in a threaded program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, t->timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    // The body callback gets the Active because it needs the easy handle to ask for the status;
    // the header and progress callbacks need only the transfer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, active.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    // Progress reporting is off by default, and without this OnProgress would not run.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t);
    // Lets Run get from a finished easy handle back to its Active.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, active.get());
    if (t->method == "POST")
    {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain NUL bytes. curl does not copy POSTFIELDS, so the
        // body must stay unchanged in the transfer until the handle is gone.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.data());
    }
    else
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    for (const std::string& header : t->headers)
    {
        // curl sends this one itself and then decodes the answer; sent as a plain header, a compressed body would
        // reach the caller undecoded.
        if (std::optional<std::string> encodings = AcceptEncodingValue(header))
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, encodings->c_str());
        else
            active->headers = curl_slist_append(active->headers, header.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active->headers);
    return active;
}

void Finish(Active& active, CURLcode code)
{
    WebTransfer& t = *active.transfer;
    // Closing comes first because it can still set fileFailed, which the main thread reads after
    // completion.
    CloseFile(t);
    t.curlCode = static_cast<int>(code);
    // Prefers curl's detailed message and falls back to the generic text for the code. It is
    // copied, as the buffer dies with the Active.
    if (code != CURLE_OK)
        t.curlError = active.errorBuffer[0] ? std::string(active.errorBuffer) : std::string(curl_easy_strerror(code));
    curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &t.responseCode);
    // Must be the last write: from here on the main thread may read and move the other fields.
    t.finished.store(true, std::memory_order_release);
}

} // namespace

WebRequestWorker& WebRequestWorker::Instance()
{
    static WebRequestWorker worker;
    return worker;
}

WebRequestWorker::WebRequestWorker()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The multi handle has to exist before the thread starts, since Run reads it immediately.
    m_Multi = curl_multi_init();
    m_Thread = std::thread([this] { Run(); });
}

WebRequestWorker::~WebRequestWorker()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    Wake();
    // The join precedes the cleanup because Run still removes handles from the multi handle on its
    // way out.
    m_Thread.join();
    curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
    curl_global_cleanup();
}

void WebRequestWorker::Submit(std::shared_ptr<WebTransfer> transfer)
{
    {
        std::lock_guard lock(m_Mutex);
        m_Incoming.push_back(std::move(transfer));
    }
    Wake();
}

void WebRequestWorker::Wake()
{
    // curl allows this call from other threads. If no poll is running, the next one returns at
    // once, so a wake-up between two loop steps is not lost.
    curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
}

void WebRequestWorker::Run()
{
    auto* multi = static_cast<CURLM*>(m_Multi);
    std::vector<std::unique_ptr<Active>> running;
    auto drop = [&](std::vector<std::unique_ptr<Active>>::iterator it)
    {
        // Detach before erasing, because erasing destroys the Active and with it the easy handle.
        curl_multi_remove_handle(multi, (*it)->easy);
        return running.erase(it);
    };
    for (;;)
    {
        std::vector<std::shared_ptr<WebTransfer>> incoming;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Stop)
                break;
            incoming.swap(m_Incoming);
        }
        for (auto& transfer : incoming)
        {
            // Start consumes its argument, so this second owner is what allows a failed start to
            // be reported.
            std::shared_ptr<WebTransfer> keep = transfer;
            if (std::unique_ptr<Active> active = Start(std::move(transfer)))
            {
                curl_multi_add_handle(multi, active->easy);
                running.push_back(std::move(active));
            }
            else
            {
                keep->curlCode = static_cast<int>(CURLE_OUT_OF_MEMORY);
                keep->curlError = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
                keep->finished.store(true, std::memory_order_release);
            }
        }
        // Runs before curl_multi_perform, so a transfer aborted while still queued is dropped
        // without any network activity.
        for (auto it = running.begin(); it != running.end();)
        {
            if ((*it)->transfer->abortRequested.load(std::memory_order_relaxed))
            {
                CloseFile(*(*it)->transfer);
                (*it)->transfer->curlCode = static_cast<int>(CURLE_ABORTED_BY_CALLBACK);
                (*it)->transfer->finished.store(true, std::memory_order_release);
                it = drop(it);
            }
            else
                ++it;
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
        {
            if (message->msg != CURLMSG_DONE)
                continue;
            Active* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // The result is copied out now because the message is no longer valid once its handle
            // is removed.
            const CURLcode code = message->data.result;
            auto it = std::find_if(running.begin(), running.end(), [&](const auto& a) { return a.get() == done; });
            if (it == running.end())
                continue;
            Finish(**it, code);
            drop(it);
        }
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // On shutdown the remaining files are closed and the handles released, but finished is not
    // set.
    for (auto it = running.begin(); it != running.end();)
    {
        CloseFile(*(*it)->transfer);
        it = drop(it);
    }
}

} // namespace Engine::detail
