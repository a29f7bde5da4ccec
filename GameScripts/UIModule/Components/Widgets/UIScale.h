#pragma once
// The UI root canvas's scale factor (screen pixels per UI unit); 1 before the UI root exists.
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace MainGame
{

inline float UIRootScaleFactor()
{
    Lumo::UIMgr* mgr = Lumo::UIMgr::Instance();
    Engine::Canvas* canvas = mgr && mgr->uiRoot() ? mgr->uiRoot()->rootCanvas() : nullptr;
    const float factor = canvas ? canvas->scaleFactor() : 1.0f;
    return factor > 0.0f ? factor : 1.0f;
}

} // namespace MainGame
