#include "Feature/Player/Controller/Widget/WidgetPlayerHealthBar.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetPlayerHealthBar, "/Script/Production")
{
    REFLECT_FUNCTION(Class, SetShowLowHealthInGameSetting, {"bShow"}, FUNC_BlueprintCallable);
}
