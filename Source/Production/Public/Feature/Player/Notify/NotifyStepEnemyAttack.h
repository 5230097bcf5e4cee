// UNotifyStepEnemyAttack: the player's stomp on the enemy it steps on. The enemy receives a
// UCommandGettingStepAttack through its OnExecuteCommand, carrying a copy of DamageCalculation:
// with the passive "Passive_PSV_C_1_2" its guard damage is scaled by the passive's value,
// without it (or without a skill manager) the stomp deals no hit-point damage.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DamageCalculation.h"

class ACharacterPlayerBase;
class UCommandGettingStepAttack;

class PRODUCTION_API UNotifyStepEnemyAttack : public UAnimNotify
{
    DECLARE_CLASS(UNotifyStepEnemyAttack, UAnimNotify)
public:
    static constexpr const TCHAR* StompPassiveRowName = TEXT("Passive_PSV_C_1_2");

    ::DamageCalculation DamageCalculation;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;

    // The command the player's stomp sends (the player as instigator, the calculation adjusted
    // by the passive).
    UCommandGettingStepAttack* MakeCommand(ACharacterPlayerBase& Player) const;
};
