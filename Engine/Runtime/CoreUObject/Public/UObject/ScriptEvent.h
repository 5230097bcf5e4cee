// Calling reflected functions from C++ with typed arguments, and the dispatch of overridable events
// to the script bodies of generated classes.
//
//   void UMyThing::OnStateBegin(float Delta)
//   {
//       if (DispatchScriptEvent(this, "OnStateBegin", Delta))
//       {
//           return; // the object's generated class supplied a body
//       }
//       OnStateBegin_Implementation(Delta);
//   }
//
// Rules a caller must know:
// - Arguments are matched to the function's parameters by type: the same C++ type, or for
//   object pointers a class derived from the parameter's. A mismatch is logged and the call is
//   not made (false). Non-const lvalue arguments receive the function's out parameters.
// - DispatchScriptEvent answers false at once, without any lookup, for classes that have no
//   script functions; it never runs a native thunk.
// - A parameter block is laid out as the parameters in order (each at its alignment), the
//   return value last: the same layout UFunction registration uses.
#pragma once

#include "CoreTypes.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <array>
#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

namespace UE::CoreUObject::Private
{
template <class T> using TParamStorage = std::remove_cvref_t<T>;

// A C++ parameter type that writes back: a non-const lvalue reference.
template <class T>
inline constexpr bool TIsOutParam =
    std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

constexpr SIZE_T AlignUp(SIZE_T Value, SIZE_T Alignment)
{
    return (Value + Alignment - 1) / Alignment * Alignment;
}

template <class... T> struct TParamLayout
{
    static constexpr SIZE_T Num = sizeof...(T);
    static constexpr std::array<SIZE_T, Num> ComputeOffsets()
    {
        std::array<SIZE_T, Num> Result{};
        SIZE_T Offset = 0;
        SIZE_T Index = 0;
        ((Offset = AlignUp(Offset, alignof(T)), Result[Index++] = Offset, Offset += sizeof(T)), ...);
        return Result;
    }
    static constexpr SIZE_T ComputeAlign()
    {
        SIZE_T Result = 1;
        ((Result = alignof(T) > Result ? alignof(T) : Result), ...);
        return Result;
    }
    static constexpr SIZE_T ComputeSize()
    {
        SIZE_T Offset = 0;
        ((Offset = AlignUp(Offset, alignof(T)) + sizeof(T)), ...);
        return AlignUp(Offset, ComputeAlign());
    }
    static constexpr std::array<SIZE_T, Num> Offsets = ComputeOffsets();
    static constexpr SIZE_T Align = ComputeAlign();
    static constexpr SIZE_T Size = ComputeSize();
    // Buffers need at least one byte.
    static constexpr SIZE_T BufferSize = Size > 0 ? Size : 1;
};

// Identifies one C++ signature; its address is the identity.
template <class... T> struct TSignatureTag
{
    static inline const char Tag = 0;
};

// Whether a value of C++ type T may be passed where Property is declared (bCallerPasses), or a
// Property value may be received as T (!bCallerPasses).
template <class T> bool IsNativeTypeCompatible(const FProperty* Property, bool bCallerPasses)
{
    if (!Property)
    {
        return false;
    }
    if (FPropertyTypeOps::IsSameType(Property->GetTypeOps(), GetPropertyTypeOps<T>()))
    {
        return true;
    }
    if constexpr (std::is_pointer_v<T>)
    {
        using TPointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_base_of_v<UObject, TPointee>)
        {
            const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property);
            if (!ObjectProperty || Property->GetKind() != EPropertyKind::Object)
            {
                return false;
            }
            const UClass* NativeClass = TPointee::StaticClass();
            return bCallerPasses ? NativeClass->IsChildOf(ObjectProperty->PropertyClass)
                                 : ObjectProperty->PropertyClass->IsChildOf(NativeClass);
        }
    }
    return false;
}

COREUOBJECT_API void ReportSignatureMismatch(const UFunction* Function, const TCHAR* What);

// Checks (once per caller signature) that C++ arguments A and result R fit the function.
template <class R, class... A>
bool CheckCallSignature(const UFunction* Function, std::atomic<const void*>& LastChecked)
{
    const void* const Tag = &TSignatureTag<R, A...>::Tag;
    if (LastChecked.load(std::memory_order_acquire) == Tag)
    {
        return true;
    }
    constexpr int32 NumArgs = static_cast<int32>(sizeof...(A));
    const TArray<FProperty*>& Parameters = Function->GetOwnProperties();
    const int32 NumParams = Parameters.Num() - (Function->ReturnProperty ? 1 : 0);
    if (NumParams != NumArgs)
    {
        ReportSignatureMismatch(Function, TEXT("wrong number of arguments"));
        return false;
    }
    [[maybe_unused]] int32 Index = 0;
    const bool bArgsMatch = (IsNativeTypeCompatible<A>(Parameters[Index++], true) && ...);
    if (!bArgsMatch)
    {
        ReportSignatureMismatch(Function, TEXT("argument types differ"));
        return false;
    }
    if constexpr (!std::is_void_v<R>)
    {
        if (!IsNativeTypeCompatible<R>(Function->ReturnProperty, false))
        {
            ReportSignatureMismatch(Function, TEXT("return type differs"));
            return false;
        }
    }
    LastChecked.store(Tag, std::memory_order_release);
    return true;
}

