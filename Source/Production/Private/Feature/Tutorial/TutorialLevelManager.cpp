/*
 * Runs a tutorial level: it puts up the tutorial HUD, swaps one topic's sublevel for another
 * behind a fade, moves the player to a start point and keeps the run timer. BeginPlay prepares the
 * widget and delegates and then starts the state machine. LoadTutorial covers the screen and
 * requests the swap, OnTutorialLoadSuccess places the player and begins the fade-out, and
 * OnFadeOutEnd closes the cycle. CurrentTutorialData, CurrentIDName and bIsLoadingTutorial carry
 * the topic through these steps. The practice states read the same data and widget, and the free
 * practice state drives the timer.
 */
#include "Feature/Tutorial/TutorialLevelManager.h"

#include "Component/SMStateMachineComponent.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/StateMachine/FSMGraphLoader.h"
#include "Feature/Tutorial/Widget/WidgetTutorialMain.h"
#include "GameFramework/GameModeBase.h"
#include "Instance/SMInstance.h"
#include "Kismet/GameplayStatics.h"
#include "Media/MediaSource.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ETutorialState, "/Script/Production")
{
    Enum.Value(ETutorialState::None, "None");
    Enum.Value(ETutorialState::TutorialDescription, "TutorialDescription");
    Enum.Value(ETutorialState::TutorialPractice, "TutorialPractice");
    Enum.Value(ETutorialState::TutorialSuccess, "TutorialSuccess");
    Enum.Value(ETutorialState::Wait, "Wait");
}

IMPLEMENT_CLASS(ATutorialLevelManager, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnEventStartTutorial, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStateUpdate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnLevelFadeOutSuccess, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, TutorialWidgetTemplate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialMenuWidgetTemplate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialMenuWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialDetailTemplate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialDetailWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StateMachineComp, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StateMachineGraph, CPF_Edit);
    REFLECT_PROPERTY(Class, TutorialDataTable, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentIDName, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentTutorialData, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetCurrentTutorialID, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetLastTutorialState, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetLastTutorialState, {"State"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsFirstTimePlayTutorial, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetTutorialDetailWidget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsShowTutorialDetailWidget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsShowingTutorialMenu, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OpenMenuWidget, {"bRemoveParent", "bDestroyParent"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OpenTutorialDetailWidget, {"bSendEventToGameAnalytics"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CloseMenuWidget, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CloseTutorialDetailWidget, {}, FUNC_BlueprintCallable);
    // This handler and the next are bound to dynamic delegates, which call by function name, so
    // both need an entry here although neither is callable from Blueprint.
    REFLECT_FUNCTION(Class, OnTutorialLoadSuccess, {});
    REFLECT_FUNCTION(Class, OnFadeOutEnd, {});
}

FOnAnyTutorialEvent& ATutorialLevelManager::OnAnyTutorialEvent()
{
    // One event serves the whole process and is built on the first call. Its listeners can outlast
    // a single level, so each broadcast passes the manager that sent it.
    static FOnAnyTutorialEvent Event;
    return Event;
}

ATutorialLevelManager::ATutorialLevelManager()
{
    SetUpDefaults();
}

ATutorialLevelManager::ATutorialLevelManager(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    SetUpDefaults();
}

void ATutorialLevelManager::SetUpDefaults()
{
    // Default subobjects can only be created while the actor is being constructed, so both
    // constructors come through here.
    StateMachineComp = CreateDefaultSubobject<USMStateMachineComponent>(FName(TEXT("StateMachine")));
    if (StateMachineComp)
    {
        // BeginPlay starts the machine itself once the widget and delegates are in place; an
        // automatic start could enter a state before them.
        StateMachineComp->bStartOnBeginPlay = false;
    }
    bInitialDisableInput = false;
    bEnableSaveAndLoadLevelSaveData = false;
    bEnableSendingActionEvent = false;
}

// Real time keeps running during a pause and ignores time dilation, so a run's length includes
// time spent paused. Without a world the answer is 0.
float ATutorialLevelManager::Now() const
{
    const UWorld* World = GetWorld();
    return World ? float(World->GetRealTimeSeconds()) : 0.0f;
}

void ATutorialLevelManager::BeginPlay()
{
    // The component makes its machine from its class when the actor's begin play reaches it.
    if (StateMachineComp && !StateMachineComp->StateMachineClass && !StateMachineGraph.IsEmpty())
    {
        // A class already set on the component wins; the graph is loaded only when there is none.
        StateMachineComp->StateMachineClass = FFSMGraphLoader::LoadGraphClass(StateMachineGraph);
    }
    Super::BeginPlay();
    if (const IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance()))
    {
        if (const UMainSaveGame* Save = GameInstance->GetCurrentSaveGameData())
        {
            // Without a game instance or a save, the flag keeps the value it already had.
            bIsFirstTimePlayTutorial = Save->IsNewGameSave();
        }
    }
    if (TutorialWidgetTemplate)
    {
        TutorialWidget =
            Cast<UWidgetTutorialMain>(CreateWidgetOfClass(GetWorld(), TutorialWidgetTemplate.Get()));
        if (TutorialWidget)
        {
            TutorialWidget->AddToViewport(0);
            if (TutorialWidget->FadeOutAnimation)
            {
                FWidgetAnimationDynamicEvent Ended;
                Ended.BindDynamic(this, &ATutorialLevelManager::OnFadeOutEnd);
                // The end of this animation is what calls OnFadeOutEnd, and with it the
                // OnLevelFadeOutSuccess broadcast.
                TutorialWidget->BindToAnimationFinished(TutorialWidget->FadeOutAnimation, Ended);
            }
        }
    }
    // Added as unique so that one finished load cannot place the player twice.
    OnLoadSuccessDelegate.AddUniqueDynamic(this, &ATutorialLevelManager::OnTutorialLoadSuccess);
    if (StateMachineComp)
    {
        // This has to stay last: a state entered at once may use TutorialWidget, as the practice
        // states do for their goal line.
        StateMachineComp->Start();
    }
}

void ATutorialLevelManager::SetLastTutorialState(ETutorialState State)
{
    // Stored before the broadcasts, so a listener that asks for the last state gets the new one.
    // Setting the same state again still notifies both events.
    LastTutorialState = State;
    OnStateUpdate.Broadcast(State);
    OnAnyTutorialEvent().Broadcast(*this, ETutorialManagerEvent::StatePublished, CurrentIDName);
}

bool ATutorialLevelManager::IsShowTutorialDetailWidget() const
{
    const UWidgetTutorialDetail* Detail = Cast<UWidgetTutorialDetail>(TutorialDetailWidget.Get());
    // An expired or differently typed widget gives a null Detail and so counts as not shown.
    return Detail && (Detail->IsVisible() || Detail->IsShown());
}

bool ATutorialLevelManager::IsShowingTutorialMenu() const
{
    return TutorialMenuWidget.IsValid() && TutorialMenuWidget->IsVisible();
}

void ATutorialLevelManager::OpenMenuWidget(bool bRemoveParent, bool bDestroyParent)
{
    AControllerPlayerBase* Controller =
        Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(this, 0));
    if (!Controller)
    {
        return;
    }
    TutorialMenuWidget =
        Controller->GoToWidget(TutorialMenuWidgetTemplate, bRemoveParent, bDestroyParent, MenuZOrder);
}

