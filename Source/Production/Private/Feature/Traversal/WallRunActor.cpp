/*
 * Exposes per-wall settings that traversal components read from the actor they hit: whether wall
 * jumps are allowed, and which side a one-sided wall run uses.
 */
#include "Feature/Traversal/WallRunActor.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AWallRunActor, "/Script/Production")
{
    // Blueprint graphs may read these settings but not write them.
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    REFLECT_PROPERTY(Class, bCanWallJump, Edit);
    REFLECT_PROPERTY(Class, bOneSideWallRun, Edit);
    REFLECT_PROPERTY(Class, bRightDirection, Edit);
    REFLECT_FUNCTION(Class, IsOneSideWallRun, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsRightDirection, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

AWallRunActor::AWallRunActor() = default;
