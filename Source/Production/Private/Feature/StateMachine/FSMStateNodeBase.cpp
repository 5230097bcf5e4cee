#include "Feature/StateMachine/FSMStateNodeBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMStateNodeBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DefendFlag, CPF_Edit | CPF_BlueprintVisible);
}
