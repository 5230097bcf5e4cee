// Callable wrappers.
// - TFunction<R(Args...)>: owns a copyable callable (std::function with IsSet and Reset).
// - TUniqueFunction<R(Args...)>: owns a callable that may be move-only.
// - TFunctionRef<R(Args...)>: refers to a callable without owning it; for parameters only, since
//   the callable must outlive the reference. It is never empty.
// Calling an unset TFunction or TUniqueFunction is a fatal error.
#pragma once

#include "CoreTypes.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <typename FunctionType> class TFunction;

template <typename ReturnType, typename... ArgTypes>
class TFunction<ReturnType(ArgTypes...)> : public std::function<ReturnType(ArgTypes...)>
{
    using Super = std::function<ReturnType(ArgTypes...)>;

public:
    using Super::Super;
    TFunction() = default;

    bool IsSet() const { return static_cast<bool>(*this); }
    void Reset() { Super::operator=(nullptr); }
};

template <typename FunctionType> class TUniqueFunction;

template <typename ReturnType, typename... ArgTypes>
class TUniqueFunction<ReturnType(ArgTypes...)> : public std::function<ReturnType(ArgTypes...)>
{
    using Super = std::function<ReturnType(ArgTypes...)>;

public:
    TUniqueFunction() = default;
    TUniqueFunction(std::nullptr_t) {}
    TUniqueFunction(TUniqueFunction&&) = default;
    TUniqueFunction& operator=(TUniqueFunction&&) = default;
    TUniqueFunction(const TUniqueFunction&) = delete;
    TUniqueFunction& operator=(const TUniqueFunction&) = delete;

    // Takes the callable; a move-only callable is kept behind a shared holder so that the
    // underlying std::function stays copyable.
    template <typename CallableType>
    requires(!std::is_same_v<std::decay_t<CallableType>, TUniqueFunction> &&
             std::is_invocable_r_v<ReturnType, std::decay_t<CallableType>&, ArgTypes...>)
        TUniqueFunction(CallableType&& Callable)
        : Super(Wrap(std::forward<CallableType>(Callable)))
    {
    }

    bool IsSet() const { return static_cast<bool>(*this); }
    void Reset() { Super::operator=(nullptr); }

private:
    template <typename CallableType> static Super Wrap(CallableType&& Callable)
    {
        using FStored = std::decay_t<CallableType>;
        if constexpr (std::is_copy_constructible_v<FStored>)
        {
            return Super(std::forward<CallableType>(Callable));
        }
        else
        {
            auto Holder = std::make_shared<FStored>(std::forward<CallableType>(Callable));
            return Super([Holder](ArgTypes... Args) -> ReturnType
                         { return (*Holder)(std::forward<ArgTypes>(Args)...); });
        }
    }
};

template <typename FunctionType> class TFunctionRef;

template <typename ReturnType, typename... ArgTypes> class TFunctionRef<ReturnType(ArgTypes...)>
{
public:
    template <typename CallableType>
    requires(!std::is_same_v<std::decay_t<CallableType>, TFunctionRef> &&
             std::is_invocable_r_v<ReturnType, CallableType&, ArgTypes...>)
        TFunctionRef(CallableType&& Callable)
        : Object(const_cast<void*>(static_cast<const void*>(std::addressof(Callable)))),
          Invoker(&Invoke<std::remove_reference_t<CallableType>>)
    {
    }

    TFunctionRef(const TFunctionRef&) = default;
    TFunctionRef& operator=(const TFunctionRef&) = delete;

    ReturnType operator()(ArgTypes... Args) const { return Invoker(Object, std::forward<ArgTypes>(Args)...); }

private:
    template <typename CallableType> static ReturnType Invoke(void* Object, ArgTypes... Args)
    {
        CallableType& Callable = *static_cast<CallableType*>(Object);
        if constexpr (std::is_void_v<ReturnType>)
        {
            std::invoke(Callable, std::forward<ArgTypes>(Args)...);
        }
        else
        {
            return std::invoke(Callable, std::forward<ArgTypes>(Args)...);
        }
    }

    void* Object;
    ReturnType (*Invoker)(void*, ArgTypes...);
};
