/*
 * Shows tutorial tips in three slots, one per tip kind, each with one widget, a current flag, a
 * countdown and at most one pending request. A request that passes the display setting and the
 * save check shows at once, or waits in its slot while the widget class loads asynchronously; the
 * load callback then creates the widget and shows what is still waiting. The widget is kept after
 * closing and reused. Ticking counts shown tips down and closes them through the same path as an
 * explicit close, and both showing and closing are broadcast on one delegate shared by the
 * component's instances.
 */
#include "Feature/Player/Controller/TutorialTripComponent.h"

#include "Blueprint/UserWidget.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialActionTip.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialTip.h"
#include "Feature/Save/MainSaveGame.h"
#include "UObject/Reflection.h"
#include "UObject/StreamableManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogTutorialTip, Log, All);

// The missing-class warning in LoadTipWidgetClass prints these registered names.
IMPLEMENT_ENUM(ETutorialTipKind, "/Script/Production")
{
    Enum.Value(ETutorialTipKind::Regular, "Regular");
    Enum.Value(ETutorialTipKind::OneTimeEvent, "OneTimeEvent");
    Enum.Value(ETutorialTipKind::ActionList, "ActionList");
}

IMPLEMENT_STRUCT(TutorialTipRequest, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TutorialFlag);
    REFLECT_PROPERTY(Struct, TextData);
    REFLECT_PROPERTY(Struct, bShouldSaveAfterTriggered);
    REFLECT_PROPERTY(Struct, bShouldCheckBeforeTriggered);
    REFLECT_PROPERTY(Struct, bIgnoreTutorialSetting);
    REFLECT_PROPERTY(Struct, Duration);
}

IMPLEMENT_STRUCT(TutorialTipSlot, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Widget);
    REFLECT_PROPERTY(Struct, CurrentFlag);
    REFLECT_PROPERTY(Struct, RemainingTime);
    REFLECT_PROPERTY(Struct, bDisplayed);
    REFLECT_PROPERTY(Struct, bIsLoading);
    REFLECT_PROPERTY(Struct, bHasPending);
    REFLECT_PROPERTY(Struct, PendingRequest);
}

IMPLEMENT_CLASS(UTutorialTripComponent, "/Script/Production", CLASS_Config)
{
    // Content names the tip classes; the project configuration gives the defaults.
    Class.ConfigName("Game");
    REFLECT_PROPERTY(Class, WidgetTutorialTipClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, WidgetOneTimeEventTutorialTipClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, WidgetActionListTutorialTipClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, RegularSlot, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, OneTimeEventSlot, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, ActionListSlot, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, PlayerController, CPF_Transient);
}

namespace
{
IProductionGameInstance* GameInstanceOf(const AControllerPlayerBase* Controller)
{
    return Controller ? IProductionGameInstance::Of(Controller->GetGameInstance()) : nullptr;
}

bool IsDisplayAllowed(const IProductionGameInstance& GameInstance, const TutorialTipRequest& Request)
{
    return Request.bIgnoreTutorialSetting || GameInstance.IsDisplayTutorial();
}

bool IsWidgetShowing(const UWidgetTutorialTip* Widget)
{
    return Widget && Widget->IsShowing();
}
} // namespace

UTutorialTripComponent::UTutorialTripComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Ticking at an interval makes expiry coarse: a tip can outlast its duration by up to about
    // one interval.
    PrimaryComponentTick.TickInterval = TickIntervalSeconds;
}

TutorialTipSlot& UTutorialTripComponent::GetSlot(ETutorialTipKind Kind)
{
    // Reuses the const overload so that the mapping from kind to slot exists once; the cast is
    // legal because this object is not const here.
    return const_cast<TutorialTipSlot&>(static_cast<const UTutorialTripComponent*>(this)->GetSlot(Kind));
}

const TutorialTipSlot& UTutorialTripComponent::GetSlot(ETutorialTipKind Kind) const
{
    switch (Kind)
    {
    case ETutorialTipKind::OneTimeEvent:
        return OneTimeEventSlot;
    case ETutorialTipKind::ActionList:
        return ActionListSlot;
    case ETutorialTipKind::Regular:
    // An unknown kind falls back to the regular slot. The two class lookups below fall back the
    // same way, so slot and class stay paired.
    default:
        return RegularSlot;
    }
}

const FSoftObjectPtr& UTutorialTripComponent::GetTipClass(ETutorialTipKind Kind) const
{
    switch (Kind)
    {
    case ETutorialTipKind::OneTimeEvent:
        return WidgetOneTimeEventTutorialTipClass;
    case ETutorialTipKind::ActionList:
        return WidgetActionListTutorialTipClass;
    case ETutorialTipKind::Regular:
    default:
        return WidgetTutorialTipClass;
    }
}

