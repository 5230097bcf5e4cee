// TDelegate<Ret(Args...)>: a single-cast delegate, holding at most one bound target.
//
// Bind kinds (each also as a static Create... that returns a bound delegate):
//   BindStatic(&Function)              a free or static member function
//   BindLambda(Lambda)                 any copyable callable
//   BindRaw(Object, &T::Method)        a plain object; the caller keeps it alive while bound
//   BindSP(SharedPtr, &T::Method)      a std::shared_ptr owner, held weakly
//   BindSPLambda(SharedPtr, Lambda)    a lambda that runs only while the shared owner lives
//   BindUObject(Object, &T::Method)    an object held weakly through TDelegateWeakOwnerTraits
//   BindWeakLambda(Object, Lambda)     a lambda that runs only while that object lives
// Every kind takes optional payload values after the target; they are stored and passed after
// the call's own arguments. Binding replaces the previous binding and gives a new handle;
// binding with a null object or an empty shared pointer leaves the delegate unbound.
//
// IsBound() is false when nothing is bound or a weak owner is gone. Execute() requires a bound
// delegate (checked); ExecuteIfBound() exists for void delegates only and reports whether it
// called. Copies carry the binding and its handle. A target must not rebind, unbind or destroy
// the delegate that is calling it (that frees the running callable): move the delegate into a
// local first when a one-shot callback clears itself. Delegates are not thread-safe.
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateHandle.h"
#include "Delegates/DelegateInstance.h"
#include "Delegates/DelegateWeakOwnerTraits.h"

#include <memory>
#include <type_traits>
#include <utility>

template <class FuncType> class TDelegate;

template <class FuncType> class TMulticastDelegate;

