// Test support of the skill suites: a small skill catalogue put in the configuration for one
// test, and the tags of its skills.
#pragma once

#include "CoreMinimal.h"
#include "NativeGameplayTags.h"
#include "UObject/SoftObjectPtr.h"

class UDataAsset;
class UPlayerSkillData;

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
