// ATutorialLevelManager: the level script actor of the tutorial level. Around the content graph
// of tutorial states it runs (its "StateMachine" component, started at begin play), it keeps the
// current topic (a row of TutorialDataTable), streams each topic's practice sub-level in and out
// behind the HUD's fade border, shows the tutorial HUD, menu and detail pop-up, times every run
// and publishes the phase the running state is in.
//
// Rules a caller must know:
// - LoadTutorial queues [unload the current topic's sub-level, load the new one's]; an id the
//   table lacks still unloads, loads nothing and keeps CurrentIDName.
// - A topic switch during a timed run ends the run as failed (its seconds, truncated, sent with
//   the old topic's analytics id); outside a run the switch starts the timer without an event.
// - Run times are the world's real seconds; TotalTutorialTime adds whole seconds per run.
// - OnEventStartTutorial is broadcast only for a topic id (none before the first topic), after
//   the player stands at the game mode's start.
// - GetLastTutorialState is the last tutorial state the manager entered (None before the first);
//   every SetLastTutorialState is broadcast, also when the state does not change.
// - OnAnyTutorialEvent tells listeners (the event log) of every topic switch (with the id asked
//   for), every topic started (with its id) and every state published (with the current topic).
// - StateMachineGraph names the content graph the machine runs (a graph file's asset path, as a
//   character's machine is named); it is loaded at begin play unless the component already has a
//   machine class. A graph that does not load is logged and the component starts without one.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Templates/SubclassOf.h"
#include "UINavWidget.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class UDataTable;
class USMStateMachineComponent;
class UUserWidget;
class UWidgetTutorialMain;

enum class ETutorialState : uint8
{
    None = 0,
    TutorialDescription = 1,
    TutorialPractice = 2,
    TutorialSuccess = 3,
    Wait = 4,
};
DECLARE_ENUM(ETutorialState)

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEventStartTutorial, FName, ID);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnTutorialStateUpdate, ETutorialState, State);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnLevelFadeOutSuccess);

// What a tutorial manager did: a topic switch began (the id asked for) or a topic started.
enum class ETutorialManagerEvent : uint8
{
    Switched,
    Started,
    StatePublished,
};
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyTutorialEvent, const class ATutorialLevelManager&,
                                       ETutorialManagerEvent, FName);

class PRODUCTION_API ATutorialLevelManager : public ALevelScriptActorBase
{
    DECLARE_CLASS(ATutorialLevelManager, ALevelScriptActorBase)
public:
    // Each streaming request waits this long (seconds) and collects garbage after it.
    static constexpr float TopicStreamingDelay = 0.5f;
    static constexpr int32 DetailZOrder = 2;
    static constexpr int32 MenuZOrder = 4;

    ATutorialLevelManager();
    explicit ATutorialLevelManager(const FObjectInitializer& ObjectInitializer);

    static FOnAnyTutorialEvent& OnAnyTutorialEvent();

    FOnEventStartTutorial OnEventStartTutorial;
    FOnTutorialStateUpdate OnStateUpdate;
    FOnLevelFadeOutSuccess OnLevelFadeOutSuccess;
    TSubclassOf<UUserWidget> TutorialWidgetTemplate;
    UWidgetTutorialMain* TutorialWidget = nullptr;
    TSubclassOf<UUINavWidget> TutorialMenuWidgetTemplate;
    TWeakObjectPtr<UUINavWidget> TutorialMenuWidget;
    TSubclassOf<UUINavWidget> TutorialDetailTemplate;
    TWeakObjectPtr<UUINavWidget> TutorialDetailWidget;
    USMStateMachineComponent* StateMachineComp = nullptr;
    FString StateMachineGraph;
    TSoftObjectPtr<UDataTable> TutorialDataTable;
    FName CurrentIDName;
    TutorialDescription CurrentTutorialData;

    FName GetCurrentTutorialID() const { return CurrentIDName; }
    ETutorialState GetLastTutorialState() const { return LastTutorialState; }
    void SetLastTutorialState(ETutorialState State);
    bool IsFirstTimePlayTutorial() const { return bIsFirstTimePlayTutorial; }
    bool IsLoadingTutorial() const { return bIsLoadingTutorial; }
    bool IsTutorialTimerRunning() const { return bIsTutorialTimerRunning; }
    float GetTotalTutorialTime() const { return TotalTutorialTime; }
    // The world's real seconds at the last run's start and stop.
    float GetTutorialStartTime() const { return TutorialStartTime; }
    float GetTutorialEndTime() const { return TutorialEndTime; }
    UUINavWidget* GetTutorialDetailWidget() const { return TutorialDetailWidget.Get(); }
    bool IsShowTutorialDetailWidget() const;
    bool IsShowingTutorialMenu() const;

    void OpenMenuWidget(bool bRemoveParent, bool bDestroyParent);
    void OpenTutorialDetailWidget(bool bSendEventToGameAnalytics);
    void CloseMenuWidget();
    void CloseTutorialDetailWidget();

    // Switches to the topic of row ID (see the header).
    void LoadTutorial(FName ID);
    // A run begins now (the states that start one send its start event themselves).
    void StartTutorialTimer();
    void StopTutorialTimer();

    // Bound to the level's load-success event: the topic's sub-levels are in.
    void OnTutorialLoadSuccess();
    // Bound to the end of the HUD's fade-out.
    void OnFadeOutEnd();

    void BeginPlay() override;

private:
    void SetUpDefaults();
    // The world's real seconds.
    float Now() const;

    ETutorialState LastTutorialState = ETutorialState::None;
    bool bIsFirstTimePlayTutorial = false;
    bool bIsLoadingTutorial = false;
    bool bIsTutorialTimerRunning = false;
    float TutorialStartTime = 0.0f;
    float TutorialEndTime = 0.0f;
    float TotalTutorialTime = 0.0f;
};
