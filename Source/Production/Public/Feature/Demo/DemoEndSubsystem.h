// UDemoEndSubsystem: the end of a demo. EndDemo deletes the current save and shows the demo end
// screen over the game; once no cutscene plays (or after at most EndScreenCutsceneWaitSeconds of
// real time) the screen takes input, and dismissing it returns to the main menu. The preview
// shows the same screen, keeps the save, and dismissing it goes back to the game.
//
// Rules a caller must know:
// - While a screen is shown or waiting, EndDemo and the preview do nothing.
// - Without a player controller of the game's class or a usable end-screen class, EndDemo returns
//   to the main menu at once and the preview does nothing.
// - The wait runs on the core ticker (real time: pause and time dilation do not hold it);
//   deinitialisation removes it.
// - Game thread only.
#pragma once

#include "Containers/Ticker.h"
#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class AControllerPlayerBase;
class UDemoEndScreenWidget;
class UWorld;

class PRODUCTION_API UDemoEndSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UDemoEndSubsystem, UGameInstanceSubsystem)
public:
    // The longest the end screen waits for a cutscene before it takes input.
    static constexpr double EndScreenCutsceneWaitSeconds = 10.0;
    // Where the end screen goes on screen, and its widget name.
    static constexpr int32 EndScreenZOrder = 8;
    static constexpr const TCHAR* EndScreenWidgetName = TEXT("DemoEndScreen");
    static constexpr float BackgroundMusicFadeOutSeconds = 1.0f;

    void Deinitialize() override;

    void EndDemo();
    // The console's "Demo.End": EndDemo of the world's game instance.
    static void EndDemoForWorld(UWorld* World);
    // The console's "Demo.PreviewEndScreen": true when the screen was shown.
    static bool PreviewEndScreenForWorld(UWorld* World);
    bool PreviewEndScreen();

    // Asked before the game instance opens a chapter level: the demo never takes chapter travel
    // over, so this is always false.
    bool ShouldInterceptChapterTravel(FName ChapterName, int32 LevelIndex) const;

    UDemoEndScreenWidget* GetEndScreenWidget() const;
    bool IsWaitingForEndScreenInput() const { return EndScreenTicker.IsValid(); }
    bool IsPreviewingEndScreen() const { return bIsPreviewingEndScreen; }

private:
    bool IsBusy() const;
    bool ShowEndScreen();
    // One tick of the wait: false once the screen takes input (or is gone).
    bool TickEndScreenWait(double StartTime);
    void HandleEndScreenDismissed();
    void RemoveEndScreenTicker();
    void ReturnToMainMenu();

    TWeakObjectPtr<UDemoEndScreenWidget> EndScreenWidget;
    TWeakObjectPtr<AControllerPlayerBase> EndScreenController;
    FTSTicker::FDelegateHandle EndScreenTicker;
    bool bIsPreviewingEndScreen = false;
};
