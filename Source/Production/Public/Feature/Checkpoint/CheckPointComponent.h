// UCheckPointComponent: the player's respawn points: where the player comes back after death
// and after a fall. Checkpoint boxes, healing spots and the game instance's checkpoint save set
// them through the four Update setters.
//
// Rules a caller must know:
// - Begin play puts both points where the owning character stands (origin and no rotation
//   without a root component); an owner that is not a character keeps the defaults.
// - The component sits below the player, so Respawn reaches the player-only steps (the qi-drain
//   charm's reset, the desired movement's turn, the saved qi) through ICheckPointOwnerInterface;
//   an owner that does not implement it is only moved and turned. Hit points, the camera's
//   rotate-behind controller and the currency component are found on the owner directly.
// - An ordinary respawn before any checkpoint was taken keeps the qi the player has.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

class ACharacterBase;

class PRODUCTION_API UCheckPointComponent : public UActorComponent
{
    DECLARE_CLASS(UCheckPointComponent, UActorComponent)
public:
    // The turn of the view behind the player after a respawn.
    static constexpr float RespawnCameraRotateSpeed = 1000.0f;
    static constexpr float RespawnCameraInputThreshold = 10.0f;

    FVector SpawnLocation = FVector::ZeroVector;
    FRotator SpawnRotation = FRotator::ZeroRotator;
    FVector FallingSpawnLocation = FVector::ZeroVector;
    FRotator FallingSpawnRotation = FRotator::ZeroRotator;
    // Percent of the maximum hit points a falling respawn costs.
    float HealthPenaltyPercentile = 0.0f;

    void UpdateSpawnLocation(const FVector& NewSpawnLocation) { SpawnLocation = NewSpawnLocation; }
    void UpdateSpawnRotation(const FRotator& NewSpawnRotation) { SpawnRotation = NewSpawnRotation; }
    void UpdateFallingSpawnLocation(const FVector& NewSpawnLocation)
    {
        FallingSpawnLocation = NewSpawnLocation;
    }
    void UpdateFallingSpawnRotation(const FRotator& NewSpawnRotation)
    {
        FallingSpawnRotation = NewSpawnRotation;
    }

    // Moves the owner to the respawn point (the falling one when asked), turns the view behind
    // it and restores it: the checkpoint's qi and full hit points after an ordinary respawn, the
    // fall's penalty (never below 1 hit point) after a falling one; the currencies come back from
    // the character progression unless it is a temporary one. Nothing without a game instance.
    void Respawn(bool bRespawnToFallingRespawnPoint);
    // Full hit points on the owning character.
    void ResetHealth();
    // The fall's penalty alone: max(max hit points x percentile / 100, 0) off, never below 1.
    void ProcessHealthPenalty();

    void BeginPlay() override;

private:
    ACharacterBase* GetOwnerCharacter() const;
    void TurnCameraBehind() const;
};
