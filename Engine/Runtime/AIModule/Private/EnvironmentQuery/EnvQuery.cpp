/*
 * Exposes a query's list of options, held as instanced objects.
 */
#include "EnvironmentQuery/EnvQuery.h"

#include "EnvironmentQuery/EnvQueryOption.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQuery, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, Options, CPF_InstancedReference);
}
