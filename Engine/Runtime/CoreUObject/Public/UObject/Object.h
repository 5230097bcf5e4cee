// UObject: the base of every reflected class.
//
// Rules a caller must know:
// - Objects are made only by NewObject (UObject/UObjectGlobals.h) or CreateDefaultSubobject in a
//   constructor; never with new, on the stack or as members. The name, outer, class and flags are
//   already set when the C++ constructor body runs.
// - An object is owned by its outer; MarkAsGarbage flags it at once (IsValid turns false) and the
//   next garbage collection frees it together with everything inside it.
// - A raw pointer to an object is fine within a frame and from owner to owned; across frames to
//   something that may go away, hold a TWeakObjectPtr. Reflected strong references (object
//   properties) are set to null when their target is freed.
// - GetWorld walks the outer chain; the Engine module's UWorld answers itself.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Delegates/DelegateWeakOwnerTraits.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectArray.h"

#include <type_traits>

class UClass;
class UFunction;
class UPackage;
class UWorld;
class FObjectInitializer;

class COREUOBJECT_API UObject
{
public:
    using ThisClass = UObject;
    static UClass* StaticClass();

    UObject();
    explicit UObject(const FObjectInitializer& ObjectInitializer);
    virtual ~UObject();
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;

    // ---- Identity -------------------------------------------------------------------------
    FName GetFName() const { return NamePrivate; }
    FString GetName() const { return NamePrivate.ToString(); }
    UObject* GetOuter() const { return OuterPrivate; }
    UClass* GetClass() const { return ClassPrivate; }
    // Slot index in the object array: unique among live objects.
    uint32 GetUniqueID() const { return static_cast<uint32>(InternalIndex); }
    int32 GetInternalIndex() const { return InternalIndex; }

    // "/Script/Production.ConfigGame", "Package.Object:Sub". Stops below StopOuter when given.
    FString GetPathName(const UObject* StopOuter = nullptr) const;
    // "ClassName PathName".
    FString GetFullName() const;
    UPackage* GetPackage() const;
    UPackage* GetOutermost() const { return GetPackage(); }
    UObject* GetOutermostObject() const;

    // True when SomeOuter is on this object's outer chain (not the object itself).
    bool IsIn(const UObject* SomeOuter) const;
    UObject* GetTypedOuter(const UClass* Target) const;
    template <class T> T* GetTypedOuter() const { return static_cast<T*>(GetTypedOuter(T::StaticClass())); }

    // ---- Class ----------------------------------------------------------------------------
    bool IsA(const UClass* SomeBase) const;
    template <class T> bool IsA() const { return IsA(T::StaticClass()); }
    // Whether the class (native or generated) implements the interface class.
    bool ImplementsInterface(const UClass* InterfaceClass) const;
    template <class TInterfaceClass> bool Implements() const
    {
        return ImplementsInterface(TInterfaceClass::StaticClass());
    }
    // Address of the native interface part (I-class) of the given interface class, or null.
    void* GetNativeInterfaceAddress(const UClass* InterfaceClass) const;

    UFunction* FindFunction(FName Name) const;
    UFunction* FindFunctionChecked(FName Name) const;

    // The class default object of this object's class.
    UObject* GetDefaultObjectOfClass() const;
    // The object this one takes its defaults from: the class default object, or for a default
    // subobject the matching subobject of the outer's archetype.
    UObject* GetArchetype() const;

