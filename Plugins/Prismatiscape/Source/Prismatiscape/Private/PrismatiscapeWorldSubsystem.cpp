/*
 * Spawns a manager when a world begins play, keeps it for lookups through that world's subsystem,
 * and mirrors it into the shared settings object for callers without a world context. Spawning
 * comes first; then the cleanup notification is bound, whose handler removes the binding again and
 * may clear the mirrored pointer. Because the settings object is shared, a later world's spawn
 * replaces an earlier world's manager there, while each subsystem still returns its own.
 */
#include "PrismatiscapeWorldSubsystem.h"

#include "Engine/World.h"
#include "PrismatiscapeManager.h"
#include "PrismatiscapeSettings.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPrismatiscapeWorldSubsystem, "/Script/Prismatiscape")
{
    UPrismatiscapeWorldSubsystem::RegisterReflection(Class);
}

void UPrismatiscapeWorldSubsystem::RegisterReflection(TClassBuilder<UPrismatiscapeWorldSubsystem>& Class)
{
    REFLECT_PROPERTY(Class, Manager);
    REFLECT_STATIC_FUNCTION(Class, GetPrismatiscapeManager, {"WorldContextObject"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SpawnManager);
    REFLECT_FUNCTION(Class, OnWorldEndPlay, {"World", "bSessionEnded", "bCleanupResources"});
}

APrismatiscapeManager*
UPrismatiscapeWorldSubsystem::GetPrismatiscapeManager(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return UPrismatiscapeSettings::GetPrismatiscapeSettings()->CachedManager.Get();
    }
    const UPrismatiscapeWorldSubsystem* Subsystem =
        UWorld::GetSubsystem<UPrismatiscapeWorldSubsystem>(WorldContextObject->GetWorld());
    return IsValid(Subsystem) ? Subsystem->Manager : nullptr;
}

void UPrismatiscapeWorldSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
    Super::OnWorldBeginPlay(InWorld);
    SpawnManager();
    // A valid handle means the handler is already bound. Without this check a repeated begin play
    // would bind it twice and lose the first handle.
    if (!WorldCleanupHandle.IsValid())
    {
        WorldCleanupHandle = FWorldDelegates::OnWorldCleanup.AddUObject(this, &ThisClass::OnWorldEndPlay);
    }
}

void UPrismatiscapeWorldSubsystem::SpawnManager()
{
    UPrismatiscapeSettings* Settings = UPrismatiscapeSettings::GetPrismatiscapeSettings();
    UClass* Class = Settings->PrismatiscapeManagerClass.Get();
    // A class that is not a manager counts as no class: SpawnActor then returns null, and both
    // Manager and CachedManager end up null.
    if (Class && !Class->IsChildOf(APrismatiscapeManager::StaticClass()))
    {
        Class = nullptr;
    }
    FActorSpawnParameters Parameters;
    Parameters.bNoFail = true;
    const FVector Location = FVector::ZeroVector;
    const FRotator Rotation = FRotator::ZeroRotator;
    Manager = Cast<APrismatiscapeManager>(GetWorldRef().SpawnActor(Class, &Location, &Rotation, Parameters));
    Settings->CachedManager = Manager;
}

void UPrismatiscapeWorldSubsystem::OnWorldEndPlay(UWorld* World, bool /*bSessionEnded*/,
                                                  bool /*bCleanupResources*/)
{
    FWorldDelegates::OnWorldCleanup.Remove(WorldCleanupHandle);
    WorldCleanupHandle.Reset();
    const UPrismatiscapeWorldSubsystem* Cleaned = UWorld::GetSubsystem<UPrismatiscapeWorldSubsystem>(World);
    if (Manager && Cleaned && Cleaned->Manager)
    {
        UPrismatiscapeSettings::GetPrismatiscapeSettings()->CachedManager.Reset();
    }
}
