// The type objects of reflection: UField, UStruct (properties and a super struct), UScriptStruct
// (a plain C++ struct), UFunction (parameters and a native thunk or script body), UEnum and UClass.
//
// Rules a caller must know:
// - Native types are registered in their source file (UObject/Reflection.h) and live for the
//   whole process. Generated classes are made by FGeneratedClassBuilder.
// - IsChildOf is O(1) and allocation-free; FindPropertyByName and FindFunctionByName are cached
//   per struct and cover the whole super chain.
// - TFieldIterator<FProperty>(Struct) walks the struct's own properties then its supers' (or
//   its own only with EFieldIteratorFlags::ExcludeSuper); TFieldIterator<UFunction>(Class)
//   walks the functions the same way.
// - Reflected names drop the prefix letter: UConfigGame is "ConfigGame", FSMState is "SMState".
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Templates/Function.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UnrealType.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

class FText;
class FObjectInitializer;
struct FStructJsonForm; // Serialization/PropertyJson.h

class COREUOBJECT_API UField : public UObject
{
    DECLARE_CLASS(UField, UObject)
};

class COREUOBJECT_API UStruct : public UField
{
    DECLARE_CLASS(UStruct, UField)

    UStruct();
    ~UStruct() override;

    UStruct* GetSuperStruct() const { return SuperStruct; }
    void SetSuperStruct(UStruct* NewSuper) { SuperStruct = NewSuper; }

    // O(1): every struct keeps its ancestors by depth.
    bool IsChildOf(const UStruct* SomeBase) const
    {
        return SomeBase != nullptr && SomeBase->Depth < BaseChain.Num() &&
               BaseChain[SomeBase->Depth] == SomeBase;
    }
    template <class T> bool IsChildOf() const { return IsChildOf(T::StaticClass()); }

    // Size of an instance including every added property; alignment of the whole.
    int32 GetPropertiesSize() const { return PropertiesSize; }
    int32 GetMinAlignment() const { return MinAlignment; }
    void SetPropertiesSize(int32 Size) { PropertiesSize = Size; }
    void SetMinAlignment(int32 Alignment) { MinAlignment = Alignment; }

    // Takes ownership. The property keeps the offset it was made with.
    void AddProperty(FProperty* Property);
    // This struct's own properties in declaration order.
    const TArray<FProperty*>& GetOwnProperties() const { return OwnProperties; }
    // Every property, super struct's first, in declaration order.
    const TArray<FProperty*>& GetPropertyLink() const { return PropertyLink; }
    // Properties (own and inherited) holding strong object references.
    const TArray<FProperty*>& GetReferenceLink() const { return ReferenceLink; }
    bool HasObjectReferences() const { return !ReferenceLink.IsEmpty(); }
    // The reference link split for the collection's walk: offsets of the properties that are one
    // object or class pointer, and the rest (interfaces, structs, containers).
    const TArray<int32>& GetDirectReferenceOffsets() const { return DirectReferenceOffsets; }
    const TArray<FProperty*>& GetIndirectReferenceLink() const { return IndirectReferenceLink; }

    FProperty* FindPropertyByName(FName Name) const;

    // Recomputes the chain, the property lists and, for a struct with many own properties, its
    // name table; done by registration and by the class builder after properties were added.
    virtual void Link();

    // Properties, in the text form of each: "(A=1,B=(X=1,Y=2))".
    void ExportText(FString& Out, const void* Value, uint32 PortFlags = PPF_None) const;
    const TCHAR* ImportText(const TCHAR* Buffer, void* Value, uint32 PortFlags = PPF_None,
                            FString* ErrorText = nullptr) const;

private:
    NOT_OWNED UStruct* SuperStruct = nullptr;
    TArray<FProperty*> OwnProperties;
    TArray<FProperty*> PropertyLink;
    TArray<FProperty*> ReferenceLink;
    TArray<int32> DirectReferenceOffsets;
    TArray<FProperty*> IndirectReferenceLink;
    NOT_OWNED TArray<const UStruct*> BaseChain;
    int32 Depth = 0;
    int32 PropertiesSize = 0;
    int32 MinAlignment = 1;
    // Own properties by name, built only past a handful of them (a short scan finds the rest).
    TMap<FName, FProperty*> PropertyCache;
};

