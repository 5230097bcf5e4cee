/*
 * Drives a streaming level from the load and visibility requests to a loaded, shown, hidden or
 * unloaded ULevel. The setters only record what is wanted; UpdateStreamingState compares that with
 * CurrentState and takes the next step, so it has to be called repeatedly. Loading reads a map
 * description from FMapRegistry and spawns its actors, while showing and hiding hand the level to
 * the world. Each delegate is broadcast after the state has changed, so listeners see the new
 * state. LoadLevelInstance builds a streaming level under a name of its own, so that one map can
 * be in the world several times.
 */
#include "Engine/LevelStreaming.h"

#include "Components/ActorComponent.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/MapDescription.h"
#include "Engine/MapSpawning.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

namespace
{
// Gives the part after the last slash, so "/Game/Maps/Foo" becomes "Foo"; a name without a slash
// comes back whole.
FString ShortLevelName(const FString& PackageName)
{
    int32 Slash = INDEX_NONE;
    return PackageName.FindLastChar('/', Slash) ? PackageName.Mid(Slash + 1) : PackageName;
}

// Shared by all worlds of the process, and raised only for instances that were given no name of
// their own.
int32 GLevelInstanceCounter = 0;
} // namespace

IMPLEMENT_CLASS(ULevelStreaming, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, OnLevelLoaded, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnLevelUnloaded, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnLevelShown, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnLevelHidden, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, bInitiallyLoaded, CPF_Edit);
    REFLECT_PROPERTY(Class, bInitiallyVisible, CPF_Edit);
    REFLECT_PROPERTY(Class, bShouldBlockOnLoad);
    REFLECT_PROPERTY(Class, bShouldBlockOnUnload);
    REFLECT_PROPERTY(Class, LevelTransform);
    REFLECT_PROPERTY(Class, PackageNameToLoad);
    REFLECT_FUNCTION(Class, SetShouldBeLoaded, {"bInShouldBeLoaded"});
    REFLECT_FUNCTION(Class, SetShouldBeVisible, {"bInShouldBeVisible"});
    REFLECT_FUNCTION(Class, IsLevelLoaded);
    REFLECT_FUNCTION(Class, IsLevelVisible);
}

IMPLEMENT_CLASS(ULevelStreamingAlwaysLoaded, "/Script/Engine") {}

IMPLEMENT_CLASS(ULevelStreamingDynamic, "/Script/Engine") {}

// Both requests are set from the start, so the first update begins the load without anyone asking
// for it.
ULevelStreamingAlwaysLoaded::ULevelStreamingAlwaysLoaded()
{
    bShouldBeLoaded = true;
    SetShouldBeVisible(true);
}

// ---- Package and requests -------------------------------------------------------------------------

void ULevelStreaming::SetWorldAssetByPackageName(FName InPackageName)
{
    PackageName = InPackageName;
}

TSoftObjectPtr<UWorld> ULevelStreaming::GetWorldAsset() const
{
    const FString Package = PackageName.ToString();
    // The asset carries the short name of its package: "/Game/Maps/Foo" gives the path
    // "/Game/Maps/Foo.Foo".
    return TSoftObjectPtr<UWorld>(FSoftObjectPath(Package + TEXT(".") + ShortLevelName(Package)));
}

UWorld* ULevelStreaming::GetWorld() const
{
    return GetTypedOuter<UWorld>();
}

void ULevelStreaming::SetShouldBeLoaded(bool bInShouldBeLoaded)
{
    bShouldBeLoaded = bInShouldBeLoaded;
}

void ULevelStreaming::SetShouldBeVisible(bool bInShouldBeVisible)
{
    bShouldBeVisible = bInShouldBeVisible;
}

void ULevelStreaming::SetIsRequestingUnloadAndRemoval(bool bInIsRequestingUnloadAndRemoval)
{
    bIsRequestingUnloadAndRemoval = bInIsRequestingUnloadAndRemoval;
    // Withdrawing the request later does not bring the load and visibility requests back; the
    // caller has to set them again.
    if (bInIsRequestingUnloadAndRemoval)
    {
        SetShouldBeLoaded(false);
        SetShouldBeVisible(false);
    }
}

// ---- State ------------------------------------------------------------------------------------------

bool ULevelStreaming::IsLevelVisible() const
{
    return LoadedLevel && LoadedLevel->bIsVisible;
}

bool ULevelStreaming::HasLoadRequestPending() const
{
    // A failed load does not count as pending, because it is not tried again while the request
    // stands.
    return ShouldBeLoaded() && !LoadedLevel && CurrentState != ELevelStreamingState::FailedToLoad;
}

