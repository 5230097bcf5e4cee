/*
 * Ends the demo by deleting the current save slot, showing an end screen and going to the main
 * menu once that screen is dismissed. A preview shows the same screen but keeps the save and hands
 * control back to the game. ShowEndScreen starts a ticker that holds back the widget's input while
 * a cutscene runs, up to a time limit. Both uses finish in HandleEndScreenDismissed, where
 * bIsPreviewingEndScreen picks the way out.
 */
#include "Feature/Demo/DemoEndSubsystem.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Demo/DemoSettings.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/Level/LevelTravelSubsystem.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Music/GameAudioSubsystem.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/UI/DemoEndScreenWidget.h"
#include "HAL/PlatformTime.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDemoEndSubsystem, "/Script/Production")
{
    REFLECT_FUNCTION(Class, EndDemo, {}, FUNC_BlueprintCallable);
}

void UDemoEndSubsystem::Deinitialize()
{
    RemoveEndScreenTicker();
    Super::Deinitialize();
}

void UDemoEndSubsystem::EndDemoForWorld(UWorld* World)
{
    UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    if (UDemoEndSubsystem* Subsystem = UGameInstance::GetSubsystem<UDemoEndSubsystem>(GameInstance))
    {
        Subsystem->EndDemo();
    }
}

bool UDemoEndSubsystem::PreviewEndScreenForWorld(UWorld* World)
{
    UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    UDemoEndSubsystem* Subsystem = UGameInstance::GetSubsystem<UDemoEndSubsystem>(GameInstance);
    return Subsystem && Subsystem->PreviewEndScreen();
}

UDemoEndScreenWidget* UDemoEndSubsystem::GetEndScreenWidget() const
{
    return EndScreenWidget.Get();
}

// EndDemo and PreviewEndScreen both back out on this, so a repeated call neither deletes a slot
// again nor stacks a second screen on the first.
bool UDemoEndSubsystem::IsBusy() const
{
    const UDemoEndScreenWidget* Widget = EndScreenWidget.Get();
    return (Widget && Widget->IsInViewport()) || IsWaitingForEndScreenInput();
}

void UDemoEndSubsystem::EndDemo()
{
    if (IsBusy())
    {
        return;
    }
    if (IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance()))
    {
        // The slot goes before the screen appears, so closing the game on the end screen does not
        // bring the save back.
        GameInstance->DeleteCurrentSaveSlot();
    }
    if (!ShowEndScreen())
    {
        // Without a screen OnDismissed would not fire, so the handler is called directly and the
        // player still reaches the menu.
        HandleEndScreenDismissed();
    }
}

bool UDemoEndSubsystem::PreviewEndScreen()
{
    if (IsBusy())
    {
        return false;
    }
    // Taken from the result, so a preview that could not be shown leaves the flag false and a
    // later EndDemo still leads to the menu.
    bIsPreviewingEndScreen = ShowEndScreen();
    return bIsPreviewingEndScreen;
}

// Both arguments are ignored and the answer is false for every chapter and level.
bool UDemoEndSubsystem::ShouldInterceptChapterTravel(FName ChapterName, int32 LevelIndex) const
{
    (void)ChapterName;
    (void)LevelIndex;
    (void)GetDefault<UDemoSettings>();
    return false;
}

