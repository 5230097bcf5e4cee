// The player's half of the stage run: the charm pick, the run menus and the death in combat.
#include "Feature/StageRun/StageRunPlayerComponent.h"

#include "EnhancedInputComponent.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "EngineGlobals.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/StageRewardCharmWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRunEndScreenWidget.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "TimerManager.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

// The engine's dynamic delegates find their handler by function name, so the handlers bound with
// AddUniqueDynamic must be registered here. OnCharmPickInput is bound natively and needs no entry.
IMPLEMENT_CLASS(UStageRunPlayerComponent, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_FUNCTION(Class, BindCharmPickInput, {}, Callable);
    REFLECT_FUNCTION(Class, ShouldUseSecondDeathCutscene, {}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OpenCharmPick, {}, Callable);
    REFLECT_FUNCTION(Class, HandleCharmPicked, {"ChosenOptionId"}, Callable);
    REFLECT_FUNCTION(Class, HandleCharmWidgetClosed, {}, Callable);
    REFLECT_FUNCTION(Class, HandleRunStateChanged, {}, Callable);
    REFLECT_FUNCTION(Class, HandleStageRewardPending, {}, Callable);
    REFLECT_FUNCTION(Class, HandleRunSummaryReady, {}, Callable);
    REFLECT_FUNCTION(Class, HandleSummaryMenuClosed, {}, Callable);
    REFLECT_FUNCTION(Class, HandleRewardMenuClosed, {}, Callable);
    REFLECT_FUNCTION(Class, HandleDeadInCombat, {}, Callable);
}

namespace
{
// World timer periods in seconds. Each bounds how late its check can notice a change, so a pick
// widget that vanishes is noticed within about a quarter second of unpaused time.
constexpr float CharmPickWatchSeconds = 0.25f;
constexpr float CharmPickReopenSeconds = 0.1f;
constexpr float RunStatePollSeconds = 0.25f;

FModifyContextOptions RunContextOptions()
{
    FModifyContextOptions Options;
    // A key already held when the context changes has to be released before it acts, so one press
    // does not carry over into the new mappings.
    Options.bIgnoreAllPressedKeysUntilRelease = true;
    Options.bForceImmediately = false;
    Options.bNotifyUserSettings = false;
    return Options;
}

UEnhancedInputLocalPlayerSubsystem* InputSubsystemOf(const AControllerPlayerBase* Controller)
{
    const ULocalPlayer* LocalPlayer = Controller ? Controller->GetLocalPlayer() : nullptr;
    return LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr;
}

// A widget object can outlive its time on screen, so a non-null pointer alone does not mean the
// menu is showing.
bool IsUp(const UUserWidget* Widget)
{
    return Widget && Widget->IsInViewport();
}
} // namespace

UStageRunPlayerComponent::UStageRunPlayerComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

bool UStageRunPlayerComponent::ShouldUseSecondDeathCutscene() const
{
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance && GameInstance->IsStageRunInProgress() && RunDeathCount == 1;
}

UChooseCharmWidget* UStageRunPlayerComponent::GetCharmPickWidget() const
{
    return CharmPickWidget.Get();
}

UUINavWidget* UStageRunPlayerComponent::GetNoCharmPopupWidget() const
{
    return NoCharmPopupWidget.Get();
}

UStageRewardCharmWidget* UStageRunPlayerComponent::GetRewardMenuWidget() const
{
    return RewardMenuWidget.Get();
}

UStageRunEndScreenWidget* UStageRunPlayerComponent::GetSummaryMenuWidget() const
{
    return SummaryMenuWidget.Get();
}

ACharacterPlayerBase* UStageRunPlayerComponent::GetPlayer() const
{
    return Cast<ACharacterPlayerBase>(GetOwner());
}

AControllerPlayerBase* UStageRunPlayerComponent::GetController() const
{
    const ACharacterPlayerBase* Player = GetPlayer();
    return Player ? Player->GetPlayerController() : nullptr;
}

// Having no loading checker counts as finished, so its absence does not hold the menus back.
bool UStageRunPlayerComponent::IsGateUnfinished() const
{
    const ULoadingCheckerSubsystem* Gate = ULoadingCheckerSubsystem::Get(this);
    return Gate && !Gate->IsFinished();
}