inline std::atomic<const void*>& GetCheckedSignatureSlot(const UFunction* Function)
{
    return Function->CheckedCallerSignature;
}

template <class R, class... A> struct TCallLayout
{
    using Type = TParamLayout<A..., R>;
};
template <class... A> struct TCallLayout<void, A...>
{
    using Type = TParamLayout<A...>;
};

template <class R, class... A, SIZE_T... I>
bool CallWithArgsImpl(UObject* Object, UFunction* Function, R* OutResult, std::index_sequence<I...>,
                      A&&... Args)
{
    using FLayout = typename TCallLayout<R, TParamStorage<A>...>::Type;
    if (!CheckCallSignature<R, TParamStorage<A>...>(Function, GetCheckedSignatureSlot(Function)))
    {
        return false;
    }
    alignas(FLayout::Align) uint8 Buffer[FLayout::BufferSize];
    (new (Buffer + FLayout::Offsets[I]) TParamStorage<A>(std::forward<A>(Args)), ...);
    if constexpr (!std::is_void_v<R>)
    {
        new (Buffer + FLayout::Offsets[sizeof...(A)]) R();
    }
    Object->ProcessEvent(Function, Buffer);
    (
        [&]
        {
            if constexpr (TIsOutParam<A>)
            {
                if (Function->GetOwnProperties()[static_cast<int32>(I)]->HasAnyPropertyFlags(CPF_OutParm))
                {
                    Args = static_cast<TParamStorage<A>&&>(
                        *reinterpret_cast<TParamStorage<A>*>(Buffer + FLayout::Offsets[I]));
                }
            }
        }(),
        ...);
    if constexpr (!std::is_void_v<R>)
    {
        R* Result = reinterpret_cast<R*>(Buffer + FLayout::Offsets[sizeof...(A)]);
        if (OutResult)
        {
            *OutResult = static_cast<R&&>(*Result);
        }
        Result->~R();
    }
    (reinterpret_cast<TParamStorage<A>*>(Buffer + FLayout::Offsets[I])->~TParamStorage<A>(), ...);
    return true;
}

COREUOBJECT_API UFunction* FindScriptFunction(const UObject* Object, const TCHAR* Name);
} // namespace UE::CoreUObject::Private

// Calls a reflected function (native or script) with C++ arguments. False when the object or
// function is null or the arguments do not fit.
template <class... A> bool CallFunctionWithArgs(UObject* Object, UFunction* Function, A&&... Args)
{
    if (!Object || !Function)
    {
        return false;
    }
    return UE::CoreUObject::Private::CallWithArgsImpl<void>(
        Object, Function, nullptr, std::index_sequence_for<A...>{}, std::forward<A>(Args)...);
}
template <class R, class... A>
bool CallFunctionWithResult(UObject* Object, UFunction* Function, R& OutResult, A&&... Args)
{
    if (!Object || !Function)
    {
        return false;
    }
    return UE::CoreUObject::Private::CallWithArgsImpl<R>(
        Object, Function, &OutResult, std::index_sequence_for<A...>{}, std::forward<A>(Args)...);
}
// By name, looked up in the object's class and its supers.
template <class... A> bool CallFunctionByName(UObject* Object, FName Name, A&&... Args)
{
    return Object && CallFunctionWithArgs(Object, Object->FindFunction(Name), std::forward<A>(Args)...);
}
template <class R, class... A>
bool CallFunctionByNameWithResult(UObject* Object, FName Name, R& OutResult, A&&... Args)
{
    return Object &&
           CallFunctionWithResult(Object, Object->FindFunction(Name), OutResult, std::forward<A>(Args)...);
}

// Runs the script body of the event when the object's class has one; false otherwise (the
// caller then runs the native implementation).
template <class... A> bool DispatchScriptEvent(const UObject* Object, const TCHAR* EventName, A&&... Args)
{
    if (!Object || !Object->GetClass()->HasScriptFunctions())
    {
        return false;
    }
    UFunction* Function = UE::CoreUObject::Private::FindScriptFunction(Object, EventName);
    return Function && CallFunctionWithArgs(const_cast<UObject*>(Object), Function, std::forward<A>(Args)...);
}
template <class R, class... A>
bool DispatchScriptEventWithResult(const UObject* Object, const TCHAR* EventName, R& OutResult, A&&... Args)
{
    if (!Object || !Object->GetClass()->HasScriptFunctions())
    {
        return false;
    }
    UFunction* Function = UE::CoreUObject::Private::FindScriptFunction(Object, EventName);
    return Function && CallFunctionWithResult(const_cast<UObject*>(Object), Function, OutResult,
                                              std::forward<A>(Args)...);
}

// Whether Class (or a generated class it derives from) has a script body for the function.
COREUOBJECT_API bool HasScriptOverride(const UClass* Class, FName FunctionName);
inline bool HasScriptOverride(const UObject* Object, FName FunctionName)
{
    return Object && HasScriptOverride(Object->GetClass(), FunctionName);
}
