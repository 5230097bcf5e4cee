/*
 * Registers the post-process component's properties with the reflection system, so they can be
 * found by name.
 */
#include "Components/PostProcessComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPostProcessComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Settings);
    REFLECT_PROPERTY(Class, BlendWeight);
    REFLECT_PROPERTY(Class, Priority);
    REFLECT_PROPERTY(Class, bEnabled);
    REFLECT_PROPERTY(Class, bUnbound);
}
