#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ECombatRoomState, "/Script/Production")
{
    Enum.Value(ECombatRoomState::None, "None");
    Enum.Value(ECombatRoomState::StartCombatRoom, "StartCombatRoom");
    Enum.Value(ECombatRoomState::EndWave, "EndWave");
    Enum.Value(ECombatRoomState::EndCombatRoom, "EndCombatRoom");
}

IMPLEMENT_ENUM(EStalkerSpawnPolicy, "/Script/Production")
{
    Enum.Value(EStalkerSpawnPolicy::NoSpawn, "NoSpawn");
    Enum.Value(EStalkerSpawnPolicy::CanSpawn, "CanSpawn");
    Enum.Value(EStalkerSpawnPolicy::ForceSpawn, "ForceSpawn");
}

IMPLEMENT_STRUCT(Wave, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SpawnParameters, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, SpawnDelay, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(CombatRoomData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, WaveList, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bIsBossCombatRoom, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, BossID, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ExpMultiplier, CPF_Edit | CPF_BlueprintVisible);
}
