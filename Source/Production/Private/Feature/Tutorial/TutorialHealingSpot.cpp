/*
 * Adds a one-time skill lesson to a healing spot. Until TutorialFlag is found in the save,
 * RestoreAtSpot heals the player and starts the lesson in place of the base behaviour. Opening
 * requests the menu class asynchronously, the load callback shows the menu, and the menu's closed
 * event leads to CloseTutorialWidget, which stores the flag and saves. LoadHandle and
 * TutorialSkillSwitcherWidget mark a lesson that is loading or open, and OpeningController carries
 * the controller across these steps.
 */
#include "Feature/Tutorial/TutorialHealingSpot.h"

#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Tutorial/TutorialSkillMenuUI.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/StreamableManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogTutorialHealingSpot, Log, All);

IMPLEMENT_CLASS(ATutorialHealingSpot, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, TutorialSkillSwitcherWidget, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, TutorialSkillClass, CPF_Edit);
    REFLECT_PROPERTY(Class, bShowTutorialWidget, CPF_Edit);
    REFLECT_PROPERTY(Class, TutorialFlag, CPF_Edit);
    REFLECT_FUNCTION(Class, ActivateTutorial, {}, Callable);
    REFLECT_FUNCTION(Class, OpenTutorialWidget, {}, Callable);
    REFLECT_FUNCTION(Class, CloseTutorialWidget, {}, Callable);
    REFLECT_FUNCTION(Class, GetTutorialWidget, {}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsTutorialComplete, {}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnOpenTutorialWidgetEvent, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnCloseTutorialWidgetEvent, {}, FUNC_BlueprintEvent | FUNC_Event);
}

// Without a game instance or a current save the answer is false, so the spot behaves as if the
// lesson were still to come.
bool ATutorialHealingSpot::IsTutorialComplete() const
{
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    const UMainSaveGame* Save = GameInstance ? GameInstance->GetCurrentSaveGameData() : nullptr;
    return Save && Save->HasTutorialFlag(TutorialFlag);
}

bool ATutorialHealingSpot::RestoreAtSpot()
{
    if (IsTutorialComplete())
    {
        return Super::RestoreAtSpot();
    }
    ACharacterPlayerBase* Player = InteractingPlayer.Get();
    if (!Player)
    {
        return false;
    }
    RestorePlayer(*Player);
    ActivateTutorial();
    // This does not wait for the menu to close: ActivateTutorial merely requests the load when a
    // lesson is to be shown.
    OnSkillSwitcherWidgetClosed();
    return false;
}

// With the widget switched off, just the close event fires; this path writes no flag to the save.
void ATutorialHealingSpot::ActivateTutorial()
{
    if (bShowTutorialWidget)
    {
        OpenTutorialWidget();
        return;
    }
    OnCloseTutorialWidgetEvent();
}

void ATutorialHealingSpot::OpenTutorialWidget()
{
    AControllerPlayerBase* Controller = GetInteractingController();
    if (!InteractingPlayer.IsValid() || !Controller)
    {
        return;
    }
    Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    SetInteractWidgetVisibility(false);
    if (TutorialSkillClass.IsNull())
    {
        UE_LOG(LogTutorialHealingSpot, Warning, TEXT("%s: no tutorial skill class is set; no lesson opens"),
               *GetName());
        return;
    }
    // An open menu or a running load means the lesson is already under way, so a repeated call
    // cannot create a second menu.
    if (TutorialSkillSwitcherWidget || (LoadHandle.IsValid() && LoadHandle->IsLoadingInProgress()))
    {
        return;
    }
    // Kept because the load ends later, when the spot's interacting player may no longer be the
    // same.
    OpeningController = Controller;
    TWeakObjectPtr<ATutorialHealingSpot> WeakThis(this);
    LoadHandle =
        FStreamableManager::Get().RequestAsyncLoad(TutorialSkillClass.ToSoftObjectPath(),
                                                   [WeakThis]
                                                   {
                                                       if (ATutorialHealingSpot* This = WeakThis.Get())
                                                       {
                                                           This->OnTutorialWidgetClassLoaded();
                                                       }
                                                   });
}

void ATutorialHealingSpot::OnTutorialWidgetClassLoaded()
{
    AControllerPlayerBase* Controller = OpeningController.Get();
    if (!Controller)
    {
        return;
    }
    UClass* Loaded = TutorialSkillClass.Get();
    // Get returns the class without loading it and is null if the load failed, which leads to the
    // warning branch.
    UTutorialSkillMenuUI* Widget =
        Loaded ? Cast<UTutorialSkillMenuUI>(Controller->GoToWidget(Loaded, true, false, 2)) : nullptr;
    if (Widget)
    {
        Controller->SetPlayerInputMode(EGameInputMode::UIMode, true, false);
        TutorialSkillSwitcherWidget = Widget;
        Widget->OnTutorialSkillMenuUIClosed.AddUniqueDynamic(this,
                                                             &ATutorialHealingSpot::CloseTutorialWidget);
    }
    else
    {
        // Without a menu to close, UI input would leave the player stuck: play goes on.
        UE_LOG(LogTutorialHealingSpot, Warning, TEXT("%s: %s opened no tutorial skill menu"), *GetName(),
               *TutorialSkillClass.ToString());
    }
    // Fires on both branches, so a listener cannot take it as proof that a menu is open.
    OnOpenTutorialWidgetEvent();
}

void ATutorialHealingSpot::CloseTutorialWidget()
{
    if (UTutorialSkillMenuUI* Widget = TutorialSkillSwitcherWidget)
    {
        // The pointer and the binding are cleared before ReturnToParent, because closing the menu
        // may raise its closed event and run this method again.
        TutorialSkillSwitcherWidget = nullptr;
        Widget->OnTutorialSkillMenuUIClosed.RemoveDynamic(this, &ATutorialHealingSpot::CloseTutorialWidget);
        // If the menu has already left the viewport by itself, there is nothing to return from.
        if (Widget->IsInViewport())
        {
            Widget->ReturnToParent(false, 0);
        }
        if (AControllerPlayerBase* Controller = OpeningController.Get())
        {
            Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
        }
    }
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    UMainSaveGame* Save = GameInstance ? GameInstance->GetCurrentSaveGameData() : nullptr;
    // Also runs when no menu was open, so a direct call from Blueprint completes the lesson too.
    // An unset flag is not stored. GameInstance needs no second check, as a non-null Save came
    // from it.
    if (Save && !TutorialFlag.IsNone())
    {
        Save->AddTutorialFlag(TutorialFlag);
        GameInstance->SaveOnlyCurrentSaveGameData();
    }
    OnCloseTutorialWidgetEvent();
}

// A script override takes precedence; the native implementation runs if the dispatch reports that
// none handled the event. The close event works the same way.
void ATutorialHealingSpot::OnOpenTutorialWidgetEvent()
{
    if (!DispatchScriptEvent(this, TEXT("OnOpenTutorialWidgetEvent")))
    {
        OnOpenTutorialWidgetEvent_Implementation();
    }
}

void ATutorialHealingSpot::OnCloseTutorialWidgetEvent()
{
    if (!DispatchScriptEvent(this, TEXT("OnCloseTutorialWidgetEvent")))
    {
        OnCloseTutorialWidgetEvent_Implementation();
    }
}

void ATutorialHealingSpot::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (LoadHandle.IsValid())
    {
        // The callback's weak pointer can stay valid after play ends, so the load itself is
        // cancelled to keep a menu from opening for a spot that has left the game.
        LoadHandle->CancelHandle();
        LoadHandle.Reset();
    }
    Super::EndPlay(EndPlayReason);
}
