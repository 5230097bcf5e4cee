// UCommandGettingStepAttack: the player stepped on the enemy (the stomp of a step-attack montage).
// The enemy's getting-step-attack reaction takes it, with the hit the stomp deals when it carries
// a calculation.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;

class PRODUCTION_API UCommandGettingStepAttack : public UCommandBase
{
    DECLARE_CLASS(UCommandGettingStepAttack, UCommandBase)
public:
    // The player who steps on the enemy.
    TWeakObjectPtr<ACharacterBase> Instigator;
    // Whether the enemy should take the hit of DamageCalculation.
    bool bHasDamageCalculation = false;
    ::DamageCalculation DamageCalculation;
};
