#pragma once
#include "LumoFramework/Scripts/Framework/ResModule/IRes.h"

#include <string>

namespace Lumo
{

// What a loader strategy may do with the loader that called it.
class IResLoader
{
public:
    virtual ~IResLoader() = default;
    virtual bool Add2Load(const std::string& name, const ResListener& listener = {}, bool lastOrder = true) = 0;
    virtual void ReleaseAllRes() = 0;
    virtual void UnloadImage(bool flag) = 0;
};

} // namespace Lumo
