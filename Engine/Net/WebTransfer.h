#pragma once
// The state one web request shares with the transfer worker. The main thread fills the request part before it
// hands the transfer over and never changes it afterwards; the worker fills the answer part and then sets
// `finished` (release), after which it never touches the answer again, so the main thread reads the answer only
// after seeing `finished` (acquire). Progress and the abort flag are atomics, read and written at any time.
// Both sides hold the transfer through a shared_ptr, so whichever lets go last frees it.
#include <atomic>
#include <cstdint>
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

    // Answer: written by the worker until `finished`.
    std::string received;
    std::string statusLine;
    long responseCode = 0;
    int curlCode = 0;
    std::string curlError;
    bool tooLarge = false;

    std::atomic<std::uint64_t> downloaded{0};
    std::atomic<std::uint64_t> expected{0};
    std::atomic<bool> abortRequested{false};
    std::atomic<bool> finished{false};
};

} // namespace Engine::detail
