/*
 * Two overlap-driven actors act on the combat rooms in their lists: one loads them, the other
 * resets them and may also tear them down. Each binds its handler in BeginPlay, reacts to an
 * overlap by whatever actor, and then ignores later ones through bTriggered. Both go through
 * LoadedRooms, so they reach only rooms already in memory.
 */
#include "Feature/Encounter/CombatRoom/CombatRoomLoadBoxes.h"

#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ALoadingCombatRoom, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CombatRooms, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, ActivateCombatRoom, {"OverlappedActor", "OtherActor"}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(AUnloadingCombatRoom, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CombatRooms, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bDestroyCombatRoom, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, DeactivateCombatRoom, {"OverlappedActor", "OtherActor"}, FUNC_BlueprintCallable);
}

namespace
{
// The listed rooms already in memory, in order.
TArray<ACombatRoom*> LoadedRooms(const TArray<TSoftObjectPtr<ACombatRoom>>& Rooms)
{
    TArray<ACombatRoom*> Found;
    for (const TSoftObjectPtr<ACombatRoom>& Room : Rooms)
    {
        // Get resolves the soft pointer without loading anything, so a room that is not in memory
        // yields null and is skipped, as is one being destroyed.
        if (ACombatRoom* Loaded = Room.Get(); Loaded && IsValid(Loaded) && !Loaded->IsActorBeingDestroyed())
        {
            Found.Add(Loaded);
        }
    }
    return Found;
}
} // namespace

void ALoadingCombatRoom::BeginPlay()
{
    Super::BeginPlay();
    OnActorBeginOverlap.AddUniqueDynamic(this, &ALoadingCombatRoom::ActivateCombatRoom);
}

void ALoadingCombatRoom::ActivateCombatRoom(AActor* OverlappedActor, AActor* OtherActor)
{
    (void)OverlappedActor;
    (void)OtherActor;
    if (bTriggered)
    {
        return;
    }
    for (ACombatRoom* Room : LoadedRooms(CombatRooms))
    {
        Room->LoadCombatRoom();
    }
    // Set after the loop whatever it found, so an overlap that met no loaded room also uses up the
    // trigger.
    bTriggered = true;
}

void AUnloadingCombatRoom::BeginPlay()
{
    Super::BeginPlay();
    OnActorBeginOverlap.AddUniqueDynamic(this, &AUnloadingCombatRoom::DeactivateCombatRoom);
}

void AUnloadingCombatRoom::DeactivateCombatRoom(AActor* OverlappedActor, AActor* OtherActor)
{
    (void)OverlappedActor;
    (void)OtherActor;
    if (bTriggered)
    {
        return;
    }
    for (ACombatRoom* Room : LoadedRooms(CombatRooms))
    {
        // The reset runs before the optional teardown; with bDestroyCombatRoom off it is all that
        // happens to the room.
        Room->ResetCombatRoom(true, true);
        if (bDestroyCombatRoom)
        {
            // The fight was not won: the room goes without a pass record.
            Room->TearDownCombatZone(true, false);
        }
    }
    bTriggered = true;
}
