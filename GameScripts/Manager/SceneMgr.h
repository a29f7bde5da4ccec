#pragma once
// Scene background pictures. They ship as one password-protected zip archive, the bytes of the text asset
// "scene_bg_configs", holding an index "config_3.json" (picture name -> path relative to the folder) and the
// pictures. Init unpacks it once into "<data>/Scenes/" (only while the index of this version is missing) and reads
// the index; LoadSceneImage serves a picture by name, or the built-in picture "scene_bg1".
//
// Decisions:
// - The archive is unpacked into "<data>/Scenes.unpack/" first; only when every entry is written are the files
//   moved into "Scenes/", the index last. A kill, a full disk or a failed move therefore never leaves an index in
//   place, so the next launch unpacks again; the staging folder is removed on every outcome.
// - Paths named by the index are resolved like archive entries: one that would leave "Scenes/" is not loaded (the
//   fallback answers).
// - Before Init, and until the index has been read, every picture is the fallback. The fallback is loaded once by
//   one resource loader kept for the run, and is not cached under the asked name, so a later call tries the file
//   again.
// - Failures end the set-up with an error line; the password is never logged.
// Main thread only (the index is read on a pool thread).
#include "Engine/Core/Ref.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Tasks/Task.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Lumo
{
class ResLoader;
}

class SceneMgr : public Lumo::TMonoSingleton<SceneMgr>
{
public:
    static constexpr int SceneConfigVersion = 3;
    static constexpr const char* kArchiveAsset = "scene_bg_configs";
    static constexpr const char* kFallbackPicture = "scene_bg1";

    void Init();
    Engine::Ref<Engine::Texture2D> LoadSceneImage(const std::string& fileName);

    // The set-up started by Init (completed when Init has not run).
    const Engine::Task<>& initTask() const { return m_InitTask; }

private:
    Engine::Task<> InitConfigs();
    void UnZipConfigs();
    void InstallUnpacked(const std::string& staging, const std::string& indexPath);
    std::string IndexPath() const;
    Engine::Ref<Engine::Texture2D> Fallback();
    static std::shared_ptr<Engine::Texture2D> LoadImage(const std::string& path);

    std::string _root;
    std::optional<std::map<std::string, std::string>> _configs;
    std::optional<std::map<std::string, std::shared_ptr<Engine::Texture2D>>> _texture;
    std::shared_ptr<Lumo::ResLoader> m_FallbackLoader;
    Engine::Task<> m_InitTask;
};