    // ---- Flags ----------------------------------------------------------------------------
    EObjectFlags GetFlags() const { return ObjectFlags; }
    bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != 0; }
    bool HasAllFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) == Flags; }
    void SetFlags(EObjectFlags Flags) { ObjectFlags |= Flags; }
    void ClearFlags(EObjectFlags Flags) { ObjectFlags &= ~Flags; }
    bool HasAnyInternalFlags(EInternalObjectFlags Flags) const
    {
        const FUObjectItem* Item = GUObjectArray.IndexToObject(InternalIndex);
        return Item && Item->HasAnyFlags(Flags);
    }
    void SetInternalFlags(EInternalObjectFlags Flags) const;
    void ClearInternalFlags(EInternalObjectFlags Flags) const;

    // A class default object or an archetype (a template for other objects).
    bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }
    bool IsDefaultSubobject() const { return HasAnyFlags(RF_DefaultSubObject); }

    // ---- Lifetime -------------------------------------------------------------------------
    // Flags the object for destruction: IsValid is false from now on and the next collection
    // frees it and everything inside it. Does nothing for rooted objects, default objects and
    // native type objects (logged).
    void MarkAsGarbage();
    // Takes the garbage mark back (before the collection ran).
    void ClearGarbage();
    // The object's own mirror of the garbage flag of its object array item (set and cleared with
    // it), so that IsValid reads no memory beyond the object.
    bool IsGarbage() const { return (ObjectFlags & RF_MirroredGarbage) != 0; }
    bool IsUnreachable() const { return HasAnyInternalFlags(EInternalObjectFlags::Unreachable); }
    // Marks the object as garbage (the engine's spelling of an early destroy).
    bool ConditionalBeginDestroy();
    void AddToRoot();
    void RemoveFromRoot();
    bool IsRooted() const { return HasAnyInternalFlags(EInternalObjectFlags::RootSet); }

    // A new name and/or a new outer (null keeps the current one). False when an object of the
    // new name already lives in the new outer, or the new outer is inside this object.
    bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr);

    // ---- Hooks ----------------------------------------------------------------------------
    // After the properties were copied from the archetype (and, for a config class's default
    // object, loaded from config).
    virtual void PostInitProperties() {}
    // After the object was loaded from content and its properties read.
    virtual void PostLoad() {}
    // Asked after a content file's properties were read and before PostLoad: false refuses the
    // load, with the reason in OutError. For assets whose fields must agree with one another.
    virtual bool IsLoadedDataValid(FString& /*OutError*/) const { return true; }
    // First step of destruction, called by the collection before anything is freed.
    virtual void BeginDestroy();
    // Last step before the C++ destructor.
    virtual void FinishDestroy();
    virtual void PostRename(UObject* /*OldOuter*/, FName /*OldName*/) {}
    // The world this object lives in: by default the outer's world.
    virtual UWorld* GetWorld() const;

    // ---- Reflection calls -----------------------------------------------------------------
    // Runs a reflected function on this object with a parameter block laid out as the function's
    // parameters (null when it has none): its script body when it has one, else its native thunk.
    virtual void ProcessEvent(UFunction* Function, void* Parms);
    // "FunctionName Arg1 Arg2" or "FunctionName Name=Value ...": runs a reflected function whose
    // arguments are parsed from text. Only functions marked FUNC_Exec unless bForceCallWithNonExec.
    bool CallFunctionByNameWithArguments(const TCHAR* Command, bool bForceCallWithNonExec = false,
                                         FString* OutError = nullptr);

    // ---- Config ---------------------------------------------------------------------------
    // Reads every CPF_Config property from the class's config section (see UObject/Config.h).
    void LoadConfig(const UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr);
    void ReloadConfig() { LoadConfig(); }
    // Writes every CPF_Config property of this object back into the config section.
    void SaveConfig(const TCHAR* Filename = nullptr);

    // ---- Default subobjects ---------------------------------------------------------------
    // Makes (in a constructor) a subobject that every object of this class has, by name.
    template <class T> T* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
    {
        return static_cast<T*>(
            CreateDefaultSubobject(SubobjectName, T::StaticClass(), T::StaticClass(), bTransient));
    }
    UObject* CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault,
                                    bool bTransient = false);
    UObject* GetDefaultSubobjectByName(FName ToFind) const;
    void GetDefaultSubobjects(TArray<UObject*>& OutDefaultSubobjects) const;

private:
    friend class FObjectInitializer;
    friend struct FUObjectInternals;

    void InitFromInitializer();

    EObjectFlags ObjectFlags = RF_NoFlags;
    int32 InternalIndex = INDEX_NONE;
    UClass* ClassPrivate = nullptr;
    FName NamePrivate;
    UObject* OuterPrivate = nullptr;
};

// Not null and not marked as garbage.
inline bool IsValid(const UObject* Object)
{
    return Object != nullptr && !Object->IsGarbage();
}
inline bool IsValidChecked(const UObject* Object)
{
    check(Object);
    return !Object->IsGarbage();
}

// The object's name, or "None" for null.
COREUOBJECT_API FString GetNameSafe(const UObject* Object);
COREUOBJECT_API FString GetPathNameSafe(const UObject* Object);
COREUOBJECT_API FString GetFullNameSafe(const UObject* Object);

// A weak handle for native delegates bound with AddUObject/BindUObject/WeakLambda: such a binding
// is dropped once its object is garbage or freed.
namespace UE::CoreUObject::Private
{
struct COREUOBJECT_API FObjectHandleWeak
{
    int32 ObjectIndex = INDEX_NONE;
    int32 ObjectSerialNumber = 0;

    UObject* Resolve() const;
};
} // namespace UE::CoreUObject::Private

template <class T> struct TDelegateWeakOwnerTraits<T, std::enable_if_t<std::is_base_of_v<UObject, T>>>
{
    struct FHandle
    {
        UE::CoreUObject::Private::FObjectHandleWeak Weak;
        T* Object = nullptr;

        bool IsAlive() const { return Weak.Resolve() != nullptr; }
        T* Get() const { return Weak.Resolve() ? Object : nullptr; }
    };

    static FHandle MakeWeak(T* Object)
    {
        const UObject* AsObject = Object;
        FHandle Handle;
        Handle.Weak.ObjectIndex = AsObject->GetInternalIndex();
        const FUObjectItem* Item = GUObjectArray.IndexToObject(Handle.Weak.ObjectIndex);
        Handle.Weak.ObjectSerialNumber = Item ? Item->SerialNumber.load(std::memory_order_acquire) : 0;
        Handle.Object = Object;
        return Handle;
    }
};
