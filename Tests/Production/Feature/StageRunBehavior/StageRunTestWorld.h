// Test support of the stage-run suites: a game in a hub map with a stage catalogue, a run
// configuration, a skill catalogue with three charms of each rarity and a current main slot
// "Slot1", and access to the subsystem's run state.
#pragma once

#include "../GameCore/GameCoreTestSupport.h"
#include "../Skill/SkillTestSupport.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/StageRunTypes.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "GameplayTagContainer.h"
#include "Templates/UniquePtr.h"
#include "UObject/SoftObjectPtr.h"

class UPassiveSkillInfo;
class UProductionGameInstance;
class UStageDataAsset;
class UStageRunConfig;
class UStageShopCatalog;
class USkillManagerSubsystem;
class UWorld;

namespace StageRunTestTags
{
// Charms of the catalogue: PickA Common, PickB Rare, PickC Epic (weights 0.6, 0.3, 0.1 by
// default), PickD Common; Extra is a charm only a stage's pool names.
FGameplayTag PickA();
FGameplayTag PickB();
FGameplayTag PickC();
FGameplayTag PickD();
FGameplayTag Extra();
// Stages: Main (map StageRunTestWorld_Stage), Second (same map).
FGameplayTag Main();
FGameplayTag Second();
} // namespace StageRunTestTags

namespace StageRunTestMaps
{
// Both use the game's player controller (AControllerPlayerBase) and a level script that records
// OnArrivedAtHub in FStageRunTestWorld::ScriptEvents.
inline constexpr const TCHAR* Hub = TEXT("/Game/Maps/StageRunTestWorld_Hub");
inline constexpr const TCHAR* Stage = TEXT("/Game/Maps/StageRunTestWorld_Stage");
} // namespace StageRunTestMaps

TSoftObjectPtr<UWorld> StageRunTestMapRef(const TCHAR* Package);

// The game of the stage-run suites; Start() runs it in the hub.
class FStageRunTestWorld
{
public:
    FStageRunTestWorld();
    ~FStageRunTestWorld();
    FStageRunTestWorld(const FStageRunTestWorld&) = delete;
    FStageRunTestWorld& operator=(const FStageRunTestWorld&) = delete;

    bool Start();
    void Stop();

    // The live run state (counters set as the run would set them).
    StageRunState& LiveState();
    // The run state the side slot holds, or an empty one.
    StageRunState SavedRun() const;
    void WriteSideSlot(const StageRunState& State) const;
    StageRunProgressionData& Progression();
    USkillManagerSubsystem* Skills() const;
    // Makes an empty shop catalog the settings' ShopCatalog for the test and answers it.
    UStageShopCatalog* WithShopCatalog();
    // The level the game is about to open (empty when none).
    FString PendingTravel() const;
    // "script <Arrival> <clears>" for every OnArrivedAtHub a level script received.
    static TArray<FString>& ScriptEvents();

    FGameRuns Runs;
    FScopedSkillCatalogue SkillCatalogue;
    TUniquePtr<FScopedStageRunSlots> Slots;
    UProductionGameInstance* Game = nullptr;
    UStageRunSubsystem* StageRun = nullptr;
    UStageDataAsset* Catalogue = nullptr;
    UStageRunConfig* Config = nullptr;
    TMap<FGameplayTag, UPassiveSkillInfo*> Charms;

private:
    TSoftObjectPtr<UWorld> PreviousHub;
    TSoftObjectPtr<UStageDataAsset> PreviousStageData;
    TSoftObjectPtr<UStageShopCatalog> PreviousShopCatalog;
    bool bShopRegistered = false;
};
