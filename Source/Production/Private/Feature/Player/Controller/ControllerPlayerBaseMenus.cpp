// The player controller's on-demand widgets: menus, pop-ups, boss HUD and intro, area banner,
// death screen, dialogue, tutorial guide and tips.
#include "Audio/SoundBase.h"
#include "Blueprint/UserWidget.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ItemData.h"
#include "Feature/GameCore/MapAreaData.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/TutorialTripComponent.h"
#include "Feature/Player/Controller/Widget/AreaDiscoverWidget.h"
#include "Feature/Player/Controller/Widget/BossIntroWidget.h"
#include "Feature/Player/Controller/Widget/ChasingWidget.h"
#include "Feature/Player/Controller/Widget/CodexPopupWidget.h"
#include "Feature/Player/Controller/Widget/DeathWidget.h"
#include "Feature/Player/Controller/Widget/DialogueWidget.h"
#include "Feature/Player/Controller/Widget/DisplayLocationWidget.h"
#include "Feature/Player/Controller/Widget/PauseMenuWidget.h"
#include "Feature/Player/Controller/Widget/Skill/HubSkillUI.h"
#include "Feature/Player/Controller/Widget/Skill/SkillPopupWidget.h"
#include "Feature/Player/Controller/Widget/WidgetBossHUD.h"
#include "Feature/Player/Controller/Widget/WidgetInspect.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Save/MainSaveGame.h"
#include "TimerManager.h"
#include "UINavPCComponent.h"
#include "UObject/ScriptEvent.h"
#include "UObject/StreamableManager.h"
#include "UObject/UObjectGlobals.h"

// Opens and closes the player's on-demand widgets. The common path is a guard check, an
// asynchronous load of the soft class through LoadWidgetClass, then a completion that builds the
// widget and hands it to the navigation component or adds it to the viewport. Game state can
// change during the load, so requests are guarded by pending flags, captured by value or weakly,
// or checked again on completion. Widgets added to PlayerWidgets take part in the controller's
// shared hiding. Dialogue works on a widget that already exists, and tutorial tips are passed on
// to TutorialTipComponent.
DEFINE_LOG_CATEGORY_STATIC(LogPlayerControllerMenus, Log, All);

namespace
{
// The loaded class of a soft class reference when it derives from T; null with a log line when it
// did not load or is of another kind.
template <class T> UClass* ResolveLoadedClass(const TSoftClassPtr<T>& SoftClass, const TCHAR* What)
{
    // Reads through the untyped soft pointer, because the typed Get also returns null for a class
    // of the wrong kind, and the two log messages below could then not be told apart. Get never
    // starts a load, so the class has to be loaded by now.
    UClass* Loaded = Cast<UClass>(static_cast<const FSoftObjectPtr&>(SoftClass).Get());
    if (!Loaded)
    {
        UE_LOG(LogPlayerControllerMenus, Warning, TEXT("%s: widget class %s did not load"), What,
               *SoftClass.ToString());
        return nullptr;
    }
    if (!Loaded->IsChildOf(T::StaticClass()))
    {
        UE_LOG(LogPlayerControllerMenus, Warning, TEXT("%s: widget class %s is not a %s"), What,
               *Loaded->GetName(), *T::StaticClass()->GetName());
        return nullptr;
    }
    return Loaded;
}

// Makes a widget owned by the controller from a class that is already loaded. Returns null, with a
// log line from here or from ResolveLoadedClass, when the class is missing, of the wrong kind or
// cannot be instantiated. Callers only have to test for null.
template <class T>
T* CreateLoadedWidget(AControllerPlayerBase& Controller, const TSoftClassPtr<T>& SoftClass, const TCHAR* What,
                      FName Name = NAME_None)
{
    UClass* Loaded = ResolveLoadedClass(SoftClass, What);
    // The search is for any UObject with this name under the controller, not only widgets, since
    // object names are unique per outer whatever the class. Without a requested name there is
    // nothing to clash.
    if (Loaded && !Name.IsNone() && StaticFindObjectFast(UObject::StaticClass(), &Controller, Name))
    {
        // A widget of an earlier opening still holds the name.
        Name = MakeUniqueObjectName(&Controller, Loaded, Name);
    }
    T* Widget = Loaded ? Cast<T>(CreateWidgetOfClass(&Controller, Loaded, Name)) : nullptr;
    if (Loaded && !Widget)
    {
        UE_LOG(LogPlayerControllerMenus, Warning, TEXT("%s: no widget could be made of %s"), What,
               *Loaded->GetName());
    }
    return Widget;
}

// Returns the object at once if it is in memory, otherwise loads it synchronously, which blocks
// the game thread until it is there. An unset reference gives null without a load attempt.
UObject* LoadNowIfNeeded(const TSoftObjectPtr<UObject>& Object)
{
    if (Object.IsNull())
    {
        return nullptr;
    }
    UObject* Loaded = Object.Get();
    return Loaded ? Loaded : Object.LoadSynchronous();
}

// Shared by a freshly built switcher and one already on screen, so both end in the same state.
// View mode and passive selection are opposites: bViewMode true passes false to EnableSelectSkill.
// The tab is selected last, when the mode is already set.
void RetargetSkillSwitcher(UHubSkillUI& Widget, ESkillMenuPage Page, bool bViewMode, bool bAutoSelectSlot)
{
    Widget.SetViewMode(bViewMode);
    Widget.EnableSelectSkill(ESkillType::Passive, !bViewMode);
    Widget.SelectTab(Page, bAutoSelectSlot);
}
} // namespace

// Streams a widget class in and then runs Completion with the controller. The handle is kept in
// LoadHandles so the request and the loaded class stay referenced. Completion has to cope with a
// class that did not load, which ResolveLoadedClass does for the callers here.
void AControllerPlayerBase::LoadWidgetClass(const FSoftObjectPtr& Class,
                                            TFunction<void(AControllerPlayerBase&)> Completion)
{
    // Finished or invalid handles are dropped when the next request comes in, not when their load
    // ends. The list therefore does not grow with each opening, and a load still in progress keeps
    // its handle.
    LoadHandles.RemoveAll([](const TSharedPtr<FStreamableHandle>& Handle)
                          { return !Handle.IsValid() || !Handle->IsLoadingInProgress(); });
    // The controller can be destroyed while the class streams in. The weak pointer turns the
    // completion into a no-op then, instead of a call on a dead object.
    TWeakObjectPtr<AControllerPlayerBase> WeakThis(this);
    LoadHandles.Add(FStreamableManager::Get().RequestAsyncLoad(Class.ToSoftObjectPath(),
                                                               [WeakThis, Completion = MoveTemp(Completion)]
                                                               {
                                                                   if (AControllerPlayerBase* This =
                                                                           WeakThis.Get())
                                                                   {
                                                                       Completion(*This);
                                                                   }
                                                               }));
}

