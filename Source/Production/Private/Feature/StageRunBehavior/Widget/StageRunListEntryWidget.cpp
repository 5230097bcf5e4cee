/*
 * Builds one row of a list and links it to its menu: texts come in through SetEntry, which fills
 * the row's widgets and then hands the same texts to a script event. Going the other way, a button
 * click leaves the row as an OnEntryClicked broadcast, while navigation focus is reported straight
 * to the owning UStageRunMenuWidget. Two free helpers at the end turn a texture or a flag into a
 * visibility state.
 */
#include "Feature/StageRunBehavior/Widget/StageRunListEntryWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Feature/StageRunBehavior/Widget/StageRunMenuWidget.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UStageRunListEntryWidget, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, LabelText);
    REFLECT_PROPERTY(Class, DetailText);
    REFLECT_FUNCTION(Class, SetEntry, {"Label", "Detail"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEntryUpdated, {"Label", "Detail"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, HandleNavButtonClicked);
}

void UStageRunListEntryWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // A tree that already has a root keeps it; the default column is built only for an empty tree.
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Root = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("StageRunEntryRoot")));
    Tree.RootWidget = Root;
    Root->AddChild(Tree.ConstructWidget<UButton>(UButton::StaticClass(), FName(TEXT("NavButton"))));
    Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("LabelText"))));
    Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("DetailText"))));
}

void UStageRunListEntryWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (NavButton)
    {
        NavButton->OnClicked.AddDynamic(this, &UStageRunListEntryWidget::HandleNavButtonClicked);
    }
}

void UStageRunListEntryWidget::SetEntry(const FText& Label, const FText& Detail)
{
    if (LabelText)
    {
        LabelText->SetText(Label);
    }
    else
    {
        // With no label widget the text goes to ComponentText, so the label is not lost.
        ComponentText = Label;
    }
    if (DetailText)
    {
        DetailText->SetText(Detail);
        // An empty detail collapses its line so it takes no space in the row; a later call with a
        // filled detail shows it again.
        SetVisibleOrCollapsed(DetailText, !Detail.IsEmpty());
    }
    // Raised last, so a script handler finds the native widgets already holding the new texts.
    OnEntryUpdated(Label, Detail);
}

void UStageRunListEntryWidget::OnEntryUpdated(const FText& Label, const FText& Detail)
{
    DispatchScriptEvent(this, TEXT("OnEntryUpdated"), Label, Detail);
}

void UStageRunListEntryWidget::HandleNavButtonClicked()
{
    OnEntryClicked.Broadcast();
}

void UStageRunListEntryWidget::OnNavigatedTo_Implementation()
{
    if (UStageRunMenuWidget* Menu = Cast<UStageRunMenuWidget>(GetOwningNavWidget()))
    {
        Menu->HandleEntryFocused(this);
    }
}

void SetImageOrCollapse(UImage* Image, UTexture2D* Texture)
{
    if (!Image)
    {
        return;
    }
    if (Texture)
    {
        Image->SetBrushFromTexture(Texture);
        // HitTestInvisible draws the image but lets clicks pass through to what lies behind it.
        Image->SetVisibility(ESlateVisibility::HitTestInvisible);
    }
    else
    {
        Image->SetVisibility(ESlateVisibility::Collapsed);
    }
}

void SetVisibleOrCollapsed(UWidget* Widget, bool bVisible, ESlateVisibility VisibleState)
{
    if (Widget)
    {
        Widget->SetVisibility(bVisible ? VisibleState : ESlateVisibility::Collapsed);
    }
}
