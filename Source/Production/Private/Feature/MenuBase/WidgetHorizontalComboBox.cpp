/*
 * Shows one text out of a list and lets buttons or left and right navigation move the choice by
 * one place. Each input ends in Step, which clamps SelectedIndex to the list; SetSelectedIndex
 * does the same for a direct choice. Both hand the index to RefreshDisplay, the one place that
 * writes the text block and broadcasts OnDropboxSelected. Fill the list before choosing an index,
 * because an empty list makes each of these calls do nothing.
 */
#include "Feature/MenuBase/WidgetHorizontalComboBox.h"

#include "Components/Border.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "UINavCustomNavigation.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetHorizontalComboBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnDropboxSelected, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, ChangeLeft);
    REFLECT_PROPERTY(Class, ChangeRight);
    REFLECT_PROPERTY(Class, DisplayTextBlock);
    REFLECT_PROPERTY(Class, BorderWidget);
    REFLECT_PROPERTY(Class, DisplayingText, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetSelectedIndex, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetSelectedIndex, {TEXT("Index")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetComboBoxTexts, {TEXT("DropBoxTexts")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnClickChangeLeft, {});
    REFLECT_FUNCTION(Class, OnClickChangeRight, {});
}

void UWidgetHorizontalComboBox::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (BorderWidget)
    {
        FUINavCustomNavigation::SetNavigationRuleCustom(
            BorderWidget, EUINavigation::Left,
            FCustomWidgetNavigationDelegate::CreateUObject(
                this, &UWidgetHorizontalComboBox::OnNavigationChangeLeft));
        FUINavCustomNavigation::SetNavigationRuleCustom(
            BorderWidget, EUINavigation::Right,
            FCustomWidgetNavigationDelegate::CreateUObject(
                this, &UWidgetHorizontalComboBox::OnNavigationChangeRight));
    }
    if (ChangeLeft)
    {
        // AddUniqueDynamic keeps one binding per handler, so a click moves one step.
        ChangeLeft->OnClicked.AddUniqueDynamic(this, &UWidgetHorizontalComboBox::OnClickChangeLeft);
    }
    if (ChangeRight)
    {
        ChangeRight->OnClicked.AddUniqueDynamic(this, &UWidgetHorizontalComboBox::OnClickChangeRight);
    }
}

void UWidgetHorizontalComboBox::NativeConstruct()
{
    Super::NativeConstruct();
    // Construction also broadcasts OnDropboxSelected when SelectedIndex is in range, so listeners
    // bound by then hear of the starting choice.
    RefreshDisplay(SelectedIndex);
}

void UWidgetHorizontalComboBox::SetSelectedIndex(int32 Index)
{
    // With no texts the upper bound below would be -1, which is not a valid index.
    if (DisplayingText.IsEmpty())
    {
        return;
    }
    // With three texts, 7 becomes 2 and -4 becomes 0.
    SelectedIndex = FMath::Clamp(Index, 0, DisplayingText.Num() - 1);
    RefreshDisplay(SelectedIndex);
}

void UWidgetHorizontalComboBox::SetComboBoxTexts(const TArray<FText>& DropBoxTexts)
{
    // Replaces the list only; the shown text changes at the next SetSelectedIndex, step or
    // construction.
    DisplayingText = DropBoxTexts;
}

void UWidgetHorizontalComboBox::OnClickChangeLeft()
{
    Step(-1);
}

void UWidgetHorizontalComboBox::OnClickChangeRight()
{
    Step(1);
}

void UWidgetHorizontalComboBox::OnNavigationChangeLeft(EUINavigation UINavigation)
{
    (void)UINavigation;
    Step(-1);
}

void UWidgetHorizontalComboBox::OnNavigationChangeRight(EUINavigation UINavigation)
{
    (void)UINavigation;
    Step(1);
}

void UWidgetHorizontalComboBox::Step(int32 Delta)
{
    if (DisplayingText.IsEmpty())
    {
        return;
    }
    // Only the sign of Delta counts, and the ends do not wrap. With three texts and index 2, a
    // step right gives min(3, 2) = 2, and the unchanged index is still broadcast.
    SelectedIndex = Delta < 0 ? FMath::Max(SelectedIndex - 1, 0)
                              : FMath::Min(SelectedIndex + 1, DisplayingText.Num() - 1);
    RefreshDisplay(SelectedIndex);
}

void UWidgetHorizontalComboBox::RefreshDisplay(int32 Index)
{
    if (DisplayingText.IsEmpty() || Index < 0 || Index >= DisplayingText.Num())
    {
        return;
    }
    if (DisplayTextBlock)
    {
        DisplayTextBlock->SetText(DisplayingText[Index]);
    }
    OnDropboxSelected.Broadcast(this, Index);
}
