// UFSMPlayerHeavyAttackComboState: the heavy attack of a combo; the chooser's heavy-attack montage.
// UFSMPlayerHeavyChargeTransition: an input transition taken only while the player's heavy attack
// charges (its charge state is at least Progressing).
#pragma once

#include "CoreMinimal.h"
#include "Feature/PlayerFSM/Attack/FSMPlayerComboAttackStateBase.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

class PRODUCTION_API UFSMPlayerHeavyAttackComboState : public UFSMPlayerComboAttackStateBase
{
    DECLARE_CLASS(UFSMPlayerHeavyAttackComboState, UFSMPlayerComboAttackStateBase)
public:
    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;

    EFSMPlayerStateType GetPlayerStateType() const override { return EFSMPlayerStateType::HeavyAttack; }
    UAnimMontageInfo* GetAnimMontage() const override;

protected:
    void OnStateInitialized_Implementation() override;
};

class PRODUCTION_API UFSMPlayerHeavyChargeTransition : public UFSMInputTransition
{
    DECLARE_CLASS(UFSMPlayerHeavyChargeTransition, UFSMInputTransition)
public:
    bool CheckAdditionalCondition() const override;
};
