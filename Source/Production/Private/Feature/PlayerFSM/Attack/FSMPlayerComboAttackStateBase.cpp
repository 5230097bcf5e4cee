/*
 * Plays one step of a player combo. Entering the state turns on combat mode and starts a step,
 * which chooses a montage, waits for the sword stance transition and then starts either a plain
 * montage or a move-to-target request. The callbacks of a step carry the serial that PlaySerial
 * had when it started, so a late callback of an older step can't end a newer one. Derived states
 * supply the montage through GetAnimMontage and can react to the start in OnComboMontageStarted.
 */
#include "Feature/PlayerFSM/Attack/FSMPlayerComboAttackStateBase.h"

#include "Animation/AnimMontage.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Character/Component/CharacterMoveToTargetComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY(LogPlayerCombo);

IMPLEMENT_CLASS(UFSMPlayerComboAttackStateBase, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, bIsMovingToTarget, CPF_Transient);
    Class.Interface<IPlayAnimationState>();
}

void UFSMPlayerComboAttackStateBase::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ClearAnimationEnded();
    bRetainSprinting = true;
}

void UFSMPlayerComboAttackStateBase::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        Player->ActivateCombatMode();
        PlayComboStep();
    }
}

void UFSMPlayerComboAttackStateBase::PlayComboStep()
{
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    Player->ProcessSoftLockTarget();
    UAnimMontageInfo* Info = GetAnimMontage();
    // Raised even when no montage was found, so callbacks of the previous step are stale from here
    // on. If PlaySerial was 4, this step is 5, and a late end that carries 4 is ignored.
    const int32 Serial = ++PlaySerial;
    if (!Info)
    {
        UE_LOG(LogPlayerCombo, Warning, TEXT("%s: the animation chooser gave no montage; the attack ends"),
               *GetNodeName());
        NotifyAnimationEnded();
        return;
    }
    // A move-to-target info takes its montage from its config, so an empty Montage counts as
    // missing only for the plain kind.
    const UAnimMontageMoveToTarget* MoveTo = Cast<UAnimMontageMoveToTarget>(Info);
    if (!MoveTo && !Info->Montage)
    {
        // Content whose montage is missing: the attack ends as if none was chosen.
        UE_LOG(LogPlayerCombo, Warning, TEXT("%s: %s has no montage to play; the attack ends"),
               *GetNodeName(), *Info->GetPathName());
        NotifyAnimationEnded();
        return;
    }
    UAnimMontage* ToPrepare =
        MoveTo ? (MoveTo->MoveToTargetConfig ? MoveTo->MoveToTargetConfig->StartMontage : nullptr)
               : Info->Montage;
    // The transition may finish after the state or the info is gone. Weak pointers let the
    // callback find that out without keeping either alive.
    TWeakObjectPtr<UFSMPlayerComboAttackStateBase> WeakThis(this);
    TWeakObjectPtr<UAnimMontageInfo> WeakInfo(Info);
    Player->StartSwordStanceTransition(ToPrepare,
                                       [WeakThis, WeakInfo, Serial](bool bSuccess)
                                       {
                                           UFSMPlayerComboAttackStateBase* State = WeakThis.Get();
                                           // A stale transition doesn't even report an end,
                                           // because the animation's end now belongs to the newer
                                           // step.
                                           if (!State || State->PlaySerial != Serial)
                                           {
                                               return;
                                           }
                                           // Without a stance or an info nothing will be played,
                                           // so the end is reported here; otherwise the state
                                           // would wait for a montage that never starts.
                                           if (!bSuccess || !WeakInfo.IsValid())
                                           {
                                               State->NotifyAnimationEnded();
                                               return;
                                           }
                                           State->StartComboMontage(WeakInfo.Get(), Serial);
                                       });
}

void UFSMPlayerComboAttackStateBase::StartComboMontage(UAnimMontageInfo* Info, int32 Serial)
{
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    TWeakObjectPtr<UFSMPlayerComboAttackStateBase> WeakThis(this);
    if (const UAnimMontageMoveToTarget* MoveTo = Cast<UAnimMontageMoveToTarget>(Info))
    {
        // Tells OnStateEnd that there is a move to stop. It is taken back below if the request is
        // refused, and otherwise stays set until the state ends, even when the move has finished
        // before.
        bIsMovingToTarget = true;
        MoveToTargetRequest Request;
        Request.Config = MoveTo->MoveToTargetConfig;
        Request.TargetActor = Player->GetAttackingTarget();
        Request.MetadataTags = MoveTo->Metadata.Tags;
        Request.Direction = MoveTo->Metadata.Direction;
        // An interrupted move ends the step just as a completed one does; the serial alone decides
        // whether the end counts.
        Request.OnMoveFinished.BindWeakLambda(this,
                                              [WeakThis, Serial](bool bInterrupted)
                                              {
                                                  (void)bInterrupted;
                                                  if (UFSMPlayerComboAttackStateBase* State = WeakThis.Get())
                                                  {
                                                      State->NotifyAnimationEndedFor(Serial);
                                                  }
                                              });
        if (!Player->StartMoveToTargetRequest(Request))
        {
            bIsMovingToTarget = false;
            NotifyAnimationEnded();
        }
    }
    else
    {
        CharacterPlayMontageInfo Play;
        Play.MontageInfo = Info;
        Play.PlayRate = 1.0f;
        Play.bIsSkipPreviousMontageEndedEvent = true;
        Play.OnEnded.BindWeakLambda(this,
                                    [WeakThis, Serial](UAnimMontage* Montage, bool bInterrupted)
                                    {
                                        (void)Montage;
                                        (void)bInterrupted;
                                        if (UFSMPlayerComboAttackStateBase* State = WeakThis.Get())
                                        {
                                            State->NotifyAnimationEndedFor(Serial);
                                        }
                                    });
        Player->PlayMontage(Play, FVector::ZeroVector);
    }
    // Also reached after a refused move, when the end has already been reported, so an override
    // can't take this call as proof that something is playing.
    OnComboMontageStarted(Info);
}

void UFSMPlayerComboAttackStateBase::NotifyAnimationEndedFor(int32 Serial)
{
    if (PlaySerial == Serial)
    {
        NotifyAnimationEnded();
    }
}

void UFSMPlayerComboAttackStateBase::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        if (Player->IsSprinting())
        {
            Player->SetIsSprinting(false);
        }
        // Leaving the state during a move must stop it, or the player would go on being moved
        // after the attack is over.
        if (bIsMovingToTarget)
        {
            Player->StopMoveToTarget(true);
        }
    }
    bIsMovingToTarget = false;
    Super::OnStateEnd_Implementation();
}
