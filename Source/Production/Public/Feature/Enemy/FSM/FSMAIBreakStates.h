// The enemy's reactions to the heavier outcomes of a hit: UFSMAIGuardBreak and
// UFSMAIGuardBreakInAir (its guard points ran out), UFSMAIPoiseBreak (its poise broke) and
// UFSMAIStunState (a hit's stun runs), with the transitions that watch a broken poise
// (UFSMAIPoiseBreakTransition) and a running stun (UFSMAIStunTransition).
//
// Rules a caller must know:
// - A guard break counts against the enemy's guard-break limit, opens it to qi drain, fires its
//   OnGuardBreakEvent and suspends its poise until the state ends.
// - A guard break's chooser montage wins over the asset lookup; one that brings its own push
//   configuration gets no push-back from the state.
// - A guard break in the air without a start montage sets bTransitionToGuardBreak (content leaves
//   for the ground guard break) and waits for that.
// - A poise break's end starts the poise recovery (a cooldown of 0 refills the poise at once).
// - A reaction with nothing to play (no guard-break, poise-break or stun montage) logs it and ends
//   at once.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Enemy/FSM/FSMAIHurtStates.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class UAnimMontageInfo;

class PRODUCTION_API UFSMAIGuardBreak : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIGuardBreak, UFSMAIAnimMontageState)
public:
    UFSMAIGuardBreak();

    TWeakObjectPtr<ACharacterAIBase> AICharacter;

    // The chooser montage's end (a montage other than the chooser's is ignored), else the state's.
    void OnMontageEnd(UAnimMontage* Montage, bool bInterrupted);
    UAnimMontageInfo* GetChooserData() const { return ChooserData; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    NOT_OWNED UAnimMontageInfo* ChooserData = nullptr;
};

class PRODUCTION_API UFSMAIGuardBreakInAir : public UFSMAIInAirBase
{
    DECLARE_CLASS(UFSMAIGuardBreakInAir, UFSMAIInAirBase)
public:
    TWeakObjectPtr<ACharacterAIBase> AICharacter;
    // No in-air start montage: the ground guard break should take over.
    bool bTransitionToGuardBreak = false;

    InAirMontageInfo PickInAirMontage() override;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
    bool EndsWithoutStartMontage() const override { return false; }
};

class PRODUCTION_API UFSMAIPoiseBreak : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIPoiseBreak, UFSMAIAnimMontageState)
public:
    UFSMAIPoiseBreak();

    TWeakObjectPtr<ACharacterAIBase> AICharacter;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMAIStunState : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIStunState, UFSMAIAnimMontageState)
public:
    UFSMAIStunState();

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;

private:
    void EndWhenTheStunIsOver();

    // No montage to play: the state lasts as long as the enemy's stun.
    bool bHoldsForTheStun = false;
};

class PRODUCTION_API UFSMAIPoiseBreakTransition : public UFSMAITransitionBase
{
    DECLARE_CLASS(UFSMAIPoiseBreakTransition, UFSMAITransitionBase)
protected:
    bool CanEnterTransition_Implementation() const override;
    void OnTransitionInitialized_Implementation() override;
};

class PRODUCTION_API UFSMAIStunTransition : public UFSMAITransitionBase
{
    DECLARE_CLASS(UFSMAIStunTransition, UFSMAITransitionBase)
protected:
    bool CanEnterTransition_Implementation() const override;
};
