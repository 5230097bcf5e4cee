// UBodyPartCutComponent: severs an enemy's head, arms or legs on finishing hits and puts them back
// when the enemy is reset.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/EnemyTypes.h"

class PRODUCTION_API UBodyPartCutComponent : public UActorComponent
{
    DECLARE_CLASS(UBodyPartCutComponent, UActorComponent)
public:
    // False for None or a part already cut.
    bool CutBodyPart(EBodyPart Part);
    void ResetBodyParts();
    bool IsBodyPartCut(EBodyPart Part) const;

private:
    uint8 CutParts = 0;
};
