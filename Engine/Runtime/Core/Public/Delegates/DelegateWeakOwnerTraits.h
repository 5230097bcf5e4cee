// How a delegate holds on to an object it must not keep alive. Bindings made with BindUObject,
// AddUObject, BindWeakLambda and AddWeakLambda keep only a weak handle to their object; before
// every call the handle is asked whether the object still lives, and a binding whose object is
// gone reports IsBound() == false, is skipped by Broadcast and dropped from the invocation list.
//
// Core knows nothing about the object model, so the weak handle is a customisation point. A
// specialisation of TDelegateWeakOwnerTraits<T> for an owner class T must provide:
//
//     using FHandle = ...;               // small copyable value; must not keep the object alive
//     static FHandle MakeWeak(T* Object); // Object is never null when the delegate calls this
//
// and FHandle must provide, as const members:
//
//     bool IsAlive() const;  // false once the object is gone (or marked for destruction)
//     Get() const;           // returns T* (null when gone), or a smart pointer to T that keeps
//                            // the object alive while it is held; the delegate holds the result
//                            // for the duration of one call and tests it with `!Result`.
//
// T arrives without const (a const owner binds through the same specialisation). Specialise
// with the second parameter as an enable_if condition, for example for every object class:
//
//     template <class T>
//     struct TDelegateWeakOwnerTraits<T, std::enable_if_t<std::is_base_of_v<UObject, T>>> {...};
//
// Two specialisations that both match one class are ambiguous and fail to compile. Classes that
// derive from std::enable_shared_from_this get a ready specialisation below.
#pragma once

#include <memory>
#include <type_traits>

namespace DelegatePrivate
{
template <class> inline constexpr bool TAlwaysFalse = false;

template <class T>
concept CHasWeakFromThis = requires(T* Object)
{
    Object->weak_from_this();
};

// Weak handle over a std::weak_ptr: used by BindSP and by enable_shared_from_this owners.
template <class T> struct TSharedWeakHandle
{
    std::weak_ptr<T> Object;

    bool IsAlive() const { return !Object.expired(); }
    std::shared_ptr<T> Get() const { return Object.lock(); }
};
} // namespace DelegatePrivate

template <class T, class = void> struct TDelegateWeakOwnerTraits
{
    static_assert(
        DelegatePrivate::TAlwaysFalse<T>,
        "This class cannot own a weak delegate binding: specialise TDelegateWeakOwnerTraits for it "
        "(see Delegates/DelegateWeakOwnerTraits.h), derive it from std::enable_shared_from_this, or "
        "bind with BindRaw / BindSP instead.");
};

// Owners managed by std::shared_ptr. An object that is not (yet) owned by a shared_ptr gives a
// handle that is dead from the start.
template <class T> struct TDelegateWeakOwnerTraits<T, std::enable_if_t<DelegatePrivate::CHasWeakFromThis<T>>>
{
    using FHandle = DelegatePrivate::TSharedWeakHandle<T>;

    static FHandle MakeWeak(T* Object)
    {
        // Aliasing keeps the pointer to T even when enable_shared_from_this names a base class.
        return FHandle{std::shared_ptr<T>(Object->weak_from_this().lock(), Object)};
    }
};
