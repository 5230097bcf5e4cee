/*
 * Runs the screen on which the player picks one of several charms. SetupCharmChoices makes the
 * cards and listens to them; select presses and releases are passed to the card, whose completed
 * hold leads to OnSkillChoiceSelected. The pick goes to an external listener if there is one, else
 * to the shared roguelike handler. An accepted pick leaves the screen up, so CloseWidget must be
 * called from outside. bPicked and bClosing block later picks, cancels and loadout requests, and
 * closing ends in RemoveAndAnnounceClosed.
 */
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"
#include "UINavPCComponent.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/AudioComponent.h"
#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/VerticalBox.h"
#include "Components/VerticalBoxSlot.h"
#include "EnhancedInputComponent.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/CharmChoiceWidget.h"
#include "Feature/Player/Controller/Widget/Skill/CharmLoadoutWidget.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "Logging/LogMacros.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogChooseCharm, Log, All);

IMPLEMENT_CLASS(UChooseCharmWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharmChoiceBoxes, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CharmChoiceWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, ChoicePadding, CPF_Edit);
    REFLECT_PROPERTY(Class, CharmWidgetChoices, CPF_Transient);
    REFLECT_PROPERTY(Class, OnExternalOptionPicked, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, SkillLoadout_Button, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IMG_FakeProgressBar, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Open, CPF_Transient);
    REFLECT_PROPERTY(Class, Close, CPF_Transient);
    REFLECT_PROPERTY(Class, HoldMaterialParameter, CPF_Edit);
    REFLECT_PROPERTY(Class, CharmLoadoutWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, OpenLoadoutAction, CPF_Edit);
    REFLECT_PROPERTY(Class, LoadoutInput, CPF_Transient);
    REFLECT_PROPERTY(Class, HoldSound, CPF_Transient);
    REFLECT_FUNCTION(Class, CloseWidget, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnSkillChoiceSelected, {"SkillTag"});
    REFLECT_FUNCTION(Class, HandleSkillLoadoutClicked, {});
    REFLECT_FUNCTION(Class, HandleCloseAnimationFinished, {});
    REFLECT_FUNCTION(Class, GetRewardType, {}, FUNC_BlueprintCallable);
}

FApplyRoguelikePickedOption& UChooseCharmWidget::RoguelikePickHandler()
{
    // One handler serves all pick screens. It is created on the first call and returned by
    // reference, so callers can bind or unbind it in place.
    static FApplyRoguelikePickedOption Handler;
    return Handler;
}

namespace
{
// The permanent pick threshold of the stage-run configuration, 0 without one.
int32 PermanentPickThreshold()
{
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    const UStageRunConfig* Config = Settings ? Settings->LoadStageRunConfig() : nullptr;
    return Config ? Config->PermanentPickThreshold : 0;
}

int32 SavedPickCount(const FGameplayTag& Tag)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    const int32* Count =
        GameInstance ? GameInstance->GetProgressionDataRef().StageRunProgression.CharmPickCounts.Find(Tag)
                     : nullptr;
    // A charm that was never saved and a missing game instance both count as 0 picks.
    return Count ? *Count : 0;
}
} // namespace

void UChooseCharmWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    // Without content's layout the screen holds its card column, the loadout button and the bar.
    auto* Root =
        Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("ChooseCharmRoot")));
    Tree.RootWidget = Root;
    Root->AddChild(
        Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("CharmChoiceBoxes"))));
    Root->AddChild(Tree.ConstructWidget<UButton>(UButton::StaticClass(), FName(TEXT("SkillLoadout_Button"))));
    Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("IMG_FakeProgressBar"))));
}

