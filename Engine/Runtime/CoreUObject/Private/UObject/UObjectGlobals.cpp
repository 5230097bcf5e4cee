/*
 * Creates, names, finds, lists and copies objects. StaticConstructObject_Internal reserves a name
 * and a slot under ObjectLock, runs the class constructor on zeroed memory with an initializer
 * pushed, and then fills the properties from an archetype. Lookups rest on one hash keyed by outer
 * and name: a path is split and followed one name at a time, starting from its package. Walks over
 * objects collect their matches first and call the operation afterwards. The object lock is
 * recursive, because these functions call each other while holding it.
 */
#include "UObject/UObjectGlobals.h"

#include "HAL/ThreadingBase.h"
#include "ObjectSystem.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

using namespace UE::CoreUObject::Private;

// Packages may be made by loaders off the game thread.
IMPLEMENT_CLASS(UPackage, "/Script/CoreUObject", CLASS_ThreadSafe) {}

namespace
{
int32 ObjectAlignment(const UClass* Class)
{
    // A class asking for 8 gets 16, and one asking for 32 keeps 32.
    return std::max<int32>(Class->GetMinAlignment(), 16);
}

// Splits "A.B:C" into its names.
TArray<FString> SplitObjectPath(const FString& Path)
{
    TArray<FString> Names;
    const std::string_view Text = Path.View();
    size_t Start = 0;
    // The index runs one past the end so that the last name is added too: A.B:C has five
    // characters and yields names at 1, 3 and 5. Empty text yields one empty name, so the result
    // is never an empty array.
    for (size_t Index = 0; Index <= Text.size(); ++Index)
    {
        if (Index == Text.size() || Text[Index] == '.' || Text[Index] == ':')
        {
            Names.Add(FString(Text.substr(Start, Index - Start)));
            Start = Index + 1;
        }
    }
    return Names;
}

// "Class'/Script/X.Y'" -> "/Script/X.Y"; quotes and surrounding spaces removed.
FString UnwrapObjectPath(const TCHAR* NameOrPath)
{
    // On a view of the text, one string made at the end: every lookup by path comes here.
    std::string_view Path(NameOrPath ? NameOrPath : "");
    while (!Path.empty() && FChar::IsWhitespace(Path.front()))
    {
        Path.remove_prefix(1);
    }
    while (!Path.empty() && FChar::IsWhitespace(Path.back()))
    {
        Path.remove_suffix(1);
    }
    const size_t Quote = Path.find('\'');
    // A closing quote at the end means that find succeeded, and the size test makes sure the first
    // quote is another one. Class'/Script/X.Y' has its quote at 5 and 18 characters, so 11 are
    // kept from position 6.
    if (!Path.empty() && Path.back() == '\'' && Quote + 1 < Path.size())
    {
        Path = Path.substr(Quote + 1, Path.size() - Quote - 2);
    }
    if (Path.size() >= 2 && Path.front() == '"' && Path.back() == '"')
    {
        Path = Path.substr(1, Path.size() - 2);
    }
    return FString(Path);
}

bool ClassMatches(const UObject* Object, const UClass* Class, bool bExactClass)
{
    if (!Class)
    {
        // No class given means that anything matches, even an object whose own class is not set
        // yet.
        return true;
    }
    return bExactClass ? Object->GetClass() == Class : Object->IsA(Class);
}

bool IsTypeLookup(const UClass* Class)
{
    // Types may be asked for by a prefixed name, so these lookups get a second try with the prefix
    // stripped.
    return !Class || Class->IsChildOf(UField::StaticClass());
}

UObject* FindRelative(const UClass* Class, const UObject* Outer, const FString& RelativePath,
                      bool bExactClass)
{
    const TArray<FString> Names = SplitObjectPath(RelativePath);
    const UObject* Current = Outer;
    for (int32 Index = 0; Index < Names.Num() && Current; ++Index)
    {
        const bool bLast = Index == Names.Num() - 1;
        // FNAME_Find adds nothing to the name table; a name that was never made comes back as
        // None, which finds nothing.
        UObject* Next = StaticFindObjectFast(nullptr, Current, FName(Names[Index], FNAME_Find));
        FString Stripped;
        // Just the last name can be the type being looked for, so the outers before it must match
        // as written.
        if (!Next && bLast && IsTypeLookup(Class) && TryStripPrefix(Names[Index], Stripped))
        {
            Next = StaticFindObjectFast(nullptr, Current, FName(Stripped, FNAME_Find));
        }
        Current = Next;
    }
    if (!Current || Current == Outer)
    {
        return nullptr;
    }
    // Objects along the way may be of any class; the class asked for applies to the end of the
    // path.
    return ClassMatches(Current, Class, bExactClass) ? const_cast<UObject*>(Current) : nullptr;
}

// The object under NewRoot at the same relative place as Source under OldRoot.
UObject* FindCorresponding(const UObject* Source, const UObject* OldRoot, UObject* NewRoot)
{
    TArray<FName> Chain;
    for (const UObject* It = Source; It && It != OldRoot; It = It->GetOuter())
    {
        // Names are gathered from Source upwards and then followed in reverse. For Source B inside
        // A inside OldRoot the chain is B, A, and the walk goes from NewRoot to its A and then to
        // that A's B. When Source is OldRoot itself the chain is empty and the result is NewRoot.
        Chain.Add(It->GetFName());
    }
    UObject* Current = NewRoot;
    for (int32 Index = Chain.Num() - 1; Index >= 0 && Current; --Index)
    {
        Current = StaticFindObjectFast(nullptr, Current, Chain[Index]);
    }
    return Current;
}

bool PassesExclusion(const UObject* Object, EObjectFlags ExclusionFlags,
                     EInternalObjectFlags ExclusionInternalFlags)
{
    if (ExclusionFlags != RF_NoFlags && Object->HasAnyFlags(ExclusionFlags))
    {
        return false;
    }
    if (ExclusionInternalFlags != EInternalObjectFlags::None &&
        Object->HasAnyInternalFlags(ExclusionInternalFlags))
    {
        return false;
    }
    // Unreachable objects are left out whatever exclusions the caller passes.
    return !Object->HasAnyInternalFlags(EInternalObjectFlags::Unreachable);
}

// Walks every constructed object; new objects made by the operation may or may not be visited.
template <class FOperation> void ForEachLiveObject(FOperation&& Operation)
{
    // The count is read once, so slots added at the end during the walk are not visited, while
    // reused ones may be.
    const int32 Num = GUObjectArray.GetObjectArrayNum();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
        UObject* Object = Item ? Item->Object.load(std::memory_order_acquire) : nullptr;
        // A slot is filled while its object is still zeroed memory. Such an object has no class
        // yet and is skipped.
        if (Object && Object->GetClass() && Object->GetInternalIndex() == Index)
        {
            Operation(Object);
        }
    }
}

