/*
 * Runs the pause menu: it shows the biome and area names, offers the buttons for giving up a run
 * or leaving an arena challenge, and hands control back to play when it closes. RefreshMenuState
 * collects its data from the roguelike, stage run and arena systems into the fields that script
 * can read, then updates the widgets and raises the refresh event. GiveUpCurrentRun picks the kind
 * of run to end and announces it through one event shared by all menus. A small button class at
 * the end adds a notification icon.
 */
#include "Feature/Player/Controller/Widget/PauseMenuWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Feature/Encounter/EndlessCombatRoom.h"
#include "Feature/GameCore/StageAreaNameDataAsset.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Roguelike/RoguelikeRunConfig.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "UINavComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogPauseMenu, Log, All);

// The button is looked up by this name when it is bound, unbound and hidden, so a layout that
// names it differently is not affected by those steps.
const FName UPauseMenuWidget::GiveUpButtonName(TEXT("WB_PauseMenuButton_GiveUp"));

IMPLEMENT_CLASS(UPauseMenuWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BiomeNameText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AreaNameText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BiomeNameBackground, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AreaNameBackground, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ExitChallengeButton, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsDisplay, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, bIsInRun, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, BiomeName, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, AreaName, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_FUNCTION(Class, RefreshMenuState, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsDisplayWidget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GiveUpCurrentRun, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleExitChallengeClicked, {});
    REFLECT_FUNCTION(Class, OnMenuStateRefreshed, {}, FUNC_BlueprintEvent | FUNC_Event);
}

IMPLEMENT_CLASS(UPauseMenuButtonWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bShowNotification, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NotificationIcon, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetShowNotification, {"bShow"}, FUNC_BlueprintCallable);
}

namespace
{
AEndlessCombatRoom* FindUnfinishedArenaRoom(const UObject* Context)
{
    // Both the exit button's visibility and its click handler use this check, so a room that
    // finishes while the menu is open turns the click into a no-op.
    AEndlessCombatRoom* Room = AEndlessCombatRoom::GetActiveArenaRoom(Context);
    return Room && !Room->bRunFinished ? Room : nullptr;
}

void ShowText(UTextBlock* Text, UWidget* Background, const FText& Value)
{
    // An empty name collapses the text and its background together, so no bare frame remains.
    // Otherwise both are visible but let clicks pass through.
    const ESlateVisibility Visibility =
        Value.IsEmpty() ? ESlateVisibility::Collapsed : ESlateVisibility::HitTestInvisible;
    if (Text)
    {
        Text->SetText(Value);
        Text->SetVisibility(Visibility);
    }
    // The background follows its text; without a text widget it is left as the layout set it.
    if (Text && Background)
    {
        Background->SetVisibility(Visibility);
    }
}
} // namespace

void UPauseMenuWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    if (Tree.RootWidget)
    {
        return;
    }
    // The host's layout when content gives none: the two names, the exit button and give up.
    UVerticalBox* Root =
        Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("PauseRoot")));
    Tree.RootWidget = Root;
    const auto AddNamedText = [&Tree, Root](const TCHAR* BackgroundName, const TCHAR* TextName)
    {
        UBorder* Background = Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), FName(BackgroundName));
        Background->SetContent(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TextName)));
        Root->AddChild(Background);
    };
    AddNamedText(TEXT("BiomeNameBackground"), TEXT("BiomeNameText"));
    AddNamedText(TEXT("AreaNameBackground"), TEXT("AreaNameText"));
    Root->AddChild(Tree.ConstructWidget<UPauseMenuButtonWidget>(UPauseMenuButtonWidget::StaticClass(),
                                                                GiveUpButtonName));
    Root->AddChild(Tree.ConstructWidget<UPauseMenuButtonWidget>(UPauseMenuButtonWidget::StaticClass(),
                                                                FName(TEXT("ExitChallengeButton"))));
    // Tells NativeConstruct that the tree came from here, so the give up button has to be bound in
    // code. In any other layout its click is left to the layout, which can call GiveUpCurrentRun.
    bHostLayout = true;
}

void UPauseMenuWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // The handle test stops a second construct without a destruct from binding the click twice,
    // which would run the handler twice per press.
    if (ExitChallengeButton && !ExitChallengeClickedHandle.IsValid())
    {
        ExitChallengeClickedHandle =
            ExitChallengeButton->OnClicked.AddUObject(this, &UPauseMenuWidget::HandleExitChallengeClicked);
    }
    UUINavComponent* GiveUpButton =
        WidgetTree ? WidgetTree->FindWidget<UUINavComponent>(GiveUpButtonName) : nullptr;
    if (bHostLayout && GiveUpButton && !GiveUpClickedHandle.IsValid())
    {
        GiveUpClickedHandle = GiveUpButton->OnClicked.AddUObject(this, &UPauseMenuWidget::GiveUpCurrentRun);
    }
    RefreshMenuState();
}

void UPauseMenuWidget::NativeDestruct()
{
    if (ExitChallengeButton)
    {
        ExitChallengeButton->OnClicked.Remove(ExitChallengeClickedHandle);
    }
    ExitChallengeClickedHandle.Reset();
    if (UUINavComponent* GiveUpButton =
            WidgetTree ? WidgetTree->FindWidget<UUINavComponent>(GiveUpButtonName) : nullptr)
    {
        GiveUpButton->OnClicked.Remove(GiveUpClickedHandle);
    }
    // Resetting the handle lets the next NativeConstruct bind again.
    GiveUpClickedHandle.Reset();
    Super::NativeDestruct();
    bIsDisplay = false;
}

void UPauseMenuWidget::OnSetupCompleted_Implementation()
{
    Super::OnSetupCompleted_Implementation();
    // The key that opened the menu may still be down: only a new press of a return key closes it.
    ClearReceivedReturnPress();
    bIsDisplay = true;
}

void UPauseMenuWidget::RefreshMenuState()
{
    // Cleared first because the lookups below write only what they find; without this, a name from
    // an earlier refresh could remain.
    bIsInRun = false;
    BiomeName = FText::GetEmpty();
    AreaName = FText::GetEmpty();

    if (const URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this))
    {
        bIsInRun = Roguelike->IsRunning();
        if (bIsInRun)
        {
            if (const URoguelikeBiomeConfig* Biome = Roguelike->GetCurrentBiomeConfig())
            {
                // The biome's identifier serves as its display text until a stage definition
                // supplies a proper name below.
                BiomeName = FText::FromName(Biome->BiomeId);
            }
        }
    }
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    if (StageRun)
    {
        bIsInRun = bIsInRun || StageRun->IsRunActive();
        StageDefinition Stage;
        // Does not depend on an active run: whenever the current stage id resolves, its display
        // name replaces the roguelike biome name.
        if (StageRun->FindStageDefinition(StageRun->GetCurrentStageId(), Stage))
        {
            BiomeName = Stage.DisplayName;
        }
    }
    const UStageAreaNameDataAsset* AreaNames = GetDefault<UStageRunSettings>()->GetAreaNameData();
    if (UWorld* World = GetWorld(); AreaNames && World)
    {
        // The table is keyed by level, so the current world is wrapped in a soft pointer for the
        // lookup. A level without an entry leaves AreaName empty, and ShowText then collapses its
        // label.
        if (const FText* Found = AreaNames->AreaNames.Find(TSoftObjectPtr<UWorld>(World)))
        {
            AreaName = *Found;
        }
    }

    ShowText(BiomeNameText, BiomeNameBackground, BiomeName);
    ShowText(AreaNameText, AreaNameBackground, AreaName);
    if (ExitChallengeButton)
    {
        ExitChallengeButton->SetVisibility(FindUnfinishedArenaRoom(this) ? ESlateVisibility::Visible
                                                                         : ESlateVisibility::Collapsed);
    }
    // Raised after the fields and widgets are up to date, so script reads the new state.
    OnMenuStateRefreshed();
    // Comes after the event on purpose: a handler that shows the button cannot bring it back for a
    // stage run that may not be given up.
    if (StageRun && StageRun->IsRunActive() && !StageRun->CanGiveUpRun())
    {
        if (UWidget* GiveUpButton = WidgetTree ? WidgetTree->FindWidget(GiveUpButtonName) : nullptr)
        {
            GiveUpButton->SetVisibility(ESlateVisibility::Collapsed);
        }
    }
}

FOnAnyRunGivenUp& UPauseMenuWidget::OnAnyRunGivenUp()
{
    // A single static instance serves every menu, so listeners can subscribe before a menu exists
    // and stay subscribed when it is gone.
    static FOnAnyRunGivenUp Event;
    return Event;
}

