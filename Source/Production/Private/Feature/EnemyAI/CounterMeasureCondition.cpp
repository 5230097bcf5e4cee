/*
 * Registers the condition's settings, all editable and visible to Blueprints: a check period, a
 * damage count, resolve flags, a super armor switch and hit tag matching.
 */
#include "Feature/EnemyAI/CounterMeasureCondition.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(CounterMeasureCondition, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, CheckPeriod, Edit);
    REFLECT_PROPERTY(Struct, ReceivingDamageCount, Edit);
    REFLECT_PROPERTY(Struct, DamageResolveFlags, Edit);
    REFLECT_PROPERTY(Struct, bShouldNegateIfInSuperArmor, Edit);
    REFLECT_PROPERTY(Struct, bCheckHitTags, Edit);
    REFLECT_PROPERTY(Struct, HitTags, Edit);
}