// Objects made off the game thread keep collections away while they are being made.
struct FOffThreadGuard
{
    // An inactive guard does nothing, so the game thread can use the same code path. When active,
    // the destructor leaves the guard on whichever return path is taken.
    explicit FOffThreadGuard(bool bInActive) : bActive(bInActive)
    {
        if (bActive)
        {
            EnterGCGuard();
        }
    }
    ~FOffThreadGuard()
    {
        if (bActive)
        {
            LeaveGCGuard();
        }
    }
    // A copy would leave the collection guard a second time.
    FOffThreadGuard(const FOffThreadGuard&) = delete;
    FOffThreadGuard& operator=(const FOffThreadGuard&) = delete;
    bool bActive;
};
} // namespace

namespace UE::CoreUObject::Private
{
void ConstructAddedProperties(const UClass* Class, UObject* Object)
{
    const UClass* Chain[64];
    int32 NumGenerated = 0;
    // Starts at the class itself and stops at the first one that is not generated, since
    // ClassConstructor has already built the members of the native part.
    for (const UClass* It = Class; It && It->IsGenerated() && NumGenerated < 64; It = It->GetSuperClass())
    {
        Chain[NumGenerated++] = It;
    }
    // Base classes come first, as in C++ construction. For C2 deriving from C1 deriving from a
    // native class, the chain is C2, C1 and the properties of C1 are initialized before those of
    // C2.
    for (int32 Index = NumGenerated - 1; Index >= 0; --Index)
    {
        for (FProperty* Property : Chain[Index]->GetOwnProperties())
        {
            Property->InitializeValue_InContainer(Object);
        }
    }
}

void DestroyAddedProperties(const UClass* Class, UObject* Object)
{
    for (const UClass* It = Class; It && It->IsGenerated(); It = It->GetSuperClass())
    {
        const TArray<FProperty*>& Properties = It->GetOwnProperties();
        // The exact reverse of construction: the most derived class first, and its last property
        // first.
        for (int32 Index = Properties.Num() - 1; Index >= 0; --Index)
        {
            Properties[Index]->DestroyValue_InContainer(Object);
        }
    }
}

// Works in two passes. The first copies the values as they are, which leaves object references
// pointing into the archetype; the second redirects those in place, so it has to come after.
// RemapArchetype and RemapObject widen the redirection to a whole tree when Object is a subobject
// within it.
void InitPropertiesFromArchetype(UObject* Object, const UStruct* CopyStruct, UObject* Archetype,
                                 UObject* RemapArchetype, UObject* RemapObject)
{
    if (!Archetype || !CopyStruct)
    {
        return;
    }
    const bool bFromDefaults = Archetype->HasAnyFlags(RF_ClassDefaultObject);
    // Class defaults pass on all their values, transient ones included. A template that is an
    // ordinary object keeps its transient state to itself.
    const EPropertyFlags SkipFlags = bFromDefaults ? CPF_None : (CPF_Transient | CPF_DuplicateTransient);
    for (FProperty* Property : CopyStruct->GetPropertyLink())
    {
        // Delegates keep the state that construction gave them, so the new object does not take
        // over the archetype's bindings.
        if (FDelegatePropertyBase::IsKind(Property->GetKind()) || Property->HasAnyPropertyFlags(SkipFlags))
        {
            continue;
        }
        Property->CopyCompleteValue_InContainer(Object, Archetype);
    }
    // References into the archetype (or the tree it belongs to) become the new object's counterparts.
    UObject* const RootArchetype = RemapArchetype ? RemapArchetype : Archetype;
    UObject* const RootObject = RemapArchetype ? RemapObject : Object;
    auto Remap = [Object = RootObject, Archetype = RootArchetype](
                     UObject*& Reference, const FProperty* Property, bool& bOutChanged)
    {
        if (!Reference)
        {
            return;
        }
        // A reference to the archetype itself becomes one to the new object.
        if (Reference == Archetype)
        {
            Reference = Object;
            bOutChanged = true;
            return;
        }
        // Objects outside the archetype's tree are shared, so the copied pointer stays.
        if (!Reference->IsIn(Archetype))
        {
            return;
        }
        // The constructor may already have made a subobject with the same relative place and name;
        // that one is used instead of a second copy.
        if (UObject* Match = FindCorresponding(Reference, Archetype, Object))
        {
            Reference = Match;
            bOutChanged = true;
            return;
        }
        // A plain reference without a counterpart goes on pointing at the archetype's own object;
        // just instanced references get a copy of their own.
        if (!Property->HasAnyPropertyFlags(CPF_InstancedReference))
        {
            return;
        }
        // The duplicate should sit at the same relative place as the original. If the counterpart
        // of its outer does not exist, it goes directly under the new root.
        UObject* NewOuter = Reference->GetOuter() == Archetype
                                ? Object
                                : FindCorresponding(Reference->GetOuter(), Archetype, Object);
        // Reference also serves as the template, so the duplicate starts with its values. Of the
        // original's flags, RF_Transient and RF_Public alone carry over.
        UObject* Duplicate =
            NewObject<UObject>(NewOuter ? NewOuter : Object, Reference->GetClass(), Reference->GetFName(),
                               Reference->GetFlags() & (RF_Transient | RF_Public), Reference);
        Reference = Duplicate;
        bOutChanged = true;
    };
    for (FProperty* Property : CopyStruct->GetReferenceLink())
    {
        if (FDelegatePropertyBase::IsKind(Property->GetKind()) || Property->HasAnyPropertyFlags(SkipFlags))
        {
            continue;
        }
        VisitReferences(Property, Property->ContainerPtrToValuePtr(Object), Remap);
    }
}

void InitDefaultSubobjectsFromArchetype(UObject* Object, UObject* OuterArchetype)
{
    if (!OuterArchetype)
    {
        return;
    }
    TArray<UObject*> Subobjects;
    Object->GetDefaultSubobjects(Subobjects);
    for (UObject* Subobject : Subobjects)
    {
        // Subobjects are paired by name, so renaming one cuts it off from its defaults.
        UObject* Template = OuterArchetype->GetDefaultSubobjectByName(Subobject->GetFName());
        // A constructor can have replaced the subobject's class. The copy goes through the
        // properties of the template's class, so the subobject has to be of that class or derived
        // from it.
        if (Template && Template != Subobject && Subobject->IsA(Template->GetClass()))
        {
            // The remap roots are the owners rather than the pair itself, so a component's
            // reference to a sibling or to its owner lands in the new object's tree.
            InitPropertiesFromArchetype(Subobject, Template->GetClass(), Template, OuterArchetype, Object);
        }
    }
}
} // namespace UE::CoreUObject::Private

