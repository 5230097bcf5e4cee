#include "Feature/MenuBase/ActionBarWidget.h"

#include "Components/Button.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UActionBarWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Back_Button);
    REFLECT_FUNCTION(Class, HandleBackClicked, {});
}

void UActionBarWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (Back_Button)
    {
        Back_Button->OnClicked.AddUniqueDynamic(this, &UActionBarWidget::HandleBackClicked);
    }
}
