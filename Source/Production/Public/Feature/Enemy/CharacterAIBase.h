// ACharacterAIBase: the base of every enemy character: its rank, guard, reactions and the brain
// that drives it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/EnemyTypes.h"

class ACharacterAIBase : public ACharacterBase
{
    DECLARE_CLASS(ACharacterAIBase, ACharacterBase)
public:
    ACharacterAIBase();
    explicit ACharacterAIBase(const FObjectInitializer& ObjectInitializer);

    // Switches the actor, then gives it a controller when activated (when it has none and names
    // an AI controller class) or detaches and destroys its controller when deactivated.
    void SetPoolActive(bool bNewActive) override;

    // The enemy's rank as edited on the character.
    EEnemyRank EnemyRank = EEnemyRank::General;
};