// ---- Construction -------------------------------------------------------------------------------------

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
    const UClass* Class = Params.Class;
    if (!Class)
    {
        UE_LOG(LogObj, Error, TEXT("NewObject: no class given"));
        return nullptr;
    }
    // An abstract class cannot be instantiated but still needs a default object to hold its
    // values, so the abstract test below lets RF_ClassDefaultObject through.
    const bool bIsCDO = (Params.SetFlags & RF_ClassDefaultObject) != 0;
    if (!Class->ClassConstructor || (!bIsCDO && Class->HasAnyClassFlags(CLASS_Abstract)))
    {
        UE_LOG(LogObj, Error, TEXT("NewObject: class %s is abstract"), *Class->GetName());
        return nullptr;
    }
    const bool bGameThread = IsInGameThread();
    if (!bGameThread && !Class->IsThreadSafeToCreate())
    {
        UE_LOG(LogObj, Error, TEXT("NewObject: class %s may only be made on the game thread"),
               *Class->GetName());
        return nullptr;
    }
    // Entered before any memory or slot is taken and held until the function returns, so a
    // collection cannot meet a half-made object from a worker thread.
    FOffThreadGuard OffThreadGuard(!bGameThread);
    UObject* Outer = Params.Outer;
    // Packages are the one kind of object that may stand without an outer. GetTransientPackage
    // depends on this: it makes a package itself and would otherwise call back into its own static
    // initializer.
    if (!Outer && !Class->IsChildOf(UPackage::StaticClass()))
    {
        Outer = GetTransientPackage();
    }
    // Values are copied using the properties of Class, so the template must have all of them.
    if (Params.Template && !Params.Template->IsA(Class))
    {
        UE_LOG(LogObj, Error, TEXT("NewObject: template %s is not a %s"), *Params.Template->GetFullName(),
               *Class->GetName());
        return nullptr;
    }
    UObject* Archetype = Params.Template;
    // A default object gets no archetype here; asking the class for its default object would mean
    // asking for the one being made.
    if (!Archetype && !bIsCDO)
    {
        Archetype = Class->GetDefaultObject();
    }

    FObjectSystem& System = GetObjectSystem();
    const int32 Size = Class->GetPropertiesSize();
    const int32 Alignment = ObjectAlignment(Class);
    void* Memory = nullptr;
    int32 Index = INDEX_NONE;
    FName Name = Params.Name;
    {
        // The lock spans choosing the name, taking the slot and adding the hash entry. If it were
        // dropped in between, two threads could claim the same name under one outer.
        std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
        if (Name.IsNone())
        {
            Name = MakeUniqueObjectName(Outer, Class);
        }
        else if (UObject* Existing = StaticFindObjectFast(nullptr, Outer, Name))
        {
            if (!Existing->IsGarbage())
            {
                UE_LOG(LogObj, Error, TEXT("NewObject: %s already exists in %s"), *Name.ToString(),
                       *GetPathNameSafe(Outer));
                return nullptr;
            }
            // A garbage object keeps its memory until the collection: move it out of the way.
            UnhashObject(Existing);
            // The hash key contains the name, so the old entry is removed before the rename and a
            // new one added after it.
            FUObjectInternals::SetName(Existing, MakeUniqueObjectName(Outer, Existing->GetClass(), Name));
            HashObject(Existing);
        }
        Memory = ::operator new(static_cast<SIZE_T>(Size), std::align_val_t(static_cast<SIZE_T>(Alignment)));
        // Zeroed memory gives the object a null class, which is how lookups and walks tell that it
        // is still being made.
        std::memset(Memory, 0, static_cast<SIZE_T>(Size));
        Index = GUObjectArray.AllocateSlot(static_cast<UObject*>(Memory));
        // The entry goes in before the constructor runs, so the name counts as taken from here on.
        System.NameHash[FObjectKey{Outer, Name.ToUnstableInt()}] = static_cast<UObject*>(Memory);
        if (Outer)
        {
            GUObjectArray.LinkToOuter(Index, Outer->GetInternalIndex());
        }
    }
    FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
    Item->SetFlags(Params.InternalSetFlags |
                   (bGameThread ? EInternalObjectFlags::None : EInternalObjectFlags::Async));

    FObjectInitializer Init;
    // RF_MirroredGarbage is stripped from the caller's flags, so a new object cannot start out
    // marked with it.
    FUObjectInternals::FillInitializer(Init, static_cast<UObject*>(Memory), Class, Outer, Name,
                                       Params.SetFlags & ~RF_MirroredGarbage, Index,
                                       bIsCDO ? nullptr : Archetype);
    // Constructors may create further objects, so initializers nest. Each one remembers the one it
    // interrupts, and the push and pop must stay paired around the constructor call.
    FUObjectInternals::SetPrevious(Init, GetCurrentInitializer());
    PushInitializer(&Init);
    Class->ClassConstructor(Init);
    PopInitializer(&Init);

    UObject* Object = static_cast<UObject*>(Memory);
    // Properties added by generated classes have no C++ constructor. They must hold valid values
    // before the copies below assign to them.
    ConstructAddedProperties(Class, Object);
    if (bIsCDO)
    {
        FUObjectInternals::SetClassDefaultObject(const_cast<UClass*>(Class), Object);
        const UClass* Super = Class->GetSuperClass();
        // The default object of a generated class starts from its parent's defaults, walking the
        // parent's properties because the class's own have no counterpart there. A native class
        // keeps what its constructor set.
        if (Class->IsGenerated() && Super)
        {
            InitPropertiesFromArchetype(Object, Super, Super->GetDefaultObject());
            InitDefaultSubobjectsFromArchetype(Object, Super->GetDefaultObject());
        }
        if (Class->HasAnyClassFlags(CLASS_Config))
        {
            // Config is loaded after the inherited values are copied, so that it can override
            // them.
            Object->LoadConfig();
        }
    }
    else
    {
        // Archetype is the caller's template or, without one, the class default object.
        InitPropertiesFromArchetype(Object, Class, Archetype);
        if (Class->IsGenerated())
        {
            // Content's defaults of components win over what the native constructor set on them.
            InitDefaultSubobjectsFromArchetype(Object, Archetype);
        }
    }
    // Runs last, so overrides see the copied values and any loaded config.
    Object->PostInitProperties();
    return Object;
}

FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
    FObjectSystem& System = GetObjectSystem();
    // The lock covers the search alone. A caller who means to use the name must already hold it,
    // as StaticConstructObject_Internal does, or another thread may take the name first.
    std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
    // A base without a number takes the number beside it; "Foo_3" becomes "Foo_3_<n>" as text.
    const FName PlainBase =
        BaseName.IsNone() ? (Class ? Class->GetFName() : FName(TEXT("Object"))) : BaseName;
    const bool bNumberBeside = PlainBase.GetNumber() == 0 && !PlainBase.IsNone();
    for (;;)
    {
        const int32 Number = Class ? Class->NextUniqueNumber() : 0;
        // FName stores its number one higher than it is shown, so that zero can mean no number.
        // Base Foo with Number 4 becomes FName(Foo, 5), which reads Foo_4. Numbers that are
        // negative or too large to add one to go through text instead.
        const FName Candidate = bNumberBeside && Number >= 0 && Number < std::numeric_limits<int32>::max() - 1
                                    ? FName(PlainBase, Number + 1)
                                    : FName(*FString::Printf(TEXT("%s_%d"), *PlainBase.ToString(), Number));
        if (!StaticFindObjectFast(nullptr, Outer, Candidate))
        {
            return Candidate;
        }
    }
}

