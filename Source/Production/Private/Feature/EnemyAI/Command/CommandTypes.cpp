/*
 * Registers the enums and structs that describe a command, both as it is sent and as it is held.
 * SendCommandParams is the editable form, with sender and target filters, while CommandData
 * carries the same name, priority, policy and parameters but is only visible to scripts.
 */
#include "Feature/EnemyAI/Command/CommandTypes.h"

#include "Feature/EnemyAI/Command/CommandParams.h"
#include "Feature/EnemyAI/Command/CommandTargetFilterBase.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ECommandPriority, "/Script/Production")
{
    Enum.Value(ECommandPriority::Normal, "Normal");
    Enum.Value(ECommandPriority::High, "High");
    Enum.Value(ECommandPriority::MAX, "MAX");
}

IMPLEMENT_ENUM(ENewCommandPolicy, "/Script/Production")
{
    Enum.Value(ENewCommandPolicy::AlwaysAllow, "AlwaysAllow");
    Enum.Value(ENewCommandPolicy::PreventLowerPriority, "PreventLowerPriority");
    Enum.Value(ENewCommandPolicy::PreventLowerOrEqualPriority, "PreventLowerOrEqualPriority");
}

IMPLEMENT_STRUCT(CommandData, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, CommandName, Visible);
    REFLECT_PROPERTY(Struct, CommandPriority, Visible);
    REFLECT_PROPERTY(Struct, NewCommandPolicy, Visible);
    REFLECT_PROPERTY(Struct, CommandParams, Visible);
}

IMPLEMENT_STRUCT(SendCommandParams, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    REFLECT_PROPERTY(Struct, CommandSender, Edit);
    REFLECT_PROPERTY(Struct, CommandName, Edit);
    REFLECT_PROPERTY(Struct, CommandPriority, Edit);
    REFLECT_PROPERTY(Struct, NewCommandPolicy, Edit);
    // Instanced references make the parameters and filters subobjects edited inline with the
    // struct, instead of links to shared assets.
    REFLECT_PROPERTY(Struct, CommandParams, Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, TargetFilters, Edit | CPF_InstancedReference);
}

// Registered without properties, so code that goes through reflection sees the type but none of
// its fields.
IMPLEMENT_STRUCT(CommandTargetArray, "/Script/Production") {}
