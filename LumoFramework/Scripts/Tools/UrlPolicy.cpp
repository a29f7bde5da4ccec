/*
 * Decides from the scheme and, for plain http, the host whether an address is accepted, without
 * resolving any name.
 */
#include "LumoFramework/Scripts/Tools/UrlPolicy.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Lumo
{

namespace
{

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The host of an "http://" address: up to the first '/', '?' or '#', without user part and port.
std::string HttpHost(std::string_view rest)
{
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // The empty host matches no loopback form, so the address is refused.
    if (rest.find('@') != std::string_view::npos)
        return "";
    // An IPv6 host contains colons, so it is cut at its bracket instead of at the port colon.
    if (rest.starts_with("["))
        return Lower(rest.substr(0, rest.find(']') + 1));
    return Lower(rest.substr(0, rest.find(':')));
}

bool IsLoopbackHost(const std::string& host)
{
    if (host == "localhost" || host == "[::1]")
        return true;
    if (!host.starts_with("127."))
        return false;
    // A name such as "127.example" starts like a loopback address but fails here.
    return std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

} // namespace

bool UrlPolicy::IsAllowed(const std::string& url, bool allowLoopbackHttp)
{
    const std::string lower = Lower(std::string_view(url).substr(0, 8));
    if (lower.starts_with("https://"))
        return url.size() > 8;
    if (!lower.starts_with("http://") || !allowLoopbackHttp)
        return false;
    return IsLoopbackHost(HttpHost(std::string_view(url).substr(7)));
}

} // namespace Lumo
