// Run experience and charm picks: every Exp award of the player during a run becomes run
// experience, which raises the run level through the config's thresholds and owes one charm pick
// per level; a pick offers charms drawn by rarity weight from a stream seeded by the run, and a
// charm picked often enough over all runs is owned for good.
#include "Feature/StageRun/StageRunSubsystem.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Logging/LogMacros.h"

#include <limits>

// Turns the experience earned in a run into levels, owed picks and charm offers. An award enters
// through HandleExpEarned, AddRunXP raises the totals and the level, DrawCharmOffer stores a
// weighted offer, and PickCharm accepts only a tag from that stored offer. These steps share State
// and save it after changing it, while the open offer lives outside State in CurrentCharmOffer.
// Pick counts and permanent skills belong to the character's progression instead and outlast the
// run.
DEFINE_LOG_CATEGORY_STATIC(LogStageRunXP, Log, All);

namespace
{
// a + b held at the largest int32 (both are never below 0 here); bSaturated tells it was held.
int32 AddHeld(int32 A, int32 B, bool& bSaturated)
{
    // Summed in 64 bits so the overflow can be seen: 2147483640 + 10 gives 2147483650, which is
    // above 2147483647 and is held there.
    const int64 Sum = static_cast<int64>(A) + static_cast<int64>(B);
    if (Sum > std::numeric_limits<int32>::max())
    {
        bSaturated = true;
        return std::numeric_limits<int32>::max();
    }
    return static_cast<int32>(Sum);
}
} // namespace

// True claims the award for the run, false leaves it to the purse. During a run, Exp amounts of 0
// or less are claimed as well, and AddRunXP then ignores them.
bool UStageRunSubsystem::HandleExpEarned(EPlayerCurrencyType CurrencyType, int32 Amount)
{
    if (!bRunActive || CurrencyType != EPlayerCurrencyType::Exp)
    {
        return false;
    }
    AddRunXP(Amount);
    return true;
}

void UStageRunSubsystem::AddRunXP(int32 Amount)
{
    if (!bRunActive || Amount <= 0)
    {
        return;
    }
    bool bSaturated = false;
    State.RunXPWallet = AddHeld(State.RunXPWallet, Amount, bSaturated);
    // The level is read from this total and not from the wallet, so a smaller wallet does not
    // lower the level.
    State.RunXPEarned = AddHeld(State.RunXPEarned, Amount, bSaturated);
    if (bSaturated)
    {
        UE_LOG(LogStageRunXP, Warning, TEXT("[AddRunXP] %d run experience reaches past the largest count; the "
                                            "wallet and the earned total are held at %d"),
               Amount, std::numeric_limits<int32>::max());
    }
    if (const UStageRunConfig* Config = GetRunConfig())
    {
        int32 NewLevel = 0;
        // The level is the number of leading thresholds reached, so the list must be ascending:
        // the loop stops at the first one above the total. With 100, 250, 500 and 260 earned, the
        // level is 2.
        for (const int32 Threshold : Config->LevelXPThresholds)
        {
            if (Threshold > State.RunXPEarned)
            {
                break;
            }
            ++NewLevel;
        }
        // The level only rises here; a config with higher thresholds does not take levels back.
        if (NewLevel > State.RunLevel)
        {
            // One award may cross several levels: from level 1 to 3 with 1 pick owed gives 1 + 3 -
            // 1 = 3. After a resume the count may start at -1 for a charm already taken, and
            // earning that level again brings it to 0, so the pick is not owed twice.
            const int64 Picks = static_cast<int64>(State.PendingCharmPicks) + NewLevel - State.RunLevel;
            State.PendingCharmPicks = static_cast<int32>(FMath::Min<int64>(Picks, std::numeric_limits<int32>::max()));
            State.RunLevel = NewLevel;
            OnRunLevelUp.Broadcast(NewLevel);
            OnAnyRunNotice().Broadcast(this, EStageRunNotice::LevelUp, FString());
        }
    }
    // Saved on each accepted award, even without a config, because the wallet has changed. The
    // level-up listeners have already run by then.
    SaveRunState();
    OnRunStateChanged.Broadcast();
}