// The deadline only moves later: at frame 1000 with a deadline of 1005, asking for 2 frames keeps
// 1005, and asking for 10 gives 1010.
void UStageRunPlayerComponent::DeferAtLeast(uint64 Frames)
{
    DeferUntilFrame = FMath::Max(DeferUntilFrame, GFrameCounter + Frames);
}

// ---- Begin and end ------------------------------------------------------------------------------

void UStageRunPlayerComponent::BeginPlay()
{
    Super::BeginPlay();
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    // Without the subsystem nothing is bound and no poll starts, so this component opens no run
    // menu by itself.
    if (!StageRun)
    {
        return;
    }
    ACharacterPlayerBase* Player = GetPlayer();
    StageRun->AttachPlayer(Player);
    // AddUnique keeps each handler bound once, even when the same binding is made again.
    StageRun->OnRunStateChanged.AddUniqueDynamic(this, &UStageRunPlayerComponent::HandleRunStateChanged);
    StageRun->OnStageRewardPending.AddUniqueDynamic(this, &UStageRunPlayerComponent::HandleStageRewardPending);
    StageRun->OnRunSummaryReady.AddUniqueDynamic(this, &UStageRunPlayerComponent::HandleRunSummaryReady);
    if (Player)
    {
        Player->OnDeadInCombatStarted.AddUniqueDynamic(this, &UStageRunPlayerComponent::HandleDeadInCombat);
    }
    // A state reached before these bindings existed sent no event here, so the poll looks for it.
    // HandleRunStateChanged stops the poll once nothing is wanted.
    StartRunStatePoll();
}

void UStageRunPlayerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Passing false also cancels a pending reopen and gives back input that the pick had disabled.
    CloseCharmPick(false);
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(RunStatePollTimer);
    }
    HandleRewardMenuClosed();
    CloseSummaryMenu();
    if (DeferTicker.IsValid())
    {
        // The core ticker belongs to the process and not to the world, so ending the world does
        // not remove this callback.
        FTSTicker::GetCoreTicker().RemoveTicker(DeferTicker);
        DeferTicker.Reset();
    }
    ACharacterPlayerBase* Player = GetPlayer();
    AControllerPlayerBase* Controller = GetController();
    // The controller's flag is cleared only when HandleDeadInCombat of this component set it,
    // which leaves a value set elsewhere alone.
    if (bKeepDeadWidgetSet)
    {
        bKeepDeadWidgetSet = false;
        if (Controller)
        {
            Controller->bKeepDeadWidget = false;
        }
    }
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this))
    {
        StageRun->OnRunStateChanged.RemoveDynamic(this, &UStageRunPlayerComponent::HandleRunStateChanged);
        StageRun->OnStageRewardPending.RemoveDynamic(this, &UStageRunPlayerComponent::HandleStageRewardPending);
        StageRun->OnRunSummaryReady.RemoveDynamic(this, &UStageRunPlayerComponent::HandleRunSummaryReady);
        StageRun->DetachPlayer(Player);
    }
    if (Player)
    {
        Player->OnDeadInCombatStarted.RemoveDynamic(this, &UStageRunPlayerComponent::HandleDeadInCombat);
        if (UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(Player->InputComponent))
        {
            // Drops what BindCharmPickInput bound for this object and leaves the bindings of other
            // objects on the same input component.
            Input->ClearBindingsForObject(this);
        }
    }
    // Undoes the mapping context added in BindCharmPickInput. The controller can be gone by now,
    // in which case the subsystem is null and this step is skipped.
    UEnhancedInputLocalPlayerSubsystem* Subsystem = InputSubsystemOf(Controller);
    const UInputMappingContext* Context = GetDefault<UStageRunSettings>()->GetRunInputMappingContext();
    if (Subsystem && Context)
    {
        Subsystem->RemoveMappingContext(Context, RunContextOptions());
    }
    Super::EndPlay(EndPlayReason);
}

// ---- Charm pick ---------------------------------------------------------------------------------

