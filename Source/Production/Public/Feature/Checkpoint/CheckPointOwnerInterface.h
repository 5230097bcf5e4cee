// UCheckPointOwnerInterface: what the checkpoint component's respawn does to the character that
// owns it beyond moving it (the player, which sits above the checkpoint and implements it). An
// owner that does not implement it is only moved and turned.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class PRODUCTION_API UCheckPointOwnerInterface : public UInterface
{
    DECLARE_CLASS(UCheckPointOwnerInterface, UInterface)
};

class PRODUCTION_API ICheckPointOwnerInterface
{
    DECLARE_INTERFACE(ICheckPointOwnerInterface, UCheckPointOwnerInterface)

    // The qi-drain charm's buffs end with the respawn.
    virtual void ResetQiDrainCharm() = 0;
    // Faces Rotation, and the owner's desired movement follows the new facing.
    virtual void SetActorAndDesireMovementRotation(FRotator Rotation) = 0;
    // The qi saved with the checkpoint.
    virtual void SetQiValue(int32 NewValue) = 0;
};