// Returns true only if at least one card was made. Call it before the first tick, because
// NativeTick reads RewardType there to decide about the loadout button.
bool UChooseCharmWidget::SetupCharmChoices(const TArray<FGameplayTag>& OptionTags,
                                           ERoguelikeRoomType InRewardType)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // This exit does not close the screen, unlike the one for an empty choice below; the caller
    // has to deal with it.
    if (!Skills || !UStageRunSubsystem::Get(this))
    {
        return false;
    }
    const int32 MaxPickThreshold = PermanentPickThreshold();
    UClass* CardClass =
        CharmChoiceWidgetClass ? CharmChoiceWidgetClass.Get() : UCharmChoiceWidget::StaticClass();
    for (const FGameplayTag& Tag : OptionTags)
    {
        USkillInfo* Info = Skills->GetSkillInfo(Tag);
        auto* Card =
            Info ? Cast<UBaseSkillChoiceWidget>(CreateWidgetOfClass(GetOwningPlayerController(), CardClass))
                 : nullptr;
        // A tag without skill data, or a card that cannot be created, is left out: three tags with
        // one unknown give two cards.
        if (!Card)
        {
            continue;
        }
        if (CharmChoiceBoxes)
        {
            // The padding applies only when the container hands out vertical box slots; another
            // panel type keeps its own spacing.
            if (UVerticalBoxSlot* Slot = Cast<UVerticalBoxSlot>(CharmChoiceBoxes->AddChild(Card)))
            {
                Slot->SetPadding(ChoicePadding);
            }
        }
        CharmWidgetChoices.Add(Card);
        SkillChoiceData Data;
        Data.SkillInfo = Info;
        Data.bOwned = Skills->IsSkillOwned(Tag, 0);
        Data.PickCount = SavedPickCount(Tag);
        Data.MaxPickThreshold = MaxPickThreshold;
        Card->SetInfo(Data);
        Card->OnSkillChoiceSelect.AddUniqueDynamic(this, &UChooseCharmWidget::OnSkillChoiceSelected);
        // Cards of another class have no hold events. The handles are kept so that NativeDestruct
        // can remove exactly these bindings.
        if (UCharmChoiceWidget* Charm = Cast<UCharmChoiceWidget>(Card))
        {
            FHoldBinding Binding;
            Binding.Card = Charm;
            Binding.State =
                Charm->OnHoldStateChanged.AddUObject(this, &UChooseCharmWidget::HandleHoldStateChanged);
            Binding.Progress =
                Charm->OnHoldProgress.AddUObject(this, &UChooseCharmWidget::HandleHoldProgress);
            HoldBindings.Add(Binding);
        }
    }
    // With nothing to choose, the player would be stuck on an empty screen, so it closes at once.
    // Listeners of OnCharmWidgetClosed may therefore be called before this returns false.
    if (CharmWidgetChoices.IsEmpty())
    {
        CloseWidget();
        return false;
    }
    RewardType = InRewardType;
    NavigateTo(CharmWidgetChoices[0], false);
    // Navigation alone is not enough: a card scrolls its description only while it has user focus.
    CharmWidgetChoices[0]->SetKeyboardFocus();
    return true;
}

void UChooseCharmWidget::OnSkillChoiceSelected(FGameplayTag SkillTag)
{
    // One pick per screen: a late selection after a pick or during closing is dropped.
    if (bPicked || bClosing)
    {
        return;
    }
    // Read once, so the same answer decides both who applies the pick and whether it is broadcast
    // at the end.
    const bool bHasListener = OnExternalOptionPicked.IsBound();
    if (!bHasListener)
    {
        FApplyRoguelikePickedOption& Roguelike = RoguelikePickHandler();
        if (!Roguelike.IsBound())
        {
            // Nobody would apply the pick nor close the screen: refuse it rather than hang.
            UE_LOG(LogChooseCharm, Error,
                   TEXT("%s: nobody takes the pick of %s (no listener, no roguelike run); "
                        "the pick screen closes without a pick"),
                   *GetName(), *SkillTag.ToString());
            CloseWidget();
            return;
        }
        // A refused pick changes nothing on the screen: the cards stay bound and enabled, and the
        // player can hold again.
        if (!Roguelike.Execute(SkillTag))
        {
            return;
        }
    }
    PlayUISound(EUISound::HoldComplete);
    // Set before the cards and listeners are told, so a selection or a return they trigger is
    // ignored.
    bPicked = true;
    UnbindCards();
    for (UBaseSkillChoiceWidget* Card : CharmWidgetChoices)
    {
        if (Card)
        {
            // The card with the picked tag plays its selection animation and the others their
            // deselection. Disabling them afterwards prevents new holds.
            Card->OnPlaySelectAnimation(Card->GetSkillTag() == SkillTag);
            Card->SetIsEnabled(false);
        }
    }
    if (bHasListener)
    {
        // Comes last because a listener may close the screen, and by then the work on the cards is
        // done.
        OnExternalOptionPicked.Broadcast(SkillTag);
    }
}

// Drops only the selection events; the hold bindings stay until NativeDestruct.
void UChooseCharmWidget::UnbindCards()
{
    for (UBaseSkillChoiceWidget* Card : CharmWidgetChoices)
    {
        if (Card)
        {
            Card->OnSkillChoiceSelect.RemoveAll(this);
        }
    }
}

