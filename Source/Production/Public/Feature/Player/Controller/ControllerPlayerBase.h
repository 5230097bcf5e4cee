// AControllerPlayerBase: the game's player controller. It opens the game's menus over play (here:
// the pause menu), switches the input mode between game and interface, and tells its listeners
// when the game pauses.
//
// Rules a caller must know:
// - OpenPauseMenu opens the menu once: while an opening is under way (and for 0.5 seconds of game
//   time after the menu appeared) a second call does nothing. Opening switches to interface input
//   with the game paused, broadcasts GamePausedDelegate(true) and raises OnOpenPauseMenuEvent.
// - Code that reacts to the player's device (gamepad lost, overlay shown) opens the menu only
//   when the game is not already paused and no cutscene plays; that check is the caller's.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "GameFramework/PlayerController.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

enum class EGameInputMode : uint8
{
    GameMode = 0,
    UIMode = 1,
    GameAndUIMode = 2,
};
DECLARE_ENUM(EGameInputMode)

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnGamePausedDelegate, bool, bIsPaused);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnGameHideAllWidget, bool, bHide);

struct MapAreaData;
class UUIInputGuardComponent;
class UUINavPCComponent;
class UUINavWidget;

class PRODUCTION_API AControllerPlayerBase : public APlayerController
{
    DECLARE_CLASS(AControllerPlayerBase, APlayerController)
public:
    // Seconds after the pause menu appeared during which another open request is ignored.
    static constexpr float PauseMenuReopenGuardSeconds = 0.5f;

    AControllerPlayerBase();
    explicit AControllerPlayerBase(const FObjectInitializer& ObjectInitializer);

    void OpenPauseMenu();
    bool IsPauseMenuOpening() const { return bPauseMenuOpening; }

    // Switches the input mode, the mouse cursor and the pause state together.
    void SetPlayerInputMode(EGameInputMode Mode, bool bMouseCursor, bool bPauseGame);

    // Raised when the pause menu has opened; content adds its own reaction.
    void OnOpenPauseMenuEvent();

    FOnGamePausedDelegate GamePausedDelegate;

    // ---- Player HUD -------------------------------------------------------------------------------
    // Seconds the player HUD stays up after it was shown for a change.
    float PlayerHUDShowingDelay = 3.0f;
    float PlayerHUDTimeRemaining = 0.0f;
    bool bForceHidePlayerHUD = false;
    bool bPlayerHUDIncludeOverlay = false;
    // The HUD's hit-point display; nothing until the player HUD exists.
    void UpdateHealth(float Current, float Max, bool bInstant);
    void SetForceHidePlayerHUD(bool bIsHide, bool bIncludeOverlay);
    // Keeps the player HUD up for Delay seconds (PlayerHUDShowingDelay when Delay is not above 0);
    // showing the HUD itself comes with the player HUD.
    void TriggerShowPlayerHUD(float Delay, bool bIncludeOverlay)
    {
        PlayerHUDTimeRemaining = Delay > 0.0f ? Delay : PlayerHUDShowingDelay;
        (void)bIncludeOverlay;
    }
    bool IsForceHidePlayerHUD() const { return bForceHidePlayerHUD; }

    // ---- Force feedback ---------------------------------------------------------------------------
    // Applies the force-feedback switch and scale: switched off, every rumble playing stops.
    void RefreshForceFeedback();
    int32 GetForceFeedbackRefreshCount() const { return ForceFeedbackRefreshCount; }

    // Plays the loading scene's fade to black, and its fade back from black (level travel asks
    // for them; nothing waits for the animations).
    void FadeToBlack();
    void FadeOutFromBlack();

    // The area-discovery notice: a newly discovered area is recorded in the current main save and
    // saved. The notice widget is shown by content; nothing happens for a null row.
    void ShowAreaDiscovery(const MapAreaData* AreaRow, bool bShowIgnoreCheckKey);

    // Hide-all: every requester hides the HUD widgets until the last live one lets go; the first
    // request broadcasts OnHideAllWidget(true), the release OnHideAllWidget(false). A null
    // requester is ignored.
    void EnableHideAllWidget(UObject* Requester);
    void DisableHideAllWidget(UObject* Requester);
    bool IsHideAllWidget() const { return bHideAllWidget; }
    FOnGameHideAllWidget OnHideAllWidget;

    // The menu the controller's navigation component has active, or null.
    UUINavWidget* GetShownNavWidget() const;
    // Opens a navigable widget of the class through the navigation component (a menu or dialog
    // over play); null without the component or when the widget cannot be made.
    UUINavWidget* GoToWidget(TSubclassOf<UUINavWidget> NewWidgetClass, bool bRemoveParent,
                             bool bDestroyParent, int32 ZOrder);
    UUINavPCComponent* GetUINavPCComponent() const { return UINavComponent; }

    UUINavPCComponent* UINavComponent = nullptr;
    // Keeps keys pressed for a menu from acting in the game until they are pressed afresh.
    UUIInputGuardComponent* UIInputGuardComponent = nullptr;

    // Whether the player last used a gamepad, as the navigation component saw it.
    bool IsGamepad() const;
    // Presses and repeats of keys the UI input guard ignores stop here while no UI mode is up.
    bool InputKey(const FInputKeyParams& Params) override;

protected:
    virtual void OnOpenPauseMenuEvent_Implementation() {}
    // The loading-scene widget plays the animations; without one nothing happens.
    virtual void FadeToBlack_Implementation() {}
    virtual void FadeOutFromBlack_Implementation() {}

private:
    void HandlePauseMenuReopenGuardEnded();

    void DropStaleHideRequesters();

    bool bPauseMenuOpening = false;
    int32 ForceFeedbackRefreshCount = 0;
    bool bHideAllWidget = false;
    TArray<TWeakObjectPtr<UObject>> HideRequesters;
    FTimerHandle PauseMenuOpeningTimer;
};