// A plain C++ struct known to reflection.
class COREUOBJECT_API UScriptStruct : public UStruct
{
    DECLARE_CLASS(UScriptStruct, UStruct)

    using FExportTextFn = void (*)(FString& Out, const void* Value);
    // Returns the position after the value, or null on malformed input.
    using FImportTextFn = const TCHAR* (*)(const TCHAR* Buffer, void* Value);
    using FPostImportFn = void (*)(void* Value);

    EStructFlags StructFlags = STRUCT_NoFlags;
    // Construct, destruct, copy and compare of the C++ type.
    const FPropertyTypeOps* StructOps = nullptr;
    // Optional custom text form (guids as 32 hex digits, soft paths as paths). A struct with a
    // text form and no JSON form is also written as a string in JSON.
    FExportTextFn ExportTextFn = nullptr;
    FImportTextFn ImportTextFn = nullptr;
    // Optional JSON form of its own (Struct.JsonForm); used for struct values in JSON in place of
    // the text form and the field-by-field object.
    const FStructJsonForm* JsonForm = nullptr;
    // Runs on a value once it was read from JSON or text, whatever the form (Struct.PostImport):
    // for rebuilding what the struct derives from its saved fields.
    FPostImportFn PostImportFn = nullptr;

    UScriptStruct* GetSuperScriptStruct() const;
    bool HasCustomTextForm() const { return ExportTextFn != nullptr && ImportTextFn != nullptr; }
    bool HasCustomJsonForm() const { return JsonForm != nullptr; }
    void PostImport(void* Value) const
    {
        if (PostImportFn)
        {
            PostImportFn(Value);
        }
    }

    void InitializeStruct(void* Dest) const { StructOps->Construct(Dest); }
    void DestroyStruct(void* Dest) const { StructOps->Destruct(Dest); }
    void CopyScriptStruct(void* Dest, const void* Source) const { StructOps->Copy(Dest, Source); }
    // operator== of the C++ type when it has one, else member by member.
    bool CompareScriptStruct(const void* A, const void* B) const;
};

// A reflected function: its parameters are properties laid out in a parameter block, the return
// value last, named "ReturnValue".
class COREUOBJECT_API UFunction : public UStruct
{
    DECLARE_CLASS(UFunction, UStruct)

    using FNativeThunk = void (*)(const UFunction* Function, UObject* Self, void* Parms);
    using FScriptBody = TFunction<void(UObject* Self, void* Parms)>;

    EFunctionFlags FunctionFlags = FUNC_None;
    uint8 NumParms = 0;
    FProperty* ReturnProperty = nullptr;
    FNativeThunk NativeThunk = nullptr;
    // The member function pointer (or other callable data) the native thunk reads.
    static constexpr SIZE_T NativeStorageSize = 32;
    alignas(16) uint8 NativeStorage[NativeStorageSize] = {};
    FScriptBody ScriptBody;
    // For functions of an interface: the interface class whose native part the thunk calls.
    NOT_OWNED UClass* InterfaceClass = nullptr;
    // The last C++ caller signature found to fit (see UObject/ScriptEvent.h).
    mutable std::atomic<const void*> CheckedCallerSignature{nullptr};

    int32 GetParmsSize() const { return GetPropertiesSize(); }
    bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) != 0; }
    bool HasScriptBody() const { return static_cast<bool>(ScriptBody); }
    UClass* GetOwnerClass() const;
    // The parameters (return value included), in order.
    TArray<FProperty*> GetParameters() const;

    // Runs the function with a parameter block (null when it has no parameters).
    void Invoke(UObject* Self, void* Parms) const;

    // Same number of parameters with the same types, flags of out and return alike.
    bool IsSignatureCompatibleWith(const UFunction* Other) const;
};

