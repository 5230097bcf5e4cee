/*
 * Registers the service class and makes its TargetLocation property editable.
 */
#include "Feature/EnemyBehavior/Service/BTSGetEQSLocation.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTSGetEQSLocation, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TargetLocation, CPF_Edit);
}