// ---- Closing ------------------------------------------------------------------------------------------

void UChooseCharmWidget::CloseWidget()
{
    // A second call during the closing animation would bind its end again and could announce the
    // closing twice.
    if (bClosing)
    {
        return;
    }
    bClosing = true;
    StopHoldSound();
    // Menu input stays off while the animation plays; RemoveAndAnnounceClosed turns it on again on
    // both paths.
    SetAllowMenuInput(false);
    // Without an animation, or off the viewport, there is no animation end to wait for, so the
    // screen is removed at once.
    if (!Close || !IsInViewport())
    {
        RemoveAndAnnounceClosed();
        return;
    }
    FWidgetAnimationDynamicEvent Finished;
    Finished.BindUFunction(this, FName(TEXT("HandleCloseAnimationFinished")));
    // Bound before playing, so the end of the animation cannot be missed.
    BindToAnimationFinished(Close, Finished);
    PlayAnimation(Close);
}

void UChooseCharmWidget::HandleCloseAnimationFinished()
{
    if (Close)
    {
        UnbindAllFromAnimationFinished(Close);
    }
    RemoveAndAnnounceClosed();
}

void UChooseCharmWidget::RemoveAndAnnounceClosed()
{
    // The navigation input goes back for the menus that come after the screen, and the screen stops
    // being the active menu (a menu opened later would return to it and show it again).
    SetAllowMenuInput(true);
    // Cleared only if this screen is the active one, so another menu that has taken over stays
    // active.
    if (UUINavPCComponent* PC = GetUINavPC(); PC && PC->GetActiveWidget() == this)
    {
        PC->SetActiveWidget(nullptr);
    }
    RemoveFromParent();
    // Announced after the removal, so a listener that opens the next menu finds this screen
    // already gone from its parent.
    OnCharmWidgetClosed.Broadcast();
}

void UChooseCharmWidget::OnReturn_Implementation()
{
    // Once a pick is made, going back is refused even on a screen that can be cancelled.
    if (!bCanCancel || bPicked || bClosing)
    {
        return;
    }
    PlayUISound(EUISound::Back);
    CloseWidget();
}

// ---- Holds --------------------------------------------------------------------------------------------

void UChooseCharmWidget::OnSelect_Implementation(UUINavComponent* Component)
{
    // A card is picked by holding it, never by one press.
    (void)Component;
}

void UChooseCharmWidget::OnStartSelect_Implementation(UUINavComponent* Component)
{
    // Other components, such as the loadout button, fail the cast and are ignored here.
    if (UCharmChoiceWidget* Card = Cast<UCharmChoiceWidget>(Component))
    {
        Card->HandleNavButtonPressed();
    }
}

void UChooseCharmWidget::OnStopSelect_Implementation(UUINavComponent* Component)
{
    // The release goes to the component named by the navigation. A card that lost navigation
    // earlier has already cancelled its own hold.
    if (UCharmChoiceWidget* Card = Cast<UCharmChoiceWidget>(Component))
    {
        Card->HandleNavButtonReleased();
    }
}

void UChooseCharmWidget::HandleHoldStateChanged(uint8 State)
{
    // Stopping first on any state keeps at most one hold sound alive. Started then spawns a new
    // one, while cancelled and completed leave silence.
    StopHoldSound();
    if (State == UCharmChoiceWidget::HoldStarted)
    {
        HoldSound = SpawnUISound(EUISound::HoldStart);
    }
}

void UChooseCharmWidget::HandleHoldProgress(float Progress)
{
    SetProgressParameter(Progress);
}

void UChooseCharmWidget::StopHoldSound()
{
    if (HoldSound)
    {
        HoldSound->Stop();
        HoldSound = nullptr;
    }
}

void UChooseCharmWidget::SetProgressParameter(float Progress)
{
    // This is the screen's own bar. It repeats the progress of the held card, which drives its own
    // bar separately.
    if (UMaterialInstanceDynamic* Material =
            IMG_FakeProgressBar ? IMG_FakeProgressBar->GetDynamicMaterial() : nullptr)
    {
        Material->SetScalarParameterValue(HoldMaterialParameter, Progress);
    }
}

// ---- Loadout ------------------------------------------------------------------------------------------

