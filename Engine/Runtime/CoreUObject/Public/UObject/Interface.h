// Interfaces: a UInterface class (reflection) paired with a native I-class (the C++ part).
//
//   class UDamageable : public UInterface { DECLARE_CLASS(UDamageable, UInterface) };
//   class IDamageable
//   {
//       DECLARE_INTERFACE(IDamageable, UDamageable)
//   public:
//       virtual float TakeDamage(float Amount) { return 0.0f; }   // the native default
//       static float Execute_TakeDamage(UObject* Object, float Amount)
//       {
//           return ExecuteInterfaceFunction(Object, "TakeDamage", &IDamageable::TakeDamage, Amount);
//       }
//   };
//   // Source: IMPLEMENT_CLASS(UDamageable, "/Script/Production")
//   //         { REFLECT_FUNCTION(Class, TakeDamage, {"Amount"}); }
//   // An implementer: class AEnemy : public ACharacter, public IDamageable, and in its
//   //         IMPLEMENT_CLASS body: Class.Interface<IDamageable>();
//
// Rules a caller must know:
// - Object->Implements<UDamageable>() is true for native implementers and for generated classes
//   that add the interface (FGeneratedClassBuilder::AddInterface).
// - Execute_ calls run the script body of the object's class when it has one, else the native
//   implementation; for an object that implements neither they return a default value.
// - Cast<IDamageable>(Object) answers the native part only (null for script-only implementers).
#pragma once

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/ScriptEvent.h"

class COREUOBJECT_API UInterface : public UObject
{
    DECLARE_CLASS(UInterface, UObject)
};

#define DECLARE_INTERFACE(TInterface, TUInterfaceClass)                                                      \
public:                                                                                                      \
    using UClassType = TUInterfaceClass;                                                                     \
    virtual ~TInterface() = default;                                                                         \
                                                                                                             \
public:

// An object and the address of its native interface part (null for script implementers).
class COREUOBJECT_API FScriptInterface
{
public:
    FScriptInterface() = default;
    FScriptInterface(UObject* InObject, void* InInterface)
        : ObjectPointer(InObject), InterfacePointer(InInterface)
    {
    }

    UObject* GetObject() const { return ObjectPointer; }
    void* GetInterface() const { return ObjectPointer ? InterfacePointer : nullptr; }
    void SetObject(UObject* InObject)
    {
        ObjectPointer = InObject;
        if (!InObject)
        {
            InterfacePointer = nullptr;
        }
    }
    void SetInterface(void* InInterface) { InterfacePointer = InInterface; }

    explicit operator bool() const { return ObjectPointer != nullptr; }
    bool operator==(const FScriptInterface& Other) const { return ObjectPointer == Other.ObjectPointer; }
    friend uint32 GetTypeHash(const FScriptInterface& Value) { return GetTypeHash(Value.ObjectPointer); }

private:
    UObject* ObjectPointer = nullptr;
    void* InterfacePointer = nullptr;
};

template <class TInterface> class TScriptInterface : public FScriptInterface
{
public:
    TScriptInterface() = default;
    TScriptInterface(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<UObject, U>>> TScriptInterface(U* Object)
    {
        SetFromObject(Object);
    }

    template <class U, class = std::enable_if_t<std::is_base_of_v<UObject, U>>>
    TScriptInterface& operator=(U* Object)
    {
        SetFromObject(Object);
        return *this;
    }

    TInterface* GetInterface() const { return static_cast<TInterface*>(FScriptInterface::GetInterface()); }
    TInterface* operator->() const { return GetInterface(); }
    TInterface& operator*() const { return *GetInterface(); }

private:
    void SetFromObject(UObject* Object)
    {
        const bool bImplements = Object && Object->ImplementsInterface(TInterface::UClassType::StaticClass());
        SetObject(bImplements ? Object : nullptr);
        SetInterface(bImplements ? Object->GetNativeInterfaceAddress(TInterface::UClassType::StaticClass())
                                 : nullptr);
    }
};

namespace UE::CoreUObject::Private
{
template <class TInterface, class R, class FNativeCall, class... A>
R ExecuteInterfaceImpl(const UObject* Object, const TCHAR* FunctionName, FNativeCall&& NativeCall, A&... Args)
{
    if constexpr (std::is_void_v<R>)
    {
        if (!Object || DispatchScriptEvent(Object, FunctionName, Args...))
        {
            return;
        }
        if (TInterface* Interface = Cast<TInterface>(const_cast<UObject*>(Object)))
        {
            NativeCall(Interface);
        }
    }
    else
    {
        R Result{};
        if (!Object || DispatchScriptEventWithResult(Object, FunctionName, Result, Args...))
        {
            return Result;
        }
        if (TInterface* Interface = Cast<TInterface>(const_cast<UObject*>(Object)))
        {
            return NativeCall(Interface);
        }
        return Result;
    }
}
} // namespace UE::CoreUObject::Private

// Runs an interface function on an object: the script body of its class when there is one, else
// the native implementation through the I-class; a default value when it implements neither.
template <class TInterface, class R, class... P, class... A>
R ExecuteInterfaceFunction(const UObject* Object, const TCHAR* FunctionName, R (TInterface::*Native)(P...),
                           A&&... Args)
{
    return UE::CoreUObject::Private::ExecuteInterfaceImpl<TInterface, R>(
        Object, FunctionName, [&](TInterface* Interface) -> R { return (Interface->*Native)(Args...); },
        Args...);
}

template <class TInterface, class R, class... P, class... A>
R ExecuteInterfaceFunction(const UObject* Object, const TCHAR* FunctionName,
                           R (TInterface::*Native)(P...) const, A&&... Args)
{
    return UE::CoreUObject::Private::ExecuteInterfaceImpl<TInterface, R>(
        Object, FunctionName, [&](TInterface* Interface) -> R { return (Interface->*Native)(Args...); },
        Args...);
}
