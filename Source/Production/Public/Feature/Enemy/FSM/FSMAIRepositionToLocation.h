// UFSMAIRepositionToLocation: the enemy turns (start section), moves along a curve to a waypoint
// (reposition section), then plays an end section, all within one montage of the latest
// UCommandRepositionToLocation.
//
// Rules a caller must know:
// - The state moves the enemy itself: root motion is ignored from begin to end (the end section
//   may take it back), and the enemy's agent check is held off through its DisableCharacterAgent
//   counter, raised by one at begin and lowered by one at end.
// - CurveVector at the move's normalised time gives x, the fraction of the way to the waypoint;
//   y, a side offset of y x 100 units along the unit cross product of the travel direction and up
//   (to the travel direction's right seen from above, whatever the heading); z, a height offset
//   of z x 100 units.
// - The time-out (a command's TimeOutTime above 0) runs across every phase; any later command
//   switches it off. A stop command ends the animation at once. The command's completion
//   callback runs on every end.
#pragma once

#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "Feature/EnemyAI/Command/CommandActions.h"
#include "Math/Rotator.h"
#include "UObject/WeakObjectPtr.h"

class UCurveFloat;
class UCurveVector;

class PRODUCTION_API UFSMAIRepositionToLocation : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIRepositionToLocation, UFSMAIAnimMontageState)
public:
    UFSMAIRepositionToLocation();
    void OnReceiveCommand(UCommandBase* Command) override;

    UCurveFloat* StartAnimTurnCurve = nullptr;
    UCurveVector* CurveVector = nullptr;
    TWeakObjectPtr<ACharacterAIBase> AICharacter;

    // The elapsed time at which the end section starts early (0: none).
    float GetEarlyEndTime() const { return EarlyEndTime; }
    float GetRepositionDuration() const { return RepositionDuration; }
    bool HasReachedEndSection() const { return bEndSectionReached; }
    bool IsTimeOutActive() const { return bTimeOut; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    float SectionLength(FName Section) const;
    void GoToEndSection();

    FVector WaypointLocation = FVector::ZeroVector;
    FVector StartLocation = FVector::ZeroVector;
    FRotator StartRotation = FRotator::ZeroRotator;
    FRotator FacingRotation = FRotator::ZeroRotator;
    // The unit cross product of the travel direction and up: the curve's y offsets along it.
    FVector SideDirection = FVector::ZeroVector;
    FName StartSection;
    FName RepositionSection = FName(TEXT("Reposition"));
    FName EndSection;
    float EarlyEndTime = 0.0f;
    float TimeOutTimeLeft = 0.0f;
    float RepositionDuration = 0.0f;
    bool bTimeOut = false;
    EDirectionTransformType DirectionTransformType = EDirectionTransformType::None;
    bool bEnableRootMotionOnEndSection = false;
    bool bEndSectionReached = false;
    float Elapsed = 0.0f;
    float TurnDuration = 0.0f;
    ERootMotionMode::Type SavedRootMotionMode = ERootMotionMode::RootMotionFromMontagesOnly;
    bool bRootMotionSaved = false;
    bool bAgentCounterRaised = false;
    FSimpleDelegate OnRepositionFinished;
};
