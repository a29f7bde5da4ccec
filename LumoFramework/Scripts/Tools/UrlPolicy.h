#pragma once
// Which addresses outside content may make the game fetch or open: https only; plain http only to a loopback host
// (127.0.0.0/8, "localhost", [::1]) and only when the caller's test setting allows it. An address with a user part
// ("user@host") is refused, so no host hides behind one.
#include <string>

namespace Lumo
{

class UrlPolicy
{
public:
    static bool IsAllowed(const std::string& url, bool allowLoopbackHttp);
};

} // namespace Lumo
