/*
 * Drives a tab button's look from two flags, selected and hovered, and passes its clicks on to
 * listeners. Both setters store their flag before the label is restyled from the two together.
 * Background and icon follow the selection alone.
 */
#include "Feature/MenuBase/OptionTabButtonWidget.h"

#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Feature/GameCore/ModuleConstants.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UOptionTabButtonWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HoverTextStyle, CPF_Edit);
    REFLECT_PROPERTY(Class, SelectBG);
    REFLECT_PROPERTY(Class, Text);
    REFLECT_PROPERTY(Class, Icon);
    REFLECT_FUNCTION(Class, HandleClicked, {});
    REFLECT_FUNCTION(Class, RefreshLabelStyle, {}, FUNC_BlueprintCallable);
}

void UOptionTabButtonWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (Button)
    {
        Button->OnClicked.AddUniqueDynamic(this, &UOptionTabButtonWidget::HandleClicked);
    }
}

void UOptionTabButtonWidget::NativeDestruct()
{
    // Only the hover is dropped; the selection stays, so a widget shown again keeps its selected
    // label.
    bIsHovered = false;
    RefreshLabelStyle();
    Super::NativeDestruct();
}

void UOptionTabButtonWidget::HandleClicked()
{
    OnTabClicked.Broadcast();
}

void UOptionTabButtonWidget::SetSelected(bool bSelected)
{
    bIsSelected = bSelected;
    if (SelectBG)
    {
        // The visible background takes no hits itself, so it cannot catch clicks meant for the
        // button.
        SelectBG->SetVisibility(bSelected ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
    }
    RefreshLabelStyle();
    if (Icon)
    {
        Icon->SetOpacity(bSelected ? 1.0f : 0.6f);
    }
}

void UOptionTabButtonWidget::SetHovered(bool bHovered)
{
    bIsHovered = bHovered;
    // With no hover style the label looks the same either way, so the text is not set again.
    if (!HoverTextStyle.IsEmpty())
    {
        RefreshLabelStyle();
    }
}

void UOptionTabButtonWidget::RefreshLabelStyle()
{
    if (!Text)
    {
        return;
    }
    // The style goes around the plain text; wrapping already styled text would add another tag on
    // each refresh.
    const FString Plain = Text->GetPlainText();
    // Selected outranks hovered. An empty result means the label is shown unstyled.
    const FString Style = bIsSelected ? ProductionConstants::OptionTabSelectedStyleTag
                          : bIsHovered ? HoverTextStyle
                                       : FString();
    if (Style.IsEmpty())
    {
        Text->SetText(FText::FromString(Plain));
        return;
    }
    Text->SetText(FText::FromString(ProductionConstants::WrapLinesInRichTextStyle(Plain, Style)));
}
