/*
 * Registers the state machine class and gives its active state as a UFSMStateNodeBase, null when
 * the cast fails.
 */
#include "Feature/StateMachine/FSMStateMachineBase.h"

#include "Feature/StateMachine/FSMStateNodeBase.h"
#include "Instance/SMStateInstance_Base.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMStateMachineBase, "/Script/Production") {}

UFSMStateNodeBase* UFSMStateMachineBase::GetActiveStateNode() const
{
    return Cast<UFSMStateNodeBase>(GetSingleActiveStateInstance(false));
}
