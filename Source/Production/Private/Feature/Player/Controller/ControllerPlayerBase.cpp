/*
 * Runs the player's side of the screen: it builds the long-lived widgets, switches between game
 * and UI input, hides and restores widgets on request, and times the player HUD. BeginPlay makes
 * the widgets first, then binds to the settings objects and applies the stored settings; Destroyed
 * removes the bindings and cancels pending loads. Hiding is shared state: objects check in as
 * requesters, the replaced visibilities wait in HiddenPlayerWidgets, and the widgets return once
 * no live requester is left. Tick drives that return and the HUD countdown, which needs the
 * character stored by OnPossess.
 */
#include "Feature/Player/Controller/ControllerPlayerBase.h"

#include "Audio/SoundBase.h"
#include "Blueprint/UserWidget.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Player/Controller/FirstInstantSkillTutorialComponent.h"
#include "Feature/Player/Controller/FirstQiBulletTutorialComponent.h"
#include "Feature/Player/Controller/TutorialTripComponent.h"
#include "Feature/Player/Controller/UIFocusRestoreComponent.h"
#include "Feature/Player/Controller/UIInputGuardComponent.h"
#include "Feature/Player/Controller/Widget/AreaDiscoverWidget.h"
#include "Feature/Player/Controller/Widget/AttackTooltipUI.h"
#include "Feature/Player/Controller/Widget/BossIntroWidget.h"
#include "Feature/Player/Controller/Widget/ChasingWidget.h"
#include "Feature/Player/Controller/Widget/CheckPointWidget.h"
#include "Feature/Player/Controller/Widget/CodexPopupWidget.h"
#include "Feature/Player/Controller/Widget/CodexTooltipHUD.h"
#include "Feature/Player/Controller/Widget/DeathWidget.h"
#include "Feature/Player/Controller/Widget/DialogueWidget.h"
#include "Feature/Player/Controller/Widget/DisplayLocationWidget.h"
#include "Feature/Player/Controller/Widget/PauseMenuWidget.h"
#include "Feature/Player/Controller/Widget/Skill/HubSkillUI.h"
#include "Feature/Player/Controller/Widget/Skill/SkillPopupWidget.h"
#include "Feature/Player/Controller/Widget/WidgetBossHUD.h"
#include "Feature/Player/Controller/Widget/WidgetInspect.h"
#include "Feature/Player/Controller/Widget/WidgetLoadingScene.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerHUD.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerQuicktime.h"
#include "Feature/Player/Controller/Widget/WidgetQTE.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialTip.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Settings/SaveOptionSetting.h"
#include "GameFramework/PlayerInput.h"
#include "UINavPCComponent.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"
#include "UObject/StreamableManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerController, Log, All);

IMPLEMENT_ENUM(EGameInputMode, "/Script/Production")
{
    Enum.Value(EGameInputMode::GameMode, "GameMode");
    Enum.Value(EGameInputMode::UIMode, "UIMode");
    Enum.Value(EGameInputMode::GameAndUIMode, "GameAndUIMode");
}