void UStageRunPlayerComponent::BindCharmPickInput()
{
    // Counts calls, including those that return below without binding anything.
    ++CharmPickInputBindCount;
    ACharacterPlayerBase* Player = GetPlayer();
    UEnhancedInputComponent* Input = Player ? Cast<UEnhancedInputComponent>(Player->InputComponent) : nullptr;
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    const UInputAction* Action = Settings->GetCharmPickInputAction();
    // Both the input component and the action are needed. Returning here also keeps the mapping
    // context from being added for an action nobody listens to.
    if (!Input || !Action)
    {
        return;
    }
    Input->BindAction(Action, ETriggerEvent::Started, this, &UStageRunPlayerComponent::OnCharmPickInput);
    UEnhancedInputLocalPlayerSubsystem* Subsystem = InputSubsystemOf(GetController());
    const UInputMappingContext* Context = Settings->GetRunInputMappingContext();
    if (Subsystem && Context)
    {
        // Priority 1 puts these mappings ahead of contexts added at 0 when they share a key.
        Subsystem->AddMappingContext(Context, 1, RunContextOptions());
    }
}

void UStageRunPlayerComponent::OnCharmPickInput(const FInputActionValue& Value)
{
    (void)Value;
    OpenCharmPick();
}

// Returns true only when the pick screen is up and set up. The checks run before the draw, because
// drawing an offer is counted and saved and must not happen for a screen that cannot open. On
// false, input is left as it was, except that a failed setup goes through CloseCharmPick.
bool UStageRunPlayerComponent::OpenCharmPick()
{
    // One pick at a time: a second press while a pick is tracked does nothing.
    if (CharmPickWidget.IsValid())
    {
        return false;
    }
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    ACharacterPlayerBase* Player = GetPlayer();
    AControllerPlayerBase* Controller = GetController();
    UClass* PickClass = GetDefault<UStageRunSettings>()->GetCharmPickWidgetClass();
    if (!StageRun || !Player || !Controller || !PickClass || !PickClass->IsChildOf(UChooseCharmWidget::StaticClass()))
    {
        return false;
    }
    // Each opening needs a live run and at least one pick still owed.
    if (!StageRun->IsRunActive() || StageRun->GetRunState().PendingCharmPicks < 1)
    {
        return false;
    }
    // The open offer again, else one new draw (counted and saved by the subsystem).
    const TArray<FGameplayTag> Options = StageRun->DrawCharmOffer();
    // With nothing to offer the popup explains why, and false tells the caller that no pick screen
    // is open. bNoCharmPopupShown stays unset here, so the dispatcher does not take this popup for
    // an empty stage reward.
    if (Options.IsEmpty())
    {
        OpenNoCharmPopup(Controller);
        return false;
    }
    UChooseCharmWidget* Pick = Cast<UChooseCharmWidget>(Controller->GoToWidget(PickClass, false, false, CharmPickZOrder));
    if (!Pick)
    {
        return false;
    }
    // Tracked before the setup, so that the failure path below can find the widget and take it
    // down through CloseCharmPick.
    CharmPickWidget = Pick;
    Pick->bCanCancel = true;
    Pick->OnExternalOptionPicked.AddUniqueDynamic(this, &UStageRunPlayerComponent::HandleCharmPicked);
    Pick->OnCharmWidgetClosed.AddUniqueDynamic(this, &UStageRunPlayerComponent::HandleCharmWidgetClosed);
    if (!Pick->SetupCharmChoices(Options, ERoguelikeRoomType::Charm))
    {
        CloseCharmPick(false);
        return false;
    }
    // When this opening follows a previous pick, input is still disabled from that one. The flag
    // keeps a single disable to match the single enable in CloseCharmPick.
    if (!bInputDisabledByCharmPick)
    {
        Player->DisableAllInput();
        bInputDisabledByCharmPick = true;
    }
    // A safety net for a widget that leaves the viewport without reporting that it closed, which
    // would leave the player without input.
    GetWorld()->GetTimerManager().SetTimer(CharmPickWatchTimer, this, &UStageRunPlayerComponent::TickCharmPickWatch,
                                           CharmPickWatchSeconds, true, CharmPickWatchSeconds);
    return true;
}

