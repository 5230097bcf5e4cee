#include "Feature/Execution/PlayerExecutionStrikeComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerExecutionStrikeComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, GetExecutionStrikeTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
