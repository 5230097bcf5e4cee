/*
 * Keeps the debug level lists as config properties, one array per group, and registers the group
 * enum and the entry struct for reflection.
 */
#include "Feature/Library/Debug/DebugUILevelSettings.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EDebugUILevelGroup, "/Script/Production")
{
    Enum.Value(EDebugUILevelGroup::EnemyRoom, "EnemyRoom");
    Enum.Value(EDebugUILevelGroup::BossRoom, "BossRoom");
    Enum.Value(EDebugUILevelGroup::TestFeatureRoom, "TestFeatureRoom");
}

IMPLEMENT_STRUCT(DebugUILevel, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Label, CPF_Edit);
    REFLECT_PROPERTY(Struct, Map, CPF_Edit);
}

IMPLEMENT_CLASS(UDebugUILevelSettings, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, EnemyRooms, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, BossRooms, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, TestFeatureRooms, CPF_Config | CPF_Edit);
}

// Returns a reference to the member array, so nothing is copied and the result must not outlive
// the settings object.
const TArray<DebugUILevel>& UDebugUILevelSettings::GetLevels(EDebugUILevelGroup Group) const
{
    switch (Group)
    {
    case EDebugUILevelGroup::BossRoom:
        return BossRooms;
    case EDebugUILevelGroup::TestFeatureRoom:
        return TestFeatureRooms;
    case EDebugUILevelGroup::EnemyRoom:
    // A value outside the enum shares the EnemyRoom result, so the function has an array to return
    // for any input.
    default:
        return EnemyRooms;
    }
}
