// The running state of one quick-time event, made by its context (QTETypes.h) for the player's
// UQTEComponent: the result cutscenes to play, the button, the duration, the failure's penalty
// and the result so far. UQTEExecutionSingle succeeds on its first press; UQTEExecutionRepetitive
// counts presses into a score that falls over time and succeeds when it ends above the goal.
//
// Rules a caller must know:
// - Finish settles the result, then a failure costs the owner PenaltyDamage hit points, never
//   below 1 and never raising a character already below that.
// - The repetitive score has no upper bound and never falls below 0; the goal is
//   RepetitiveGoalRatio x RepetitiveMax, and a score exactly on it is not in the goal.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Combat/QTETypes.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UDataTable;
class UInputAction;

class PRODUCTION_API UQTEExecutionBase : public UObject
{
    DECLARE_CLASS(UQTEExecutionBase, UObject)
public:
    bool bIsOverrideSuccessLSSetting = false;
    TSoftObjectPtr<UDataTable> SuccessCutScene;
    CutsceneContext SuccessCutsceneContext;
    bool bIsOverrideFailLSSetting = false;
    TSoftObjectPtr<UDataTable> FailCutScene;
    CutsceneContext FailCutsceneContext;
    TWeakObjectPtr<UInputAction> InputAction;
    // Seconds the event's sequence section lasts; 0 when unknown.
    float Duration = 0.0f;
    float PenaltyDamage = 150.0f;
    EQTEResult QTEResult = EQTEResult::None;

    virtual void SetOwnerCharacter(ACharacterBase* Character);
    virtual void TickExecution(float DeltaSeconds) { (void)DeltaSeconds; }
    virtual void Finish();
    virtual void OnButtonPressed() {}
    virtual EQTEResult GetResult() const { return QTEResult; }
    ACharacterBase* GetOwnerCharacter() const { return OwnerCharacter.Get(); }

private:
    TWeakObjectPtr<ACharacterBase> OwnerCharacter;
};

class PRODUCTION_API UQTEExecutionSingle : public UQTEExecutionBase
{
    DECLARE_CLASS(UQTEExecutionSingle, UQTEExecutionBase)
public:
    void Finish() override;
    void OnButtonPressed() override { QTEResult = EQTEResult::Success; }
};

class PRODUCTION_API UQTEExecutionRepetitive : public UQTEExecutionBase
{
    DECLARE_CLASS(UQTEExecutionRepetitive, UQTEExecutionBase)
public:
    float RepetitiveMax = 3.0f;
    float RepetitiveGoalRatio = 0.0f;
    float DecreaseScoreSpeed = 1.0f;

    void SetOwnerCharacter(ACharacterBase* Character) override;
    void TickExecution(float DeltaSeconds) override;
    void Finish() override;
    void OnButtonPressed() override { Score += 1.0f; }

    // Score over RepetitiveMax; 0 while RepetitiveMax is 0 or below.
    float GetProgression() const;
    bool IsInGoal() const { return Score > RepetitiveGoalRatio * RepetitiveMax; }
    float GetScore() const { return Score; }

private:
    float Score = 0.0f;
};