// Takes the charm, closes the screen and reopens it while picks remain. With 2 pending, one
// successful pick leaves 1, so input stays disabled and a reopen is scheduled. With 1 pending, or
// when the subsystem refuses the pick, everything is released.
void UStageRunPlayerComponent::HandleCharmPicked(FGameplayTag ChosenOptionId)
{
    bool bMore = false;
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this); StageRun && StageRun->PickCharm(ChosenOptionId))
    {
        bMore = StageRun->GetRunState().PendingCharmPicks >= 1;
    }
    // Saved first, because CloseCharmPick resets the tracked pointer and the reopen has to wait
    // for this very widget.
    UChooseCharmWidget* Closing = CharmPickWidget.Get();
    CloseCharmPick(bMore);
    if (!bMore)
    {
        return;
    }
    UWorld* World = GetWorld();
    if (!World)
    {
        // Without a world no reopen timer can run, so the input kept disabled above is given back
        // at once.
        CloseCharmPick(false);
        return;
    }
    PreviousCharmPickWidget = Closing;
    bReopenFrameArmed = false;
    // Repeats until TickCharmPickReopen stops it, since the old widget may take several ticks to
    // leave the viewport.
    World->GetTimerManager().SetTimer(CharmPickReopenTimer, this, &UStageRunPlayerComponent::TickCharmPickReopen,
                                      CharmPickReopenSeconds, true);
}

void UStageRunPlayerComponent::HandleCharmWidgetClosed()
{
    CloseCharmPick(false);
}

// Works in three steps over several ticks: wait for the old widget to leave the viewport, set a
// frame deadline once, then open when that frame is reached. Armed at frame 100, it opens on the
// first tick at or after 100 plus MenuDeferFrames.
void UStageRunPlayerComponent::TickCharmPickReopen()
{
    if (IsUp(PreviousCharmPickWidget.Get()))
    {
        return;
    }
    if (!bReopenFrameArmed)
    {
        bReopenFrameArmed = true;
        DeferAtLeast(MenuDeferFrames);
        return;
    }
    if (GFrameCounter < DeferUntilFrame)
    {
        return;
    }
    // Stopped before opening, so a failed opening is not tried again by this timer.
    StopCharmPickReopen();
    if (!OpenCharmPick())
    {
        // The previous pick left input disabled for this reopen, so a failure has to give it back.
        CloseCharmPick(false);
    }
}

void UStageRunPlayerComponent::StopCharmPickReopen()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(CharmPickReopenTimer);
    }
    PreviousCharmPickWidget.Reset();
    bReopenFrameArmed = false;
}

bool UStageRunPlayerComponent::IsCharmPickReopenPending() const
{
    const UWorld* World = GetWorld();
    return World && World->GetTimerManager().IsTimerActive(CharmPickReopenTimer);
}

// Safe to repeat: each step checks whether there is still something to undo. Passing true is for
// the gap between two picks and leaves both the disabled input and the reopen timer alone. Passing
// false ends the whole sequence.
void UStageRunPlayerComponent::CloseCharmPick(bool bKeepInputDisabled)
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(CharmPickWatchTimer);
    }
    if (!bKeepInputDisabled)
    {
        StopCharmPickReopen();
    }
    if (UChooseCharmWidget* Pick = CharmPickWidget.Get())
    {
        // Pointer and delegates are cleared before CloseWidget, so a close event raised during
        // that call does not come back into this function for the same widget.
        CharmPickWidget.Reset();
        Pick->OnExternalOptionPicked.RemoveAll(this);
        Pick->OnCharmWidgetClosed.RemoveDynamic(this, &UStageRunPlayerComponent::HandleCharmWidgetClosed);
        if (Pick->IsInViewport())
        {
            Pick->CloseWidget();
        }
        // The pick screen pauses the game while it is up and leaves the pause behind: lifted here
        // unless another menu took over, so the reopen's timers run and play goes on.
        AControllerPlayerBase* Controller = GetController();
        const UWorld* World = GetWorld();
        const UUINavWidget* Shown = Controller ? Controller->GetShownNavWidget() : nullptr;
        if (Controller && World && World->IsPaused() && (!Shown || Shown == Pick))
        {
            Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
        }
    }
    // Undoes only the pick's own disable, and only once, because the flag is cleared first.
    if (bInputDisabledByCharmPick && !bKeepInputDisabled)
    {
        bInputDisabledByCharmPick = false;
        if (ACharacterPlayerBase* Player = GetPlayer())
        {
            Player->EnableAllInput();
        }
    }
}

void UStageRunPlayerComponent::TickCharmPickWatch()
{
    if (!IsUp(CharmPickWidget.Get()))
    {
        CloseCharmPick(false);
    }
}

// ---- The dispatcher -----------------------------------------------------------------------------