// Resolves the class without loading it, so the result is null until the load has finished.
UClass* UTutorialTripComponent::GetLoadedTipClass(ETutorialTipKind Kind) const
{
    switch (Kind)
    {
    case ETutorialTipKind::OneTimeEvent:
        return WidgetOneTimeEventTutorialTipClass.Get();
    case ETutorialTipKind::ActionList:
        return WidgetActionListTutorialTipClass.Get();
    case ETutorialTipKind::Regular:
    default:
        return WidgetTutorialTipClass.Get();
    }
}

UWidgetTutorialTip* UTutorialTripComponent::GetShowingTipWidget(ETutorialTipKind Kind) const
{
    UWidgetTutorialTip* Widget = GetSlot(Kind).Widget;
    return IsWidgetShowing(Widget) ? Widget : nullptr;
}

void UTutorialTripComponent::BeginPlay()
{
    Super::BeginPlay();
    // Without an owner of this type no game instance can be reached, and requests are dropped. The
    // same holds for requests made before BeginPlay.
    PlayerController = Cast<AControllerPlayerBase>(GetOwner());
}

// ---- Requests -----------------------------------------------------------------------------------------

void UTutorialTripComponent::RequestTutorialTip(ETutorialTipKind Kind, const TutorialTipRequest& Request)
{
    const IProductionGameInstance* GameInstance = GameInstanceOf(PlayerController.Get());
    if (!GameInstance || !IsDisplayAllowed(*GameInstance, Request))
    {
        return;
    }
    // Checking here spares a needless class load. ShowTutorialTip repeats this check and the
    // setting check, since either answer may change while a load runs.
    if (Request.bShouldCheckBeforeTriggered &&
        GameInstance->HasObjectInCurrentLevelProgressionSaveData(Request.TutorialFlag))
    {
        return;
    }
    TutorialTipSlot& Slot = GetSlot(Kind);
    // A slot does not queue: a request that comes while another waits or is showing is dropped.
    if (Slot.bHasPending || IsWidgetShowing(Slot.Widget))
    {
        return;
    }
    if (!Slot.Widget)
    {
        // The request is stored before the load starts, because the load callback takes it from
        // the slot.
        Slot.PendingRequest = Request;
        Slot.bHasPending = true;
        LoadTipWidgetClass(Kind);
        return;
    }
    ShowTutorialTip(Kind, Request);
}

void UTutorialTripComponent::LoadTipWidgetClass(ETutorialTipKind Kind)
{
    TutorialTipSlot& Slot = GetSlot(Kind);
    const FSoftObjectPtr& TipClass = GetTipClass(Kind);
    // The load under way serves whichever request is pending when it ends. If tip A is requested
    // and force-closed during loading and tip B is then requested, no second load starts and the
    // callback shows B.
    if (Slot.bIsLoading)
    {
        return;
    }
    if (TipClass.IsNull())
    {
        UE_LOG(LogTutorialTip, Warning, TEXT("Tutorial tip slot %s has no widget class; the tip is dropped"),
               *StaticEnum<ETutorialTipKind>()->GetNameStringByValue(static_cast<int64>(Kind)));
        // Left set, this flag would make RequestTutorialTip refuse every later request for the
        // slot.
        Slot.bHasPending = false;
        return;
    }
    // Set before the load is requested, so that a callback clearing it cannot be overwritten
    // afterwards.
    Slot.bIsLoading = true;
    // Drops finished handles first, so that repeated loads do not pile up in the array.
    LoadHandles.RemoveAll([](const TSharedPtr<FStreamableHandle>& Handle)
                          { return !Handle.IsValid() || !Handle->IsLoadingInProgress(); });
    // The load may outlive the component, so the callback holds a weak pointer and does nothing
    // once the component is gone.
    TWeakObjectPtr<UTutorialTripComponent> WeakThis(this);
    LoadHandles.Add(FStreamableManager::Get().RequestAsyncLoad(TipClass.ToSoftObjectPath(),
                                                               [WeakThis, Kind]
                                                               {
                                                                   if (UTutorialTripComponent* This =
                                                                           WeakThis.Get())
                                                                   {
                                                                       This->OnTipWidgetClassLoaded(Kind);
                                                                   }
                                                               }));
}

