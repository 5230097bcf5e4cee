// Dynamic (reflected) delegates: bindings are (object, reflected function name), so they can be
// serialized, found by name, and bound to functions of generated classes.
//
//   DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStateBegin, USMStateInstance_Base*, StateInstance);
//   FOnStateBegin OnStateBeginEvent;
//   OnStateBeginEvent.AddDynamic(this, &ThisClass::HandleStateBegin);   // a reflected function
//   OnStateBeginEvent.Broadcast(State);
//
// Rules a caller must know:
// - AddDynamic/BindDynamic take the function by member pointer; the name after the last "::" is
//   looked up in the object's class, so the function must be registered with Class.Function.
//   A function that is not reflected, or whose parameters differ from the delegate's, is not
//   bound (logged).
// - Calls go through the reflected function: a generated class's script override runs.
// - Broadcast calls the bindings in the order they were added. Bindings whose object is garbage
//   or freed are skipped and dropped. A handler may add or remove bindings: additions are not
//   called by the running broadcast; removed bindings are not called after their removal.
// - Types with a comma need an alias first, as with the native delegate macros.
// - A header may declare a delegate whose parameter classes it only forward-declares. They must
//   be complete where a handler is bound and in the source that registers a property of the
//   delegate type (its signature is made there, see GetDelegateSignatureFunction below), or the
//   header adds DECLARE_DYNAMIC_DELEGATE_SIGNATURE_ELSEWHERE and one source
//   IMPLEMENT_DYNAMIC_DELEGATE_SIGNATURE.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ScriptEvent.h"
#include "UObject/WeakObjectPtr.h"

#include <memory>
#include <type_traits>
#include <utility>

class COREUOBJECT_API FScriptDelegate
{
public:
    FScriptDelegate() = default;

    // Binds without any check (used by serialization); prefer the typed BindDynamic.
    void BindUFunction(UObject* InObject, FName InFunctionName);
    void Unbind();

    // The object is alive and has the function.
    bool IsBound() const;
    bool IsBoundToObject(const UObject* InObject) const
    {
        return Object.Get(true) == InObject && InObject != nullptr;
    }
    // The object went away: the binding can be dropped.
    bool IsCompactable() const { return FunctionName.IsNone() || !Object.Get(); }
    UObject* GetUObject() const { return Object.Get(); }
    const FWeakObjectPtr& GetUObjectWeak() const { return Object; }
    FName GetFunctionName() const { return FunctionName; }
    UFunction* GetFunction() const;

    // Calls the function with a parameter block laid out as its parameters; nothing when unbound.
    void ProcessDelegate(void* Parms) const;

    bool operator==(const FScriptDelegate& Other) const
    {
        return Object == Other.Object && FunctionName == Other.FunctionName;
    }
    bool operator!=(const FScriptDelegate& Other) const { return !(*this == Other); }

    // "ObjectPath.FunctionName", or empty when unbound.
    FString ToString() const;

private:
    FWeakObjectPtr Object;
    FName FunctionName;
    mutable UFunction* CachedFunction = nullptr;
};

class COREUOBJECT_API FMulticastScriptDelegate
{
public:
    FMulticastScriptDelegate() = default;
    FMulticastScriptDelegate(const FMulticastScriptDelegate& Other) : InvocationList(Other.InvocationList) {}
    FMulticastScriptDelegate& operator=(const FMulticastScriptDelegate& Other)
    {
        if (this != &Other)
        {
            InvocationList = Other.InvocationList;
            bNeedsCompaction = true;
            CompactIfIdle();
        }
        return *this;
    }

    bool IsBound() const;
    bool Contains(const UObject* InObject, FName InFunctionName) const;
    bool Contains(const FScriptDelegate& Delegate) const
    {
        return Contains(Delegate.GetUObjectWeak().Get(true), Delegate.GetFunctionName());
    }
    void Add(const FScriptDelegate& Delegate);
    void AddUnique(const FScriptDelegate& Delegate);
    void Remove(const UObject* InObject, FName InFunctionName);
    void Remove(const FScriptDelegate& Delegate)
    {
        Remove(Delegate.GetUObjectWeak().Get(true), Delegate.GetFunctionName());
    }
    void RemoveAll(const UObject* InObject);
    void Clear();
    // Live bindings in call order.
    TArray<FScriptDelegate> GetBindings() const;
    TArray<UObject*> GetAllObjects() const;

