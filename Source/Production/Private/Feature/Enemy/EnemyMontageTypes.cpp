#include "Feature/Enemy/EnemyMontageTypes.h"

#include "Animation/AnimMontage.h"
#include "Data/CurveFloat.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(PushBackVelocity, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, PushBackDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PushBackDistanceCurve, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(AnimMontageWithPushBackVelocity, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AnimationMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bIsOverridePushBackDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PushBackVelocity, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(AnimMontageName, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Name, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MontageWithPushBackVelocity, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(AnimMontageNameWithProjectileReacting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ProjectileMontageWithPushBackVelocity, CPF_Edit | CPF_BlueprintVisible);
}