// Registers the class with reflection so that Blueprint, configuration and dynamic delegates can
// reach its members by name. The flags decide the access: CPF_Edit for editor defaults, CPF_Config
// for values read from configuration, CPF_BlueprintVisible for script access.
IMPLEMENT_CLASS(AControllerPlayerBase, "/Script/Production", CLASS_Config)
{
    // Content names the widget classes; the project configuration gives the defaults.
    Class.ConfigName("Game");
    Class.Interface<IGenericTeamAgentInterface>();
    Class.Interface<IBossHUDInterface>();

    REFLECT_PROPERTY(Class, UINavComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, UIInputGuardComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, UIFocusRestoreComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, TutorialTipComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, FirstInstantSkillTutorial, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, FirstQiBulletTutorial, CPF_BlueprintVisible | CPF_InstancedReference);

    // Each widget class can be set in the editor or in configuration. For the widgets made by
    // CreatePersistentWidgets, an unset class simply means that the widget does not exist, which
    // is why later code tests the widget pointers before use.
    REFLECT_PROPERTY(Class, WidgetSubtitleClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, WidgetPlayerHUDClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, WidgetCurrencyHUDClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, CheckPointWidgetClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, WidgetPlayerQuicktimeClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, WidgetQTESingleClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, WidgetQTERepetitiveClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, WidgetLoadingSceneClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, AttackTooltipClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, CodexTooltipClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, DialogueWidgetClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, WidgetDeathClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, WidgetTutorialDetailClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, AreaDiscoveryClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, PauseMenuClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, ArenaPauseMenuClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, SkillClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, WidgetInspectClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, DisplayLocationWidgetClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, WidgetBossHUDClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, BossIntroClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, SkillPopupWidgetClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, CodexPopupWidgetClass, CPF_Edit | CPF_Config);
    REFLECT_PROPERTY(Class, ChasingWidgetClass, CPF_Edit | CPF_Config);

    // Unlike the delay below, the faction is not a configuration value; BeginPlay turns it into
    // the team id, so a later change to the property alone does not reach the team id.
    REFLECT_PROPERTY(Class, Faction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PlayerHUDShowingDelay, CPF_Edit | CPF_BlueprintVisible | CPF_Config);
    REFLECT_PROPERTY(Class, InputMode, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PossessedCharacterPlayer, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PlayerCharacter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetSubtitle, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetPlayerHUD, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetCurrencyHUD, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CheckPointWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetPlayerQuicktime, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetQTESingle, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetQTERepetitive, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetLoadingScene, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AttackTooltipWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CodexTooltipWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DialogueWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetDeath, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetInspect, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetBossHUD, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillSwitcherWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DisplayLocationWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetTutorialDetail, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillPopupWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CodexPopupWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AreaDiscoveryWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BossIntroWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ChasingWidget, CPF_BlueprintVisible);
    // These two work as a pair: PlayerWidgets lists what hide-all may collapse, and
    // HiddenPlayerWidgets holds the visibility each collapsed widget gets back.
    REFLECT_PROPERTY(Class, PlayerWidgets, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HiddenPlayerWidgets, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OnHideAllWidget, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, GamePausedDelegate, CPF_BlueprintAssignable);

    // Three groups of flags: Callable for actions, Pure for queries that a Blueprint graph may
    // evaluate without an execution pin, and Event for functions that a Blueprint can implement.
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    // The names in braces are the parameter names in the order of the C++ signature, so a changed
    // signature needs its list changed here too.
    REFLECT_FUNCTION(Class, GetWidgetPlayerHUD, {}, Pure);
    REFLECT_FUNCTION(Class, GetCheckPointWidget, {}, Pure);
    REFLECT_FUNCTION(Class, GetWidgetPlayerQuicktime, {}, Pure);
    REFLECT_FUNCTION(Class, GetDialogueWidget, {}, Pure);
    REFLECT_FUNCTION(Class, GetUINavPCComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetGameInputModeWhenShowUI, {}, Pure);
    REFLECT_FUNCTION(Class, IsMenuOpen, {}, Pure);
    REFLECT_FUNCTION(Class, IsGamepad, {}, Pure);
    REFLECT_FUNCTION(Class, IsHideAllWidget, {}, Pure);
    REFLECT_FUNCTION(Class, IsSkillSwitcherWidgetOpen, {}, Pure);
    REFLECT_FUNCTION(Class, GoToWidget, {"NewWidgetClass", "bRemoveParent", "bDestroyParent", "ZOrder"},
                     Callable);
    REFLECT_FUNCTION(Class, GoToBuiltWidget, {"NewWidget", "bRemoveParent", "bDestroyParent", "ZOrder"},
                     Callable);
    REFLECT_FUNCTION(Class, SetPlayerInputMode, {"Mode", "bMouseCursor", "bPauseGame"}, Callable);
    REFLECT_FUNCTION(Class, SetEnabledMouse, {"bEnable"}, Callable);
    REFLECT_FUNCTION(Class, EnableHideAllWidget, {"Requester"}, Callable);
    REFLECT_FUNCTION(Class, DisableHideAllWidget, {"Requester"}, Callable);
    REFLECT_FUNCTION(Class, SetForceHidePlayerHUD, {"bIsHide", "bIncludeOverlay"}, Callable);
    REFLECT_FUNCTION(Class, TriggerShowPlayerHUD, {"Delay", "bIncludeOverlay"}, Callable);
    REFLECT_FUNCTION(Class, OpenPlayerHUD, {}, Callable);
    REFLECT_FUNCTION(Class, UpdateHealth, {"Current", "Max", "bInstant"}, Callable);
    REFLECT_FUNCTION(Class, UpdateGameSetting, {}, Callable);
    // Has no Blueprint flags but must still be registered, because BeginPlay binds it to a dynamic
    // delegate, and such delegates find their target function by its reflected name.
    REFLECT_FUNCTION(Class, OnSaveOptionSettingChanged, {"SaveOptionSetting"});
    // Both fades are callable and also events: a script may replace them, and the C++ function
    // tries that script version before its own.
    REFLECT_FUNCTION(Class, FadeToBlack, {}, Callable | Event);
    REFLECT_FUNCTION(Class, FadeOutFromBlack, {}, Callable | Event);
    REFLECT_FUNCTION(Class, ClosePauseMenu, {}, Callable);
    REFLECT_FUNCTION(Class, OnGamePaused, {}, Callable);
    REFLECT_FUNCTION(Class, OpenSkillSwitcherWidget, {"InitialPage", "bViewMode", "bAutoSelectSlot"},
                     Callable);
    REFLECT_FUNCTION(Class, CloseSkillSwitcherWidget, {}, Callable);
    REFLECT_FUNCTION(Class, OpenSkillPopupWidget, {"SkillTag", "SkillLevel"}, Callable);
    REFLECT_FUNCTION(Class, CloseSkillPopupWidget, {}, Callable);
    REFLECT_FUNCTION(Class, OpenCodexPopupWidget, {"CodexTag"}, Callable);
    REFLECT_FUNCTION(Class, CloseCodexPopupWidget, {}, Callable);
    REFLECT_FUNCTION(Class, OpenWidgetInspect,
                     {"ItemName", "ItemDescription", "ItemImage", "ImageSize", "ItemActor"}, Callable);
    REFLECT_FUNCTION(Class, OpenWidgetInspectByTag, {"ItemTag"}, Callable);
    REFLECT_FUNCTION(Class, CloseWidgetInspect, {}, Callable);
    REFLECT_FUNCTION(Class, BroadcastWidgetInspectClosed, {}, Callable);
    REFLECT_FUNCTION(Class, OpenWidgetBossHUD, {"BossNameID", "HUDOwner"}, Callable);
    REFLECT_FUNCTION(Class, CloseWidgetBossHUD, {}, Callable);
    REFLECT_FUNCTION(Class, ShowBossIntro, {"Info"}, Callable);
    REFLECT_FUNCTION(Class, ShowDisplayLocation, {"LocationName", "DisplaySound", "DisplayTime"}, Callable);
    REFLECT_FUNCTION(Class, ShowDeadWidget, {}, Callable);
    REFLECT_FUNCTION(Class, HideDeadWidget, {}, Callable);
    REFLECT_FUNCTION(Class, SetSuppressDeathWidget, {"bSuppress"}, Callable);
    REFLECT_FUNCTION(Class, SetUseArenaPauseMenu, {"bUse"}, Callable);
    REFLECT_FUNCTION(Class, OpenDialogueWidget, {"InDialogueComponent"}, Callable);
    REFLECT_FUNCTION(Class, CloseDialogueWidget, {"bInstant"}, Callable);
    REFLECT_FUNCTION(Class, ShowDialogueWidget, {}, Callable);
    REFLECT_FUNCTION(Class, HideDialogueWidget, {}, Callable);
    REFLECT_FUNCTION(Class, OpenTutorialGuide,
                     {"TutorialFlag", "TutorialDataTable", "TutorialGuideData", "bIgnoreTutorialSetting",
                      "bIsInstantSave"},
                     Callable);
    REFLECT_FUNCTION(Class, OpenTutorialTip,
                     {"InTutorialFlag", "TextData", "bShouldSaveAfterTriggered",
                      "bShouldCheckBeforeTriggered", "Duration", "bIgnoreTutorialSetting"},
                     Callable);
    REFLECT_FUNCTION(Class, OpenOneTimeEventTutorialTip,
                     {"InTutorialFlag", "TextData", "Duration", "bIgnoreTutorialSetting"}, Callable);
    REFLECT_FUNCTION(Class, OpenActionListTutorialTip,
                     {"InTutorialFlag", "TextData", "bShouldSaveAfterTriggered",
                      "bShouldCheckBeforeTriggered", "Duration", "bIgnoreTutorialSetting"},
                     Callable);
    REFLECT_FUNCTION(Class, CloseTutorialTip, {"TutorialFlag", "bShouldSaveAfterTriggered", "bForce"},
                     Callable);
    REFLECT_FUNCTION(Class, CloseOneTimeEventTutorialTip, {"TutorialFlag", "bForce"}, Callable);
    REFLECT_FUNCTION(Class, CloseActionListTutorialTip,
                     {"TutorialFlag", "bShouldSaveAfterTriggered", "bForce"}, Callable);
    REFLECT_FUNCTION(Class, GetOneTimeEventTipFlag, {}, Pure);
    REFLECT_FUNCTION(Class, OnOpenPauseMenuEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnClosePauseMenuEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnOpenSkillSwitcherWidgetEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnCloseSkillSwitcherWidgetEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnOpenDialogueWidgetEvent, {"InDialogueComponent"}, Event);
    REFLECT_FUNCTION(Class, OnCloseDialogueWidgetEvent, {}, Event);
}

