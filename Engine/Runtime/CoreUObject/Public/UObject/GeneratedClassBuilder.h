// FGeneratedClassBuilder: makes a class at run time from a native (or generated) parent, the way
// content subclasses the game's classes. Tests and the host's content use it; nothing else makes
// classes at run time.
//
//   FGeneratedClassBuilder Builder(UMyNative::StaticClass(), TEXT("BP_Thing_C"));
//   Builder.AddProperty<int32>(TEXT("Count"), 3);
//   Builder.AddStructProperty<FSMState>(TEXT("State_1"), State);
//   Builder.SetDefault<float>(TEXT("Speed"), 2.0f);                 // an inherited property
//   Builder.Override(TEXT("OnStateBegin"), [](UMyNative* Self) { ... });
//   Builder.AddFunction(TEXT("BeginGraph_1"), [](UMyNative* Self) { ... });
//   UClass* Class = Builder.Finish();
//
// Rules a caller must know:
// - The name may be a plain name (the class lives in the transient package) or a full path
//   "/Game/Foo/BP_Thing.BP_Thing_C". An older class of the same name is renamed away and marked
//   CLASS_NewerVersionExists; its objects keep working.
// - Added properties live after the parent's memory, each at its alignment; objects of the class
//   construct and destroy them. Defaults given here are set on the class default object, which
//   Finish makes; new objects copy them from it.
// - A script body is a callable whose first parameter is the object (a pointer to the parent class
//   or a base of it) and whose other parameters match the event's. Override checks them against
//   the parent's reflected function of that name and refuses (false, logged) a mismatch.
// - Add everything before Finish; the class is not to be changed afterwards (edit its default
//   object instead, e.g. with EditDefaultObject).
#pragma once

#include "UObject/Reflection.h"

#include <initializer_list>
#include <type_traits>
#include <utility>

namespace UE::CoreUObject::Private
{
template <class F> struct TCallableTraits : TCallableTraits<decltype(&std::decay_t<F>::operator())>
{
};
template <class L, class R, class S, class... A> struct TCallableTraits<R (L::*)(S, A...) const>
{
    using Return = R;
    using Self = S;
    template <template <class...> class TTarget> using Apply = TTarget<R, S, A...>;
};
template <class L, class R, class S, class... A> struct TCallableTraits<R (L::*)(S, A...)>
{
    using Return = R;
    using Self = S;
    template <template <class...> class TTarget> using Apply = TTarget<R, S, A...>;
};
template <class R, class S, class... A> struct TCallableTraits<R (*)(S, A...)>
{
    using Return = R;
    using Self = S;
    template <template <class...> class TTarget> using Apply = TTarget<R, S, A...>;
};

template <class R, class S, class... A> struct TScriptBody
{
    using FLayout = typename TCallLayout<typename TReturnStorage<R>::Type, TParamStorage<A>...>::Type;
    using FSelf = std::remove_cv_t<std::remove_pointer_t<S>>;
    static_assert(std::is_pointer_v<S> && std::is_base_of_v<UObject, FSelf>,
                  "a script body's first parameter is the object: a pointer to its class");

    template <class FFn, SIZE_T... I>
    static void Call(FFn& Fn, UObject* Self, uint8* Parms, std::index_sequence<I...>)
    {
        S Typed = static_cast<S>(Self);
        if constexpr (std::is_void_v<R>)
        {
            Fn(Typed, static_cast<A&&>(*reinterpret_cast<TParamStorage<A>*>(Parms + FLayout::Offsets[I]))...);
        }
        else
        {
            using FReturn = typename TReturnStorage<R>::Type;
            *reinterpret_cast<FReturn*>(Parms + FLayout::Offsets[sizeof...(A)]) =
                Fn(Typed,
                   static_cast<A&&>(*reinterpret_cast<TParamStorage<A>*>(Parms + FLayout::Offsets[I]))...);
        }
    }

    template <class FFn> static UFunction::FScriptBody Make(FFn&& Fn)
    {
        return [Callable = std::forward<FFn>(Fn)](UObject* Self, void* Parms) mutable
        { Call(Callable, Self, static_cast<uint8*>(Parms), std::index_sequence_for<A...>{}); };
    }

    // The body's parameters fit the parameters of an existing function.
    static bool Fits(const UFunction* Existing)
    {
        const TArray<FProperty*>& Parameters = Existing->GetOwnProperties();
        const int32 NumParams = Parameters.Num() - (Existing->ReturnProperty ? 1 : 0);
        if (NumParams != static_cast<int32>(sizeof...(A)))
        {
            return false;
        }
        [[maybe_unused]] int32 Index = 0;
        const bool bParamsFit = (IsNativeTypeCompatible<TParamStorage<A>>(Parameters[Index++], false) && ...);
        if constexpr (std::is_void_v<R>)
        {
            return bParamsFit && Existing->ReturnProperty == nullptr;
        }
        else
        {
            return bParamsFit &&
                   IsNativeTypeCompatible<typename TReturnStorage<R>::Type>(Existing->ReturnProperty, true);
        }
    }

    static void AddParameters(UFunction* Function, const TCHAR* const* Names, SIZE_T NumNames)
    {
        UE::CoreUObject::Private::AddParameters<R, A...>(Function, Names, NumNames,
                                                         std::index_sequence_for<A...>{});
    }

    static UClass* SelfClass() { return FSelf::StaticClass(); }
};

COREUOBJECT_API UClass* BeginGeneratedClass(UClass* Parent, const TCHAR* NameOrPath, UClass* ClassOfClass);
COREUOBJECT_API void FinishGeneratedClass(UClass* Class);
COREUOBJECT_API UFunction* NewScriptFunction(UClass* Owner, FName Name);
COREUOBJECT_API void ReportBuilderError(const UClass* Class, const FString& Message);
} // namespace UE::CoreUObject::Private

