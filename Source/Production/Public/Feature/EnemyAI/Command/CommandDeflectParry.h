// The commands that set an enemy up to answer the player's next attack: deflect it, parry it, or
// wait for the player's counter after a parry.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UCommandDeflectParryBase : public UCommandBase
{
    DECLARE_CLASS(UCommandDeflectParryBase, UCommandBase)
public:
    // Hits carrying any of these tags are deflected, those carrying any parry tag parried.
    FGameplayTagContainer DeflectHitTags;
    FGameplayTagContainer ParryHitTags;
};

class PRODUCTION_API UCommandDeflect : public UCommandDeflectParryBase
{
    DECLARE_CLASS(UCommandDeflect, UCommandDeflectParryBase)
};

class PRODUCTION_API UCommandParry : public UCommandDeflectParryBase
{
    DECLARE_CLASS(UCommandParry, UCommandDeflectParryBase)
public:
    // The answer is given only inside a parry-window notify of the enemy's montage.
    bool bUseParryWindow = false;
    bool bDoParryTimeDilation = false;
};

class PRODUCTION_API UCommandWaitForParryCounter : public UCommandBase
{
    DECLARE_CLASS(UCommandWaitForParryCounter, UCommandBase)
public:
    // Seconds to wait; 0 or less waits until something else ends the wait.
    float WaitTime = 0.0f;
};
