/*
 * Implements the player's state nodes: a base node that applies per-state settings to the
 * character and resolves incoming hits, and a montage node that plays an animation on top of it.
 * Initializing a node subscribes it to the character's hit event and shutdown unsubscribes it,
 * while begin and end apply and undo the state's notifies and collision profile. The montage node
 * first waits for a sword stance transition, then plays its montage and reports when the animation
 * has ended. Two tokens, PlaySerial for the transition and PlayID for the playback, let late
 * callbacks be recognized and dropped.
 */
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "Engine/HitResult.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/DamageEffectBase.h"
#include "Feature/HitModel/HitStoppableInterface.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Reflection.h"
#include "UObject/WeakObjectPtr.h"

IMPLEMENT_CLASS(UFSMPlayerStateNodeBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, StateTags, Edit);
    REFLECT_PROPERTY(Class, bIsShowPlayerHUD, Edit);
    REFLECT_PROPERTY(Class, bUseInAirCollisionProfile, Edit);
    REFLECT_PROPERTY(Class, bRetainHeavyCharging, Edit);
    REFLECT_PROPERTY(Class, bClearSoftLockTarget, Edit);
    REFLECT_PROPERTY(Class, bRetainSprinting, Edit);
    REFLECT_PROPERTY(Class, bRetainDodgeCount, Edit);
    REFLECT_PROPERTY(Class, NotifyTypes, Edit);
    REFLECT_PROPERTY(Class, bCancelHitStop, Edit);
    REFLECT_FUNCTION(Class, GetPlayerCharacter, {}, Pure);
    REFLECT_FUNCTION(Class, GetInputBufferComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetPlayerStateType, {}, Pure);
}

IMPLEMENT_CLASS(UFSMPlayerAnimMontageState, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, StateType, Edit);
    REFLECT_PROPERTY(Class, AnimMontage, Edit);
    REFLECT_PROPERTY(Class, AnimMontageInfo, Edit);
    REFLECT_PROPERTY(Class, SectionName, Edit);
    REFLECT_PROPERTY(Class, PlayRate, Edit);
    REFLECT_PROPERTY(Class, bStartAnimationOnStart, Edit);
    REFLECT_PROPERTY(Class, bStopMontageOnExitState, Edit);
    Class.Interface<IPlayAnimationState>();
}

// ---- UFSMPlayerStateNodeBase --------------------------------------------------------------------

ACharacterPlayerBase* UFSMPlayerStateNodeBase::GetPlayerCharacter() const
{
    return Cast<ACharacterPlayerBase>(GetContext());
}

UInputBufferComponent* UFSMPlayerStateNodeBase::GetInputBufferComponent() const
{
    const ACharacterPlayerBase* Player = GetPlayerCharacter();
    return Player ? Player->GetInputBufferComponent() : nullptr;
}

bool UFSMPlayerStateNodeBase::IsInputActionBlocked(EPlayerInputAction Action) const
{
    (void)Action;
    return false;
}

bool UFSMPlayerStateNodeBase::IsInputActionFullyCancelable(EPlayerInputAction Action) const
{
    (void)Action;
    return false;
}

void UFSMPlayerStateNodeBase::OnStateInitialized_Implementation()
{
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    // Removing the old handle first means a second initialization leaves one binding, so a hit is
    // not processed twice by the same node.
    Player->OnGetHit.Remove(GetHitHandle);
    GetHitHandle = Player->OnGetHit.AddUObject(this, &UFSMPlayerStateNodeBase::OnPlayerGetHit);
    Player->SetCurrentStateType(GetPlayerStateType());
}

