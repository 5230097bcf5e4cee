#include "Feature/Checkpoint/DeathTriggerBox.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ADeathTriggerBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bKillPlayer, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetKillPlayer, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
