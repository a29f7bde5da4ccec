#pragma once
// Writes records to files and reads them back as JSON text (optionally encrypted) or as a binary object graph of
// the asset-bundle table classes.
//
// Decisions:
// - The JSON file cipher's key and vector texts come from the build settings, section "serialization", keys
//   "jsonFileKey" and "jsonFileIv"; they are never logged. A missing text fails the encrypted read or write.
// - SerializeJson returns false when the file could not be written (the writer's error line is logged too).
// - A "null object" is an empty std::shared_ptr or std::optional; readers return nullopt for null.
// - Streams are std::istream owned by the call (closed by releasing them); an empty pointer is a null stream.
// - SerializeBinary throws std::filesystem::filesystem_error when the file cannot be opened or written.
// - DeserializeJsonRelativePath reads through the file manager (downloaded copies first, then the package).
// - Left out, having no user: the XML form.
#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/FileMgr.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"
#include "LumoFramework/Scripts/Tools/Serialization/AssetTableRecords.h"

#include <istream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo
{

class SerializeHelper
{
public:
    static constexpr const char* kSettingsSection = "serialization";
    static constexpr const char* kKeySetting = "jsonFileKey";
    static constexpr const char* kIvSetting = "jsonFileIv";

    template <typename T>
    static bool SerializeJson(const std::string& path, const T& obj, bool encry)
    {
        if (path.empty())
        {
            Log::w("SerializeJson Without Valid Path.");
            return false;
        }
        if (IsNull(obj))
        {
            Log::w("SerializeJson obj is Null.");
            return false;
        }
        try
        {
            std::string text = JsonHelper::ToJson(obj);
            if (text.empty())
                return false;
            if (encry)
            {
                text = Encrypt(text);
                if (text.empty())
                    return false;
            }
            return IOHelper::WriteFile(path, text);
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogError(std::string("serialize json error:") + e.what());
            return false;
        }
    }

    template <typename T>
    static std::optional<T> DeserializeJson(const std::string& path, bool encry)
    {
        if (path.empty())
        {
            Log::w("DeserializeJson Without Valid Path.");
            return std::nullopt;
        }
        try
        {
            if (!IOHelper::IsFileExist(path))
                return std::nullopt;
            const std::optional<std::string> text = IOHelper::ReadFile(path);
            if (!text || text->empty())
                return std::nullopt;
            return JsonHelper::ToObject<T>(encry ? Decrypt(*text) : *text);
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogError(std::string("deserialize json error:") + e.what());
            return std::nullopt;
        }
    }

    template <typename T>
    static std::optional<T> DeserializeJson(std::unique_ptr<std::istream> stream, bool encry)
    {
        if (!stream)
        {
            Log::w("DeserializeJson Failed!");
            return std::nullopt;
        }
        std::string text;
        try
        {
            text.assign(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>());
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogException(e);
            Log::w("DeserializeJson Failed!");
            return std::nullopt;
        }
        stream.reset();
        return FromText<T>(text, encry);
    }

    template <typename T>
    static std::optional<T> DeserializeJsonRelativePath(const std::string& path, bool encry)
    {
        const std::optional<std::vector<uint8_t>> bytes = FileMgr::S()->ReadSync(path);
        if (!bytes)
            return std::nullopt;
        return FromText<T>(std::string(bytes->begin(), bytes->end()), encry);
    }

    static bool SerializeBinary(const std::string& path, const BinaryGraphRoot& obj);
    static std::optional<BinaryGraphRoot> DeserializeBinary(std::unique_ptr<std::istream> stream);
    static std::optional<BinaryGraphRoot> DeserializeBinary(const std::string& path);

    // The JSON file cipher under the configured key and vector texts.
    static std::string Encrypt(const std::string& text);
    static std::string Decrypt(const std::string& text);

private:
    template <typename T>
    static std::optional<T> FromText(const std::string& text, bool encry)
    {
        if (text.empty())
            return std::nullopt;
        try
        {
            return JsonHelper::ToObject<T>(encry ? Decrypt(text) : text);
        }
        catch (const std::exception& e)
        {
            Engine::Debug::LogException(e);
            Log::w("DeserializeJson Failed!");
            return std::nullopt;
        }
    }

    template <typename T>
    static bool IsNull(const T& obj)
    {
        if constexpr (JsonDetail::IsSharedPtr<T>::value || JsonDetail::IsOptional<T>::value)
            return !obj;
        else
            return false;
    }
};

} // namespace Lumo
