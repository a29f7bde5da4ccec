// Web requests end to end on the loopback interface: send, the worker's transfer, and completion in the next Tasks
// phase, with frames stepped as fast as possible (so the figure is the request's latency, not a frame budget).
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Net/WebRequest.h"
#include "support/LoopbackServer.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace
{

void StepUntilDone(const Engine::WebRequest& request)
{
    while (!request.isDone())
        Engine::Player::Step(1.0f / 60.0f);
}

void WebRequestGet(benchmark::State& state)
{
    Engine::World::Reset();
    TestSupport::LoopbackServer server;
    const std::string body(static_cast<size_t>(state.range(0)), 'x');
    server.server().Get("/body", [&](const httplib::Request&, httplib::Response& response)
                        { response.set_content(body, "application/octet-stream"); });
    server.Start();
    for (auto _ : state)
    {
        auto request = Engine::WebRequest::Get(server.Url("/body"))->SendWebRequest();
        StepUntilDone(*request);
        if (request->result() != Engine::WebRequest::Result::Success)
            state.SkipWithError(request->error().c_str());
        benchmark::DoNotOptimize(request->bytes().size());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    Engine::World::Reset();
}
BENCHMARK(WebRequestGet)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// Several requests in flight at once, as the resource queue runs them. At most four: the loopback server's listen
// backlog is 5, and connections past it wait for the kernel's one-second SYN retry.
void WebRequestConcurrent(benchmark::State& state)
{
    Engine::World::Reset();
    TestSupport::LoopbackServer server;
    server.server().Get("/small", [](const httplib::Request&, httplib::Response& response)
                        { response.set_content(std::string(1024, 'x'), "text/plain"); });
    server.Start();
    for (auto _ : state)
    {
        std::vector<std::shared_ptr<Engine::WebRequest>> requests(static_cast<size_t>(state.range(0)));
        for (auto& request : requests)
            request = Engine::WebRequest::Get(server.Url("/small"))->SendWebRequest();
        for (auto& request : requests)
            StepUntilDone(*request);
    }
    Engine::World::Reset();
}
BENCHMARK(WebRequestConcurrent)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace
