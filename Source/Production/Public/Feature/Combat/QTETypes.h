// What script hands the player's UQTEComponent to start a quick-time event: the result cutscenes
// and their playback, the button, the sequence section the event spans and the failure's
// hit-point penalty. QTE_Single is won by one press; QTE_Repetitive by pressing often enough to
// keep a decaying score above a goal.
//
// Rules a caller must know:
// - CreateExecution makes the execution object of the context's kind (outer: the component) and
//   copies the context into it; the duration comes from the section's frames and the frame rate
//   of the newest playing cutscene, 0 when either is missing or the rate is 0.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class UClass;
class UDataTable;
class UInputAction;
class UMovieSceneSection;
class UObject;
class UQTEExecutionBase;

enum class EQTEResult : uint8
{
    None = 0,
    Success = 1,
    Fail = 2,
};
DECLARE_ENUM(EQTEResult)

struct PRODUCTION_API QTEContext
{
    DECLARE_STRUCT(QTEContext)
    virtual ~QTEContext() = default;

    TSoftObjectPtr<UDataTable> SuccessCutScene;
    bool bIsOverrideSuccessLSSetting = false;
    CutsceneContext SuccessCutsceneContext;
    TSoftObjectPtr<UDataTable> FailCutScene;
    bool bIsOverrideFailLSSetting = false;
    CutsceneContext FailCutsceneContext;
    TSoftObjectPtr<UInputAction> InputAction;
    TWeakObjectPtr<UMovieSceneSection> SceneSection;
    float PenaltyDamage = 150.0f;

    virtual UQTEExecutionBase* CreateExecution(UObject* Outer) const;
    virtual UClass* GetExecutionClass() const;
};

struct PRODUCTION_API QTE_Single : public QTEContext
{
    DECLARE_STRUCT(QTE_Single, QTEContext)

    UClass* GetExecutionClass() const override;
};

struct PRODUCTION_API QTE_Repetitive : public QTEContext
{
    DECLARE_STRUCT(QTE_Repetitive, QTEContext)

    float RepetitiveMax = 0.0f;
    float RepetitiveGoalRatio = 0.0f;
    // Score lost per second.
    float DecreaseScoreSpeed = 1.0f;

    UQTEExecutionBase* CreateExecution(UObject* Outer) const override;
    UClass* GetExecutionClass() const override;
};
