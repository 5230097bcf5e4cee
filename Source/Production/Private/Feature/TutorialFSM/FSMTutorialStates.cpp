/*
 * Drives a level's tutorial flow as state machine nodes: states act on the tutorial manager, its
 * widgets and player input, while transitions poll results those states leave behind. A sequencer
 * state walks a list of tutorial IDs, loading one per visit and advancing when it is re-entered
 * from the success state. The state overrides here call the base begin first, so the manager
 * records the current state before any other work. States share no data directly; they meet
 * through the manager, or through a transition casting its previous state to the expected class.
 */
#include "Feature/TutorialFSM/FSMTutorialStates.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Level/LevelStreamingSaveComponent.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Tutorial/Widget/WidgetTutorialMain.h"
#include "Feature/TutorialFSM/FSMTutorialPracticeStates.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

namespace
{
// Without a read-only flag, properties registered with this can be changed in the editor and also
// written from Blueprint.
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;

// A manager without a save component counts as not ready, so callers need no separate null check
// before loading a tutorial.
bool IsStreamingSaveReady(const ATutorialLevelManager& Manager)
{
    const ULevelStreamingSaveComponent* Save = Manager.GetStreamingSaveComponent();
    return Save && Save->bLevelsRequested;
}

// Uses real time, which in Unreal keeps running during pause and ignores time dilation. Returns 0
// when the object has no world.
float RealSeconds(const UObject& Object)
{
    const UWorld* World = Object.GetWorld();
    return World ? float(World->GetRealTimeSeconds()) : 0.0f;
}
} // namespace

IMPLEMENT_ENUM(ETutorialContentCondition, "/Script/Production")
{
    Enum.Value(ETutorialContentCondition::SequencerRan, "SequencerRan");
    Enum.Value(ETutorialContentCondition::SequencerFinished, "SequencerFinished");
    Enum.Value(ETutorialContentCondition::WaitEnded, "WaitEnded");
    Enum.Value(ETutorialContentCondition::SuccessAnimationEnded, "SuccessAnimationEnded");
    Enum.Value(ETutorialContentCondition::CheckSucceeded, "CheckSucceeded");
}

IMPLEMENT_CLASS(UFSMTutorialBase, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMTutorialCheckSequencer, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TutorialID, Edit);
    REFLECT_PROPERTY(Class, OnRunTutorial, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, HideTutorialSuccess, {}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UFSMTutorialLoadTutorialLevel, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TutorialID, Edit);
}

IMPLEMENT_CLASS(UFSMTutorialWaitLoadingScene, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMTutorialDetail, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMTutorialMenu, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMTutorialWait, "/Script/Production")
{
    REFLECT_PROPERTY(Class, WaitTime, Edit);
    REFLECT_PROPERTY(Class, bIsEnd, Edit);
    // Registered by name for reflection, although the timer in OnStateBegin binds it through a
    // member pointer.
    REFLECT_FUNCTION(Class, OnWaitEnd, {});
}

IMPLEMENT_CLASS(UFSMTutorialWidgetSuccess, "/Script/Production")
{
    REFLECT_FUNCTION(Class, IsPlayAnimationEnd, {}, Pure);
}

IMPLEMENT_CLASS(UFSMTutorialIsLoadingSceneEnd, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnFinishLoadingScene, {});
}

IMPLEMENT_CLASS(UFSMTutorialDetailEnd, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TutorialID, Edit);
}

IMPLEMENT_CLASS(UFSMTutorialSuccess, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMTutorialContentTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Condition, Edit);
}

// ---- Common ------------------------------------------------------------------------------------

ATutorialLevelManager* UFSMTutorialBase::GetTutorialManager() const
{
    const UWorld* World = GetWorld();
    return World ? Cast<ATutorialLevelManager>(World->GetLevelScriptActor()) : nullptr;
}

// Takes the manager from the state machine's own context instead of the level, so it is null when
// the machine runs on some other kind of object, even if the level has a manager.
ATutorialLevelManager* UFSMTutorialBase::GetContextTutorialManager() const
{
    return Cast<ATutorialLevelManager>(GetContext());
}

ACharacterPlayerBase* UFSMTutorialBase::GetPlayerCharacter() const
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
}

