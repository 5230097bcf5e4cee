#include "Animation/WidgetAnimation.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetAnimation, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, StartTime);
    REFLECT_PROPERTY(Class, EndTime);
    REFLECT_PROPERTY(Class, DisplayLabel);
    REFLECT_FUNCTION(Class, GetStartTime);
    REFLECT_FUNCTION(Class, GetEndTime);
}
