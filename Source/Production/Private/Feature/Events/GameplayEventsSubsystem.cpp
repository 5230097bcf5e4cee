/*
 * Relays gameplay events from combat rooms and characters to the assignable delegates of one live
 * subsystem, so listeners need to know only that subsystem. The broadcast functions are static and
 * look the subsystem up through a shared weak pointer; while none is registered the event is
 * dropped, not queued. Combat room relays are bound once at static initialization, while the
 * character relays are bound in Initialize and removed in Deinitialize.
 */
#include "Feature/Events/GameplayEventsSubsystem.h"

#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "UObject/Reflection.h"

// Held weakly, so a subsystem that was destroyed reads as null here instead of dangling.
TWeakObjectPtr<UGameplayEventsSubsystem> UGameplayEventsSubsystem::Instance;

namespace
{
// A combat room tells of every enemy that leaves it; the events pass it on.
const FDelegateHandle EnemyLeftCombatRoomHandle =
    ACombatRoom::OnAnyEnemyLeft().AddStatic(&UGameplayEventsSubsystem::BroadcastEnemyLeaveCombatRoom);
// And of every enemy it takes in.
const FDelegateHandle EnemySpawnedInCombatRoomHandle =
    ACombatRoom::OnAnyEnemySpawned().AddStatic(&UGameplayEventsSubsystem::BroadcastCombatRoomEnemySpawned);
} // namespace

IMPLEMENT_CLASS(UGameplayEventsSubsystem, "/Script/Production")
{
    constexpr EPropertyFlags AssignableFlags = CPF_BlueprintAssignable;
    REFLECT_PROPERTY(Class, OnCombatRoomEnemySpawned, AssignableFlags);
    REFLECT_PROPERTY(Class, OnEnemyLeaveCombatRoom, AssignableFlags);
    REFLECT_PROPERTY(Class, OnQiDrainTrigger, AssignableFlags);
    REFLECT_PROPERTY(Class, OnPlayerCharacterInitialized, AssignableFlags);
    REFLECT_PROPERTY(Class, OnControllableCharacterInitialized, AssignableFlags);
    REFLECT_STATIC_FUNCTION(Class, GetInstance, {}, FUNC_BlueprintCallable);
}

// Returns null before Initialize and after Deinitialize, so callers have to check the result.
UGameplayEventsSubsystem* UGameplayEventsSubsystem::GetInstance()
{
    return Instance.Get();
}

void UGameplayEventsSubsystem::BroadcastCombatRoomEnemySpawned(ACharacterAIBase* Enemy,
                                                               USpawnWaveCombat* CombatWave)
{
    if (UGameplayEventsSubsystem* Subsystem = Instance.Get())
    {
        Subsystem->OnCombatRoomEnemySpawned.Broadcast(Enemy, CombatWave);
    }
}

void UGameplayEventsSubsystem::BroadcastEnemyLeaveCombatRoom(ACharacterAIBase* Enemy, ACombatRoom* CombatRoom)
{
    if (UGameplayEventsSubsystem* Subsystem = Instance.Get())
    {
        Subsystem->OnEnemyLeaveCombatRoom.Broadcast(Enemy, CombatRoom);
    }
}

// This passes the character on to the subsystem's own delegate only. Broadcasting the character
// services event of the same name from here would call this function again without end.
void UGameplayEventsSubsystem::BroadcastControllableCharacterInitialized(
    AControllableCharacter* ControllableCharacter)
{
    if (UGameplayEventsSubsystem* Subsystem = Instance.Get())
    {
        Subsystem->OnControllableCharacterInitialized.Broadcast(ControllableCharacter);
    }
}

void UGameplayEventsSubsystem::BroadcastPlayerCharacterInitialized(ACharacterPlayerBase* PlayerCharacter)
{
    if (UGameplayEventsSubsystem* Subsystem = Instance.Get())
    {
        Subsystem->OnPlayerCharacterInitialized.Broadcast(PlayerCharacter);
        // The incoming event is the announced one and the outgoing event is the initialized one,
        // so this does not loop back. Listeners on the subsystem hear of the player before
        // listeners on the character services.
        FControllableCharacterServices::OnPlayerCharacterInitialized().Broadcast(PlayerCharacter);
    }
}

void UGameplayEventsSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    // Set before the bindings below, so an announcement that arrives through them already finds
    // the subsystem.
    Instance = this;
    // The characters below this folder announce themselves through their own events.
    ControllableInitializedHandle =
        FControllableCharacterServices::OnControllableCharacterInitialized().AddStatic(
            &UGameplayEventsSubsystem::BroadcastControllableCharacterInitialized);
    PlayerAnnouncedHandle = FControllableCharacterServices::OnPlayerCharacterAnnounced().AddStatic(
        &UGameplayEventsSubsystem::BroadcastPlayerCharacterInitialized);
}

void UGameplayEventsSubsystem::Deinitialize()
{
    // Clears the pointer only if it still refers to this object; a newer subsystem that has
    // registered itself meanwhile stays reachable.
    if (Instance.Get() == this)
    {
        Instance.Reset();
    }
    // Static bindings are not tied to this object's lifetime. Left in place, they would add to
    // those of the next Initialize, and each character would be announced twice.
    FControllableCharacterServices::OnControllableCharacterInitialized().Remove(
        ControllableInitializedHandle);
    FControllableCharacterServices::OnPlayerCharacterAnnounced().Remove(PlayerAnnouncedHandle);
    ControllableInitializedHandle.Reset();
    PlayerAnnouncedHandle.Reset();
    Super::Deinitialize();
}
