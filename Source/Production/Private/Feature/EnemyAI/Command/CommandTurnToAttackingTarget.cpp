/*
 * Exposes the turn command's settings to the editor through reflection; CPF_Edit is their only
 * flag, so they are not marked as visible to Blueprints.
 */
#include "Feature/EnemyAI/Command/CommandTurnToAttackingTarget.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandTurnToAttackingTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bSpecificWithGameplayTag, CPF_Edit);
    REFLECT_PROPERTY(Class, AnimationTag, CPF_Edit);
    REFLECT_PROPERTY(Class, bUseCustomAngles, CPF_Edit);
    REFLECT_PROPERTY(Class, AngleFrontLeft, CPF_Edit);
    REFLECT_PROPERTY(Class, AngleFrontRight, CPF_Edit);
    REFLECT_PROPERTY(Class, AngleBackLeft, CPF_Edit);
    REFLECT_PROPERTY(Class, AngleBackRight, CPF_Edit);
    REFLECT_PROPERTY(Class, bShowAngleDebug, CPF_Edit);
}
