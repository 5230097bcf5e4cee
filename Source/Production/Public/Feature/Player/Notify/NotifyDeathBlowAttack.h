// UNotifyDeathBlowAttack: the player's death blow on the enemy it stands on. The blow goes
// straight to the enemy's damage entry (no attack trace, no hit-once list), with the guard damage
// of the enemy's whole guard times the player's death-blow multiplier for the enemy's rank.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DamageCalculation.h"

class ACharacterAIBase;
class ACharacterPlayerBase;

class PRODUCTION_API UNotifyDeathBlowAttack : public UAnimNotify
{
    DECLARE_CLASS(UNotifyDeathBlowAttack, UAnimNotify)
public:
    ::DamageCalculation DamageCalculation;

    // The blow's calculation against Enemy.
    ::DamageCalculation MakeCalculation(const ACharacterPlayerBase& Player,
                                        const ACharacterAIBase& Enemy) const;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
