/*
 * Keeps a tutorial guide owed until the player can see it. MarkPending starts a repeating check,
 * which asks the controller to open the guide once the game is ready and then waits for the widget
 * until a deadline. A missed deadline leads to a new request. The cycle ends when
 * OnGuideWidgetShown sees the widget on screen, when the condition no longer holds, or when the
 * save already has the guide's flag.
 */
#include "Feature/Player/Controller/PendingTutorialGuideComponent.h"

#include "Data/DataTable.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Save/MainSaveGame.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPendingTutorialGuide, Log, All);

IMPLEMENT_CLASS(UPendingTutorialGuideComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, TutorialFlag, Edit);
    REFLECT_PROPERTY(Class, TutorialDataTable, Edit);
    REFLECT_PROPERTY(Class, TutorialGuideData, Edit);
    REFLECT_FUNCTION(Class, RetryPendingGuide, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, MarkPending, {}, FUNC_BlueprintCallable);
}

// "Dash" becomes "Dash_Pending". The name is stored in saves, so a changed suffix would no longer
// find flags written before.
FName UPendingTutorialGuideComponent::GetPendingFlagName(FName Flag)
{
    return FName(*(Flag.ToString() + TEXT("_Pending")));
}

// The maximum keeps a later call from shortening a wait: at frame 100 with a wait of 3 the result
// is 103, but an earlier limit of 110 stays.
void UPendingTutorialGuideComponent::SchedulePendingGuideCheck()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // A few frames for whatever made the guide owed (a closing menu, a level) to settle.
    EarliestCheckFrame = FMath::Max(EarliestCheckFrame, GFrameCounter + FramesBeforeFirstCheck);
    FTimerManager& Timers = World->GetTimerManager();
    // A running timer is left alone, since setting it again would restart its interval and
    // repeated calls could put the check off for good.
    if (!Timers.IsTimerActive(CheckTimer))
    {
        Timers.SetTimer(CheckTimer, this, &UPendingTutorialGuideComponent::CheckPendingGuide,
                        CheckIntervalSeconds, true);
    }
}

void UPendingTutorialGuideComponent::RetryPendingGuide()
{
    if (bPending)
    {
        SchedulePendingGuideCheck();
    }
}

void UPendingTutorialGuideComponent::StopPendingGuideCheck()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(CheckTimer);
    }
    CheckTimer.Invalidate();
}

bool UPendingTutorialGuideComponent::IsPendingGuideCheckScheduled() const
{
    const UWorld* World = GetWorld();
    return World && World->GetTimerManager().IsTimerActive(CheckTimer);
}

bool UPendingTutorialGuideComponent::IsReadyToShowGuide() const
{
    const AControllerPlayerBase* Controller = GetPlayerController();
    // Game input, no navigation widget on screen and a loaded scene are all needed, so a guide
    // does not open over a menu or during loading.
    if (!Controller || Controller->GetInputMode() != EGameInputMode::GameMode ||
        Controller->GetShownNavWidget())
    {
        return false;
    }
    return Controller->IsSceneLoaded();
}

bool UPendingTutorialGuideComponent::HasGuideData() const
{
    // IsNull only tells whether a table path is set; the table may still be unloaded or fail to
    // load.
    return !TutorialFlag.IsNone() && !TutorialDataTable.IsNull() && !TutorialGuideData.IsEmpty();
}

void UPendingTutorialGuideComponent::MarkPending()
{
    bPending = true;
    SchedulePendingGuideCheck();
}

void UPendingTutorialGuideComponent::CheckPendingGuide()
{
    // A guide that was shown once is not shown again by this component, even if MarkPending is
    // called later: the next check just stops the timer.
    if (!bPending || bShown)
    {
        StopPendingGuideCheck();
        return;
    }
    const UWorld* World = GetWorld();
    if (!World || GFrameCounter < EarliestCheckFrame)
    {
        return;
    }
    // While a request is out no second one is made.
    if (!bAwaitingWidget)
    {
        TryShowPendingGuide();
        return;
    }
    const UMainSaveGame* Save = GetCurrentSaveFromComponent();
    if (Save && Save->HasTutorialFlag(TutorialFlag))
    {
        // Shown elsewhere meanwhile.
        bPending = false;
        bAwaitingWidget = false;
        StopPendingGuideCheck();
        return;
    }
    // Only the wait is dropped. bPending stays set, so the next check asks again: with a request
    // at 20 s and a wait of 5 s, a check after 25 s gives up and the one after it retries.
    if (World->GetTimeSeconds() > WidgetDeadline)
    {
        bAwaitingWidget = false;
    }
}