bool UDemoEndSubsystem::ShowEndScreen()
{
    const UGameInstance* GameInstance = GetGameInstance();
    AControllerPlayerBase* Controller =
        GameInstance ? Cast<AControllerPlayerBase>(GameInstance->GetFirstLocalPlayerController()) : nullptr;
    const UDemoSettings* Settings = GetDefault<UDemoSettings>();
    UClass* WidgetClass = Settings ? Settings->EndScreenWidgetClass.LoadSynchronous() : nullptr;
    // Checked before the music is stopped, so a missing controller or widget class leaves the
    // music playing.
    if (!Controller || !WidgetClass)
    {
        return false;
    }
    if (UGameAudioSubsystem* Audio = UGameAudioSubsystem::GetGameAudioSubsystem(Controller))
    {
        Audio->StopBackgroundMusic(BackgroundMusicFadeOutSeconds);
    }
    UDemoEndScreenWidget* Widget =
        CreateWidget<UDemoEndScreenWidget>(Controller, WidgetClass, FName(EndScreenWidgetName));
    if (!Widget)
    {
        return false;
    }
    Widget->AddToViewport(EndScreenZOrder);
    Widget->OnDismissed.AddUObject(this, &UDemoEndSubsystem::HandleEndScreenDismissed);
    EndScreenWidget = Widget;
    EndScreenController = Controller;

    const double StartTime = FPlatformTime::Seconds();
    // The core ticker is not tied to this subsystem's lifetime, so the lambda holds a weak
    // pointer. Once the subsystem is gone it returns false, which removes the ticker.
    const TWeakObjectPtr<UDemoEndSubsystem> WeakThis(this);
    EndScreenTicker = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis, StartTime](float)
        {
            UDemoEndSubsystem* Subsystem = WeakThis.Get();
            return Subsystem && Subsystem->TickEndScreenWait(StartTime);
        });
    return true;
}

bool UDemoEndSubsystem::TickEndScreenWait(double StartTime)
{
    UDemoEndScreenWidget* Widget = EndScreenWidget.Get();
    if (!Widget)
    {
        EndScreenTicker.Reset();
        return false;
    }
    const UCutSceneManager* Cutscenes = UCutSceneManager::Get(Widget->GetOwningPlayerController());
    // Loading a cutscene's sublevels counts as a cutscene, which covers the gap before playback
    // starts.
    const bool bCutscene =
        Cutscenes && (Cutscenes->IsCutscenePlaying() || Cutscenes->bLoadingCutsceneSubLevels);
    // The limit runs on platform time, not game time. If it were 5 seconds and StartTime 100, a
    // cutscene would hold the screen at 104 but no longer at 105, even if still playing.
    if (bCutscene && FPlatformTime::Seconds() - StartTime < EndScreenCutsceneWaitSeconds)
    {
        return true;
    }
    // Returning false below removes the ticker, so the handle is emptied here and
    // RemoveEndScreenTicker finds nothing left to remove.
    EndScreenTicker.Reset();
    if (AControllerPlayerBase* Controller = EndScreenController.Get())
    {
        Controller->SetPlayerInputMode(EGameInputMode::UIMode, false, true);
    }
    Widget->bAcceptsInput = true;
    Widget->SetKeyboardFocus();
    return false;
}

void UDemoEndSubsystem::RemoveEndScreenTicker()
{
    if (EndScreenTicker.IsValid())
    {
        FTSTicker::RemoveTicker(EndScreenTicker);
    }
    EndScreenTicker.Reset();
}

void UDemoEndSubsystem::HandleEndScreenDismissed()
{
    // EndDemo also comes here when no screen was made; an empty handle is accepted.
    RemoveEndScreenTicker();
    if (!bIsPreviewingEndScreen)
    {
        ReturnToMainMenu();
        return;
    }
    bIsPreviewingEndScreen = false;
    // Copied out before the field is reset, because the widget still has to be removed below.
    UDemoEndScreenWidget* Widget = EndScreenWidget.Get();
    EndScreenWidget.Reset();
    if (AControllerPlayerBase* Controller = EndScreenController.Get())
    {
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    }
    EndScreenController.Reset();
    if (Widget)
    {
        // Done with: a later preview makes its screen under the same name.
        Widget->RemoveFromParent();
        Widget->MarkAsGarbage();
    }
}

void UDemoEndSubsystem::ReturnToMainMenu()
{
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    if (!Settings)
    {
        return;
    }
    if (ULevelTravelSubsystem* Travel = UGameInstance::GetSubsystem<ULevelTravelSubsystem>(GetGameInstance()))
    {
        Travel->TravelToLevel(Settings->MainMenuLevel);
        return;
    }
    // Used only when there is no travel subsystem; the level is then opened directly.
    UGameplayStatics::OpenLevelBySoftObjectPtr(GetGameInstance(), Settings->MainMenuLevel, true, FString());
}