class COREUOBJECT_API FGeneratedClassBuilder
{
public:
    // ClassOfClass: UBlueprintGeneratedClass (default) or a class derived from it.
    FGeneratedClassBuilder(UClass* InParent, const TCHAR* NameOrPath, UClass* ClassOfClass = nullptr);
    FGeneratedClassBuilder(const FGeneratedClassBuilder&) = delete;
    FGeneratedClassBuilder& operator=(const FGeneratedClassBuilder&) = delete;

    // The class being built (its default object does not exist before Finish).
    UClass* GetClass() const { return Class; }

    // A new property with its default value. Null (logged) when the name is taken.
    template <class T>
    FProperty* AddProperty(const TCHAR* Name, const T& DefaultValue = T(),
                           EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible)
    {
        if (!CanAdd(Name))
        {
            return nullptr;
        }
        const int32 Offset = AlignOffset(static_cast<int32>(alignof(T)));
        FProperty* Property = UE::CoreUObject::Private::CreateProperty<T>(FName(Name), Offset, Flags);
        Place(Property, static_cast<int32>(sizeof(T)), static_cast<int32>(alignof(T)));
        DefaultSetters.Add([Property, DefaultValue](UObject* Defaults)
                           { *Property->ContainerPtrToValuePtr<T>(Defaults) = DefaultValue; });
        return Property;
    }
    // A struct-typed property (node structures and the like): the same as AddProperty.
    template <class T>
    FProperty* AddStructProperty(const TCHAR* Name, const T& Value,
                                 EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible)
    {
        static_assert(UE::CoreUObject::Private::CReflectedStruct<T>,
                      "AddStructProperty takes a reflected struct");
        return AddProperty<T>(Name, Value, Flags);
    }

    // A new default for a property the class inherits (native or generated). False (logged) when
    // there is no such property or its type is not T.
    template <class T> bool SetDefault(const TCHAR* PropertyName, const T& Value)
    {
        const FProperty* Property =
            Parent ? Parent->FindPropertyByName(FName(PropertyName, FNAME_Find)) : nullptr;
        if (!Property || !FPropertyTypeOps::IsSameType(Property->GetTypeOps(), GetPropertyTypeOps<T>()))
        {
            UE::CoreUObject::Private::ReportBuilderError(
                Class,
                FString::Printf(TEXT("SetDefault: no inherited property %s of that type"), PropertyName));
            return false;
        }
        DefaultSetters.Add([Property, Value](UObject* Defaults)
                           { *Property->ContainerPtrToValuePtr<T>(Defaults) = Value; });
        return true;
    }

