// UFSMPlayerStateNodeBase: the base of every player state. Its initialise binds the state's hit
// handler to the player's get-hit event and sets the player's state type (so the type changes
// before the new state's begin); its begin applies the player flags the state asks for; its end
// releases the notify counters it raised; its shutdown unbinds the hit handler.
//
// UFSMPlayerAnimMontageState: a player state that plays one animation. Its begin asks the
// sword-stance component first and plays on success; on failure the animation counts as ended.
// Callbacks of a request or a play the state has since replaced (or ended) are ignored.
//
// Rules a caller must know:
// - A context that is not the player skips every player step; no hit handler is bound then.
// - Notify counters are raised once per entry of NotifyTypes at begin and lowered, never below
//   0, at end.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/StateMachine/FSMStateNodeBase.h"
#include "Feature/StateMachine/PlayAnimationState.h"
#include "Misc/Guid.h"

class ACharacterPlayerBase;
class UAnimMontage;
class UAnimMontageInfo;
class UInputBufferComponent;
struct FHitResult;

class PRODUCTION_API UFSMPlayerStateNodeBase : public UFSMStateNodeBase
{
    DECLARE_CLASS(UFSMPlayerStateNodeBase, UFSMStateNodeBase)
public:
    TArray<FName> StateTags;
    bool bIsShowPlayerHUD = false;
    bool bUseInAirCollisionProfile = false;
    bool bRetainHeavyCharging = false;
    bool bClearSoftLockTarget = false;
    bool bRetainSprinting = false;
    bool bRetainDodgeCount = false;
    TArray<EPlayerNotifyType> NotifyTypes;
    bool bCancelHitStop = false;

    virtual EFSMPlayerStateType GetPlayerStateType() const { return EFSMPlayerStateType::Idle; }
    // True forbids input transitions on the action out of this state.
    virtual bool IsInputActionBlocked(EPlayerInputAction Action) const;
    // True lets an input transition on the action leave this state at once.
    virtual bool IsInputActionFullyCancelable(EPlayerInputAction Action) const;
    // True when a light attack entered from this state starts with its charge attack (a dodge
    // that carried an interrupted charge answers it); false here.
    virtual bool IsRepeatAttackPending() const { return false; }
    virtual void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                               DamageResult& Result);

    ACharacterPlayerBase* GetPlayerCharacter() const;
    UInputBufferComponent* GetInputBufferComponent() const;
    // The player's get-hit event calls it on the active state.
    void OnPlayerGetHit(const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result);

    int32 GetPlaySerial() const { return PlaySerial; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

    int32 PlaySerial = 0;

private:
    FDelegateHandle GetHitHandle;
};

class PRODUCTION_API UFSMPlayerAnimMontageState : public UFSMPlayerStateNodeBase, public IPlayAnimationState
{
    DECLARE_CLASS(UFSMPlayerAnimMontageState, UFSMPlayerStateNodeBase)
public:
    UFSMPlayerAnimMontageState();

    EFSMPlayerStateType StateType = EFSMPlayerStateType::Idle;
    UAnimMontage* AnimMontage = nullptr;
    UAnimMontageInfo* AnimMontageInfo = nullptr;
    FName SectionName;
    float PlayRate = 1.0f;
    bool bStartAnimationOnStart = true;
    bool bStopMontageOnExitState = false;

    EFSMPlayerStateType GetPlayerStateType() const override { return StateType; }
    void SetStateType(EFSMPlayerStateType InStateType) { StateType = InStateType; }

    // Plays Montage (or AnimMontage) from Section (or SectionName) on the player's anim instance.
    virtual void PlayAnimMontage(UAnimMontage* Montage = nullptr, FName Section = NAME_None);
    // The montage ended (blended out or interrupted) while it was still this state's play.
    virtual void OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted);
    // Plays the info (or AnimMontageInfo) through the character's montage component; the info
    // chosen is written back. The played length, 0 without a player.
    float PlayAnimMontageInfo(UAnimMontageInfo*& Info, const FVector& PushDirection);

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    void StartAnimation(bool bUseInfo);
    FGuid PlayID;
};