void UFSMTutorialBase::SetPlayerInputEnabled(bool bEnabled) const
{
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        if (bEnabled)
        {
            Player->EnableAllInput();
        }
        else
        {
            Player->DisableAllInput();
        }
    }
}

// Returns null if either the manager or its main widget is missing, so callers only need to test
// the result.
UWidgetTutorialSuccess* UFSMTutorialBase::GetSuccessPanel(const ATutorialLevelManager* Manager)
{
    return Manager && Manager->TutorialWidget ? Manager->TutorialWidget->TutorialSuccess : nullptr;
}

void UFSMTutorialBase::OnStateBegin_Implementation()
{
    if (ATutorialLevelManager* Manager = GetTutorialManager())
    {
        Manager->SetLastTutorialState(GetTutorialState());
    }
}

// ---- Sequencer ---------------------------------------------------------------------------------

void UFSMTutorialCheckSequencer::OnStateInitialized_Implementation()
{
    bHasRun = false;
    bIsListFinished = false;
}

void UFSMTutorialCheckSequencer::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    const UWorld* World = GetWorld();
    if (!World || !World->GetGameInstance())
    {
        return;
    }
    // Progress depends on where control came from: arriving from the success state counts one more
    // tutorial as done, and any other origin restarts the list. With three IDs, a first entry
    // gives 0, and returns from success give 1, 2 and then 3, where 3 < 3 fails and the list is
    // finished.
    CompletedCount = Cast<UFSMTutorialWidgetSuccess>(GetPreviousActiveState()) ? CompletedCount + 1 : 0;
    if (CompletedCount < TutorialID.Num())
    {
        // Loading is left to OnStateUpdate, which can keep retrying until the streaming save is
        // ready.
        return;
    }
    // Setting bHasRun here as well makes OnStateUpdate return early once the list is finished. An
    // empty TutorialID list takes this path on the first entry, since 0 < 0 is false.
    bHasRun = true;
    bIsListFinished = true;
    HideTutorialSuccess();
    if (ATutorialLevelManager* Manager = GetTutorialManager())
    {
        Manager->SendLevelProgressAnalytics(true, Manager->GetTotalTutorialTime());
    }
    // The flag tells listeners which case occurred: false for a finished list, true from
    // OnStateUpdate when a tutorial has been started.
    OnRunTutorial.Broadcast(false);
}

void UFSMTutorialCheckSequencer::OnStateUpdate_Implementation(float DeltaSeconds)
{
    (void)DeltaSeconds;
    ATutorialLevelManager* Manager = GetTutorialManager();
    // Polls each update until the manager exists and its levels have been requested, then runs
    // once, as bHasRun blocks later passes. The index check also covers an empty list.
    if (bHasRun || !Manager || !IsStreamingSaveReady(*Manager) || !TutorialID.IsValidIndex(CompletedCount))
    {
        return;
    }
    // The load is requested before the broadcast, so listeners run after the manager has been
    // given the new ID.
    Manager->LoadTutorial(TutorialID[CompletedCount]);
    OnRunTutorial.Broadcast(true);
    bHasRun = true;
    HideTutorialSuccess();
}

void UFSMTutorialCheckSequencer::HideTutorialSuccess() const
{
    if (UWidgetTutorialSuccess* Panel = GetSuccessPanel(GetTutorialManager()))
    {
        Panel->SetVisibility(ESlateVisibility::Collapsed);
    }
}

// ---- Loading -----------------------------------------------------------------------------------

void UFSMTutorialLoadTutorialLevel::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ATutorialLevelManager* Manager = GetTutorialManager();
    // Readiness is tested once, on entry; unlike the sequencer, this state has no update here that
    // tries again.
    if (!Manager || !IsStreamingSaveReady(*Manager))
    {
        return;
    }
    Manager->LoadTutorial(TutorialID);
    if (UWidgetTutorialSuccess* Panel = GetSuccessPanel(Manager))
    {
        Panel->SetVisibility(ESlateVisibility::Collapsed);
    }
}

