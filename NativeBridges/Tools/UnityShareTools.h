#pragma once
// Sharing text and images through the share-tools plug-in; an empty package name lets the system choose the app.
// The share results are dropped.
#include "Engine/Events/Delegate.h"

#include <string>

namespace Kelvo::Tools
{

class UnityShareTools
{
public:
    static constexpr const char* ShareAppFacebook = "";

    static void ShareTextContentToApp(const std::string& content, const std::string& packageName);
    static void ShareTextContent(const std::string& content);
    static void ShareImageContent(const std::string& path, const std::string& message);
    static void ShareImageContent(const std::string& packageName, const std::string& path, const std::string& message);
    static void SaveImage(const std::string& path, Engine::Action<bool> callback = nullptr);
};

} // namespace Kelvo::Tools
