#pragma once
// An HTTP server on 127.0.0.1 at a free port, serving on its own thread for one test (suites that use it link
// cpp-httplib). Add routes through server() before Start(). Handlers that wait (slow answers) poll stopping(), which
// turns true when the server stops, so a test never waits on them at its end.
#include <arpa/inet.h>
#include <atomic>
#include <httplib.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace TestSupport
{

class LoopbackServer
{
public:
    // One request per connection: a kept-alive connection would hold Stop() for the server's keep-alive time-out.
    LoopbackServer() { m_Server.set_keep_alive_max_count(1); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() { Stop(); }

    httplib::Server& server() { return m_Server; }

    void Start()
    {
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // stop() does nothing before the accept loop runs, which would leave Stop() joining it forever.
        while (m_Port > 0 && !m_Server.is_running())
            std::this_thread::yield();
    }

    void Stop()
    {
        m_Stopping = true;
        if (!m_Thread.joinable())
            return;
        m_Server.stop();
        m_Thread.join();
    }

    bool stopping() const { return m_Stopping; }
    int port() const { return m_Port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

    // A loopback port nothing listens on (bound for a moment, then released).
    static int ClosedPort()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    std::atomic<bool> m_Stopping{false};
    int m_Port = 0;
};

} // namespace TestSupport
