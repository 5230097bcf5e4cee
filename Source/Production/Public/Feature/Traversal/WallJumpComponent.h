// UWallJumpComponent: the player's jumps off walls. While detection is on it traces ahead of the
// character each tick for a jumpable wall (not one it just kicked off, never close above ground),
// keeps the wall's impact point and normal, runs a short cooldown after each kick-off, and
// computes and launches the kick-off. The wall-jump state drives it.
//
// Rules a caller must know:
// - A wall of an AWallRunActor counts only while its bCanWallJump is set.
// - Detection runs from StartWallDetection until StopWallDetection; the wall found is forgotten
//   one tick after it stops. Suspend pauses the detection without changing its switch.
// - The tuning comes from the owner's player data row at initialisation; defaults without one.
// - Directions and launches need an owner that implements ITraversalOwnerInterface.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/EngineTypes.h"
#include "Feature/GameCore/Types/FloatVariable.h"
#include "UObject/WeakObjectPtr.h"

class UPrimitiveComponent;
struct FHitResult;

class PRODUCTION_API UWallJumpComponent : public UActorComponent
{
    DECLARE_CLASS(UWallJumpComponent, UActorComponent)
public:
    UWallJumpComponent();
    explicit UWallJumpComponent(const FObjectInitializer& ObjectInitializer);

    float WallJumpHorizontalForce = 2000.0f;
    float WallJumpHeightForce = 1.0f;
    float LineTraceLength = 200.0f;
    float OuterDegree = 45.0f;
    float InnerDegree = 30.0f;
    float WallJumpGroundDetectionLength = 80.0f;
    TArray<ECollisionChannel> CollisionChannels;
    TArray<ECollisionChannel> GroundCollisionChannels;
    TWeakObjectPtr<AActor> DetectedWallActor;
    TWeakObjectPtr<AActor> PreviousWallActor;
    FVector WallImpactNormal = FVector::ZeroVector;
    FVector WallImpactPoint = FVector::ZeroVector;
    // Seconds until the next wall jump: filled to its maximum by a launch, drained by the frame
    // time down to its minimum.
    FloatVariable WallJumpCooldown;
    bool bDetectingWall = false;
    // The ground's object types, built from GroundCollisionChannels at begin play.
    FCollisionObjectQueryParams GroundObjectQuery;
    // Set while a floating player holds the detection paused.
    bool bSuspended = false;

    bool CanWallJump() const;
    void ActivateWallJumpCoolDown() { WallJumpCooldown.ResetValue(true); }
    // One detection pass (every tick while detecting, and once when detection starts).
    void UpdateDetectingWallOverlapActor();
    void TraceLine(const FVector& PlayerLocation, const FVector& Direction, bool& bIsHit,
                   FHitResult& HitResult) const;
    // Whether Location's height lies within SpecificComponent's bounds, both ends included; false
    // without the component or with bounds of a negative X or Y extent.
    bool IsHeightFeetOverlapOtherComponent(const UPrimitiveComponent* SpecificComponent,
                                           const FVector& Location) const;
    // With bReset the remembered and the detected wall and the stored point and normal are cleared.
    void StartWallDetection(bool bReset);
    void StopWallDetection() { bDetectingWall = false; }
    void Suspend() { bSuspended = true; }
    void Resume() { bSuspended = false; }
    FVector GetWallImpactPoint() const { return WallImpactPoint; }
    FVector GetWallImpactNormal() const { return WallImpactNormal; }
    // The detected wall is not found again until detection restarts with the reset.
    void RememberJumpedWall() { PreviousWallActor = DetectedWallActor; }
    // The kick-off direction: the wall's own, else the camera-turned input (mirrored off the
    // wall when it points into it), else along the normal near it or the approach reflected.
    FVector ComputeWallJumpDirection() const;
    // Velocity (X and Y of Direction x WallJumpHorizontalForce, WallJumpHeightForce), then the
    // cooldown is filled.
    void LaunchWallJump(const FVector& Direction);

    void InitializeComponent() override;
    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void LoadConfig();
};
