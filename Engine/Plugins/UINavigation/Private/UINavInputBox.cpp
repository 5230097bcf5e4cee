/*
 * Collects the navigation buttons in the widget's tree at initialisation and records which of them
 * awaits a key. The index given to ListenForKey is a position in that list, so it is refused until
 * the list has been filled.
 */
#include "UINavInputBox.h"

#include "Blueprint/WidgetTree.h"
#include "UINavComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUINavInputBox, "/Script/UINavigation")
{
    REFLECT_PROPERTY(Class, InputButtons, CPF_Transient);
    REFLECT_FUNCTION(Class, IsWaitingForKey);
}

void UUINavInputBox::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    InputButtons.Reset();
    if (WidgetTree)
    {
        WidgetTree->ForEachWidget(
            [this](UWidget* Widget)
            {
                if (UUINavComponent* Button = Cast<UUINavComponent>(Widget))
                {
                    InputButtons.Add(Button);
                }
            });
    }
}

// Visible buttons are tried in the order the tree walk found them; null means none qualifies.
UUINavComponent* UUINavInputBox::GetFirstVisibleInputButton() const
{
    for (UUINavComponent* Button : InputButtons)
    {
        if (IsValid(Button) && Button->IsVisible())
        {
            return Button;
        }
    }
    return nullptr;
}

// A refused index leaves an earlier wait unchanged.
bool UUINavInputBox::ListenForKey(int32 InputButtonIndex)
{
    if (!InputButtons.IsValidIndex(InputButtonIndex))
    {
        return false;
    }
    AwaitingIndex = InputButtonIndex;
    return true;
}