void UFSMPlayerStateNodeBase::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    Player->SetStatePlayerHUDVisibility(bIsShowPlayerHUD);
    // Each type raised here is lowered again in OnStateEnd by walking the same array, so
    // NotifyTypes must not change while the state is active or the two sides stop matching.
    for (const EPlayerNotifyType Type : NotifyTypes)
    {
        Player->RaiseNotifyCharacter(static_cast<int32>(Type));
    }
    if (bUseInAirCollisionProfile)
    {
        Player->ModifyCollisionProfile(1);
    }
    // The retain flags work in reverse: leaving one false resets that piece of character state on
    // entry, and true carries it over from the previous state.
    if (!bRetainHeavyCharging)
    {
        Player->CancelHeavyCharge();
    }
    if (bClearSoftLockTarget)
    {
        Player->ClearSoftLockTarget();
    }
    if (!bRetainSprinting)
    {
        Player->SetIsSprinting(false);
    }
    if (!bRetainDodgeCount)
    {
        Player->ResetDodgeCount();
    }
    if (bCancelHitStop)
    {
        Player->StopHitStop();
    }
}

void UFSMPlayerStateNodeBase::OnStateEnd_Implementation()
{
    // Incremented before the player check, so a stance transition still pending from this state is
    // invalidated even when the character is gone.
    ++PlaySerial;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    Player->CleanNotifies();
    for (const EPlayerNotifyType Type : NotifyTypes)
    {
        Player->LowerNotifyCharacter(static_cast<int32>(Type));
    }
    if (bUseInAirCollisionProfile)
    {
        Player->ModifyCollisionProfile(0);
    }
}

void UFSMPlayerStateNodeBase::OnStateShutdown_Implementation()
{
    Super::OnStateShutdown_Implementation();
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        Player->OnGetHit.Remove(GetHitHandle);
    }
    // The handle is cleared even without a player, so it never refers to an old binding after
    // shutdown.
    GetHitHandle.Reset();
}

// Default hit resolution, called by OnPlayerGetHit. An invulnerable player only gets the flag set,
// with damage and resolve left as the caller passed them. Otherwise the full attack damage and a
// plain Hit are filled in before ReceiveDamage, which is handed the same Result to work on.
void UFSMPlayerStateNodeBase::ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                                            DamageResult& Result)
{
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    if (Player->IsInvulnerable(Damage))
    {
        Result.bIsInvulnerable = true;
        return;
    }
    Result.HitPointDamage = Damage.AttackDamage;
    Result.Resolve = EDamageResolve::Hit;
    Result.bIsSuperArmorHit = Player->IsSuperArmor(Damage.StaggerLevel, Damage);
    Player->ReceiveDamage(HitResult, Damage, Result);
}

// Entry point for hits on the player. The order matters: the hit is resolved first, analytics sees
// every resolved outcome, and invulnerable or intercepted hits stop before the damage events,
// death handling and damage effects. Hits on a player who is already dead are ignored.
void UFSMPlayerStateNodeBase::OnPlayerGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                                             DamageResult& Result)
{
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player || Player->IsDead())
    {
        return;
    }
    // Taken before the hit is processed, because only a change from inactive to active shows that
    // this very hit triggered the revive.
    const bool bWasReviveActive = Player->IsReviveActive();
    ProcessGetHit(HitResult, Damage, Result);
    UGameAnalyticsSubsystem::OnPlayerHitResolved(Player, Damage, Result);
    // Has to come before the early return below, since an intercepted hit goes no further.
    if (Result.bIsIntercepted && !bWasReviveActive && Player->IsReviveActive())
    {
        Player->OnEventReviveClaimedHit.Broadcast(HitResult, Damage, Result);
    }
    if (Result.bIsInvulnerable || Result.bIsIntercepted)
    {
        return;
    }
    // Read after the damage has been dealt and before the broadcast, so listeners already see
    // whether this hit killed the player.
    Result.bIsDead = Player->IsDead();
    Player->LastTakenDamage = Damage;
    Player->OnEventCharacterTakeDamage.Broadcast(HitResult, Damage, Result);
    if (Result.bGetHitWhileFrozen)
    {
        Player->OnEndFreeze.Broadcast(true);
        if (UStatusEffectComponent* StatusEffects = Player->GetStatusEffectComponent())
        {
            StatusEffects->DeactivateStatusEffect(TAG_StatusEffect_Freeze);
        }
    }
    if (Result.bIsDead)
    {
        Player->OnDeadInCombat();
    }
    Player->OnEventDetectedHitType(Damage.DamageOwner.Get(), Damage.DetectedHitType);
    if (Result.Resolve != EDamageResolve::Miss)
    {
        // Entries are weak, so effects that no longer exist are skipped. Only an effect whose
        // ApplyDamageEffect returns true is announced and recorded on the player.
        for (const TWeakObjectPtr<UDamageEffectBase>& Entry : Damage.DamageEffects)
        {
            UDamageEffectBase* Effect = Entry.Get();
            if (Effect && Effect->ApplyDamageEffect(Player))
            {
                Player->OnEventDamageEffectApplied(Effect);
                Player->AppliedDamageEffects.Add(Effect);
            }
        }
    }
    if (Result.Resolve == EDamageResolve::Deflected || Result.Resolve == EDamageResolve::Parried)
    {
        // The deflect charms: qi back and drain-free time for the burning buff.
        Player->OnDeflectWhileBurning();
    }
    switch (Result.Resolve)
    {
    case EDamageResolve::Blocked:
        Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Block);
        break;
    case EDamageResolve::Deflected:
        Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Deflect);
        break;
    case EDamageResolve::Parried:
        Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Parry);
        break;
    // A plain Hit or a Miss ends up here and broadcasts no action.
    default:
        break;
    }
}

