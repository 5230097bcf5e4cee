// Making, finding and collecting objects.
//
// Rules a caller must know:
// - NewObject<T>(Outer, Class, Name, Flags, Template): Outer null means the transient package.
//   Name None makes a unique "ClassName_N". The new object's reflected properties are copied from
//   the template, or from the class default object when there is none. Returns null (logged)
//   for an abstract class, a class that is not T, a template that is not of the class, a name
//   already taken in the outer, or a class that is not thread safe when called off the game
//   thread.
// - Objects are freed only by a collection: CollectGarbage() frees every object marked as garbage
//   and everything inside it. The engine loop calls ConditionalCollectGarbage() once per frame,
//   which does nothing (and sends no notification) when nothing was marked.
// - While an FGCScopeGuard is alive (any thread), collections are skipped and return false.
// - Paths: "/Script/Production.ConfigGame", "/Game/Foo/Bar.Bar", "Package.Object:Sub.Deeper".
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Templates/Function.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Package.h"

namespace UE::CoreUObject::Private
{
COREUOBJECT_API void ReportNewObjectClassMismatch(const UClass* Class, const UClass* Expected);
}

struct COREUOBJECT_API FStaticConstructObjectParameters
{
    const UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    EObjectFlags SetFlags = RF_NoFlags;
    EInternalObjectFlags InternalSetFlags = EInternalObjectFlags::None;
    // The object to copy properties from; the class default object when null.
    UObject* Template = nullptr;
};

COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

// What a C++ constructor sees of the object being made. A constructor may take it as
// `UMyThing(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)`.
class COREUOBJECT_API FObjectInitializer
{
public:
    FObjectInitializer() = default;

    UObject* GetObj() const { return Obj; }
    const UClass* GetClass() const { return Class; }
    // The template or class default object the properties will be copied from (null for a
    // class default object).
    UObject* GetArchetype() const { return Archetype; }

    template <class T>
    T* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
    {
        return static_cast<T*>(
            Outer->CreateDefaultSubobject(SubobjectName, T::StaticClass(), T::StaticClass(), bTransient));
    }
    // In a subclass constructor: the default subobject of that name is made of class T instead.
    template <class T> const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName) const
    {
        return SetDefaultSubobjectClass(SubobjectName, T::StaticClass());
    }
    const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName, UClass* Class) const;
    const FObjectInitializer& DoNotCreateDefaultSubobject(FName SubobjectName) const;

    // The initializer of the object whose constructor runs on this thread.
    static FObjectInitializer& Get();

private:
    friend class UObject;
    friend struct FUObjectInternals;

    UObject* Obj = nullptr;
    const UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    EObjectFlags Flags = RF_NoFlags;
    int32 InternalIndex = INDEX_NONE;
    UObject* Archetype = nullptr;
    mutable TArray<TPair<FName, UClass*>> SubobjectClassOverrides;
    mutable TArray<FName> SubobjectsNotToCreate;
    FObjectInitializer* Previous = nullptr;
};

template <class T> T* NewObject(UObject* Outer = nullptr)
{
    FStaticConstructObjectParameters Params;
    Params.Class = T::StaticClass();
    Params.Outer = Outer;
    return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <class T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
    FStaticConstructObjectParameters Params;
    Params.Class = T::StaticClass();
    Params.Outer = Outer;
    Params.Name = Name;
    Params.SetFlags = Flags;
    Params.Template = Template;
    return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <class T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags,
             UObject* Template = nullptr)
{
    if (!Class || !Class->IsChildOf(T::StaticClass()))
    {
        UE::CoreUObject::Private::ReportNewObjectClassMismatch(Class, T::StaticClass());
        return nullptr;
    }
    FStaticConstructObjectParameters Params;
    Params.Class = Class;
    Params.Outer = Outer;
    Params.Name = Name;
    Params.SetFlags = Flags;
    Params.Template = Template;
    return static_cast<T*>(StaticConstructObject_Internal(Params));
}

// A copy of Source (its properties and instanced subobjects) under Outer.
template <class T> T* DuplicateObject(const T* Source, UObject* Outer, FName Name = NAME_None)
{
    if (!Source)
    {
        return nullptr;
    }
    return static_cast<T*>(
        NewObject<UObject>(Outer, Source->GetClass(), Name, RF_NoFlags, const_cast<T*>(Source)));
}

COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);

// ---- Finding ------------------------------------------------------------------------------------

// The object named Name directly in Outer (of Class or a subclass, or exactly Class).
COREUOBJECT_API UObject* StaticFindObjectFast(const UClass* Class, const UObject* Outer, FName Name,
                                              bool bExactClass = false);
// With an outer: Name is a name or a relative path ("Sub.Deeper"). Without: a full path.
COREUOBJECT_API UObject* StaticFindObject(const UClass* Class, const UObject* Outer, const TCHAR* NameOrPath,
                                          bool bExactClass = false);