class COREUOBJECT_API UEnum : public UField
{
    DECLARE_CLASS(UEnum, UField)

    struct FEntry
    {
        FName Name; // short name: "Blocking"
        int64 Value = 0;
        FString DisplayName; // empty: the name
    };

    // "ESMThreadMode" for namespaced enums.
    FString CppType;
    TArray<FEntry> Entries;

    int32 NumEnums() const { return Entries.Num(); }
    FName GetNameByIndex(int32 Index) const;
    FString GetNameStringByIndex(int32 Index) const;
    int64 GetValueByIndex(int32 Index) const;
    int32 GetIndexByValue(int64 Value) const;
    int32 GetIndexByName(FName Name) const;
    // "ESMThreadMode::Blocking".
    FName GetNameByValue(int64 Value) const;
    // "Blocking"; empty for a value the enum does not have.
    FString GetNameStringByValue(int64 Value) const;
    FString GetDisplayNameStringByValue(int64 Value) const;
    FText GetDisplayNameTextByValue(int64 Value) const;
    // Accepts "Blocking" and "ESMThreadMode::Blocking"; INDEX_NONE when unknown.
    int64 GetValueByName(FName Name) const;
    int64 GetValueByNameString(const FString& Name) const;
    bool IsValidEnumValue(int64 Value) const { return GetIndexByValue(Value) != INDEX_NONE; }
    bool IsValidEnumName(FName Name) const { return GetIndexByName(Name) != INDEX_NONE; }
    int64 GetMaxEnumValue() const;

    template <class TEnum> static FString GetValueAsString(TEnum Value)
    {
        return StaticEnum<TEnum>()->GetNameByValue(static_cast<int64>(Value)).ToString();
    }
    template <class TEnum> static FString GetDisplayValueAsString(TEnum Value)
    {
        return StaticEnum<TEnum>()->GetDisplayNameStringByValue(static_cast<int64>(Value));
    }
};

// An interface a class implements: the interface class and where its native part sits in an
// object of the class (INDEX_NONE when only a script implements it).
struct COREUOBJECT_API FImplementedInterface
{
    UClass* Class = nullptr;
    int32 PointerOffset = INDEX_NONE;
    bool bImplementedByK2 = false;
};

class COREUOBJECT_API UClass : public UStruct
{
    DECLARE_CLASS(UClass, UStruct)

    using ClassConstructorType = void (*)(const FObjectInitializer& ObjectInitializer);

    UClass();
    ~UClass() override;

    EClassFlags ClassFlags = CLASS_None;
    // Placement-constructs the native C++ part of an object (the nearest native class's).
    ClassConstructorType ClassConstructor = nullptr;
    // Configuration file name for config classes ("Game", "Engine"); None: inherited/none.
    FName ClassConfigName;
    TArray<FImplementedInterface> Interfaces;

    UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
    bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != 0; }
    bool HasAllClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) == Flags; }
    bool IsNative() const { return HasAnyClassFlags(CLASS_Native); }
    // A class made at run time by FGeneratedClassBuilder.
    bool IsGenerated() const { return HasAnyClassFlags(CLASS_CompiledFromBlueprint); }
    // Objects of this class may be made off the game thread.
    bool IsThreadSafeToCreate() const { return HasAnyClassFlags(CLASS_ThreadSafe); }
    // The nearest native class in the chain (this class when it is native).
    UClass* GetNativeParent() const;
    // The config name of this class or the nearest super class that has one; "Engine" for a config
    // class that names none.
    FName GetConfigName() const;

    // Made on first use. The default object of a config class has its config loaded.
    UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
    template <class T> T* GetDefaultObject() const { return static_cast<T*>(GetDefaultObject()); }
    // The default object if it exists already (never makes one).
    UObject* GetDefaultObjectIfExists() const { return ClassDefaultObject; }
    // Lets go of the default object: it is freed (with what is inside it) by the next collection,
    // and the next use makes a new one, which reads its configuration again. Objects of the class
    // that are still alive keep working. Used between tests.
    void DiscardDefaultObject();

    // ---- Functions --------------------------------------------------------------------------
    // Functions this class declares or overrides.
    const TMap<FName, UFunction*>& GetOwnFunctions() const { return FuncMap; }
    void AddFunctionToFunctionMap(UFunction* Function, FName Name);
    // Looks in this class, then the super chain (cached).
    UFunction* FindFunctionByName(FName Name, bool bIncludeSuper = true) const;
    // Some class in the chain has a script body (fast test before any lookup by name).
    bool HasScriptFunctions() const { return bHasScriptFunctions; }
    // The function of that name (case ignored) the class answers, when it has a script body.
    // Read from a table the class build fills (Link and function registration), so it takes
    // no lock and makes no name: the per-call path of overridable events.
    UFunction* FindScriptEvent(const TCHAR* Name) const;

    // ---- Interfaces ---------------------------------------------------------------------------
    bool ImplementsInterface(const UClass* InterfaceClass) const;
    // The entry for an interface in this class or a super class, or null.
    const FImplementedInterface* FindInterface(const UClass* InterfaceClass) const;

    // ---- Lookup -----------------------------------------------------------------------------
    // "/Script/Production.ConfigGame" (also "/Script/Production.UConfigGame" and the
    // "Class'/Script/...'" wrapper), a generated class path, or a short name ("ConfigGame",
    // "UConfigGame"). Null when there is no such class.
    static UClass* FindByPath(const FString& PathOrName);
    static UClass* FindByShortName(const FString& Name);

    // The next number for unique names of new objects of this class ("ConfigGame_12").
    int32 NextUniqueNumber() const { return UniqueNameCounter.fetch_add(1, std::memory_order_relaxed); }

    void Link() override;

private:
    friend class FGeneratedClassBuilder;
    friend struct FUObjectInternals;

    UObject* CreateDefaultObject() const;

    NOT_OWNED mutable UObject* ClassDefaultObject = nullptr;
    NOT_OWNED TMap<FName, UFunction*> FuncMap;
    NOT_OWNED mutable TMap<FName, UFunction*> AllFunctionsCache;
    mutable std::shared_mutex FunctionCacheLock;
    mutable std::atomic<int32> UniqueNameCounter{0};
    bool bHasScriptFunctions = false;
    // The script-bodied functions the class answers (most derived per name), with their names.
    struct FScriptEventEntry
    {
        FString Name;
        UFunction* Function = nullptr;
    };
    TArray<FScriptEventEntry> ScriptEvents;
    void RebuildScriptEvents();
};

// Generated classes are UBlueprintGeneratedClass (or a subclass the builder is given).
class COREUOBJECT_API UBlueprintGeneratedClass : public UClass
{
    DECLARE_CLASS(UBlueprintGeneratedClass, UClass)
};

// ---- Field iteration ----------------------------------------------------------------------------

namespace EFieldIteratorFlags
{
enum SuperClassFlags
{
    ExcludeSuper = 0,
    IncludeSuper = 1,
};
}

template <class T> class TFieldIterator;

// Properties: the struct's own in declaration order, then each super struct's.
template <> class TFieldIterator<FProperty>
{
public:
    explicit TFieldIterator(const UStruct* InStruct,
                            EFieldIteratorFlags::SuperClassFlags InSuper = EFieldIteratorFlags::IncludeSuper)
        : Struct(InStruct), bIncludeSuper(InSuper == EFieldIteratorFlags::IncludeSuper)
    {
        SkipEmpty();
    }
    explicit operator bool() const { return Struct != nullptr; }
    bool operator!() const { return Struct == nullptr; }
    FProperty* operator*() const { return Struct->GetOwnProperties()[Index]; }
    FProperty* operator->() const { return **this; }
    TFieldIterator& operator++()
    {
        ++Index;
        SkipEmpty();
        return *this;
    }

private:
    void SkipEmpty()
    {
        while (Struct && Index >= Struct->GetOwnProperties().Num())
        {
            Struct = bIncludeSuper ? Struct->GetSuperStruct() : nullptr;
            Index = 0;
        }
    }
    const UStruct* Struct;
    bool bIncludeSuper;
    int32 Index = 0;
};