int32 UStageRunSubsystem::GetXPForCurrentLevel() const
{
    const UStageRunConfig* Config = GetRunConfig();
    // Level N was reached at index N - 1, so level 2 reads the second threshold. Level 0 starts
    // from 0.
    return Config && State.RunLevel > 0 && Config->LevelXPThresholds.IsValidIndex(State.RunLevel - 1)
               ? Config->LevelXPThresholds[State.RunLevel - 1]
               : 0;
}

int32 UStageRunSubsystem::GetXPForNextLevel() const
{
    const UStageRunConfig* Config = GetRunConfig();
    // RunLevel is itself the index of the next threshold: with three thresholds, level 2 reads the
    // third and level 3 gives -1, meaning there is no further level.
    return Config && Config->LevelXPThresholds.IsValidIndex(State.RunLevel) ? Config->LevelXPThresholds[State.RunLevel]
                                                                            : -1;
}

// The live purse comes first, since its balance may not have been written to the progression yet.
// The saved balance serves when there is no player or purse, and a missing entry counts as 0.
int32 UStageRunSubsystem::GetBankedExp() const
{
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (const UPlayerCurrencyComponent* Purse = Player ? Player->GetPlayerCurrencyComponent() : nullptr)
    {
        return Purse->GetCurrency(EPlayerCurrencyType::Exp);
    }
    const UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance());
    const int32* Saved = Game ? Game->CurrentCharacterProgressionData.Currencies.Find(EPlayerCurrencyType::Exp)
                              : nullptr;
    return Saved ? *Saved : 0;
}

int32 UStageRunSubsystem::GetUnlockedCharmSlots() const
{
    const UGameInstance* GameInstance = GetGameInstance();
    if (const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(GameInstance ? GameInstance->GetWorld() : nullptr))
    {
        return Skills->GetUnlockedCharmSlotCount();
    }
    const UStageRunConfig* Config = GetRunConfig();
    // Without a skill manager the config's starting count answers, and without a config a single
    // slot.
    return Config ? Config->InitialCharmSlots : 1;
}

int32 UStageRunSubsystem::GetBonusXPPerUnusedCharmPoint() const
{
    const UStageRunConfig* Config = GetRunConfig();
    return Config ? Config->BonusXPPerUnusedCharmPoint : 0;
}

int32 UStageRunSubsystem::GetPermanentPickThreshold() const
{
    const UStageRunConfig* Config = GetRunConfig();
    return Config ? Config->PermanentPickThreshold : 0;
}

// Find instead of FindOrAdd, so that asking about a charm never adds an entry to the saved counts.
int32 UStageRunSubsystem::GetCharmPickCount(FGameplayTag CharmTag) const
{
    const StageRunProgressionData* Progression = GetStageRunProgression();
    const int32* Count = Progression ? Progression->CharmPickCounts.Find(CharmTag) : nullptr;
    return Count ? *Count : 0;
}

// A positive LoopOverride wins. Otherwise the loop is one more than the clears of the run's stage:
// 0 clears give loop 1, 2 clears give loop 3. Outside a run, or for an unknown stage, it is 1.
int32 UStageRunSubsystem::GetLoop() const
{
    if (LoopOverride > 0)
    {
        return LoopOverride;
    }
    const StageDefinition* Stage = bRunActive ? FindStageEntry(State.StageId) : nullptr;
    if (!Stage)
    {
        return 1;
    }
    const int32 Clears = GetStageClearCount(State.StageId);
    if (Clears < 0)
    {
        return 1;
    }
    // One more than the largest int32 would overflow, so that count is returned as it is.
    return Clears == std::numeric_limits<int32>::max() ? Clears : Clears + 1;
}

// ---- Charm picks ----------------------------------------------------------------------------------