// ---- Pause menu -----------------------------------------------------------------------------------

void AControllerPlayerBase::OpenPauseMenu()
{
    // The choice between arena and normal menu is made once, here. The completion captures its own
    // copy of the class, so a change of bUseArenaPauseMenu during the load does not swap the menu.
    const TSoftClassPtr<UPauseMenuWidget>& Class = bUseArenaPauseMenu ? ArenaPauseMenuClass : PauseMenuClass;
    if (bPauseMenuOpening || Class.IsNull())
    {
        return;
    }
    // Set before the load so that a second press during it is ignored. It stays set after a
    // successful opening too, until the reopen guard timer ends.
    bPauseMenuOpening = true;
    // Input goes to the UI before the menu exists, so the player cannot act during the load.
    // HandlePauseMenuClassLoaded has to switch it back if no menu comes up.
    SetPlayerInputMode(EGameInputMode::UIMode, false, true);
    LoadWidgetClass(Class, [Class](AControllerPlayerBase& This) { This.HandlePauseMenuClassLoaded(Class); });
}

// Second half of OpenPauseMenu. Either the menu is on screen and listeners are told the game is
// paused, or input mode and opening flag are put back as if nothing had been requested. The pause
// is not announced in the failure case.
void AControllerPlayerBase::HandlePauseMenuClassLoaded(const TSoftClassPtr<UPauseMenuWidget>& Class)
{
    UPauseMenuWidget* Widget = CreateLoadedWidget(*this, Class, TEXT("Pause menu"));
    // Two failures share this branch: no widget was made, which is already logged, or the
    // navigation component turned it down. Only the second leaves a widget to remove.
    if (!Widget || !GoToBuiltWidget(Widget, false, false, MenuZOrder))
    {
        if (Widget)
        {
            UE_LOG(LogPlayerControllerMenus, Warning,
                   TEXT("Pause menu: the navigation component refused the menu"));
            Widget->RemoveFromParent();
        }
        // Nothing to close: back to play.
        SetPlayerInputMode(EGameInputMode::GameMode, false, false);
        bPauseMenuOpening = false;
        return;
    }
    UE_LOG(LogPlayerControllerMenus, Log, TEXT("Pause menu %s opened; the game is paused"),
           *Widget->GetName());
    GamePausedDelegate.Broadcast(true);
    OnOpenPauseMenuEvent();
    if (UWorld* World = GetWorld())
    {
        // Keeps bPauseMenuOpening set for a short while after the menu is up, so a repeated press
        // does not open a second one. The delay has to be above zero: SetTimer with a zero or
        // negative rate starts no timer, and the flag would then never be cleared.
        World->GetTimerManager().SetTimer(PauseMenuOpeningTimer, this,
                                          &AControllerPlayerBase::HandlePauseMenuReopenGuardEnded,
                                          PauseMenuReopenGuardSeconds, false);
    }
}

// One-shot end of the guard started by HandlePauseMenuClassLoaded. The failure path there clears
// the flag itself and never starts the timer.
void AControllerPlayerBase::HandlePauseMenuReopenGuardEnded()
{
    bPauseMenuOpening = false;
}

// The game side of closing: input returns to play first, then the Blueprint event runs, and
// listeners hear of the resume last, when the controller is already back in game mode. No widget
// is removed here.
void AControllerPlayerBase::ClosePauseMenu()
{
    UE_LOG(LogPlayerControllerMenus, Log, TEXT("Pause menu closed; play resumes"));
    SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    OnClosePauseMenuEvent();
    GamePausedDelegate.Broadcast(false);
}

// Announces a pause to listeners without opening a menu or touching the input mode.
void AControllerPlayerBase::OnGamePaused()
{
    GamePausedDelegate.Broadcast(true);
}

// ---- Skill switcher -------------------------------------------------------------------------------

void AControllerPlayerBase::OpenSkillSwitcherWidget(ESkillMenuPage InitialPage, bool bViewMode,
                                                    bool bAutoSelectSlot)
{
    // The loading flag makes a second request during the load a no-op, so the page and mode of the
    // first request win.
    if (SkillClass.IsNull() || bSkillSwitcherLoading)
    {
        return;
    }
    // A switcher already on screen is pointed at the new page and mode instead of being rebuilt.
    // The open event does not run again in that case.
    if (SkillSwitcherWidget && SkillSwitcherWidget->IsInViewport())
    {
        RetargetSkillSwitcher(*SkillSwitcherWidget, InitialPage, bViewMode, bAutoSelectSlot);
        return;
    }
    // The reference is still set but the widget has left the viewport by another way. Closing it
    // properly first sends the closed delegate and event for the earlier opening before the new
    // one begins.
    if (SkillSwitcherWidget)
    {
        CloseSkillSwitcherWidget();
    }
    bSkillSwitcherLoading = true;
    if (UINavComponent)
    {
        // Menu input is held back while the class loads. HandleSkillSwitcherClassLoaded allows it
        // again, whether or not a widget results.
        UINavComponent->SetAllowAllMenuInput(false);
    }
    LoadWidgetClass(SkillClass, [InitialPage, bViewMode, bAutoSelectSlot](AControllerPlayerBase& This)
                    { This.HandleSkillSwitcherClassLoaded(InitialPage, bViewMode, bAutoSelectSlot); });
}

// Second half of OpenSkillSwitcherWidget. Unlike the pause menu, it passes the class to GoToWidget
// and lets the navigation side build the widget, so the result has to be cast.
void AControllerPlayerBase::HandleSkillSwitcherClassLoaded(ESkillMenuPage InitialPage, bool bViewMode,
                                                           bool bAutoSelectSlot)
{
    // The flag and the menu input are released before anything that can fail. An early return
    // below would otherwise leave menus without input and block later openings.
    bSkillSwitcherLoading = false;
    if (UINavComponent)
    {
        UINavComponent->SetAllowAllMenuInput(true);
    }
    UClass* Loaded = ResolveLoadedClass(SkillClass, TEXT("Skill switcher"));
    UHubSkillUI* Widget = Loaded ? Cast<UHubSkillUI>(GoToWidget(Loaded, true, false, MenuZOrder)) : nullptr;
    if (!Widget)
    {
        SkillSwitcherWidget = nullptr;
        return;
    }
    SkillSwitcherWidget = Widget;
    // The input mode is changed only once the widget exists, so the failure branch above has
    // nothing to restore.
    SetPlayerInputMode(EGameInputMode::GameAndUIMode, false, true);
    RetargetSkillSwitcher(*Widget, InitialPage, bViewMode, bAutoSelectSlot);
    OnOpenSkillSwitcherWidgetEvent();
}

// Returns the switcher to its parent menu if it is still on screen, then reports the closing.
// Without a switcher it does nothing, so a repeated call sends no second notification.
void AControllerPlayerBase::CloseSkillSwitcherWidget()
{
    if (!SkillSwitcherWidget)
    {
        return;
    }
    if (SkillSwitcherWidget->IsInViewport())
    {
        SkillSwitcherWidget->ReturnToParent(false, 0);
    }
    // Cleared before the broadcast, so a listener that opens the switcher again does not find the
    // old widget and try to close it a second time.
    SkillSwitcherWidget = nullptr;
    SkillSwitcherClosedDelegate.Broadcast();
    OnCloseSkillSwitcherWidgetEvent();
}

// ---- Skill and codex pop-ups ----------------------------------------------------------------------

void AControllerPlayerBase::OpenSkillPopupWidget(FGameplayTag SkillTag, int32 SkillLevel)
{
    // The reference is weak and may outlive the widget, so validity is tested before the viewport.
    // A pop-up that is valid but no longer on screen does not block a new one.
    if (SkillPopupWidgetClass.IsNull() || (SkillPopupWidget.IsValid() && SkillPopupWidget->IsInViewport()))
    {
        return;
    }
    LoadWidgetClass(SkillPopupWidgetClass,
                    [SkillTag, SkillLevel](AControllerPlayerBase& This)
                    {
                        USkillPopupWidget* Widget =
                            CreateLoadedWidget(This, This.SkillPopupWidgetClass, TEXT("Skill pop-up"),
                                               TEXT("Skill Popup Widget"));
                        // The reference is stored only after the navigation component has accepted
                        // the widget. A refused pop-up never becomes the current one, and the open
                        // event with the tag and level is not sent for it.
                        if (!Widget || !This.GoToBuiltWidget(Widget, false, false, PopupZOrder))
                        {
                            return;
                        }
                        This.SkillPopupWidget = Widget;
                        Widget->OnOpenSkillPopupEvent(SkillTag, SkillLevel);
                    });
}

// Returns input to play and takes the pop-up off screen. If the pop-up is already gone the input
// mode is left alone, because another menu may be using it by then.
void AControllerPlayerBase::CloseSkillPopupWidget()
{
    USkillPopupWidget* Widget = SkillPopupWidget.Get();
    if (!Widget)
    {
        return;
    }
    SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    Widget->RemoveFromParent();
    SkillPopupWidget.Reset();
}

void AControllerPlayerBase::OpenCodexPopupWidget(FGameplayTag CodexTag)
{
    if (CodexPopupWidgetClass.IsNull() || (CodexPopupWidget.IsValid() && CodexPopupWidget->IsInViewport()))
    {
        return;
    }
    // Same sequence as the skill pop-up, but placed at MenuZOrder instead of PopupZOrder. The
    // class is read from the controller again on completion, and only the tag travels with the
    // request.
    LoadWidgetClass(CodexPopupWidgetClass,
                    [CodexTag](AControllerPlayerBase& This)
                    {
                        UCodexPopupWidget* Widget =
                            CreateLoadedWidget(This, This.CodexPopupWidgetClass, TEXT("Codex pop-up"),
                                               TEXT("Codex Popup Widget"));
                        if (!Widget || !This.GoToBuiltWidget(Widget, false, false, MenuZOrder))
                        {
                            return;
                        }
                        This.CodexPopupWidget = Widget;
                        Widget->OnOpenCodexPopupEvent(CodexTag);
                    });
}

// Counterpart of CloseSkillPopupWidget: without a live pop-up neither the input mode nor the
// viewport is touched.
void AControllerPlayerBase::CloseCodexPopupWidget()
{
    UCodexPopupWidget* Widget = CodexPopupWidget.Get();
    if (!Widget)
    {
        return;
    }
    SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    Widget->RemoveFromParent();
    CodexPopupWidget.Reset();
}

// ---- Inspect window -------------------------------------------------------------------------------

bool AControllerPlayerBase::OpenWidgetInspect(const FText& ItemName, const FText& ItemDescription,
                                              UObject* ItemImage, FVector2D ImageSize, AActor* ItemActor)
{
    // The image is wrapped in a soft pointer to share one path with table rows. That pointer does
    // not keep the image in memory; if it is unloaded meanwhile, LoadNowIfNeeded tries to load it
    // again. This variant has no closed callback.
    return OpenWidgetInspectWithParams(ItemName, ItemDescription, TSoftObjectPtr<UObject>(ItemImage),
                                       ImageSize, FOnWidgetInspectClosedCallback(), ItemActor);
}

// Looks the item up by tag and opens the window with its row. Returns false for a missing config,
// an invalid tag or an unknown item, as well as when the opening itself is declined.
bool AControllerPlayerBase::OpenWidgetInspectByTag(FGameplayTag ItemTag)
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config || !ItemTag.IsValid())
    {
        return false;
    }
    const ItemData Row = Config->GetItemDataTable(ItemTag);
    // The lookup result carries no separate success flag here, so the row is checked against the
    // tag asked for. A row with another or an empty tag counts as not found.
    if (Row.ItemTag != ItemTag)
    {
        UE_LOG(LogPlayerControllerMenus, Warning, TEXT("Inspect: no item row has the tag %s"),
               *ItemTag.ToString());
        return false;
    }
    return OpenWidgetInspectWithData(Row, nullptr);
}

bool AControllerPlayerBase::OpenWidgetInspectWithData(const ItemData& InItemData, UObject* ContextObject)
{
    return OpenWidgetInspectWithCallback(InItemData, FOnWidgetInspectClosedCallback(), ContextObject);
}