    // Calls every live binding with the same parameter block.
    void ProcessMulticastDelegate(void* Parms) const;

    bool operator==(const FMulticastScriptDelegate& Other) const
    {
        return GetBindings() == Other.GetBindings();
    }

private:
    void CompactIfIdle() const;

    mutable TArray<FScriptDelegate> InvocationList;
    mutable int32 BroadcastDepth = 0;
    mutable bool bNeedsCompaction = false;
};

namespace UE::CoreUObject::Private
{
// "&ThisClass::HandleThing" -> "HandleThing".
COREUOBJECT_API FName GetTrimmedMemberFunctionName(const TCHAR* MemberFunctionText);
// Checks that the object's class has the function and that it takes the delegate's parameters.
COREUOBJECT_API UFunction* FindDelegateTarget(const UObject* Object, FName FunctionName,
                                              const TCHAR* DelegateKind);

template <class... DA, class... MA> constexpr bool TSameParameters(TParamLayout<DA...>*, TParamLayout<MA...>*)
{
    if constexpr (sizeof...(DA) != sizeof...(MA))
    {
        return false;
    }
    else
    {
        return (std::is_same_v<std::remove_cvref_t<DA>, std::remove_cvref_t<MA>> && ...);
    }
}

template <class... A> bool CheckDelegateBinding(UFunction* Function)
{
    return Function &&
           CheckCallSignature<void, std::remove_cvref_t<A>...>(Function, GetCheckedSignatureSlot(Function));
}

// Packs the arguments into a parameter block and hands it to Invoke.
template <class FInvoke, class... A, SIZE_T... I>
void WithParamBlock(FInvoke&& Invoke, std::index_sequence<I...>, A&&... Args)
{
    using FLayout = TParamLayout<std::remove_cvref_t<A>...>;
    alignas(FLayout::Align) uint8 Buffer[FLayout::BufferSize];
    (new (Buffer + FLayout::Offsets[I]) std::remove_cvref_t<A>(std::forward<A>(Args)), ...);
    Invoke(static_cast<void*>(Buffer));
    (std::destroy_at(reinterpret_cast<std::remove_cvref_t<A>*>(Buffer + FLayout::Offsets[I])), ...);
}
} // namespace UE::CoreUObject::Private

template <class FunctionType> class TDynamicDelegate;

template <class R, class... A> class TDynamicDelegate<R(A...)> : public FScriptDelegate
{
public:
    template <class U, class C, class MR, class... MA>
    void __Internal_BindDynamic(U* InObject, MR (C::*)(MA...), FName InFunctionName)
    {
        StaticCheck<MR, MA...>();
        BindChecked(InObject, InFunctionName);
    }
    template <class U, class C, class MR, class... MA>
    void __Internal_BindDynamic(U* InObject, MR (C::*)(MA...) const, FName InFunctionName)
    {
        StaticCheck<MR, MA...>();
        BindChecked(InObject, InFunctionName);
    }

    // Calls the binding; a default value when it is not bound.
    R Execute(A... Args) const
    {
        UFunction* Function = IsBound() ? GetFunction() : nullptr;
        if constexpr (std::is_void_v<R>)
        {
            if (Function)
            {
                CallFunctionWithArgs(GetUObject(), Function, std::forward<A>(Args)...);
            }
        }
        else
        {
            R Result{};
            if (Function)
            {
                CallFunctionWithResult(GetUObject(), Function, Result, std::forward<A>(Args)...);
            }
            return Result;
        }
    }
    bool ExecuteIfBound(A... Args) const
    {
        if (!IsBound())
        {
            return false;
        }
        Execute(std::forward<A>(Args)...);
        return true;
    }

private:
    template <class MR, class... MA> static constexpr void StaticCheck()
    {
        static_assert(std::is_same_v<MR, R>, "the function's return type differs from the delegate's");
        static_assert(UE::CoreUObject::Private::TSameParameters(
                          static_cast<UE::CoreUObject::Private::TParamLayout<A...>*>(nullptr),
                          static_cast<UE::CoreUObject::Private::TParamLayout<MA...>*>(nullptr)),
                      "the function's parameters differ from the delegate's");
    }
    void BindChecked(UObject* InObject, FName InFunctionName)
    {
        UFunction* Function =
            UE::CoreUObject::Private::FindDelegateTarget(InObject, InFunctionName, TEXT("BindDynamic"));
        if (!Function)
        {
            return;
        }
        if constexpr (std::is_void_v<R>)
        {
            if (!UE::CoreUObject::Private::CheckCallSignature<void, std::remove_cvref_t<A>...>(
                    Function, UE::CoreUObject::Private::GetCheckedSignatureSlot(Function)))
            {
                return;
            }
        }
        else if (!UE::CoreUObject::Private::CheckCallSignature<R, std::remove_cvref_t<A>...>(
                     Function, UE::CoreUObject::Private::GetCheckedSignatureSlot(Function)))
        {
            return;
        }
        BindUFunction(InObject, InFunctionName);
    }
};

