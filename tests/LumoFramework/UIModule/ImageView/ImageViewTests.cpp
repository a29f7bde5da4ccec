// Image views that load their picture through the resource layer: by web address (from a loopback server) and by
// resource name.
#include "Engine/Core/Debug.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/RawImage.h"
#include "LumoFramework/Scripts/Framework/ResModule/IRes.h"
#include "LumoFramework/Scripts/Framework/UIModule/ImageView/AsyncTexture.h"
#include "LumoFramework/Scripts/Framework/UIModule/ImageView/NetImageView.h"
#include "LumoFramework/UIModule/UIPanelTest.h"
#include "support/LoopbackServer.h"

#include <atomic>
#include <fstream>
#include <iterator>

namespace UIPanelTests
{
namespace
{

using namespace std::chrono_literals;

// Writes a two-pixel-high picture of one colour to `path` and returns the file's bytes. The bytes
// feed the server, while the file stays on disk for the test that loads by resource name. Each
// picture has its own width, so the tests can tell which one is shown from the width alone.
std::string Png(int width, Engine::Render::Color32 color, const std::filesystem::path& path)
{
    Engine::Render::Image image(width, 2);
    image.Fill(color);
    EXPECT_TRUE(image.SavePng(path.string()));
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class ImageViewTest : public UIPanelTest
{
protected:
    void SetUp() override
    {
        UIPanelTest::SetUp();
        std::filesystem::create_directories(m_Package / "Resources" / "Config");
        std::ofstream(m_Package / "Resources" / "Config" / "BuildSettings.json")
            << R"({"UI": {"AllowLoopbackHttp": true}})";
        m_Red = Png(3, {200, 0, 0, 255}, m_DataDir / "red.png");
        m_Blue = Png(5, {0, 0, 200, 255}, m_DataDir / "blue.png");
        // The handlers run on the server's side while the test is stepping frames. They only read
        // the picture bytes, which are complete before Start.
        httplib::Server& s = m_Server.server();
        s.Get("/red.png",
              [this](const httplib::Request&, httplib::Response& res) { res.set_content(m_Red, "image/png"); });
        s.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/slow.png",
              [this](const httplib::Request&, httplib::Response& res)
              {
                  // Holds the answer back until a test opens the gate. The check for stopping lets
                  // the server shut down even when a test ended with the gate still closed.
                  while (!m_Gate && !m_Server.stopping())
                      std::this_thread::sleep_for(1ms);
                  res.set_content(m_Blue, "image/png");
              });
        m_Server.Start();
        view = Engine::GameObject::Create("Net", nullptr, true);
        image = view->AddComponent<Engine::RawImage>();
    }

    void TearDown() override
    {
        // The server stops first because its handlers use the picture bytes and the gate, and
        // these members are destroyed before the server is.
        m_Server.Stop();
        UIPanelTest::TearDown();
    }

    // Frames until `done` holds (the download runs on the engine's request thread), at most about two seconds.
    void Until(const std::function<bool()>& done)
    {
        // Running out of tries is not reported here, so the caller has to check the result itself.
        // 400 rounds of 5 ms make up the two seconds.
        for (int i = 0; i < 400 && !done(); ++i)
        {
            Frame();
            std::this_thread::sleep_for(5ms);
        }
    }
    // No resource counts as settled too, so a wait on a view that dropped its resource ends at
    // once.
    static bool Settled(const Lumo::IRes* res) { return !res || res->resState() != Lumo::eResState::kLoading; }

    int ShownWidth() const { return image->texture() ? image->texture()->width() : 0; }

    TestSupport::LoopbackServer m_Server;
    std::string m_Red;
    std::string m_Blue;
    // Atomic because the test writes it while a handler may be polling it.
    std::atomic<bool> m_Gate{false};
    Engine::GameObject* view = nullptr;
    Engine::RawImage* image = nullptr;
};

TEST_F(ImageViewTest, ANetImageIsShownWhenItArrives)
{
    auto* net = view->AddComponent<Lumo::NetImageView>();
    int shows = 0;
    net->RegisterShowCallback([&] { ++shows; });
    net->SetImageUrl(m_Server.Url("/red.png"));
    EXPECT_FALSE(image->enabled()) << "hidden while loading";
    Until([&] { return image->enabled(); });
    EXPECT_EQ(ShownWidth(), 3);
    // Exactly one call: the callback must not fire a second time for the same picture.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(net->currentRes()->name(), "NetImage:" + m_Server.Url("/red.png"));
}

TEST_F(ImageViewTest, ThePreviousPictureStaysUntilTheNextOneArrives)
{
    auto* net = view->AddComponent<Lumo::NetImageView>();
    net->SetHideWhenLoading(false);
    net->SetImageUrl(m_Server.Url("/red.png"));
    Until([&] { return image->enabled(); });
    net->SetImageUrl(m_Server.Url("/slow.png"));
    // The gate is closed, so the blue picture cannot arrive during these frames, however fast the
    // machine is.
    Frame(3);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(ShownWidth(), 3) << "the red picture while the blue one loads";
    ASSERT_NE(net->previousRes(), nullptr);
    m_Gate = true;
    Until([&] { return ShownWidth() == 5; });
    EXPECT_EQ(ShownWidth(), 5);
    EXPECT_EQ(net->previousRes(), nullptr) << "released once the new picture shows";

    // A failed load keeps the picture it replaces.
    net->SetImageUrl(m_Server.Url("/missing.png"));
    // The width is 5 before and after this load, so the wait has to look at the resource's state
    // instead.
    Until([&] { return Settled(net->currentRes()); });
    EXPECT_EQ(ShownWidth(), 5);
}

// SetHideWhenLoading is not called here, so this covers the default, where the image is hidden
// during the load and has nothing to come back with.
TEST_F(ImageViewTest, AFailedLoadLeavesAHidingViewHidden)
{
    auto* net = view->AddComponent<Lumo::NetImageView>();
    net->SetImageUrl(m_Server.Url("/missing.png"));
    Until([&] { return Settled(net->currentRes()); });
    EXPECT_FALSE(image->enabled());
}

TEST_F(ImageViewTest, AnAnswerForAReplacedAddressIsNotShown)
{
    auto* net = view->AddComponent<Lumo::NetImageView>();
    net->SetImageUrl(m_Server.Url("/slow.png"));
    Frame();
    net->SetImageUrl(m_Server.Url("/red.png"));
    Until([&] { return image->enabled(); });
    // The gate opens only after the red picture is up. If the late blue answer were still applied,
    // the width would change from 3 to 5.
    m_Gate = true;
    Settle(); // the replaced request's answer comes and goes unheard
    EXPECT_EQ(ShownWidth(), 3);
}

TEST_F(ImageViewTest, OnlyHttpsAndAllowedLoopbackAddressesAreFetched)
{
    auto* net = view->AddComponent<Lumo::NetImageView>();
    Engine::Debug::Capture log;
    // Loopback http is allowed by the fixture's settings, yet the last address is refused because
    // it carries a user name. Refusal is immediate: there is no resource even before a frame has
    // run.
    for (const std::string url :
         {"http://example.com/a.png", "ftp://example.com/a.png", "file:///etc/passwd", "http://user@127.0.0.1/a.png"})
    {
        net->SetImageUrl(url);
        EXPECT_EQ(net->currentRes(), nullptr) << url;
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                                 "[NetImageView] refused an image address that is not https: " + url));
    }
    // Without the test setting, loopback http is refused too.
    std::ofstream(m_Package / "Resources" / "Config" / "BuildSettings.json") << R"({"UI": {}})";
    // The reset ends the old view, so `view`, `image` and `net` must not be used from here on. The
    // new view then works with the rewritten settings.
    Engine::World::Reset();
    Engine::RegisterEngineComponents();
    Lumo::RegisterUIModuleComponents();
    auto* again = Engine::GameObject::Create("Net", nullptr, true)->AddComponent<Lumo::NetImageView>();
    again->SetImageUrl(m_Server.Url("/red.png"));
    EXPECT_EQ(again->currentRes(), nullptr);
    net = nullptr;
}

TEST_F(ImageViewTest, AnAsyncTextureShowsTheCurrentPathOnly)
{
    std::filesystem::create_directories(m_Package / "Resources" / "Pictures");
    std::filesystem::copy_file(m_DataDir / "red.png", m_Package / "Resources" / "Pictures" / "red.png");
    std::filesystem::copy_file(m_DataDir / "blue.png", m_Package / "Resources" / "Pictures" / "blue.png");
    auto* async = view->AddComponent<Lumo::AsyncTexture>();
    async->m_AutoHide = true;
    async->SetTexturePath("Resources/Pictures/red");
    EXPECT_FALSE(image->enabled());
    // The second path is set without a frame in between, so the request for red is replaced before
    // its answer can be shown.
    async->SetTexturePath("Resources/Pictures/blue");
    Settle();
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(ShownWidth(), 5) << "the red answer came for a path no longer current";

    async->SetTexturePath("");
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_FALSE(image->enabled());
}

} // namespace
} // namespace UIPanelTests