bool AControllerPlayerBase::OpenWidgetInspectWithCallback(const ItemData& InItemData,
                                                          FOnWidgetInspectClosedCallback OnClosed,
                                                          UObject* ContextObject)
{
    // Stays unset unless the row overrides the justification. CreateInspectWidget leaves the
    // widget's own setting alone for an unset value, which a default enum value could not express.
    TOptional<ETextJustify> Justification;
    if (InItemData.bOverrideDescriptionJustification)
    {
        Justification = InItemData.DescriptionJustification;
    }
    return OpenWidgetInspectWithParams(InItemData.ItemName, InItemData.Description, InItemData.ItemImage,
                                       InItemData.ImageSize, MoveTemp(OnClosed), ContextObject,
                                       Justification);
}

// Where the inspect openers above end up. True means only that the request was accepted: the
// window appears after the load, and a failure at that point is reported through
// WidgetInspectClosedDelegate. False means no class is set, a window is open or one is on its way.
bool AControllerPlayerBase::OpenWidgetInspectWithParams(
    const FText& ItemName, const FText& ItemDescription, const TSoftObjectPtr<UObject>& ItemImage,
    FVector2D ImageSize, FOnWidgetInspectClosedCallback OnClosed, UObject* ContextObject,
    TOptional<ETextJustify> DescriptionJustification, const InspectProgress* Progress)
{
    if (WidgetInspectClass.IsNull() || WidgetInspect || bInspectPending)
    {
        return false;
    }
    // Covers the gap between request and window, while WidgetInspect is still null.
    // CreateInspectWidget or FailInspectOpening clears it, and from then on WidgetInspect alone
    // blocks a second window.
    bInspectPending = true;
    TWeakObjectPtr<UObject> WeakContext(ContextObject);
    // Progress is a caller's pointer that need not be valid after this call, so its content is
    // copied. Null becomes a default-constructed value.
    const InspectProgress ProgressLine = Progress ? *Progress : InspectProgress();
    // The lambda is mutable so that OnClosed can be moved on to the window. The item image is
    // loaded only on completion, and the context object arrives as null if it was destroyed in
    // between.
    LoadWidgetClass(WidgetInspectClass,
                    [ItemName, ItemDescription, ItemImage, ImageSize, OnClosed = MoveTemp(OnClosed),
                     WeakContext, DescriptionJustification, ProgressLine](AControllerPlayerBase& This) mutable
                    {
                        This.CreateInspectWidget(ItemName, ItemDescription, LoadNowIfNeeded(ItemImage),
                                                 ImageSize, WeakContext.Get(), DescriptionJustification,
                                                 ProgressLine, MoveTemp(OnClosed));
                    });
    return true;
}

// Builds the window once its class is loaded, fills it, and only then tells it to open. The
// OnClosed callback is handed to the widget on success; on failure only the broadcast in
// FailInspectOpening tells waiting callers.
void AControllerPlayerBase::CreateInspectWidget(const FText& ItemName, const FText& ItemDescription,
                                                UObject* ItemImage, FVector2D ImageSize, UObject* ItemActor,
                                                TOptional<ETextJustify> DescriptionJustification,
                                                const InspectProgress& Progress,
                                                FOnWidgetInspectClosedCallback OnClosed)
{
    UWidgetInspect* Widget =
        CreateLoadedWidget(*this, WidgetInspectClass, TEXT("Inspect"), TEXT("WidgetInspect"));
    if (!Widget || !GoToBuiltWidget(Widget, true, true, 1))
    {
        FailInspectOpening(Widget);
        return;
    }
    // The pending flag hands over to WidgetInspect here, with no return in between, so the two
    // together keep blocking a second window.
    bInspectPending = false;
    WidgetInspect = Widget;
    // Lets the window report a close that did not start in CloseWidgetInspect. HandleInspectClosed
    // removes this binding again.
    Widget->OnInspectClosed.AddUObject(this, &AControllerPlayerBase::HandleInspectClosed);
    Widget->SetInspectDetails(ItemName, ItemDescription, ItemImage, ImageSize, ItemActor);
    if (DescriptionJustification)
    {
        Widget->SetDescriptionJustification(*DescriptionJustification);
    }
    Widget->SetInspectProgress(Progress);
    Widget->SetOnClosedCallback(MoveTemp(OnClosed));
    // Runs after details, justification, progress and callback are set, so the event works on a
    // completely filled window.
    Widget->OnOpenEvent();
    SetPlayerInputMode(EGameInputMode::GameAndUIMode, true, true);
}

// Clean-up for an opening that was accepted but produced no window. A null widget means creation
// failed and is already logged; a widget that exists was refused by the navigation component and
// has to be taken off screen.
void AControllerPlayerBase::FailInspectOpening(UUserWidget* CreatedWidget)
{
    if (CreatedWidget)
    {
        UE_LOG(LogPlayerControllerMenus, Warning,
               TEXT("Inspect: the navigation component refused the window"));
        CreatedWidget->RemoveFromParent();
    }
    // Cleared before the broadcast, so a listener can request another window straight away without
    // being turned down.
    bInspectPending = false;
    // A caller waiting for the window to close is released.
    WidgetInspectClosedDelegate.Broadcast();
}

// Runs when a window reports its own closing. It stops listening to that window in any case, but
// changes the controller's state only if the window is the current one.
void AControllerPlayerBase::HandleInspectClosed(UWidgetInspect* Widget)
{
    if (!Widget)
    {
        return;
    }
    Widget->OnInspectClosed.RemoveAll(this);
    // CloseWidgetInspect clears WidgetInspect itself. A report that arrives after that no longer
    // matches, so it neither broadcasts a second time nor clears a newer window.
    if (Widget == WidgetInspect)
    {
        WidgetInspect = nullptr;
        WidgetInspectClosedDelegate.Broadcast();
    }
}

// Closes the window from the controller's side: the widget's close event first, then the
// reference, input mode and notification. Does nothing without an open window.
void AControllerPlayerBase::CloseWidgetInspect()
{
    UWidgetInspect* Widget = WidgetInspect;
    if (!Widget)
    {
        return;
    }
    Widget->OnCloseEvent();
    // Reference and input mode are settled before the broadcast, so a listener that asks for the
    // next window passes the check in OpenWidgetInspectWithParams.
    WidgetInspect = nullptr;
    SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    WidgetInspectClosedDelegate.Broadcast();
}

