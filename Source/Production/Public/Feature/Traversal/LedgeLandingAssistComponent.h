// ULedgeLandingAssistComponent: helps the falling player land on a ledge its capsule just clips.
// While active it sweeps the capsule a little down each frame; when the contact lies on the edge
// of the capsule's lower half, it probes the ledge's top just past the edge and, when the top is
// walkable, within reach and clear, pushes the character onto it over PushDuration seconds
// (smoothstep across, the climb done by half time), moved with a sweep.
//
// Rules a caller must know:
// - The player's air state activates it (only while bEnabled) and deactivates it; deactivation
//   during a push sweeps the character straight to the target and ends the push there.
// - It ticks after the owner's movement component, and only while active or pushing.
// - A push ends walking when the character is within 5 cm of the target, else falling; then the
//   search pauses for CooldownAfterPush seconds. OnLandingPushEnded reports each end.
// - Without a movement component (none at begin play, or the owner is no character) it does nothing.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/WeakObjectPtr.h"

class UCharacterMovementComponent;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnLandingPushEnded, bool /*bReached*/);

class PRODUCTION_API ULedgeLandingAssistComponent : public UActorComponent
{
    DECLARE_CLASS(ULedgeLandingAssistComponent, UActorComponent)
public:
    ULedgeLandingAssistComponent();
    explicit ULedgeLandingAssistComponent(const FObjectInitializer& ObjectInitializer);

    // The distance to the target within which a push counts as reached (cm).
    static constexpr double ReachedTolerance = 5.0;
    // The standing spot's height above the ledge top and the clearance test's shrink (cm).
    static constexpr double Clearance = 2.0;

    TWeakObjectPtr<UCharacterMovementComponent> MovementComp;
    // Content's switch: without it the assist never activates.
    bool bEnabled = true;
    float ProbeDistance = 5.0f;
    // The edge contact lies at least this fraction of the radius away from the capsule's axis.
    float MinEdgeOffsetRatio = 0.3f;
    float InwardProbe = 15.0f;
    float MaxStepUp = 45.0f;
    float MaxDropBelowFeet = 10.0f;
    // How far past the edge, in capsule radii, the character is set down.
    float LandInsetRatio = 1.0f;
    float PushDuration = 0.1f;
    float CooldownAfterPush = 0.2f;
    bool bAssistActive = false;
    bool bPushing = false;
    FVector PushStart = FVector::ZeroVector;
    FVector PushTarget = FVector::ZeroVector;
    float PushElapsed = 0.0f;
    float CooldownRemaining = 0.0f;

    FOnLandingPushEnded OnLandingPushEnded;

    // Searching on (and the tick) when bEnabled.
    void ActivateAssist();
    // Searching off; a push in progress is finished at the target at once; the cooldown is reset.
    void DeactivateAssist();
    void EndLandingPush(bool bReached);
    // The capsule centre standing on the ledge the capsule clips, if any.
    TOptional<FVector> FindLandingSpot() const;
    bool IsLandingSpotClear(const FVector& Spot) const;
    void StepLandingPush(float DeltaTime);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};
