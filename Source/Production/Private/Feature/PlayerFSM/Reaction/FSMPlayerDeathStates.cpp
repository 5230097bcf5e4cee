/*
 * Drives the player through death and through revival. The death state holds movement, stops
 * status effects and the lock-on, and plays the death reaction unless a declined revive already
 * showed it. The revive state plays the fall first and blocks the get-up with a named hold until a
 * timer of the montage's length runs out. The player's get-up event then starts the get-up montage
 * and sends a fear command to nearby enemies. Both states release the held movement when they end.
 */
#include "Feature/PlayerFSM/Reaction/FSMPlayerDeathStates.h"

#include "Animation/AnimMontage.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandFear.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/PlayerFSM/Reaction/FSMPlayerHurtStates.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Logging/LogMacros.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerReviveState, Log, All);

IMPLEMENT_CLASS(UFSMPlayerDeadDirectionState, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerReviveState, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, FearExtraSeconds, Edit);
    REFLECT_PROPERTY(Class, FearAreaRadius, Edit);
    REFLECT_PROPERTY(Class, FearingAreaOverlapChannels, Edit);
    REFLECT_PROPERTY(Class, CommandFearRevive, Edit | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, HandleReviveGetUp, {});
    REFLECT_FUNCTION(Class, HandleDeathReactionEnded, {});
}

// ---- UFSMPlayerDeadDirectionState ---------------------------------------------------------------

void UFSMPlayerDeadDirectionState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ClearAnimationEnded();
    bStartAnimationOnStart = false;
}

void UFSMPlayerDeadDirectionState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    PlayerReaction::HoldMovement(Player);
    Player->DeactivateBurningBuff();
    // No status effect runs on after death; the character's reset starts the machine again.
    if (UStatusEffectComponent* StatusEffects = Player->GetStatusEffectComponent())
    {
        StatusEffects->StopStateMachine();
    }
    if (ULockTargetComponent* LockTarget = Player->GetLockTargetComponent();
        LockTarget && LockTarget->HasLockingTarget())
    {
        LockTarget->DeactivateTarget();
    }
    // A declined revive has played the death reaction already.
    if (!Player->ConsumeDeclinedRevive())
    {
        Player->PlayDeathReactionMontage(Player->GetLastTakenDamage());
    }
}

void UFSMPlayerDeadDirectionState::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        Player->StopLoopMontage(true);
        PlayerReaction::ReleaseMovement(Player);
    }
    Super::OnStateEnd_Implementation();
}

// ---- UFSMPlayerReviveState ----------------------------------------------------------------------

void UFSMPlayerReviveState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    bStartAnimationOnStart = false;
    if (!CommandFearRevive)
    {
        // Made only when no command was configured, so a set-up instance keeps its own values
        // except those FrightenEnemies overwrites.
        CommandFearRevive = NewObject<UCommandFear>(this);
    }
}

void UFSMPlayerReviveState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        // Without a player no get-up event can arrive to finish the state, so the end is reported
        // at once.
        NotifyAnimationEnded();
        return;
    }
    PlayerReaction::HoldMovement(Player);
    if (Player->IsReviveEnabled())
    {
        const float Length = Player->PlayDeathReactionMontage(Player->GetLastTakenDamage());
        UWorld* World = Player->GetWorld();
        // The hold is added only when a timer can be set to lift it. If no montage played, the
        // length is 0 and the get-up is not delayed.
        if (Length > 0.0f && World)
        {
            bDeathReactionPending = true;
            Player->AddReviveGetUpHold(FName(FallHoldReason));
            World->GetTimerManager().SetTimer(
                DeathReactionTimer, this, &UFSMPlayerReviveState::HandleDeathReactionEnded, Length, false);
        }
    }
    if (FSimpleMulticastDelegate* GetUp = Player->GetReviveGetUpEvent())
    {
        GetUpHandle = GetUp->AddUObject(this, &UFSMPlayerReviveState::HandleReviveGetUp);
    }
    // Comes last on purpose: the hold has to stand and the get-up handler has to be bound before
    // the revive starts, or a get-up during this call would cut the fall short or go unheard.
    Player->BeginRevive();
}

