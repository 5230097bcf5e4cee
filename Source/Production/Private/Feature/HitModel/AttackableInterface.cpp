/*
 * Registers the interface through which UAttackTraceComponent::ReportHit notifies an attacker.
 */
#include "Feature/HitModel/AttackableInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAttackableInterface, "/Script/Production") {}