template <class FunctionType> class TDynamicMulticastDelegate;

template <class... A> class TDynamicMulticastDelegate<void(A...)> : public FMulticastScriptDelegate
{
public:
    template <class U, class C, class... MA>
    void __Internal_AddDynamic(U* InObject, void (C::*)(MA...), FName InFunctionName)
    {
        StaticCheck<MA...>();
        AddChecked(InObject, InFunctionName, false);
    }
    template <class U, class C, class... MA>
    void __Internal_AddUniqueDynamic(U* InObject, void (C::*)(MA...), FName InFunctionName)
    {
        StaticCheck<MA...>();
        AddChecked(InObject, InFunctionName, true);
    }
    template <class U, class M> void __Internal_RemoveDynamic(U* InObject, M, FName InFunctionName)
    {
        Remove(InObject, InFunctionName);
    }
    template <class U, class M> bool __Internal_IsAlreadyBound(U* InObject, M, FName InFunctionName) const
    {
        return Contains(InObject, InFunctionName);
    }

    void Broadcast(A... Args) const
    {
        if (!IsBound())
        {
            return;
        }
        UE::CoreUObject::Private::WithParamBlock([this](void* Parms) { ProcessMulticastDelegate(Parms); },
                                                 std::index_sequence_for<A...>{}, static_cast<A&&>(Args)...);
    }

private:
    template <class... MA> static constexpr void StaticCheck()
    {
        static_assert(UE::CoreUObject::Private::TSameParameters(
                          static_cast<UE::CoreUObject::Private::TParamLayout<A...>*>(nullptr),
                          static_cast<UE::CoreUObject::Private::TParamLayout<MA...>*>(nullptr)),
                      "the function's parameters differ from the delegate's");
    }
    void AddChecked(UObject* InObject, FName InFunctionName, bool bUnique)
    {
        UFunction* Function =
            UE::CoreUObject::Private::FindDelegateTarget(InObject, InFunctionName, TEXT("AddDynamic"));
        if (!UE::CoreUObject::Private::CheckDelegateBinding<A...>(Function))
        {
            return;
        }
        FScriptDelegate Binding;
        Binding.BindUFunction(InObject, InFunctionName);
        if (bUnique)
        {
            AddUnique(Binding);
        }
        else
        {
            Add(Binding);
        }
    }
};

// A delegate type's signature as a reflected function (defined in UObject/Reflection.h). It is
// made from the parameter types, so they must be complete where it is instantiated: in the source
// that registers a property of the delegate type (Class.Property) or calls GetSignatureFunction().
// Declaring the delegate, holding it and broadcasting need no more than the types' own rules (a
// pointer parameter may name a class that is only forward-declared); binding a handler
// (AddDynamic, BindDynamic) checks its parameters, so the classes must be complete there.
template <class TDelegate> UFunction* GetDelegateSignatureFunction();

