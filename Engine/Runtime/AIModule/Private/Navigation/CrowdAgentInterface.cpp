/*
 * Registers UCrowdAgentInterface with reflection, with an empty member list.
 */
#include "Navigation/CrowdAgentInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCrowdAgentInterface, "/Script/AIModule") {}