// Functions: the class's own, then each super class's (an override hides nothing here).
template <> class TFieldIterator<UFunction>
{
public:
    COREUOBJECT_API explicit TFieldIterator(
        const UClass* InClass,
        EFieldIteratorFlags::SuperClassFlags InSuper = EFieldIteratorFlags::IncludeSuper);
    explicit operator bool() const { return Index < Functions.Num(); }
    bool operator!() const { return !static_cast<bool>(*this); }
    UFunction* operator*() const { return Functions[Index]; }
    UFunction* operator->() const { return Functions[Index]; }
    TFieldIterator& operator++()
    {
        ++Index;
        return *this;
    }

private:
    TArray<UFunction*> Functions;
    int32 Index = 0;
};

// ---- Typed access to class default objects -------------------------------------------------------

template <class T> const T* GetDefault()
{
    return static_cast<const T*>(T::StaticClass()->GetDefaultObject());
}
template <class T> T* GetMutableDefault()
{
    return static_cast<T*>(T::StaticClass()->GetDefaultObject());
}
template <class T> const T* GetDefault(const UClass* Class)
{
    check(Class && Class->IsChildOf(T::StaticClass()));
    return static_cast<const T*>(Class->GetDefaultObject());
}

// ---- Casts ------------------------------------------------------------------------------------------

namespace UE::CoreUObject::Private
{
template <class T>
concept CObjectClass = std::is_base_of_v<UObject, T>;
template <class T>
concept CInterfaceClass = requires
{
    typename T::UClassType;
}
&&!std::is_base_of_v<UObject, T>;

// An object pointer, or the object behind an interface pointer.
template <class From> const UObject* ToObject(const From* Source)
{
    if constexpr (std::is_base_of_v<UObject, From>)
    {
        return Source;
    }
    else
    {
        return dynamic_cast<const UObject*>(Source);
    }
}
} // namespace UE::CoreUObject::Private

// Object classes: IsA. Interface classes (I-classes declared with DECLARE_INTERFACE): the native
// interface part of an object that implements it natively.
template <class To, class From> To* Cast(From* Source)
{
    if (!Source)
    {
        return nullptr;
    }
    const UObject* AsObject = UE::CoreUObject::Private::ToObject(Source);
    if (!AsObject)
    {
        return nullptr;
    }
    if constexpr (UE::CoreUObject::Private::CObjectClass<To>)
    {
        return AsObject->IsA(To::StaticClass()) ? static_cast<To*>(const_cast<UObject*>(AsObject)) : nullptr;
    }
    else
    {
        static_assert(UE::CoreUObject::Private::CInterfaceClass<To>,
                      "Cast target must be an object or interface class");
        return static_cast<To*>(AsObject->GetNativeInterfaceAddress(To::UClassType::StaticClass()));
    }
}
template <class To, class From> const To* Cast(const From* Source)
{
    return Cast<To>(const_cast<From*>(Source));
}
template <class To, class From> To* CastChecked(From* Source)
{
    To* Result = Cast<To>(Source);
    check(Result);
    return Result;
}
template <class To, class From> const To* CastChecked(const From* Source)
{
    const To* Result = Cast<To>(Source);
    check(Result);
    return Result;
}
template <class To, class From> To* ExactCast(From* Source)
{
    return Source && Source->GetClass() == To::StaticClass() ? static_cast<To*>(Source) : nullptr;
}