void UPauseMenuWidget::GiveUpCurrentRun()
{
    // The order sets the priority: an active endless arena run comes first, then an active stage
    // run, then the roguelike command. At most one of them is ended per call.
    AEndlessCombatRoom* ArenaRoom = AEndlessCombatRoom::GetActiveArenaRoom(this);
    if (ArenaRoom && ArenaRoom->IsEndlessActive())
    {
        UE_LOG(LogPauseMenu, Log, TEXT("Pause menu: giving up the endless run of %s"), *ArenaRoom->GetName());
        // The menu closes first, then listeners are told, and the run is ended last, so listeners
        // are called before GiveUpEndlessRun. The stage run branch keeps the same order.
        CloseMenu();
        OnAnyRunGivenUp().Broadcast(*this, FName(TEXT("Arena")));
        ArenaRoom->GiveUpEndlessRun();
        return;
    }
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this); StageRun && StageRun->IsRunActive())
    {
        if (!StageRun->CanGiveUpRun())
        {
            UE_LOG(LogPauseMenu, Log, TEXT("Pause menu: this stage run may not be given up"));
            // A refusal leaves the menu open, so its input is switched on for the player to go on
            // using it.
            SetAllowMenuInput(true);
            return;
        }
        UE_LOG(LogPauseMenu, Log, TEXT("Pause menu: giving up the stage run"));
        CloseMenu();
        OnAnyRunGivenUp().Broadcast(*this, FName(TEXT("StageRun")));
        StageRun->AbandonRun();
        return;
    }
    if (APlayerController* Player = GetOwningPlayer())
    {
        UE_LOG(LogPauseMenu, Log, TEXT("Pause menu: giving up the roguelike run (%s)"),
               EndRoguelikeRunCommand);
        const URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
        // The announcement is made only for a running roguelike run, but the console command below
        // is sent either way.
        if (Roguelike && Roguelike->IsRunning())
        {
            OnAnyRunGivenUp().Broadcast(*this, FName(TEXT("Roguelike")));
        }
        Player->ConsoleCommand(EndRoguelikeRunCommand);
    }
}

void UPauseMenuWidget::HandleExitChallengeClicked()
{
    if (AEndlessCombatRoom* Room = FindUnfinishedArenaRoom(this))
    {
        // Input goes off before the room is asked to leave, so further presses in the menu are not
        // taken meanwhile.
        SetAllowMenuInput(false);
        Room->BackToHub();
    }
}

void UPauseMenuWidget::OnReturn_Implementation()
{
    // Read before the base handler runs, so the decision rests on the parent the menu had when
    // return was pressed.
    const bool bReturnsToPlay = ParentWidget == nullptr;
    Super::OnReturn_Implementation();
    bIsDisplay = false;
    // Backing out of the menu itself (not into a menu it came from) resumes play.
    AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayer());
    // The viewport test keeps play paused if the base handler left this menu on screen.
    if (bReturnsToPlay && Controller && !IsInViewport())
    {
        Controller->ClosePauseMenu();
    }
}

void UPauseMenuWidget::CloseMenu()
{
    SetAllowMenuInput(true);
    bIsDisplay = false;
    ReturnToParent(false, 0);
    // Unlike OnReturn, this resumes play even if the menu was opened from another menu, because
    // giving up leaves the whole menu chain.
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayer()))
    {
        Controller->ClosePauseMenu();
    }
}

void UPauseMenuWidget::OnMenuStateRefreshed()
{
    if (DispatchScriptEvent(this, TEXT("OnMenuStateRefreshed")))
    {
        return;
    }
    OnMenuStateRefreshed_Implementation();
}

// ---- Button ---------------------------------------------------------------------------------------

void UPauseMenuButtonWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // Applies the value set in the editor, which otherwise would not show until the first
    // SetShowNotification call.
    ApplyNotification();
}

void UPauseMenuButtonWidget::SetShowNotification(bool bShow)
{
    bShowNotification = bShow;
    ApplyNotification();
}

void UPauseMenuButtonWidget::ApplyNotification()
{
    if (NotificationIcon)
    {
        // Hidden instead of Collapsed keeps the icon's space, so the button does not change size
        // when the notification toggles.
        NotificationIcon->SetVisibility(bShowNotification ? ESlateVisibility::HitTestInvisible
                                                          : ESlateVisibility::Hidden);
    }
}
