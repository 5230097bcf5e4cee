// The enemy's reactions after it blocked a hit with its guard (UFSMAIBlockState), took it on its
// shield (UFSMAIShieldBlockState) or lost its shield (UFSMAIShieldBreakState), and the transition
// that enters the block state on a Blocked result (UFSMAIBlockTransition). The states animate the
// reaction of the enemy's last taken damage and push the enemy back; further hits take the
// default resolution.
//
// Rules a caller must know:
// - A state without a montage for the hit logs it and reports its animation ended at once.
// - Shield reactions do not turn the enemy toward the attacker inside a temporary special shield.
// - The block transition is taken at once on a Blocked result, unless the enemy was trying to
//   deflect or parry and bBlockWhileTryingToDeflectOrParry is off; it never evaluates on its own.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Enemy/FSM/FSMAIDamageResultTransition.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UFSMAIBlockState : public UFSMAIStateNodeBase, public IPlayAnimationState
{
    DECLARE_CLASS(UFSMAIBlockState, UFSMAIStateNodeBase)
public:
    TWeakObjectPtr<ACharacterAIBase> AICharacter;

    // The block montage ended: the state's animation ended.
    void OnBlockAnimationEnd();

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;

private:
    // Only the end of the latest block montage counts.
    uint32 PlaySerial = 0;
};

class PRODUCTION_API UFSMAIShieldBlockState : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIShieldBlockState, UFSMAIAnimMontageState)
protected:
    void OnStateInitialized_Implementation() override;

private:
    TWeakObjectPtr<ACharacterAIBase> Enemy;
};

class PRODUCTION_API UFSMAIShieldBreakState : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIShieldBreakState, UFSMAIAnimMontageState)
protected:
    void OnStateInitialized_Implementation() override;
};

class PRODUCTION_API UFSMAIBlockTransition : public UFSMAIDamageResultTransition
{
    DECLARE_CLASS(UFSMAIBlockTransition, UFSMAIDamageResultTransition)
public:
    bool bBlockWhileTryingToDeflectOrParry = false;

    bool AcceptsResult(const DamageResult& Result) const override;
};