void ATutorialLevelManager::OpenTutorialDetailWidget(bool bSendEventToGameAnalytics)
{
    AControllerPlayerBase* Controller =
        Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(this, 0));
    if (!Controller)
    {
        return;
    }
    if (TutorialDetailWidget.IsValid())
    {
        Controller->GoToBuiltWidget(TutorialDetailWidget.Get(), false, false, DetailZOrder);
    }
    else
    {
        TutorialDetailWidget = Controller->GoToWidget(TutorialDetailTemplate, false, false, DetailZOrder);
    }
    // The text is set on both paths, because a reused widget would otherwise still show the topic
    // it was opened with before.
    if (UWidgetTutorialDetail* Detail = Cast<UWidgetTutorialDetail>(TutorialDetailWidget.Get()))
    {
        // LoadSynchronous blocks until the media source is in memory, so the widget gets a loaded
        // source and not a pending one.
        Detail->SetTutorialDetail(CurrentTutorialData.Topic, CurrentTutorialData.Description,
                                  CurrentTutorialData.MediaSource.LoadSynchronous());
    }
    if (bSendEventToGameAnalytics)
    {
        // An AnalyticsID of "Guard" is sent as "design:tutorial:Guard".
        UGameAnalyticsSubsystem::SendDesignEvent(TEXT("design:tutorial:") + CurrentTutorialData.AnalyticsID);
    }
}

void ATutorialLevelManager::CloseMenuWidget()
{
    if (TutorialMenuWidget.IsValid())
    {
        TutorialMenuWidget->ReturnToParent(false, 0);
    }
}

void ATutorialLevelManager::CloseTutorialDetailWidget()
{
    if (TutorialDetailWidget.IsValid())
    {
        TutorialDetailWidget->ReturnToParent(false, 0);
    }
}

