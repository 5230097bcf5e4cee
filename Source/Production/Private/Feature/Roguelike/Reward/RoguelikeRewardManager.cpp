/*
 * Decides what the doors of a roguelike run offer and hands out the reward of a room.
 * GenerateDoorChoices draws distinct reward types from the config, adds elite or stalker stamps
 * and records the offer in the run state, which limits later offers. GrantRoomReward turns type
 * and stamp into a count, then either opens a choice or grants the payload directly. Charms take a
 * separate path: GenerateBiomeCharms draws tags not yet equipped, and SelectTemporaryCharm equips
 * one and notes it in RunCharms. Draws share RandomStream, so their order matters for a given
 * seed.
 */
#include "Feature/Roguelike/Reward/RoguelikeRewardManager.h"
#include "Feature/Roguelike/RoguelikeRunEvents.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Roguelike/RoguelikeRewardConfig.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Internationalization/Internationalization.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoguelikeRewards, Log, All);

IMPLEMENT_CLASS(URoguelikeRewardManager, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Config, CPF_Transient);
    REFLECT_PROPERTY(Class, RunCharms, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, SelectTemporaryCharm, {"Tag"}, FUNC_BlueprintCallable);
}

namespace
{
// Doors of these types get no elite or stalker stamp, and GetRewardCount pays them once whatever
// stamp is passed in.
bool IsUnstampedKind(ERoguelikeRoomType RoomType)
{
    return RoomType == ERoguelikeRoomType::Heal || RoomType == ERoguelikeRoomType::InstantSkill ||
           RoomType == ERoguelikeRoomType::IgniteSkill || RoomType == ERoguelikeRoomType::Upgrade;
}
} // namespace

UWorld* URoguelikeRewardManager::GetWorld() const
{
    const URoguelikeSubsystem* Owner = Cast<URoguelikeSubsystem>(GetOuter());
    return Owner ? Owner->GetActiveWorld() : nullptr;
}

int32 URoguelikeRewardManager::DrawIndex(int32 N)
{
    // The fraction is below 1, so the result runs from 0 to N - 1; 0.7 with N = 3 gives 2.1, cut
    // to 2.
    return static_cast<int32>(RandomStream.GetFraction() * static_cast<float>(N));
}

// Lists the reward types that may still be offered. The returned pointers lead into Config's map,
// so they must not outlive a change to it.
TArray<TPair<ERoguelikeRoomType, const RoguelikeRewardEntry*>> URoguelikeRewardManager::GatherEligibleRewards(
    const RoguelikeRunState& RunState, const TArray<ERoguelikeRoomType>& Excluded, bool bIgnoreHistory) const
{
    TArray<TPair<ERoguelikeRoomType, const RoguelikeRewardEntry*>> Eligible;
    if (!Config)
    {
        return Eligible;
    }
    for (const TPair<ERoguelikeRoomType, RoguelikeRewardEntry>& Pair : Config->RewardEntries)
    {
        const RoguelikeRewardEntry& Entry = Pair.Value;
        if (!Entry.Payload || Excluded.Contains(Pair.Key))
        {
            continue;
        }
        const int32* Taken = RunState.TimesTakenThisRun.Find(Pair.Key);
        // With a limit of 2, a type taken twice is out; one missing from the map has not been
        // taken yet and passes.
        if (!Entry.bUnlimited && Taken && *Taken >= Entry.MaxTimesPerRun)
        {
            continue;
        }
        if (!bIgnoreHistory && Config->RewardHistoryDepth > 0 &&
            RunState.RecentRewardTypes.ContainsByPredicate([&Pair](const RoguelikeRewardHistoryEntry& Recent)
                                                           { return Recent.RewardType == Pair.Key; }))
        {
            continue;
        }
        Eligible.Emplace(Pair.Key, &Entry);
    }
    return Eligible;
}

