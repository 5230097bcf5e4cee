#include "Feature/GameCore/Types/StatusEffectTypes.h"

#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_ENUM(EStatusEffectProfilePolicy, "/Script/Production")
{
    Enum.Value(EStatusEffectProfilePolicy::Default, "Default");
    Enum.Value(EStatusEffectProfilePolicy::ProfileTag, "ProfileTag");
    Enum.Value(EStatusEffectProfilePolicy::Custom, "Custom");
}

IMPLEMENT_STRUCT(StatusEffectActivationData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TypeTag, Flags);
    REFLECT_PROPERTY(Struct, ActiveDuration, Flags);
    REFLECT_PROPERTY(Struct, BuildUpDamage, Flags);
    REFLECT_PROPERTY(Struct, ProfilePolicy, Flags);
    REFLECT_PROPERTY(Struct, ProfileTag, Flags);
    REFLECT_PROPERTY(Struct, CooldownDuration, Flags);
}

IMPLEMENT_STRUCT(StatusEffectApplicationData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bForceActivate, Flags);
}

IMPLEMENT_STRUCT(StatusEffectProfileData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ProfileTag, Flags);
    REFLECT_PROPERTY(Struct, ActiveDuration, Flags);
    REFLECT_PROPERTY(Struct, DurationMultiplier, Flags);
    REFLECT_PROPERTY(Struct, CooldownDuration, Flags);
}

IMPLEMENT_STRUCT(StatusEffectCharacterDataItem, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ProfileTag, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(StatusEffectCharacterData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Items, CPF_Edit | CPF_BlueprintVisible);
}
