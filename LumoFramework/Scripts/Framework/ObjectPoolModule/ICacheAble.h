#pragma once
// The pooled-object contract. A pooled object is either in use (cacheFlag false) or idle in its pool (true); the
// pool resets it through OnCacheReset on every return. ICacheType is for objects that know their own pool.

namespace Lumo
{

class ICacheAble
{
public:
    virtual ~ICacheAble() = default;
    virtual void OnCacheReset() = 0;
    virtual bool cacheFlag() const = 0;
    virtual void SetCacheFlag(bool value) = 0;
};

class ICacheType
{
public:
    virtual ~ICacheType() = default;
    // Returns the object to its own pool.
    virtual void Recycle2Cache() = 0;
};

} // namespace Lumo