TArray<RoguelikeDoorChoiceData> URoguelikeRewardManager::GenerateDoorChoices(RoguelikeRunState& RunState)
{
    TArray<RoguelikeDoorChoiceData> Doors;
    if (!Config)
    {
        return Doors;
    }
    // A chance of 0 gives two doors and a chance of 1 gives three, because the fraction can be 0
    // but stays below 1.
    const int32 DoorCount = Config->ThreeDoorChance <= RandomStream.GetFraction() ? 2 : 3;
    TArray<ERoguelikeRoomType> Given;
    while (Doors.Num() < DoorCount)
    {
        TArray<TPair<ERoguelikeRoomType, const RoguelikeRewardEntry*>> Candidates =
            GatherEligibleRewards(RunState, Given, false);
        if (Candidates.IsEmpty())
        {
            // If recent offers block what is left, the history is ignored for this door. The run
            // limits and the types already given still apply.
            Candidates = GatherEligibleRewards(RunState, Given, true);
        }
        // A single candidate for the first door would leave no choice, so no doors are made. Two
        // or more candidates guarantee at least a second door.
        if (Candidates.IsEmpty() || (Candidates.Num() == 1 && Doors.IsEmpty()))
        {
            break;
        }
        float Sum = 0.0f;
        for (const auto& Candidate : Candidates)
        {
            Sum += Candidate.Value->Weight > 0.0f ? Candidate.Value->Weight : 0.0f;
        }
        int32 Chosen = INDEX_NONE;
        if (Sum > 0.0f)
        {
            float Remaining = RandomStream.GetFraction() * Sum;
            for (int32 Index = 0; Index < Candidates.Num(); ++Index)
            {
                const float Weight = Candidates[Index].Value->Weight;
                if (!(Weight > 0.0f))
                {
                    continue;
                }
                // Noted before the subtraction, so if rounding leaves Remaining slightly above 0,
                // the last positive weight is still chosen.
                Chosen = Index;
                Remaining -= Weight;
                if (Remaining <= 0.0f)
                {
                    break;
                }
            }
        }
        else
        {
            // When no weight is positive, the candidates are equally likely.
            Chosen = DrawIndex(Candidates.Num());
        }
        RoguelikeDoorChoiceData Door;
        Door.RoomType = Candidates[Chosen].Key;
        Door.Stamp = ERoguelikeStampType::None;
        if (!IsUnstampedKind(Door.RoomType))
        {
            // One roll decides the stamp. With a stalker chance of 0.1 and an elite chance of 0.2,
            // 0.05 gives stalker, 0.25 elite and 0.5 none.
            const float Roll = RandomStream.GetFraction();
            const float EliteOrStalker = Config->EliteRoomChance + Config->StalkerRoomChance;
            // After a stalker has been offered its share goes to elite, so 0.05 now gives elite.
            // The flag is a member and outlasts this call.
            if (bStalkerOffered)
            {
                Door.Stamp = Roll < EliteOrStalker ? ERoguelikeStampType::Elite : ERoguelikeStampType::None;
            }
            else if (Roll < Config->StalkerRoomChance)
            {
                Door.Stamp = ERoguelikeStampType::Stalker;
                bStalkerOffered = true;
            }
            else if (Roll < EliteOrStalker)
            {
                Door.Stamp = ERoguelikeStampType::Elite;
            }
        }
        Doors.Add(Door);
        Given.Add(Door.RoomType);
    }
    if (!Doors.IsEmpty() && Config->RewardHistoryDepth > 0)
    {
        // What was offered is recorded, not what the player took, so a refused type is held back
        // too.
        for (const RoguelikeDoorChoiceData& Door : Doors)
        {
            RoguelikeRewardHistoryEntry Recent;
            Recent.RewardType = Door.RoomType;
            Recent.RoomIndex = -1;
            RunState.RecentRewardTypes.Insert(Recent, 0);
        }
        // Three is the most doors one call makes, so a depth of 2 keeps 6 entries; calls with two
        // doors make those reach back further.
        const int32 Keep = Config->RewardHistoryDepth * 3;
        if (RunState.RecentRewardTypes.Num() > Keep)
        {
            RunState.RecentRewardTypes.SetNum(Keep);
        }
    }
    // Shuffles the doors, because heavier types tend to be drawn first and would otherwise gather
    // at the front.
    for (int32 Index = Doors.Num() - 1; Index >= 1; --Index)
    {
        Doors.Swap(Index, DrawIndex(Index + 1));
    }
    return Doors;
}

int32 URoguelikeRewardManager::GetRewardCount(ERoguelikeRoomType RoomType, ERoguelikeStampType Stamp) const
{
    if (IsUnstampedKind(RoomType) || !Config)
    {
        return 1;
    }
    switch (Stamp)
    {
    case ERoguelikeStampType::Elite:
        return Config->EliteRewardMultiplier;
    case ERoguelikeStampType::Stalker:
        return Config->StalkerRewardMultiplier;
    default:
        return 1;
    }
}

void URoguelikeRewardManager::GrantRoomReward(ERoguelikeRoomType RoomType, ERoguelikeStampType Stamp,
                                              UObject* Player, URoguelikeSubsystem* Subsystem)
{
    const RoguelikeRewardEntry* Entry = Config ? Config->RewardEntries.Find(RoomType) : nullptr;
    if (!Subsystem || !Entry || !Entry->Payload)
    {
        UE_LOG(LogRoguelikeRewards, Warning, TEXT("[GrantRoomReward] No %s reward: %s"),
               *StaticEnum<ERoguelikeRoomType>()->GetNameStringByValue(static_cast<int64>(RoomType)),
               !Config      ? TEXT("no reward config")
               : !Subsystem ? TEXT("no subsystem")
                            : TEXT("no entry with a payload"));
        return;
    }
    const int32 Count = GetRewardCount(RoomType, Stamp);
    // Sent before the grant, so Count is the intended number, not the number that succeeded.
    FRoguelikeRunEvents::Broadcast(Subsystem, ERoguelikeRunNotice::RewardGranted, NAME_None,
                                   static_cast<int32>(RoomType), Count);
    if (Entry->Payload->RequiresChoice())
    {
        // The choice screen takes over from here, and CompleteReward is not called on this path.
        Subsystem->ShowRewardChoice(RoomType, *Entry, Count);
        return;
    }
    // The message shows the real gain: going from 2 keys to 5 reads as 3, however many grants that
    // took.
    const int32 KeysBefore = Subsystem->GetRunKeys();
    int32 Granted = 0;
    // Tries at least once even for a count of 0 and stops at the first grant that fails.
    while (Granted < FMath::Max(1, Count) && Entry->Payload->GrantReward(Player))
    {
        ++Granted;
    }
    if (Granted > 0 && RoomType == ERoguelikeRoomType::Key)
    {
        const FText Text = FText::Format(NSLOCTEXT("Roguelike", "KeyGained", "Key x{0}"),
                                         FText::AsNumber(Subsystem->GetRunKeys() - KeysBefore));
        Subsystem->ShowRewardNotify(RoomType, Text);
    }
    Subsystem->CompleteReward(RoomType, Player, *Entry);
}

