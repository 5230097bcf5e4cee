/*
 * Registers the player's data-table row structs with the reflection system, so that their fields
 * can be edited in the editor and reached by name from Blueprints. The registrations hold no logic
 * or default values; code such as UPlayerStatProgressionComponent::LoadStatProgression reads the
 * rows directly through the struct fields.
 */
#include "Feature/Player/PlayerDataRows.h"

#include "UObject/Reflection.h"

namespace
{
// Without CPF_BlueprintReadOnly, CPF_BlueprintVisible lets Blueprints write these fields as well
// as read them.
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(QiDataTable, "/Script/Production")
{
    // LoadStatProgression takes this as the base maximum Qi, before upgrade steps and the
    // temporary bonus are added.
    REFLECT_PROPERTY(Struct, MaxQiBarDefault, Edit);
    REFLECT_PROPERTY(Struct, CrackedBarRecovery, Edit);
    REFLECT_PROPERTY(Struct, CriticalCrackedBarRecovery, Edit);
    REFLECT_PROPERTY(Struct, AdditionalQiByKilling, Edit);
}

IMPLEMENT_STRUCT(QuickShotDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Properties, Edit);
}

IMPLEMENT_STRUCT(IronGuardProperties, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ParryWindow, Edit);
    REFLECT_PROPERTY(Struct, PerfectParryWindow, Edit);
    REFLECT_PROPERTY(Struct, BlockForcePushBackNormal, Edit);
    REFLECT_PROPERTY(Struct, BlockForcePushBackHeavy, Edit);
    REFLECT_PROPERTY(Struct, BlockForcePushBackKnockDown, Edit);
    REFLECT_PROPERTY(Struct, ParryForcePushBackNormal, Edit);
    REFLECT_PROPERTY(Struct, ParryForcePushBackHeavy, Edit);
    REFLECT_PROPERTY(Struct, ParryForcePushBackKnockDown, Edit);
    REFLECT_PROPERTY(Struct, DeflectForcePushBackNormal, Edit);
    REFLECT_PROPERTY(Struct, DeflectForcePushBackHeavy, Edit);
    REFLECT_PROPERTY(Struct, DeflectForcePushBackKnockDown, Edit);
    REFLECT_PROPERTY(Struct, DeflectedGuardDamage, Edit);
    REFLECT_PROPERTY(Struct, GuardDownDelayAfterActionReleased, Edit);
    REFLECT_PROPERTY(Struct, MaxBlockCount, Edit);
    REFLECT_PROPERTY(Struct, BlockCountResetDelay, Edit);
}

IMPLEMENT_STRUCT(IronGuardDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Properties, Edit);
}
