#pragma once

namespace Lumo
{

// A reference count that clients raise and lower.
class IRefCounter
{
public:
    virtual ~IRefCounter() = default;
    virtual int refCount() const = 0;
    virtual void AddRef() = 0;
    virtual void SubRef() = 0;
};

} // namespace Lumo
