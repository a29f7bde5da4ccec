#pragma once
// Scales UI values from the reference resolution to the UI root's actual canvas size, per axis or keeping the
// ratio (the smaller factor on both axes). A component singleton on "[Tools]/ResolutionHelper".
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Engine/UI/CanvasScaler.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingletonName.h"

namespace Lumo
{

enum class ResolutionMode
{
    Normal = 0,
    KeepRatio = 1,
};

class ResolutionHelper : public TMonoSingleton<ResolutionHelper>
{
public:
    static constexpr TMonoSingletonName singletonName{"[Tools]/ResolutionHelper"};

    void OnSingletonInit() override;

    Engine::Vector3 TranslateScale(Engine::Vector3 scale, ResolutionMode mode) const;
    void AdapterResolution(Engine::RectTransform* target, ResolutionMode mode) const;

private:
    // (sx, sy); (1, 1) without a root canvas.
    Engine::Vector2 Factors(ResolutionMode mode) const;

    Engine::Ref<Engine::CanvasScaler> m_CanvasScaler;
    Engine::Ref<Engine::RectTransform> m_RootRect;
};

} // namespace Lumo
