/*
 * Lets the player pick a hit scan target through the lock-on system while time runs slowly. Entry
 * activates the lock-on and requests the slow time; the choice is made on exit, when the actor
 * locked at that moment becomes the hit scan target and the player turns to face it. Exit then
 * releases both the lock and the slow time.
 */
#include "Feature/PlayerFSM/QuickShot/FSMPlayerChooseHitScanTargetByLockTargetState.h"

#include "Animation/AnimSequence.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerChooseHitScanTargetByLockTargetState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StartAnimation, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LoopAnimation, CPF_Edit | CPF_BlueprintVisible);
}

void UFSMPlayerChooseHitScanTargetByLockTargetState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    if (ULockTargetComponent* LockTarget = Player->GetLockTargetComponent())
    {
        LockTarget->ActivateTarget(false);
    }
    if (USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(Player))
    {
        // The player slows with the world (its rate over the world's is 1).
        const float AimSlowTime = Player->GetQuickShotProperty().AimSlowTime;
        SlowTimeDataParameters Request;
        Request.GlobalTimeDilation = AimSlowTime;
        Request.EndGlobalTimeDilation = 1.0f;
        // An AimSlowTime of 0.2 gives 0.2 for both world and player, and both end at 1.
        Request.SlowTimePlayer.TimeDilation = AimSlowTime;
        Request.SlowTimePlayer.EndTimeDilation = 1.0f;
        // This state is the key of the request, and OnStateEnd passes the same object to withdraw
        // it.
        SlowTime->EnableSlowTime(this, true, Request);
    }
}

void UFSMPlayerChooseHitScanTargetByLockTargetState::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        ULockTargetComponent* LockTarget = Player->GetLockTargetComponent();
        // Has to be read before DeactivateTarget below ends the lock. Without a lock, null goes to
        // SetHitScanTarget and the player keeps the current facing.
        AActor* Target = LockTarget ? LockTarget->GetLockingTarget() : nullptr;
        Player->SetHitScanTarget(Target);
        if (Target)
        {
            const FVector Direction = Target->GetActorLocation() - Player->GetActorLocation();
            Player->SetActorAndDesireMovementRotation(Direction.Rotation());
        }
        if (LockTarget)
        {
            LockTarget->DeactivateTarget();
        }
        if (USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(Player))
        {
            SlowTime->DisableSlowTime(this);
        }
    }
    Super::OnStateEnd_Implementation();
}
