// The enemy's targeting and its combat room: what its perception may give it as attacking target,
// and how it joins a room, enters its fight areas and meets the room's invader.
#include "Engine/World.h"
#include "Feature/Enemy/BossHUDInterface.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Chasing/AnimInstanceChasingCharacter.h"
#include "Feature/Enemy/Chasing/CharacterChasingBase.h"
#include "Feature/Enemy/EnemyCombatRoomInterface.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "Feature/EnemyAI/Controller/ControllerAIBase.h"
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "GameFramework/PlayerController.h"
#include "GenericTeamAgentInterface.h"
#include "Kismet/GameplayStatics.h"
#include "Perception/AIPerceptionComponent.h"

// ---- Perception --------------------------------------------------------------------------------

bool ACharacterAIBase::IsListeningToPerception() const
{
    // An enemy that already has a target ignores new sightings, so perception alone does not make
    // it switch.
    if (IsDead() || HasAttackingTarget() || !bIsPerceptionActive)
    {
        return false;
    }
    const IEnemyCombatRoomInterface* Room = GetCombatRoomInterface();
    // Without a room the enemy listens freely; with one, only while the fight runs or the room
    // waits for a manual start.
    return !Room || Room->IsInProgress() || Room->IsWaitingForManualStart();
}

bool ACharacterAIBase::IsPerceivedTargetCandidate(AActor* Actor) const
{
    const ACharacter* Character = Cast<ACharacter>(Actor);
    // The Character test comes first because it also rejects null, and the team test dereferences
    // Actor. A character without a controller is no candidate, nor is a chasing character.
    return Character && Character->GetController() && Actor != GetAttackingTarget() && Actor != this &&
           GetTeamAttitudeTowards(*Actor) == ETeamAttitude::Hostile && Cast<IDamageableInterface>(Actor) &&
           !Actor->IsA(ACharacterChasingBase::StaticClass());
}

void ACharacterAIBase::OnPerceptionTargetUpdated(const TArray<AActor*>& UpdatedActors)
{
    if (!IsListeningToPerception() || UpdatedActors.IsEmpty())
    {
        return;
    }
    AActor* Actor = UpdatedActors[0];
    if (!IsPerceivedTargetCandidate(Actor))
    {
        return;
    }
    // A player that enemies may not track yet (dead, in a cutscene...) is only watched: its tracking
    // turning on brings it back here.
    if (const UPlayerTargetedByEnemiesComponent* Tracking = FindTargetedByEnemiesComponent(Actor);
        Tracking && !Tracking->IsTrackingEnabled())
    {
        // Bind only when the watched player changes, so repeated sightings of the same one do not
        // bind again.
        if (TargetedByEnemiesBoundPlayer.Get() != Actor)
        {
            BindTargetedByEnemiesComponent(Cast<ACharacter>(Actor));
        }
        return;
    }
    // The target is set before the voice and the room are told, so both deal with an enemy that
    // already has it.
    SetAttackingTarget(Actor);
    IEnemyCombatRoomInterface* Room = GetCombatRoomInterface();
    if (UEnemyVoiceDirectorSubsystem* Director = UEnemyVoiceDirectorSubsystem::Get(this))
    {
        // The last argument is read before the room hears of the invader, so it tells whether the
        // fight was still to start at the moment of sighting.
        Director->RequestGreetingVoice(this, true, Room && !Room->IsInProgress());
    }
    if (Room)
    {
        Room->OnMemberPerceivedInvader(Actor);
    }
}