// ---- Boss HUD and intro ---------------------------------------------------------------------------

void AControllerPlayerBase::OpenWidgetBossHUD(FName BossNameID, ACharacterBase* HUDOwner)
{
    if (!bBossHUDEnabled || WidgetBossHUDClass.IsNull() || WidgetBossHUD)
    {
        return;
    }
    // The boss may be destroyed while the class loads, so it is held weakly. The HUD is then still
    // created, with a null owner.
    TWeakObjectPtr<ACharacterBase> WeakOwner(HUDOwner);
    LoadWidgetClass(WidgetBossHUDClass, [BossNameID, WeakOwner](AControllerPlayerBase& This)
                    { This.CreateBossHUDWidget(BossNameID, WeakOwner.Get()); });
}

// Builds the HUD collapsed, registers it with the player widgets, then shows it now or leaves the
// boss's name and owner for later if widgets are hidden.
void AControllerPlayerBase::CreateBossHUDWidget(FName BossName, ACharacterBase* HUDOwner)
{
    if (WidgetBossHUD)
    {
        // An earlier request made it meanwhile.
        return;
    }
    UWidgetBossHUD* Widget =
        CreateLoadedWidget(*this, WidgetBossHUDClass, TEXT("Boss HUD"), TEXT("Widget Boss HUD"));
    if (!Widget)
    {
        return;
    }
    WidgetBossHUD = Widget;
    // Collapsed until ShowBossHUD has been given the boss, so an unfilled HUD is never drawn.
    Widget->SetVisibility(ESlateVisibility::Collapsed);
    Widget->AddToViewport(0);
    PlayerWidgets.Add(Widget);
    if (bHideAllWidget)
    {
        // Shown when the hiding ends.
        PendingBossNameID = BossName;
        PendingBossHUDOwner = HUDOwner;
        return;
    }
    // An owner that is not an ACharacterAIBase is passed as null, though the HUD is still shown
    // under the boss name.
    Widget->ShowBossHUD(BossName, Cast<ACharacterAIBase>(HUDOwner));
    Widget->SetVisibility(ESlateVisibility::Visible);
}

// The pending owner is dropped even when no HUD exists, so a boss whose HUD was waiting for hidden
// widgets is forgotten too. The widget is asked to hide itself, and clearing the reference at once
// lets the next boss get a new HUD.
void AControllerPlayerBase::CloseWidgetBossHUD()
{
    PendingBossHUDOwner.Reset();
    if (!WidgetBossHUD)
    {
        return;
    }
    WidgetBossHUD->OnEventHidePlayerHUD();
    WidgetBossHUD = nullptr;
}

void AControllerPlayerBase::ShowBossIntro(const BossIntroData& Info)
{
    // There is no check for an intro already on screen, as the other openers have:
    // CreateBossIntroWidget reuses it, so a second boss replaces the text instead of being
    // ignored.
    if (BossIntroClass.IsNull())
    {
        return;
    }
    LoadWidgetClass(BossIntroClass,
                    [Info](AControllerPlayerBase& This) { This.CreateBossIntroWidget(Info); });
}

// Takes the intro that is still in the viewport or makes a new one, then plays the given data on
// it. The test comes after the load, so of two quick requests the second finds the widget of the
// first.
void AControllerPlayerBase::CreateBossIntroWidget(const BossIntroData& Info)
{
    UBossIntroWidget* Widget = BossIntroWidget.Get();
    if (!Widget || !Widget->IsInViewport())
    {
        Widget = CreateLoadedWidget(*this, BossIntroClass, TEXT("Boss intro"), TEXT("BossIntroWidget"));
        if (!Widget)
        {
            return;
        }
        BossIntroWidget = Widget;
        Widget->AddToViewport(MenuZOrder);
        // Drawn but skipped by hit tests, so the intro does not catch the mouse. The area banner
        // is set up the same way.
        Widget->SetVisibility(ESlateVisibility::HitTestInvisible);
    }
    Widget->ShowIntro(Info);
}

// ---- Area discovery -------------------------------------------------------------------------------

void AControllerPlayerBase::ShowAreaDiscovery(const MapAreaData* AreaRow, bool bIgnoreCheckKey)
{
    if (!AreaRow)
    {
        UE_LOG(LogPlayerControllerMenus, Warning, TEXT("Area discovery: no area row; no banner"));
        return;
    }
    // This return comes before the discovery step, so with notifications off nothing is recorded
    // here either.
    if (!bInGameNotificationEnabled)
    {
        return;
    }
    // With bIgnoreCheckKey the banner is shown without looking at the key or the save. Otherwise
    // an area without a key gets no banner, and a keyed area is recorded first.
    if (!bIgnoreCheckKey)
    {
        if (AreaRow->AreaKey.IsNone())
        {
            return;
        }
        IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
        UMainSaveGame* Save = GameInstance ? GameInstance->GetCurrentSaveGameData() : nullptr;
        // Only the first visit writes to the save. A known area, or a game without save data,
        // skips this block and still goes on to the banner.
        if (Save && !Save->HasDiscoveredMapArea(AreaRow->AreaKey))
        {
            Save->AddDiscoveredMapArea(AreaRow->AreaKey);
            // GameInstance needs no test of its own: Save can be non-null only if it came from a
            // valid instance.
            GameInstance->SaveAllGameData(false, true);
        }
    }
    if (AreaDiscoveryClass.IsNull() || (AreaDiscoveryWidget.IsValid() && AreaDiscoveryWidget->IsInViewport()))
    {
        return;
    }
    // The row is copied: the table it comes from may change before the class has loaded.
    LoadWidgetClass(AreaDiscoveryClass,
                    [Row = *AreaRow](AControllerPlayerBase& This) { This.CreateAreaDiscoveryWidget(Row); });
}

void AControllerPlayerBase::CreateAreaDiscoveryWidget(const MapAreaData& Row)
{
    UAreaDiscoverWidget* Widget =
        CreateLoadedWidget(*this, AreaDiscoveryClass, TEXT("Area discovery"), TEXT("AreaDiscoveryWidget"));
    // Assigned before the null test, so a failed creation also clears the reference to an earlier
    // banner.
    AreaDiscoveryWidget = Widget;
    if (!Widget)
    {
        return;
    }
    Widget->AddToViewport(MenuZOrder);
    Widget->SetVisibility(ESlateVisibility::HitTestInvisible);
    // The image is loaded synchronously if needed, which can cost time on this frame. An unset
    // image, or one that is not a UTexture2D, is passed as null.
    Widget->PlayDiscovery(Row.AreaText, Cast<UTexture2D>(LoadNowIfNeeded(Row.ChineseTextImage)), Row.Chapter);
}

// ---- Location name -------------------------------------------------------------------------------

void AControllerPlayerBase::ShowDisplayLocation(const FText& LocationName, USoundBase* DisplaySound,
                                                float DisplayTime)
{
    if (DisplayLocationWidgetClass.IsNull() ||
        (DisplayLocationWidget.IsValid() && DisplayLocationWidget->IsInViewport()))
    {
        return;
    }
    // The sound is held weakly until the class has loaded: the box that asked may be gone by then.
    TWeakObjectPtr<USoundBase> Sound(DisplaySound);
    LoadWidgetClass(DisplayLocationWidgetClass,
                    [LocationName, Sound, DisplayTime](AControllerPlayerBase& This)
                    { This.CreateDisplayLocationWidget(LocationName, Sound.Get(), DisplayTime); });
}

// Builds the location widget and hands it the name, sound and duration. The sound is null if it
// was unloaded during the load, and the name is still passed on.
void AControllerPlayerBase::CreateDisplayLocationWidget(const FText& LocationName, USoundBase* DisplaySound,
                                                        float DisplayTime)
{
    UDisplayLocationWidget* Widget = CreateLoadedWidget(
        *this, DisplayLocationWidgetClass, TEXT("Display location"), TEXT("Display Location Widget"));
    DisplayLocationWidget = Widget;
    if (!Widget)
    {
        return;
    }
    // Added collapsed, and not made visible in this method; showing it is left to
    // TriggerDisplayLocation.
    Widget->SetVisibility(ESlateVisibility::Collapsed);
    Widget->AddToViewport(MenuZOrder);
    Widget->TriggerDisplayLocation(LocationName, DisplaySound, DisplayTime);
    PlayerWidgets.AddUnique(Widget);
}

// ---- Death screen ---------------------------------------------------------------------------------

void AControllerPlayerBase::ShowDeadWidget()
{
    // These checks are repeated in CreateDeathWidget, apart from the class test, because
    // suppression or another request can get in between while the class loads.
    if (bSuppressDeathWidget || WidgetDeathClass.IsNull() || WidgetDeath)
    {
        return;
    }
    LoadWidgetClass(WidgetDeathClass, [](AControllerPlayerBase& This) { This.CreateDeathWidget(); });
}

// Second half of ShowDeadWidget. Of two requests made during one load, the first builds the screen
// and the second stops at the WidgetDeath test.
void AControllerPlayerBase::CreateDeathWidget()
{
    if (bSuppressDeathWidget || WidgetDeath)
    {
        return;
    }
    UDeathWidget* Widget =
        CreateLoadedWidget(*this, WidgetDeathClass, TEXT("Death screen"), TEXT("WidgetDeath"));
    if (!Widget)
    {
        return;
    }
    WidgetDeath = Widget;
    Widget->SetVisibility(ESlateVisibility::Collapsed);
    Widget->AddToViewport(MenuZOrder);
    Widget->OnFadeToBlack();
    PlayerWidgets.Add(Widget);
}

// Starts the fade-out and lets go of the screen in the same call, without removing it from the
// viewport. A new death can thus build a new screen while the old one fades; CreateLoadedWidget
// picks another name if the old one still holds it. bKeepDeadWidget prevents the hiding.
void AControllerPlayerBase::HideDeadWidget()
{
    if (bKeepDeadWidget || !WidgetDeath)
    {
        return;
    }
    WidgetDeath->OnFadeOut();
    PlayerWidgets.Remove(WidgetDeath);
    WidgetDeath = nullptr;
}

// Has an effect only while the death screen exists. The quote is not stored, so one set before the
// class has loaded is lost.
void AControllerPlayerBase::SetDeadQuote(const FText& Quote)
{
    if (WidgetDeath)
    {
        WidgetDeath->OnSetDeadQuote(Quote);
    }
}

// Turning suppression on hides a screen already shown and, through the check in CreateDeathWidget,
// also stops one still loading. Turning it off only allows later requests and does not bring a
// screen back.
void AControllerPlayerBase::SetSuppressDeathWidget(bool bSuppress)
{
    bSuppressDeathWidget = bSuppress;
    if (bSuppress)
    {
        HideDeadWidget();
    }
}

// ---- Chase overlay ---------------------------------------------------------------------------------

void AControllerPlayerBase::RequestChasingWidget(FOnChasingWidgetReady Callback)
{
    // An overlay already on screen is handed over at once, within the call. Otherwise the callback
    // comes later, after the load, so callers have to handle both timings.
    UChasingWidget* Existing = ChasingWidget.Get();
    if (Existing && Existing->IsInViewport())
    {
        Callback.ExecuteIfBound(Existing);
        return;
    }
    // Without a class the request ends here and its callback is never run.
    if (ChasingWidgetClass.IsNull())
    {
        return;
    }
    PendingChasingWidgetCallbacks.Add(MoveTemp(Callback));
    // The length of the queue doubles as the loading flag. With three requests during one load the
    // count goes 1, 2, 3: only the first starts a load, and all three callbacks receive the same
    // widget.
    if (PendingChasingWidgetCallbacks.Num() > 1)
    {
        return; // the class is already loading: this request gets the same widget
    }
    LoadWidgetClass(ChasingWidgetClass, [](AControllerPlayerBase& This) { This.CreateChasingWidget(); });
}

// Ends the load started by RequestChasingWidget: finds or makes the overlay and serves the queued
// callbacks in order of request. If no widget can be made, the callbacks are dropped without being
// run.
void AControllerPlayerBase::CreateChasingWidget()
{
    // The queue is emptied into a local array before anything else. A callback may then request
    // the overlay again without changing the array being walked, and after a failed creation the
    // next request starts a new load, since the count is back at zero.
    const TArray<FOnChasingWidgetReady> Callbacks = MoveTemp(PendingChasingWidgetCallbacks);
    PendingChasingWidgetCallbacks.Reset();
    UChasingWidget* Widget = ChasingWidget.Get();
    if (!Widget || !Widget->IsInViewport())
    {
        Widget = CreateLoadedWidget(*this, ChasingWidgetClass, TEXT("Chase overlay"), TEXT("ChasingWidget"));
        ChasingWidget = Widget;
        if (!Widget)
        {
            return;
        }
        Widget->SetVisibility(ESlateVisibility::Collapsed);
        Widget->AddToViewport(ChasingWidgetZOrder);
        PlayerWidgets.Add(Widget);
    }
    for (const FOnChasingWidgetReady& Callback : Callbacks)
    {
        Callback.ExecuteIfBound(Widget);
    }
}

