#pragma once
// Ref<T>: the way to hold an engine object you do not own. Pointer plus the object's liveness token:
// `if (ref)` turns false once the object is destroyed, `->` and `*` then throw MissingReferenceException,
// Get() returns nullptr. A destroyed ref equals nullptr; two refs are equal when they were made from the same object
// (identity of the liveness token, which is never reused), so the hash stays stable when the object dies.
// Main thread only.
#include "Engine/Core/Object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Engine
{

namespace detail
{
[[noreturn]] void ThrowMissingReference(const std::type_info& type, bool wasAssigned);
}

template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) : m_Ptr(ptr)
    {
        if (ptr)
            m_Token = static_cast<const Object*>(ptr)->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : m_Ptr(other.m_Ptr), m_Token(other.m_Token) {}

    bool alive() const { return m_Token && m_Token->alive; }
    explicit operator bool() const { return alive(); }
    T* Get() const { return alive() ? m_Ptr : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    void Reset()
    {
        m_Ptr = nullptr;
        m_Token.reset();
    }

    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return m_Token == other.m_Token;
    }
    bool operator==(std::nullptr_t) const { return !alive(); }
    bool operator==(const T* ptr) const { return ptr ? alive() && m_Ptr == ptr : !alive(); }
    const LifeToken* tokenId() const { return m_Token.get(); }

private:
    template <class U>
    friend class Ref;
    template <class To, class From>
    friend Ref<To> RefCast(const Ref<From>& from);

    T* Checked() const
    {
        if (!alive())
            detail::ThrowMissingReference(typeid(T), m_Token != nullptr);
        return m_Ptr;
    }

    T* m_Ptr = nullptr;
    std::shared_ptr<LifeToken> m_Token;
};

// dynamic_cast for refs: an empty ref when the object is dead or of another type.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from)
{
    Ref<To> out;
    if (To* cast = dynamic_cast<To*>(from.Get()))
    {
        out.m_Ptr = cast;
        out.m_Token = from.m_Token;
    }
    return out;
}

} // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>>
{
    size_t operator()(const Engine::Ref<T>& ref) const noexcept
    {
        return std::hash<const Engine::LifeToken*>()(ref.tokenId());
    }
};
