// The ignite skills: the player's equipped finishers, paid with ignite stacks (spent by the ignite
// notify of the montage, not here).
//
// UFSMIgniteAttackTransition admits the player when it can pay the selected skill and holds a
// stack, the skill's tag matches SkillTagQuery (when set) and it is not falling (unless the level
// may be performed in the air).
//
// UFSMPlayerIgniteSkillState plays one montage of the skill. The combo transition leads from the
// state back into itself; each entry of such a chain plays the next montage of the list the chain's
// first entry chose. UFSMPlayerIgniteSkillComboTransition takes the first press of its input while
// the state has a next montage: inside a skill-attack window it chains, outside it the chance is
// used up.
//
// UFSMPlayerAutoComboIgniteSkillState plays the whole list in one state; with bEndIfNoHit a
// montage without a landed hit ends it once PlayMontageAtLeast montages played (the last montage
// still plays with bAlwaysPlayLastMontage).
//
// Rules a caller must know:
// - The list is the level's ExtraMontages when its checker accepts the player, else Montages; an
//   empty list or a missing skill ends the state at once (logged).
// - Falling is ignored while either state runs (an own UNotifyIgnoreFalling on the player).
// - Hits resolved as Miss or DodgePerfect do not count as landed.
#pragma once

#include "CoreMinimal.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/PlayerFSM/FSMPlayerTransitionBase.h"
#include "GameplayTagQuery.h"

class UNotifyIgnoreFalling;
class UIgniteSkillInfo;
struct DamageResult;

class PRODUCTION_API UFSMIgniteAttackTransition : public UFSMInputTransition
{
    DECLARE_CLASS(UFSMIgniteAttackTransition, UFSMInputTransition)
public:
    FGameplayTagQuery SkillTagQuery;

    bool CheckAdditionalCondition() const override;

protected:
    bool CanEnterTransition_Implementation() const override;
};

// What both ignite states share: the player, the falling notify, the hit flag and the handlers
// of the player's damage results and animation recovery.
class PRODUCTION_API UFSMPlayerIgniteSkillStateBase : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerIgniteSkillStateBase, UFSMPlayerAnimMontageState)
public:
    UFSMPlayerIgniteSkillStateBase();

    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;
    UNotifyIgnoreFalling* IgnoreFallingNotify = nullptr;

    void OnDamageResult(const DamageResult& Result);
    virtual void OnAnimationRecovery() {}

    bool HasHit() const { return bHasHit; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

    // Registers the falling notify; false (and the animation ends) without the player.
    bool BeginSkill();
    void BindHitHandlers();
    void UnbindHitHandlers();
    // Combat mode and the skill's release event.
    void ReleaseSkill(UIgniteSkillInfo* Skill);

    bool bHasHit = false;

private:
    FName SavedSectionName;
};

class PRODUCTION_API UFSMPlayerIgniteSkillState : public UFSMPlayerIgniteSkillStateBase
{
    DECLARE_CLASS(UFSMPlayerIgniteSkillState, UFSMPlayerIgniteSkillStateBase)
public:
    void OnAnimationRecovery() override;

    int32 GetMontageIndex() const { return MontageIndex; }
    bool HasNextMontage() const { return bHasNextMontage; }

    // The montage list kept from the first montage of the chain.
    TArray<UAnimMontage*> ChainMontages;

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    int32 MontageIndex = -1;
    bool bHasNextMontage = false;
};

class PRODUCTION_API UFSMPlayerIgniteSkillComboTransition : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMPlayerIgniteSkillComboTransition, UFSMPlayerTransitionBase)
public:
    UFSMPlayerIgniteSkillComboTransition();

    EPlayerInputAction InputAction = EPlayerInputAction::Attack;

    void OnTriggerred(const FInputActionInstance& Instance);
    void OnNotifySkillAttackWindowAdded(UAnimNotifyState* NotifyState);
    void OnNotifySkillAttackWindowRemoved(UAnimNotifyState* NotifyState);

    bool IsTriggered() const { return bTriggered; }
    bool IsInWindow() const { return bInWindow; }

protected:
    void OnRootStateMachineStart_Implementation() override;
    void OnRootStateMachineStop_Implementation() override;
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;
    bool CanEnterTransition_Implementation() const override { return bTriggered; }

private:
    TWeakObjectPtr<ACharacterPlayerBase> BoundPlayer;
    bool bTriggered = false;
    bool bInWindow = false;
    FInputHandlerId InputHandle;
};

class PRODUCTION_API UFSMPlayerAutoComboIgniteSkillState : public UFSMPlayerIgniteSkillStateBase
{
    DECLARE_CLASS(UFSMPlayerAutoComboIgniteSkillState, UFSMPlayerIgniteSkillStateBase)
public:
    bool bEndIfNoHit = false;
    int32 PlayMontageAtLeast = 1;
    bool bAlwaysPlayLastMontage = false;

    void OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted) override;
    void OnAnimationRecovery() override;

    int32 GetMontageIndex() const { return MontageIndex; }

    // The montage list of this activation.
    TArray<UAnimMontage*> Montages;

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    // Plays the last montage when bAlwaysPlayLastMontage and it was not reached; false otherwise.
    bool PlayLastMontage();
    void PlayAt(int32 Index);

    int32 MontageIndex = -1;
};