void ACharacterAIBase::HandleTargetedByEnemiesTrackingChanged(bool bTracking)
{
    ACharacter* Player = TargetedByEnemiesBoundPlayer.Get();
    if (!Player)
    {
        return;
    }
    if (!bTracking)
    {
        // Only this player is dropped; another target is kept. The binding stays as well, so
        // tracking can bring the player back later.
        if (GetAttackingTarget() == Player)
        {
            SetAttackingTarget(nullptr);
        }
        return;
    }
    AControllerAIBase* Controller = PossessedAIController.Get();
    if (!IsAIControlEnabled() || !Controller)
    {
        return;
    }
    const UAIPerceptionComponent* Perception = Controller->FindComponentByClass<UAIPerceptionComponent>();
    TArray<AActor*> Perceived;
    if (Perception)
    {
        // A null sense asks for actors perceived by any sense. The list is queried because a
        // player who stayed in view may cause no new perception update.
        Perception->GetCurrentlyPerceivedActors(nullptr, Perceived);
    }
    if (Perceived.Contains(Player))
    {
        // Goes through the normal entry point, so the listening, candidate and tracking checks
        // apply here too.
        OnPerceptionTargetUpdated({Player});
    }
}

// ---- Combat-room membership --------------------------------------------------------------------

void ACharacterAIBase::OnInitialCombatRoomMember(AActor* NewCombatZoneController)
{
    if (DormancyComp)
    {
        DormancyComp->HandleCommand(nullptr);
    }
    // Compared before the reference is overwritten. Joining the same room again keeps the
    // once-per-combat tags, while another room starts with none.
    if (NewCombatZoneController != CombatRoomReference.Get())
    {
        OncePerCombatTags.Reset();
    }
    CombatRoomReference = NewCombatZoneController;
    const IEnemyCombatRoomInterface* State = GetCombatRoomInterface();
    // Falls back to 1 when there is no room, so a multiplier from an earlier room does not linger.
    ExpMultiplier = State ? State->GetExpMultiplier() : 1.0f;
}

void ACharacterAIBase::OnInsideFightArea(AActor* FightArea)
{
    (void)FightArea;
    // Areas may overlap, so entries are counted: after entering two and leaving one, the count is
    // 1 and the enemy is still inside.
    ++FightAreaCount;
    bFightAreaKnown = true;
}

void ACharacterAIBase::OnOutsideFightArea(AActor* FightArea)
{
    (void)FightArea;
    // An exit without a matching entry is ignored; a count of -1 would cancel out the next entry.
    if (FightAreaCount > 0)
    {
        --FightAreaCount;
    }
}

void ACharacterAIBase::OnInvaderEnterCombatRoom(const FVector& AiDestination)
{
    // Where the room sends the enemy is for content to use; the native notice only wakes it.
    (void)AiDestination;
    if (DormancyComp)
    {
        DormancyComp->HandleCommand(nullptr);
    }
    if (EnemyRank >= EEnemyRank::Elite)
    {
        // The cast gives null when there is no player controller or when it has no boss HUD, and
        // the notice then goes on without one.
        if (IBossHUDInterface* HUD = Cast<IBossHUDInterface>(UGameplayStatics::GetPlayerController(this, 0)))
        {
            HUD->OpenWidgetBossHUD(BossNameID, this);
        }
    }
    bFullDefend = false;
}

bool ACharacterAIBase::TryRegisterIntoOverlappingCombatRoom()
{
    // An enemy that already has a room keeps it; this is only for one that has none.
    if (GetCombatRoomInterface() || IsDead() || !GetWorld())
    {
        return false;
    }
    TArray<AActor*> Overlapping;
    GetOverlappingActors(Overlapping);
    const FVector RootLocation =
        GetRootComponent() ? GetRootComponent()->GetComponentLocation() : GetActorLocation();
    for (AActor* Actor : Overlapping)
    {
        IEnemyCombatRoomInterface* Room = Cast<IEnemyCombatRoomInterface>(Actor);
        // Overlapping the room's actor is not enough: the root must lie inside the room's area,
        // and the fight must be running.
        if (Room && Room->IsInProgress() && Room->IsLocationInsideCombatRoomArea(RootLocation))
        {
            // The first room that fits decides. If it declines, its answer is returned and no
            // further room is tried.
            return Room->RegisterOverlappingMember(this);
        }
    }
    return false;
}
