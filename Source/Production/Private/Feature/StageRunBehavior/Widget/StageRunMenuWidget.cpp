/*
 * Runs a scrolling list of clickable rows with an optional back row, and takes care of focus,
 * scrolling and closing. Initialization lets PopulateEntries add the choices, then appends the
 * back row. A row is known by its index in EntryWidgets: its click comes back to
 * HandleEntryClicked with that index, which either closes the menu or goes on to OnEntryChosen.
 * Closing passes through CloseMenu, where bClosing blocks further input, and FinishClose, which
 * tells listeners through OnMenuClosed.
 */
#include "Feature/StageRunBehavior/Widget/StageRunMenuWidget.h"

#include "Components/BoxSlot.h"
#include "Components/PanelWidget.h"
#include "Components/ScrollBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Blueprint/WidgetTree.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Feature/StageRunBehavior/Widget/StageRunListEntryWidget.h"
#include "Logging/LogMacros.h"
#include "UINavComponent.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogStageRunMenu, Log, All);

IMPLEMENT_CLASS(UStageRunMenuWidget, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, EntryWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, BackEntryWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, bAddBackEntry, CPF_Edit);
    REFLECT_PROPERTY(Class, EntryScrollPadding, CPF_Edit);
    REFLECT_PROPERTY(Class, EntryList);
    REFLECT_PROPERTY(Class, TitleText);
    REFLECT_PROPERTY(Class, InfoText);
    REFLECT_PROPERTY(Class, EntryWidgets, CPF_Transient);
    REFLECT_FUNCTION(Class, CloseMenu, {}, FUNC_BlueprintCallable);
}

UStageRunMenuWidget::UStageRunMenuWidget()
{
    BackLabel = NSLOCTEXT("StageRunMenu", "Back", "Back");
}

void UStageRunMenuWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Root = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("StageRunMenuRoot")));
    Tree.RootWidget = Root;
    Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("TitleText"))));
    Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("InfoText"))));
    auto* Scroll = Tree.ConstructWidget<UScrollBox>(UScrollBox::StaticClass(), FName(TEXT("EntryScroll")));
    Root->AddChild(Scroll);
    Scroll->AddChild(Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("EntryList"))));
}

void UStageRunMenuWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    // The choices go in before the back row, so they are numbered from 0 and the back row takes
    // the index after the last one.
    PopulateEntries();
    AddBackEntry();
}

void UStageRunMenuWidget::NativeConstruct()
{
    Super::NativeConstruct();
}

void UStageRunMenuWidget::NativeDestruct()
{
    if (UWorld* World = GetWorld())
    {
        // Drops a next-tick scroll that is still waiting, so it does not run once the widget has
        // been taken down.
        World->GetTimerManager().ClearTimer(FirstFocusScrollTimer);
    }
    Super::NativeDestruct();
}

