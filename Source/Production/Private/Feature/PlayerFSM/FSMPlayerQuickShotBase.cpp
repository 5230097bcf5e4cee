#include "Feature/PlayerFSM/FSMPlayerQuickShotBase.h"

#include "Animation/AnimMontage.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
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
    Class.Interface<IPlayerGuardableState>();
}

namespace
{
// 2^-23: a guard-down delay at or below it lowers the guard at once.
constexpr float GuardDownDelayEpsilon = 1.1920929e-7f;
// A projectile's impact normal shorter than this (flattened) gives no push direction.
constexpr double PushNormalMinLength = 1e-4;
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

void UFSMPlayerAirGuardableQuickShotStateBase::ProcessGetHit(const FHitResult& HitResult,
                                                             const DamageProperty& Damage,
                                                             DamageResult& Result)
{
    ACharacterPlayerBase* Owner = CachedPlayer.Get();
    if (!Owner || Owner->IsInvulnerable(Damage))
    {
        Super::ProcessGetHit(HitResult, Damage, Result);
        return;
    }
    ClearGuardDownTimer();
    ResolveGuardedHit(Owner, this, HitResult, Damage, Result);
    if (Result.Resolve == EDamageResolve::Blocked)
    {
        Owner->SetCurrentStateType(EFSMPlayerStateType::Blocking);
        PlayDefensiveReaction(*Owner, EDefensiveType::Blocked, Damage);
    }
    else if (Result.Resolve == EDamageResolve::Deflected)
    {
        Owner->SetCurrentStateType(EFSMPlayerStateType::Deflecting);
        if (Owner->IsSuperGliding())
        {
            PlaySuperGlidingDeflect(*Owner, HitResult, Damage);
        }
        else
        {
            PlayDefensiveReaction(*Owner, EDefensiveType::Deflected, Damage);
        }
    }
}

void UFSMPlayerAirGuardableQuickShotStateBase::PlayDefensiveReaction(ACharacterPlayerBase& Owner,
                                                                     EDefensiveType Type,
                                                                     const DamageProperty& Damage)
{
    UAnimMontageInfo* Reaction = Owner.GetDefensiveAnimation(Type, Damage);
    TurnToAttackerAfterDefence(&Owner, Reaction, Damage);
    if (!Reaction || !Reaction->Montage)
    {
        return;
    }
    CharacterPlayMontageInfo Play;
    Play.MontageInfo = Reaction;
    Play.PlayRate = 1.0f;
    Play.PlayID = FGuid::NewGuid();
    LastReactionMontageID = Play.PlayID;
    const FGuid Current = Play.PlayID;
    TWeakObjectPtr<UFSMPlayerAirGuardableQuickShotStateBase> WeakThis(this);
    Play.OnEnded.BindLambda(
        [WeakThis, Current](UAnimMontage* Montage, bool bInterrupted)
        {
            UFSMPlayerAirGuardableQuickShotStateBase* State = WeakThis.Get();
            if (State && State->LastReactionMontageID == Current)
            {
                State->OnAnimationEnded(Montage, bInterrupted);
            }
        });
    Owner.PlayMontage(Play, FVector::ZeroVector);
}

void UFSMPlayerAirGuardableQuickShotStateBase::PlaySuperGlidingDeflect(ACharacterPlayerBase& Owner,
                                                                       const FHitResult& HitResult,
                                                                       const DamageProperty& Damage)
{
    UAnimMontage* Montage = nullptr;
    PushBackVelocity PushBack;
    if (!Owner.GetDeflectMontage(&ShuffleStream, Damage, Montage, PushBack) || !Montage)
    {
        return;
    }
    const float Length = Owner.PlayAnimMontage(Montage, 1.0f);
    LastReactionMontageID = FGuid::NewGuid();
    if (UAnimInstancePlayerBase* AnimInstance = Owner.GetAnimInstancePlayerBase())
    {
        const FGuid Current = LastReactionMontageID;
        TWeakObjectPtr<UFSMPlayerAirGuardableQuickShotStateBase> WeakThis(this);
        FOnMontageEnded Ended = FOnMontageEnded::CreateLambda(
            [WeakThis, Current](UAnimMontage* EndedMontage, bool bInterrupted)
            {
                UFSMPlayerAirGuardableQuickShotStateBase* State = WeakThis.Get();
                if (State && State->LastReactionMontageID == Current)
                {
                    State->OnAnimationEnded(EndedMontage, bInterrupted);
                }
            });
        AnimInstance->Montage_SetEndDelegate(Ended, Montage);
    }
    if (PushBack.PushBackDistance <= GuardDownDelayEpsilon && !PushBack.PushBackDistanceCurve)
    {
        return;
    }
    FVector Away = Owner.GetActorForwardVector();
    if (Damage.bIsProjectileAttack)
    {
        const FVector Flat(HitResult.ImpactNormal.X, HitResult.ImpactNormal.Y, 0.0);
        Away = Flat.Size() < PushNormalMinLength ? FVector::ZeroVector : Flat.GetSafeNormal();
    }
    Owner.ActivatePushBack(PushBack.PushBackDistance, PushBack.PushBackDistanceCurve, -Away, Length, true);
}
