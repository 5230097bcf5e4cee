// AControllerPlayerBase: the game's player controller. It owns every widget the running level
// shows over play: it makes the persistent HUD widgets at begin play and keeps them by role,
// opens and closes the menus and pop-ups loaded on demand (pause menu, skill switcher, pop-ups,
// inspect window, boss HUD and intro, area banner, death screen, dialogue, tutorial guide and
// tips), decides the input mode and mouse cursor, hides the player widgets while any requester
// asks for it, shows and hides the player HUD on a timer and applies the gameplay display
// settings. Its team is its Faction.
//
// Rules a caller must know:
// - Content fills the widget classes; an operation whose class is unset does nothing, and a class
//   of the wrong kind is refused with a log line.
// - SetPlayerInputMode sets the pause state on every call: a call with bPauseGame false resumes.
// - On-demand widgets load their class asynchronously; a completion that finds the controller gone
//   does nothing, and a refused class or widget undoes what the request set (pause menu: game
//   input again; inspect: the closed delegate fires; skill switcher: menu input back).
// - OpenPauseMenu opens the menu once: while the class loads and for 0.5 seconds of game time
//   after the menu appeared, a second call does nothing.
// - Hide-all holds while at least one live requester asks for it; a requester that is destroyed
//   without letting go is dropped by the next tick.
// - At begin play, once its widgets exist, it shows them as the stored gameplay settings say, and
//   again whenever the game instance's settings are applied (until it is destroyed).
// - Game thread only.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Engine/TimerHandle.h"
#include "Feature/Enemy/BossHUDInterface.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameFramework/PlayerController.h"
#include "GameplayTagContainer.h"
#include "GenericTeamAgentInterface.h"
#include "Internationalization/Text.h"
#include "Math/Vector2D.h"
#include "Misc/Optional.h"
#include "Templates/SharedPointer.h"
#include "Templates/SubclassOf.h"
#include "Text/TextJustify.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

enum class EGameInputMode : uint8
{
    GameMode = 0,
    UIMode = 1,
    GameAndUIMode = 2,
};
DECLARE_ENUM(EGameInputMode)

enum class ESkillMenuPage : uint8;
enum class ETutorialTipKind : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnGamePausedDelegate, bool, bIsPaused);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnGameHideAllWidget, bool, bHide);
DECLARE_MULTICAST_DELEGATE(FOnSkillSwitcherClosedDelegate);
DECLARE_MULTICAST_DELEGATE(FOnWidgetInspectClosedDelegate);
// Asked when the tutorial guide's class has loaded: false stops the guide.
DECLARE_DELEGATE_RetVal(bool, FCanOpenTutorialGuide);
DECLARE_DELEGATE_OneParam(FOnTutorialGuideOpened, class UWidgetTutorialDetail* /*Widget*/);
DECLARE_DELEGATE(FOnWidgetInspectClosedCallback);
// Handed the chase overlay once it is on screen.
DECLARE_DELEGATE_OneParam(FOnChasingWidgetReady, class UChasingWidget* /*Widget*/);

struct BossIntroData;
struct ItemData;
struct MapAreaData;
struct TutorialGuideData;
struct TutorialTextData;
class ACharacterBase;
class ACharacterPlayerBase;
class FStreamableHandle;
class UAreaDiscoverWidget;
class UAttackTooltipUI;
class UBossIntroWidget;
class UChasingWidget;
class UCheckPointWidget;
class USoundBase;
class UCodexPopupWidget;
class UCodexTooltipHUD;
class UDataTable;
class UDeathWidget;
class UDialogueComponent;
class UDialogueWidget;
class UDisplayLocationWidget;
class UFirstInstantSkillTutorialComponent;
class UFirstQiBulletTutorialComponent;
class UHubSkillUI;
class UPauseMenuWidget;
class USaveOptionSetting;
class UGameSettings;
class USkillPopupWidget;
class UTutorialTripComponent;
class UUIFocusRestoreComponent;
class UUIInputGuardComponent;
class UUINavPCComponent;
class UUINavWidget;
class UUserWidget;
class UWidget;
class UWidgetBossHUD;
class UWidgetInspect;
class UWidgetLoadingScene;
class UWidgetPlayerHUD;
class UWidgetPlayerQuicktime;
class UWidgetQTE;
class UWidgetSubtitleBase;
class UWidgetTutorialDetail;

