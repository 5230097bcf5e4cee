#include "Feature/EnemyBehavior/Task/BTTWaitFSMState.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTWaitFSMState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StateFlags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsInverse, CPF_Edit | CPF_BlueprintVisible);
}
