// UCharacterMovementComponentBase: the character movement of the game's characters: root motion
// scaled apart horizontally and vertically, and a ground test on configurable channels.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/Transform.h"

class PRODUCTION_API UCharacterMovementComponentBase : public UCharacterMovementComponent
{
    DECLARE_CLASS(UCharacterMovementComponentBase, UCharacterMovementComponent)
public:
    TArray<ECollisionChannel> GroundCollisionChannels;
    float GroundDetectedLength = 100.0f;
    float HorizontalRootMotionScale = 1.0f;
    float VerticalRootMotionScale = 1.0f;

    TArray<ECollisionChannel> GetGroundCollisionChannels() const { return GroundCollisionChannels; }
    // Ground below the feet within GroundDetectedLength, ignoring the owner.
    bool IsOnGround() const;
    bool IsOnGroundByLocation(const FVector& TraceStartPosition, float NewGroundDetectedLength) const;
    // From the feet + offset over the length, or from the updated component + offset, whose height
    // above the feet lengthens the test.
    bool IsOnGroundByOffset(const FVector& TraceStartOffset, bool bIsUseFeedLocation,
                            bool OverrideGroundDetectedLength, float NewGroundDetectedLength) const;
    FVector GetFeetLocation() const;
    // Moves the character by InVelocity over DeltaSeconds now, sliding along what it hits.
    void MoveSmooth(const FVector& InVelocity, float DeltaSeconds);
    // Moves and turns the character by a root-motion step given in its own frame.
    void SimulateRootMotion(float DeltaSeconds, const FTransform& LocalRootMotionTransform);

    FVector ConstrainAnimRootMotionVelocity(const FVector& RootMotionVelocity,
                                            const FVector& CurrentVelocity) const override;
};
