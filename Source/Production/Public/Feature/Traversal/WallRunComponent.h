// UWallRunComponent: the player's runs along walls. While activated it looks beside the character
// each tick for a runnable wall (nothing blocking ahead, no ground just below), keeps the wall's
// normal and a running point along it, the wall's side, a short grace after the wall is lost and
// a cooldown after each run, and launches the jump off a running wall. The player's states decide
// when a run begins.
//
// Rules a caller must know:
// - A one-sided AWallRunActor fixes the side of the run whichever trace finds it.
// - The ground check stays as the wall-run state leaves it: off during a run, on after it.
// - Detection runs while bIsActivate is set and the component is not suspended.
// - The tuning comes from the owner's player data row at initialisation; defaults without one.
// - The wall-run jump needs an owner that implements ITraversalOwnerInterface.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/GameCore/Types/FloatVariable.h"

struct FHitResult;

class PRODUCTION_API UWallRunComponent : public UActorComponent
{
    DECLARE_CLASS(UWallRunComponent, UActorComponent)
public:
    UWallRunComponent();
    explicit UWallRunComponent(const FObjectInitializer& ObjectInitializer);

    TArray<ECollisionChannel> WallRunCollisionChannels;
    // Exposed to content; the component does not read it.
    TArray<ECollisionChannel> ObstacleCollisionChannels;
    TArray<ECollisionChannel> GroundCollisionChannels;
    // Whether the component looks for walls to run along.
    bool bIsActivate = false;
    // Exposed to content; the cooldown's own maximum is what the component uses.
    float MaxWallRunCooldown = 0.5f;
    float GroundDetectionLength = 100.0f;
    FVector WallRunNormal = FVector::ZeroVector;
    FVector WallRunPoint = FVector::ZeroVector;
    bool bWallFoundThisTick = false;
    bool bWallOnRight = false;
    bool bGroundCheck = true;
    bool bCanWallRunNow = false;
    double LastWallFoundTime = 0.0;
    float WallRunVelocity = 1000.0f;
    float WallRunLineTrace = 100.0f;
    float WallRunObstacleTraceLength = 100.0f;
    float WallRunObstacleTraceGroundOffset = 50.0f;
    float CanWallRunToleranceThreshold = 0.2f;
    float WallRunJumpHorizontalForce = 2000.0f;
    float WallRunJumpHeightForce = 1.0f;
    float WallRunJumpLimitRadiusFromNormal = 70.0f;
    // Seconds until the next wall run: filled to its maximum after a run, drained by the frame time
    // down to its minimum.
    FloatVariable WallRunCooldown;
    // Set by the wall-run state while the player runs.
    bool bIsWallRunning = false;
    // Set while a floating player holds the detection paused.
    bool bSuspended = false;

    bool CanWallRun() const { return bCanWallRunNow && WallRunCooldown.Value <= WallRunCooldown.MinValue; }
    void StartWallRunDetection() { bIsActivate = true; }
    void StopWallRunDetection() { bIsActivate = false; }
    void SetGroundCheckEnabled(bool bEnabled) { bGroundCheck = bEnabled; }
    void ActivateWallRunCooldown() { WallRunCooldown.ResetValue(true); }
    void Suspend() { bSuspended = true; }
    void Resume() { bSuspended = false; }
    bool IsWallOnRight() const { return bWallOnRight; }
    // The same side, as the anim instance reads it.
    bool IsWallRunRight() const { return bWallOnRight; }
    // Along the wall in the running direction: s x (up x normal), s = +1 for a wall on the right.
    FVector GetWallRunDirection() const;
    float GetWallRunVelocity() const { return WallRunVelocity; }
    FVector GetWallRunPoint() const { return WallRunPoint; }
    // The jump off the running wall: between the facing and the wall's normal, steered by the
    // input (never backwards, mirrored off the wall, at most the limit angle from the normal).
    void LaunchWallRunJump();
    void LoadConfig();

    void InitializeComponent() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void Detect(float DeltaTime);
    bool TraceRightWall(const FVector& Start, const FVector& Offset, const FVector& Facing);
    bool TraceLeftWall(const FVector& Start, const FVector& Offset);
    // Keeps a found wall: its side (a one-sided AWallRunActor's own, else bRightSide), normal and point.
    void KeepWall(const FHitResult& Hit, bool bRightSide);
};
