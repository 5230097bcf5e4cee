#include "Feature/Player/Controller/TutorialTripComponent.h"

#include "Blueprint/UserWidget.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Save/MainSaveGame.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/StreamableManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogTutorialTip, Log, All);

IMPLEMENT_ENUM(ETutorialTipKind, "/Script/Production")
{
    Enum.Value(ETutorialTipKind::Regular, "Regular");
    Enum.Value(ETutorialTipKind::OneTimeEvent, "OneTimeEvent");
    Enum.Value(ETutorialTipKind::ActionList, "ActionList");
}

IMPLEMENT_STRUCT(TutorialTipRequest, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TutorialFlag);
    REFLECT_PROPERTY(Struct, TutorialTextData);
    REFLECT_PROPERTY(Struct, bShouldSaveAfterTriggered);
    REFLECT_PROPERTY(Struct, bShouldCheckBeforeTriggered);
    REFLECT_PROPERTY(Struct, bIgnoreTutorialSetting);
    REFLECT_PROPERTY(Struct, Duration);
}

IMPLEMENT_STRUCT(TutorialTipSlot, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Widget);
    REFLECT_PROPERTY(Struct, TutorialFlag);
    REFLECT_PROPERTY(Struct, bHasShownTip);
    REFLECT_PROPERTY(Struct, bIsLoading);
    REFLECT_PROPERTY(Struct, bIsPending);
    REFLECT_PROPERTY(Struct, PendingRequest);
    REFLECT_PROPERTY(Struct, TimeRemaining);
}

IMPLEMENT_CLASS(UTutorialTripComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, WidgetTutorialTipClass, CPF_Edit);
    REFLECT_PROPERTY(Class, WidgetOneTimeEventTutorialTipClass, CPF_Edit);
    REFLECT_PROPERTY(Class, WidgetActionListTutorialTipClass, CPF_Edit);
    REFLECT_PROPERTY(Class, TipWidgetZOrder, CPF_Edit);
    REFLECT_PROPERTY(Class, RegularSlot, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OneTimeEventSlot, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ActionListSlot, CPF_BlueprintVisible);
}

TutorialTipSlot& UTutorialTripComponent::GetSlot(ETutorialTipKind Kind)
{
    switch (Kind)
    {
    case ETutorialTipKind::OneTimeEvent:
        return OneTimeEventSlot;
    case ETutorialTipKind::ActionList:
        return ActionListSlot;
    case ETutorialTipKind::Regular:
    default:
        return RegularSlot;
    }
}

const TSoftClassPtr<UWidgetTutorialTip>& UTutorialTripComponent::GetTipClass(ETutorialTipKind Kind) const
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

UWidgetTutorialTip* UTutorialTripComponent::GetShowingTipWidget(ETutorialTipKind Kind)
{
    UWidgetTutorialTip* Widget = GetSlot(Kind).Widget;
    return Widget && Widget->IsShowing() ? Widget : nullptr;
}

APlayerController* UTutorialTripComponent::GetController() const
{
    return Cast<APlayerController>(GetOwner());
}

void UTutorialTripComponent::RequestTutorialTip(ETutorialTipKind Kind, const TutorialTipRequest& Request)
{
    IProductionGameInstance* GameInstance =
        GetController() ? IProductionGameInstance::Of(GetController()->GetGameInstance()) : nullptr;
    if (!GameInstance)
    {
        return;
    }
    if (!GameInstance->IsDisplayTutorial() && !Request.bIgnoreTutorialSetting)
    {
        return;
    }
    if (Request.bShouldCheckBeforeTriggered &&
        GameInstance->HasObjectInCurrentLevelProgressionSaveData(Request.TutorialFlag))
    {
        return;
    }
    TutorialTipSlot& Slot = GetSlot(Kind);
    if (Slot.bIsPending || (Slot.Widget && Slot.Widget->IsShowing()))
    {
        return;
    }
    if (!Slot.Widget)
    {
        Slot.PendingRequest = Request;
        Slot.bIsPending = true;
        LoadTipWidgetClass(Kind);
        return;
    }
    ShowTutorialTip(Kind, Request);
}

void UTutorialTripComponent::ShowTutorialTip(ETutorialTipKind Kind, const TutorialTipRequest& Request)
{
    TutorialTipSlot& Slot = GetSlot(Kind);
    if (!Slot.Widget)
    {
        return;
    }
    Slot.bIsPending = false;
    Slot.TutorialFlag = Request.TutorialFlag;
    Slot.bHasShownTip = true;
    Slot.TimeRemaining = Request.Duration;
    Slot.Widget->ShowTip(Request.TutorialTextData, Request.Duration);
}