UStageRunListEntryWidget* UStageRunMenuWidget::AddEntry(TSubclassOf<UStageRunListEntryWidget> EntryClass,
                                                        const FText& Label, const FText& Detail)
{
    UClass* Class = EntryClass.Get();
    // A null class and a class that is not a list entry end the same way: a warning, a null result
    // and an unchanged list.
    if (!Class || !Class->IsChildOf(UStageRunListEntryWidget::StaticClass()))
    {
        UE_LOG(LogStageRunMenu, Warning, TEXT("[AddEntry] %s: no entry class for \"%s\""), *GetName(),
               *Label.ToString());
        return nullptr;
    }
    if (!EntryList)
    {
        UE_LOG(LogStageRunMenu, Warning, TEXT("[AddEntry] %s has no EntryList for \"%s\""), *GetName(),
               *Label.ToString());
        return nullptr;
    }
    APlayerController* Owner = GetOwningPlayerController();
    // The owning player controller creates the row when there is one; otherwise the menu itself
    // stands in as the creator.
    UStageRunListEntryWidget* Entry = Cast<UStageRunListEntryWidget>(
        CreateWidgetOfClass(Owner ? static_cast<UObject*>(Owner) : this, Class, NAME_None, this));
    if (!Entry)
    {
        UE_LOG(LogStageRunMenu, Warning, TEXT("[AddEntry] %s: %s made no entry"), *GetName(), *Class->GetName());
        return nullptr;
    }
    UPanelSlot* EntrySlot = EntryList->AddChild(Entry);
    Entry->SetEntry(Label, Detail);
    // Padding exists only on box slots; in another kind of panel the row keeps that panel's own
    // spacing.
    if (UBoxSlot* Box = Cast<UBoxSlot>(EntrySlot))
    {
        Box->SetPadding(ChoicePadding);
    }
    // The click lambda captures this index for good, so rows must not be removed from or reordered
    // in EntryWidgets while they can be clicked: a later row would then report the wrong choice.
    // With three choices at 0, 1 and 2, the back row gets 3.
    const int32 Index = EntryWidgets.Add(Entry);
    // The lambda is stored in the row, so it holds the menu weakly and does nothing if the menu is
    // gone when the click arrives.
    TWeakObjectPtr<UStageRunMenuWidget> WeakThis(this);
    Entry->OnEntryClicked.AddLambda(
        [WeakThis, Index]
        {
            if (UStageRunMenuWidget* Self = WeakThis.Get())
            {
                Self->HandleEntryClicked(Index);
            }
        });
    return Entry;
}

void UStageRunMenuWidget::AddBackEntry()
{
    if (!bAddBackEntry)
    {
        return;
    }
    UClass* BackClass = BackEntryWidgetClass.Get();
    const bool bBackClassUsable = BackClass && BackClass->IsChildOf(UStageRunListEntryWidget::StaticClass());
    // An unset or unsuitable back class falls back to the ordinary entry class. The index is
    // recorded only when a row was really made, since a failed AddEntry leaves the last element
    // pointing at a normal choice.
    if (AddEntry(bBackClassUsable ? BackEntryWidgetClass : EntryWidgetClass, BackLabel, FText::GetEmpty()))
    {
        BackEntryIndex = EntryWidgets.Num() - 1;
    }
}

void UStageRunMenuWidget::SetTitle(const FText& Text)
{
    if (TitleText)
    {
        TitleText->SetText(Text);
    }
}

void UStageRunMenuWidget::SetInfoText(const FText& Text)
{
    if (InfoText)
    {
        InfoText->SetText(Text);
    }
}

void UStageRunMenuWidget::CloseMenu()
{
    // The back row and the return action both lead here; the flag keeps a second request from
    // starting another close and another OnMenuClosed.
    if (bClosing)
    {
        return;
    }
    bClosing = true;
    // A false result means there is no animation to wait for, so the close is finished at once. On
    // true, FinishClose is not called here and has to follow when the animation is done.
    if (!PlayCloseAnimation())
    {
        FinishClose();
    }
}

void UStageRunMenuWidget::FinishClose()
{
    // The menu leaves the navigation first and listeners hear of it afterwards, so what they
    // restore, such as the input mode, is set after ReturnToParent has run.
    ReturnToParent(false, 0);
    OnMenuClosed.Broadcast();
}

void UStageRunMenuWidget::HandleEntryClicked(int32 Index)
{
    // A blocked back action also blocks the ordinary choices, not just the back row.
    if (bClosing || IsBackBlocked())
    {
        return;
    }
    // Handled before OnEntryChosen, so subclasses are not handed the back row as if it were a
    // choice.
    if (Index == BackEntryIndex)
    {
        PlayUISound(EUISound::Back);
        CloseMenu();
        return;
    }
    OnEntryChosen(Index);
}

