// UDesiredMovementComponent: turns the player's movement input into the direction the player
// wants to go and the rotation the character should face, and turns the character towards it
// every frame. Facing modes: free (the input direction), strafing at a target (the target) and
// strafing without one (the camera's yaw). It also detects a break, a sudden reversal at speed,
// during which the character is not turned.
//
// Rules a caller must know:
// - The owner must be an ACharacterPlayerBase; with another owner nothing updates.
// - Locked on (or soft-locked), the character faces the wanted rotation in the same frame;
//   otherwise it turns at MovementRotationRate.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "GameFramework/MovementComponent.h"
#include "Math/Rotator.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

DECLARE_MULTICAST_DELEGATE(FOnDesiredBreakStarted);

class PRODUCTION_API UDesiredMovementComponent : public UMovementComponent
{
    DECLARE_CLASS(UDesiredMovementComponent, UMovementComponent)
public:
    UDesiredMovementComponent();
    explicit UDesiredMovementComponent(const FObjectInitializer& ObjectInitializer);

    float MovementRotationRate = 20.0f;
    FRotator DesiredMovementRotation = FRotator::ZeroRotator;
    FRotator DesiredMovementRotationDelta = FRotator::ZeroRotator;
    FVector DesiredMovementDirection = FVector::ZeroVector;
    bool CanRotateByDesiredMovement = false;
    bool bEnableTurnInPlace = false;
    float BreakAngleOffsetFromOppositESimpleDirection = 10.0f;
    float BreakFactor = 0.5f;
    float BreakInterpSpeed = 20.0f;
    float BreakMinSpeed = 600.0f;
    bool bIsBreak = false;

    FOnDesiredBreakStarted OnDesiredBreakStarted;

    FVector GetDesiredMovementDirection() const;
    ESimpleDirection GetDesiredMovementDirectionAsEnum() const;
    FRotator GetDesiredMovementRotation() const { return DesiredMovementRotation; }
    FRotator GetDesiredMovementRotationDelta() const { return DesiredMovementRotationDelta; }
    bool GetIsBreak() const { return bIsBreak; }
    float GetMovementRotationRate() const { return MovementRotationRate; }
    void SetMovementRotationRate(float Rate) { MovementRotationRate = Rate; }
    float GetDefaultMovementRotationRate() const { return DefaultMovementRotationRate; }
    void SetActiveUpdateDesiredMovement(bool bActive) { bActiveUpdateDesiredMovement = bActive; }
    bool IsActiveUpdateDesiredMovement() const { return bActiveUpdateDesiredMovement; }
    void SetEnableRotateDesiredMovement(bool bEnable) { bEnableRotateDesiredMovement = bEnable; }
    bool IsEnableRotateDesireMovement() const { return bEnableRotateDesiredMovement; }
    void ForceSetDesiredMovementByGivingDirection(FVector Direction);
    void ForceSetDesiredMovementToForwardVector();
    void ForceUpdatePlayerRotationToDesiredMovement();
    void SnapDesiredMovementToDesireRotation();

    void OnEventDesiredBreak();
    void OnEventDesiredBreakReset();

    FVector CalculateDesiredMovementDirection();

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

protected:
    virtual void OnEventDesiredBreak_Implementation() {}
    virtual void OnEventDesiredBreakReset_Implementation() {}

private:
    bool EvaluateBreak(float DeltaTime);
    void StartBreak();
    void TurnOwnerAtOnce(const FRotator& Rotation);

    float BreakAgreementSmoothed = 0.0f;
    float DefaultMovementRotationRate = 20.0f;
    bool bActiveUpdateDesiredMovement = true;
    bool bEnableRotateDesiredMovement = true;
    TWeakObjectPtr<ACharacterPlayerBase> OwnerPlayer;
};