void UChooseCharmWidget::HandleSkillLoadoutClicked()
{
    // The button and the input action both end up here, so the checks cover both. A running
    // animation, such as Open, also blocks the loadout, and there is no default class to fall back
    // on.
    if (!bLoadoutAvailable || bPicked || bClosing || IsAnyAnimationPlaying() || !CharmLoadoutWidgetClass)
    {
        return;
    }
    GoToWidget(TSubclassOf<UUINavWidget>(CharmLoadoutWidgetClass.Get()), false, false, 101);
    OnSkillLoadoutRequested.Broadcast();
}

// ---- Life ---------------------------------------------------------------------------------------------

void UChooseCharmWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (SkillLoadout_Button)
    {
        SkillLoadout_Button->OnClicked.AddUniqueDynamic(this, &UChooseCharmWidget::HandleSkillLoadoutClicked);
    }
    APlayerController* Controller = GetOwningPlayerController();
    // An existing LoadoutInput is already on the controller's stack; pushing another would handle
    // one press twice.
    if (OpenLoadoutAction && Controller && !LoadoutInput)
    {
        LoadoutInput = NewObject<UEnhancedInputComponent>(this);
        LoadoutInput->BindAction(OpenLoadoutAction, ETriggerEvent::Triggered, this,
                                 &UChooseCharmWidget::HandleSkillLoadoutClicked);
        Controller->PushInputComponent(LoadoutInput);
    }
    if (Open)
    {
        // Hides the screen until the first tick starts Open. Nothing else here raises the opacity
        // again, so the Open animation has to do it.
        SetRenderOpacity(0.0f);
    }
    SetProgressParameter(0.0f);
}

void UChooseCharmWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    // The opening work is spread over the first two ticks; from the third on this returns at once.
    if (TickCount >= 2)
    {
        return;
    }
    ++TickCount;
    if (TickCount == 1)
    {
        if (Open)
        {
            PlayAnimation(Open);
        }
        // RewardType is read here rather than in NativeConstruct, which leaves time for
        // SetupCharmChoices to set it. For a reward other than Charm the button collapses and the
        // input action is refused as well.
        bLoadoutAvailable = RewardType == ERoguelikeRoomType::Charm;
        if (SkillLoadout_Button)
        {
            SkillLoadout_Button->SetVisibility(bLoadoutAvailable ? ESlateVisibility::Visible
                                                                 : ESlateVisibility::Collapsed);
        }
        return;
    }
    // On the second tick, after Open has started, the controller is switched to game and UI input.
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayerController()))
    {
        Controller->SetPlayerInputMode(EGameInputMode::GameAndUIMode, true, true);
    }
}

void UChooseCharmWidget::NativeDestruct()
{
    if (LoadoutInput)
    {
        if (APlayerController* Controller = GetOwningPlayerController())
        {
            // The controller must let go of the component before its bindings are cleared and the
            // reference is dropped.
            Controller->PopInputComponent(LoadoutInput);
        }
        LoadoutInput->ClearActionEventBindings();
        LoadoutInput = nullptr;
    }
    if (SkillLoadout_Button)
    {
        SkillLoadout_Button->OnClicked.RemoveAll(this);
    }
    for (const FHoldBinding& Binding : HoldBindings)
    {
        if (UCharmChoiceWidget* Charm = Binding.Card.Get())
        {
            // Removal by stored handle leaves other listeners on the card untouched.
            Charm->OnHoldStateChanged.Remove(Binding.State);
            Charm->OnHoldProgress.Remove(Binding.Progress);
        }
    }
    HoldBindings.Reset();
    // Covers a screen that is torn down in the middle of a hold without passing through
    // CloseWidget.
    StopHoldSound();
    Super::NativeDestruct();
}

FString UChooseCharmWidget::DescribeForDump() const
{
    TArray<FString> Cards;
    for (const UBaseSkillChoiceWidget* Card : CharmWidgetChoices)
    {
        if (Card)
        {
            Cards.Add(Card->GetSkillTag().ToString() +
                      (Card->GetIsEnabled() ? TEXT("") : TEXT(" (disabled)")));
        }
    }
    // After a pick the line reads like "cards [A (disabled), B (disabled)] picked", with "closing"
    // added once CloseWidget has run.
    return Super::DescribeForDump() +
           FString::Printf(TEXT(" cards [%s]%s%s"), *FString::Join(Cards, TEXT(", ")),
                           bPicked ? TEXT(" picked") : TEXT(""), bClosing ? TEXT(" closing") : TEXT(""));
}
