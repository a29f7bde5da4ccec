#pragma once

namespace Lumo
{

// Set-up hook run once by the singleton accessors right after an instance is created (or, for a component
// singleton, adopted from the scene).
class ISingleton
{
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

} // namespace Lumo
