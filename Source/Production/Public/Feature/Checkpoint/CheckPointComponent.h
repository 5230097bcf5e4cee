// UCheckPointComponent: the player's respawn points: where the player comes back after death
// and after a fall. The checkpoint save of the game instance sets both.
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
};