void UStageRunPlayerComponent::HandleRunStateChanged()
{
    // The one place that decides which run menu shows, in strict order: summary, end presentation,
    // then reward. Delegates, the poll timer and the deferred ticker all call it, so it must stay
    // repeatable. It reads the current state afresh each time, and returning early simply means
    // that a later call looks again.
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    // 1-2. The summary first.
    if (UStageRunEndScreenWidget* Summary = SummaryMenuWidget.Get(); IsUp(Summary))
    {
        if (StageRun && StageRun->IsRunSummaryPending())
        {
            return;
        }
        // The screen is up but its summary is no longer pending. Closing may already run
        // CloseSummaryMenu through OnMenuClosed, and the second call then finds the flag cleared
        // and changes nothing more. Control goes on to the steps below.
        Summary->CloseMenu();
        CloseSummaryMenu();
    }
    else
    {
        // Also covers a screen that vanished without reporting it: its input lock is released
        // here.
        CloseSummaryMenu();
        if (StageRun && StageRun->IsRunSummaryPending())
        {
            // The summary blocks everything after it, even while it is not ready or loading is
            // unfinished, so a reward cannot appear ahead of it.
            if (!StageRun->IsRunSummaryReady() || IsGateUnfinished())
            {
                return;
            }
            if (!DeferMenuOpen())
            {
                OpenSummaryMenu();
            }
            return;
        }
    }
    // 3. The end presentations.
    if (StageRun && StageRun->IsRunEndPresentationPending())
    {
        // Keeps the question being asked until the presentation is over, even if no event
        // announces its end.
        StartRunStatePoll();
        return;
    }
    // 4. The reward.
    const auto WantsReward = [StageRun]
    { return StageRun && !StageRun->IsRunActive() && (StageRun->HasPendingStageReward() || StageRun->IsStageRewardOwed()); };
    // Pending and owed are separate cases: OpenRewardMenu shows the choice for a pending reward
    // and the popup for one that is only owed.
    bool bWantReward = WantsReward();
    if (bNoCharmPopupShown)
    {
        // The popup stands for the empty reward, so the reward is finished only after the player
        // has dismissed it.
        if (IsUp(NoCharmPopupWidget.Get()))
        {
            return;
        }
        bNoCharmPopupShown = false;
        NoCharmPopupWidget.Reset();
        if (StageRun)
        {
            StageRun->FinishEmptyStageReward();
        }
        // Asked again because finishing the empty reward can change the answer taken above.
        bWantReward = WantsReward();
    }
    // 5-6.
    UStageRewardCharmWidget* Reward = RewardMenuWidget.Get();
    if (!IsUp(Reward))
    {
        // Runs on each pass without a reward menu. It releases input held for the menu or the
        // popup, and returns early when none is held.
        HandleRewardMenuClosed();
        if (!bWantReward)
        {
            // Nothing is left to open, so the poll ends here. The event handlers for a new summary
            // or reward start it again.
            if (UWorld* World = GetWorld())
            {
                World->GetTimerManager().ClearTimer(RunStatePollTimer);
            }
            return;
        }
        if (IsGateUnfinished())
        {
            return;
        }
        if (!DeferMenuOpen())
        {
            OpenRewardMenu();
        }
        return;
    }
    if (!bWantReward)
    {
        // The reward was settled while its menu was still showing, so the menu is taken down.
        Reward->CloseMenu();
    }
}

// True means the caller must not open a menu now, because a ticker will run the dispatcher again
// at the deadline. False means the deadline has passed and the menu may open in this call.
bool UStageRunPlayerComponent::DeferMenuOpen()
{
    if (GFrameCounter >= DeferUntilFrame)
    {
        return false;
    }
    // One ticker is enough. It reads DeferUntilFrame on each tick, so a deadline moved later is
    // still respected.
    if (DeferTicker.IsValid())
    {
        return true;
    }
    // The core ticker keeps running while the game is paused, which world timers do not. The weak
    // pointer lets the callback end quietly if the component is destroyed first.
    DeferTicker = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis = TWeakObjectPtr<UStageRunPlayerComponent>(this)](float)
        {
            UStageRunPlayerComponent* Self = WeakThis.Get();
            if (!Self)
            {
                return false;
            }
            if (GFrameCounter < Self->DeferUntilFrame)
            {
                return true;
            }
            // Reset before the dispatcher runs, so a new deferral made inside it can add its own
            // ticker. With the old handle still set, DeferMenuOpen would report a ticker that ends
            // with this return.
            Self->DeferTicker.Reset();
            Self->HandleRunStateChanged();
            return false;
        });
    return true;
}

