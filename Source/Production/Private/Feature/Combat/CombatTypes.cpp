#include "Feature/Combat/CombatTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EHitDirection, "/Script/Production")
{
    Enum.Value(EHitDirection::None, "None");
    Enum.Value(EHitDirection::FrontRight, "FrontRight");
    Enum.Value(EHitDirection::FrontLeft, "FrontLeft");
    Enum.Value(EHitDirection::BackRight, "BackRight");
    Enum.Value(EHitDirection::BackLeft, "BackLeft");
    Enum.Value(EHitDirection::Left, "Left");
    Enum.Value(EHitDirection::Right, "Right");
}

IMPLEMENT_STRUCT(DamageProperty, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, HitDirection, Edit);
    REFLECT_PROPERTY(Struct, DamageDirection, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideDamageDirection, Edit);
    REFLECT_PROPERTY(Struct, OverrideDamageDirection, Edit);
}