// ---- Initializer -----------------------------------------------------------------------------------------

const FObjectInitializer& FObjectInitializer::SetDefaultSubobjectClass(FName SubobjectName,
                                                                       UClass* InClass) const
{
    // The method is const yet records the override, and it returns the initializer so that calls
    // can be chained.
    SubobjectClassOverrides.Add(TPair<FName, UClass*>(SubobjectName, InClass));
    return *this;
}

const FObjectInitializer& FObjectInitializer::DoNotCreateDefaultSubobject(FName SubobjectName) const
{
    SubobjectsNotToCreate.Add(SubobjectName);
    return *this;
}

FObjectInitializer& FObjectInitializer::Get()
{
    // Valid only while a constructor run by StaticConstructObject_Internal has its initializer
    // pushed; outside of that the check fires. In nested construction it gives the innermost one.
    FObjectInitializer* Init = GetCurrentInitializer();
    check(Init);
    return *Init;
}

// ---- Packages ---------------------------------------------------------------------------------------------

UPackage* FindPackage(const TCHAR* PackageName)
{
    if (!PackageName || !*PackageName)
    {
        return nullptr;
    }
    // A package is hashed with a null outer, so its full name is the whole key.
    return static_cast<UPackage*>(
        StaticFindObjectFast(UPackage::StaticClass(), nullptr, FName(PackageName, FNAME_Find)));
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
    if (!PackageName || !*PackageName)
    {
        UE_LOG(LogObj, Error, TEXT("CreatePackage: no name given"));
        return nullptr;
    }
    // Asking twice for a name gives the same package, so callers need not look for it first.
    if (UPackage* Existing = FindPackage(PackageName))
    {
        return Existing;
    }
    return NewObject<UPackage>(nullptr, FName(PackageName), RF_Public);
}

