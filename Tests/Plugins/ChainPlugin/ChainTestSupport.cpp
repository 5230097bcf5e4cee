/*
 * Registers both handlers by name with reflection, which dynamic delegates bind through.
 */
#include "ChainTestSupport.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UChainEventRecorder, "/Script/ChainPluginTests")
{
    REFLECT_FUNCTION(Class, HandleCollide, {"hits"});
    REFLECT_FUNCTION(Class, HandleSound, {"velocity"});
}