// Forwards to the constructor below so that the subobjects are created in one place.
AControllerPlayerBase::AControllerPlayerBase() : AControllerPlayerBase(FObjectInitializer::Get()) {}

// Creates the components here because default subobjects can only be made during construction. The
// text names identify them in saved Blueprint data, so renaming one can detach settings stored
// under the old name.
AControllerPlayerBase::AControllerPlayerBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    UINavComponent = CreateDefaultSubobject<UUINavPCComponent>(TEXT("UINavPC"));
    UIInputGuardComponent = CreateDefaultSubobject<UUIInputGuardComponent>(TEXT("UIInputGuard"));
    UIFocusRestoreComponent = CreateDefaultSubobject<UUIFocusRestoreComponent>(TEXT("UIFocusRestore"));
    TutorialTipComponent = CreateDefaultSubobject<UTutorialTripComponent>(TEXT("TutorialTipComponent"));
    FirstInstantSkillTutorial =
        CreateDefaultSubobject<UFirstInstantSkillTutorialComponent>(TEXT("FirstInstantSkillTutorial"));
    FirstQiBulletTutorial =
        CreateDefaultSubobject<UFirstQiBulletTutorialComponent>(TEXT("FirstQiBulletTutorial"));
}

// ---- Begin play, possession and destruction -------------------------------------------------------

namespace
{
// Makes a persistent widget of the class for the controller; null (with a log line) when the class
// is not of the expected kind or the widget cannot be made.
template <class T>
T* MakePersistentWidget(AControllerPlayerBase& Controller, UClass* WidgetClass, const TCHAR* Name)
{
    // An unset class is a normal way to go without this widget, so it returns null without a log
    // line.
    if (!WidgetClass)
    {
        return nullptr;
    }
    // The class comes from editable data, so its kind is checked before anything is created; a
    // wrong class is reported with both class names.
    if (!WidgetClass->IsChildOf(T::StaticClass()))
    {
        UE_LOG(LogPlayerController, Warning,
               TEXT("Widget class %s for \"%s\" is not a %s; no widget is made"), *WidgetClass->GetName(),
               Name, *T::StaticClass()->GetName());
        return nullptr;
    }
    T* Widget = Cast<T>(CreateWidgetOfClass(&Controller, WidgetClass, FName(Name)));
    if (!Widget)
    {
        UE_LOG(LogPlayerController, Warning, TEXT("Widget \"%s\" of class %s could not be made"), Name,
               *WidgetClass->GetName());
    }
    return Widget;
}

// Says how CreatePersistentWidget puts a new widget on screen. An empty optional leaves the
// visibility as the widget itself has it.
struct FPersistentWidgetPlacement
{
    // Set before the widget enters the viewport, so that it is already in this state when it is
    // first drawn.
    TOptional<ESlateVisibility> VisibilityBefore;
    // Higher values are drawn above lower ones; the callers here use 0 to 2 for ordinary widgets
    // and 9 for the loading scene.
    int32 ZOrder = 0;
    // Set once the widget is in the viewport, so it wins over any visibility the widget took on
    // while being added.
    TOptional<ESlateVisibility> VisibilityAfter;
    // True puts the widget in PlayerWidgets, which makes it subject to hide-all.
    bool bPlayerWidget = false;
};

// Makes one widget, stores it in the caller's member through the Kept reference and places it. If
// no widget can be made, the member stays null and nothing is added to the viewport or to
// PlayerWidgets.
template <class T>
void CreatePersistentWidget(AControllerPlayerBase& Controller, T*& Kept, UClass* WidgetClass,
                            const TCHAR* Name, const FPersistentWidgetPlacement& Placement)
{
    // A widget that already exists is kept as it is, so a repeated call neither replaces it nor
    // adds it to PlayerWidgets twice.
    if (Kept)
    {
        return;
    }
    Kept = MakePersistentWidget<T>(Controller, WidgetClass, Name);
    if (!Kept)
    {
        return;
    }
    if (Placement.VisibilityBefore)
    {
        Kept->SetVisibility(*Placement.VisibilityBefore);
    }
    Kept->AddToViewport(Placement.ZOrder);
    if (Placement.VisibilityAfter)
    {
        Kept->SetVisibility(*Placement.VisibilityAfter);
    }
    if (Placement.bPlayerWidget)
    {
        Controller.PlayerWidgets.Add(Kept);
    }
}
} // namespace