// Evaluation is switched off until loading has finished, so the transition waits for an event
// instead of polling the checker.
void UFSMTutorialIsLoadingSceneEnd::OnTransitionInitialized_Implementation()
{
    const UWorld* World = GetWorld();
    ULoadingCheckerSubsystem* Checker = World ? World->GetSubsystem<ULoadingCheckerSubsystem>() : nullptr;
    LoadingChecker = Checker;
    // Testing the finished state first matters, because a checker that is already done may not
    // broadcast again and the transition would then stay disabled.
    if (Checker && Checker->IsFinished())
    {
        SetCanEvaluate(true);
        return;
    }
    if (Checker)
    {
        // The unique add keeps a repeated initialization from binding the same handler twice.
        Checker->OnFinishedChecking.AddUniqueDynamic(this,
                                                     &UFSMTutorialIsLoadingSceneEnd::OnFinishLoadingScene);
    }
    SetCanEvaluate(false);
}

void UFSMTutorialIsLoadingSceneEnd::OnFinishLoadingScene()
{
    SetCanEvaluate(true);
    if (ULoadingCheckerSubsystem* Checker = LoadingChecker.Get())
    {
        // Removal goes by object and function name, so this text must stay identical to the
        // method's name or the binding would remain.
        Checker->OnFinishedChecking.Remove(this, FName(TEXT("OnFinishLoadingScene")));
    }
}

// ---- Description -------------------------------------------------------------------------------

void UFSMTutorialDetail::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ATutorialLevelManager* Manager = GetContextTutorialManager();
    if (!Manager)
    {
        return;
    }
    Manager->OpenTutorialDetailWidget(false);
    // Starts the timing that the success state later stops and reports, so this state has to come
    // before it for the elapsed time to be meaningful.
    Manager->StartTutorialTimer();
    UGameAnalyticsSubsystem::SendTutorialStart(Manager->CurrentTutorialData.AnalyticsID);
}

// Passes once the detail widget is gone or hidden and the manager's current ID equals this
// transition's TutorialID. Several such transitions can therefore leave one detail state, each
// leading to the branch for its own tutorial. The previous state must be a UFSMTutorialDetail.
bool UFSMTutorialDetailEnd::CanEnterTransition_Implementation() const
{
    const ATutorialLevelManager* Manager = Cast<ATutorialLevelManager>(GetContext());
    const UFSMTutorialDetail* Detail = Cast<UFSMTutorialDetail>(GetPreviousStateInstance());
    if (!Manager || !Detail)
    {
        return false;
    }
    const ATutorialLevelManager* DetailManager = Detail->GetContextTutorialManager();
    const UWidgetTutorialDetail* Widget =
        DetailManager ? Cast<UWidgetTutorialDetail>(DetailManager->GetTutorialDetailWidget()) : nullptr;
    // A missing widget is treated like a closed one, so only a visible widget holds the transition
    // back.
    if (Widget && Widget->IsVisible())
    {
        return false;
    }
    return TutorialID == Manager->CurrentIDName;
}

// ---- Menu and wait -----------------------------------------------------------------------------

void UFSMTutorialMenu::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ATutorialLevelManager* Manager = GetContextTutorialManager();
    AControllerPlayerBase* Controller =
        Manager ? Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(Manager, 0)) : nullptr;
    // A null manager also leaves Controller null, so this single test protects the use of Manager
    // below.
    if (!Controller)
    {
        return;
    }
    Manager->TutorialMenuWidget = Controller->GoToWidget(Manager->TutorialMenuWidgetTemplate, true, true,
                                                         ATutorialLevelManager::MenuZOrder);
}

// Checks on every update, so input that other code turns back on while the menu state is active is
// turned off again.
void UFSMTutorialMenu::OnStateUpdate_Implementation(float DeltaSeconds)
{
    (void)DeltaSeconds;
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (Player && Player->IsEnableAllInput())
    {
        Player->DisableAllInput();
        // Remembers that this state did the switching. If input was already off on entry and
        // stayed off, OnStateEnd leaves it off.
        bSwitchedInputOff = true;
    }
}

void UFSMTutorialMenu::OnStateEnd_Implementation()
{
    if (bSwitchedInputOff)
    {
        SetPlayerInputEnabled(true);
    }
    bSwitchedInputOff = false;
}

void UFSMTutorialWait::OnStateInitialized_Implementation()
{
    bIsEnd = false;
}

void UFSMTutorialWait::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    SetPlayerInputEnabled(false);
    if (UWorld* World = GetWorld())
    {
        // One-shot timer. WaitTime must be above zero: Unreal's SetTimer only clears the handle
        // for a rate of zero or less, so OnWaitEnd would not be called and bIsEnd would stay
        // false.
        World->GetTimerManager().SetTimer(WaitTimerHandle, this, &UFSMTutorialWait::OnWaitEnd, WaitTime,
                                          false);
    }
}

