// UDebugUILevelSettings: the test maps the developer level-select screen offers, in three groups.
// Each entry has the label shown in the list and the map's path (its long package path,
// possibly followed by a dot and the object name).
#pragma once

#include "CoreMinimal.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/Class.h"
#include "UObject/ObjectMacros.h"

struct PRODUCTION_API DebugUILevel
{
    DECLARE_STRUCT(DebugUILevel)
    FString Label;
    // The map's file path, e.g. "/Game/Maps/Test/Arena.Arena".
    FString Map;
};

enum class EDebugUILevelGroup : uint8
{
    EnemyRoom = 0,
    BossRoom = 1,
    TestFeatureRoom = 2,
};
DECLARE_ENUM(EDebugUILevelGroup)

class PRODUCTION_API UDebugUILevelSettings : public UDeveloperSettings
{
    DECLARE_CLASS(UDebugUILevelSettings, UDeveloperSettings)
public:
    // The entries of a group; EnemyRoom and unknown values give EnemyRooms.
    const TArray<DebugUILevel>& GetLevels(EDebugUILevelGroup Group) const;

    TArray<DebugUILevel> EnemyRooms;
    TArray<DebugUILevel> BossRooms;
    TArray<DebugUILevel> TestFeatureRooms;
};
