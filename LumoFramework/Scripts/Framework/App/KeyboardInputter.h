#pragma once
// Watches chosen keys: `begin` on the first frame a key is held, `press` on every later frame it is held, `end` on
// the first frame it is no longer held. Monitors are stepped from the last registered to the first; callbacks
// that are not set are skipped.
#include "LumoFramework/Scripts/Framework/App/IInputter.h"

#include <vector>

namespace Lumo
{

class KeyboardInputter : public IInputter
{
public:
    bool isEnabled() const override { return m_IsEnable; }
    void SetEnabled(bool value) override { m_IsEnable = value; }
    void RegisterKeyCodeMonitor(Engine::KeyCode code, Run<> begin, Run<> end, Run<> press) override;
    void Release() override { m_MonitorList.clear(); }
    void OnLateFrame() override;

private:
    struct KeyCodeMonitor
    {
        Run<> m_BeginDelegate;
        Run<> m_EndDelegate;
        Run<> m_PrecessingDelegate;
        bool m_IsPrecessing = false;
        Engine::KeyCode m_KeyCode = Engine::KeyCode::None;

        void Step();
    };

    void AddKeyCodeMonitor(KeyCodeMonitor monitor) { m_MonitorList.push_back(std::move(monitor)); }

    std::vector<KeyCodeMonitor> m_MonitorList;
    bool m_IsEnable = true;
};

} // namespace Lumo
