#include "Feature/PlayerFSM/FSMPlayerQuickShotBase.h"

#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "InputAction.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerQuickShotBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ActionKey, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ChargeRotationRate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Player, CPF_Transient);
}

IMPLEMENT_CLASS(UFSMPlayerAirGuardableQuickShotStateBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CachedPlayer, CPF_Transient);
    REFLECT_FUNCTION(Class, OnInputActionStarted, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnInputActionReleased, {"InputActionInstance"});
    REFLECT_FUNCTION(Class, OnAnimationEnded, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, ClearGuardDownTimer, {}, FUNC_BlueprintCallable);
}

namespace
{
// 2^-23: a guard-down delay at or below it lowers the guard at once.
constexpr float GuardDownDelayEpsilon = 1.1920929e-7f;
} // namespace

void UFSMPlayerQuickShotBase::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    Player = GetPlayerCharacter();
}

void UFSMPlayerAirGuardableQuickShotStateBase::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ACharacterPlayerBase* Owner = GetPlayerCharacter();
    CachedPlayer = Owner;
    if (!Owner)
    {
        return;
    }
    GuardProperties = Owner->IronGuardProperties;
    GuardDownDelay = GuardProperties.GuardDownDelayAfterActionReleased;
    InputActionDelegate Started;
    Started.BindUFunction(this, FName(TEXT("OnInputActionStarted")));
    DefendStartedHandle =
        Owner->SubscribeToAction(EPlayerInputAction::Defend, ETriggerEvent::Started, Started);
    InputActionDelegate Released;
    Released.BindUFunction(this, FName(TEXT("OnInputActionReleased")));
    DefendReleasedHandle =
        Owner->SubscribeToAction(EPlayerInputAction::Defend, ETriggerEvent::Completed, Released);
}

void UFSMPlayerAirGuardableQuickShotStateBase::OnStateShutdown_Implementation()
{
    if (ACharacterPlayerBase* Owner = CachedPlayer.Get())
    {
        Owner->UnsubscribeFromAction(DefendStartedHandle);
        Owner->UnsubscribeFromAction(DefendReleasedHandle);
    }
    DefendStartedHandle = FInputHandlerId();
    DefendReleasedHandle = FInputHandlerId();
    ClearGuardDownTimer();
    Super::OnStateShutdown_Implementation();
}

void UFSMPlayerAirGuardableQuickShotStateBase::OnInputActionStarted(
    const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    ACharacterPlayerBase* Owner = CachedPlayer.Get();
    if (!Owner || GuardDownTimerHandle.IsValid())
    {
        return;
    }
    Owner->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::UppingGuard);
    Owner->SetCurrentStateType(EFSMPlayerStateType::Guarding);
}

void UFSMPlayerAirGuardableQuickShotStateBase::OnInputActionReleased(
    const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    ACharacterPlayerBase* Owner = CachedPlayer.Get();
    UWorld* World = Owner ? Owner->GetWorld() : nullptr;
    if (!World)
    {
        return;
    }
    if (GuardDownDelay <= GuardDownDelayEpsilon)
    {
        GuardDown();
        return;
    }
    switch (Owner->GetCurrentStateType())
    {
    case EFSMPlayerStateType::Guarding:
        Owner->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::DowningGuard);
        World->GetTimerManager().SetTimer(GuardDownTimerHandle, this,
                                          &UFSMPlayerAirGuardableQuickShotStateBase::GuardDown,
                                          GuardDownDelay, false);
        break;
    case EFSMPlayerStateType::Blocking:
    case EFSMPlayerStateType::Deflecting:
        Owner->ResetDefendHoldTime();
        break;
    default:
        break;
    }
}

void UFSMPlayerAirGuardableQuickShotStateBase::GuardDown()
{
    ClearGuardDownTimer();
    if (ACharacterPlayerBase* Owner = CachedPlayer.Get())
    {
        Owner->ResetDefendHoldTime();
        Owner->SetCurrentStateType(EFSMPlayerStateType::Idle);
    }
}

void UFSMPlayerAirGuardableQuickShotStateBase::ClearGuardDownTimer()
{
    const ACharacterPlayerBase* Owner = CachedPlayer.Get();
    if (UWorld* World = Owner ? Owner->GetWorld() : nullptr)
    {
        World->GetTimerManager().ClearTimer(GuardDownTimerHandle);
    }
    GuardDownTimerHandle.Invalidate();
}

void UFSMPlayerAirGuardableQuickShotStateBase::OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    ACharacterPlayerBase* Owner = CachedPlayer.Get();
    if (!Owner || !IsActive())
    {
        return;
    }
    ClearGuardDownTimer();
    Owner->SetCurrentStateType(Owner->IsHoldingDefend() ? EFSMPlayerStateType::Guarding
                                                        : EFSMPlayerStateType::Idle);
}
