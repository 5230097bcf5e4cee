// UCheckPointComponent: the player's respawn points: where the player comes back after death
// and after a fall. The checkpoint save of the game instance sets both.
//
// Rules a caller must know: the component sits below the player, so Respawn reaches its owner
// through the owner's reflected operations (ResetQiDrainCharm, SetActorAndDesireMovementRotation,
// SetQiValue, ResetHitPoint, SetHitPoint); an owner without one skips that step.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

class PRODUCTION_API UCheckPointComponent : public UActorComponent
{
    DECLARE_CLASS(UCheckPointComponent, UActorComponent)
public:
    FVector SpawnLocation = FVector::ZeroVector;
    FRotator SpawnRotation = FRotator::ZeroRotator;
    FVector FallingSpawnLocation = FVector::ZeroVector;
    FRotator FallingSpawnRotation = FRotator::ZeroRotator;

    void UpdateSpawnLocation(const FVector& Location) { SpawnLocation = Location; }
    void UpdateSpawnRotation(const FRotator& Rotation) { SpawnRotation = Rotation; }
    void UpdateFallingSpawnLocation(const FVector& Location) { FallingSpawnLocation = Location; }
    void UpdateFallingSpawnRotation(const FRotator& Rotation) { FallingSpawnRotation = Rotation; }

    // Percent of the maximum hit points a falling respawn costs.
    float HealthPenaltyPercentile = 0.0f;
    // Moves the owner to the respawn point (the falling one when asked) and restores it: full hit
    // points and the checkpoint's qi after an ordinary respawn, the fall's penalty (never below 1
    // hit point) after a falling one. Nothing without a game instance.
    void Respawn(bool bRespawnToFallingRespawnPoint);
};
