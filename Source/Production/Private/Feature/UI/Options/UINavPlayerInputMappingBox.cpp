/*
 * Keeps the navigation selector lined up with the whole row instead of with a single input button.
 * The sideways distance between the two anchors becomes the selector's offset, recomputed on mouse
 * entry and on navigation to a button. Mouse entry also moves the focus to the row's first button.
 */
#include "Feature/UI/Options/UINavPlayerInputMappingBox.h"

#include "Components/HorizontalBox.h"
#include "UINavComponent.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUINavPlayerInputMappingBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HorizontalBox, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PaddingScale, CPF_Edit);
    REFLECT_FUNCTION(Class, OnSetFocus, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateSelectorOffset, {}, FUNC_BlueprintCallable);
}

namespace
{
// A widget is laid out once it lies somewhere other than the screen's origin.
bool IsLaidOut(const UWidget& Widget)
{
    // A widget that really lies at the origin also counts as not laid out.
    return !Widget.GetCachedGeometry().GetAbsolutePosition().IsZero();
}
} // namespace

bool UUINavPlayerInputMappingBox::UpdateSelectorOffset()
{
    UUINavWidget* NavWidget = OwnerNavWidget.Get();
    UUINavComponent* InputButton = GetFirstVisibleInputButton();
    // Positions mean nothing before layout, so false tells the caller to try again later.
    if (!NavWidget || !InputButton || !HorizontalBox || !IsLaidOut(*InputButton) ||
        !IsLaidOut(*HorizontalBox))
    {
        return false;
    }
    const FVector2D ButtonPoint = NavWidget->GetSelectorAnchor(InputButton);
    const FVector2D RowPoint = NavWidget->GetSelectorAnchor(HorizontalBox);
    // With the row's anchor at X 300 and the button's at X 500 the offset is -200. Y stays 0, so
    // the selector keeps the button's height.
    NavWidget->SetSelectorOffset(FVector2D(RowPoint.X - ButtonPoint.X, 0.0));
    NavWidget->UpdateSelectorLocation(InputButton);
    return true;
}

void UUINavPlayerInputMappingBox::OnSetFocus()
{
    UUINavComponent* First = InputButtons.IsEmpty() ? nullptr : InputButtons[0];
    if (!IsValid(First))
    {
        return;
    }
    UUINavWidget* NavWidget = OwnerNavWidget.Get();
    // Direct focus is the fallback when there is no navigation widget or it refuses the move.
    if (!NavWidget || !NavWidget->NavigateTo(First))
    {
        First->SetKeyboardFocus();
    }
}

void UUINavPlayerInputMappingBox::NativeOnMouseEnter(const FGeometry& InGeometry,
                                                     const FPointerEvent& InMouseEvent)
{
    Super::NativeOnMouseEnter(InGeometry, InMouseEvent);
    // The offset comes first, so the selector already has it when the focus moves.
    UpdateSelectorOffset();
    OnSetFocus();
}

void UUINavPlayerInputMappingBox::NativeOnInputButtonNavigatedTo(UUINavComponent* InputButton)
{
    UpdateSelectorOffset();
    Super::NativeOnInputButtonNavigatedTo(InputButton);
}
