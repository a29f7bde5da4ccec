#pragma once
// The state one web request shares with the transfer worker. The main thread fills the request part before it
// hands the transfer over and never changes it afterwards; the worker fills the answer part and then sets
// `finished` (release), after which it never touches the answer again, so the main thread reads the answer only
// after seeing `finished` (acquire). Progress and the abort flag are atomics, read and written at any time.
// Both sides hold the transfer through a shared_ptr, so whichever lets go last frees it.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Engine::detail
{

struct WebTransfer
{
    // Request: immutable once submitted.
    std::string url;
    std::string method;
    std::string body;
    std::vector<std::string> headers; // "Name: value"
    long timeoutSeconds = 0;
    std::size_t maxBodyBytes = 0;
    std::string downloadPath;  // non-empty: a 2xx body goes to this file instead of `received`
    bool appendToFile = false; // a 206 answer appends to the file; any other 2xx answer replaces it

    // Answer: written by the worker until `finished`.
    std::string received;
    std::string statusLine;
    long responseCode = 0;
    int curlCode = 0;
    std::string curlError;
    bool tooLarge = false;
    bool fileFailed = false;
    std::uint64_t fileBytes = 0; // bytes written to downloadPath by this transfer
    std::FILE* file = nullptr;   // worker only; closed before `finished`

    std::atomic<std::uint64_t> downloaded{0};
    std::atomic<std::uint64_t> expected{0};
    std::atomic<bool> abortRequested{false};
    std::atomic<bool> finished{false};
};

} // namespace Engine::detail