TMap<FGameplayTag, float> UStageRunSubsystem::BuildCharmCandidates() const
{
    // An empty result stands both for a missing config or skill manager and for a pool with
    // nothing left; callers treat the two alike.
    TMap<FGameplayTag, float> Candidates;
    const UStageRunConfig* Config = GetRunConfig();
    const UGameInstance* GameInstance = GetGameInstance();
    const USkillManagerSubsystem* Skills =
        USkillManagerSubsystem::Get(GameInstance ? GameInstance->GetWorld() : nullptr);
    if (!Config || !Skills)
    {
        return Candidates;
    }
    // 1. The config's pool, then the run stage's permanent pool.
    TArray<FGameplayTag> Pool = Config->CharmPool;
    // The two pools may name the same charm; the check on Candidates further down keeps a single
    // entry, so a repeat does not raise its chance.
    if (const StageDefinition* Stage = FindStageEntry(State.StageId))
    {
        Pool.Append(Stage->PermanentCharmPool);
    }
    // 2. Each known charm weighs what its rarity weighs.
    for (const FGameplayTag& Tag : Pool)
    {
        const UPassiveSkillInfo* Info = Skills->GetPassiveSkillInfo(Tag);
        if (!Info)
        {
            // Reported once per tag, because the candidates are rebuilt on every query.
            if (Tag.IsValid() && !ReportedUnknownCharms.Contains(Tag))
            {
                ReportedUnknownCharms.Add(Tag);
                UE_LOG(LogStageRunXP, Warning, TEXT("[BuildCharmCandidates] The charm pool names %s, which has no "
                                                    "passive skill information: it is never offered"),
                       *Tag.ToString());
            }
            continue;
        }
        const float* Weight = Config->CharmRarityWeights.Find(Info->CharmRarity);
        // A rarity that is missing from the weights, or weighted 0 or less, takes its charms out
        // of the draw.
        if (Weight && *Weight > 0.0f && !Candidates.Contains(Tag))
        {
            Candidates.Add(Tag, *Weight);
        }
    }
    // 3. What the run or the loadout already has, and what the run owns only for now.
    TSet<FGameplayTag> Excluded;
    Excluded.Append(State.RunCharms);
    Excluded.Append(State.RunSkills);
    Excluded.Append(State.ShopPermanentThisRun);
    Excluded.Append(Skills->GetEquippedCharmSkills(false));
    Excluded.Append(Skills->GetEquippedCharmSkills(true));
    Excluded.Append(Skills->GetAllEquippedPassiveSkill());
    // 4. A permanently owned charm that is not equipped stays.
    for (auto It = Candidates.CreateIterator(); It; ++It)
    {
        OwnedSkillData Owned;
        // Owned is read only when GetOwnedSkill found the skill; the order of the && matters.
        const bool bTemporary = Skills->GetOwnedSkill(It->Key, Owned) && Owned.bIsTemporary;
        if (!It->Key.IsValid() || It->Value <= 0.0f || Excluded.Contains(It->Key) || bTemporary ||
            !Skills->GetSkillInfo(It->Key))
        {
            // Removing through the iterator keeps the walk valid while entries go.
            It.RemoveCurrent();
        }
    }
    return Candidates;
}

// Rebuilds the whole set but draws nothing, so asking does not advance CharmDrawCount or change
// later offers.
bool UStageRunSubsystem::HasCharmOptionsLeft() const
{
    return !BuildCharmCandidates().IsEmpty();
}