// ---- Dialogue -------------------------------------------------------------------------------------

void AControllerPlayerBase::OpenDialogueWidget(UDialogueComponent* InDialogueComponent)
{
    // The dialogue widget is not loaded on demand like the others: without an existing one the
    // request is ignored.
    if (!DialogueWidget)
    {
        return;
    }
    // The dialogue widget is registered as the one that asked for the hiding, before the other
    // widgets are hidden. CloseDialogueWidget must end the hiding with the same widget.
    CheckInHideRequester(DialogueWidget);
    HideAllPlayerWidgets();
    DialogueWidget->Open(InDialogueComponent);
    GoToBuiltWidget(DialogueWidget, false, false, 0);
    SetPlayerInputMode(EGameInputMode::GameAndUIMode, true, false);
    OnOpenDialogueWidgetEvent(InDialogueComponent);
}

// Without bInstant only the widget's own closing is started; the input mode, hidden widgets and
// event are left as they are. The full return to play happens in a call with bInstant true.
void AControllerPlayerBase::CloseDialogueWidget(bool bInstant)
{
    if (!DialogueWidget)
    {
        return;
    }
    if (!bInstant)
    {
        DialogueWidget->Close(false);
        return;
    }
    DialogueWidget->Close(true);
    DialogueWidget->ReturnToParent(false, 0);
    SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    // Withdraws the hide request made in OpenDialogueWidget. Leaving it out would keep the
    // dialogue registered as a reason to hide the player widgets.
    DisableHideAllWidget(DialogueWidget);
    OnCloseDialogueWidgetEvent();
}

// Changes visibility only. The dialogue stays open, and its hide request and the input mode are
// untouched, so this pairs with HideDialogueWidget and not with the open and close methods.
void AControllerPlayerBase::ShowDialogueWidget()
{
    if (DialogueWidget)
    {
        DialogueWidget->SetVisibility(ESlateVisibility::Visible);
    }
}

void AControllerPlayerBase::HideDialogueWidget()
{
    if (DialogueWidget)
    {
        DialogueWidget->SetVisibility(ESlateVisibility::Collapsed);
    }
}

// ---- Tutorial guide and tips ----------------------------------------------------------------------

void AControllerPlayerBase::OpenTutorialGuide(FName TutorialFlag, UDataTable* TutorialDataTable,
                                              const TArray<TutorialGuideData>& Pages,
                                              bool bIgnoreTutorialSetting, bool bIsInstantSave)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    // The guide opens if the setting is ignored or tutorials are switched on. With
    // bIgnoreTutorialSetting false and tutorials off it stops here; with true the setting is not
    // even asked.
    if (!GameInstance || !(bIgnoreTutorialSetting || GameInstance->IsDisplayTutorial()))
    {
        return;
    }
    OpenTutorialGuideWithCallbacks(TutorialFlag, TutorialDataTable, Pages, bIsInstantSave,
                                   FCanOpenTutorialGuide(), FOnTutorialGuideOpened());
}

// Does not look at the tutorial display setting, which is checked only in OpenTutorialGuide, so
// direct callers have to decide that themselves. CanOpen may veto the guide after the load, and
// OnOpened receives the finished widget.
void AControllerPlayerBase::OpenTutorialGuideWithCallbacks(FName TutorialFlag, UDataTable* TutorialDataTable,
                                                           const TArray<TutorialGuideData>& Pages,
                                                           bool bIsInstantSave, FCanOpenTutorialGuide CanOpen,
                                                           FOnTutorialGuideOpened OnOpened)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    if (!GameInstance || WidgetTutorialDetailClass.IsNull() ||
        (WidgetTutorialDetail.IsValid() && WidgetTutorialDetail->IsInViewport()))
    {
        return;
    }
    const UMainSaveGame* Save = GameInstance->GetCurrentSaveGameData();
    // A guide already recorded in the save is not shown again. A guide without a flag, or a game
    // without save data, passes and can be shown repeatedly.
    if (!TutorialFlag.IsNone() && Save && Save->HasTutorialFlag(TutorialFlag))
    {
        return;
    }
    // The table is held weakly while the pages are copied into the request, so the caller's array
    // may change or go away during the load.
    TWeakObjectPtr<UDataTable> WeakTable(TutorialDataTable);
    LoadWidgetClass(WidgetTutorialDetailClass,
                    [TutorialFlag, WeakTable, Pages, bIsInstantSave, CanOpen = MoveTemp(CanOpen),
                     OnOpened = MoveTemp(OnOpened)](AControllerPlayerBase& This)
                    {
                        // Asked after the load, so the answer fits the moment of opening. An
                        // unbound delegate counts as consent, and a refusal returns before the
                        // flag is recorded, so the guide can be tried again later.
                        if (CanOpen.IsBound() && !CanOpen.Execute())
                        {
                            return;
                        }
                        UWidgetTutorialDetail* Widget =
                            CreateLoadedWidget(This, This.WidgetTutorialDetailClass, TEXT("Tutorial guide"),
                                               TEXT("Widget Tutorial Detail"));
                        if (!Widget)
                        {
                            return;
                        }
                        This.WidgetTutorialDetail = Widget;
                        Widget->GuideFlag = TutorialFlag;
                        This.GoToBuiltWidget(Widget, false, false, PopupZOrder);
                        Widget->SetTutorialPages(WeakTable.Get(), Pages);
                        // Instance and save are fetched again instead of being captured, because
                        // the current save data may have changed while the class was loading.
                        IProductionGameInstance* Instance =
                            IProductionGameInstance::Of(This.GetGameInstance());
                        UMainSaveGame* CurrentSave = Instance ? Instance->GetCurrentSaveGameData() : nullptr;
                        if (!TutorialFlag.IsNone() && CurrentSave)
                        {
                            // The guide counts as seen once it opens, not when the player has read
                            // it. Without bIsInstantSave the flag is only added to the save data
                            // in memory and is written by whichever save comes next.
                            CurrentSave->AddTutorialFlag(TutorialFlag);
                            if (bIsInstantSave)
                            {
                                Instance->SaveAllGameData(false, true);
                            }
                        }
                        // Runs last, so the listener gets a widget with its pages set and its flag
                        // already recorded.
                        OnOpened.ExecuteIfBound(Widget);
                    });
}

