// The type-erased binding behind every delegate: one IDelegateInstance per bound target, made
// once at bind time (one heap allocation) and executed without allocating. Two implementations
// cover every bind kind, each parameterised by an owner policy that says whether the target
// lives (no owner, a raw pointer, or a weak handle) and pins it for the duration of a call:
//   TMethodInstance  - an object and one of its methods (BindRaw, BindSP, BindUObject);
//   TFunctorInstance - a function pointer or a lambda, with an optional weak owner (BindStatic,
//                      BindLambda, BindWeakLambda).
// Both store extra payload values given at bind time and pass them after the call's arguments.
// Game code does not use these types directly; TDelegate and TMulticastDelegate own them.
#pragma once

#include "CoreTypes.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

template <class FuncType> class IDelegateInstance;

template <class Ret, class... Args> class IDelegateInstance<Ret(Args...)>
{
public:
    explicit IDelegateInstance(const void* InObject) : Object(InObject) {}
    virtual ~IDelegateInstance() = default;

    virtual std::unique_ptr<IDelegateInstance> Clone() const = 0;

    // False once a weak owner is gone; always true for the other kinds.
    virtual bool IsAlive() const = 0;

    // True when both bind the same method of the same object (or the same function pointer).
    // Lambdas are never the same target as anything.
    virtual bool HasSameTarget(const IDelegateInstance& Other) const = 0;

    // Calls the target; the target must be alive (checked).
    virtual Ret Execute(Args... InArgs) const = 0;

    // Calls the target when it is alive and discards the result; false when it was not.
    virtual bool ExecuteIfAlive(Args... InArgs) const = 0;

    // The user object as it was given at bind time (null for static functions and lambdas). Only
    // compared, never dereferenced, so it stays safe after the object is gone.
    const void* GetObject() const { return Object; }

private:
    const void* Object;
};

namespace DelegatePrivate
{
// Owner policy of bindings without an object.
struct CORE_API FNoOwner
{
    bool IsAlive() const { return true; }
    const FNoOwner* Get() const { return this; }
};

// Owner policy of BindRaw: the caller guarantees the object outlives the binding.
template <class T> struct TRawOwner
{
    T* Object;

    bool IsAlive() const { return true; }
    T* Get() const { return Object; }
};

// Calls Callable and converts the result to Ret, discarding it when Ret is void.
template <class Ret, class... CallArgs> Ret InvokeAs(CallArgs&&... InArgs)
{
    if constexpr (std::is_void_v<Ret>)
    {
        std::invoke(std::forward<CallArgs>(InArgs)...);
    }
    else
    {
        return std::invoke(std::forward<CallArgs>(InArgs)...);
    }
}

template <class FuncType, class OwnerType, class MethodType, class... PayloadTypes> class TMethodInstance;

template <class Ret, class... Args, class OwnerType, class MethodType, class... PayloadTypes>
class TMethodInstance<Ret(Args...), OwnerType, MethodType, PayloadTypes...> final
    : public IDelegateInstance<Ret(Args...)>
{
    using Super = IDelegateInstance<Ret(Args...)>;

public:
    template <class... InPayloadTypes>
    TMethodInstance(const void* InObject, OwnerType InOwner, MethodType InMethod,
                    InPayloadTypes&&... InPayload)
        : Super(InObject), Owner(std::move(InOwner)), Method(InMethod),
          Payload(std::forward<InPayloadTypes>(InPayload)...)
    {
    }

    std::unique_ptr<Super> Clone() const override { return std::make_unique<TMethodInstance>(*this); }
    bool IsAlive() const override { return Owner.IsAlive(); }

    bool HasSameTarget(const Super& Other) const override
    {
        const auto* OtherMethod = dynamic_cast<const TMethodInstance*>(&Other);
        return OtherMethod && OtherMethod->GetObject() == this->GetObject() && OtherMethod->Method == Method;
    }

    Ret Execute(Args... InArgs) const override
    {
        const auto Pinned = Owner.Get();
        check(Pinned);
        return Call(Pinned, std::forward<Args>(InArgs)...);
    }

    bool ExecuteIfAlive(Args... InArgs) const override
    {
        const auto Pinned = Owner.Get();
        if (!Pinned)
        {
            return false;
        }
        Call(Pinned, std::forward<Args>(InArgs)...);
        return true;
    }

private:
    template <class PinnedType> Ret Call(const PinnedType& Pinned, Args... InArgs) const
    {
        return std::apply([&](PayloadTypes&... Extra) -> Ret
                          { return InvokeAs<Ret>(Method, Pinned, std::forward<Args>(InArgs)..., Extra...); },
                          Payload);
    }

    OwnerType Owner;
    MethodType Method;
    mutable std::tuple<PayloadTypes...> Payload;
};

template <class FuncType, class OwnerType, class FunctorType, class... PayloadTypes> class TFunctorInstance;

template <class Ret, class... Args, class OwnerType, class FunctorType, class... PayloadTypes>
class TFunctorInstance<Ret(Args...), OwnerType, FunctorType, PayloadTypes...> final
    : public IDelegateInstance<Ret(Args...)>
{
    using Super = IDelegateInstance<Ret(Args...)>;

public:
    template <class InFunctorType, class... InPayloadTypes>
    TFunctorInstance(const void* InObject, OwnerType InOwner, InFunctorType&& InFunctor,
                     InPayloadTypes&&... InPayload)
        : Super(InObject), Owner(std::move(InOwner)), Functor(std::forward<InFunctorType>(InFunctor)),
          Payload(std::forward<InPayloadTypes>(InPayload)...)
    {
    }

    std::unique_ptr<Super> Clone() const override { return std::make_unique<TFunctorInstance>(*this); }
    bool IsAlive() const override { return Owner.IsAlive(); }

    bool HasSameTarget(const Super& Other) const override
    {
        if constexpr (std::is_pointer_v<FunctorType>)
        {
            const auto* OtherFunction = dynamic_cast<const TFunctorInstance*>(&Other);
            return OtherFunction && OtherFunction->Functor == Functor;
        }
        else
        {
            return false;
        }
    }

    Ret Execute(Args... InArgs) const override
    {
        const auto Pinned = Owner.Get();
        check(Pinned);
        return Call(std::forward<Args>(InArgs)...);
    }

    bool ExecuteIfAlive(Args... InArgs) const override
    {
        // Holding the pinned owner keeps a shared owner alive while the lambda runs.
        const auto Pinned = Owner.Get();
        if (!Pinned)
        {
            return false;
        }
        Call(std::forward<Args>(InArgs)...);
        return true;
    }

private:
    Ret Call(Args... InArgs) const
    {
        return std::apply([&](PayloadTypes&... Extra) -> Ret
                          { return InvokeAs<Ret>(Functor, std::forward<Args>(InArgs)..., Extra...); },
                          Payload);
    }

    OwnerType Owner;
    mutable FunctorType Functor;
    mutable std::tuple<PayloadTypes...> Payload;
};
} // namespace DelegatePrivate