// Draws without replacement: each choice takes one fraction from the stream, and the chosen entry
// leaves the list. The result holds at most Count tags, fewer when the candidates run out, and
// none when Count is 0 or less.
TArray<FGameplayTag> UStageRunSubsystem::DrawWeightedCharms(const TMap<FGameplayTag, float>& Candidates, int32 Count,
                                                            const FRandomStream& Stream)
{
    TArray<TPair<FGameplayTag, float>> List;
    for (const auto& [Tag, Weight] : Candidates)
    {
        if (Tag.IsValid() && Weight > 0.0f)
        {
            List.Emplace(Tag, Weight);
        }
    }
    // Name order, so that the draw never depends on the set's order.
    List.Sort([](const TPair<FGameplayTag, float>& A, const TPair<FGameplayTag, float>& B)
              { return A.Key.GetTagName().LexicalLess(B.Key.GetTagName()); });
    TArray<FGameplayTag> Chosen;
    while (Chosen.Num() < Count && !List.IsEmpty())
    {
        float Total = 0.0f;
        for (const TPair<FGameplayTag, float>& Entry : List)
        {
            Total += Entry.Value;
        }
        // Weights 5, 3, 2 with a fraction of 0.6 give 6: minus 5 leaves 1, minus 3 leaves -2, so
        // the second entry is chosen. The next total is then 7.
        float Remaining = Stream.GetFraction() * Total;
        // Rounding may leave a sliver above 0 after the last weight: the last entry takes it.
        int32 Pick = List.Num() - 1;
        for (int32 Index = 0; Index < List.Num(); ++Index)
        {
            Remaining -= List[Index].Value;
            if (Remaining <= 0.0f)
            {
                Pick = Index;
                break;
            }
        }
        Chosen.Add(List[Pick].Key);
        // RemoveAt keeps the remaining entries in name order, which the next choice relies on to
        // be repeatable.
        List.RemoveAt(Pick);
    }
    return Chosen;
}

// Gives each draw of a run its own seed, so a draw can be repeated from the run seed and its index
// alone. Run seed 100 and draw 2 give 2 * 7919 + 100 = 15938.
int32 UStageRunSubsystem::GetCharmDrawSeed(int32 RunSeed, int32 DrawIndex)
{
    // Unsigned arithmetic wraps where signed arithmetic would be undefined.
    return static_cast<int32>(static_cast<uint32>(DrawIndex) * 7919u + static_cast<uint32>(RunSeed));
}

TArray<FGameplayTag> UStageRunSubsystem::DrawCharmOffer()
{
    // Comes before all other checks, so an open offer does not use up another draw index.
    if (!CurrentCharmOffer.IsEmpty())
    {
        // A pick closed without choosing shows the same options again.
        return CurrentCharmOffer;
    }
    if (!bRunActive)
    {
        return {};
    }
    const UStageRunConfig* Config = GetRunConfig();
    if (!Config)
    {
        UE_LOG(LogStageRunXP, Warning, TEXT("[DrawCharmOffer] No stage-run configuration: no charm options"));
        return {};
    }
    const TMap<FGameplayTag, float> Candidates = BuildCharmCandidates();
    if (Candidates.IsEmpty())
    {
        return {};
    }
    // The index before the increase is used, so the first draw has index 0 and its seed equals the
    // run seed. The early returns above leave the count alone.
    const int32 DrawIndex = State.CharmDrawCount;
    State.CharmDrawCount = static_cast<int32>(static_cast<uint32>(DrawIndex) + 1u);
    const FRandomStream Stream(GetCharmDrawSeed(State.Seed, DrawIndex));
    CurrentCharmOffer = DrawWeightedCharms(Candidates, Config->CharmOptionsPerPick, Stream);
    // Stores the raised count. A resume clears the open offer, so the next draw then continues
    // with the following index.
    SaveRunState();
    OnAnyRunNotice().Broadcast(this, EStageRunNotice::CharmOffer, FString());
    return CurrentCharmOffer;
}

