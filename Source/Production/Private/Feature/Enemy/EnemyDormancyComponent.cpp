#include "Feature/Enemy/EnemyDormancyComponent.h"

#include "Feature/EnemyAI/Command/CommandBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnemyDormancyComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, HandleCommand, {"Command"}, FUNC_BlueprintCallable);
}

void UEnemyDormancyComponent::HandleCommand(UCommandBase* Command)
{
    (void)Command;
    IdleTime = 0.0f;
    bIsDormant = false;
    ++WakeCount;
}