void ATutorialLevelManager::LoadTutorial(FName ID)
{
    FLevelToLoad Unload;
    // Built while CurrentTutorialData still describes the topic being left. After the assignment
    // further down, this would name the new topic's level.
    Unload.LevelToLoad = CurrentTutorialData.SubLevelRef;
    Unload.LoadOperation = ELevelLoadOperation::Unload;
    Unload.DelayLoadUnLoad = TopicStreamingDelay;
    Unload.bCollectGarbage = true;

    TutorialDescription NewDescription;
    const UDataTable* Table = TutorialDataTable.LoadSynchronous();
    // A table that does not load and an ID without a row both end as a null Row. CurrentIDName
    // then keeps its earlier value and the description stays default-built.
    if (const TutorialDescription* Row = Table ? Table->FindRow<TutorialDescription>(ID, FString()) : nullptr)
    {
        CurrentIDName = ID;
        NewDescription = *Row;
    }

    FLevelToLoad Load;
    Load.LevelToLoad = NewDescription.SubLevelRef;
    Load.LoadOperation = ELevelLoadOperation::Load;
    Load.DelayLoadUnLoad = TopicStreamingDelay;
    Load.bCollectGarbage = true;

    // A topic can be picked while the game is paused, and a paused world does not advance its
    // timers.
    UGameplayStatics::SetGamePaused(this, false);
    if (TutorialWidget)
    {
        // The border must be opaque before the swap is requested, or the player could watch the
        // old level disappear.
        TutorialWidget->ShowFadeBorder();
        TutorialWidget->OnWidgetLayoutUpdate();
    }
    OnLoadLevels({Unload, Load}, Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0)),
                 false);
    // Marks this load as a topic change. OnTutorialLoadSuccess plays the fade-out only while it is
    // set, and OnFadeOutEnd clears it.
    bIsLoadingTutorial = true;

    // Copied before the overwrite below, since a run cut short is reported under the topic it
    // belonged to.
    const FString AbandonedID = CurrentTutorialData.AnalyticsID;
    CurrentTutorialData = NewDescription;
    if (bIsTutorialTimerRunning)
    {
        // Sent in whole seconds: a run from 10.0 to 22.9 goes out as 12.
        UGameAnalyticsSubsystem::SendTutorialFail(AbandonedID, float(int32(Now() - TutorialStartTime)));
        bIsTutorialTimerRunning = false;
    }
    else
    {
        StartTutorialTimer();
    }
    OnAnyTutorialEvent().Broadcast(*this, ETutorialManagerEvent::Switched, ID);
}

void ATutorialLevelManager::StartTutorialTimer()
{
    bIsTutorialTimerRunning = true;
    TutorialStartTime = Now();
}

void ATutorialLevelManager::StopTutorialTimer()
{
    bIsTutorialTimerRunning = false;
    TutorialEndTime = Now();
    // Each run is cut to whole seconds before it is added, so runs of 10.9 and 5.7 seconds bring
    // the total to 15, not 16.6.
    TotalTutorialTime += float(int32(TutorialEndTime - TutorialStartTime));
}

void ATutorialLevelManager::OnTutorialLoadSuccess()
{
    AGameModeBase* GameMode = UGameplayStatics::GetGameMode(this);
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
    if (!GameMode || !Player || !Controller)
    {
        return;
    }
    // Asked for after the swap, so the new sublevel's start points can be chosen. With no start
    // the player stays put and no start event goes out.
    const AActor* Start = GameMode->ChoosePlayerStart(Controller);
    if (!Start)
    {
        return;
    }
    Player->SetActorLocationAndRotation(Start->GetActorLocation(), Start->GetActorRotation());
    Player->ForceDesiredMovementToForward();
    // The controller holds its own rotation, so without this line it would keep the direction from
    // the previous topic.
    Controller->SetControlRotation(Player->GetActorRotation());
    if (UPlayerCameraComponent* Camera = Player->GetPlayerCameraComponent())
    {
        Camera->SetRelativeLocation(FVector::ZeroVector);
    }
    if (!CurrentIDName.IsNone())
    {
        // This manager's own listeners hear of the start first, then the process-wide ones. An ID
        // of None notifies neither.
        OnEventStartTutorial.Broadcast(CurrentIDName);
        OnAnyTutorialEvent().Broadcast(*this, ETutorialManagerEvent::Started, CurrentIDName);
    }
    // A load that did not come from LoadTutorial leaves the fade alone.
    if (bIsLoadingTutorial && TutorialWidget)
    {
        TutorialWidget->PlayFadeOut();
    }
}

void ATutorialLevelManager::OnFadeOutEnd()
{
    // Sent before the flag is cleared, so listeners still find the load marked as in progress.
    OnLevelFadeOutSuccess.Broadcast();
    bIsLoadingTutorial = false;
}