void AControllerPlayerBase::OpenTutorialTip(FName InTutorialFlag, const TutorialTextData& TextData,
                                            bool bShouldSaveAfterTriggered, bool bShouldCheckBeforeTriggered,
                                            float Duration, bool bIgnoreTutorialSetting)
{
    RequestTutorialTip(ETutorialTipKind::Regular, InTutorialFlag, TextData, bShouldSaveAfterTriggered,
                       bShouldCheckBeforeTriggered, Duration, bIgnoreTutorialSetting);
}

// One-time tips ask for neither a save nor a check when they are requested. The save is asked for
// in CloseOneTimeEventTutorialTip instead.
void AControllerPlayerBase::OpenOneTimeEventTutorialTip(FName InTutorialFlag,
                                                        const TutorialTextData& TextData, float Duration,
                                                        bool bIgnoreTutorialSetting)
{
    RequestTutorialTip(ETutorialTipKind::OneTimeEvent, InTutorialFlag, TextData, false, false, Duration,
                       bIgnoreTutorialSetting);
}

void AControllerPlayerBase::OpenActionListTutorialTip(FName InTutorialFlag, const TutorialTextData& TextData,
                                                      bool bShouldSaveAfterTriggered,
                                                      bool bShouldCheckBeforeTriggered, float Duration,
                                                      bool bIgnoreTutorialSetting)
{
    RequestTutorialTip(ETutorialTipKind::ActionList, InTutorialFlag, TextData, bShouldSaveAfterTriggered,
                       bShouldCheckBeforeTriggered, Duration, bIgnoreTutorialSetting);
}

// Packs the arguments of the three tip openers into one request, with Kind telling the component
// which sort it is. Without the component the tip is dropped.
void AControllerPlayerBase::RequestTutorialTip(ETutorialTipKind Kind, FName InTutorialFlag,
                                               const TutorialTextData& TextData,
                                               bool bShouldSaveAfterTriggered,
                                               bool bShouldCheckBeforeTriggered, float Duration,
                                               bool bIgnoreTutorialSetting)
{
    if (!TutorialTipComponent)
    {
        return;
    }
    TutorialTipRequest Request;
    Request.TutorialFlag = InTutorialFlag;
    Request.TextData = TextData;
    Request.bShouldSaveAfterTriggered = bShouldSaveAfterTriggered;
    Request.bShouldCheckBeforeTriggered = bShouldCheckBeforeTriggered;
    Request.Duration = Duration;
    Request.bIgnoreTutorialSetting = bIgnoreTutorialSetting;
    TutorialTipComponent->RequestTutorialTip(Kind, Request);
}

void AControllerPlayerBase::CloseTutorialTip(FName TutorialFlag, bool bShouldSaveAfterTriggered, bool bForce)
{
    if (TutorialTipComponent)
    {
        TutorialTipComponent->CloseTutorialPopup(ETutorialTipKind::Regular, TutorialFlag,
                                                 bShouldSaveAfterTriggered, bForce);
    }
}

// Passes true for saving, where the matching open call passes false: a one-time tip is to be
// recorded when it closes. The regular and action list versions leave that choice to the caller.
void AControllerPlayerBase::CloseOneTimeEventTutorialTip(FName TutorialFlag, bool bForce)
{
    if (TutorialTipComponent)
    {
        TutorialTipComponent->CloseTutorialPopup(ETutorialTipKind::OneTimeEvent, TutorialFlag, true, bForce);
    }
}

FName AControllerPlayerBase::GetOneTimeEventTipFlag() const
{
    if (!TutorialTipComponent)
    {
        return NAME_None;
    }
    // The same flag a close without force has to name.
    const TutorialTipSlot& Slot = TutorialTipComponent->OneTimeEventSlot;
    // A waiting request takes precedence over the tip on display. If the current flag is A and a
    // request for B is pending, the result is B; with nothing pending it is A.
    return Slot.bHasPending ? Slot.PendingRequest.TutorialFlag : Slot.CurrentFlag;
}

void AControllerPlayerBase::CloseActionListTutorialTip(FName TutorialFlag, bool bShouldSaveAfterTriggered,
                                                       bool bForce)
{
    if (TutorialTipComponent)
    {
        TutorialTipComponent->CloseTutorialPopup(ETutorialTipKind::ActionList, TutorialFlag,
                                                 bShouldSaveAfterTriggered, bForce);
    }
}

// ---- Blueprint events -----------------------------------------------------------------------------

void AControllerPlayerBase::OnOpenPauseMenuEvent()
{
    // Dispatch reports whether a script handled the event. The native implementation runs only if
    // none did, so a Blueprint override replaces it instead of adding to it.
    if (!DispatchScriptEvent(this, TEXT("OnOpenPauseMenuEvent")))
    {
        OnOpenPauseMenuEvent_Implementation();
    }
}

void AControllerPlayerBase::OnClosePauseMenuEvent()
{
    if (!DispatchScriptEvent(this, TEXT("OnClosePauseMenuEvent")))
    {
        OnClosePauseMenuEvent_Implementation();
    }
}

// The dispatch result is ignored here and in the three events below: there is no native fallback,
// so without a script handler nothing happens.
void AControllerPlayerBase::OnOpenSkillSwitcherWidgetEvent()
{
    DispatchScriptEvent(this, TEXT("OnOpenSkillSwitcherWidgetEvent"));
}

void AControllerPlayerBase::OnCloseSkillSwitcherWidgetEvent()
{
    DispatchScriptEvent(this, TEXT("OnCloseSkillSwitcherWidgetEvent"));
}

void AControllerPlayerBase::OnOpenDialogueWidgetEvent(UDialogueComponent* InDialogueComponent)
{
    DispatchScriptEvent(this, TEXT("OnOpenDialogueWidgetEvent"), InDialogueComponent);
}

void AControllerPlayerBase::OnCloseDialogueWidgetEvent()
{
    DispatchScriptEvent(this, TEXT("OnCloseDialogueWidgetEvent"));
}