// GetSignatureFunction is a template so that the class body alone never instantiates the
// signature: a header may declare the delegate with forward-declared parameter classes and be
// included by any source, UObject/Reflection.h or not.
#define UE_DYNAMIC_DELEGATE_BODY(TName, ...)                                                                 \
public:                                                                                                      \
    static constexpr const TCHAR* SignatureName = TEXT(#TName);                                              \
    static constexpr const TCHAR* ParamNameList[] = {nullptr __VA_OPT__(, ) __VA_ARGS__};                    \
    static constexpr int32 NumParamNames =                                                                   \
        static_cast<int32>(sizeof(ParamNameList) / sizeof(ParamNameList[0])) - 1;                            \
    template <class TSelf = TName> static UFunction* GetSignatureFunction()                                  \
    {                                                                                                        \
        return GetDelegateSignatureFunction<TSelf>();                                                        \
    }

// For a delegate whose parameter classes are not complete in the source that registers a property
// of it: the header says the signature is made elsewhere, one source (where the classes are
// complete and UObject/Reflection.h is included) makes it.
//   // OnThing.h, after the DECLARE_DYNAMIC_* line
//   DECLARE_DYNAMIC_DELEGATE_SIGNATURE_ELSEWHERE(FOnThing)
//   // Thing.cpp
//   IMPLEMENT_DYNAMIC_DELEGATE_SIGNATURE(FOnThing)
#define DECLARE_DYNAMIC_DELEGATE_SIGNATURE_ELSEWHERE(TName)                                                  \
    extern template UFunction* GetDelegateSignatureFunction<TName>();
#define IMPLEMENT_DYNAMIC_DELEGATE_SIGNATURE(TName) template UFunction* GetDelegateSignatureFunction<TName>();

// A dynamic delegate type is visible from every module, whichever declares it: its signature
// function (GetDelegateSignatureFunction) then stays one per type across modules.
#define UE_DYNAMIC_DELEGATE_VISIBILITY __attribute__((visibility("default")))
#define UE_DECLARE_DYNAMIC_MULTICAST(TName, Signature, ...)                                                  \
    class UE_DYNAMIC_DELEGATE_VISIBILITY TName : public TDynamicMulticastDelegate<Signature>                 \
    {                                                                                                        \
        UE_DYNAMIC_DELEGATE_BODY(TName __VA_OPT__(, ) __VA_ARGS__)                                           \
    }
#define UE_DECLARE_DYNAMIC_SINGLE(TName, Signature, ...)                                                     \
    class UE_DYNAMIC_DELEGATE_VISIBILITY TName : public TDynamicDelegate<Signature>                          \
    {                                                                                                        \
        UE_DYNAMIC_DELEGATE_BODY(TName __VA_OPT__(, ) __VA_ARGS__)                                           \
    }

// clang-format off
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(TName) UE_DECLARE_DYNAMIC_MULTICAST(TName, void())
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(TName, T1, P1) UE_DECLARE_DYNAMIC_MULTICAST(TName, void(T1), TEXT(#P1))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(TName, T1, P1, T2, P2) UE_DECLARE_DYNAMIC_MULTICAST(TName, void(T1, T2), TEXT(#P1), TEXT(#P2))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(TName, T1, P1, T2, P2, T3, P3) UE_DECLARE_DYNAMIC_MULTICAST(TName, void(T1, T2, T3), TEXT(#P1), TEXT(#P2), TEXT(#P3))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(TName, T1, P1, T2, P2, T3, P3, T4, P4) UE_DECLARE_DYNAMIC_MULTICAST(TName, void(T1, T2, T3, T4), TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(TName, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5) UE_DECLARE_DYNAMIC_MULTICAST(TName, void(T1, T2, T3, T4, T5), TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4), TEXT(#P5))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(TName, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5, T6, P6) UE_DECLARE_DYNAMIC_MULTICAST(TName, void(T1, T2, T3, T4, T5, T6), TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4), TEXT(#P5), TEXT(#P6))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(TName, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5, T6, P6, T7, P7) UE_DECLARE_DYNAMIC_MULTICAST(TName, void(T1, T2, T3, T4, T5, T6, T7), TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4), TEXT(#P5), TEXT(#P6), TEXT(#P7))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_EightParams(TName, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5, T6, P6, T7, P7, T8, P8) UE_DECLARE_DYNAMIC_MULTICAST(TName, void(T1, T2, T3, T4, T5, T6, T7, T8), TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4), TEXT(#P5), TEXT(#P6), TEXT(#P7), TEXT(#P8))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_NineParams(TName, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5, T6, P6, T7, P7, T8, P8, T9, P9) UE_DECLARE_DYNAMIC_MULTICAST(TName, void(T1, T2, T3, T4, T5, T6, T7, T8, T9), TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4), TEXT(#P5), TEXT(#P6), TEXT(#P7), TEXT(#P8), TEXT(#P9))

#define DECLARE_DYNAMIC_DELEGATE(TName) UE_DECLARE_DYNAMIC_SINGLE(TName, void())
#define DECLARE_DYNAMIC_DELEGATE_OneParam(TName, T1, P1) UE_DECLARE_DYNAMIC_SINGLE(TName, void(T1), TEXT(#P1))
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(TName, T1, P1, T2, P2) UE_DECLARE_DYNAMIC_SINGLE(TName, void(T1, T2), TEXT(#P1), TEXT(#P2))
#define DECLARE_DYNAMIC_DELEGATE_ThreeParams(TName, T1, P1, T2, P2, T3, P3) UE_DECLARE_DYNAMIC_SINGLE(TName, void(T1, T2, T3), TEXT(#P1), TEXT(#P2), TEXT(#P3))
#define DECLARE_DYNAMIC_DELEGATE_FourParams(TName, T1, P1, T2, P2, T3, P3, T4, P4) UE_DECLARE_DYNAMIC_SINGLE(TName, void(T1, T2, T3, T4), TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4))
#define DECLARE_DYNAMIC_DELEGATE_FiveParams(TName, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5) UE_DECLARE_DYNAMIC_SINGLE(TName, void(T1, T2, T3, T4, T5), TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4), TEXT(#P5))
#define DECLARE_DYNAMIC_DELEGATE_SixParams(TName, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5, T6, P6) UE_DECLARE_DYNAMIC_SINGLE(TName, void(T1, T2, T3, T4, T5, T6), TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4), TEXT(#P5), TEXT(#P6))
#define DECLARE_DYNAMIC_DELEGATE_SevenParams(TName, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5, T6, P6, T7, P7) UE_DECLARE_DYNAMIC_SINGLE(TName, void(T1, T2, T3, T4, T5, T6, T7), TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4), TEXT(#P5), TEXT(#P6), TEXT(#P7))
#define DECLARE_DYNAMIC_DELEGATE_EightParams(TName, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5, T6, P6, T7, P7, T8, P8) UE_DECLARE_DYNAMIC_SINGLE(TName, void(T1, T2, T3, T4, T5, T6, T7, T8), TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4), TEXT(#P5), TEXT(#P6), TEXT(#P7), TEXT(#P8))
#define DECLARE_DYNAMIC_DELEGATE_NineParams(TName, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5, T6, P6, T7, P7, T8, P8, T9, P9) UE_DECLARE_DYNAMIC_SINGLE(TName, void(T1, T2, T3, T4, T5, T6, T7, T8, T9), TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4), TEXT(#P5), TEXT(#P6), TEXT(#P7), TEXT(#P8), TEXT(#P9))

#define DECLARE_DYNAMIC_DELEGATE_RetVal(RetValType, TName) UE_DECLARE_DYNAMIC_SINGLE(TName, RetValType())
#define DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(RetValType, TName, T1, P1) UE_DECLARE_DYNAMIC_SINGLE(TName, RetValType(T1), TEXT(#P1))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(RetValType, TName, T1, P1, T2, P2) UE_DECLARE_DYNAMIC_SINGLE(TName, RetValType(T1, T2), TEXT(#P1), TEXT(#P2))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_ThreeParams(RetValType, TName, T1, P1, T2, P2, T3, P3) UE_DECLARE_DYNAMIC_SINGLE(TName, RetValType(T1, T2, T3), TEXT(#P1), TEXT(#P2), TEXT(#P3))

// The engine's binding macros: the function name is taken from the member pointer's spelling.
#define BindDynamic(UserObject, FuncName) __Internal_BindDynamic(UserObject, FuncName, ::UE::CoreUObject::Private::GetTrimmedMemberFunctionName(TEXT(#FuncName)))
#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FuncName, ::UE::CoreUObject::Private::GetTrimmedMemberFunctionName(TEXT(#FuncName)))
#define AddUniqueDynamic(UserObject, FuncName) __Internal_AddUniqueDynamic(UserObject, FuncName, ::UE::CoreUObject::Private::GetTrimmedMemberFunctionName(TEXT(#FuncName)))
#define RemoveDynamic(UserObject, FuncName) __Internal_RemoveDynamic(UserObject, FuncName, ::UE::CoreUObject::Private::GetTrimmedMemberFunctionName(TEXT(#FuncName)))
#define IsAlreadyBound(UserObject, FuncName) __Internal_IsAlreadyBound(UserObject, FuncName, ::UE::CoreUObject::Private::GetTrimmedMemberFunctionName(TEXT(#FuncName)))
// clang-format on
