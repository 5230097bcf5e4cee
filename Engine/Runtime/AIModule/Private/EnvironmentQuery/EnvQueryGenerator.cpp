/*
 * Registers the abstract base class for query generators.
 */
#include "EnvironmentQuery/EnvQueryGenerator.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQueryGenerator, "/Script/AIModule", CLASS_Abstract) {}
