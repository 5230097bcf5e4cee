#include "Feature/Player/Controller/Widget/CodexTooltipHUD.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCodexTooltipHUD, "/Script/Production")
{
    REFLECT_FUNCTION(Class, SetShowInGameSetting, {"bShow"}, FUNC_BlueprintCallable);
}