template <class T> T* FindObject(const UObject* Outer, const TCHAR* NameOrPath, bool bExactClass = false)
{
    return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, NameOrPath, bExactClass));
}
template <class T> T* FindObject(const UObject* Outer, const FString& NameOrPath, bool bExactClass = false)
{
    return FindObject<T>(Outer, *NameOrPath, bExactClass);
}
template <class T> T* FindObjectFast(const UObject* Outer, FName Name, bool bExactClass = false)
{
    return static_cast<T*>(StaticFindObjectFast(T::StaticClass(), Outer, Name, bExactClass));
}
// The first object of that short name anywhere (classes, structs and enums are found fast).
COREUOBJECT_API UObject* StaticFindFirstObject(const UClass* Class, const TCHAR* Name);
template <class T> T* FindFirstObject(const TCHAR* Name)
{
    return static_cast<T*>(StaticFindFirstObject(T::StaticClass(), Name));
}

// ---- Loading (through the asset registry, UObject/AssetRegistry.h) -----------------------------

// Finds the object by path, else loads it. Null (logged) when it cannot be found or is not of Class.
COREUOBJECT_API UObject* StaticLoadObject(const UClass* Class, UObject* Outer, const TCHAR* NameOrPath,
                                          FString* OutError = nullptr);
COREUOBJECT_API UClass* StaticLoadClass(const UClass* BaseClass, UObject* Outer, const TCHAR* NameOrPath,
                                        FString* OutError = nullptr);
template <class T> T* LoadObject(UObject* Outer, const TCHAR* NameOrPath)
{
    return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, NameOrPath));
}
template <class T> UClass* LoadClass(UObject* Outer, const TCHAR* NameOrPath)
{
    return StaticLoadClass(T::StaticClass(), Outer, NameOrPath);
}
// Registers every type whose registration was queued at static-initialisation time. Lookups by
// name do this themselves; the engine loop calls it once at start-up.
COREUOBJECT_API void ProcessNewlyLoadedUObjects();

// True while loaded objects are getting their PostLoad.
COREUOBJECT_API bool IsRoutingPostLoad();

// ---- Iteration by outer and by class -------------------------------------------------------------

COREUOBJECT_API void
GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects = true,
                    EObjectFlags ExclusionFlags = RF_NoFlags,
                    EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::None);
COREUOBJECT_API void
ForEachObjectWithOuter(const UObject* Outer, TFunctionRef<void(UObject*)> Operation,
                       bool bIncludeNestedObjects = true, EObjectFlags ExclusionFlags = RF_NoFlags,
                       EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::None);
// Objects of a class (by default with subclasses, without class default objects and garbage).
COREUOBJECT_API void
GetObjectsOfClass(const UClass* Class, TArray<UObject*>& Results, bool bIncludeDerivedClasses = true,
                  EObjectFlags ExclusionFlags = RF_ClassDefaultObject,
                  EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::Garbage);
COREUOBJECT_API void
ForEachObjectOfClass(const UClass* Class, TFunctionRef<void(UObject*)> Operation,
                     bool bIncludeDerivedClasses = true, EObjectFlags ExclusionFlags = RF_ClassDefaultObject,
                     EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::Garbage);
// Classes that derive from Class (not Class itself), native and generated.
COREUOBJECT_API void GetDerivedClasses(const UClass* Class, TArray<UClass*>& Results, bool bRecursive = true);

// ---- Copying properties ---------------------------------------------------------------------------

// Copies every property of Dest's class that Source's class has under the same name with the
// same type (classes may be unrelated). Returns the number copied. Properties with any of
// SkipFlags are left alone.
COREUOBJECT_API int32 CopyPropertiesByName(const UObject* Source, UObject* Dest,
                                           EPropertyFlags SkipFlags = CPF_None);
COREUOBJECT_API int32 CopyStructPropertiesByName(const UStruct* SourceStruct, const void* Source,
                                                 const UStruct* DestStruct, void* Dest,
                                                 EPropertyFlags SkipFlags = CPF_None);

// ---- Garbage collection ---------------------------------------------------------------------------

// Frees every garbage object and what is inside it. KeepFlags: objects with any of them are not
// freed. False when collection is locked by an FGCScopeGuard or already running.
COREUOBJECT_API bool CollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);
// The per-frame entry: collects only when something was marked since the last collection.
COREUOBJECT_API bool ConditionalCollectGarbage();
COREUOBJECT_API bool TryCollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);
COREUOBJECT_API bool IsGarbageCollecting();
COREUOBJECT_API bool IsGarbageCollectionLocked();
// Objects marked since the last collection.
COREUOBJECT_API int32 GetNumPendingGarbage();

// Keeps collections from running while alive; any thread.
class COREUOBJECT_API FGCScopeGuard
{
public:
    FGCScopeGuard();
    ~FGCScopeGuard();
    FGCScopeGuard(const FGCScopeGuard&) = delete;
    FGCScopeGuard& operator=(const FGCScopeGuard&) = delete;
};

struct COREUOBJECT_API FCoreUObjectDelegates
{
    // Broadcast on the game thread before a collection starts / after it ended.
    static FSimpleMulticastDelegate& GetPreGarbageCollectDelegate();
    static FSimpleMulticastDelegate& GetPostGarbageCollect();
};
