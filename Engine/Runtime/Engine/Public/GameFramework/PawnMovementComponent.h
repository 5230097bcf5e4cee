// UPawnMovementComponent: the movement component of a pawn; takes the pawn's movement input.
#pragma once

#include "GameFramework/NavMovementComponent.h"

// Ties movement to a pawn: input enters through AddInputVector and leaves through
// ConsumeInputVector, while the class declares no vector field of its own.
class APawn;

class ENGINE_API UPawnMovementComponent : public UNavMovementComponent
{
    DECLARE_CLASS(UPawnMovementComponent, UNavMovementComponent)
public:
    void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;
    APawn* GetPawnOwner() const { return PawnOwner; }
    virtual void AddInputVector(FVector WorldVector, bool bForce = false);
    FVector GetPendingInputVector() const;
    FVector GetLastInputVector() const;
    FVector ConsumeInputVector();
    virtual bool IsMoveInputIgnored() const;

protected:
    // Starts null, so GetPawnOwner can return null and its callers must check.
    NOT_OWNED APawn* PawnOwner = nullptr;
};
