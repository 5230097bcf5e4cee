/*
 * Registers UAISystem as a config class and reads the default sight channel from its class default
 * object.
 */
#include "AISystem.h"

#include "UObject/Class.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAISystem, "/Script/AIModule", CLASS_Config)
{
    REFLECT_PROPERTY(Class, DefaultSightCollisionChannel, CPF_Config);
}

ECollisionChannel UAISystem::GetDefaultSightCollisionChannel()
{
    return GetDefault<UAISystem>()->DefaultSightCollisionChannel;
}
