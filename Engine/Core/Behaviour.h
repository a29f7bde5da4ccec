#pragma once
// A component that can be enabled and disabled. Engine components that need lifecycle callbacks derive from
// MonoBehaviour; Behaviour alone only stores the flag.
#include "Engine/Core/Component.h"

namespace Engine
{

class Behaviour : public Component
{
public:
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

protected:
    Behaviour() = default;

private:
    virtual void HandleEnabledChanged() {}

    bool m_Enabled = true;
};

} // namespace Engine
