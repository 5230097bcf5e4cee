/*
 * Registers the hit stop configuration structs with reflection: a curve with an optional enemy
 * curve, a default with overrides by damage outcome, and a tagged table row.
 */
#include "Feature/HitModel/HitStopConfig.h"

#include "UObject/Reflection.h"

namespace
{
// Properties registered with these flags can be edited in the details panel and reached from
// Blueprint.
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(HitStopCurveConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Curve, Edit);
    REFLECT_PROPERTY(Struct, bUseEnemyCurve, Edit);
    REFLECT_PROPERTY(Struct, EnemyCurve, Edit);
}

IMPLEMENT_STRUCT(HitStopConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, IgnoredDamageResolveFlags, Edit);
    REFLECT_PROPERTY(Struct, DefaultCurveConfig, Edit);
    REFLECT_PROPERTY(Struct, CurveConfigDamageResolveOverride, Edit);
}

IMPLEMENT_STRUCT(HitStopConfigTableRow, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ConfigTag, Edit);
}
