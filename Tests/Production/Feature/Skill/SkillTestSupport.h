// Test support of the skill suites: a small skill catalogue put in the configuration for one
// test, and the tags of its skills.
#pragma once

#include "CoreMinimal.h"
#include "NativeGameplayTags.h"
#include "UObject/SoftObjectPtr.h"

class UDataAsset;
class UPlayerSkillData;
class UStageRunConfig;

namespace SkillTestTags
{
// Instant CheatDash (levels 0 to 2), ignite CheatBlaze (level 0), permanent passive CheatVigor,
// charms CheatEmber and CheatFrost; CheatUnknown is in no list of the catalogue.
UE_DECLARE_GAMEPLAY_TAG_EXTERN(Dash);
UE_DECLARE_GAMEPLAY_TAG_EXTERN(Blaze);
UE_DECLARE_GAMEPLAY_TAG_EXTERN(Vigor);
UE_DECLARE_GAMEPLAY_TAG_EXTERN(Ember);
UE_DECLARE_GAMEPLAY_TAG_EXTERN(Frost);
UE_DECLARE_GAMEPLAY_TAG_EXTERN(Unknown);
} // namespace SkillTestTags

// Makes the catalogue above the configured one until the end of the scope. Create it before the
// world starts: the world's skill manager reads the configuration when it starts.
class FScopedSkillCatalogue
{
public:
    FScopedSkillCatalogue();
    ~FScopedSkillCatalogue();
    FScopedSkillCatalogue(const FScopedSkillCatalogue&) = delete;
    FScopedSkillCatalogue& operator=(const FScopedSkillCatalogue&) = delete;

    UPlayerSkillData* Catalogue = nullptr;

private:
    TSoftObjectPtr<UDataAsset> Previous;
};

// Puts the stage run's slot settings back as they were at the end of the scope, so a test may
// change them (UStageRunSettings' slot fields and its RunConfig). WithConfig() makes a stage-run
// configuration asset the settings' RunConfig for the scope and answers it.
class FScopedStageRunSlots
{
public:
    FScopedStageRunSlots();
    ~FScopedStageRunSlots();
    FScopedStageRunSlots(const FScopedStageRunSlots&) = delete;
    FScopedStageRunSlots& operator=(const FScopedStageRunSlots&) = delete;

    UStageRunConfig* WithConfig();

private:
    int32 InitialInstantSlots = 0;
    int32 MaxExtraInstantSlots = 0;
    TArray<int32> InstantSlotUnlockOrder;
    int32 InitialIgniteSlots = 0;
    int32 MaxExtraIgniteSlots = 0;
    TArray<int32> IgniteSlotUnlockOrder;
    TSoftObjectPtr<UStageRunConfig> RunConfig;
    bool bRegistered = false;
};