void UPendingTutorialGuideComponent::TryShowPendingGuide()
{
    const UMainSaveGame* Save = GetCurrentSaveFromComponent();
    // These cases end the guide for good, while the returns further down leave bPending and the
    // timer as they are, so the next check tries again.
    if (!IsGuideConditionMet() || !HasGuideData() || (Save && Save->HasTutorialFlag(TutorialFlag)))
    {
        // No longer wanted.
        bPending = false;
        bAwaitingWidget = false;
        StopPendingGuideCheck();
        return;
    }
    AControllerPlayerBase* Controller = GetPlayerController();
    if (!Controller || !IsReadyToShowGuide())
    {
        return;
    }
    const UWidgetTutorialDetail* Popup = Controller->GetWidgetTutorialDetail();
    // Another guide on screen or tutorials switched off only delay this one; it can still appear
    // once that changes.
    if ((Popup && Popup->IsInViewport()) || !IsTutorialDisplayEnabled())
    {
        return;
    }
    // The load blocks the game thread, so it comes after the cheaper checks.
    UDataTable* Table = TutorialDataTable.LoadSynchronous();
    if (!Table)
    {
        UE_LOG(LogPendingTutorialGuide, Warning,
               TEXT("%s: the data table %s of guide %s is missing; tried again later"), *GetName(),
               *TutorialDataTable.ToString(), *TutorialFlag.ToString());
        return;
    }
    // The controller may call back after this component is gone. The weak pointer then makes the
    // first callback refuse and the second do nothing.
    TWeakObjectPtr<UPendingTutorialGuideComponent> WeakThis(this);
    Controller->OpenTutorialGuideWithCallbacks(
        TutorialFlag, Table, TutorialGuideData, false,
        FCanOpenTutorialGuide::CreateLambda(
            [WeakThis]
            {
                const UPendingTutorialGuideComponent* This = WeakThis.Get();
                // Asked again at opening time, because a menu may have opened or the condition
                // lapsed since the request.
                return This && This->CanShowPendingGuide();
            }),
        FOnTutorialGuideOpened::CreateLambda(
            [WeakThis](UWidgetTutorialDetail* Widget)
            {
                if (UPendingTutorialGuideComponent* This = WeakThis.Get())
                {
                    This->OnGuideWidgetShown(Widget);
                }
            }));
    bAwaitingWidget = true;
    WidgetDeadline = GetWorld()->GetTimeSeconds() + WidgetWaitSeconds;
}

void UPendingTutorialGuideComponent::OnGuideWidgetShown(UWidgetTutorialDetail* Widget)
{
    // Ignores a repeated callback. A widget that is missing or not on screen leaves the guide
    // pending, so the deadline leads to another try.
    if (bShown || !Widget || !Widget->IsInViewport())
    {
        return;
    }
    bPending = false;
    bShown = true;
    bAwaitingWidget = false;
    StopPendingGuideCheck();
    // Runs before the save, so the flags that a subclass changes here are written with it.
    OnTutorialShown();
    SaveCurrentSlot();
}

bool UPendingTutorialGuideComponent::CanShowPendingGuide() const
{
    return bPending && !bShown && IsGuideConditionMet() && IsTutorialDisplayEnabled() && IsReadyToShowGuide();
}

void UPendingTutorialGuideComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    StopPendingGuideCheck();
    Super::EndPlay(EndPlayReason);
}

IProductionGameInstance* UPendingTutorialGuideComponent::GetProductionGameInstanceFromComponent() const
{
    const UWorld* World = GetWorld();
    // The component may have no world of its own, so the owner's is tried next.
    if (!World && GetOwner())
    {
        World = GetOwner()->GetWorld();
    }
    return World ? IProductionGameInstance::Of(World->GetGameInstance()) : nullptr;
}

bool UPendingTutorialGuideComponent::IsTutorialDisplayEnabled() const
{
    const IProductionGameInstance* GameInstance = GetProductionGameInstanceFromComponent();
    // Without a game instance tutorials count as switched off, and the guide waits.
    return GameInstance && GameInstance->IsDisplayTutorial();
}

UMainSaveGame* UPendingTutorialGuideComponent::GetCurrentSaveFromComponent() const
{
    const IProductionGameInstance* GameInstance = GetProductionGameInstanceFromComponent();
    return GameInstance ? GameInstance->GetCurrentSaveGameData() : nullptr;
}

bool UPendingTutorialGuideComponent::SaveCurrentSlot() const
{
    IProductionGameInstance* GameInstance = GetProductionGameInstanceFromComponent();
    return GameInstance && GameInstance->SaveOnlyCurrentSaveGameData();
}
