#pragma once
// The simulated networks' debugger screens: a card in an overlay canvas (Engine/UI/OverlayCanvas) with a title, one
// line per fact the network knows (initialisation, ad units and their state) and a close button. One at a time;
// showing another replaces it. Main thread only.
#include "Engine/Core/MonoBehaviour.h"

#include <string>
#include <vector>

namespace Sdk::Ads
{

class DebuggerOverlay : public Engine::MonoBehaviour
{
public:
    static constexpr const char* kObjectName = "DebuggerOverlay";
    static constexpr size_t kMaxLines = 16;

    static DebuggerOverlay* Show(const std::string& title, const std::vector<std::string>& lines);
    // The debugger showing now, or nullptr.
    static DebuggerOverlay* Current();

    void Close();
    const std::string& title() const { return m_Title; }
    const std::vector<std::string>& lines() const { return m_Lines; }

private:
    std::string m_Title;
    std::vector<std::string> m_Lines;
};

} // namespace Sdk::Ads
