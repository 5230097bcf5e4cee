/*
 * Registers the notify state's rotation speed and pause flags as editable properties.
 */
#include "Feature/Enemy/Notify/NotifyStateFacingAttacker.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyStateFacingAttacker, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RotateSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PauseStateFlags, CPF_Edit | CPF_BlueprintVisible);
}
