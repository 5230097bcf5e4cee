/*
 * Registers FSMNodeDescription with its name, category and description text for reflection.
 */
#include "Blueprint/SMNodeDescription.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMNodeDescription, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, Name);
    REFLECT_PROPERTY(Struct, Category);
    REFLECT_PROPERTY(Struct, Description);
}
