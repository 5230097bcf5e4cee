/*
 * Gathers the input boxes found in the container's widget tree each time it is constructed.
 */
#include "UINavInputContainer.h"

#include "Blueprint/WidgetTree.h"
#include "UINavInputBox.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUINavInputContainer, "/Script/UINavigation")
{
    REFLECT_PROPERTY(Class, InputBoxes, CPF_Transient);
    REFLECT_FUNCTION(Class, GetOwningNavWidget);
}

UUINavWidget* UUINavInputContainer::GetOwningNavWidget() const
{
    return UUINavWidget::FindOwningNavWidget(this);
}

void UUINavInputContainer::NativeConstruct()
{
    // Emptied first so that constructing again does not list boxes twice. The list is complete
    // before the parent's NativeConstruct runs.
    InputBoxes.Reset();
    if (WidgetTree)
    {
        WidgetTree->ForEachWidget(
            [this](UWidget* Widget)
            {
                if (UUINavInputBox* Box = Cast<UUINavInputBox>(Widget))
                {
                    InputBoxes.Add(Box);
                }
            });
    }
    Super::NativeConstruct();
}
