// UQTEComponent: the quick-time events that script starts on the player inside a cutscene. A
// begin makes the execution of the context's kind, switches all of the player's input on, binds
// the context's button and reports begin, presses, progress and end through its four events (the
// HUD's UWidgetQTE listens). EndQTE, from script, settles the result, takes the failure's
// penalty, plays the success or the failure cutscene and puts the player's input back.
//
// Rules a caller must know:
// - A begin while a QTE runs, or without a local player character, is ignored; the component never
//   ends a QTE by itself, whatever its duration.
// - Presses count only while the result is None: a single QTE takes its first press, a
//   repetitive one every press until the end.
// - EndQTE without the world's cutscene manager, the player or a running QTE does nothing.
// - The result cutscene is played only from a table that is already loaded; with bIsSaveUniqueID
//   in its context the other outcome's table is recorded as played too.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Combat/QTETypes.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UCutSceneManager;
class UEnhancedInputComponent;
class UQTEExecutionBase;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnQTEBegin, UQTEExecutionBase*, QTEObject);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnQTEEnd, UQTEExecutionBase*, QTEObject, EQTEResult, Result);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnQTEButtonClicked, UQTEExecutionBase*, QTEObject, EQTEResult,
                                             Result);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnQTEUpdate, UQTEExecutionBase*, QTEObject, float,
                                               CurrentTimeSection, float, MaxTimeSection);

class PRODUCTION_API UQTEComponent : public UActorComponent
{
    DECLARE_CLASS(UQTEComponent, UActorComponent)
public:
    UQTEComponent();

    FOnQTEBegin OnQTEBegin;
    FOnQTEEnd OnQTEEnd;
    FOnQTEButtonClicked OnQTEButtonClicked;
    FOnQTEUpdate OnQTEUpdate;
    // Set while a QTE runs.
    UQTEExecutionBase* CurrentExecute = nullptr;
    // The playback of the result cutscenes unless the context overrides it.
    CutsceneContext MovieSceneSequencePlaybackContext;

    void BeginQTESingle(const QTE_Single& Context) { BeginQTE(Context); }
    void BeginQTERepetitive(const QTE_Repetitive& Context) { BeginQTE(Context); }
    void EndQTE();
    bool IsInQTEMode() const { return CurrentExecute != nullptr; }
    // Seconds since the running QTE began (0 when none runs).
    float GetElapsedTime() const { return ElapsedTime; }

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void BeginQTE(const QTEContext& Context);
    // The bound button started.
    void HandleButtonPressed();
    void PlayResultCutscene(EQTEResult Result) const;
    // The first local player's character when it is the player (taken again when it was missing).
    ACharacterBase* ResolvePlayer();
    UEnhancedInputComponent* GetPlayerInput() const;
    void RemoveButtonBinding();

    TWeakObjectPtr<UCutSceneManager> CutSceneManager;
    TWeakObjectPtr<ACharacterBase> Player;
    uint32 InputBindingHandle = 0;
    bool bWasAllInputEnabled = true;
    float ElapsedTime = 0.0f;
};