void UTutorialTripComponent::OnTipWidgetClassLoaded(ETutorialTipKind Kind)
{
    TutorialTipSlot& Slot = GetSlot(Kind);
    // Cleared on failure as well, so that a later request can start the load again.
    Slot.bIsLoading = false;
    AControllerPlayerBase* Controller = PlayerController.Get();
    if (Controller && !Slot.Widget)
    {
        UClass* TipClass = GetLoadedTipClass(Kind);
        UWidgetTutorialTip* Widget =
            TipClass ? CreateWidget<UWidgetTutorialTip>(Controller, TipClass) : nullptr;
        if (!Widget)
        {
            UE_LOG(LogTutorialTip, Warning,
                   TEXT("Tutorial tip widget class %s did not load as a tip widget of its slot; the tip is "
                        "dropped"),
                   *GetTipClass(Kind).ToSoftObjectPath().ToString());
            // Frees the slot; with no widget stored, the next request tries the load again.
            Slot.bHasPending = false;
            return;
        }
        Slot.Widget = Widget;
        // The widget enters the viewport collapsed, since its request may have been cancelled
        // during the load and nothing would then be shown.
        Widget->SetVisibility(ESlateVisibility::Collapsed);
        Widget->AddToViewport(TipWidgetZOrder);
    }
    if (Slot.bHasPending)
    {
        // Cleared before showing, so that a request ShowTutorialTip turns down does not leave the
        // slot blocked. The copy keeps the request apart from the slot being written.
        Slot.bHasPending = false;
        const TutorialTipRequest Request = Slot.PendingRequest;
        ShowTutorialTip(Kind, Request);
    }
}

// ---- Show and close -----------------------------------------------------------------------------------

void UTutorialTripComponent::ShowTutorialTip(ETutorialTipKind Kind, const TutorialTipRequest& Request)
{
    AControllerPlayerBase* Controller = PlayerController.Get();
    TutorialTipSlot& Slot = GetSlot(Kind);
    IProductionGameInstance* GameInstance = GameInstanceOf(Controller);
    if (!Controller || !Slot.Widget || !GameInstance || !IsDisplayAllowed(*GameInstance, Request))
    {
        return;
    }
    const bool bSeen = GameInstance->HasObjectInCurrentLevelProgressionSaveData(Request.TutorialFlag);
    if (Request.bShouldCheckBeforeTriggered && bSeen)
    {
        return;
    }
    // The flag is saved on the first showing only. A request that saves but does not check can
    // show a seen tip again, and the step is then broadcast with false for saved.
    const bool bSaveNow = Request.bShouldSaveAfterTriggered && !bSeen;
    if (bSaveNow)
    {
        // The flag is added before the save call, so that the saved data can contain it.
        GameInstance->AddObjectToCurrentLevelProgressionSaveData(Request.TutorialFlag);
        GameInstance->UpdateCurrentLevelProgressionSaveData();
        GameInstance->SaveAllGameData(false, true);
    }
    Slot.CurrentFlag = Request.TutorialFlag;
    // A duration of zero or less means no time limit: TickTipSlot skips such a slot, and the tip
    // stays until it is closed explicitly or by force.
    Slot.RemainingTime = Request.Duration;
    UWidgetTutorialTip* Widget = Slot.Widget;
    Widget->ShowWidget();
    Widget->SetTutorialFlag(Request.TutorialFlag);
    Widget->SetTutorialContext(Request.TextData);
    // While the controller hides all widgets the tip is set up but closed for the time being. As
    // long as bDisplayed is false, CloseSlot does not save the flag.
    Slot.bDisplayed = !Controller->IsHideAllWidget();
    if (!Slot.bDisplayed)
    {
        Widget->OnTemporaryCloseTip(true);
    }
    // A regular and a one-time event tip shown together: the regular one makes room.
    const bool bBesideOther =
        (Kind == ETutorialTipKind::Regular && GetShowingTipWidget(ETutorialTipKind::OneTimeEvent)) ||
        (Kind == ETutorialTipKind::OneTimeEvent && GetShowingTipWidget(ETutorialTipKind::Regular));
    if (bBesideOther)
    {
        // The pointer is set in both cases: either the regular tip was shown just above, or
        // GetShowingTipWidget has found it.
        RegularSlot.Widget->PlayMoveUpAnimation();
    }
    OnAnyTipStep().Broadcast(*this, Kind, Request.TutorialFlag, ETutorialTipStep::Shown, bSaveNow);
}

FOnTutorialTipStep& UTutorialTripComponent::OnAnyTipStep()
{
    // One delegate serves all components, which is why each broadcast passes the component itself
    // as its first argument.
    static FOnTutorialTipStep Step;
    return Step;
}

