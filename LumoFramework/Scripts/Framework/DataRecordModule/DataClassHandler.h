#pragma once
// Owns one data record: loads it from a JSON file in the app's cache folder (encrypted by default, under the key
// and vector of the build settings, see SerializeHelper), makes it with default data when there is none, and saves
// it when it is dirty: on demand, or with automatic saving late in every frame, on pause and on quit.
//
// Decisions:
// - Without a file name the file is named after the record's kFullName, as the decimal FNV-1a hash of it when the
//   file is encrypted (a hash stable across runs, so the same file is found again).
// - A folder set with SetFilePathDir stands between the cache folder and the name.
// - Load and Save answer whether they succeeded; a file that exists but cannot be read is a failure (error line,
//   default data in its place), never a silent fresh start. Nothing logged carries the record's contents.
// - The handler removes its frame-hub listeners when it is destroyed. Main thread only.
#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/App/UnityBehaviour.h"
#include "LumoFramework/Scripts/Framework/DataRecordModule/IDataClassHandler.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"
#include "LumoFramework/Scripts/Tools/SerializeHelper.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Lumo
{

template <typename T>
concept DataRecord = std::derived_from<T, IDataClass> && std::default_initializable<T> && requires
{
    {
        T::kFullName
        } -> std::convertible_to<std::string_view>;
};

namespace DataRecordDetail
{
inline std::string StableHashText(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return std::to_string(hash);
}
} // namespace DataRecordDetail

template <DataRecord T>
class DataClassHandler : public IDataClassHandler
{
public:
    DataClassHandler() = default;
    DataClassHandler(const DataClassHandler&) = delete;
    DataClassHandler& operator=(const DataClassHandler&) = delete;
    ~DataClassHandler() override { DisableAutoSave(); }

    const std::shared_ptr<T>& data() const { return m_Data; }
    void SetData(std::shared_ptr<T> record) { m_Data = std::move(record); }

    void SetFileName(const std::string& fileName) override { m_FileName = fileName; }
    void SetFilePathDir(const std::string& dir) { m_FileDirPath = dir; }

    template <typename U>
    std::string GetDataFilePathByType() const
    {
        return persistentDataPath4Recorder() + FileNameOf(U::kFullName);
    }

    static std::string persistentDataPath4Recorder()
    {
        std::string folder = PathHelper::persistentDataPath() + "cache/";
        IOHelper::CheckDir(folder, true);
        return folder;
    }

    bool Load() override
    {
        if (m_Data)
            return true;
        bool loaded = true;
        try
        {
            const std::string& path = dataFilePath();
            if (IOHelper::IsFileExist(path))
            {
                std::optional<T> record = SerializeHelper::DeserializeJson<T>(path, ENCRY);
                if (!record)
                    throw std::runtime_error("the file could not be read");
                m_Data = std::make_shared<T>(std::move(*record));
            }
            else
            {
                m_Data = MakeDefault();
            }
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogError("load " + m_FileName + " data err:" + e.what());
            m_Data = MakeDefault();
            loaded = false;
        }
        try
        {
            m_Data->OnDataLoadFinish();
        }
        catch (const std::exception& e)
        {
            Log::e("save data load error:" + std::string(e.what()));
            loaded = false;
        }
        return loaded;
    }

    void ResetAsNew()
    {
        m_Data = std::make_shared<T>();
        m_Data->InitWithDefaultData();
        m_Data->SetDataDirty();
        m_Data->OnDataLoadFinish();
    }

    // True when nothing needed saving or the file was written.
    bool Save(bool force = false)
    {
        if (!m_Data || (!m_Data->isDirty() && !force))
            return true;
        bool saved = false;
        try
        {
            saved = SerializeHelper::SerializeJson(dataFilePath(), *m_Data, ENCRY);
            if (!saved)
                Engine::Debug::LogError("save data error:the file could not be written");
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogError(std::string("save data error:") + e.what());
        }
        m_Data->ResetDataDirty();
        return saved;
    }

    void EnableAutoSave() override
    {
        if (m_AutoSave)
            return;
        UnityBehaviour* hub = UnityBehaviour::S();
        if (!hub)
            return;
        m_AutoSave = true;
        m_Hub = hub;
        hub->AddAppPauseListener(m_OnPause);
        hub->AddAppQuitListener(m_OnSave);
        hub->AddLateUpdateListener(m_OnSave);
    }

    void DisableAutoSave()
    {
        if (!m_AutoSave)
            return;
        m_AutoSave = false;
        // The hub the listeners went to; a hub already destroyed took them with it.
        if (m_Hub)
        {
            m_Hub->RemoveAppPauseListener(m_OnPause);
            m_Hub->RemoveAppQuitListener(m_OnSave);
            m_Hub->RemoveLateUpdateListener(m_OnSave);
        }
        m_Hub = nullptr;
    }

    bool autoSave() const { return m_AutoSave; }

    void RefreshDataByDay() override
    {
        if (m_Data)
            m_Data->RefreshDataByDay();
    }

    std::string netDataKey;
    bool ENCRY = true;

protected:
    const std::string& dataFilePath()
    {
        if (!m_FilePath)
        {
            std::string name = m_FileName.empty() ? FileNameOf(T::kFullName) : m_FileName;
            std::string dir = m_FileDirPath;
            if (!dir.empty() && dir.back() != '/')
                dir += '/';
            m_FilePath = persistentDataPath4Recorder() + dir + name;
        }
        return *m_FilePath;
    }

    std::shared_ptr<IDataClass> GetRecord() const override { return m_Data; }

private:
    std::string FileNameOf(std::string_view fullName) const
    {
        return ENCRY ? DataRecordDetail::StableHashText(fullName) : std::string(fullName);
    }

    static std::shared_ptr<T> MakeDefault()
    {
        auto record = std::make_shared<T>();
        record->InitWithDefaultData();
        record->SetDataDirty();
        return record;
    }

    std::shared_ptr<T> m_Data;
    std::string m_FileName;
    bool m_AutoSave = false;
    std::string m_FileDirPath;
    std::optional<std::string> m_FilePath;
    Engine::Ref<UnityBehaviour> m_Hub;
    Engine::Action<> m_OnSave{[this] { Save(); }};
    Engine::Action<bool> m_OnPause{[this](bool paused)
                                   {
                                       if (paused)
                                           Save();
                                   }};
};

} // namespace Lumo
