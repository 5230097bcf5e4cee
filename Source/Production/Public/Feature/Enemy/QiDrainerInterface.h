// UQiDrainerInterface: what an enemy asks of the character that takes qi from it, by draining it
// or by killing it (the player, which sits above the enemies and implements it). An enemy whose
// player does not implement it opens no drain, and its drain and its death give no qi (a drain
// that sets no heal of its own then heals nothing).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class ACharacterAIBase;

class PRODUCTION_API UQiDrainerInterface : public UInterface
{
    DECLARE_CLASS(UQiDrainerInterface, UInterface)
};

class PRODUCTION_API IQiDrainerInterface
{
    DECLARE_INTERFACE(IQiDrainerInterface, UQiDrainerInterface)

    // Whether the drainer may drain Enemy now (the enemy's drain opening asks before it opens).
    virtual bool CanQiDrainTarget(ACharacterAIBase* Enemy) const = 0;
    // The drainer's state machine is in its qi-drain state.
    virtual bool IsDrainingQi() const = 0;
    // What a finished drain heals when the drained enemy does not set its own heal.
    virtual float GetQiDrainHealDefault() const = 0;
    // The qi a finished drain gives.
    virtual void AddQi(int32 Amount) = 0;
    // The qi a kill gives, told once for each enemy the drainer killed.
    virtual void AddQiByEnemyDead() = 0;
};
