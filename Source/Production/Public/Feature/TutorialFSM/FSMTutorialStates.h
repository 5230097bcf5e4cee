// The tutorial level's flow states and transitions, run by the tutorial manager's state machine
// (its graph is content): the sequencer that walks a list of topic ids, the fixed-topic loader,
// the wait for the loading gate, the description pop-up, the topic menu, a timed wait and the
// success display; the transitions that open with the loading gate, end the description and end
// a practice; and the content transition that reads what a state leaves for content.
//
// Every state derives from UFSMTutorialBase, whose begin publishes the state's ETutorialState
// through the manager (None, TutorialDescription, TutorialPractice, TutorialSuccess, Wait).
//
// Rules a caller must know:
// - The manager is the world's level script actor; the description, menu and description-end
//   nodes use their machine's context, the same manager. Without a manager, player controller or
//   player character the steps that need them are skipped.
// - The sequencer's CompletedCount survives between visits: it grows by one only when the state
//   before it was the success state and drops to 0 otherwise. Visit n loads TutorialID[n] once the
//   streaming-save component has queued the level (tried every update); the visit after the last
//   id finishes the list (success panel collapsed, level progress sent with the total tutorial
//   time, OnRunTutorial(false)).
// - The menu, wait and success states keep the player's input off while they run and turn it
//   back on at their end (the input switch nests). The menu switches it off only when it is on
//   and so turns it back on only when it switched it off itself.
// - UFSMTutorialIsLoadingSceneEnd answers true whenever it may be evaluated; evaluation stays off
//   until the loading gate reports finished, then its binding to the gate is removed.
// - UFSMTutorialSuccess passes only from a practice state (UFSMTutorialPractice and below) whose
//   bIsSuccess is set; the check-state practice is left through UFSMTutorialContentTransition.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/Tutorial/TutorialLevelManager.h"
#include "Instance/SMStateInstance.h"
#include "Instance/SMTransitionInstance.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class ULoadingCheckerSubsystem;
class UWidgetTutorialSuccess;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnRunTutorial, bool, IsRunTutorial);

class PRODUCTION_API UFSMTutorialBase : public USMStateInstance
{
    DECLARE_CLASS(UFSMTutorialBase, USMStateInstance)
public:
    virtual ETutorialState GetTutorialState() const { return ETutorialState::None; }

    // The world's level script actor as the tutorial manager, or null.
    ATutorialLevelManager* GetTutorialManager() const;
    // The machine's context as the tutorial manager, or null.
    ATutorialLevelManager* GetContextTutorialManager() const;
    // The first player character when it is the game's player, or null.
    ACharacterPlayerBase* GetPlayerCharacter() const;
    // Switches all input of the player on or off (nothing without a player).
    void SetPlayerInputEnabled(bool bEnabled) const;
    // The manager's success panel, or null.
    static UWidgetTutorialSuccess* GetSuccessPanel(const ATutorialLevelManager* Manager);

protected:
    // The common begin: publishes GetTutorialState through the manager.
    void OnStateBegin_Implementation() override;
};

class PRODUCTION_API UFSMTutorialCheckSequencer : public UFSMTutorialBase
{
    DECLARE_CLASS(UFSMTutorialCheckSequencer, UFSMTutorialBase)
public:
    TArray<FName> TutorialID;
    FOnRunTutorial OnRunTutorial;

    int32 CompletedCount = 0;
    bool bHasRun = false;
    // This visit found the list finished (OnRunTutorial(false) was broadcast).
    bool bIsListFinished = false;

    // This visit loaded its topic (OnRunTutorial(true) was broadcast).
    bool HasRunTutorial() const { return bHasRun && !bIsListFinished; }
    bool IsListFinished() const { return bIsListFinished; }
    void HideTutorialSuccess() const;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
};

class PRODUCTION_API UFSMTutorialLoadTutorialLevel : public UFSMTutorialBase
{
    DECLARE_CLASS(UFSMTutorialLoadTutorialLevel, UFSMTutorialBase)
public:
    FName TutorialID;

protected:
    void OnStateBegin_Implementation() override;
};

class PRODUCTION_API UFSMTutorialWaitLoadingScene : public UFSMTutorialBase
{
    DECLARE_CLASS(UFSMTutorialWaitLoadingScene, UFSMTutorialBase)
public:
    ETutorialState GetTutorialState() const override { return ETutorialState::Wait; }
};

class PRODUCTION_API UFSMTutorialDetail : public UFSMTutorialBase
{
    DECLARE_CLASS(UFSMTutorialDetail, UFSMTutorialBase)
public:
    ETutorialState GetTutorialState() const override { return ETutorialState::TutorialDescription; }

protected:
    void OnStateBegin_Implementation() override;
};

class PRODUCTION_API UFSMTutorialMenu : public UFSMTutorialBase
{
    DECLARE_CLASS(UFSMTutorialMenu, UFSMTutorialBase)
protected:
    void OnStateInitialized_Implementation() override { bSwitchedInputOff = false; }
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    // The menu switched the player's input off (it gives back only its own switch).
    bool bSwitchedInputOff = false;
};

class PRODUCTION_API UFSMTutorialWait : public UFSMTutorialBase
{
    DECLARE_CLASS(UFSMTutorialWait, UFSMTutorialBase)
public:
    float WaitTime = 2.0f;
    bool bIsEnd = false;

    ETutorialState GetTutorialState() const override { return ETutorialState::Wait; }
    // The wait's timer has run out.
    void OnWaitEnd();

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    FTimerHandle WaitTimerHandle;
};

class PRODUCTION_API UFSMTutorialWidgetSuccess : public UFSMTutorialBase
{
    DECLARE_CLASS(UFSMTutorialWidgetSuccess, UFSMTutorialBase)
public:
    ETutorialState GetTutorialState() const override { return ETutorialState::TutorialSuccess; }
    bool IsPlayAnimationEnd() const;

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    TWeakObjectPtr<UWidgetTutorialSuccess> SuccessPanel;
};

class PRODUCTION_API UFSMTutorialIsLoadingSceneEnd : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMTutorialIsLoadingSceneEnd, USMTransitionInstance)
public:
    void OnFinishLoadingScene();

protected:
    bool CanEnterTransition_Implementation() const override { return true; }
    void OnTransitionInitialized_Implementation() override;

private:
    TWeakObjectPtr<ULoadingCheckerSubsystem> LoadingChecker;
};

class PRODUCTION_API UFSMTutorialDetailEnd : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMTutorialDetailEnd, USMTransitionInstance)
public:
    FName TutorialID;

protected:
    bool CanEnterTransition_Implementation() const override;
};

class PRODUCTION_API UFSMTutorialSuccess : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMTutorialSuccess, USMTransitionInstance)
protected:
    bool CanEnterTransition_Implementation() const override;
};

// What a content transition reads of the state it leaves.
enum class ETutorialContentCondition : uint8
{
    // A sequencer loaded its topic this visit.
    SequencerRan = 0,
    // A sequencer found its list finished this visit.
    SequencerFinished = 1,
    // A wait's time is up.
    WaitEnded = 2,
    // A success state's panel finished its animation.
    SuccessAnimationEnded = 3,
    // A check-state practice reached its count.
    CheckSucceeded = 4,
};
DECLARE_ENUM(ETutorialContentCondition)

// Passes when Condition holds for the state it leaves; a state of another class never passes.
class PRODUCTION_API UFSMTutorialContentTransition : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMTutorialContentTransition, USMTransitionInstance)
public:
    ETutorialContentCondition Condition = ETutorialContentCondition::SequencerRan;

protected:
    bool CanEnterTransition_Implementation() const override;
};