bool ULevelStreaming::IsStreamingStatePending() const
{
    if (CurrentState == ELevelStreamingState::FailedToLoad)
    {
        return false;
    }
    if (ShouldBeLoaded() != IsLevelLoaded())
    {
        return true;
    }
    // Visibility matters only once the level is loaded and is meant to stay so; a difference in
    // the loaded state was already reported above.
    return IsLevelLoaded() && ShouldBeVisible() != IsLevelVisible();
}

// Advances the level by one update and returns true when it took or tried a step, false when there
// was nothing to do.
bool ULevelStreaming::UpdateStreamingState(bool bBlockingOnly)
{
    (void)bBlockingOnly;
    switch (CurrentState)
    {
    case ELevelStreamingState::Removed:
        return false;
    case ELevelStreamingState::FailedToLoad:
        // A failure is final until the load request is withdrawn. That resets the state, and a new
        // request can then try again.
        if (!ShouldBeLoaded())
        {
            CurrentState = ELevelStreamingState::Unloaded;
        }
        return false;
    case ELevelStreamingState::Unloaded:
        if (!ShouldBeLoaded())
        {
            return false;
        }
        BeginLoad();
        // Without blocking, the load is finished by the next update. With blocking it falls
        // through and the level is loaded, and shown if wanted, within this call.
        if (!bShouldBlockOnLoad)
        {
            return true;
        }
        [[fallthrough]];
    case ELevelStreamingState::Loading:
        // The request was withdrawn between the two updates. No level object exists yet, so
        // resetting the state is enough.
        if (!ShouldBeLoaded())
        {
            CurrentState = ELevelStreamingState::Unloaded;
            return true;
        }
        FinishLoad();
        // FinishLoad may have ended in FailedToLoad, in which case there is no level to show.
        if (CurrentState == ELevelStreamingState::LoadedNotVisible && ShouldBeVisible())
        {
            MakeVisible();
        }
        return true;
    case ELevelStreamingState::LoadedNotVisible:
    case ELevelStreamingState::MakingVisible:
        if (!ShouldBeLoaded())
        {
            Unload();
            return true;
        }
        if (ShouldBeVisible())
        {
            MakeVisible();
            return true;
        }
        return false;
    case ELevelStreamingState::LoadedVisible:
    case ELevelStreamingState::MakingInvisible:
        if (ShouldBeVisible())
        {
            return false;
        }
        // Hiding comes before unloading, so the level has left the world when Unload tears its
        // actors down.
        MakeInvisible();
        if (!ShouldBeLoaded())
        {
            Unload();
        }
        return true;
    }
    return false;
}

void ULevelStreaming::BeginLoad()
{
    CurrentState = ELevelStreamingState::Loading;
    UE_LOG(LogLevelStreaming, Log, TEXT("Loading streaming level %s"), *PackageName.ToString());
}

void ULevelStreaming::FinishLoad()
{
    UWorld* World = GetWorld();
    // An instance has a package name of its own that no map goes by, so the map to read is named
    // separately. An ordinary level leaves PackageNameToLoad empty.
    const FName SourcePackage = PackageNameToLoad.IsNone() ? PackageName : PackageNameToLoad;
    FString Error;
    const FMapDescription* Found = FMapRegistry::Get().Find(SourcePackage.ToString(), &Error);
    if (!World || !Found)
    {
        // An empty Error means the map was found, so the missing world must be the cause.
        UE_LOG(LogLevelStreaming, Warning, TEXT("Failed to load streaming level %s: %s"),
               *PackageName.ToString(), Error.IsEmpty() ? TEXT("no world") : *Error);
        CurrentState = ELevelStreamingState::FailedToLoad;
        return;
    }
    // Copied: placing the actors may register or load other maps.
    const FMapDescription Map = *Found;
    const FString Package = PackageName.ToString();
    // The unique name lets levels with the same short name, from different folders for example,
    // live under one world.
    ULevel* Level = NewObject<ULevel>(
        World, MakeUniqueObjectName(World, ULevel::StaticClass(), FName(*ShortLevelName(Package))));
    Level->OwningWorld = World;
    Level->PackageName = Package;
    Level->LevelTransform = LevelTransform;
    Level->bIsVisible = false;
    // Set before the actors are spawned, so code that runs during spawning already finds the level
    // here. The state follows only when all of them are placed.
    LoadedLevel = Level;
    SpawnMapLevelActors(World, Level, Map);
    CurrentState = ELevelStreamingState::LoadedNotVisible;
    OnLevelLoaded.Broadcast();
}

