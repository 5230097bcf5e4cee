/*
 * Registers the abstract content widget and replaces its content on request.
 */
#include "Components/ContentWidget.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UContentWidget, "/Script/UMG", CLASS_Abstract)
{
    REFLECT_FUNCTION(Class, SetContent, {"Content"});
    REFLECT_FUNCTION(Class, GetContent);
}

UPanelSlot* UContentWidget::SetContent(UWidget* Content)
{
    // Must come first, because AddChild refuses a second child in a single-child panel.
    ClearChildren();
    return Content ? AddChild(Content) : nullptr;
}