// Sets up team, widgets and settings in that order. The widgets must exist before
// UpdateGameSetting runs, since it writes the stored options straight into them. Without a world
// it stops after the team id, leaving no widgets and no bindings.
void AControllerPlayerBase::BeginPlay()
{
    Super::BeginPlay();
    SetGenericTeamId(FGenericTeamId(static_cast<uint8>(Faction)));
    if (!GetWorld())
    {
        return;
    }
    CreatePersistentWidgets();
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    if (USaveOptionSetting* OptionSetting =
            GameInstance ? GameInstance->GetCurrentSaveOptionSetting() : nullptr)
    {
        // The unique form keeps a second binding of the same function from being added, which
        // would run the handler twice for one change.
        OptionSetting->OnSaveOptionSettingChanged.AddUniqueDynamic(
            this, &AControllerPlayerBase::OnSaveOptionSettingChanged);
    }
    // The HUD is made hidden; the stored gameplay settings decide what it shows, now and whenever
    // the options are applied again.
    if (UGameSettings* Settings = GameInstance ? GameInstance->GetGameSettingsInstance() : nullptr)
    {
        // The settings object is remembered together with the delegate handle, so that Destroyed
        // can unbind from the very object that was bound here.
        AppliedGameSettings = Settings;
        GameSettingsAppliedHandle =
            Settings->OnGameSettingsApplied.AddUObject(this, &AControllerPlayerBase::UpdateGameSetting);
    }
    // Called once by hand, because the delegate reports later applications and not the values
    // already stored.
    UpdateGameSetting();
}

// Each braced list reads: visibility before adding, Z order, visibility after adding, and whether
// hide-all covers the widget. HitTestInvisible draws a widget but lets the mouse pass through it;
// Hidden keeps its layout space, Collapsed gives that up as well.
void AControllerPlayerBase::CreatePersistentWidgets()
{
    using enum ESlateVisibility;
    CreatePersistentWidget(*this, WidgetSubtitle, WidgetSubtitleClass.Get(), TEXT("WidgetSubtitleBase"),
                           {HitTestInvisible, 0, {}, false});
    // Starts Hidden, so nothing of the HUD shows until UpdateGameSetting has applied the player's
    // options.
    CreatePersistentWidget(*this, WidgetPlayerHUD, WidgetPlayerHUDClass.Get(), TEXT("WidgetPlayerHUD"),
                           {Hidden, 0, {}, true});
    CreatePersistentWidget(*this, WidgetCurrencyHUD, WidgetCurrencyHUDClass.Get(), TEXT("WidgetCurrencyHUD"),
                           {HitTestInvisible, 0, {}, true});
    CreatePersistentWidget(*this, CheckPointWidget, CheckPointWidgetClass.Get(), TEXT("CheckPointWidget"),
                           {Hidden, 0, {}, true});
    // Z order 2 places it above the HUD widgets at 0 and the QTE widgets at 1.
    CreatePersistentWidget(*this, WidgetPlayerQuicktime, WidgetPlayerQuicktimeClass.Get(),
                           TEXT("Widget Player Quicktime"), {HitTestInvisible, 2, {}, true});
    // Both QTE widgets are added first and collapsed afterwards. They are not player widgets, so
    // hide-all leaves them alone.
    CreatePersistentWidget(*this, WidgetQTESingle, WidgetQTESingleClass.Get(), TEXT("Widget QTE Single"),
                           {{}, 1, Collapsed, false});
    CreatePersistentWidget(*this, WidgetQTERepetitive, WidgetQTERepetitiveClass.Get(),
                           TEXT("Widget QTE Repetitive"), {{}, 1, Collapsed, false});
    // Z order 9 keeps the loading scene above the other widgets placed here, which it must cover
    // during a fade. It is not a player widget, so hide-all cannot take a black screen away.
    CreatePersistentWidget(*this, WidgetLoadingScene, WidgetLoadingSceneClass.Get(),
                           TEXT("Widget Loading Scene"), {{}, 9, {}, false});
    CreatePersistentWidget(*this, AttackTooltipWidget, AttackTooltipClass.Get(),
                           TEXT("Attack Tooltip Widget"), {HitTestInvisible, 2, {}, true});
    CreatePersistentWidget(*this, CodexTooltipWidget, CodexTooltipClass.Get(), TEXT("CodexTooltipWidget"),
                           {{}, 2, HitTestInvisible, true});
    // The dialogue widget is made now and shown through the navigation component when a
    // conversation opens.
    if (!DialogueWidget)
    {
        DialogueWidget =
            MakePersistentWidget<UDialogueWidget>(*this, DialogueWidgetClass.Get(), TEXT("Dialogue Widget"));
    }
}

