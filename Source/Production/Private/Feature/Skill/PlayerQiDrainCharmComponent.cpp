#include "Feature/Skill/PlayerQiDrainCharmComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerQiDrainCharmComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnPlayerStateTypeChanged, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnSwordStateChanged, {"bInHand", "bSwordHidden"}, FUNC_BlueprintCallable);
}