int32 UStageRunMenuWidget::GetEntryIndex(const UUINavComponent* Component) const
{
    for (int32 Index = 0; Index < EntryWidgets.Num(); ++Index)
    {
        if (EntryWidgets[Index] == Component)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

void UStageRunMenuWidget::HandleEntryFocused(UStageRunListEntryWidget* Entry)
{
    // Covers the first focus reported by a row itself. Once a first focus has been recorded,
    // scrolling is left to OnNavigate, so one move is not scrolled twice.
    if (!bHadFirstFocus)
    {
        ScrollEntryIntoView(nullptr, Entry);
    }
}

UUINavComponent* UStageRunMenuWidget::GetInitialFocusComponent()
{
    for (UStageRunListEntryWidget* Entry : EntryWidgets)
    {
        // Destroyed and disabled rows are passed over: with rows 0 and 1 disabled, focus starts on
        // row 2. If no row qualifies, the base class decides.
        if (IsValid(Entry) && Entry->GetIsEnabled())
        {
            return Entry;
        }
    }
    return Super::GetInitialFocusComponent();
}

void UStageRunMenuWidget::OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent)
{
    Super::OnNavigate_Implementation(FromComponent, ToComponent);
    ScrollEntryIntoView(FromComponent, ToComponent);
}

void UStageRunMenuWidget::OnSelect_Implementation(UUINavComponent* Component)
{
    // The entry's own click (its button) routes the activation; a select sound only when a
    // subclass names one.
    PlayUISound(GetSelectSound(Component));
}

void UStageRunMenuWidget::OnReturn_Implementation()
{
    if (IsBackBlocked() || bClosing)
    {
        return;
    }
    PlayUISound(EUISound::Back);
    CloseMenu();
}

UScrollBox* UStageRunMenuWidget::FindEntryScrollBox() const
{
    // Climbs from the list through its parents to the nearest scroll box; in the default tree that
    // is EntryScroll, one step up. A missing EntryList ends the loop at once with null.
    for (UWidget* Widget = EntryList; Widget; Widget = Widget->GetParent())
    {
        if (UScrollBox* Box = Cast<UScrollBox>(Widget))
        {
            return Box;
        }
    }
    return nullptr;
}

void UStageRunMenuWidget::ScrollEntryIntoView(UUINavComponent* FromComponent, UUINavComponent* ToComponent)
{
    if (!ToComponent)
    {
        return;
    }
    UScrollBox* Box = FindEntryScrollBox();
    if (!Box)
    {
        return;
    }
    // No previous component marks a first focus, which jumps to the row without animation; moves
    // between rows scroll smoothly.
    const bool bFirstFocus = !FromComponent;
    Box->ScrollWidgetIntoView(ToComponent, !bFirstFocus, EntryScrollDestination, EntryScrollPadding);
    UWorld* World = GetWorld();
    // Only the very first focus goes on to arm the timer. A move between rows leaves
    // bHadFirstFocus as it was, while a first focus without a world still sets it but gets no
    // second scroll.
    if (!bFirstFocus || bHadFirstFocus || !World)
    {
        bHadFirstFocus = bHadFirstFocus || bFirstFocus;
        return;
    }
    bHadFirstFocus = true;
    // The list may not be laid out yet on the first frame: scroll once more on the next one.
    TWeakObjectPtr<UStageRunMenuWidget> WeakThis(this);
    // Menu, box and target can each be destroyed before the next tick, so the callback holds all
    // three weakly and checks them again.
    TWeakObjectPtr<UScrollBox> WeakBox(Box);
    TWeakObjectPtr<UUINavComponent> WeakTarget(ToComponent);
    // The handle is kept so that NativeDestruct can cancel the callback.
    FirstFocusScrollTimer = World->GetTimerManager().SetTimerForNextTick(
        [WeakThis, WeakBox, WeakTarget]
        {
            UStageRunMenuWidget* Self = WeakThis.Get();
            UScrollBox* ScrollBox = WeakBox.Get();
            UUINavComponent* Target = WeakTarget.Get();
            // If focus has moved on in the meantime the repeat is skipped; it would pull the list
            // back to a row the player has left.
            if (Self && ScrollBox && Target && Self->GetCurrentComponent() == Target)
            {
                ScrollBox->ScrollWidgetIntoView(Target, false, Self->EntryScrollDestination,
                                                Self->EntryScrollPadding);
            }
        });
}
