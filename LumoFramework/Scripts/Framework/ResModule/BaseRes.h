#pragma once
// Base of the built-in and bundle-asset kinds: releasing lets the engine unload the single asset, except a scene
// object (a template), which is only dropped.
//
// Decisions:
// - A template asset is held as its root GameObject (the object clients instantiate or pool), so a loaded
//   template counts as a scene object here; the template stays with its source (the built-in resource cache or
//   its bundle) until that source unloads it.
#include "LumoFramework/Scripts/Framework/ResModule/AbstractRes.h"

namespace Lumo
{

class BaseRes : public AbstractRes
{
public:
    using AbstractRes::AbstractRes;

    // What a loaded engine object is held as: a template's root GameObject, anything else as it is.
    static Engine::Object* AsResAsset(Engine::Object* loaded);

protected:
    void OnReleaseRes() override;
};

} // namespace Lumo