// Takes back what the controller registered elsewhere, so that settings objects and loads that
// outlive it do not call into it. Our own cleanup comes before Super::Destroyed.
void AControllerPlayerBase::Destroyed()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    if (USaveOptionSetting* OptionSetting =
            GameInstance ? GameInstance->GetCurrentSaveOptionSetting() : nullptr)
    {
        OptionSetting->OnSaveOptionSettingChanged.RemoveDynamic(
            this, &AControllerPlayerBase::OnSaveOptionSettingChanged);
    }
    // The reference is weak: if the settings object is already gone, its delegate went with it and
    // there is nothing to unbind.
    if (UGameSettings* Settings = AppliedGameSettings.Get())
    {
        Settings->OnGameSettingsApplied.Remove(GameSettingsAppliedHandle);
    }
    AppliedGameSettings.Reset();
    GameSettingsAppliedHandle.Reset();
    // Cancelling a streaming handle keeps its completion callback from running; dropping the
    // shared pointer alone would not guarantee that. Empty entries are skipped.
    for (const TSharedPtr<FStreamableHandle>& Handle : LoadHandles)
    {
        if (Handle.IsValid())
        {
            Handle->CancelHandle();
        }
    }
    LoadHandles.Reset();
    Super::Destroyed();
}

// Stores the pawn as the player character and puts input in game mode, unpaused. A pawn of another
// class makes the cast null, and TickPlayerHUD then does nothing until a player character is
// possessed.
void AControllerPlayerBase::OnPossess(APawn* InPawn)
{
    Super::OnPossess(InPawn);
    PossessedCharacterPlayer = Cast<ACharacterPlayerBase>(InPawn);
    SetEnabledMouse(false);
    SetPlayerInputMode(EGameInputMode::GameMode, false, false);
}

// Clears the stored character, which also stops the HUD timing in TickPlayerHUD, and lets UI input
// through while no pawn is controlled.
void AControllerPlayerBase::OnUnPossess()
{
    Super::OnUnPossess();
    SetEnabledMouse(true);
    PossessedCharacterPlayer.Reset();
    SetPlayerInputMode(EGameInputMode::GameAndUIMode, false, false);
}

// ---- Accessors and queries ------------------------------------------------------------------------

bool AControllerPlayerBase::IsGamepad() const
{
    // Without the navigation component the answer is false, so callers treat the player as using
    // mouse and keyboard.
    return UINavComponent && UINavComponent->GetCurrentInputType() == EInputType::Gamepad;
}

bool AControllerPlayerBase::IsSkillSwitcherWidgetOpen() const
{
    // Existing is not enough: a widget that was made but is not in the viewport counts as closed.
    return SkillSwitcherWidget && SkillSwitcherWidget->IsInViewport();
}

// Two conditions must hold: the loading gate reports that it has finished for this controller, and
// the loading scene no longer covers the screen. A missing loading widget counts as not covering
// it.
bool AControllerPlayerBase::IsSceneLoaded() const
{
    if (!FControllableCharacterServices::IsLoadingGateFinished()(this))
    {
        return false;
    }
    // The loading widget stays in the viewport between fades, so its visibility has to be tested
    // as well.
    return !(WidgetLoadingScene && WidgetLoadingScene->IsInViewport() && WidgetLoadingScene->IsVisible());
}

UWidgetTutorialDetail* AControllerPlayerBase::GetWidgetTutorialDetail() const
{
    return WidgetTutorialDetail.Get();
}

UUINavWidget* AControllerPlayerBase::GetShownNavWidget() const
{
    return UINavComponent ? UINavComponent->GetActiveWidget() : nullptr;
}

// Hands the request to the navigation component, which tracks the active widget; the result is
// null when there is no such component.
UUINavWidget* AControllerPlayerBase::GoToWidget(TSubclassOf<UUINavWidget> NewWidgetClass, bool bRemoveParent,
                                                bool bDestroyParent, int32 ZOrder)
{
    return UINavComponent ? UINavComponent->GoToWidget(NewWidgetClass, bRemoveParent, bDestroyParent, ZOrder)
                          : nullptr;
}

UUINavWidget* AControllerPlayerBase::GoToBuiltWidget(UUINavWidget* NewWidget, bool bRemoveParent,
                                                     bool bDestroyParent, int32 ZOrder)
{
    return UINavComponent ? UINavComponent->GoToBuiltWidget(NewWidget, bRemoveParent, bDestroyParent, ZOrder)
                          : nullptr;
}

// Swallows keys that the input guard blocks during play. Returning true reports the key as
// handled, and since the parent is not called, no game binding sees it.
bool AControllerPlayerBase::InputKey(const FInputKeyParams& Params)
{
    // Releases are let through on purpose: a key pressed before it became blocked must still be
    // released, or the game would go on treating it as held.
    const bool bPressOrRepeat = Params.Event == IE_Pressed || Params.Event == IE_Repeat;
    if (bPressOrRepeat && UIInputGuardComponent && !UIInputGuardComponent->IsInUIMode() &&
        UIInputGuardComponent->IsKeyBlocked(Params.Key))
    {
        return true;
    }
    return Super::InputKey(Params);
}

