/*
 * Registers the enums and structs that describe a filter and how it is stored. A FilterRequest
 * pairs a requester with a filter, a FilterList holds the requests of one channel, and
 * FilterChannelMap finds that list by channel tag.
 */
#include "Feature/GameCore/FilterTypes.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EFilterVariableID, "/Script/Production")
{
    // Blueprint and saved data refer to these text names, so they must stay paired with their
    // enumerators.
    Enum.Value(EFilterVariableID::Damage, "Damage");
    Enum.Value(EFilterVariableID::CombatPower, "CombatPower");
}

IMPLEMENT_ENUM(EMathOperation, "/Script/Production")
{
    Enum.Value(EMathOperation::Additive, "Additive");
    Enum.Value(EMathOperation::Subtractive, "Subtractive");
    Enum.Value(EMathOperation::Multiplicative, "Multiplicative");
    Enum.Value(EMathOperation::Divisive, "Divisive");
}

IMPLEMENT_ENUM(EFilterOverrideMode, "/Script/Production")
{
    Enum.Value(EFilterOverrideMode::None, "None");
    Enum.Value(EFilterOverrideMode::OverrideIfGreater, "OverrideIfGreater");
    Enum.Value(EFilterOverrideMode::ForceOverride, "ForceOverride");
}

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(FilterDataContent, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Value, Edit);
    REFLECT_PROPERTY(Struct, MathOperation, Edit);
    REFLECT_PROPERTY(Struct, OverrideMode, Edit);
}

IMPLEMENT_STRUCT(FilterContainer, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, FilterVariableID, Edit);
    REFLECT_PROPERTY(Struct, FilterData, Edit);
}

IMPLEMENT_STRUCT(FilterRequest, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Requester, Edit);
    REFLECT_PROPERTY(Struct, Filter, Edit);
}

// Unreal properties can't use an array directly as a map value, so this struct wraps the array for
// FilterChannelMap.
IMPLEMENT_STRUCT(FilterList, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Filters, Edit);
}

IMPLEMENT_STRUCT(FilterBaseVariable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, FilterChannels, Edit);
    REFLECT_PROPERTY(Struct, FilterChannelMap, Edit);
}

// Only Value is listed because the channel fields it inherits are registered with
// FilterBaseVariable.
IMPLEMENT_STRUCT(FilterIntegerVariable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Value, Edit);
}
