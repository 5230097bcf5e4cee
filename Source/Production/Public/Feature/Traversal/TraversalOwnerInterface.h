// UTraversalOwnerInterface: what the wall-jump and wall-run components ask of the character that
// carries them (the player implements it): its tuning row, its stick input, its camera's facing and a way to
// turn it and its desired movement. An owner without it is not steered: the components then answer zero
// directions and launch nothing.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;
struct PlayerDataTable;

class PRODUCTION_API UTraversalOwnerInterface : public UInterface
{
    DECLARE_CLASS(UTraversalOwnerInterface, UInterface)
};

class PRODUCTION_API ITraversalOwnerInterface
{
    DECLARE_INTERFACE(ITraversalOwnerInterface, UTraversalOwnerInterface)

    // The row name of the owner's tuning in the player data table.
    virtual FName GetTraversalConfigID() const = 0;
    // The movement input, X forward and Y right.
    virtual FVector2D GetTraversalInputMovement() const = 0;
    // The world rotation of the owner's camera; zero without a camera.
    virtual FRotator GetTraversalCameraRotation() const = 0;
    // Turns the owner and its desired movement to Rotation.
    virtual void FaceTraversalRotation(const FRotator& Rotation) = 0;

    // The tuning row of an owner that implements the interface; null without the interface, the
    // character configuration or the row.
    static const PlayerDataTable* FindTraversalRow(const AActor* Owner);
};
