// UCharacterMoveToTargetComponent: carries its character to a target actor or location in two
// phases: an approach (the start montage plays, the character turns toward the target and speeds
// up along a curve until it is within reach) and an ending (the end montage, or the end section of
// the start montage), whose root motion can be fitted so that its strike lands a set distance from
// the target. Characters create it in their constructor; it ticks only while a move runs.
//
// Rules a caller must know:
// - OnMoveFinished is called exactly once per request: false only when the end part's montage ends
//   without interruption; a new start or a stop drops it unseen.
// - Montage ends of an older request or an older phase are ignored.
// - The fit changes the horizontal root-motion scale and the montage play rate; when another
//   operation writes the scale meanwhile, the fit stops and the reset leaves that scale alone.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "GameplayTagContainer.h"
#include "Misc/Guid.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacterBase;
class UAnimMontage;

// The tuning of a move to a target.
class PRODUCTION_API UCharacterMoveToTargetConfig : public UDataAsset
{
    DECLARE_CLASS(UCharacterMoveToTargetConfig, UDataAsset)
public:
    UCharacterMoveToTargetConfig();

    bool bIgnoreVerticalMovement = true;
    bool bRotateToTarget = true;
    float AcceptanceRadius = 200.0f;
    bool bMeasureToTargetCapsule = false;
    bool bFitEndingToStrike = false;
    float StrikeTime = 0.0f;
    float StrikeDistance = 100.0f;
    float MinEndingRootMotionScale = 0.3f;
    float MaxEndingPlayRate = 1.0f;
    float RunThroughRootMotionScale = 1.0f;
    // Off when not above 1.1920929e-7.
    float TimeoutSeconds = 5.0f;
    UAnimMontage* StartMontage = nullptr;
    float MinStartDuration = 0.0f;
    bool bUseStartSpeedCurve = true;
    float StartAccelerateDuration = 2.0f;
    float MaxStartSpeed = 800.0f;
    ::SpeedCurve StartSpeedCurve;
    bool bUseEndMontage = true;
    FName EndSection;
    UAnimMontage* EndMontage = nullptr;
    bool bUseEndSpeedCurve = true;
    float EndingDuration = 1.0f;
    float MaxEndSpeed = 800.0f;
    ::SpeedCurve EndSpeedCurve;

    // The end part is set: the end montage with bUseEndMontage, else the end section.
    bool HasEndPart() const { return bUseEndMontage ? EndMontage != nullptr : !EndSection.IsNone(); }
    // The end part's montage and its start time; false without one (or without the section).
    bool GetEndPart(UAnimMontage*& OutMontage, float& OutStartTime) const;
    // The horizontal root-motion length of the end part from its start to its strike; 0 without it.
    float GetEndPartStrikeDistance() const;
};

DECLARE_DELEGATE_OneParam(FOnMoveToTargetFinished, bool /*bInterrupted*/);

enum class EMoveToTargetPhase : uint8
{
    Idle = 0,
    Approach = 1,
    Ending = 2,
};
DECLARE_ENUM(EMoveToTargetPhase)

// A move: its config, a target actor or location, what the played montages carry, the callback.
struct PRODUCTION_API MoveToTargetRequest
{
    DECLARE_STRUCT(MoveToTargetRequest)
    UCharacterMoveToTargetConfig* Config = nullptr;
    TWeakObjectPtr<AActor> TargetActor;
    bool bHasTargetLocation = false;
    FVector TargetLocation = FVector::ZeroVector;
    FGameplayTagContainer MetadataTags;
    ESimpleDirection Direction = ESimpleDirection::None;
    FOnMoveToTargetFinished OnMoveFinished;
};

// The fitted horizontal root-motion scale: what brings the strike StrikeDistance short of a target
// Distance away when RootMotionDistance is left of the end part's root motion, within
// [MinScale, max(MinScale, 1)].
PRODUCTION_API float EndingRootMotionScale(float Distance, float StrikeDistance, float RootMotionDistance,
                                           float MinScale);

// The fitted play rate of the end part for a root-motion scale: 1 at or below 0, else 1 / scale
// within [1, max(MaxPlayRate, 1)].
PRODUCTION_API float EndingPlayRateForScale(float Scale, float MaxPlayRate);

class PRODUCTION_API UCharacterMoveToTargetComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterMoveToTargetComponent, UActorComponent)
public:
    UCharacterMoveToTargetComponent();
    explicit UCharacterMoveToTargetComponent(const FObjectInitializer& ObjectInitializer);

    TWeakObjectPtr<ACharacterBase> OwnerCharacter;
    UCharacterMoveToTargetConfig* MoveToTargetConfig = nullptr;
    UAnimMontage* CurrentMontage = nullptr;

    // False (nothing runs) without an owner, a config or its start montage.
    bool StartMoveToTarget(MoveToTargetRequest Request);
    // Nothing for a none target.
    void StartMoveToTargetActor(UCharacterMoveToTargetConfig* Config, AActor* TargetActor);
    void StopMoveToTarget(bool bStopStartMontage);
    void FinishMoveToTarget(bool bInterrupted);
    void Reset();

    FVector GetVectorToTarget() const;
    float GetDistanceToTarget() const;
    bool HasTarget() const;
    EMoveToTargetPhase GetPhase() const { return Phase; }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    float PlayMoveMontage(UAnimMontage* Montage, FName Section);
    void HandleMontageEnded(UAnimMontage* Montage, bool bInterrupted, int32 Request,
                            EMoveToTargetPhase PlayPhase);
    void UpdateApproach(float DeltaSeconds);
    void BeginEnding();
    void FollowTarget();
    void TurnToTarget() const;
    void MoveAlong(const FVector& Direction, float Speed, float DeltaSeconds) const;
    void SetEndingPlayRate(float Rate);
    void SetHorizontalRootMotionScale(float Scale);
    void StopMontageIfCurrent(UAnimMontage* Montage, const FGuid& PlayID) const;
    float StartSpeedAlpha() const;

    FGuid CurrentPlayID;
    TWeakObjectPtr<AActor> TargetActor;
    bool bHasTargetLocation = false;
    FVector TargetLocation = FVector::ZeroVector;
    FGameplayTagContainer MetadataTags;
    ESimpleDirection Direction = ESimpleDirection::None;
    FOnMoveToTargetFinished OnMoveFinished;
    EMoveToTargetPhase Phase = EMoveToTargetPhase::Idle;
    int32 RequestCounter = 0;
    float PhaseTime = 0.0f;
    float TotalTime = 0.0f;
    float StrikeOffset = 0.0f;
    float EndPartStartTime = 0.0f;
    float SavedHorizontalScale = 1.0f;
    bool bHasSavedScale = false;
    float AppliedHorizontalScale = 1.0f;
    float AppliedPlayRate = 1.0f;
    bool bFitDone = false;
};
