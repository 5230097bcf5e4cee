// UPlayerCharacterMovementComponent: the player character's movement. It holds three sets of jump
// and air-control values (walk, sprint, stepping off an enemy's head) that the player's action
// states switch between, and can run the falling physics at a rate that ignores the player's own
// time dilation while aim bullet time slows the player.
//
// Rules a caller must know:
// - The three sets are overwritten from the owner's player data row when the component is
//   initialised (row named by the owner's CharacterConfigID); without a row the defaults stay.
//   Either way the walk set is applied then.
// - Applying a set writes the engine's jump Z velocity (scaled by the ratio), maximum walk speed
//   (the limit of horizontal falling speed) and the three air-control values.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/GameCore/Types/PlayerTypes.h"

enum class EPlayerMovementMode : uint8
{
    Walk = 0,
    Sprint = 1,
    StepOnEnemy = 2,
};
DECLARE_ENUM(EPlayerMovementMode)

class PRODUCTION_API UPlayerCharacterMovementComponent : public UCharacterMovementComponentBase
{
    DECLARE_CLASS(UPlayerCharacterMovementComponent, UCharacterMovementComponentBase)
public:
    UPlayerCharacterMovementComponent();
    explicit UPlayerCharacterMovementComponent(const FObjectInitializer& ObjectInitializer);

    PlayerJumpMovementProperties WalkMovementProperties;
    PlayerJumpMovementProperties SprintMovementProperties;
    PlayerAirMovementProperties StepOnEnemyHeadMovementProperties;
    EPlayerMovementMode CurrentPlayerSprintMode = EPlayerMovementMode::Walk;
    // Set by the aim bullet time while its slow time runs: falling then ignores the owner's own
    // time dilation.
    bool bAirTimeDilationCompensation = false;

    // Applies the set of the mode (Walk for any value other than Sprint and StepOnEnemy), with
    // the jump Z velocity scaled by Ratio.
    void SetMovementPropertiesMode(EPlayerMovementMode JumpMode, float Ratio);
    // Applies the walk set.
    void ResetJumpProperties(float Ratio);
    EPlayerMovementMode GetCurrentPlayerMovementMode() const { return CurrentPlayerSprintMode; }

    void InitializeComponent() override;

protected:
    void PhysFalling(float DeltaTime) override;

private:
    // Copies the three sets and the rotation rate from the owner's player row; false without one.
    bool LoadMovementPropertiesFromRow();
};