UPackage* GetTransientPackage()
{
    // A static local is initialized once even if several threads arrive together. The root keeps
    // the package from being collected.
    static UPackage* Transient = []
    {
        // The first caller may be a worker thread; the package lives for the whole process.
        UPackage* Package = CreatePackage(TEXT("/Engine/Transient"));
        Package->AddToRoot();
        Package->ClearInternalFlags(EInternalObjectFlags::Async);
        return Package;
    }();
    return Transient;
}

// ---- Finding ---------------------------------------------------------------------------------------------

UObject* StaticFindObjectFast(const UClass* Class, const UObject* Outer, FName Name, bool bExactClass)
{
    if (Name.IsNone())
    {
        return nullptr;
    }
    FObjectSystem& System = GetObjectSystem();
    std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
    auto It = System.NameHash.find(FObjectKey{Outer, Name.ToUnstableInt()});
    if (It == System.NameHash.end())
    {
        return nullptr;
    }
    UObject* Object = It->second;
    // With a class given, an unfinished object cannot be checked and is not returned. Without one
    // it is, because StaticConstructObject_Internal and MakeUniqueObjectName must see that its
    // name is taken.
    if (!Object->GetClass() && Class)
    {
        return nullptr; // still being made
    }
    return ClassMatches(Object, Class, bExactClass) ? Object : nullptr;
}

UObject* StaticFindObject(const UClass* Class, const UObject* Outer, const TCHAR* NameOrPath,
                          bool bExactClass)
{
    // Native classes may still be waiting to be registered; without this they could not be found
    // by path.
    ProcessDeferredRegistrations();
    const FString Path = UnwrapObjectPath(NameOrPath);
    if (Path.IsEmpty() || Path == TEXT("None"))
    {
        return nullptr;
    }
    // A path starting with a slash is absolute and ignores Outer. Any other is followed from Outer
    // if there is one, and is otherwise searched for among all objects.
    if (Outer && !Path.StartsWith(TEXT("/")))
    {
        return FindRelative(Class, Outer, Path, bExactClass);
    }
    if (!Path.StartsWith(TEXT("/")))
    {
        return StaticFindFirstObject(Class, *Path);
    }
    int32 Dot = INDEX_NONE;
    // Without a dot the path names the package itself.
    if (!Path.FindChar('.', Dot))
    {
        UObject* Package = StaticFindObjectFast(nullptr, nullptr, FName(Path, FNAME_Find));
        return Package && ClassMatches(Package, Class, bExactClass) ? Package : nullptr;
    }
    const UObject* Package = StaticFindObjectFast(nullptr, nullptr, FName(Path.Left(Dot), FNAME_Find));
    if (!Package)
    {
        return nullptr;
    }
    // For /Game/A.B:C the package is /Game/A, and B:C is followed inside it: B in the package,
    // then C in B.
    return FindRelative(Class, Package, Path.RightChop(Dot + 1), bExactClass);
}

