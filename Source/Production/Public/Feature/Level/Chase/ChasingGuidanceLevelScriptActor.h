// AChasingGuidanceLevelScriptActor: the level script of a chase sub-level. A runner
// (ACharacterChasingBase) runs ahead of the player along a queue of legs (GuidanceData, each on an
// AChasingGuidanceSpline): faster when the player is close, slower when it falls behind, or at a
// speed curve's pace. The deactivate box is each leg's goal: the runner reaching it fades the chase
// widget in; the player reaching it finishes the leg (or the chase, on the last one). A death (the
// player's respawn) or the widget's fade to black fails the chase with the leg of the current
// checkpoint. Content answers the four events.
//
// Rules a caller must know:
// - Begin play queues copies of the legs from StartGuidanceIndex (CheckPointDatas' value for the
//   current checkpoint's UniqueID, when there is one) to the end, leaving out legs without a
//   spline; only a reload of the sub-level fills the queue again.
// - The opening leg (the first of GuidanceDatas) waits for OnActivateChasing unless the level's
//   progression holds "StartChasingCutscenePlayed"; every later leg starts itself.
// - Distance speed: beyond the lose-sight distance the lose-sight speed; else from MaxSpeed at
//   distance 0 down to MinSpeed at MaxSpeedTargetDistance, the distance clamped to
//   [MinSpeedTargetDistance, MaxSpeedTargetDistance] first. A speed of 0 or below holds the runner.
// - Curve speed: RawSpeed x the curve at the runner's progress along the spline; a curve value of
//   0 ends the leg at once.
// - A leg's end jumps the runner's montage to its end section once; the last leg then holds there.
// - A runner more than SnapBackToSplineDistance off its spline is put back on it.
// - Every step that misses what it needs (runner, player, box, widget, curve, montage, level
//   script) returns with a log line and leaves the queue and flags as they were.
// - OnAnyChaseEvent tells listeners (the event log) of legs started and finished, the finish and
//   the failures.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/EngineTypes.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "Feature/Level/Chase/GuidanceData.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterChasingBase;
class ACharacterPlayerBase;
class AControllerPlayerBase;
class UAnimMontage;
class UChasingWidget;
class UCurveFloat;

enum class EChaseEvent : uint8
{
    LegStarted,
    LegFinished,
    Finished,
    Failed,
};

// The chase, what happened, and the leg it concerns (the restart leg for a failure).
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyChaseEvent, const class AChasingGuidanceLevelScriptActor&, EChaseEvent,
                                       int32);

class PRODUCTION_API AChasingGuidanceLevelScriptActor : public ALevelScriptActorBase
{
    DECLARE_CLASS(AChasingGuidanceLevelScriptActor, ALevelScriptActorBase)
public:
    AChasingGuidanceLevelScriptActor();

    static FOnAnyChaseEvent& OnAnyChaseEvent();
    // The level-progression entry of a chase whose opening cutscene played.
    static const TCHAR* StartCutsceneObjectID() { return TEXT("StartChasingCutscenePlayed"); }

    // ---- Edited -------------------------------------------------------------------------------
    TWeakObjectPtr<ACharacterChasingBase> ChasingGuidanceCharacter;
    TArray<GuidanceData> GuidanceDatas;
    TMap<FName, int32> CheckPointDatas;
    bool bIsUnloadAfterFinished = false;
    TWeakObjectPtr<UChasingWidget> ChasingWidget;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    TWeakObjectPtr<AControllerPlayerBase> PlayerController;
    TWeakObjectPtr<AActor> DeactivateTriggerBox;
    EMovementMode DefaultMovementMode = MOVE_Walking;
    TSoftObjectPtr<UCurveFloat> DefaultSpeedCurve;
    TSoftObjectPtr<UAnimMontage> DefaultAnimMontage;
    FName DefaultEndSection;
    float DefaultRawSpeed = 1500.0f;
    float DefaultMaxSpeed = 1500.0f;
    float DefaultMinSpeed = 100.0f;
    float DefaultMaxSpeedTargetDistance = 500.0f;
    float DefaultMinSpeedTargetDistance = 100.0f;
    float DefaultLoseSightSpeed = 1500.0f;
    float DefaultLoseSightSpeedTargetDistance = 500.0f;
    float SnapBackToSplineDistance = 500.0f;

    // ---- State --------------------------------------------------------------------------------
    TArray<GuidanceData> GuidanceDataInQueue;
    bool bIsGuidanceActive = false;
    bool bIsChasingReady = false;
    float GuidanceProgress = 0.0f;
    float GuidanceElapsed = 0.0f;
    int32 StartGuidanceIndex = 0;

    // ---- Operations ---------------------------------------------------------------------------
    void OnActivateChasing();
    void OnDeactivateTriggerBoxTriggered(AActor* OverlappedActor, AActor* OtherActor);
    void OnFailProcessing();
    void OnFinishProcessing();
    void OnFinishedCurrentGuidance();
    void ResetChasingLevel();
    void ReloadSubLevel();
    void UnloadSubLevel();
    void DeactivateChasingLevel();
    // The speed of Leg for a runner at RunnerLocation: the curve rule at its progress along the
    // spline (true, whatever the speed), else the player's distance rule (false without a player
    // or at a speed of 0 or below: the runner holds this frame).
    bool ComputeSpeed(const GuidanceData& Leg, const FVector& RunnerLocation, float& OutSpeed) const;

    // ---- Content events -----------------------------------------------------------------------
    void OnFinishedCurrentGuidanceEvent();
    void OnFailProcessingEvent(int32 RestartGuidanceDataIndex);
    void OnFinishProcessingEvent();
    void OnResetChasingLevelEvent(int32 RestartGuidanceDataIndex);

    // ---- Actor hooks ----------------------------------------------------------------------------
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

private:
    void LookUpRestartIndex();
    void AdvanceGuidance(float DeltaTime, const GuidanceData& Leg, float Duration, float Speed, float Length);
    // The player controller's chase widget arrived: it is kept, and its fade to black fails the leg.
    void HandleChasingWidgetReady(UChasingWidget* Widget);
    void PlaceRunnerAtStart(const GuidanceData& Leg) const;
    void UnbindFailSources();
    void OperateOnThisLevel(ELevelLoadOperation Operation);
    bool IsOpeningLeg(const GuidanceData& Leg) const;
    bool HasStartCutscenePlayed() const;
    UCurveFloat* SpeedCurveOf(const GuidanceData& Leg) const;
    UAnimMontage* MontageOf(const GuidanceData& Leg) const;

    // The current leg's end section was jumped to (a leg ends once; the last one then holds).
    bool bEndSectionPlayed = false;
    // The index in GuidanceDatas of the leg started last.
    int32 CurrentLegIndex = INDEX_NONE;
};