// ---- UFSMPlayerAnimMontageState -----------------------------------------------------------------

UFSMPlayerAnimMontageState::UFSMPlayerAnimMontageState()
{
    // The base node raises this type on begin and lowers it on end, so montage states signal
    // combat mode while active unless NotifyTypes is changed.
    NotifyTypes.Add(EPlayerNotifyType::CombatMode);
}

void UFSMPlayerAnimMontageState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // Drops the ended mark of an earlier run, so a reused node does not start out as already
    // finished.
    ClearAnimationEnded();
}

void UFSMPlayerAnimMontageState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (!bStartAnimationOnStart)
    {
        return;
    }
    // An info asset that has a montage wins over the plain AnimMontage. The choice is captured by
    // the callback, so playback follows the same route the transition was started for.
    const bool bUseInfo = AnimMontageInfo && AnimMontageInfo->Montage;
    UAnimMontage* Montage = bUseInfo ? AnimMontageInfo->Montage : AnimMontage;
    // If PlaySerial was 4, this run captures 5. Leaving the state makes it 6, so a transition that
    // completes afterwards finds 5 != 6 and plays nothing.
    const int32 Serial = ++PlaySerial;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        // Nothing can play without a player, so the animation is reported as ended and the state
        // is not left waiting for it. A failed transition below is handled the same way.
        NotifyAnimationEnded();
        return;
    }
    TWeakObjectPtr<UFSMPlayerAnimMontageState> WeakThis(this);
    Player->StartSwordStanceTransition(Montage,
                                       [WeakThis, Serial, bUseInfo](bool bSuccess)
                                       {
                                           UFSMPlayerAnimMontageState* State = WeakThis.Get();
                                           if (!State || State->PlaySerial != Serial)
                                           {
                                               return;
                                           }
                                           if (bSuccess)
                                           {
                                               State->StartAnimation(bUseInfo);
                                           }
                                           else
                                           {
                                               State->NotifyAnimationEnded();
                                           }
                                       });
}

void UFSMPlayerAnimMontageState::StartAnimation(bool bUseInfo)
{
    if (bUseInfo)
    {
        // Passing a null Info makes PlayAnimMontageInfo fall back to AnimMontageInfo. The
        // parameter is a non-const reference to a pointer, so a named variable is needed.
        UAnimMontageInfo* Info = nullptr;
        PlayAnimMontageInfo(Info, FVector::ZeroVector);
    }
    else if (AnimMontage)
    {
        PlayAnimMontage();
    }
}