// ---- Input modes ----------------------------------------------------------------------------------

void AControllerPlayerBase::SetPlayerInputMode(EGameInputMode Mode, bool bMouseCursor, bool bPauseGame)
{
    if (UIInputGuardComponent)
    {
        // Both modes that involve UI count as UI mode for the guard, which makes InputKey stop
        // blocking keys.
        UIInputGuardComponent->SetUIMode(Mode != EGameInputMode::GameMode);
    }
    SetEnabledMouse(bMouseCursor);
    InputMode = Mode;
    switch (Mode)
    {
    case EGameInputMode::UIMode:
    {
        FInputModeUIOnly UIOnly;
        // Confines the cursor in fullscreen, while in a window it can still leave the game.
        UIOnly.SetLockMouseToViewportBehavior(EMouseLockMode::LockInFullscreen);
        SetInputMode(UIOnly);
        break;
    }
    case EGameInputMode::GameAndUIMode:
    {
        FInputModeGameAndUI GameAndUI;
        GameAndUI.SetLockMouseToViewportBehavior(EMouseLockMode::DoNotLock);
        GameAndUI.SetHideCursorDuringCapture(true);
        SetInputMode(GameAndUI);
        break;
    }
    case EGameInputMode::GameMode:
    default:
        SetInputMode(FInputModeGameOnly());
        break;
    }
    if (IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance()))
    {
        // Pausing goes through the game instance; without one, the input mode still changes but
        // the pause state stays as it was.
        GameInstance->SetGamePaused(bPauseGame);
    }
    // A tutorial guide that had to wait gets another chance when play resumes. This comes last, so
    // the guides start from finished input and pause settings.
    if (Mode == EGameInputMode::GameMode)
    {
        if (FirstInstantSkillTutorial)
        {
            FirstInstantSkillTutorial->RetryPendingGuide();
        }
        if (FirstQiBulletTutorial)
        {
            FirstQiBulletTutorial->RetryPendingGuide();
        }
    }
}

// Moves the cursor and both kinds of mouse events together, so a hidden cursor cannot click or
// hover over actors.
void AControllerPlayerBase::SetEnabledMouse(bool bEnable)
{
    bShowMouseCursor = bEnable;
    bEnableClickEvents = bEnable;
    bEnableMouseOverEvents = bEnable;
}

// ---- Hide-all -------------------------------------------------------------------------------------

void AControllerPlayerBase::CheckInHideRequester(UObject* Requester)
{
    // Entries of destroyed objects are cleared first, so the list does not grow with dead
    // requesters.
    HideRequesters.RemoveAll([](const TWeakObjectPtr<UObject>& Entry) { return !Entry.IsValid(); });
    // One object counts once however often it asks, so a single DisableHideAllWidget call releases
    // it.
    HideRequesters.AddUnique(TWeakObjectPtr<UObject>(Requester));
}

void AControllerPlayerBase::RemoveHideRequester(UObject* Requester)
{
    // Also drops dead entries, so that they cannot hold up the restore that may follow.
    HideRequesters.RemoveAll([Requester](const TWeakObjectPtr<UObject>& Entry)
                             { return !Entry.IsValid() || Entry.Get() == Requester; });
}

bool AControllerPlayerBase::HasAnyHideRequester() const
{
    // Tests whether entries are still valid instead of whether the list is empty, because a
    // requester may have been destroyed since the last cleanup.
    return HideRequesters.ContainsByPredicate([](const TWeakObjectPtr<UObject>& Entry)
                                              { return Entry.IsValid(); });
}

// Hides the player widgets for as long as Requester is registered and alive. With requesters A and
// B, releasing A changes nothing on screen; releasing B then brings the widgets back.
void AControllerPlayerBase::EnableHideAllWidget(UObject* Requester)
{
    // A null requester could never be kept as a live entry, so the hide would be undone on the
    // next tick; it is ignored instead.
    if (!Requester)
    {
        return;
    }
    CheckInHideRequester(Requester);
    HideAllPlayerWidgets();
}

// Runs for each request, even when hiding is already active, to catch player widgets that became
// visible in the meantime.
void AControllerPlayerBase::HideAllPlayerWidgets()
{
    for (UWidget* Widget : PlayerWidgets)
    {
        // Widgets that are already collapsed are skipped. Without this test a second request would
        // record Collapsed over the real visibility, and the widget would never come back.
        if (Widget && Widget->IsVisible())
        {
            HiddenPlayerWidgets.Add(Widget, Widget->GetVisibility());
            Widget->SetVisibility(ESlateVisibility::Collapsed);
        }
    }
    // The widget loop above may repeat, but the tips are closed and listeners told once per hidden
    // period.
    if (bHideAllWidget)
    {
        return;
    }
    if (TutorialTipComponent)
    {
        for (ETutorialTipKind Kind : UTutorialTripComponent::Kinds)
        {
            if (UWidgetTutorialTip* Tip = TutorialTipComponent->GetShowingTipWidget(Kind))
            {
                // Closes the tip temporarily; RestoreHiddenWidgets passes false to the same call
                // to bring it back.
                Tip->OnTemporaryCloseTip(true);
            }
        }
    }
    bHideAllWidget = true;
    OnHideAllWidget.Broadcast(true);
}

void AControllerPlayerBase::DisableHideAllWidget(UObject* Requester)
{
    RemoveHideRequester(Requester);
    // Tests the flag first, so that a release without an active hide does not restore or broadcast
    // anything.
    if (bHideAllWidget && !HasAnyHideRequester())
    {
        RestoreHiddenWidgets();
    }
}

