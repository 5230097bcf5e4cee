/*
 * Runs the player's state machine around the character that GetContext returns. Starting binds a
 * listener for animation notify states and stopping removes it; in between, updates count down a
 * floating cooldown, and a newly started player state has its tags compared with the stored set to
 * raise added and removed events. The smoked stun variant does one extra cleanup when it stops.
 */
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Feature/Character/NotifyIgnoreFalling.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Nodes/SMInfo_Base.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerStateMachineBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ActiveStateTags, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, CheckRequireQi, {"InAmount"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnCancelFallingJump, {"NotifyState"});
    REFLECT_FUNCTION(Class, OnStateTagAdded, {"Tag"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnStateTagRemoved, {"Tag"}, FUNC_BlueprintEvent);
}

IMPLEMENT_CLASS(UFSMPlayerStateMachineSmokedStun, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerInstance, "/Script/Production") {}

ACharacterPlayerBase* UFSMPlayerStateMachineBase::GetCharacterPlayer() const
{
    return Cast<ACharacterPlayerBase>(GetContext());
}

bool UFSMPlayerStateMachineBase::CheckRequireQi(int32 InAmount) const
{
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    // Having exactly the amount passes: 3 qi satisfies a check for 3 but not for 4. Without a
    // player the answer is false.
    return Player && Player->GetQiValue() >= InAmount;
}

void UFSMPlayerStateMachineBase::OnCancelFallingJump(UAnimNotifyState* NotifyState)
{
    if (Cast<UNotifyIgnoreFalling>(NotifyState))
    {
        bCanFallingJump = false;
    }
}

void UFSMPlayerStateMachineBase::OnStateTagAdded(FName Tag)
{
    if (!DispatchScriptEvent(this, TEXT("OnStateTagAdded"), FName(Tag)))
    {
        OnStateTagAdded_Implementation(Tag);
    }
}

void UFSMPlayerStateMachineBase::OnStateTagRemoved(FName Tag)
{
    if (!DispatchScriptEvent(this, TEXT("OnStateTagRemoved"), FName(Tag)))
    {
        OnStateTagRemoved_Implementation(Tag);
    }
}

void UFSMPlayerStateMachineBase::StartFloatingCooldown(float Duration)
{
    bIsFloatingCooldownActive = true;
    // A new call replaces the time left and does not add to it: 2.0 passed while 0.5 remains gives
    // 2.0.
    FloatingCooldownRemaining = Duration;
}

void UFSMPlayerStateMachineBase::OnStateMachineStart_Implementation()
{
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        // The unique add keeps a repeated start from binding the handler twice.
        Player->OnAnimNotifyStateAdded.AddUniqueDynamic(this,
                                                        &UFSMPlayerStateMachineBase::OnCancelFallingJump);
    }
}

void UFSMPlayerStateMachineBase::UnbindCancelFallingJump()
{
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->OnAnimNotifyStateAdded.RemoveDynamic(this, &UFSMPlayerStateMachineBase::OnCancelFallingJump);
    }
}

void UFSMPlayerStateMachineBase::OnStateMachineStop_Implementation()
{
    UnbindCancelFallingJump();
}

void UFSMPlayerStateMachineBase::OnStateMachineUpdate_Implementation(float DeltaSeconds)
{
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    if (!Player)
    {
        return;
    }
    if (bIsFloatingCooldownActive)
    {
        // With 0.5 left and steps of 0.2 the value goes 0.3, 0.1, -0.1, so the third update ends
        // the cooldown.
        FloatingCooldownRemaining -= DeltaSeconds;
        if (FloatingCooldownRemaining <= 0.0f)
        {
            bIsFloatingCooldownActive = false;
        }
    }
    const UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
    // The flag survives switches between falling and flying, and clears on the first update in
    // another movement mode.
    if (bHasPlayedSuperGlideStart && Movement && Movement->MovementMode != MOVE_Falling &&
        Movement->MovementMode != MOVE_Flying)
    {
        bHasPlayedSuperGlideStart = false;
    }
}

// Moving from tags {A, B} to {B, C} raises added for C, then removed for A, and nothing for B.
// ActiveStateTags is replaced last, so handlers of both events still read the previous state's
// tags.
void UFSMPlayerStateMachineBase::OnStateMachineStateStarted_Implementation(const FSMStateInfo& State)
{
    const UFSMPlayerStateNodeBase* Started = Cast<UFSMPlayerStateNodeBase>(State.NodeInstance);
    if (!Started)
    {
        return;
    }
    for (const FName& Tag : Started->StateTags)
    {
        if (!ActiveStateTags.Contains(Tag))
        {
            OnStateTagAdded(Tag);
        }
    }
    for (const FName& Tag : ActiveStateTags)
    {
        if (!Started->StateTags.Contains(Tag))
        {
            OnStateTagRemoved(Tag);
        }
    }
    ActiveStateTags = Started->StateTags;
}

// This override does not call the base stop, so it has to unbind the notify listener itself.
void UFSMPlayerStateMachineSmokedStun::OnStateMachineStop_Implementation()
{
    UnbindCancelFallingJump();
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->ResetSmokedEffect();
    }
}
