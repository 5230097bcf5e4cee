#include "Feature/Player/Controller/ControllerPlayerBase.h"

#include "Engine/World.h"
#include "Feature/GameCore/MapAreaData.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/Controller/UIInputGuardComponent.h"
#include "Feature/Save/MainSaveGame.h"
#include "GameFramework/PlayerInput.h"
#include "TimerManager.h"
#include "UINavPCComponent.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EGameInputMode, "/Script/Production")
{
    Enum.Value(EGameInputMode::GameMode, "GameMode");
    Enum.Value(EGameInputMode::UIMode, "UIMode");
    Enum.Value(EGameInputMode::GameAndUIMode, "GameAndUIMode");
}

IMPLEMENT_CLASS(AControllerPlayerBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, GamePausedDelegate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, PlayerHUDShowingDelay, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, UpdateHealth, {"Current", "Max", "bInstant"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetForceHidePlayerHUD, {"bIsHide", "bIncludeOverlay"}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, OnHideAllWidget, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, EnableHideAllWidget, {"Requester"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DisableHideAllWidget, {"Requester"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsHideAllWidget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetPlayerInputMode, {"Mode", "bMouseCursor", "bPauseGame"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnOpenPauseMenuEvent, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, FadeToBlack, {}, FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, FadeOutFromBlack, {}, FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_PROPERTY(Class, UINavComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, UIInputGuardComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, IsGamepad, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GoToWidget, {"NewWidgetClass", "bRemoveParent", "bDestroyParent", "ZOrder"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetUINavPCComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

AControllerPlayerBase::AControllerPlayerBase()
{
    UINavComponent = CreateDefaultSubobject<UUINavPCComponent>(TEXT("UINavPC"));
    UIInputGuardComponent = CreateDefaultSubobject<UUIInputGuardComponent>(TEXT("UIInputGuard"));
}

AControllerPlayerBase::AControllerPlayerBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    UINavComponent = CreateDefaultSubobject<UUINavPCComponent>(TEXT("UINavPC"));
    UIInputGuardComponent = CreateDefaultSubobject<UUIInputGuardComponent>(TEXT("UIInputGuard"));
}

bool AControllerPlayerBase::IsGamepad() const
{
    return UINavComponent && UINavComponent->GetCurrentInputType() == EInputType::Gamepad;
}

bool AControllerPlayerBase::InputKey(const FInputKeyParams& Params)
{
    const bool bPressOrRepeat = Params.Event == IE_Pressed || Params.Event == IE_Repeat;
    if (bPressOrRepeat && UIInputGuardComponent && !UIInputGuardComponent->IsInUIMode() &&
        UIInputGuardComponent->ShouldIgnoreKey(Params.Key))
    {
        return true;
    }
    return Super::InputKey(Params);
}

void AControllerPlayerBase::OpenPauseMenu()
{
    if (bPauseMenuOpening)
    {
        return;
    }
    bPauseMenuOpening = true;
    SetPlayerInputMode(EGameInputMode::UIMode, false, true);
    GamePausedDelegate.Broadcast(true);
    OnOpenPauseMenuEvent();
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().SetTimer(PauseMenuOpeningTimer, this,
                                          &AControllerPlayerBase::HandlePauseMenuReopenGuardEnded,
                                          PauseMenuReopenGuardSeconds, false);
    }
}

void AControllerPlayerBase::SetPlayerInputMode(EGameInputMode Mode, bool bMouseCursor, bool bPauseGame)
{
    switch (Mode)
    {
    case EGameInputMode::UIMode:
        SetInputMode(FInputModeUIOnly());
        break;
    case EGameInputMode::GameAndUIMode:
        SetInputMode(FInputModeGameAndUI());
        break;
    case EGameInputMode::GameMode:
    default:
        SetInputMode(FInputModeGameOnly());
        break;
    }
    if (UIInputGuardComponent)
    {
        UIInputGuardComponent->SetUIMode(Mode != EGameInputMode::GameMode);
    }
    bShowMouseCursor = bMouseCursor;
    if (bPauseGame != IsPaused())
    {
        SetPause(bPauseGame);
    }
}

void AControllerPlayerBase::OnOpenPauseMenuEvent()
{
    if (DispatchScriptEvent(this, "OnOpenPauseMenuEvent"))
    {
        return;
    }
    OnOpenPauseMenuEvent_Implementation();
}

void AControllerPlayerBase::HandlePauseMenuReopenGuardEnded()
{
    bPauseMenuOpening = false;
}

void AControllerPlayerBase::FadeToBlack()
{
    if (DispatchScriptEvent(this, "FadeToBlack"))
    {
        return;
    }
    FadeToBlack_Implementation();
}

void AControllerPlayerBase::FadeOutFromBlack()
{
    if (DispatchScriptEvent(this, "FadeOutFromBlack"))
    {
        return;
    }
    FadeOutFromBlack_Implementation();
}

void AControllerPlayerBase::ShowAreaDiscovery(const MapAreaData* AreaRow, bool bShowIgnoreCheckKey)
{
    (void)bShowIgnoreCheckKey;
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    UMainSaveGame* Save = GameInstance ? GameInstance->GetCurrentSaveGameData() : nullptr;
    if (!AreaRow || !Save || Save->HasDiscoveredMapArea(AreaRow->AreaKey))
    {
        return;
    }
    Save->AddDiscoveredMapArea(AreaRow->AreaKey);
    GameInstance->SaveOnlyCurrentSaveGameData();
}

void AControllerPlayerBase::DropStaleHideRequesters()
{
    HideRequesters.RemoveAll([](const TWeakObjectPtr<UObject>& Entry) { return !Entry.IsValid(); });
}

void AControllerPlayerBase::EnableHideAllWidget(UObject* Requester)
{
    if (!Requester)
    {
        return;
    }
    DropStaleHideRequesters();
    HideRequesters.AddUnique(TWeakObjectPtr<UObject>(Requester));
    if (bHideAllWidget)
    {
        return;
    }
    bHideAllWidget = true;
    OnHideAllWidget.Broadcast(true);
}

void AControllerPlayerBase::DisableHideAllWidget(UObject* Requester)
{
    DropStaleHideRequesters();
    HideRequesters.Remove(TWeakObjectPtr<UObject>(Requester));
    if (!bHideAllWidget || !HideRequesters.IsEmpty())
    {
        return;
    }
    bHideAllWidget = false;
    OnHideAllWidget.Broadcast(false);
}

UUINavWidget* AControllerPlayerBase::GetShownNavWidget() const
{
    return UINavComponent ? UINavComponent->ActiveWidget : nullptr;
}

UUINavWidget* AControllerPlayerBase::GoToWidget(TSubclassOf<UUINavWidget> NewWidgetClass, bool bRemoveParent,
                                                bool bDestroyParent, int32 ZOrder)
{
    return UINavComponent ? UINavComponent->GoToWidget(NewWidgetClass, bRemoveParent, bDestroyParent, ZOrder)
                          : nullptr;
}

// ---- Player HUD and force feedback ------------------------------------------------------------

void AControllerPlayerBase::UpdateHealth(float Current, float Max, bool bInstant)
{
    // The player HUD shows the values and stays up for PlayerHUDShowingDelay; without the HUD
    // there is nothing to show.
    (void)Current;
    (void)Max;
    (void)bInstant;
}

void AControllerPlayerBase::SetForceHidePlayerHUD(bool bIsHide, bool bIncludeOverlay)
{
    // A showing player HUD would be hidden here (with or without its overlay).
    (void)bIncludeOverlay;
    bForceHidePlayerHUD = bIsHide;
}

void AControllerPlayerBase::RefreshForceFeedback()
{
    ++ForceFeedbackRefreshCount;
    if (!bForceFeedbackEnabled)
    {
        ClientStopForceFeedback(nullptr, NAME_None);
    }
}