void UTutorialTripComponent::LoadTipWidgetClass(ETutorialTipKind Kind)
{
    TutorialTipSlot& Slot = GetSlot(Kind);
    const TSoftClassPtr<UWidgetTutorialTip>& TipClass = GetTipClass(Kind);
    if (Slot.bIsLoading)
    {
        return;
    }
    if (TipClass.IsNull())
    {
        UE_LOG(LogTutorialTip, Warning, TEXT("Tutorial tip slot %s has no widget class; the tip is dropped"),
               *StaticEnum<ETutorialTipKind>()->GetNameStringByValue(static_cast<int64>(Kind)));
        Slot.bIsPending = false;
        return;
    }
    Slot.bIsLoading = true;
    LoadHandles.RemoveAll([](const TSharedPtr<FStreamableHandle>& Handle)
                          { return !Handle.IsValid() || !Handle->IsLoadingInProgress(); });
    TWeakObjectPtr<UTutorialTripComponent> WeakThis(this);
    LoadHandles.Add(FStreamableManager::Get().RequestAsyncLoad(TipClass.ToSoftObjectPath(),
                                                               [WeakThis, Kind]
                                                               {
                                                                   if (UTutorialTripComponent* This =
                                                                           WeakThis.Get())
                                                                   {
                                                                       This->HandleTipWidgetClassLoaded(Kind);
                                                                   }
                                                               }));
}

void UTutorialTripComponent::HandleTipWidgetClassLoaded(ETutorialTipKind Kind)
{
    TutorialTipSlot& Slot = GetSlot(Kind);
    Slot.bIsLoading = false;
    UClass* TipClass = GetTipClass(Kind).Get();
    APlayerController* Controller = GetController();
    UWidgetTutorialTip* Widget =
        TipClass && Controller ? CreateWidget<UWidgetTutorialTip>(Controller, TipClass) : nullptr;
    if (!Widget)
    {
        UE_LOG(LogTutorialTip, Warning, TEXT("Tutorial tip widget class %s did not load as a tip widget"),
               *GetTipClass(Kind).ToString());
        Slot.bIsPending = false;
        return;
    }
    Slot.Widget = Widget;
    Widget->AddToViewport(TipWidgetZOrder);
    if (Slot.bIsPending)
    {
        const TutorialTipRequest Request = Slot.PendingRequest;
        ShowTutorialTip(Kind, Request);
    }
}

void UTutorialTripComponent::CloseTutorialTipSlot(ETutorialTipKind Kind, FName Flag, bool bShouldSave,
                                                  bool bForce)
{
    TutorialTipSlot& Slot = GetSlot(Kind);
    const FName CurrentFlag = Slot.bIsPending ? Slot.PendingRequest.TutorialFlag : Slot.TutorialFlag;
    if (!bForce && Flag != CurrentFlag)
    {
        return;
    }
    const bool bShownClose = Slot.Widget && Slot.Widget->IsShowing();
    const bool bMatchingClose = bShownClose && Slot.bHasShownTip && Flag == Slot.TutorialFlag;
    if (bMatchingClose && bShouldSave)
    {
        IProductionGameInstance* GameInstance =
            GetController() ? IProductionGameInstance::Of(GetController()->GetGameInstance()) : nullptr;
        UMainSaveGame* Save = GameInstance ? GameInstance->GetCurrentSaveGameData() : nullptr;
        if (Save && GameInstance->IsDisplayTutorial() && !Save->HasTutorialFlag(Flag))
        {
            Save->AddTutorialFlag(Flag);
        }
    }
    Slot.bIsPending = false;
    Slot.TutorialFlag = NAME_None;
    Slot.TimeRemaining = 0.0f;
    Slot.bHasShownTip = false;
    if (Slot.Widget)
    {
        Slot.Widget->HideWidget();
    }
    if (Kind == ETutorialTipKind::OneTimeEvent && bShownClose)
    {
        if (UWidgetTutorialTip* RegularWidget = GetShowingTipWidget(ETutorialTipKind::Regular))
        {
            RegularWidget->PlayMoveDownAnimation();
        }
    }
}

void UTutorialTripComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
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
