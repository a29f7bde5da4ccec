#pragma once
// Delegate<R(Args...)>: a copyable callable with an identity, so a listener can be removed with a newly made
// delegate of the same target.
// - Bind(obj, &T::Method) is identified by (object address, member-pointer type, member-pointer bytes): any two
//   delegates bound to the same object and member function compare equal. No allocation.
// - A plain function pointer is identified by its address, so `evt -= &OnFoo` removes an earlier `evt += &OnFoo`.
// - Any other callable (lambda, functor) is stored once on the heap and identified by that storage: it equals only
//   its own copies. Copies share the storage (one reference count).
// A delegate bound to an Engine::Object keeps the object's liveness token: once the object is destroyed,
// targetAlive() is false, invoking it throws MissingReferenceException, and Event skips it (the memory behind the
// pointer is gone, so calling the method is never an option).
// Invoking a null delegate throws std::bad_function_call.
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Object.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine
{

template <class Signature>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)>
{
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    Delegate(R (*function)(A...))
    {
        if (!function)
            return;
        m_Thunk = &CallFunction;
        m_Type = &typeid(function);
        StoreBytes(function);
    }

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, A...>) Delegate(F&& callable)
    {
        using Stored = std::decay_t<F>;
        auto stored = std::make_shared<Stored>(std::forward<F>(callable));
        m_Target = stored.get();
        m_Callable = std::move(stored);
        m_Thunk = &CallCallable<Stored>;
        m_Type = &typeid(Stored);
    }

    // `object` must outlive every call of the delegate (engine objects: remove the listener in OnDestroy).
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, T*, A...>
    static Delegate Bind(T* object, M method)
    {
        static_assert(sizeof(M) <= kMethodBytes, "member function pointer larger than expected");
        Delegate d;
        if (!object || !method)
            return d;
        d.m_Thunk = &CallMember<T, M>;
        d.m_Target = object;
        d.m_Type = &typeid(M);
        d.StoreBytes(method);
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>)
            d.m_Life = static_cast<const Object*>(object)->lifeToken();
        return d;
    }

    explicit operator bool() const { return m_Thunk != nullptr; }
    bool targetAlive() const { return !m_Life || m_Life->alive; }

    R operator()(A... args) const
    {
        if (!m_Thunk)
            throw std::bad_function_call();
        if (!targetAlive())
            throw MissingReferenceException("The object this delegate is bound to has been destroyed.");
        return m_Thunk(*this, std::forward<A>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b)
    {
        if (!a.m_Thunk || !b.m_Thunk)
            return !a.m_Thunk && !b.m_Thunk;
        return a.m_Target == b.m_Target && *a.m_Type == *b.m_Type && a.m_Bytes == b.m_Bytes;
    }

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    using Thunk = R (*)(const Delegate&, A&&...);

    template <class P>
    void StoreBytes(P pointer)
    {
        static_assert(sizeof(P) <= kMethodBytes);
        std::memcpy(m_Bytes.data(), &pointer, sizeof(P));
    }

    template <class P>
    P LoadBytes() const
    {
        P pointer;
        std::memcpy(&pointer, m_Bytes.data(), sizeof(P));
        return pointer;
    }

    template <class F, class... Call>
    static R InvokeAs(F&& f, Call&&... call)
    {
        if constexpr (std::is_void_v<R>)
            std::invoke(std::forward<F>(f), std::forward<Call>(call)...);
        else
            return std::invoke(std::forward<F>(f), std::forward<Call>(call)...);
    }

    static R CallFunction(const Delegate& d, A&&... args)
    {
        return InvokeAs(d.LoadBytes<R (*)(A...)>(), std::forward<A>(args)...);
    }

    template <class Stored>
    static R CallCallable(const Delegate& d, A&&... args)
    {
        return InvokeAs(*static_cast<Stored*>(d.m_Callable.get()), std::forward<A>(args)...);
    }

    template <class T, class M>
    static R CallMember(const Delegate& d, A&&... args)
    {
        T* object = static_cast<T*>(const_cast<void*>(d.m_Target));
        return InvokeAs(d.LoadBytes<M>(), object, std::forward<A>(args)...);
    }

    Thunk m_Thunk = nullptr;
    const void* m_Target = nullptr; // bound object, or the stored callable
    const std::type_info* m_Type = nullptr;
    std::array<unsigned char, kMethodBytes> m_Bytes{};
    std::shared_ptr<void> m_Callable;
    std::shared_ptr<LifeToken> m_Life;
};

template <class... A>
using Action = Delegate<void(A...)>;

template <class R, class... A>
using Func = Delegate<R(A...)>;

} // namespace Engine