void ULevelStreaming::MakeVisible()
{
    UWorld* World = GetWorld();
    // Without a world or a level nothing changes, neither the state nor the delegates.
    if (!World || !LoadedLevel)
    {
        return;
    }
    CurrentState = ELevelStreamingState::MakingVisible;
    World->AddToWorld(LoadedLevel);
    CurrentState = ELevelStreamingState::LoadedVisible;
    OnLevelShown.Broadcast();
}

void ULevelStreaming::MakeInvisible()
{
    UWorld* World = GetWorld();
    if (!World || !LoadedLevel)
    {
        return;
    }
    CurrentState = ELevelStreamingState::MakingInvisible;
    World->RemoveFromWorld(LoadedLevel);
    CurrentState = ELevelStreamingState::LoadedNotVisible;
    OnLevelHidden.Broadcast();
}

// Expects a level that is already hidden. Also ends in Unloaded, with the broadcast, when there is
// no level object to tear down.
void ULevelStreaming::Unload()
{
    if (ULevel* Level = LoadedLevel)
    {
        // The actors ended play when the level was hidden; they simply go.
        const TArray<AActor*> Actors = Level->Actors;
        for (AActor* Actor : Actors)
        {
            if (!Actor)
            {
                continue;
            }
            // Ticks and components are taken out while the actor is still intact, and only then
            // are the components and the actor marked as garbage.
            Actor->RegisterAllActorTickFunctions(false, true);
            Actor->UnregisterAllComponents();
            for (UActorComponent* Component : Actor->GetComponents())
            {
                if (Component)
                {
                    Component->MarkAsGarbage();
                }
            }
            Actor->MarkAsGarbage();
        }
        Level->Actors.Reset();
        Level->MarkAsGarbage();
    }
    // Cleared before the broadcast, so a listener that asks for the level no longer gets the
    // discarded one.
    LoadedLevel = nullptr;
    CurrentState = ELevelStreamingState::Unloaded;
    UE_LOG(LogLevelStreaming, Log, TEXT("Unloaded streaming level %s"), *PackageName.ToString());
    OnLevelUnloaded.Broadcast();
}

// ---- Level instances --------------------------------------------------------------------------------

ULevelStreamingDynamic* ULevelStreamingDynamic::LoadLevelInstance(UObject* WorldContextObject,
                                                                  const FString& LevelName,
                                                                  const FVector& Location,
                                                                  const FRotator& Rotation, bool& bOutSuccess,
                                                                  const FString& OptionalLevelNameOverride)
{
    // Set first, so that each early return below reports failure.
    bOutSuccess = false;
    UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull)
                : (WorldContextObject ? WorldContextObject->GetWorld() : nullptr);
    if (!World)
    {
        return nullptr;
    }
    FMapRegistry& Registry = FMapRegistry::Get();
    FString Error;
    // Checked here so a missing map fails at once, before a streaming level exists that could only
    // end in FailedToLoad.
    if (!Registry.Find(LevelName, &Error))
    {
        UE_LOG(LogLevelStreaming, Warning, TEXT("LoadLevelInstance: %s"),
               *FMapRegistry::DescribeMissingMap(LevelName, Error));
        return nullptr;
    }
    const FString SourcePackage = Registry.ResolvePackageName(LevelName);
    // The first unnamed instance of "/Game/Maps/Foo" becomes "/Game/Maps/Foo_LevelInstance_1". A
    // name passed by the caller gets no number, so using it again while that level is in the world
    // fails below.
    const FString InstancePackage =
        OptionalLevelNameOverride.IsEmpty()
            ? FString::Printf(TEXT("%s_LevelInstance_%d"), *SourcePackage, ++GLevelInstanceCounter)
            : Registry.ResolvePackageName(OptionalLevelNameOverride);
    if (World->FindStreamingLevel(InstancePackage))
    {
        UE_LOG(LogLevelStreaming, Warning, TEXT("LoadLevelInstance: %s is already a level of the world"),
               *InstancePackage);
        return nullptr;
    }
    ULevelStreamingDynamic* StreamingLevel = NewObject<ULevelStreamingDynamic>(World);
    // The two names differ on purpose: the instance name identifies this level in the world, the
    // source name selects the map that FinishLoad reads.
    StreamingLevel->SetWorldAssetByPackageName(FName(*InstancePackage));
    StreamingLevel->PackageNameToLoad = FName(*SourcePackage);
    StreamingLevel->LevelTransform = FTransform(Rotation, Location);
    StreamingLevel->bInitiallyLoaded = true;
    StreamingLevel->bInitiallyVisible = true;
    StreamingLevel->SetShouldBeLoaded(true);
    StreamingLevel->SetShouldBeVisible(true);
    World->AddStreamingLevel(StreamingLevel);
    bOutSuccess = true;
    return StreamingLevel;
}
