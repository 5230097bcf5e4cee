/*
 * Creates, finds and shuts down the subsystems belonging to one outer object, and defines the base
 * kinds for game instances, local players and worlds. Initialize gathers the native classes
 * derived from the collection's base type and creates those whose default object agrees. A
 * subsystem's own Initialize can call InitializeDependency to bring another up first, so the list
 * ends up in order of finished initialisation, and Deinitialize walks it backwards.
 */
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "Subsystems/Subsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(USubsystem, "/Script/Engine", CLASS_Abstract) {}

IMPLEMENT_CLASS(UGameInstanceSubsystem, "/Script/Engine", CLASS_Abstract) {}

IMPLEMENT_CLASS(ULocalPlayerSubsystem, "/Script/Engine", CLASS_Abstract) {}

IMPLEMENT_CLASS(UWorldSubsystem, "/Script/Engine", CLASS_Abstract) {}

IMPLEMENT_CLASS(UTickableWorldSubsystem, "/Script/Engine", CLASS_Abstract) {}

// ---- FSubsystemCollectionBase ---------------------------------------------------------------------

FSubsystemCollectionBase::~FSubsystemCollectionBase()
{
    // The outer is going away with its subsystems; Deinitialize ran (or the objects are freed).
    Subsystems.Reset();
}

void FSubsystemCollectionBase::Initialize(UObject* NewOuter)
{
    // A collection that already has an outer ignores further calls until Deinitialize clears it.
    if (Outer || !NewOuter)
    {
        return;
    }
    Outer = NewOuter;
    bPopulating = true;
    TArray<UClass*> Classes;
    GetDerivedClasses(GetBaseType(), Classes, true);
    // Sorting by path name gives a repeatable creation order that does not depend on how the
    // classes were enumerated.
    Classes.Sort([](const UClass& A, const UClass& B) { return A.GetPathName() < B.GetPathName(); });
    for (UClass* SubsystemClass : Classes)
    {
        if (SubsystemClass->IsNative())
        {
            AddAndInitializeSubsystem(SubsystemClass);
        }
    }
    bPopulating = false;
}

USubsystem* FSubsystemCollectionBase::AddAndInitializeSubsystem(UClass* SubsystemClass)
{
    if (!SubsystemClass || SubsystemClass->HasAnyClassFlags(CLASS_Abstract) ||
        !SubsystemClass->IsChildOf(GetBaseType()))
    {
        return nullptr;
    }
    for (USubsystem* Existing : Subsystems)
    {
        // The class may already be up as a dependency of an earlier one. Only an exact match
        // counts, so a running child class does not stop its parent from being created.
        if (Existing && Existing->GetClass() == SubsystemClass)
        {
            return Existing;
        }
    }
    // A class is listed here only while its Initialize runs. If A asks for B and B asks for A, A
    // is not yet in Subsystems, so the second request for A ends here and B receives null.
    if (InitializingClasses.Contains(SubsystemClass))
    {
        UE_LOG(LogSubsystemCollection, Error, TEXT("Subsystem %s depends on itself through its dependencies"),
               *SubsystemClass->GetName());
        return nullptr;
    }
    // The default object answers, so a refusal costs no instance.
    const USubsystem* Default = SubsystemClass->GetDefaultObject<USubsystem>();
    if (!Default || !Default->ShouldCreateSubsystem(Outer))
    {
        return nullptr;
    }
    USubsystem* Subsystem = NewObject<USubsystem>(Outer, SubsystemClass);
    if (!Subsystem)
    {
        return nullptr;
    }
    InitializingClasses.Add(SubsystemClass);
    Subsystem->Initialize(*this);
    InitializingClasses.Remove(SubsystemClass);
    Subsystem->bSubsystemInitialized = true;
    // Dependencies initialised inside Initialize come first in the list.
    Subsystems.Add(Subsystem);
    return Subsystem;
}

