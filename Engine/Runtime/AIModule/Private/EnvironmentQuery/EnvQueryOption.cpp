/*
 * Exposes one option of a query: a generator and the tests run on its items, both as instanced
 * objects.
 */
#include "EnvironmentQuery/EnvQueryOption.h"

#include "EnvironmentQuery/EnvQueryGenerator.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQueryOption, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, Generator, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, Tests, CPF_InstancedReference);
}