void UFSMPlayerReviveState::HandleDeathReactionEnded()
{
    if (!bDeathReactionPending)
    {
        return;
    }
    // Cleared before the hold is lifted, because lifting it can lead straight into
    // HandleReviveGetUp.
    bDeathReactionPending = false;
    ClearDeathReactionTimer();
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        // The last hold gone, the revive component tries the get-up again.
        Player->RemoveReviveGetUpHold(FName(FallHoldReason));
    }
}

// Answers the player's get-up event. With no montage to play, the animation is reported as ended
// at once, but the enemies are still frightened.
void UFSMPlayerReviveState::HandleReviveGetUp()
{
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    AnimMontage = Player ? Player->GetReviveCurrentGetUpMontage() : nullptr;
    if (AnimMontage)
    {
        PlayAnimMontage();
    }
    else
    {
        NotifyAnimationEnded();
    }
    if (Player && CommandFearRevive)
    {
        FrightenEnemies(*Player, AnimMontage);
    }
}

// Sends one shared fear command to each enemy in the radius. The caller has checked that
// CommandFearRevive is set. Its fields are filled in before the broadcast because the enemies all
// receive the same object.
void UFSMPlayerReviveState::FrightenEnemies(ACharacterPlayerBase& Player, const UAnimMontage* GetUp)
{
    // Playing time is length over rate: 3 s at a rate of 1.5 last 2 s, and with FearExtraSeconds
    // of 1 the fear lasts 3 s. A missing montage or a rate of zero or less counts as 0 s, which
    // also avoids dividing by zero.
    const float GetUpSeconds =
        GetUp && GetUp->RateScale > 0.0f ? GetUp->GetPlayLength() / GetUp->RateScale : 0.0f;
    CommandFearRevive->Duration = GetUpSeconds + FearExtraSeconds;
    CommandFearRevive->bIsQiDrain = false;
    CommandFearRevive->Player = &Player;
    const UWorld* World = Player.GetWorld();
    if (!World)
    {
        return;
    }
    FCollisionObjectQueryParams ObjectTypes;
    for (const ECollisionChannel Channel : FearingAreaOverlapChannels)
    {
        ObjectTypes.AddObjectTypesToQuery(Channel);
    }
    // With no channels configured the query would have no object types, so it falls back to pawns.
    if (!ObjectTypes.IsValid())
    {
        ObjectTypes.AddObjectTypesToQuery(ECC_Pawn);
    }
    TArray<FOverlapResult> Overlaps;
    World->OverlapMultiByObjectType(Overlaps, Player.GetActorLocation(), FQuat::Identity, ObjectTypes,
                                    FCollisionShape::MakeSphere(FearAreaRadius),
                                    FCollisionQueryParams(FName(TEXT("ReviveFear")), false));
    TArray<ACharacterAIBase*> Enemies;
    for (const FOverlapResult& Overlap : Overlaps)
    {
        if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Overlap.GetActor()))
        {
            // An actor can overlap with several components and be reported once for each;
            // AddUnique makes sure it gets the command once.
            Enemies.AddUnique(Enemy);
        }
    }
    UE_LOG(LogPlayerReviveState, Log, TEXT("%s gets up and frightens %d enemies for %.2f s"),
           *Player.GetName(), Enemies.Num(), CommandFearRevive->Duration);
    for (ACharacterAIBase* Enemy : Enemies)
    {
        Enemy->OnExecuteCommand.Broadcast(CommandFearRevive);
    }
}

void UFSMPlayerReviveState::ClearDeathReactionTimer()
{
    const ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (UWorld* World = Player ? Player->GetWorld() : nullptr)
    {
        World->GetTimerManager().ClearTimer(DeathReactionTimer);
    }
    // The handle is reset even when there is no player or world to clear the timer through.
    DeathReactionTimer.Invalidate();
}

void UFSMPlayerReviveState::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        PlayerReaction::ReleaseMovement(Player);
        if (FSimpleMulticastDelegate* GetUp = Player->GetReviveGetUpEvent(); GetUp && GetUpHandle.IsValid())
        {
            // Removed so that a later get-up event does not reach this state after it has ended.
            GetUp->Remove(GetUpHandle);
        }
        Player->EndRevive();
    }
    GetUpHandle.Reset();
    bDeathReactionPending = false;
    ClearDeathReactionTimer();
    Super::OnStateEnd_Implementation();
}
