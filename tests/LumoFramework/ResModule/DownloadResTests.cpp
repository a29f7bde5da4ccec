/*
 * Drives downloaded and local-file resources through ResMgr and ResLoader against a loopback HTTP
 * server. The fixture writes a small image and a sound to disk, serves the image over HTTP, and
 * then initialises ResMgr. A load is queued on a loader and started, and frames are stepped until
 * its completion callback runs. The resource is then read back from ResMgr, and recycling the
 * loader releases it. Handlers run on server threads, so the gate they share with the test body is
 * atomic, and the server has to stop before the fixture's data goes away.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioTestFiles.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture2D.h"
#include "LumoFramework/ResModule/RecordingStrategy.h"
#include "LumoFramework/ResModule/ResFixture.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/LocalAudioRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/NetImageRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/NetTextRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResFactory.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"
#include "support/LoopbackServer.h"

#include <any>
#include <atomic>
#include <fstream>
#include <iterator>

namespace
{

using namespace Lumo;
using namespace std::chrono_literals;

// The handlers capture `this` and read m_Png and m_Gate while the server runs. Both must therefore
// be valid from Start() until Stop() has returned.
class DownloadResTest : public ResTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because DataPath and the write helpers below depend on the
        // folders it prepares.
        ResTest::SetUp();
        Engine::Render::Image image(3, 2);
        image.Fill({10, 20, 30, 255});
        ASSERT_TRUE(image.SavePng(DataPath("tile.png")));
        std::ifstream png(DataPath("tile.png"), std::ios::binary);
        // The served bytes are read back from the saved file, so the server sends exactly the PNG
        // encoding of the 3 x 2 image. Binary mode keeps the bytes unchanged on platforms that
        // translate line ends.
        m_Png.assign(std::istreambuf_iterator<char>(png), {});

        httplib::Server& s = m_Server.server();
        s.Get("/tile.png",
              [this](const httplib::Request&, httplib::Response& res) { res.set_content(m_Png, "image/png"); });
        // The text holds one valid two-byte UTF-8 sequence (c3 a9) and one byte, ff, that can
        // never occur in UTF-8. Decoding has to keep the first and replace the second.
        s.Get("/news.txt", [](const httplib::Request&, httplib::Response& res)
              { res.set_content("caf\xc3\xa9 \xff!", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Holds the answer until the test opens the gate.
        s.Get("/gated.png",
              [this](const httplib::Request&, httplib::Response& res)
              {
                  // The check of stopping() lets this handler return even when a test fails before
                  // opening the gate. Without it, stopping the server could wait forever on this
                  // loop.
                  while (!m_Gate && !m_Server.stopping())
                      std::this_thread::sleep_for(1ms);
                  res.set_content(m_Png, "image/png");
              });
        // The routes are registered before the server starts, so no request can arrive while the
        // handler table is still changing.
        m_Server.Start();

        // 4000 samples at 8000 per second on one channel give the 0.5 seconds that the audio test
        // expects as the clip length.
        const std::vector<std::byte> wav = Engine::AudioTest::MakeWav(8000, 1, 4000);
        // The path contains a space and a '#', characters with a special meaning in a URL. A
        // loader that turned the path into an address without escaping it would look for a
        // different file.
        WriteBytes(DataPath("my music/song #1.wav"),
                   std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(wav.data()),
                                        reinterpret_cast<const uint8_t*>(wav.data()) + wav.size()));
        ResMgr::S()->Init();
    }

    void TearDown() override
    {
        // Stopping first ends the handlers that still use the fixture, including one waiting at
        // the gate, before the base class cleans up.
        m_Server.Stop();
        ResTest::TearDown();
    }

    // Loads one name asynchronously through a loader and waits for the loader's completion.
    std::shared_ptr<IRes> LoadAsync(const std::string& name, std::vector<bool>* results = nullptr)
    {
        // The loader is kept in a member so that it still holds the resource after this method
        // returns. The caller decides when to recycle it and can then observe the release.
        m_Loader = ResLoader::Allocate("Download");
        // The listener keeps the raw `results` pointer, so the caller's vector must outlive the
        // load. A null pointer means the caller does not want the individual results.
        ResListener listener = [results](bool result, IRes*)
        {
            if (results)
                results->push_back(result);
        };
        m_Loader->Add2Load(name, listener);
        bool done = false;
        // Completion also arrives when the resource failed, so `done` says only that loading
        // ended. Success is read from the listener's result or from the resource state.
        m_Loader->LoadAsync([&] { done = true; });
        EXPECT_TRUE(StepUntil([&] { return done; })) << name;
        return ResMgr::S()->GetRes(name, false);
    }

    std::string Url(const std::string& path) const { return m_Server.Url(path); }

    std::string m_Png;
    // Written by the test thread and polled by a server thread, hence atomic.
    std::atomic<bool> m_Gate{false};
    TestSupport::LoopbackServer m_Server;
    std::shared_ptr<ResLoader> m_Loader;
};

TEST_F(DownloadResTest, FactoryServesTheDownloadPrefixesWithTheirPoolLimits)
{
    Engine::Debug::Capture capture;
    auto image = std::dynamic_pointer_cast<NetImageRes>(ResFactory::Create("NetImage:http://127.0.0.1/a.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->url(), "http://127.0.0.1/a.png");
    EXPECT_TRUE(image->localResPath().starts_with(PathHelper::persistentDataPath4Photo() + "Photo_"));
    // A network image cannot be loaded synchronously: the call reports false and leaves the state
    // at kWaiting, so a later asynchronous load can still start.
    EXPECT_FALSE(image->LoadSync());
    EXPECT_EQ(image->resState(), eResState::kWaiting);

    auto text = std::dynamic_pointer_cast<NetTextRes>(ResFactory::Create("NetText:http://127.0.0.1/a.txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->url(), "http://127.0.0.1/a.txt");
    auto music = std::dynamic_pointer_cast<LocalAudioRes>(ResFactory::Create("LocalMusic:/music/a.ogg"));
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->url(), "/music/a.ogg");
    // With an explicit type the factory needs no known prefix in the name; "x" alone would not
    // select a type.
    EXPECT_NE(std::dynamic_pointer_cast<NetImageRes>(ResFactory::Create("x", eResType::kNetImageRes)), nullptr);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0);

    EXPECT_EQ(ObjectPool<NetImageRes>::S()->maxCacheCount(), 20);
    EXPECT_EQ(ObjectPool<LocalAudioRes>::S()->maxCacheCount(), 5);

    // The hash code is a stable function of the address alone.
    auto again = std::dynamic_pointer_cast<NetImageRes>(ResFactory::Create("NetImage:http://127.0.0.1/a.png"));
    auto other = std::dynamic_pointer_cast<NetImageRes>(ResFactory::Create("NetImage:http://127.0.0.1/b.png"));
    // Equal addresses must map to the same local file and different ones to different files,
    // otherwise one image could be taken for another.
    EXPECT_EQ(again->localResPath(), image->localResPath());
    EXPECT_NE(other->localResPath(), image->localResPath());
}

TEST_F(DownloadResTest, DownloadedImageBecomesATextureThatReleaseDestroys)
{
    RecordingStrategy strategy;
    m_Loader = ResLoader::Allocate("Avatar", &strategy);
    const std::string name = std::string(NetImageRes::PREFIX_KEY) + Url("/tile.png");
    m_Loader->Add2Load(name);
    bool done = false;
    m_Loader->LoadAsync([&] { done = true; });
    std::shared_ptr<IRes> res = ResMgr::S()->GetRes(name, false);
    // The state changes inside LoadAsync itself, before a single frame has been stepped.
    EXPECT_EQ(res->resState(), eResState::kLoading);
    ASSERT_TRUE(StepUntil([&] { return done; }));

    EXPECT_EQ(res->resState(), eResState::kReady);
    EXPECT_EQ(strategy.async, std::vector<std::string>{"IRes:" + name});
    auto* texture = dynamic_cast<Engine::Texture2D*>(res->asset());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), Engine::Color::FromBytes(10, 20, 30, 255));
    EXPECT_FALSE(res->rawAsset().has_value());

    // The Ref does not keep the texture alive; it turns false once the object is destroyed. `res`
    // does keep the resource object, so its cleared asset and state can be read after the release.
    Engine::Ref<Engine::Object> held = texture;
    m_Loader->Recycle2Cache();
    EXPECT_FALSE(held);
    EXPECT_EQ(res->asset(), nullptr);
    EXPECT_EQ(res->resState(), eResState::kWaiting);
}

TEST_F(DownloadResTest, DownloadedTextIsTheRawAssetDecodedAsUtf8)
{
    std::shared_ptr<IRes> res = LoadAsync(std::string(NetTextRes::PREFIX_KEY) + Url("/news.txt"));
    ASSERT_EQ(res->resState(), eResState::kReady);
    EXPECT_EQ(res->asset(), nullptr);
    // The invalid byte ff comes out as ef bf bd, the UTF-8 form of the replacement character
    // U+FFFD, while the accented letter passes unchanged.
    EXPECT_EQ(std::any_cast<std::string>(res->rawAsset()), "caf\xc3\xa9 \xef\xbf\xbd!");

    m_Loader->Recycle2Cache();
    EXPECT_FALSE(res->rawAsset().has_value());
}

TEST_F(DownloadResTest, LocalAudioFileBecomesAClipThatReleaseDestroys)
{
    const std::string name = std::string(LocalAudioRes::PREFIX_KEY) + DataPath("my music/song #1.wav");
    std::shared_ptr<IRes> res = LoadAsync(name);
    ASSERT_EQ(res->resState(), eResState::kReady);
    auto* clip = dynamic_cast<Engine::AudioClip*>(res->asset());
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // The clip takes the file name without folder and extension, and the '#' survives.
    EXPECT_EQ(clip->name(), "song #1");

    Engine::Ref<Engine::Object> held = clip;
    m_Loader->Recycle2Cache();
    EXPECT_FALSE(held);
}

TEST_F(DownloadResTest, FailedDownloadsLogTheAddressAndFailTheLoad)
{
    // A port on which nothing listens makes the connection itself fail, unlike /missing, where a
    // server answers with status 404.
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(TestSupport::LoopbackServer::ClosedPort()) + "/tile.png";
    struct Case
    {
        std::string name;
        std::string line; // the error line begins with this
    };
    const Case cases[] = {
        {"NetImage:" + Url("/missing"), "Res:" + Url("/missing") + ", WWW Errors:HTTP/1.1 404 Not Found"},
        {"NetImage:" + closed, "Res:" + closed + ", WWW Errors:"},
        {"NetText:" + Url("/missing"), "Res:" + Url("/missing") + ", WWW Errors:HTTP/1.1 404 Not Found"},
        {"NetImage:" + Url("/news.txt"), "Image: cannot decode"}, // an answer that is no image
        {"LocalMusic:" + DataPath("absent.wav"), "Res:" + DataPath("absent.wav") + ", WWW Errors:"},
        {"LocalMusic:" + DataPath("tile.png"), "AudioClip: cannot decode"}, // a file that is no sound
    };
    // Recycling at the end of each round releases the failed resource, and a new capture and
    // result vector keep one case's output out of the next.
    for (const Case& c : cases)
    {
        Engine::Debug::Capture capture;
        std::vector<bool> results;
        std::shared_ptr<IRes> res = LoadAsync(c.name, &results);
        EXPECT_EQ(results, std::vector<bool>{false}) << c.name;
        EXPECT_EQ(res->resState(), eResState::kWaiting) << c.name;
        EXPECT_EQ(res->asset(), nullptr) << c.name;
        EXPECT_FALSE(m_Loader->IsAllResLoadSuccess()) << c.name;
        const auto errors = capture.lines(Engine::LogType::Error);
        ASSERT_FALSE(errors.empty()) << c.name;
        // Only the beginning of the first error is compared, because the text after "WWW Errors:"
        // for a failed connection or file is left open.
        EXPECT_TRUE(errors.front().message.starts_with(c.line)) << errors.front().message;
        m_Loader->Recycle2Cache();
    }
}

TEST_F(DownloadResTest, ImageWhoseHoldersLeftDuringTheDownloadIsDropped)
{
    // Counted before the load, so a texture created from the late answer and never destroyed would
    // show up as a difference at the end.
    const int before = Engine::Object::liveCount();
    const std::string name = "NetImage:" + Url("/gated.png");
    auto loader = ResLoader::Allocate("Avatar");
    std::vector<bool> results;
    loader->Add2Load(name, [&](bool result, IRes*) { results.push_back(result); });
    loader->LoadAsync();
    std::shared_ptr<IRes> res = ResMgr::S()->GetRes(name, false);
    Frame();
    EXPECT_EQ(res->progress(), 0.0f);
    // Recycling takes the reference count to zero while the request is still open. The state stays
    // kLoading, since the running download is not cut short but finishes and then finds no holder.
    loader->Recycle2Cache();
    EXPECT_EQ(res->refCount(), 0);
    EXPECT_EQ(res->resState(), eResState::kLoading);

    m_Gate = true;
    ASSERT_TRUE(StepUntil([&] { return res->resState() != eResState::kLoading; }));
    EXPECT_EQ(res->resState(), eResState::kWaiting);
    EXPECT_EQ(res->asset(), nullptr);
    EXPECT_TRUE(results.empty()); // the release removed the caller's listener
    EXPECT_EQ(Engine::Object::liveCount(), before);
    // The abandoned download must also give back its coroutine slot, or it would keep counting as
    // a running load.
    EXPECT_EQ(ResMgr::S()->currentCoroutineCount(), 0);
}

} // namespace