void UStageRunPlayerComponent::StartRunStatePoll()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    FTimerManager& Timers = World->GetTimerManager();
    // A running poll is left alone, since setting it again would restart its interval and frequent
    // calls could keep it from firing.
    if (Timers.IsTimerActive(RunStatePollTimer))
    {
        return;
    }
    Timers.SetTimer(RunStatePollTimer, this, &UStageRunPlayerComponent::HandleRunStateChanged, RunStatePollSeconds,
                    true, RunStatePollSeconds);
}

bool UStageRunPlayerComponent::IsRunStatePollActive() const
{
    const UWorld* World = GetWorld();
    return World && World->GetTimerManager().IsTimerActive(RunStatePollTimer);
}

// ---- Summary and reward menus -------------------------------------------------------------------

bool UStageRunPlayerComponent::OpenSummaryMenu()
{
    ACharacterPlayerBase* Player = GetPlayer();
    AControllerPlayerBase* Controller = GetController();
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    UClass* SummaryClass = StageRun ? StageRun->GetRunSummaryWidgetClass() : nullptr;
    // Nothing has been changed yet on a failure, so the next poll can simply try again.
    if (!Player || !Controller || !SummaryClass)
    {
        return false;
    }
    UStageRunEndScreenWidget* Summary =
        Cast<UStageRunEndScreenWidget>(Controller->GoToWidget(SummaryClass, false, false, RunMenuZOrder));
    if (!Summary)
    {
        return false;
    }
    SummaryMenuWidget = Summary;
    Summary->OnMenuClosed.AddUObject(this, &UStageRunPlayerComponent::HandleSummaryMenuClosed);
    // The last argument is the pause, the same one OpenRewardMenu fills from bPauseRewardMenu.
    Controller->SetPlayerInputMode(EGameInputMode::GameAndUIMode, false, true);
    Player->DisableAllInput();
    // CloseSummaryMenu gives input back only when this is set, so it goes together with the
    // disable above.
    bInputDisabledBySummary = true;
    bPauseRewardMenu = true;
    return true;
}

bool UStageRunPlayerComponent::OpenRewardMenu()
{
    ACharacterPlayerBase* Player = GetPlayer();
    AControllerPlayerBase* Controller = GetController();
    UClass* RewardClass = GetDefault<UStageRunSettings>()->GetStageRewardWidgetClass();
    // With no usable class another try would end the same way, so the poll is stopped instead of
    // repeating.
    if (!RewardClass)
    {
        if (UWorld* World = GetWorld())
        {
            World->GetTimerManager().ClearTimer(RunStatePollTimer);
        }
        return false;
    }
    if (!Player || !Controller)
    {
        return false;
    }
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    // A pending reward gets the choice menu. One that is only owed has no charm to choose and gets
    // the popup instead.
    if (!StageRun || StageRun->HasPendingStageReward())
    {
        UStageRewardCharmWidget* Reward =
            Cast<UStageRewardCharmWidget>(Controller->GoToWidget(RewardClass, false, false, RunMenuZOrder));
        if (!Reward)
        {
            return false;
        }
        RewardMenuWidget = Reward;
        Reward->OnMenuClosed.AddUObject(this, &UStageRunPlayerComponent::HandleRewardMenuClosed);
    }
    else
    {
        OpenNoCharmPopup(Controller);
        // No popup could be shown, so nobody can dismiss it. The empty reward is finished at once,
        // or it would stay owed.
        if (!NoCharmPopupWidget.IsValid())
        {
            StageRun->FinishEmptyStageReward();
            return false;
        }
        bNoCharmPopupShown = true;
    }
    // Menu and popup share this input lock and its flag, so HandleRewardMenuClosed releases either
    // of them.
    Controller->SetPlayerInputMode(EGameInputMode::GameAndUIMode, false, bPauseRewardMenu);
    Player->DisableAllInput();
    bInputDisabledByRewardMenu = true;
    return true;
}

