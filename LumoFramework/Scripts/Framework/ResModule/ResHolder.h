#pragma once
// Keeps resources referenced for the whole run: each name added stays held by the holder's own loader, which is
// never released.
//
// Decisions:
// - The renderers have no shader objects, so the holder keeps no shader map and offers no shader lookup.
// Main thread only.
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <memory>
#include <string>

namespace Lumo
{

class ResLoader;

class ResHolder : public TSingleton<ResHolder>
{
public:
    void OnSingletonInit() override;

    void AddRes(const std::string& name);

private:
    std::shared_ptr<ResLoader> m_Loader;
};

} // namespace Lumo