UObject* StaticFindFirstObject(const UClass* Class, const TCHAR* Name)
{
    ProcessDeferredRegistrations();
    const FString Text = UnwrapObjectPath(Name);
    if (Text.IsEmpty())
    {
        return nullptr;
    }
    if (Text.StartsWith(TEXT("/")))
    {
        return StaticFindObject(Class, nullptr, *Text);
    }
    FObjectSystem& System = GetObjectSystem();
    // Types have an index by name, which saves the walk over all objects further down.
    if (IsTypeLookup(Class))
    {
        std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
        FString Stripped;
        const FName Names[2] = {FName(Text, FNAME_Find),
                                TryStripPrefix(Text, Stripped) ? FName(Stripped, FNAME_Find) : FName()};
        // The name as written is tried before the one without its prefix, so an exact match wins.
        for (const FName& Candidate : Names)
        {
            if (Candidate.IsNone())
            {
                continue;
            }
            // The index is keyed by the comparison index, which leaves out the number of the name.
            // Several types can share a key, and an entry can be out of date after a rename, so
            // the full name is compared again below.
            auto Range = System.TypesByName.equal_range(Candidate.GetComparisonIndex());
            for (auto It = Range.first; It != Range.second; ++It)
            {
                const UClass* AsClass = Cast<UClass>(It->second);
                const bool bRetired = It->second->GetFName() != Candidate ||
                                      (AsClass && AsClass->HasAnyClassFlags(CLASS_NewerVersionExists));
                if (!bRetired && ClassMatches(It->second, Class, false) && !It->second->IsGarbage())
                {
                    return It->second;
                }
            }
        }
        // For a lookup limited to types the index is the whole answer. With no class given, the
        // name may still belong to some other object, so the search goes on.
        if (Class && Class->IsChildOf(UField::StaticClass()))
        {
            return nullptr;
        }
    }
    const FName Wanted(Text, FNAME_Find);
    if (Wanted.IsNone())
    {
        return nullptr;
    }
    UObject* Result = nullptr;
    ForEachLiveObject(
        [&](UObject* Object)
        {
            // The walk cannot be stopped early, so the first match is kept: the one in the lowest
            // slot.
            if (!Result && Object->GetFName() == Wanted && ClassMatches(Object, Class, false) &&
                !Object->IsGarbage())
            {
                Result = Object;
            }
        });
    return Result;
}

void ProcessNewlyLoadedUObjects()
{
    ProcessDeferredRegistrations();
}

bool IsRoutingPostLoad()
{
    return GetObjectSystem().RoutingPostLoadDepth.load(std::memory_order_acquire) > 0;
}

// ---- Iteration --------------------------------------------------------------------------------------------

namespace
{
// Calls Operation on a snapshot of the live objects that match and pass the exclusions, so that
// the operation may make or destroy objects.
void ForEachMatchingObject(TFunctionRef<bool(const UObject*)> Matches, TFunctionRef<void(UObject*)> Operation,
                           EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
    TArray<UObject*> Found;
    ForEachLiveObject(
        [&](UObject* Object)
        {
            if (Matches(Object) && PassesExclusion(Object, ExclusionFlags, ExclusionInternalFlags))
            {
                Found.Add(Object);
            }
        });
    for (UObject* Object : Found)
    {
        Operation(Object);
    }
}
} // namespace

void ForEachObjectWithOuter(const UObject* Outer, TFunctionRef<void(UObject*)> Operation,
                            bool bIncludeNestedObjects, EObjectFlags ExclusionFlags,
                            EInternalObjectFlags ExclusionInternalFlags)
{
    if (!Outer)
    {
        return;
    }
    // The objects hashed under an outer are on its list of inners (theirs in turn for the nested
    // ones): walk those lists instead of every slot, then visit in slot order, as a walk of every
    // slot would.
    TArray<int32> Slots;
    {
        std::lock_guard<std::recursive_mutex> Lock(GetObjectSystem().ObjectLock);
        const FUObjectItem* OuterItem = GUObjectArray.IndexToObject(Outer->GetInternalIndex());
        // Outer must still own its slot, otherwise the inners listed there would belong to another
        // object.
        if (!OuterItem || OuterItem->Object.load(std::memory_order_acquire) != Outer)
        {
            return;
        }
        TArray<int32> Pending;
        Pending.Add(Outer->GetInternalIndex());
        // Pending holds slots whose inners are still to be listed. For Outer holding A, and A
        // holding B, a nested walk lists A, then B from A's own list; otherwise just Outer is
        // expanded and the result is A.
        while (!Pending.IsEmpty())
        {
            const int32 Parent = Pending.Pop();
            for (int32 Inner = GUObjectArray.IndexToObject(Parent)->FirstInner; Inner != INDEX_NONE;
                 Inner = GUObjectArray.IndexToObject(Inner)->NextSibling)
            {
                Slots.Add(Inner);
                if (bIncludeNestedObjects)
                {
                    Pending.Add(Inner);
                }
            }
        }
    }
    Slots.Sort();
    TArray<UObject*> Found;
    Found.Reserve(Slots.Num());
    for (const int32 Index : Slots)
    {
        // The lock is no longer held, so a slot may have changed hands since it was listed. The
        // object is read again and its class, index and outer are tested before it counts.
        const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
        UObject* Object = Item ? Item->Object.load(std::memory_order_acquire) : nullptr;
        const bool bMatches = Object && Object->GetClass() && Object->GetInternalIndex() == Index &&
                              (bIncludeNestedObjects ? Object->IsIn(Outer) : Object->GetOuter() == Outer);
        if (bMatches && PassesExclusion(Object, ExclusionFlags, ExclusionInternalFlags))
        {
            Found.Add(Object);
        }
    }
    // The operation runs with neither the lock held nor a list being walked, so it may create
    // objects or move them to another outer.
    for (UObject* Object : Found)
    {
        Operation(Object);
    }
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects,
                         EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
    // Results is emptied first, so a null Outer gives an empty array rather than old contents.
    Results.Reset();
    ForEachObjectWithOuter(
        Outer, [&Results](UObject* Object) { Results.Add(Object); }, bIncludeNestedObjects, ExclusionFlags,
        ExclusionInternalFlags);
}