USubsystem* FSubsystemCollectionBase::InitializeDependency(TSubclassOf<USubsystem> SubsystemClass)
{
    if (!SubsystemClass)
    {
        return nullptr;
    }
    // Without an outer, before Initialize or after Deinitialize, there is nothing to create the
    // subsystem in.
    if (!bPopulating && !Outer)
    {
        return nullptr;
    }
    // Unlike the check in AddAndInitializeSubsystem, this lookup also accepts a derived class, so
    // asking for an abstract base can return a child that is already up.
    if (USubsystem* Existing = GetSubsystemInternal(SubsystemClass))
    {
        return Existing;
    }
    return AddAndInitializeSubsystem(SubsystemClass);
}

void FSubsystemCollectionBase::Deinitialize()
{
    if (!Outer)
    {
        return;
    }
    // A dependency sits before the subsystem that asked for it. If A needed B, the list is B, A;
    // going backwards shuts A down while B still works.
    for (int32 Index = Subsystems.Num() - 1; Index >= 0; --Index)
    {
        USubsystem* Subsystem = Subsystems[Index];
        if (!Subsystem)
        {
            continue;
        }
        Subsystem->Deinitialize();
        Subsystem->bSubsystemInitialized = false;
        Subsystem->MarkAsGarbage();
    }
    Subsystems.Reset();
    Outer = nullptr;
}

USubsystem* FSubsystemCollectionBase::GetSubsystemInternal(const UClass* SubsystemClass) const
{
    if (!SubsystemClass)
    {
        return nullptr;
    }
    // An exact match anywhere in the list wins over a derived class; only the second pass settles
    // for the first child found.
    for (USubsystem* Subsystem : Subsystems)
    {
        if (Subsystem && Subsystem->GetClass() == SubsystemClass)
        {
            return Subsystem;
        }
    }
    for (USubsystem* Subsystem : Subsystems)
    {
        if (Subsystem && Subsystem->IsA(SubsystemClass))
        {
            return Subsystem;
        }
    }
    return nullptr;
}

// ---- The subsystem kinds ----------------------------------------------------------------------------

UGameInstance* UGameInstanceSubsystem::GetGameInstance() const
{
    return Cast<UGameInstance>(GetOuter());
}

ULocalPlayer* ULocalPlayerSubsystem::GetLocalPlayer() const
{
    return Cast<ULocalPlayer>(GetOuter());
}

// Called on the default object, which does not live in the world, so the world has to come from
// the Outer argument.
bool UWorldSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    const UWorld* World = Cast<UWorld>(Outer);
    return World && DoesSupportWorldType(World->WorldType);
}

bool UWorldSubsystem::DoesSupportWorldType(const EWorldType::Type WorldType) const
{
    return WorldType == EWorldType::Game || WorldType == EWorldType::Editor || WorldType == EWorldType::PIE;
}

UWorld* UWorldSubsystem::GetWorld() const
{
    return Cast<UWorld>(GetOuter());
}

UWorld& UWorldSubsystem::GetWorldRef() const
{
    UWorld* World = GetWorld();
    check(World);
    return *World;
}

UTickableWorldSubsystem::UTickableWorldSubsystem() : FTickableGameObject(ETickableTickType::Conditional) {}

void UTickableWorldSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    UWorldSubsystem::Initialize(Collection);
    bInitialized = true;
}

void UTickableWorldSubsystem::Deinitialize()
{
    // Cleared before the base shuts down, so IsAllowedToTick already refuses by then.
    bInitialized = false;
    UWorldSubsystem::Deinitialize();
}

ETickableTickType UTickableWorldSubsystem::GetTickableTickType() const
{
    return IsTemplate() ? ETickableTickType::Never : ETickableTickType::Conditional;
}

bool UTickableWorldSubsystem::IsTickable() const
{
    return true;
}

// Ticking is limited to the span between Initialize and Deinitialize, and excludes templates and
// objects marked as garbage.
bool UTickableWorldSubsystem::IsAllowedToTick() const
{
    return !IsTemplate() && bInitialized && IsValid(this);
}