// All checks come before the first change, so a false result leaves the offer open and the pick
// still owed.
bool UStageRunSubsystem::PickCharm(FGameplayTag CharmTag)
{
    if (!bRunActive || !CharmTag.IsValid() || !CurrentCharmOffer.Contains(CharmTag))
    {
        return false;
    }
    UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance());
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Game ? Game->GetWorld() : nullptr);
    StageRunProgressionData* Progression = GetStageRunProgression();
    const UStageRunConfig* Config = GetRunConfig();
    if (!Skills || !Progression || !Config)
    {
        UE_LOG(LogStageRunXP, Warning, TEXT("[PickCharm] %s cannot be picked: %s is missing"), *CharmTag.ToString(),
               !Skills ? TEXT("the world's skill manager") : !Progression ? TEXT("the save data")
                                                                          : TEXT("the stage-run configuration"));
        return false;
    }
    // With the offer gone, a second call for the same pick fails the check at the top.
    CurrentCharmOffer.Reset();
    State.PendingCharmPicks = FMath::Max(0, State.PendingCharmPicks - 1);
    State.RunCharms.AddUnique(CharmTag);
    // An owned charm keeps its entry and so its permanence. A new one is added as temporary, to be
    // taken out when the run ends.
    if (!Skills->IsSkillOwned(CharmTag, 0))
    {
        Skills->AddOwnedSkill(CharmTag, 0, true);
    }
    Skills->EquipTemporaryCharmPassiveSkill(CharmTag);
    // The reference points into the map, so nothing may add to CharmPickCounts while it is in use.
    int32& PickCount = Progression->CharmPickCounts.FindOrAdd(CharmTag);
    bool bUnused = false;
    PickCount = AddHeld(FMath::Max(PickCount, 0), 1, bUnused);
    // A threshold of 0 or less turns permanent grants off. With 3, the third pick over all runs
    // grants the charm, and >= also covers counts already past a lowered threshold.
    if (Config->PermanentPickThreshold > 0 && PickCount >= Config->PermanentPickThreshold)
    {
        GrantPermanentSkill(CharmTag);
    }
    UGameAnalyticsSubsystem::SendCharmPicked(CharmTag.ToString());
    // The pick counts and owned skills are in the progression, which SaveRunState below is not
    // relied on to write.
    Game->SaveCharacterProgressionData();
    // No lower bound: a pick taken since the last checkpoint stays taken on a resume.
    State.Checkpoint.PendingCharmPicks = static_cast<int32>(
        FMath::Max<int64>(static_cast<int64>(State.Checkpoint.PendingCharmPicks) - 1, std::numeric_limits<int32>::min()));
    SaveRunState();
    OnRunCharmPicked.Broadcast(CharmTag, State.PendingCharmPicks);
    OnAnyRunNotice().Broadcast(this, EStageRunNotice::CharmPicked, CharmTag.GetTagName().ToString());
    OnRunStateChanged.Broadcast();
    return true;
}

// An unowned skill is added as permanent, a temporary one is converted, and a permanent one is
// left alone. Without the conversion, the clean-up at the end of the run would remove it.
void UStageRunSubsystem::GrantPermanentSkill(FGameplayTag SkillTag)
{
    UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance());
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Game ? Game->GetWorld() : nullptr))
    {
        OwnedSkillData Owned;
        if (!Skills->GetOwnedSkill(SkillTag, Owned))
        {
            Skills->AddOwnedSkill(SkillTag, 0, false);
        }
        else if (Owned.bIsTemporary)
        {
            Skills->SetOwnedSkillTemporary(SkillTag, false);
        }
    }
    // RunCharms is left as it is, so a charm granted through PickCharm still stays out of this
    // run's later offers.
    State.RunSkills.Remove(SkillTag);
    if (Game)
    {
        Game->SaveCharacterProgressionData();
    }
}

// Reads the progression data directly, so it needs neither a world nor a skill manager.
FGameplayTagContainer UStageRunSubsystem::GetPermanentSkillTags() const
{
    FGameplayTagContainer Tags;
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    if (!GameInstance)
    {
        return Tags;
    }
    for (const OwnedSkillData& Owned : GameInstance->GetProgressionDataRef().SkillCharacterData.OwnedSkills)
    {
        if (!Owned.bIsTemporary && Owned.SkillTag.IsValid())
        {
            Tags.AddTag(Owned.SkillTag);
        }
    }
    return Tags;
}