void ForEachObjectOfClass(const UClass* Class, TFunctionRef<void(UObject*)> Operation,
                          bool bIncludeDerivedClasses, EObjectFlags ExclusionFlags,
                          EInternalObjectFlags ExclusionInternalFlags)
{
    if (!Class)
    {
        return;
    }
    ForEachMatchingObject(
        [&](const UObject* Object)
        { return bIncludeDerivedClasses ? Object->IsA(Class) : Object->GetClass() == Class; },
        Operation, ExclusionFlags, ExclusionInternalFlags);
}

void GetObjectsOfClass(const UClass* Class, TArray<UObject*>& Results, bool bIncludeDerivedClasses,
                       EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
    Results.Reset();
    ForEachObjectOfClass(
        Class, [&Results](UObject* Object) { Results.Add(Object); }, bIncludeDerivedClasses, ExclusionFlags,
        ExclusionInternalFlags);
}

void GetDerivedClasses(const UClass* Class, TArray<UClass*>& Results, bool bRecursive)
{
    ProcessDeferredRegistrations();
    Results.Reset();
    if (!Class)
    {
        return;
    }
    FObjectSystem& System = GetObjectSystem();
    std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
    for (UClass* Candidate : System.AllClasses)
    {
        // IsChildOf also holds for the class itself, which is not its own descendant, so it is
        // left out by hand.
        if (Candidate == Class || Candidate->IsGarbage())
        {
            continue;
        }
        // With bRecursive false, just the direct children match: for C deriving from B deriving
        // from A, asking for A gives B alone.
        const bool bMatches = bRecursive ? Candidate->IsChildOf(Class) : Candidate->GetSuperClass() == Class;
        if (bMatches)
        {
            Results.Add(Candidate);
        }
    }
}

// ---- Copying properties -------------------------------------------------------------------------------

int32 CopyStructPropertiesByName(const UStruct* SourceStruct, const void* Source, const UStruct* DestStruct,
                                 void* Dest, EPropertyFlags SkipFlags)
{
    if (!SourceStruct || !Source || !DestStruct || !Dest)
    {
        return 0;
    }
    int32 NumCopied = 0;
    // The destination's properties drive the loop, so those that exist in the source alone are
    // ignored.
    for (FProperty* DestProperty : DestStruct->GetPropertyLink())
    {
        if (DestProperty->HasAnyPropertyFlags(SkipFlags))
        {
            continue;
        }
        const FProperty* SourceProperty = SourceStruct->FindPropertyByName(DestProperty->GetFName());
        // A shared name is not enough: both sides must also have the same type, and a skip flag on
        // either side rules the pair out.
        if (!SourceProperty || SourceProperty->HasAnyPropertyFlags(SkipFlags) ||
            !SourceProperty->SameType(DestProperty))
        {
            continue;
        }
        // Each side finds its address with its own property, because the same name can sit at
        // different offsets in two structs.
        DestProperty->CopyCompleteValue(DestProperty->ContainerPtrToValuePtr(Dest),
                                        SourceProperty->ContainerPtrToValuePtr(Source));
        ++NumCopied;
    }
    return NumCopied;
}

int32 CopyPropertiesByName(const UObject* Source, UObject* Dest, EPropertyFlags SkipFlags)
{
    if (!Source || !Dest || Source == Dest)
    {
        return 0;
    }
    // The two classes need not be related, since properties are paired by name and type. The
    // result is the number copied, and zero also covers null arguments and copying an object onto
    // itself.
    return CopyStructPropertiesByName(Source->GetClass(), Source, Dest->GetClass(), Dest, SkipFlags);
}