// A null Montage or a None Section falls back to the node's own value. The values used are stored
// back, so later calls default to them and OnStateEnd stops the montage that was really played.
void UFSMPlayerAnimMontageState::PlayAnimMontage(UAnimMontage* Montage, FName Section)
{
    UAnimMontage* ToPlay = Montage ? Montage : AnimMontage;
    const FName ToSection = Section.IsNone() ? SectionName : Section;
    const ACharacterPlayerBase* Player = GetPlayerCharacter();
    UAnimInstancePlayerBase* AnimInstance = Player ? Player->GetAnimInstancePlayerBase() : nullptr;
    if (!ToPlay || !AnimInstance)
    {
        return;
    }
    AnimMontage = ToPlay;
    SectionName = ToSection;
    // Renewed before Montage_Play, because starting a montage can interrupt the previous one, and
    // its end callback must already see a different ID and be ignored.
    PlayID = FGuid::NewGuid();
    AnimInstance->Montage_Play(ToPlay, PlayRate, EMontagePlayReturnType::MontageLength, 0.0f, true);
    if (!ToSection.IsNone())
    {
        AnimInstance->Montage_JumpToSection(ToSection, ToPlay);
    }
    const FGuid Current = PlayID;
    TWeakObjectPtr<UFSMPlayerAnimMontageState> WeakThis(this);
    FOnMontageEnded Ended = FOnMontageEnded::CreateLambda(
        [WeakThis, Current](UAnimMontage* EndedMontage, bool bInterrupted)
        {
            UFSMPlayerAnimMontageState* State = WeakThis.Get();
            if (State && State->PlayID == Current)
            {
                State->OnAnimationEnded(EndedMontage, bInterrupted);
            }
        });
    // The delegate attaches to the montage's active instance, so this must follow Montage_Play.
    AnimInstance->Montage_SetEndDelegate(Ended, ToPlay);
}

// Info is both input and output: if it is null or has no montage, the caller's pointer is replaced
// with AnimMontageInfo. Returns 0 when there is no player or no info, otherwise whatever
// PlayMontage returns.
float UFSMPlayerAnimMontageState::PlayAnimMontageInfo(UAnimMontageInfo*& Info, const FVector& PushDirection)
{
    if (!Info || !Info->Montage)
    {
        Info = AnimMontageInfo;
    }
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player || !Info)
    {
        return 0.0f;
    }
    if (!SectionName.IsNone())
    {
        // A section set on the node overrides the one in Info, and the change stays on that object
        // after the call. With None, Info keeps its own section.
        Info->SectionName = SectionName;
    }
    CharacterPlayMontageInfo Play;
    Play.MontageInfo = Info;
    Play.PlayRate = PlayRate;
    Play.PlayID = FGuid::NewGuid();
    Play.bIsSkipPreviousMontageEndedEvent = true;
    // The node keeps the same ID it puts in the request, so a later play through either method
    // makes this one's end callback stale.
    PlayID = Play.PlayID;
    const FGuid Current = PlayID;
    TWeakObjectPtr<UFSMPlayerAnimMontageState> WeakThis(this);
    Play.OnEnded.BindLambda(
        [WeakThis, Current](UAnimMontage* EndedMontage, bool bInterrupted)
        {
            UFSMPlayerAnimMontageState* State = WeakThis.Get();
            if (State && State->PlayID == Current)
            {
                State->OnAnimationEnded(EndedMontage, bInterrupted);
            }
        });
    return Player->PlayMontage(Play, PushDirection);
}

void UFSMPlayerAnimMontageState::OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    // Finishing and being interrupted count alike; both mark the animation as ended.
    NotifyAnimationEnded();
}

void UFSMPlayerAnimMontageState::OnStateEnd_Implementation()
{
    // The base call comes first and advances PlaySerial, so no pending transition can start a
    // montage after the stop below.
    Super::OnStateEnd_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (Player && AnimMontage && bStopMontageOnExitState)
    {
        Player->StopAnimMontage(AnimMontage);
    }
}
