/*
 * Prepares the scene pictures in the background and serves them by name. Init creates two empty
 * maps and starts InitConfigs, which unpacks the archive if the index file is missing, reads the
 * index and publishes it in _configs. LoadSceneImage tries the loaded textures, then the index,
 * then the file on disk, and any miss ends in the fallback, so it may be called at any moment of
 * the set-up.
 */
#include "GameScripts/Manager/SceneMgr.h"

#include "Engine/Core/Application.h"
#include "Engine/Resources/TextAsset.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/Data/Constants.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"
#include "LumoFramework/Scripts/Tools/ZipUtility.h"

#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>

namespace fs = std::filesystem;

void SceneMgr::Init()
{
    _configs.emplace();
    _texture.emplace();
    // Must be set before InitConfigs starts, since the index path and all picture paths are built
    // on it.
    _root = Engine::Application::persistentDataPath() + "/Scenes/";
    m_InitTask = InitConfigs();
}

std::string SceneMgr::IndexPath() const
{
    // The version is part of the file name, so raising it makes the index count as missing and
    // starts a new unpack. The archive must then hold an index of the new name.
    return fmt::format("{0}/config_{1}.json", _root, SceneConfigVersion);
}

Engine::Task<> SceneMgr::InitConfigs()
{
    try
    {
        const std::string indexPath = IndexPath();
        if (!fs::is_regular_file(indexPath))
        {
            UnZipConfigs();
            co_await Engine::Tasks::NextFrame();
        }
        // Only the file read runs on the pool thread; _configs is touched after the switch back,
        // so LoadSceneImage needs no lock.
        co_await Engine::Tasks::SwitchToThreadPool();
        std::optional<std::string> text = Lumo::IOHelper::ReadFile(indexPath);
        co_await Engine::Tasks::SwitchToMainThread();
        if (!text)
            throw std::runtime_error("cannot read the scene picture index");
        std::optional<std::map<std::string, std::string>> index =
            Lumo::JsonHelper::ToObject<std::map<std::string, std::string>>(*text);
        if (!index)
            throw std::runtime_error("the scene picture index is not an object of paths");
        if (!index->empty())
            _configs = std::move(*index);
    }
    catch (const std::exception& e)
    {
        Lumo::Log::e(std::string("[SceneMgr] scene pictures unavailable: ") + e.what());
    }
}

void SceneMgr::UnZipConfigs()
{
    const std::string staging = Engine::Application::persistentDataPath() + "/Scenes.unpack/";
    // Clears what an interrupted unpack may have left, so old entries cannot mix with the new
    // ones.
    fs::remove_all(staging);
    try
    {
        std::shared_ptr<Lumo::ResLoader> loader = Lumo::ResLoader::Allocate("SceneMgr");
        auto* archive = dynamic_cast<Engine::TextAsset*>(loader->LoadSync(kArchiveAsset));
        if (!archive)
        {
            loader->Recycle2Cache();
            throw std::runtime_error(std::string("no archive ") + kArchiveAsset);
        }
        Lumo::ZipUtility::Unzip(archive->bytes(), staging, Constants::SceneCryptoKey());
        loader->Recycle2Cache();
        InstallUnpacked(staging, IndexPath());
    }
    catch (...)
    {
        // The error_code overload does not throw on a file error, so a failed clean-up cannot
        // replace the exception that is rethrown below.
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        throw;
    }
    fs::remove_all(staging);
}

void SceneMgr::InstallUnpacked(const std::string& staging, const std::string& indexPath)
{
    // _root already ends in a slash and IndexPath adds another; normalising folds
    // "Scenes//config_3.json" into "Scenes/config_3.json".
    const fs::path index = fs::path(indexPath).lexically_normal();
    const fs::path stagedIndex = fs::path(staging) / index.filename();
    fs::create_directories(_root);
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(staging))
    {
        if (!item.is_regular_file() || item.path() == stagedIndex)
            continue;
        // Keeps the sub-folders: "a/b.png" in staging becomes "a/b.png" under _root.
        const fs::path target = fs::path(_root) / fs::relative(item.path(), staging);
        fs::create_directories(target.parent_path());
        fs::rename(item.path(), target);
    }
    // An archive without this version's index still has its pictures moved, but the index stays
    // missing and the next launch unpacks again.
    if (fs::is_regular_file(stagedIndex))
        fs::rename(stagedIndex, index);
}

Engine::Ref<Engine::Texture2D> SceneMgr::LoadSceneImage(const std::string& fileName)
{
    if (!_configs || !_texture)
        return Fallback();
    auto cached = _texture->find(fileName);
    if (cached != _texture->end())
        return cached->second.get();
    auto configured = _configs->find(fileName);
    std::string path;
    if (configured != _configs->end() && Lumo::ZipUtility::ResolveEntryPath(_root, configured->second, path))
        if (std::shared_ptr<Engine::Texture2D> texture = LoadImage(path))
        {
            // Taken before the move below empties the pointer; from then on the map keeps the
            // texture alive.
            Engine::Ref<Engine::Texture2D> ref = texture.get();
            _texture->emplace(fileName, std::move(texture));
            return ref;
        }
    return Fallback();
}

Engine::Ref<Engine::Texture2D> SceneMgr::Fallback()
{
    if (!m_FallbackLoader)
        m_FallbackLoader = Lumo::ResLoader::Allocate("SceneMgr");
    return dynamic_cast<Engine::Texture2D*>(m_FallbackLoader->LoadSync(kFallbackPicture));
}

std::shared_ptr<Engine::Texture2D> SceneMgr::LoadImage(const std::string& path)
{
    if (!fs::is_regular_file(path))
        return nullptr;
    return Engine::Texture2D::LoadFromFile(path);
}