void UFSMTutorialWait::OnWaitEnd()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(WaitTimerHandle);
    }
    WaitTimerHandle.Invalidate();
    // The WaitEnded condition of UFSMTutorialContentTransition polls this flag to leave the state.
    bIsEnd = true;
}

void UFSMTutorialWait::OnStateEnd_Implementation()
{
    SetPlayerInputEnabled(true);
}

// ---- Success -----------------------------------------------------------------------------------

void UFSMTutorialWidgetSuccess::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ATutorialLevelManager* Manager = GetTutorialManager();
    // Kept so that IsPlayAnimationEnd can query the same panel whose animation was started here.
    SuccessPanel = GetSuccessPanel(Manager);
    if (UWidgetTutorialSuccess* Panel = SuccessPanel.Get())
    {
        Panel->PlaySuccess();
    }
    if (Manager)
    {
        const float Now = RealSeconds(*this);
        Manager->StopTutorialTimer();
        // Reports whole seconds, dropping the fraction: a start at 10.2 and an end at 75.9 give
        // 65.7, sent as 65. The start time must come from the same real-time clock as Now.
        UGameAnalyticsSubsystem::SendTutorialComplete(Manager->CurrentTutorialData.AnalyticsID,
                                                      float(int32(Now - Manager->GetTutorialStartTime())));
    }
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        Player->DisableAllInput();
        Player->DeactivateLockTarget();
    }
}

// Without a panel this is false, so a missing widget reads as an animation that has not ended and
// not as one already done.
bool UFSMTutorialWidgetSuccess::IsPlayAnimationEnd() const
{
    const UWidgetTutorialSuccess* Panel = SuccessPanel.Get();
    return Panel && Panel->IsSuccessAnimationEnded();
}

void UFSMTutorialWidgetSuccess::OnStateEnd_Implementation()
{
    // Turns input on unconditionally, unlike the menu state, which restores only what it switched
    // off itself.
    SetPlayerInputEnabled(true);
    if (UWidgetTutorialSuccess* Panel = GetSuccessPanel(GetTutorialManager()))
    {
        Panel->SetVisibility(ESlateVisibility::Collapsed);
    }
}

// Needs the previous state to be a practice state; anything else blocks the transition.
bool UFSMTutorialSuccess::CanEnterTransition_Implementation() const
{
    const UFSMTutorialPractice* Practice = Cast<UFSMTutorialPractice>(GetPreviousStateInstance());
    return Practice && Practice->bIsSuccess;
}

// One transition class serves five checks, chosen by Condition. Each case casts the previous state
// to the class that owns the result, so a Condition that doesn't fit the source state simply never
// passes. For example, WaitEnded placed after a sequencer state gets a null cast and returns
// false.
bool UFSMTutorialContentTransition::CanEnterTransition_Implementation() const
{
    USMStateInstance_Base* From = GetPreviousStateInstance();
    switch (Condition)
    {
    case ETutorialContentCondition::SequencerRan:
    {
        const UFSMTutorialCheckSequencer* Sequencer = Cast<UFSMTutorialCheckSequencer>(From);
        return Sequencer && Sequencer->HasRunTutorial();
    }
    case ETutorialContentCondition::SequencerFinished:
    {
        const UFSMTutorialCheckSequencer* Sequencer = Cast<UFSMTutorialCheckSequencer>(From);
        return Sequencer && Sequencer->IsListFinished();
    }
    case ETutorialContentCondition::WaitEnded:
    {
        const UFSMTutorialWait* Wait = Cast<UFSMTutorialWait>(From);
        return Wait && Wait->bIsEnd;
    }
    case ETutorialContentCondition::SuccessAnimationEnded:
    {
        const UFSMTutorialWidgetSuccess* Success = Cast<UFSMTutorialWidgetSuccess>(From);
        return Success && Success->IsPlayAnimationEnd();
    }
    case ETutorialContentCondition::CheckSucceeded:
    {
        const UFSMTutorialCheckPlayerState* Check = Cast<UFSMTutorialCheckPlayerState>(From);
        return Check && Check->IsSuccess();
    }
    }
    // Reached only when Condition holds a value outside the cases above; such a transition stays
    // closed.
    return false;
}
