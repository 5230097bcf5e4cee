/*
 * Finds a widget animation by scanning the object properties of the widget's class, then asking
 * FindAnimationByName.
 */
#include "Feature/MenuBase/WidgetAnimationByName.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/UserWidget.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

UWidgetAnimation* FindWidgetAnimationByName(UUserWidget* Widget, FName Name)
{
    if (!Widget || Name.IsNone())
    {
        return nullptr;
    }
    for (FProperty* Property : Widget->GetClass()->GetPropertyLink())
    {
        const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property);
        if (ObjectProperty && ObjectProperty->GetFName() == Name)
        {
            // The first property with this name decides: if it holds no UWidgetAnimation the
            // result is null, and the fallback below is not tried.
            return Cast<UWidgetAnimation>(ObjectProperty->GetObjectPropertyValue_InContainer(Widget));
        }
    }
    return Widget->FindAnimationByName(Name);
}