TArray<TPair<FGameplayTag, float>> URoguelikeRewardManager::BuildCharmPool(const URoguelikeRewardConfig* InConfig,
                                                                           const SkillCharacterData& Skills)
{
    TArray<TPair<FGameplayTag, float>> Pool;
    if (!InConfig)
    {
        return Pool;
    }
    for (const TPair<FGameplayTag, float>& Charm : InConfig->CharmWeightPool)
    {
        // Leaves out charms the player already wears, whether permanent, temporary or in a passive
        // slot.
        if (!Skills.EquippedCharmPassiveSkills.Contains(Charm.Key) &&
            !Skills.TemporaryEquippedCharmPassiveSkills.Contains(Charm.Key) &&
            !Skills.EquippedPassiveSkills.Contains(Charm.Key))
        {
            Pool.Add(Charm);
        }
    }
    return Pool;
}

// Draws up to NumTreasureCharms different charms by weight and returns fewer when the pool or its
// usable weights run out.
TArray<FGameplayTag> URoguelikeRewardManager::GenerateBiomeCharms()
{
    TArray<FGameplayTag> Drawn;
    IProductionGameInstance* Game =
        IProductionGameInstance::Of(GetWorld() ? GetWorld()->GetGameInstance() : nullptr);
    if (!Config || !USkillManagerSubsystem::Get(GetWorld()) || !Game)
    {
        return Drawn;
    }
    TArray<TPair<FGameplayTag, float>> Pool =
        BuildCharmPool(Config, Game->GetProgressionDataRef().SkillCharacterData);
    const auto Usable = [](float Weight) { return FMath::IsFinite(Weight) && Weight > 0.0f; };
    while (Drawn.Num() < Config->NumTreasureCharms && !Pool.IsEmpty())
    {
        float Sum = 0.0f;
        for (const auto& Charm : Pool)
        {
            Sum += Usable(Charm.Value) ? Charm.Value : 0.0f;
        }
        // Finite weights can still add up to infinity, which would make the target useless, so
        // that ends the draw as well.
        if (!(Sum > 0.0f) || !FMath::IsFinite(Sum))
        {
            break;
        }
        const float Target = RandomStream.GetFraction() * Sum;
        float Total = 0.0f;
        int32 Chosen = INDEX_NONE;
        for (int32 Index = 0; Index < Pool.Num(); ++Index)
        {
            Total += Usable(Pool[Index].Value) ? Pool[Index].Value : 0.0f;
            // For weights {0, 2, 3} and a fraction of 0.5 the target is 2.5 and the totals are 0,
            // 2 and 5, so index 2 is taken. The Usable test keeps a target of 0 from matching the
            // leading weight of 0.
            if (Usable(Pool[Index].Value) && Target <= Total)
            {
                Chosen = Index;
                break;
            }
        }
        if (Chosen == INDEX_NONE)
        {
            break;
        }
        Drawn.Add(Pool[Chosen].Key);
        // Taking the charm out prevents a repeat; the next round sums the smaller pool afresh.
        Pool.RemoveAt(Chosen);
    }
    return Drawn;
}

bool URoguelikeRewardManager::SelectTemporaryCharm(FGameplayTag Tag)
{
    UWorld* World = GetWorld();
    IProductionGameInstance* Game = IProductionGameInstance::Of(World ? World->GetGameInstance() : nullptr);
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(World);
    if (!Skills || !Game)
    {
        return false;
    }
    // A reference into the game's progression data, so a skill added here is part of what gets
    // saved below.
    SkillCharacterData& Record = Game->GetProgressionDataRef().SkillCharacterData;
    const USkillInfo* Info = Skills->GetSkillInfo(Tag);
    // The order matters: AddOwnedSkill changes the record, so it runs last, after the skill is
    // known to be unowned and to have info.
    if (!Record.IsOwnedSkill(Tag) && Info && Info->GetMaxSkillLevel() >= 0 &&
        Record.AddOwnedSkill(Tag, 0, true))
    {
        Game->SaveCharacterProgressionData();
        Skills->OnAddedOwnedSkill.Broadcast();
    }
    // Tried for owned skills too. If it fails, a skill added above stays owned and saved, but the
    // charm does not enter RunCharms.
    if (!Skills->EquipTemporaryCharmPassiveSkill(Tag))
    {
        return false;
    }
    RunCharms.Add(Tag);
    return true;
}