    // Any change to the default object, run by Finish (defaults of default subobjects, ...).
    void EditDefaultObject(TFunction<void(UObject* Defaults)> Edit) { DefaultSetters.Add(std::move(Edit)); }

    // A script body for an event the parent declares (a reflected function of that name).
    template <class F> bool Override(const TCHAR* EventName, F&& Body)
    {
        using FBody = typename UE::CoreUObject::Private::TCallableTraits<F>::template Apply<
            UE::CoreUObject::Private::TScriptBody>;
        const UFunction* Existing =
            Parent ? Parent->FindFunctionByName(FName(EventName, FNAME_Find)) : nullptr;
        if (!Existing)
        {
            UE::CoreUObject::Private::ReportBuilderError(
                Class, FString::Printf(TEXT("Override: the parent has no function %s"), EventName));
            return false;
        }
        if (!FBody::Fits(Existing) || !Parent->IsChildOf(FBody::SelfClass()))
        {
            UE::CoreUObject::Private::ReportBuilderError(
                Class, FString::Printf(TEXT("Override: the body of %s does not take the event's parameters"),
                                       EventName));
            return false;
        }
        TArray<const TCHAR*> Names;
        TArray<FString> NameStrings;
        for (const FProperty* Parameter : Existing->GetOwnProperties())
        {
            NameStrings.Add(Parameter->GetName());
        }
        for (const FString& Name : NameStrings)
        {
            Names.Add(*Name);
        }
        UFunction* Function = UE::CoreUObject::Private::NewScriptFunction(Class, FName(EventName));
        Function->FunctionFlags |= (Existing->FunctionFlags & ~FUNC_Native) | FUNC_Event;
        FBody::AddParameters(Function, Names.GetData(), static_cast<SIZE_T>(Names.Num()));
        Function->ScriptBody = FBody::Make(std::forward<F>(Body));
        Class->AddFunctionToFunctionMap(Function, Function->GetFName());
        return true;
    }

    // A new function with a script body (graph functions, interface functions of an interface
    // the class adds, delegate handlers).
    template <class F>
    UFunction* AddFunction(const TCHAR* Name, F&& Body, std::initializer_list<const TCHAR*> ParamNames = {},
                           EFunctionFlags Flags = FUNC_BlueprintCallable)
    {
        using FBody = typename UE::CoreUObject::Private::TCallableTraits<F>::template Apply<
            UE::CoreUObject::Private::TScriptBody>;
        if (!Parent->IsChildOf(FBody::SelfClass()))
        {
            UE::CoreUObject::Private::ReportBuilderError(
                Class,
                FString::Printf(TEXT("AddFunction: the body of %s takes an object of another class"), Name));
            return nullptr;
        }
        UFunction* Function = UE::CoreUObject::Private::NewScriptFunction(Class, FName(Name));
        Function->FunctionFlags |= Flags;
        FBody::AddParameters(Function, ParamNames.begin(), ParamNames.size());
        Function->ScriptBody = FBody::Make(std::forward<F>(Body));
        Class->AddFunctionToFunctionMap(Function, Function->GetFName());
        return Function;
    }

    // The class implements the interface through script bodies (AddFunction with the interface's
    // function names).
    bool AddInterface(UClass* InterfaceClass);
    void AddClassFlags(EClassFlags Flags);
    void SetConfigName(const TCHAR* ConfigName);

    // Links the class, makes its default object and applies the defaults. Null when the parent
    // cannot be instantiated.
    UClass* Finish();

private:
    bool CanAdd(const TCHAR* Name) const;
    int32 AlignOffset(int32 Alignment) const;
    void Place(FProperty* Property, int32 Size, int32 Alignment);

    UClass* Parent = nullptr;
    UClass* Class = nullptr;
    int32 NextOffset = 0;
    bool bFinished = false;
    TArray<TFunction<void(UObject*)>> DefaultSetters;
};