void UTutorialTripComponent::CloseTutorialPopup(ETutorialTipKind Kind, FName Flag, bool bSave, bool bForce)
{
    CloseSlot(Kind, Flag, bSave, bForce, ETutorialTipStep::Closed);
}

// Closes a shown tip or cancels a waiting one. Unless forced, the flag must match the slot's, so a
// late close meant for an earlier tip leaves the present one alone.
void UTutorialTripComponent::CloseSlot(ETutorialTipKind Kind, FName Flag, bool bSave, bool bForce,
                                       ETutorialTipStep Step)
{
    TutorialTipSlot& Slot = GetSlot(Kind);
    // A waiting request takes precedence. Closing flag A while A's widget class still loads clears
    // the pending mark, and the load callback then shows nothing.
    const FName SlotFlag = Slot.bHasPending ? Slot.PendingRequest.TutorialFlag : Slot.CurrentFlag;
    if (!bForce && Flag != SlotFlag)
    {
        return;
    }
    const bool bShown = IsWidgetShowing(Slot.Widget);
    // A forced close may carry another flag or none; the tip then closes without being saved.
    const bool bSame = bShown && Slot.bDisplayed && !Flag.IsNone() && Flag == Slot.CurrentFlag;
    // Kept for the broadcast, because CurrentFlag is reset before it.
    const FName ShownFlag = Slot.CurrentFlag;
    bool bSaved = false;
    if (bSave && bSame)
    {
        IProductionGameInstance* GameInstance = GameInstanceOf(PlayerController.Get());
        UMainSaveGame* Save = GameInstance ? GameInstance->GetCurrentSaveGameData() : nullptr;
        // Saving also needs the tutorial setting to be on, even for a tip that ignored it when
        // shown. bSaved becomes true only if the flag is new to the save.
        if (Save && GameInstance->IsDisplayTutorial() && !Save->HasTutorialFlag(Flag))
        {
            Save->AddTutorialFlag(Flag);
            bSaved = true;
        }
    }
    // The slot is emptied before the broadcast, so listeners find no current flag and no running
    // time.
    Slot.bHasPending = false;
    Slot.CurrentFlag = NAME_None;
    Slot.RemainingTime = 0.0f;
    Slot.bDisplayed = false;
    if (Slot.Widget)
    {
        Slot.Widget->HideWidget();
    }
    // Undoes the move made when both tips were up: once the one-time event tip goes, a regular tip
    // still showing moves back down.
    if (Kind == ETutorialTipKind::OneTimeEvent && bShown)
    {
        if (UWidgetTutorialTip* RegularWidget = GetShowingTipWidget(ETutorialTipKind::Regular))
        {
            RegularWidget->PlayMoveDownAnimation();
        }
    }
    // Cancelling a request that was never shown broadcasts nothing.
    if (bShown)
    {
        OnAnyTipStep().Broadcast(*this, Kind, ShownFlag, Step, bSaved);
    }
}

// ---- Time ---------------------------------------------------------------------------------------------

void UTutorialTripComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    TickTipSlot(ETutorialTipKind::Regular, DeltaTime, false);
    // Among the three kinds, only one-time event tips save their flag when time runs out.
    TickTipSlot(ETutorialTipKind::OneTimeEvent, DeltaTime, true);
    TickTipSlot(ETutorialTipKind::ActionList, DeltaTime, false);
}

void UTutorialTripComponent::TickTipSlot(ETutorialTipKind Kind, float DeltaTime, bool bSave)
{
    const AControllerPlayerBase* Controller = PlayerController.Get();
    TutorialTipSlot& Slot = GetSlot(Kind);
    // Time stands still while all widgets are hidden, so a tip does not expire unseen. With 2
    // seconds left, it still has 2 when the widgets return.
    if ((Controller && Controller->IsHideAllWidget()) || !IsWidgetShowing(Slot.Widget) ||
        Slot.RemainingTime <= 0.0f)
    {
        return;
    }
    Slot.RemainingTime -= DeltaTime;
    if (Slot.RemainingTime <= 0.0f)
    {
        // The slot's own flag satisfies the match in CloseSlot without force, and Expired lets
        // listeners tell this from an explicit close.
        CloseSlot(Kind, Slot.CurrentFlag, bSave, false, ETutorialTipStep::Expired);
    }
}

void UTutorialTripComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Cancels the loads still running, so that none goes on for a component that has left play.
    for (const TSharedPtr<FStreamableHandle>& Handle : LoadHandles)
    {
        if (Handle.IsValid())
        {
            Handle->CancelHandle();
        }
    }
    LoadHandles.Reset();
    Super::EndPlay(EndPlayReason);
}