// Ends the hidden period: gives the widgets their recorded visibility, reopens the tips and shows
// a boss HUD that was waiting. It does not check for requesters; its callers do that.
void AControllerPlayerBase::RestoreHiddenWidgets()
{
    for (const TPair<UWidget*, ESlateVisibility>& Entry : HiddenPlayerWidgets)
    {
        if (Entry.Key)
        {
            Entry.Key->SetVisibility(Entry.Value);
        }
    }
    if (TutorialTipComponent)
    {
        for (ETutorialTipKind Kind : UTutorialTripComponent::Kinds)
        {
            if (UWidgetTutorialTip* Tip = TutorialTipComponent->GetShowingTipWidget(Kind))
            {
                Tip->OnTemporaryCloseTip(false);
                TutorialTipComponent->GetSlot(Kind).bDisplayed = true;
            }
        }
    }
    // The record and the flag are cleared before the boss HUD is shown and listeners are told, so
    // that SetPlayerWidgetVisibility called from there acts at once instead of storing a value for
    // a restore already done.
    HiddenPlayerWidgets.Reset();
    bHideAllWidget = false;
    // Shows the boss HUD kept in the pending fields, provided its owner still exists; the weak
    // pointer turns null if the boss was destroyed in the meantime.
    if (ACharacterBase* BossOwner = PendingBossHUDOwner.Get(); WidgetBossHUD && BossOwner)
    {
        WidgetBossHUD->ShowBossHUD(PendingBossNameID, Cast<ACharacterAIBase>(BossOwner));
        WidgetBossHUD->SetVisibility(ESlateVisibility::Visible);
    }
    // Cleared in either case, so that the next restore does not bring up an old boss.
    PendingBossHUDOwner.Reset();
    OnHideAllWidget.Broadcast(false);
}

// The way to change a player widget's visibility while respecting hide-all. During a hide the wish
// is only recorded and applied on restore. For example, asking for HitTestInvisible while hidden
// leaves the widget Collapsed now and makes it HitTestInvisible later.
void AControllerPlayerBase::SetPlayerWidgetVisibility(UWidget* Widget, ESlateVisibility Visibility)
{
    if (!Widget)
    {
        return;
    }
    if (bHideAllWidget)
    {
        // Adding a key that is already in the map replaces its value, so the latest wish wins over
        // the visibility recorded when the widget was hidden.
        HiddenPlayerWidgets.Add(Widget, Visibility);
        Widget->SetVisibility(ESlateVisibility::Collapsed);
        return;
    }
    Widget->SetVisibility(Visibility);
}

// ---- Player HUD timing ----------------------------------------------------------------------------

void AControllerPlayerBase::TriggerShowPlayerHUD(float Delay, bool bIncludeOverlay)
{
    // Set before the early return, so a call while the HUD is already showing restarts its
    // countdown. A delay of 5 gives five seconds; 0 or a negative value falls back to
    // PlayerHUDShowingDelay.
    PlayerHUDTimeRemaining = Delay > 0.0f ? Delay : PlayerHUDShowingDelay;
    if (!WidgetPlayerHUD || bForceHidePlayerHUD || bHideAllWidget || WidgetPlayerHUD->IsShowing())
    {
        return;
    }
    // Remembers how the HUD was shown, so that TickPlayerHUD hides it with the same overlay
    // choice. A call that finds it already showing leaves the earlier choice in place.
    bPlayerHUDIncludeOverlay = bIncludeOverlay;
    WidgetPlayerHUD->Show(false, bIncludeOverlay);
}

void AControllerPlayerBase::UpdateHealth(float Current, float Max, bool bInstant)
{
    if (!WidgetPlayerHUD)
    {
        return;
    }
    // The values are passed on even when the HUD may not be shown, so they are current when it
    // next appears.
    WidgetPlayerHUD->UpdateHealth(Current, Max, bInstant);
    PlayerHUDTimeRemaining = PlayerHUDShowingDelay;
    // A health change brings the HUD up for the default time, unless it is force-hidden or
    // hide-all is active.
    if (!bForceHidePlayerHUD && !bHideAllWidget && !WidgetPlayerHUD->IsShowing())
    {
        bPlayerHUDIncludeOverlay = false;
        WidgetPlayerHUD->Show(false, false);
    }
}

// Turning the force on hides a showing HUD at once. Turning it off does not show it; that is left
// to the next trigger, health change or tick.
void AControllerPlayerBase::SetForceHidePlayerHUD(bool bIsHide, bool bIncludeOverlay)
{
    bForceHidePlayerHUD = bIsHide;
    if (bIsHide && WidgetPlayerHUD && WidgetPlayerHUD->IsShowing())
    {
        WidgetPlayerHUD->Hide(false, bIncludeOverlay);
    }
}

// Takes over the saved option for hiding the HUD, replacing whatever SetForceHidePlayerHUD last
// set. If the HUD is allowed, it is shown for the default time so that the player sees the effect.
void AControllerPlayerBase::OnSaveOptionSettingChanged(USaveOptionSetting* SaveOptionSetting)
{
    if (!SaveOptionSetting || !IProductionGameInstance::Of(GetGameInstance()))
    {
        return;
    }
    bForceHidePlayerHUD = SaveOptionSetting->bIsHidePlayerHUD;
    if (bForceHidePlayerHUD)
    {
        if (WidgetPlayerHUD && WidgetPlayerHUD->IsShowing())
        {
            WidgetPlayerHUD->Hide(false, false);
        }
        return;
    }
    if (WidgetPlayerHUD)
    {
        // The zero delay selects PlayerHUDShowingDelay.
        TriggerShowPlayerHUD(0.0f, false);
    }
}

