// URoguelikeRewardConfig: what the run's rewards grant and how often (per reward kind), the door
// and stamp chances and the biome's treasure charms; URoguelikeRewardPayload: the base of what one
// reward kind grants (the kinds derive from it). Data only.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"
#include "UObject/SoftObjectPtr.h"

class UTexture2D;

// What one reward kind grants. Instant kinds act in GrantReward; choice kinds offer options and act
// on the one picked (GrantChoice). The base grants nothing and succeeds.
class PRODUCTION_API URoguelikeRewardPayload : public UObject
{
    DECLARE_CLASS(URoguelikeRewardPayload, UObject)
public:
    // Target: the player, or any object of its world.
    virtual bool GrantReward(UObject* Target) { (void)Target; return true; }
    virtual bool RequiresChoice() const { return false; }
    virtual TArray<FGameplayTag> GetChoiceOptions(UObject* Player) const { (void)Player; return {}; }
    virtual FText GetOptionDisplayName(UObject* Player, FGameplayTag OptionTag) const
    {
        (void)Player;
        (void)OptionTag;
        return FText();
    }
    virtual bool GrantChoice(UObject* Target, FGameplayTag OptionTag)
    {
        (void)Target;
        (void)OptionTag;
        return true;
    }
};

// One reward kind: its payload (owned by the config), weight, look and limits.
struct PRODUCTION_API RoguelikeRewardEntry
{
    DECLARE_STRUCT(RoguelikeRewardEntry)
    URoguelikeRewardPayload* Payload = nullptr;
    float Weight = 1.0f;
    TSoftObjectPtr<UTexture2D> Icon;
    FText DisplayName;
    int32 MaxTimesPerRun = 1;
    bool bUnlimited = false;
    int32 MaxChoiceOptions = 3;
};

class PRODUCTION_API URoguelikeRewardConfig : public UDataAsset
{
    DECLARE_CLASS(URoguelikeRewardConfig, UDataAsset)
public:
    TMap<ERoguelikeRoomType, RoguelikeRewardEntry> RewardEntries;
    // The chance that a door choice offers three doors instead of two.
    float ThreeDoorChance = 0.7f;
    // How many recent door sets keep their reward kinds out of the next choice; 0: no history.
    int32 RewardHistoryDepth = 1;
    int32 EliteRewardMultiplier = 2;
    int32 StalkerRewardMultiplier = 5;
    float EliteRoomChance = 0.2f;
    // At most once per run.
    float StalkerRoomChance = 0.08f;
    TMap<FGameplayTag, float> CharmWeightPool;
    int32 NumTreasureCharms = 3;
};
