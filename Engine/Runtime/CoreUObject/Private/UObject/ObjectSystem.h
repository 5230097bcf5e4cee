// Internal state of the object system shared by the sources of this module.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

struct FObjectKey
{
    const UObject* Outer = nullptr;
    uint64 NameKey = 0; // FName::ToUnstableInt
    bool operator==(const FObjectKey& Other) const
    {
        return Outer == Other.Outer && NameKey == Other.NameKey;
    }
};

struct FObjectKeyHash
{
    SIZE_T operator()(const FObjectKey& Key) const
    {
        return std::hash<const void*>()(Key.Outer) ^
               (static_cast<SIZE_T>(Key.NameKey) * 0x9E3779B97F4A7C15ull);
    }
};

struct FObjectSystem
{
    // Guards the object array's allocation, the name hash and the type registry.
    std::recursive_mutex ObjectLock;
    // Guards registration of native types and creation of class default objects.
    std::recursive_mutex TypeLock;

    std::unordered_map<FObjectKey, UObject*, FObjectKeyHash> NameHash;
    // Types (classes, structs, enums) by their short name, for short-name lookups.
    std::unordered_multimap<uint32, UField*> TypesByName;
    TArray<UClass*> AllClasses;
    // For a native class or struct being registered: how many classes (structs) had finished
    // registering when it was made. Only those after it can derive from it, so only they are
    // linked again when it finishes. Registrations nest (a type's body registers the types it
    // names), so the entry taken is nearly always the last one.
    std::vector<std::pair<const UStruct*, int32>> FirstPossibleDescendant;

    std::vector<void (*)()> DeferredRegistrations;
    std::atomic<bool> bHasDeferredRegistrations{false};
    // Type objects made before the class of their kind was registered.
    std::vector<std::pair<UObject*, UClass* (*)()>> ClassFixups;
    int32 RegistrationDepth = 0;

    std::atomic<int32> NumPendingGarbage{0};
    // Slot and serial number of each object marked as garbage since the last collection (and of
    // those a collection kept): where the next collection starts, instead of every slot.
    std::mutex PendingGarbageLock;
    std::vector<std::pair<int32, int32>> PendingGarbage;
    std::atomic<int32> GCGuardCount{0};
    // Counts links of structs and classes, so that what the collection derived from a class's
    // reference properties is made again after any change of them.
    std::atomic<uint32> LinkGeneration{0};
    std::atomic<bool> bCollecting{false};
    std::atomic<int32> RoutingPostLoadDepth{0};
};

FObjectSystem& GetObjectSystem();

// Friend of UObject: raw access to its identity fields.
struct FUObjectInternals
{
    static void SetName(UObject* Object, FName Name) { Object->NamePrivate = Name; }
    static void SetOuter(UObject* Object, UObject* Outer) { Object->OuterPrivate = Outer; }
    static void SetClass(UObject* Object, UClass* Class) { Object->ClassPrivate = Class; }
    static void SetPrevious(FObjectInitializer& Init, FObjectInitializer* Previous)
    {
        Init.Previous = Previous;
    }
    static FObjectInitializer* GetPrevious(const FObjectInitializer& Init) { return Init.Previous; }
    static void FillInitializer(FObjectInitializer& Init, UObject* Obj, const UClass* Class, UObject* Outer,
                                FName Name, EObjectFlags Flags, int32 Index, UObject* Archetype)
    {
        Init.Obj = Obj;
        Init.Class = Class;
        Init.Outer = Outer;
        Init.Name = Name;
        Init.Flags = Flags;
        Init.InternalIndex = Index;
        Init.Archetype = Archetype;
    }
    static UObject* GetInitArchetype(const FObjectInitializer& Init) { return Init.Archetype; }
    static UObject* GetInitObj(const FObjectInitializer& Init) { return Init.Obj; }
    static const TArray<TPair<FName, UClass*>>& GetOverrides(const FObjectInitializer& Init)
    {
        return Init.SubobjectClassOverrides;
    }
    static const TArray<FName>& GetNotToCreate(const FObjectInitializer& Init)
    {
        return Init.SubobjectsNotToCreate;
    }
    static void SetClassDefaultObject(UClass* Class, UObject* Object) { Class->ClassDefaultObject = Object; }
};

namespace UE::CoreUObject::Private
{
// The counter behind FGCScopeGuard: waits while a collection runs, then keeps the next away.
void EnterGCGuard();
void LeaveGCGuard();

// Runs the registrations queued at static-initialisation time (call before lookups by name).
void ProcessDeferredRegistrations();
// The initializer of the object whose constructor runs on this thread, or null.
FObjectInitializer* GetCurrentInitializer();
void PushInitializer(FObjectInitializer* Init);
void PopInitializer(FObjectInitializer* Init);

// Flags the object as garbage and queues it for the next collection, which starts from the queue.
void QueueGarbage(UObject* Object);

// Whether the memory of an object is a native type object's, carved by registration from blocks
// that are never freed (the collection then runs its destructor and leaves the memory).
bool IsTypeObjectMemory(const void* Memory);

// Registers an object in the name hash (under the object lock).
void HashObject(UObject* Object);
void UnhashObject(UObject* Object);
// Claims an array slot and hashes a type object made by registration (no constructor path).
void RegisterTypeObject(UObject* Object, UObject* Outer, FName Name, EObjectFlags Flags,
                        UClass* (*GetClass)());
void RegisterTypeName(UField* Type);

// "UConfigGame" -> "ConfigGame"; namespaces stripped. Enums keep their name.
FString MakeReflectedName(const TCHAR* CppName, bool bStripPrefix);
// "ConfigGame" -> "UConfigGame"-style spellings are handled by the lookup: the name without the
// prefix letter when it has one.
bool TryStripPrefix(const FString& Name, FString& OutStripped);

// Visits every strong object reference inside a value of the property (objects, classes,
// interfaces; inside structs and containers). The visitor may change the reference; set
// bOutChanged when it did.
using FReferenceVisitor =
    TFunctionRef<void(UObject*& Reference, const FProperty* Property, bool& bOutChanged)>;
void VisitReferences(const FProperty* Property, void* Value, FReferenceVisitor Visitor);
void VisitStructReferences(const UStruct* Struct, void* Container, FReferenceVisitor Visitor);

// Copies the archetype's properties into a new object and redirects references to the
// archetype's subobjects (duplicating instanced ones).
// Copies the reflected properties of CopyStruct from Archetype. References into RemapArchetype's tree
// (Archetype's own when null) are turned into the counterparts under RemapObject.
void InitPropertiesFromArchetype(UObject* Object, const UStruct* CopyStruct, UObject* Archetype,
                                 UObject* RemapArchetype = nullptr, UObject* RemapObject = nullptr);
// Gives each default subobject of Object the values of OuterArchetype's subobject of its name, over
// what the constructor set (objects of generated classes: content's component defaults).
void InitDefaultSubobjectsFromArchetype(UObject* Object, UObject* OuterArchetype);

// Constructs/destroys the properties a generated class added, for every generated class in the
// chain of the object's class.
void ConstructAddedProperties(const UClass* Class, UObject* Object);
void DestroyAddedProperties(const UClass* Class, UObject* Object);
} // namespace UE::CoreUObject::Private
