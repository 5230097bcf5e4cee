/*
 * Registers two properties that can be edited and read by Blueprints, and turns the actor's tick
 * off.
 */
#include "Feature/WorldObject/AnimShowcaseDirector.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AAnimShowcaseDirector, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EngagementRadius, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bEnableRootMotion, CPF_Edit | CPF_BlueprintVisible);
}

AAnimShowcaseDirector::AAnimShowcaseDirector()
{
    PrimaryActorTick.bCanEverTick = false;
}