void AControllerPlayerBase::OpenPlayerHUD()
{
    SetPlayerWidgetVisibility(WidgetPlayerHUD, ESlateVisibility::Visible);
}

void AControllerPlayerBase::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // Covers requesters that were destroyed without calling DisableHideAllWidget; without this
    // check their widgets would stay hidden for good. It runs before the HUD timing, so the HUD
    // can react in the same frame.
    if (bHideAllWidget && !HasAnyHideRequester())
    {
        RestoreHiddenWidgets();
    }
    TickPlayerHUD(DeltaSeconds);
}

// Decides each frame whether the HUD stays. A character that meets its show condition keeps it up
// with a full timer; otherwise the timer runs down and the HUD is hidden. While force-hidden, it
// returns early and the timer stands still.
void AControllerPlayerBase::TickPlayerHUD(float DeltaSeconds)
{
    const ACharacterPlayerBase* Player = PossessedCharacterPlayer.Get();
    if (!Player || !Player->IsInitialized() || !WidgetPlayerHUD || !WidgetPlayerHUD->IsInitialized() ||
        bForceHidePlayerHUD)
    {
        return;
    }
    const bool bShowing = WidgetPlayerHUD->IsShowing();
    // A dead player's showing HUD skips both the show condition and the countdown and goes
    // straight to hiding.
    if (!(bShowing && Player->IsDead() && !bHideAllWidget))
    {
        if (Player->GetConditionShowPlayerHUD() && !bHideAllWidget)
        {
            // Refilled on each frame the condition holds, so the countdown starts from the full
            // delay once it ends.
            PlayerHUDTimeRemaining = PlayerHUDShowingDelay;
            if (!bShowing)
            {
                bPlayerHUDIncludeOverlay = false;
                WidgetPlayerHUD->Show(false, false);
            }
            return;
        }
        if (bShowing && !bHideAllWidget)
        {
            // With 0.02 seconds left and frames of 0.016, the first frame leaves 0.004 and the HUD
            // stays; the second gives -0.012 and it is hidden.
            PlayerHUDTimeRemaining -= DeltaSeconds;
            if (PlayerHUDTimeRemaining >= 0.0f)
            {
                return;
            }
        }
    }
    // Reached by a dead player, an expired timer, a HUD that is not showing, or an active
    // hide-all. Zeroing the timer drops any leftover time.
    PlayerHUDTimeRemaining = 0.0f;
    WidgetPlayerHUD->Hide(false, bPlayerHUDIncludeOverlay);
}

// ---- Game settings and fades ----------------------------------------------------------------------

void AControllerPlayerBase::UpdateGameSetting()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    const UGameSettings* Settings = GameInstance ? GameInstance->GetGameSettingsInstance() : nullptr;
    if (!Settings)
    {
        return;
    }
    const GameSettingsGameplay Gameplay = Settings->GetGameplaySettings();
    if (WidgetPlayerHUD)
    {
        SetPlayerWidgetVisibility(WidgetPlayerHUD, ESlateVisibility::HitTestInvisible);
        WidgetPlayerHUD->SetShowInGameSetting(Gameplay.bShowPlayerHUD);
        // The general HUD option overrides the warning: with the warning on but the HUD off, no
        // low-health effect is shown.
        WidgetPlayerHUD->SetShowLowHealth(Gameplay.bShowLowHealthWarning && Gameplay.bShowPlayerHUD);
    }
    bBossHUDEnabled = Gameplay.bDisplayBossHUD && Gameplay.bShowPlayerHUD;
    bInGameNotificationEnabled = Gameplay.bShowInGameNotification;
    if (CodexTooltipWidget)
    {
        CodexTooltipWidget->SetShowInGameSetting(Gameplay.bShowInGameNotification);
    }
    // The currency display needs both options; if either is off it is collapsed. The helper
    // accepts a null widget, so no test is needed here.
    SetPlayerWidgetVisibility(WidgetCurrencyHUD, Gameplay.bShowPlayerHUD && Gameplay.bShowInGameNotification
                                                     ? ESlateVisibility::HitTestInvisible
                                                     : ESlateVisibility::Collapsed);
}

// Lets a script version of the event take over; the C++ fade runs only if the dispatch reports
// that none handled it. The name string must match the registered function name.
void AControllerPlayerBase::FadeToBlack()
{
    if (DispatchScriptEvent(this, TEXT("FadeToBlack")))
    {
        return;
    }
    FadeToBlack_Implementation();
}

void AControllerPlayerBase::FadeOutFromBlack()
{
    if (DispatchScriptEvent(this, TEXT("FadeOutFromBlack")))
    {
        return;
    }
    FadeOutFromBlack_Implementation();
}

// The C++ fade plays on the loading widget; if that widget was not made, the call does nothing.
void AControllerPlayerBase::FadeToBlack_Implementation()
{
    if (WidgetLoadingScene)
    {
        WidgetLoadingScene->PlayFadeToBlackAnimation();
    }
}

void AControllerPlayerBase::FadeOutFromBlack_Implementation()
{
    if (WidgetLoadingScene)
    {
        WidgetLoadingScene->PlayFadeOutFromBlackAnimation();
    }
}

// ---- Force feedback -------------------------------------------------------------------------------

void AControllerPlayerBase::RefreshForceFeedback()
{
    ++ForceFeedbackRefreshCount;
    if (!bForceFeedbackEnabled)
    {
        // A null effect together with no tag means all active effects, not one particular effect.
        ClientStopForceFeedback(nullptr, NAME_None);
    }
}