class PRODUCTION_API AControllerPlayerBase : public APlayerController,
                                             public IGenericTeamAgentInterface,
                                             public IBossHUDInterface
{
    DECLARE_CLASS(AControllerPlayerBase, APlayerController)
public:
    // Seconds after the pause menu appeared during which another open request is ignored.
    static constexpr float PauseMenuReopenGuardSeconds = 0.5f;
    // Z-orders of the on-demand widgets.
    static constexpr int32 MenuZOrder = 5;
    // The chase overlay sits under every other widget of the controller.
    static constexpr int32 ChasingWidgetZOrder = 0;
    static constexpr int32 PopupZOrder = 2;

    AControllerPlayerBase();
    explicit AControllerPlayerBase(const FObjectInitializer& ObjectInitializer);

    // ---- Subobjects -------------------------------------------------------------------------------
    UUINavPCComponent* UINavComponent = nullptr;
    // Keeps keys pressed for a menu from acting in the game until they are pressed afresh.
    UUIInputGuardComponent* UIInputGuardComponent = nullptr;
    UUIFocusRestoreComponent* UIFocusRestoreComponent = nullptr;
    UTutorialTripComponent* TutorialTipComponent = nullptr;
    UFirstInstantSkillTutorialComponent* FirstInstantSkillTutorial = nullptr;
    UFirstQiBulletTutorialComponent* FirstQiBulletTutorial = nullptr;

    // ---- Widget classes (content) -----------------------------------------------------------------
    TSubclassOf<UWidgetSubtitleBase> WidgetSubtitleClass;
    TSubclassOf<UWidgetPlayerHUD> WidgetPlayerHUDClass;
    TSubclassOf<UUserWidget> WidgetCurrencyHUDClass;
    TSubclassOf<UCheckPointWidget> CheckPointWidgetClass;
    TSubclassOf<UWidgetPlayerQuicktime> WidgetPlayerQuicktimeClass;
    TSubclassOf<UWidgetQTE> WidgetQTESingleClass;
    TSubclassOf<UWidgetQTE> WidgetQTERepetitiveClass;
    TSubclassOf<UWidgetLoadingScene> WidgetLoadingSceneClass;
    TSubclassOf<UAttackTooltipUI> AttackTooltipClass;
    TSubclassOf<UCodexTooltipHUD> CodexTooltipClass;
    TSubclassOf<UDialogueWidget> DialogueWidgetClass;
    TSoftClassPtr<UDeathWidget> WidgetDeathClass;
    TSoftClassPtr<UWidgetTutorialDetail> WidgetTutorialDetailClass;
    TSoftClassPtr<UAreaDiscoverWidget> AreaDiscoveryClass;
    TSoftClassPtr<UPauseMenuWidget> PauseMenuClass;
    TSoftClassPtr<UPauseMenuWidget> ArenaPauseMenuClass;
    TSoftClassPtr<UHubSkillUI> SkillClass;
    TSoftClassPtr<UWidgetInspect> WidgetInspectClass;
    TSoftClassPtr<UDisplayLocationWidget> DisplayLocationWidgetClass;
    TSoftClassPtr<UWidgetBossHUD> WidgetBossHUDClass;
    TSoftClassPtr<UBossIntroWidget> BossIntroClass;
    TSoftClassPtr<USkillPopupWidget> SkillPopupWidgetClass;
    TSoftClassPtr<UCodexPopupWidget> CodexPopupWidgetClass;
    TSoftClassPtr<UChasingWidget> ChasingWidgetClass;

    // ---- State shown to content -------------------------------------------------------------------
    EFaction Faction = EFaction::Player;
    // Seconds the player HUD stays up after it was last triggered (content sets it).
    float PlayerHUDShowingDelay = 0.0f;
    // The last mode SetPlayerInputMode set.
    EGameInputMode InputMode = EGameInputMode::GameMode;
    TWeakObjectPtr<ACharacterPlayerBase> PossessedCharacterPlayer;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;

    UWidgetSubtitleBase* WidgetSubtitle = nullptr;
    UWidgetPlayerHUD* WidgetPlayerHUD = nullptr;
    UUserWidget* WidgetCurrencyHUD = nullptr;
    UCheckPointWidget* CheckPointWidget = nullptr;
    UWidgetPlayerQuicktime* WidgetPlayerQuicktime = nullptr;
    UWidgetQTE* WidgetQTESingle = nullptr;
    UWidgetQTE* WidgetQTERepetitive = nullptr;
    UWidgetLoadingScene* WidgetLoadingScene = nullptr;
    UAttackTooltipUI* AttackTooltipWidget = nullptr;
    UCodexTooltipHUD* CodexTooltipWidget = nullptr;
    UDialogueWidget* DialogueWidget = nullptr;
    UDeathWidget* WidgetDeath = nullptr;
    UWidgetInspect* WidgetInspect = nullptr;
    UWidgetBossHUD* WidgetBossHUD = nullptr;
    UHubSkillUI* SkillSwitcherWidget = nullptr;
    TWeakObjectPtr<UDisplayLocationWidget> DisplayLocationWidget;
    TWeakObjectPtr<UWidgetTutorialDetail> WidgetTutorialDetail;
    TWeakObjectPtr<USkillPopupWidget> SkillPopupWidget;
    TWeakObjectPtr<UCodexPopupWidget> CodexPopupWidget;
    TWeakObjectPtr<UAreaDiscoverWidget> AreaDiscoveryWidget;
    TWeakObjectPtr<UBossIntroWidget> BossIntroWidget;
    TWeakObjectPtr<UChasingWidget> ChasingWidget;

    // The widgets hide-all hides, and the visibility each gets back when it ends.
    TArray<UWidget*> PlayerWidgets;
    TMap<UWidget*, ESlateVisibility> HiddenPlayerWidgets;

    FOnGameHideAllWidget OnHideAllWidget;
    FOnGamePausedDelegate GamePausedDelegate;
    FOnSkillSwitcherClosedDelegate SkillSwitcherClosedDelegate;
    FOnWidgetInspectClosedDelegate WidgetInspectClosedDelegate;

    // ---- Engine hooks -----------------------------------------------------------------------------
    void BeginPlay() override;
    void Destroyed() override;
    void Tick(float DeltaSeconds) override;
    // Presses and repeats of keys the UI input guard ignores stop here while no UI mode is up.
    bool InputKey(const FInputKeyParams& Params) override;
    void SetGenericTeamId(const FGenericTeamId& TeamID) override { TeamId = TeamID; }
    FGenericTeamId GetGenericTeamId() const override { return TeamId; }

    // ---- Accessors and queries --------------------------------------------------------------------
    UWidgetPlayerHUD* GetWidgetPlayerHUD() const { return WidgetPlayerHUD; }
    UCheckPointWidget* GetCheckPointWidget() const { return CheckPointWidget; }
    UWidgetPlayerQuicktime* GetWidgetPlayerQuicktime() const { return WidgetPlayerQuicktime; }
    UDialogueWidget* GetDialogueWidget() const { return DialogueWidget; }
    UUINavPCComponent* GetUINavPCComponent() const { return UINavComponent; }
    EGameInputMode GetGameInputModeWhenShowUI() const { return EGameInputMode::UIMode; }
    EGameInputMode GetInputMode() const { return InputMode; }
    // The menu the navigation component has active, or null.
    UUINavWidget* GetShownNavWidget() const;
    bool IsMenuOpen() const { return GetShownNavWidget() != nullptr; }
    UWidgetTutorialDetail* GetWidgetTutorialDetail() const;
    // Whether the player last used a gamepad, as the navigation component saw it.
    bool IsGamepad() const;
    bool IsHideAllWidget() const { return bHideAllWidget; }
    bool IsSkillSwitcherWidgetOpen() const;
    // False while the loading gate holds the level or the loading scene is on screen and visible.
    bool IsSceneLoaded() const;
    UUINavWidget* GoToWidget(TSubclassOf<UUINavWidget> NewWidgetClass, bool bRemoveParent,
                             bool bDestroyParent, int32 ZOrder);
    UUINavWidget* GoToBuiltWidget(UUINavWidget* NewWidget, bool bRemoveParent, bool bDestroyParent,
                                  int32 ZOrder);

    // ---- Input and mouse --------------------------------------------------------------------------
    // Tells the UI input guard, sets the mouse flags, the mode and the engine's input mode, then
    // pauses or resumes (every call); back in game mode the pending tutorial guides are retried.
    void SetPlayerInputMode(EGameInputMode Mode, bool bMouseCursor, bool bPauseGame);
    void SetEnabledMouse(bool bEnable);

    // ---- Player HUD and hide-all ------------------------------------------------------------------
    // A null requester is ignored.
    void EnableHideAllWidget(UObject* Requester);
    void DisableHideAllWidget(UObject* Requester);
    void SetForceHidePlayerHUD(bool bIsHide, bool bIncludeOverlay);
    bool IsForceHidePlayerHUD() const { return bForceHidePlayerHUD; }
    // Shows the HUD for Delay seconds (PlayerHUDShowingDelay when Delay is not above 0).
    void TriggerShowPlayerHUD(float Delay, bool bIncludeOverlay);
    void OpenPlayerHUD();
    // The HUD's hit-point display; it shows the HUD for PlayerHUDShowingDelay.
    void UpdateHealth(float Current, float Max, bool bInstant);
    void UpdateGameSetting();
    void OnSaveOptionSettingChanged(USaveOptionSetting* SaveOptionSetting);
    // Plays the loading scene's fade to black, and its fade back from black.
    void FadeToBlack();
    void FadeOutFromBlack();
    float GetPlayerHUDTimeRemaining() const { return PlayerHUDTimeRemaining; }
    bool IsPlayerHUDIncludeOverlay() const { return bPlayerHUDIncludeOverlay; }

    // ---- Force feedback ---------------------------------------------------------------------------
    // Applies the force-feedback switch and scale: switched off, every rumble playing stops.
    void RefreshForceFeedback();
    int32 GetForceFeedbackRefreshCount() const { return ForceFeedbackRefreshCount; }

    // ---- Menus and pop-ups ------------------------------------------------------------------------
    void OpenPauseMenu();
    void ClosePauseMenu();
    void OnGamePaused();
    bool IsPauseMenuOpening() const { return bPauseMenuOpening; }
    void SetUseArenaPauseMenu(bool bUse) { bUseArenaPauseMenu = bUse; }

    void OpenSkillSwitcherWidget(ESkillMenuPage InitialPage, bool bViewMode, bool bAutoSelectSlot);
    void CloseSkillSwitcherWidget();
    bool IsSkillSwitcherLoading() const { return bSkillSwitcherLoading; }

    void OpenSkillPopupWidget(FGameplayTag SkillTag, int32 SkillLevel);
    void CloseSkillPopupWidget();
    void OpenCodexPopupWidget(FGameplayTag CodexTag);
    void CloseCodexPopupWidget();

    // The inspect family: false when refused (class unset, a window open or loading).
    bool OpenWidgetInspect(const FText& ItemName, const FText& ItemDescription, UObject* ItemImage,
                           FVector2D ImageSize, AActor* ItemActor);
    bool OpenWidgetInspectByTag(FGameplayTag ItemTag);
    bool OpenWidgetInspectWithData(const ItemData& InItemData, UObject* ContextObject);
    bool OpenWidgetInspectWithCallback(const ItemData& InItemData, FOnWidgetInspectClosedCallback OnClosed,
                                       UObject* ContextObject);
    bool OpenWidgetInspectWithParams(const FText& ItemName, const FText& ItemDescription,
                                     const TSoftObjectPtr<UObject>& ItemImage, FVector2D ImageSize,
                                     FOnWidgetInspectClosedCallback OnClosed, UObject* ContextObject,
                                     TOptional<ETextJustify> DescriptionJustification = {});
    void CloseWidgetInspect();
    void BroadcastWidgetInspectClosed() { WidgetInspectClosedDelegate.Broadcast(); }
    bool IsInspectPending() const { return bInspectPending; }

    void OpenWidgetBossHUD(FName BossNameID, ACharacterBase* HUDOwner) override;
    void CloseWidgetBossHUD() override;
    void ShowBossIntro(const BossIntroData& Info);
    // The area banner; a newly discovered area is saved first (unless bIgnoreCheckKey).
    void ShowAreaDiscovery(const MapAreaData* AreaRow, bool bIgnoreCheckKey);
    // The location-name banner; nothing without DisplayLocationWidgetClass or while one is on
    // screen. The class loads first; the banner is one the hide-all hides.
    void ShowDisplayLocation(const FText& LocationName, USoundBase* DisplaySound, float DisplayTime);

    void ShowDeadWidget();
    void HideDeadWidget();
    void SetDeadQuote(const FText& Quote);
    void SetSuppressDeathWidget(bool bSuppress);
    bool IsSuppressDeathWidget() const { return bSuppressDeathWidget; }
    // The stage run keeps the death screen up when the player dies in combat.
    bool bKeepDeadWidget = false;

    // Hands the chase overlay to Callback: at once when it is in the viewport, else once its class
    // has loaded and the widget was made. Nothing without ChasingWidgetClass. Requests made while
    // the class loads all get the one widget.
    void RequestChasingWidget(FOnChasingWidgetReady Callback);

    void OpenDialogueWidget(UDialogueComponent* InDialogueComponent);
    void CloseDialogueWidget(bool bInstant);
    void ShowDialogueWidget();
    void HideDialogueWidget();

    void OpenTutorialGuide(FName TutorialFlag, UDataTable* TutorialDataTable,
                           const TArray<TutorialGuideData>& Pages, bool bIgnoreTutorialSetting,
                           bool bIsInstantSave);
    void OpenTutorialGuideWithCallbacks(FName TutorialFlag, UDataTable* TutorialDataTable,
                                        const TArray<TutorialGuideData>& Pages, bool bIsInstantSave,
                                        FCanOpenTutorialGuide CanOpen, FOnTutorialGuideOpened OnOpened);
    void OpenTutorialTip(FName InTutorialFlag, const TutorialTextData& TextData,
                         bool bShouldSaveAfterTriggered, bool bShouldCheckBeforeTriggered, float Duration,
                         bool bIgnoreTutorialSetting);
    void OpenOneTimeEventTutorialTip(FName InTutorialFlag, const TutorialTextData& TextData, float Duration,
                                     bool bIgnoreTutorialSetting);
    void OpenActionListTutorialTip(FName InTutorialFlag, const TutorialTextData& TextData,
                                   bool bShouldSaveAfterTriggered, bool bShouldCheckBeforeTriggered,
                                   float Duration, bool bIgnoreTutorialSetting);
    void CloseTutorialTip(FName TutorialFlag, bool bShouldSaveAfterTriggered, bool bForce);
    void CloseOneTimeEventTutorialTip(FName TutorialFlag, bool bForce);
    void CloseActionListTutorialTip(FName TutorialFlag, bool bShouldSaveAfterTriggered, bool bForce);
    // The flag of the one-time event tip shown or waiting for its widget; None without one.
    FName GetOneTimeEventTipFlag() const;

    // ---- Blueprint events -------------------------------------------------------------------------
    void OnOpenPauseMenuEvent();
    void OnClosePauseMenuEvent();
    void OnOpenSkillSwitcherWidgetEvent();
    void OnCloseSkillSwitcherWidgetEvent();
    void OnOpenDialogueWidgetEvent(UDialogueComponent* InDialogueComponent);
    void OnCloseDialogueWidgetEvent();

protected:
    void OnPossess(APawn* InPawn) override;
    void OnUnPossess() override;

    virtual void OnClosePauseMenuEvent_Implementation() {}
    virtual void OnOpenPauseMenuEvent_Implementation() {}
    // The loading-scene widget plays the animations; without one nothing happens.
    virtual void FadeToBlack_Implementation();
    virtual void FadeOutFromBlack_Implementation();

private:
    void CreatePersistentWidgets();
    FDelegateHandle GameSettingsAppliedHandle;
    TWeakObjectPtr<UGameSettings> AppliedGameSettings;
    // Sets a widget's visibility, or records it for the restore and collapses it under hide-all.
    void SetPlayerWidgetVisibility(UWidget* Widget, ESlateVisibility Visibility);

    // Hide-all.
    void CheckInHideRequester(UObject* Requester);
    void RemoveHideRequester(UObject* Requester);
    bool HasAnyHideRequester() const;
    void HideAllPlayerWidgets();
    void RestoreHiddenWidgets();
    void TickPlayerHUD(float DeltaSeconds);

    // On-demand widgets.
    void LoadWidgetClass(const FSoftObjectPtr& Class, TFunction<void(AControllerPlayerBase&)> Completion);
    void HandlePauseMenuClassLoaded(const TSoftClassPtr<UPauseMenuWidget>& Class);
    void HandlePauseMenuReopenGuardEnded();
    void HandleSkillSwitcherClassLoaded(ESkillMenuPage InitialPage, bool bViewMode, bool bAutoSelectSlot);
    // The completions of the on-demand widgets' class loads: each makes its widget, places it and
    // starts it.
    void CreateBossHUDWidget(FName BossName, ACharacterBase* HUDOwner);
    void CreateBossIntroWidget(const BossIntroData& Info);
    void CreateAreaDiscoveryWidget(const MapAreaData& Row);
    void CreateDisplayLocationWidget(const FText& LocationName, USoundBase* DisplaySound, float DisplayTime);
    void CreateDeathWidget();
    // Makes the chase overlay (collapsed, in the viewport, one of the player widgets) when none is
    // on screen, then calls the waiting callbacks with it.
    void CreateChasingWidget();
    void HandleWidgetInspectClosed(UWidgetInspect* Widget);
    void FailInspectOpening(UUserWidget* CreatedWidget);
    void RequestTutorialTip(ETutorialTipKind Kind, FName InTutorialFlag, const TutorialTextData& TextData,
                            bool bShouldSaveAfterTriggered, bool bShouldCheckBeforeTriggered, float Duration,
                            bool bIgnoreTutorialSetting);

    FGenericTeamId TeamId;
    bool bSuppressDeathWidget = false;
    bool bUseArenaPauseMenu = false;
    bool bInspectPending = false;
    bool bSkillSwitcherLoading = false;
    bool bPauseMenuOpening = false;
    FName PendingBossNameID;
    TWeakObjectPtr<ACharacterBase> PendingBossHUDOwner;
    bool bBossHUDEnabled = false;
    bool bInGameNotificationEnabled = false;
    float PlayerHUDTimeRemaining = 0.0f;
    bool bForceHidePlayerHUD = false;
    bool bPlayerHUDIncludeOverlay = false;
    bool bHideAllWidget = false;
    TArray<TWeakObjectPtr<UObject>> HideRequesters;
    int32 ForceFeedbackRefreshCount = 0;
    FTimerHandle PauseMenuOpeningTimer;
    TArray<TSharedPtr<FStreamableHandle>> LoadHandles;
    // Callbacks waiting for the chase overlay's class.
    TArray<FOnChasingWidgetReady> PendingChasingWidgetCallbacks;
};
