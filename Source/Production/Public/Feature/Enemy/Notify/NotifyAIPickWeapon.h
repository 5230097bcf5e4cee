// UNotifyAIPickWeapon: a montage moment at which an enemy with an empty left hand picks up the
// nearest pickable weapon lying within PickRadius (object types TraceQueries) that it may pick.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class APickableWeapon;
class ACharacterAIBase;

class PRODUCTION_API UNotifyAIPickWeapon : public UAnimNotify
{
    DECLARE_CLASS(UNotifyAIPickWeapon, UAnimNotify)
public:
    TArray<ECollisionChannel> TraceQueries;
    // World units around the enemy.
    float PickRadius = 50.0f;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;

    // The strictly nearest weapon in reach that the enemy may pick; null when there is none.
    APickableWeapon* FindNearestPickableWeapon(const ACharacterAIBase& Enemy) const;
};
