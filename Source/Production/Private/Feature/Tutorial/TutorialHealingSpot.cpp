#include "Feature/Tutorial/TutorialHealingSpot.h"

#include "Engine/World.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Tutorial/TutorialSkillMenuUI.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/StreamableManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogTutorialHealingSpot, Log, All);

IMPLEMENT_CLASS(ATutorialHealingSpot, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TutorialSkillSwitcherWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialSkillClass, CPF_Edit);
    REFLECT_PROPERTY(Class, bShowTutorialWidget, CPF_Edit);
    REFLECT_PROPERTY(Class, TutorialFlag, CPF_Edit);
    REFLECT_FUNCTION(Class, OpenTutorialWidget, {"Controller"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CloseTutorialWidget, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnOpenTutorialWidgetEvent, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnCloseTutorialWidgetEvent, {}, FUNC_BlueprintEvent | FUNC_Event);
}

void ATutorialHealingSpot::OpenTutorialWidget(AControllerPlayerBase* Controller)
{
    UWorld* World = GetWorld();
    if (!Controller && World)
    {
        Controller = Cast<AControllerPlayerBase>(World->GetFirstPlayerController());
    }
    if (!Controller || TutorialSkillClass.IsNull())
    {
        UE_LOG(LogTutorialHealingSpot, Warning, TEXT("%s: %s; the tutorial skill menu does not open"),
               *GetName(),
               Controller ? TEXT("no tutorial skill class is set") : TEXT("no player controller"));
        return;
    }
    if (LoadHandle.IsValid() && LoadHandle->IsLoadingInProgress())
    {
        return;
    }
    OpeningController = Controller;
    TWeakObjectPtr<ATutorialHealingSpot> WeakThis(this);
    LoadHandle =
        FStreamableManager::Get().RequestAsyncLoad(TutorialSkillClass.ToSoftObjectPath(),
                                                   [WeakThis]
                                                   {
                                                       ATutorialHealingSpot* This = WeakThis.Get();
                                                       AControllerPlayerBase* PC =
                                                           This ? This->OpeningController.Get() : nullptr;
                                                       if (PC)
                                                       {
                                                           This->HandleTutorialSkillClassLoaded(*PC);
                                                       }
                                                   });
}

void ATutorialHealingSpot::HandleTutorialSkillClassLoaded(AControllerPlayerBase& Controller)
{
    UClass* Loaded = TutorialSkillClass.Get();
    if (!Loaded)
    {
        UE_LOG(LogTutorialHealingSpot, Warning, TEXT("%s: %s is not a tutorial skill menu class"), *GetName(),
               *TutorialSkillClass.ToString());
    }
    UTutorialSkillMenuUI* Widget =
        Loaded ? Cast<UTutorialSkillMenuUI>(Controller.GoToWidget(Loaded, true, false, 2)) : nullptr;
    if (Widget)
    {
        // Pause only with a menu to close: a refused menu must not leave the game stuck in UI input.
        Controller.SetPlayerInputMode(EGameInputMode::UIMode, false, true);
        TutorialSkillSwitcherWidget = Widget;
        Widget->OnTutorialSkillMenuUIClosed.AddUniqueDynamic(this,
                                                             &ATutorialHealingSpot::CloseTutorialWidget);
    }
    else if (Loaded)
    {
        UE_LOG(LogTutorialHealingSpot, Warning,
               TEXT("%s: the navigation component made no tutorial skill menu"), *GetName());
    }
    OnOpenTutorialWidgetEvent();
}

void ATutorialHealingSpot::CloseTutorialWidget()
{
    UTutorialSkillMenuUI* Widget = TutorialSkillSwitcherWidget;
    if (!Widget)
    {
        return;
    }
    TutorialSkillSwitcherWidget = nullptr;
    Widget->OnTutorialSkillMenuUIClosed.RemoveDynamic(this, &ATutorialHealingSpot::CloseTutorialWidget);
    if (Widget->IsInViewport())
    {
        Widget->ReturnToParent(false, 0);
    }
    if (AControllerPlayerBase* Controller = OpeningController.Get())
    {
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    }
    OnCloseTutorialWidgetEvent();
}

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
        LoadHandle->CancelHandle();
        LoadHandle.Reset();
    }
    Super::EndPlay(EndPlayReason);
}
