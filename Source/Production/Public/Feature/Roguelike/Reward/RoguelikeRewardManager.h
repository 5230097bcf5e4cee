// URoguelikeRewardManager: the roguelike's rewards: the reward configuration of the run and the
// stream its reward draws come from (reseeded from the first placed chunk's seed whenever the
// chunks are ready). Owned by the roguelike subsystem.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "GameplayTagContainer.h"
#include "Math/RandomStream.h"
#include "UObject/Object.h"

class URoguelikeRewardConfig;
class URoguelikeSubsystem;
struct RoguelikeRewardEntry;
struct SkillCharacterData;

class PRODUCTION_API URoguelikeRewardManager : public UObject
{
    DECLARE_CLASS(URoguelikeRewardManager, UObject)
public:
    URoguelikeRewardConfig* Config = nullptr;
    FRandomStream RandomStream;
    // The charms taken temporarily in this run, in order.
    TArray<FGameplayTag> RunCharms;
    // A stalker door was offered in this run.
    bool bStalkerOffered = false;

    // A run or a tutorial context begins: the configuration, no stalker offered yet.
    void BeginRun(URoguelikeRewardConfig* InConfig)
    {
        Config = InConfig;
        bStalkerOffered = false;
    }
    void Reseed(int32 Seed) { RandomStream.Initialize(Seed); }

    // trunc(fraction x N) of one stream step.
    int32 DrawIndex(int32 N);
    // The config's entries in map order that have a payload, are not excluded, are not used up
    // in the run and (unless bIgnoreHistory) were not offered recently.
    TArray<TPair<ERoguelikeRoomType, const RoguelikeRewardEntry*>>
    GatherEligibleRewards(const RoguelikeRunState& RunState, const TArray<ERoguelikeRoomType>& Excluded,
                          bool bIgnoreHistory) const;
    // Two or three doors of different reward kinds, stamped, recorded in the run's history and
    // shuffled; none when at most one kind is eligible.
    TArray<RoguelikeDoorChoiceData> GenerateDoorChoices(RoguelikeRunState& RunState);
    // The room of that kind is cleared: its reward is granted (count by kind and stamp) or its
    // choice opened.
    void GrantRoomReward(ERoguelikeRoomType RoomType, ERoguelikeStampType Stamp, UObject* Player,
                         URoguelikeSubsystem* Subsystem);
    // At most the config's NumTreasureCharms charms of its weight pool, none equipped already,
    // drawn without repeats by weight.
    TArray<FGameplayTag> GenerateBiomeCharms();
    // The config's charm weight pool, in its order, without the charms the skill data equips
    // (for good or for the run) and without its equipped passives; empty without a config.
    static TArray<TPair<FGameplayTag, float>> BuildCharmPool(const URoguelikeRewardConfig* Config,
                                                             const SkillCharacterData& Skills);
    // Owned as a temporary skill when not owned yet (it needs skill information with a level),
    // then equipped as a temporary charm; true when equipped (then kept in RunCharms).
    bool SelectTemporaryCharm(FGameplayTag Tag);
    // How many times a room of that kind and stamp grants its reward.
    int32 GetRewardCount(ERoguelikeRoomType RoomType, ERoguelikeStampType Stamp) const;

    UWorld* GetWorld() const override;
};
