/*
 * Registers a parameter collection's scalar and vector maps with the reflection system.
 */
#include "Materials/MaterialParameterCollection.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMaterialParameterCollection, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, ScalarParameters);
    REFLECT_PROPERTY(Class, VectorParameters);
}