template <class Ret, class... Args> class TDelegate<Ret(Args...)>
{
public:
    using FuncType = Ret(Args...);
    using FInstance = IDelegateInstance<Ret(Args...)>;

    TDelegate() = default;
    TDelegate(const TDelegate& Other)
        : Instance(Other.Instance ? Other.Instance->Clone() : nullptr), Handle(Other.Handle)
    {
    }
    TDelegate(TDelegate&& Other) noexcept
        : Instance(std::move(Other.Instance)), Handle(std::exchange(Other.Handle, FDelegateHandle()))
    {
    }
    TDelegate& operator=(const TDelegate& Other)
    {
        if (this != &Other)
        {
            *this = TDelegate(Other);
        }
        return *this;
    }
    TDelegate& operator=(TDelegate&& Other) noexcept
    {
        Instance = std::move(Other.Instance);
        Handle = std::exchange(Other.Handle, FDelegateHandle());
        return *this;
    }

    // ---- Create ----------------------------------------------------------------------------

    static TDelegate CreateStatic(Ret (*Function)(Args...))
    {
        return CreateStatic<Ret (*)(Args...)>(Function);
    }

    template <class FunctionType, class... PayloadTypes>
    static TDelegate CreateStatic(FunctionType Function, PayloadTypes&&... Payload)
    {
        static_assert(std::is_pointer_v<FunctionType> &&
                          std::is_function_v<std::remove_pointer_t<FunctionType>>,
                      "CreateStatic takes a function pointer; use CreateLambda for other callables.");
        if (!Function)
        {
            return TDelegate();
        }
        return MakeFunctor(nullptr, DelegatePrivate::FNoOwner(), Function,
                           std::forward<PayloadTypes>(Payload)...);
    }

    template <class FunctorType, class... PayloadTypes>
    static TDelegate CreateLambda(FunctorType&& Functor, PayloadTypes&&... Payload)
    {
        return MakeFunctor(nullptr, DelegatePrivate::FNoOwner(), std::forward<FunctorType>(Functor),
                           std::forward<PayloadTypes>(Payload)...);
    }

    template <class T, class MethodType, class... PayloadTypes>
    static TDelegate CreateRaw(T* Object, MethodType Method, PayloadTypes&&... Payload)
    {
        if (!Object)
        {
            return TDelegate();
        }
        return MakeMethod<T>(Object, DelegatePrivate::TRawOwner<T>{Object}, Method,
                             std::forward<PayloadTypes>(Payload)...);
    }

    template <class T, class MethodType, class... PayloadTypes>
    static TDelegate CreateSP(const std::shared_ptr<T>& Object, MethodType Method, PayloadTypes&&... Payload)
    {
        if (!Object)
        {
            return TDelegate();
        }
        return MakeMethod<T>(Object.get(), DelegatePrivate::TSharedWeakHandle<T>{Object}, Method,
                             std::forward<PayloadTypes>(Payload)...);
    }

    template <class T, class FunctorType, class... PayloadTypes>
    static TDelegate CreateSPLambda(const std::shared_ptr<T>& Owner, FunctorType&& Functor,
                                    PayloadTypes&&... Payload)
    {
        if (!Owner)
        {
            return TDelegate();
        }
        return MakeFunctor(Owner.get(), DelegatePrivate::TSharedWeakHandle<T>{Owner},
                           std::forward<FunctorType>(Functor), std::forward<PayloadTypes>(Payload)...);
    }

    template <class T, class MethodType, class... PayloadTypes>
    static TDelegate CreateUObject(T* Object, MethodType Method, PayloadTypes&&... Payload)
    {
        if (!Object)
        {
            return TDelegate();
        }
        return MakeMethod<T>(Object, MakeWeakHandle(Object), Method, std::forward<PayloadTypes>(Payload)...);
    }

    template <class T, class FunctorType, class... PayloadTypes>
    static TDelegate CreateWeakLambda(T* Owner, FunctorType&& Functor, PayloadTypes&&... Payload)
    {
        if (!Owner)
        {
            return TDelegate();
        }
        return MakeFunctor(Owner, MakeWeakHandle(Owner), std::forward<FunctorType>(Functor),
                           std::forward<PayloadTypes>(Payload)...);
    }

    // ---- Bind (replace the current binding) ------------------------------------------------

    void BindStatic(Ret (*Function)(Args...)) { *this = CreateStatic(Function); }

    template <class FunctionType, class... PayloadTypes>
    void BindStatic(FunctionType Function, PayloadTypes&&... Payload)
    {
        *this = CreateStatic(Function, std::forward<PayloadTypes>(Payload)...);
    }

    template <class FunctorType, class... PayloadTypes>
    void BindLambda(FunctorType&& Functor, PayloadTypes&&... Payload)
    {
        *this = CreateLambda(std::forward<FunctorType>(Functor), std::forward<PayloadTypes>(Payload)...);
    }

    template <class T, class MethodType, class... PayloadTypes>
    void BindRaw(T* Object, MethodType Method, PayloadTypes&&... Payload)
    {
        *this = CreateRaw(Object, Method, std::forward<PayloadTypes>(Payload)...);
    }

    template <class T, class MethodType, class... PayloadTypes>
    void BindSP(const std::shared_ptr<T>& Object, MethodType Method, PayloadTypes&&... Payload)
    {
        *this = CreateSP(Object, Method, std::forward<PayloadTypes>(Payload)...);
    }

    template <class T, class FunctorType, class... PayloadTypes>
    void BindSPLambda(const std::shared_ptr<T>& Owner, FunctorType&& Functor, PayloadTypes&&... Payload)
    {
        *this =
            CreateSPLambda(Owner, std::forward<FunctorType>(Functor), std::forward<PayloadTypes>(Payload)...);
    }

    template <class T, class MethodType, class... PayloadTypes>
    void BindUObject(T* Object, MethodType Method, PayloadTypes&&... Payload)
    {
        *this = CreateUObject(Object, Method, std::forward<PayloadTypes>(Payload)...);
    }

    template <class T, class FunctorType, class... PayloadTypes>
    void BindWeakLambda(T* Owner, FunctorType&& Functor, PayloadTypes&&... Payload)
    {
        *this = CreateWeakLambda(Owner, std::forward<FunctorType>(Functor),
                                 std::forward<PayloadTypes>(Payload)...);
    }

    // ---- Use --------------------------------------------------------------------------------

    bool IsBound() const { return Instance && Instance->IsAlive(); }

    // True when bound to a live target whose user object is Object (as passed at bind time).
    bool IsBoundToObject(const void* Object) const
    {
        return Object && IsBound() && Instance->GetObject() == Object;
    }

    // Handle of the current binding; invalid when nothing was bound.
    FDelegateHandle GetHandle() const { return Handle; }

    void Unbind()
    {
        Instance.reset();
        Handle.Reset();
    }

    Ret Execute(Args... InArgs) const
    {
        check(Instance);
        return Instance->Execute(std::forward<Args>(InArgs)...);
    }

    bool ExecuteIfBound(Args... InArgs) const requires std::is_void_v<Ret>
    {
        return Instance && Instance->ExecuteIfAlive(std::forward<Args>(InArgs)...);
    }

private:
    friend class TMulticastDelegate<Ret(Args...)>;

    template <class T> static auto MakeWeakHandle(T* Object)
    {
        using FTraits = TDelegateWeakOwnerTraits<std::remove_cv_t<T>>;
        return FTraits::MakeWeak(const_cast<std::remove_cv_t<T>*>(Object));
    }

    template <class T, class OwnerType, class MethodType, class... PayloadTypes>
    static TDelegate MakeMethod(T* Object, OwnerType Owner, MethodType Method, PayloadTypes&&... Payload)
    {
        static_assert(std::is_member_function_pointer_v<MethodType>,
                      "Expected a pointer to a member function of the object.");
        static_assert(
            std::is_invocable_r_v<Ret, MethodType, T*, Args..., std::decay_t<PayloadTypes>&...>,
            "The method cannot be called with the delegate's parameters (plus payload) on this object "
            "(signature mismatch, or a non-const method on a const object).");
        using FMethodInstance =
            DelegatePrivate::TMethodInstance<FuncType, OwnerType, MethodType, std::decay_t<PayloadTypes>...>;
        if (!Method)
        {
            return TDelegate();
        }
        return TDelegate(std::make_unique<FMethodInstance>(Object, std::move(Owner), Method,
                                                           std::forward<PayloadTypes>(Payload)...));
    }

    template <class OwnerType, class FunctorType, class... PayloadTypes>
    static TDelegate MakeFunctor(const void* Object, OwnerType Owner, FunctorType&& Functor,
                                 PayloadTypes&&... Payload)
    {
        using FStoredFunctor = std::decay_t<FunctorType>;
        static_assert(std::is_copy_constructible_v<FStoredFunctor>,
                      "A delegate's callable must be copyable.");
        static_assert(std::is_invocable_r_v<Ret, FStoredFunctor&, Args..., std::decay_t<PayloadTypes>&...>,
                      "The callable cannot be called with the delegate's parameters (plus payload).");
        using FFunctorInstance = DelegatePrivate::TFunctorInstance<FuncType, OwnerType, FStoredFunctor,
                                                                   std::decay_t<PayloadTypes>...>;
        return TDelegate(std::make_unique<FFunctorInstance>(Object, std::move(Owner),
                                                            std::forward<FunctorType>(Functor),
                                                            std::forward<PayloadTypes>(Payload)...));
    }

    explicit TDelegate(std::unique_ptr<FInstance> InInstance)
        : Instance(std::move(InInstance)), Handle(FDelegateHandle::GenerateNewHandle)
    {
    }

    std::unique_ptr<FInstance> Instance;
    FDelegateHandle Handle;
};
