/*
 * Connects the bar's back and reset category buttons to their handlers when the widget is
 * initialized.
 */
#include "Feature/MenuBase/ActionBarWidget.h"

#include "Components/Button.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UActionBarWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Back_Button);
    REFLECT_PROPERTY(Class, Reset_Category_Button);
    REFLECT_FUNCTION(Class, HandleBackClicked, {});
    REFLECT_FUNCTION(Class, HandleResetCategoryClicked, {});
}

void UActionBarWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    // Either button may be absent and is then left unbound. AddUniqueDynamic keeps the same
    // handler from being bound twice.
    if (Back_Button)
    {
        Back_Button->OnClicked.AddUniqueDynamic(this, &UActionBarWidget::HandleBackClicked);
    }
    if (Reset_Category_Button)
    {
        Reset_Category_Button->OnClicked.AddUniqueDynamic(this,
                                                          &UActionBarWidget::HandleResetCategoryClicked);
    }
}
