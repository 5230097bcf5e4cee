#include "Feature/StateMachine/PerfectDodgeCollisionComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPerfectDodgeCollisionComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsActive, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WindowType, CPF_BlueprintVisible);
}