void UStageRunPlayerComponent::OpenNoCharmPopup(AControllerPlayerBase* Controller)
{
    // A popup that still exists is kept and not opened twice. Callers learn the result by checking
    // NoCharmPopupWidget, which also stays empty when no class is set.
    if (NoCharmPopupWidget.IsValid() || !Controller)
    {
        return;
    }
    UClass* PopupClass = GetDefault<UStageRunSettings>()->GetNoCharmPopupWidgetClass();
    if (!PopupClass)
    {
        return;
    }
    NoCharmPopupWidget = Controller->GoToWidget(PopupClass, false, false, CharmPickZOrder);
}

// Serves as the menu's close handler and as cleanup from the dispatcher and EndPlay. The flag
// limits the input and mode reset to one run per opened menu, so repeated calls do not disturb
// another menu's input mode.
void UStageRunPlayerComponent::HandleRewardMenuClosed()
{
    if (UStageRewardCharmWidget* Reward = RewardMenuWidget.Get())
    {
        Reward->OnMenuClosed.RemoveAll(this);
    }
    RewardMenuWidget.Reset();
    if (!bInputDisabledByRewardMenu)
    {
        return;
    }
    bInputDisabledByRewardMenu = false;
    if (ACharacterPlayerBase* Player = GetPlayer())
    {
        Player->EnableAllInput();
    }
    if (AControllerPlayerBase* Controller = GetController())
    {
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    }
}

// Stops tracking the screen and restores play, but does not close the widget itself. The
// dispatcher calls CloseMenu separately when the screen is still up.
void UStageRunPlayerComponent::CloseSummaryMenu()
{
    if (UStageRunEndScreenWidget* Summary = SummaryMenuWidget.Get())
    {
        Summary->OnMenuClosed.RemoveAll(this);
    }
    SummaryMenuWidget.Reset();
    if (!bInputDisabledBySummary)
    {
        return;
    }
    bInputDisabledBySummary = false;
    // Leaves a few frames before the dispatcher opens the next menu, so the two do not meet in the
    // same frame.
    DeferAtLeast(MenuDeferFrames);
    if (ACharacterPlayerBase* Player = GetPlayer())
    {
        Player->EnableAllInput();
    }
    if (AControllerPlayerBase* Controller = GetController())
    {
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    }
}

void UStageRunPlayerComponent::HandleSummaryMenuClosed()
{
    CloseSummaryMenu();
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    if (!StageRun)
    {
        return;
    }
    const StageRunSummary Summary = StageRun->GetLastRunSummary();
    if (Summary.Outcome == EStageRunOutcome::Victory && Summary.ClearCount > 1)
    {
        OpenRewardMenu();
    }
}

void UStageRunPlayerComponent::HandleRunSummaryReady()
{
    // The deadline is set before the dispatcher runs, so the call below already defers the
    // opening. The charm pick is closed first because its screen and input lock must not overlap
    // the summary.
    DeferAtLeast(MenuDeferFrames);
    CloseCharmPick(false);
    StartRunStatePoll();
    HandleRunStateChanged();
}

void UStageRunPlayerComponent::HandleStageRewardPending()
{
    bPauseRewardMenu = true;
    CloseCharmPick(false);
    // The poll backs up the direct call below, which can return without opening anything while a
    // summary, a presentation or loading is in the way.
    StartRunStatePoll();
    HandleRunStateChanged();
}

// ---- Death in combat ----------------------------------------------------------------------------

void UStageRunPlayerComponent::HandleDeadInCombat()
{
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    // Deaths outside an active run are left alone here.
    if (!StageRun || !StageRun->IsRunActive())
    {
        return;
    }
    if (AControllerPlayerBase* Controller = GetController())
    {
        // Both flags go together: the controller's takes effect, and the component's own records
        // that EndPlay has to clear it.
        Controller->bKeepDeadWidget = true;
        bKeepDeadWidgetSet = true;
    }
    // Marked before the run ends, so the death presentation is already on record when EndRun
    // changes the state.
    StageRun->MarkDeathPresentationPending();
    // Computed while the run's state is still live, because EndRun needs the result as an
    // argument.
    const StageRunXPResult XP = UStageRunSubsystem::ComputeFailBanking(StageRun->GetRunState(), StageRun->GetRunConfig());
    StageRun->EndRun(EStageRunOutcome::Failed, EStageRunHubArrival::Died, XP, 0.0f);
}
