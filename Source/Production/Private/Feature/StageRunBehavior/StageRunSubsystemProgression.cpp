// The permanent side of the stage run: what a clear unlocks, the stage reward (a pool charm chosen
// after a repeat clear), the stage's completion figure, the unlock notices and the hub's report of
// how the last run ended.
#include "Feature/StageRun/StageRunSubsystem.h"

#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/Types/CodexTypes.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Logging/LogMacros.h"
#include "UObject/Package.h"

#include <limits>

// Keeps the lasting stage record in the progression data and works out charm rewards from it.
// RecordStageClear counts a clear and, on a repeat, may add the stage to PendingCharmRewardStages;
// GetPendingRewardCharms resolves the front of that queue into options, and ClaimStageRewardCharm
// consumes it. Ownership is not stored per stage but rebuilt by BuildOwnedSet, then combined with
// the stage's limit and its claimed charms. Unlock notices go out at once or wait in
// QueuedUnlockNotices while a hold is set. For the hub, StartArrivalTicker polls until the
// player's scene has loaded, then TickArrivalAtHub reports the last arrival and clears its pending
// flag.
DEFINE_LOG_CATEGORY_STATIC(LogStageRunProgression, Log, All);

namespace
{
// The distinct non-empty tags, in order.
TArray<FGameplayTag> DistinctTags(const TArray<FGameplayTag>& Tags)
{
    TArray<FGameplayTag> Distinct;
    for (const FGameplayTag& Tag : Tags)
    {
        // Invalid tags are skipped and the first occurrence fixes the position, so A, empty, B, A
        // becomes A, B.
        if (Tag.IsValid())
        {
            Distinct.AddUnique(Tag);
        }
    }
    return Distinct;
}

// The pool charms a stage still owes: the unowned ones when no limit applies, else as many as the
// limit leaves (never more than are unowned).
int32 RemainingWithinLimit(int32 Limit, int32 Claimed, int32 Unowned)
{
    // A limit of zero or less means the stage has no limit, so claims are then ignored.
    if (Limit <= 0)
    {
        return Unowned;
    }
    // With limit 3, one claimed and five unowned, this gives 2; with four claimed, the inner Max
    // holds the allowance at 0 instead of letting it go negative.
    return FMath::Min(FMath::Max(0, Limit - Claimed), Unowned);
}

// Lets TickArrivalAtHub tell whether listeners altered the record while they were being notified.
// A field added to StageRunHubArrivalInfo must be compared here too, or a change to it goes
// unnoticed and the report is marked as delivered.
bool SameArrival(const StageRunHubArrivalInfo& A, const StageRunHubArrivalInfo& B)
{
    return A.Arrival == B.Arrival && A.StageId == B.StageId && A.ClearCount == B.ClearCount &&
           A.DeathCount == B.DeathCount && A.FailCount == B.FailCount && A.QuitCount == B.QuitCount;
}

// Adds in 64 bits and clamps to the int32 range, so a counter at its maximum stays there rather
// than overflowing, which is undefined for signed integers.
int32 HeldSum(int32 A, int32 B)
{
    return static_cast<int32>(FMath::Clamp<int64>(static_cast<int64>(A) + B, std::numeric_limits<int32>::min(),
                                                  std::numeric_limits<int32>::max()));
}

// A missing progression record and a stage with no entry both count as nothing claimed. The lookup
// uses Find, so asking does not create an entry.
int32 ClaimedCount(const StageRunProgressionData* Progression, const FGameplayTag& StageId)
{
    const ::StageProgress* Progress = Progression ? Progression->StageProgress.Find(StageId) : nullptr;
    return Progress ? Progress->ClaimedRewardCharms.Num() : 0;
}
} // namespace

// ---- Counting -------------------------------------------------------------------------------------

StageProgressCount UStageRunSubsystem::CountOwnedTags(const TArray<FGameplayTag>& Tags,
                                                      const TSet<FGameplayTag>& OwnedSet)
{
    StageProgressCount Count;
    // Duplicates are removed before counting, so a tag listed twice adds one to the total and at
    // most one to the owned figure.
    for (const FGameplayTag& Tag : DistinctTags(Tags))
    {
        ++Count.Total;
        Count.Owned += OwnedSet.Contains(Tag) ? 1 : 0;
    }
    return Count;
}

// Gives the number of distinct valid tags, capped by a positive limit: five distinct tags with
// limit 3 give 3, with limit 0 they give 5.
int32 UStageRunSubsystem::CountUniqueTags(const TArray<FGameplayTag>& Tags, int32 Limit)
{
    const int32 Unique = DistinctTags(Tags).Num();
    return Limit > 0 && Limit < Unique ? Limit : Unique;
}

TArray<FGameplayTag> UStageRunSubsystem::ExcludeTagsInSet(const TArray<FGameplayTag>& Tags,
                                                          const TSet<FGameplayTag>& Set)
{
    // Order and duplicates are kept; callers that need distinct tags pass the list through
    // DistinctTags first.
    TArray<FGameplayTag> Kept;
    for (const FGameplayTag& Tag : Tags)
    {
        if (Tag.IsValid() && !Set.Contains(Tag))
        {
            Kept.Add(Tag);
        }
    }
    return Kept;
}

// Rebuilt on each call from the permanent skills, plus unveiled codex entries on request. The
// result is a snapshot, so a caller that grants a skill must build it again to see the change.
TSet<FGameplayTag> UStageRunSubsystem::BuildOwnedSet(bool bWithCodex) const
{
    TSet<FGameplayTag> Owned;
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    // Without a game instance or a loaded save the set is empty, which callers read as nothing
    // owned.
    if (!GameInstance || !GameInstance->GetCurrentSaveGameData())
    {
        return Owned;
    }
    Owned.Append(GetPermanentSkillTags().GetGameplayTagArray());
    if (bWithCodex)
    {
        for (const CodexSaveDataItem& Entry : GameInstance->GetProgressionDataRef().CodexSaveData)
        {
            if (Entry.State == ECodexState::Unveiled && Entry.CodexTag.IsValid())
            {
                Owned.Add(Entry.CodexTag);
            }
        }
    }
    return Owned;
}

// ---- Figures --------------------------------------------------------------------------------------

int32 UStageRunSubsystem::GetRemainingStageCharmCount(FGameplayTag StageId) const
{
    const StageDefinition* Stage = FindStageEntry(StageId);
    if (!Stage)
    {
        return 0;
    }
    const int32 Unowned = ExcludeTagsInSet(Stage->PermanentCharmPool, BuildOwnedSet(false)).Num();
    // Claims use up the limit, whereas charms owned by other means reduce only the unowned count.
    // With limit 3, one claimed and five unowned, the allowance is 2 and the result is 2.
    const int32 Allowance = FMath::Max(0, Stage->PermanentCharmLimit - ClaimedCount(GetStageRunProgression(), StageId));
    return Stage->PermanentCharmLimit > 0 && Allowance < Unowned ? Allowance : Unowned;
}

StageProgression UStageRunSubsystem::GetStageProgression(FGameplayTag StageId) const
{
    StageProgression Result;
    const StageDefinition* Stage = FindStageEntry(StageId);
    if (!Stage || !GetGameInstance())
    {
        return Result;
    }
    const TSet<FGameplayTag> Owned = BuildOwnedSet(true);
    Result.Ignites = CountOwnedTags(Stage->ProgressionIgnites.GetGameplayTagArray(), Owned);
    Result.Instants = CountOwnedTags(Stage->ProgressionInstants.GetGameplayTagArray(), Owned);
    Result.Codex = CountOwnedTags(Stage->ProgressionCodex.GetGameplayTagArray(), Owned);
    // The charm total is capped by the limit, so a stage with a large pool can still reach 100
    // percent once its allowance is used up.
    Result.Charms.Total = CountUniqueTags(Stage->PermanentCharmPool, Stage->PermanentCharmLimit);
    const int32 Unowned = ExcludeTagsInSet(DistinctTags(Stage->PermanentCharmPool), Owned).Num();
    const int32 Remaining = RemainingWithinLimit(Stage->PermanentCharmLimit,
                                                 ClaimedCount(GetStageRunProgression(), StageId), Unowned);
    // Owned is derived from what is still to be had, not counted from the pool. With five distinct
    // charms, limit 3, one claimed and four unowned, the total is 3, the remainder 2 and owned 1.
    // The remainder cannot exceed the total, since both are bound by the same limit and pool.
    Result.Charms.Owned = Result.Charms.Total - Remaining;
    const int32 OwnedSum = Result.Charms.Owned + Result.Ignites.Owned + Result.Instants.Owned + Result.Codex.Owned;
    const int32 TotalSum = Result.Charms.Total + Result.Ignites.Total + Result.Instants.Total + Result.Codex.Total;
    // Groups are weighted by their item counts, not averaged: 6 owned of 12 in total gives 50. The
    // test avoids dividing by zero for a stage that lists nothing.
    Result.Percent = TotalSum < 1 ? 0.0f : 100.0f * static_cast<float>(OwnedSum) / static_cast<float>(TotalSum);
    return Result;
}

// ---- Clears and stage rewards ---------------------------------------------------------------------

void UStageRunSubsystem::RecordStageClear(const StageDefinition& Stage)
{
    StageRunProgressionData* Progression = GetStageRunProgression();
    if (!Progression)
    {
        return;
    }
    ::StageProgress& Progress = Progression->StageProgress.FindOrAdd(Stage.StageId);
    // A negative stored count is raised to 0 first, so the next clear becomes 1 and is treated as
    // the first clear.
    Progress.ClearCount = HeldSum(FMath::Max(Progress.ClearCount, 0), 1);
    const float Time = GetElapsedRunTime();
    // A best time of zero or less means none is recorded yet, so the first timed clear sets it. An
    // equal time is not a new best.
    bNewBestTime = Progress.BestTime <= 0.0f || Time < Progress.BestTime;
    if (bNewBestTime)
    {
        Progress.BestTime = Time;
    }
    const bool bFirstClear = Progress.ClearCount == 1;
    bool bQueued = false;
    // The unlocks and extra slots depend on the count being exactly 1, so the increment above must
    // come before this test. A first clear queues no charm.
    if (bFirstClear)
    {
        for (const FGameplayTag& Tag : Stage.ShopSkillUnlocks)
        {
            Progression->UnlockedShopSkills.AddUnique(Tag);
        }
        const UGameInstance* GameInstance = GetGameInstance();
        if (USkillManagerSubsystem* Skills =
                USkillManagerSubsystem::Get(GameInstance ? GameInstance->GetWorld() : nullptr))
        {
            if (Stage.ExtraIgniteSlotsOnFirstClear > 0)
            {
                Skills->AddExtraIgniteSlots(Stage.ExtraIgniteSlotsOnFirstClear);
            }
            if (Stage.ExtraInstantSlotsOnFirstClear > 0)
            {
                Skills->AddExtraInstantSlots(Stage.ExtraInstantSlotsOnFirstClear);
            }
        }
    }
    else
    {
        // A repeat clear owes a pool charm while one is unowned within the stage's limit.
        const TArray<FGameplayTag> Unowned = ExcludeTagsInSet(Stage.PermanentCharmPool, BuildOwnedSet(false));
        // Claimed charms are counted here, but entries already waiting in the queue are not.
        // Several clears can therefore queue more than the limit allows; GetPendingRewardCharms
        // checks again and drops the surplus.
        const int32 Allowance = FMath::Max(0, Stage.PermanentCharmLimit - Progress.ClaimedRewardCharms.Num());
        const int32 Remaining =
            Stage.PermanentCharmLimit > 0 && Allowance < Unowned.Num() ? Allowance : Unowned.Num();
        if (Remaining > 0 && !Unowned.IsEmpty())
        {
            // Add rather than AddUnique, so two repeat clears of one stage leave two separate
            // rewards to choose.
            Progression->PendingCharmRewardStages.Add(Stage.StageId);
            bQueued = true;
        }
    }
    // True just when a repeat clear queued nothing. FinishEmptyStageReward reads it to send the
    // player to the hub, since no claim will do so.
    bStageRewardOwed = !bFirstClear && !bQueued;
}

// Finds the first queued stage that still has a charm to offer and returns its options without
// consuming the entry. It is not a pure query: entries ahead of it that have nothing left are
// removed for good. On success the returned stage is the front of the queue, which
// ClaimStageRewardCharm relies on.
bool UStageRunSubsystem::GetPendingRewardCharms(FGameplayTag& OutStageId, TArray<FGameplayTag>& OutOptions)
{
    OutStageId = FGameplayTag();
    OutOptions.Reset();
    StageRunProgressionData* Progression = GetStageRunProgression();
    if (!Progression)
    {
        return false;
    }
    const UGameInstance* GameInstance = GetGameInstance();
    const USkillManagerSubsystem* Skills =
        USkillManagerSubsystem::Get(GameInstance ? GameInstance->GetWorld() : nullptr);
    const TSet<FGameplayTag> Owned = BuildOwnedSet(false);
    bool bDropped = false;
    bool bFound = false;
    while (!Progression->PendingCharmRewardStages.IsEmpty())
    {
        const FGameplayTag StageId = Progression->PendingCharmRewardStages[0];
        TArray<FGameplayTag> Options;
        // A stage id that no longer resolves to an entry leaves the options empty, so it is
        // dropped like an exhausted one.
        if (const StageDefinition* Stage = FindStageEntry(StageId))
        {
            const TArray<FGameplayTag> Distinct = ExcludeTagsInSet(DistinctTags(Stage->PermanentCharmPool), Owned);
            const int32 Owed =
                RemainingWithinLimit(Stage->PermanentCharmLimit, ClaimedCount(Progression, StageId), Distinct.Num());
            // The limit decides whether there is a choice at all, not how many options are shown.
            // With one charm still allowed and four unowned, all four are offered.
            if (Owed >= 1)
            {
                Options = Distinct;
            }
        }
        // Charms without skill info cannot be offered. When the skill manager is unavailable, this
        // filter is skipped and the options stay as they are.
        if (Skills)
        {
            Options.RemoveAll([Skills](const FGameplayTag& Tag) { return Skills->GetSkillInfo(Tag) == nullptr; });
        }
        if (!Options.IsEmpty())
        {
            OutStageId = StageId;
            OutOptions = MoveTemp(Options);
            bFound = true;
            break;
        }
        UE_LOG(LogStageRunProgression, Log, TEXT("[GetPendingRewardCharms] %s has no reward charm left to give: "
                                                 "dropped from the queue"),
               *StageId.ToString());
        Progression->PendingCharmRewardStages.RemoveAt(0);
        bDropped = true;
    }
    // Saved once after the loop, so that dropped entries do not return on the next load, and not
    // at all when the queue was left alone.
    if (bDropped)
    {
        if (IProductionGameInstance* Game = IProductionGameInstance::Of(GetGameInstance()))
        {
            Game->SaveCharacterProgressionData();
        }
    }
    return bFound;
}

bool UStageRunSubsystem::HasPendingStageReward()
{
    FGameplayTag StageId;
    TArray<FGameplayTag> Options;
    return GetPendingRewardCharms(StageId, Options);
}

bool UStageRunSubsystem::ClaimStageRewardCharm(FGameplayTag StageId, FGameplayTag CharmTag)
{
    FGameplayTag PendingStage;
    TArray<FGameplayTag> Options;
    // The pending reward is worked out afresh, so a stale or repeated request is refused: the
    // stage must be at the front of the queue and the charm among its current options.
    if (!GetPendingRewardCharms(PendingStage, Options) || PendingStage != StageId || !Options.Contains(CharmTag))
    {
        return false;
    }
    StageRunProgressionData* Progression = GetStageRunProgression();
    // Index 0 is the stage just checked. One entry is removed per claim, so further rewards for
    // the same stage stay queued.
    Progression->PendingCharmRewardStages.RemoveAt(0);
    Progression->StageProgress.FindOrAdd(StageId).ClaimedRewardCharms.AddUnique(CharmTag);
    GrantPermanentSkill(CharmTag);
    // A rewarded charm counts as fully picked.
    int32& Picks = Progression->CharmPickCounts.FindOrAdd(CharmTag);
    // Max raises a lower count to the threshold but keeps a higher one.
    Picks = FMath::Max(Picks, GetPermanentPickThreshold());
    UGameAnalyticsSubsystem::SendCharmPicked(CharmTag.ToString());
    if (IProductionGameInstance* Game = IProductionGameInstance::Of(GetGameInstance()))
    {
        Game->SaveCharacterProgressionData();
    }
    OnRunStateChanged.Broadcast();
    // Asked after the claim is recorded, so the charm just taken no longer counts as available.
    // Travel waits until the queue has nothing left to offer, letting the player settle several
    // rewards in a row.
    if (!HasPendingStageReward() && !IsInHubLevel())
    {
        ScheduleTravel(GetDefault<UStageRunSettings>()->HubLevel, 0.0f);
    }
    return true;
}

void UStageRunSubsystem::FinishEmptyStageReward()
{
    if (!bStageRewardOwed)
    {
        return;
    }
    // Cleared before travelling, so a second call returns early and does not schedule the trip
    // again.
    bStageRewardOwed = false;
    if (!HasPendingStageReward() && !IsInHubLevel())
    {
        ScheduleTravel(GetDefault<UStageRunSettings>()->HubLevel, 0.0f);
    }
}

// ---- Unlock notices -------------------------------------------------------------------------------

void UStageRunSubsystem::AnnounceUnlock(const StageUnlockNotice& Notice)
{
    if (bHoldUnlockNotices)
    {
        QueuedUnlockNotices.Add(Notice);
        return;
    }
    UnlockAnnounced.Broadcast(Notice);
}

void UStageRunSubsystem::SetHoldUnlockNotices(bool bHold)
{
    // Setting the same state again does nothing; only the change from held to released sends the
    // queue.
    if (bHoldUnlockNotices == bHold)
    {
        return;
    }
    // Changed before the held notices are sent, so a notice announced by a listener meanwhile is
    // broadcast directly instead of being queued.
    bHoldUnlockNotices = bHold;
    if (bHold)
    {
        return;
    }
    // Taken first, so that a notice announced by a listener is neither lost nor sent twice.
    const TArray<StageUnlockNotice> Held = MoveTemp(QueuedUnlockNotices);
    QueuedUnlockNotices.Reset();
    for (const StageUnlockNotice& Notice : Held)
    {
        UnlockAnnounced.Broadcast(Notice);
    }
}

bool UStageRunSubsystem::DescribeStageUnlockNotice(const UObject* WorldContext, const StageUnlockNotice& Notice,
                                                   FText& OutTitle, UTexture2D*& OutIcon, ESkillType& OutSkillType)
{
    // Outputs are reset first, so a call that returns false leaves an empty title, no icon and no
    // skill type.
    OutTitle = FText();
    OutIcon = nullptr;
    OutSkillType = ESkillType::None;
    if (Notice.Kind == EStageUnlockKind::IgniteStack || Notice.Kind == EStageUnlockKind::RevivePoint)
    {
        const StageShopItemDisplay Display = GetShopLeveledItemDisplay(
            Notice.Kind == EStageUnlockKind::IgniteStack ? EStageShopEntryKind::IgniteStack
                                                         : EStageShopEntryKind::RevivePoint,
            Notice.Level);
        // A level of 1 or more is added to the name, so level 2 of an item called Flask reads
        // "Flask Lv 2"; level 0 shows the bare name.
        OutTitle = Notice.Level >= 1 ? FText::Format(NSLOCTEXT("StageRunWidgets", "LeveledName", "{0} Lv {1}"),
                                                     Display.Name, Notice.Level)
                                     : Display.Name;
        // A row icon that is not a UTexture2D becomes null, yet the call still succeeds, so
        // callers must accept a title without an icon.
        OutIcon = Cast<UTexture2D>(Display.RowIcon);
        return true;
    }
    if (Notice.Kind != EStageUnlockKind::PermanentSkill)
    {
        return false;
    }
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(WorldContext);
    const USkillInfo* Info = Skills ? Skills->GetSkillInfo(Notice.ItemTag) : nullptr;
    if (!Info)
    {
        return false;
    }
    OutTitle = Info->SkillName;
    OutIcon = Info->SkillIcon;
    OutSkillType = Info->GetSkillType();
    return true;
}

// ---- Hub arrival ----------------------------------------------------------------------------------

StageRunHubArrivalInfo UStageRunSubsystem::GetHubArrivalInfo() const
{
    StageRunHubArrivalInfo Info;
    const StageRunProgressionData* Progression = GetStageRunProgression();
    if (!Progression)
    {
        return Info;
    }
    // Arrival and stage are filled in just while a report is pending; the totals below, summed
    // over all stages, are filled in either way.
    if (Progression->bHubArrivalPending)
    {
        Info.Arrival = Progression->LastArrival;
        Info.StageId = Progression->LastArrivalStageId;
    }
    for (const auto& [StageId, Progress] : Progression->StageProgress)
    {
        Info.ClearCount = HeldSum(Info.ClearCount, Progress.ClearCount);
        Info.DeathCount = HeldSum(Info.DeathCount, Progress.DeathCount);
        Info.FailCount = HeldSum(Info.FailCount, Progress.FailCount);
        Info.QuitCount = HeldSum(Info.QuitCount, Progress.QuitCount);
    }
    return Info;
}

void UStageRunSubsystem::StartArrivalTicker()
{
    const UGameInstance* GameInstance = GetGameInstance();
    UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
    // One ticker per world: TickArrivalAtHub leaves ArrivalWorld set after reporting, so a later
    // call for the same world does not report again.
    if (World == ArrivalWorld.Get())
    {
        return;
    }
    StopTicker(HubArrivalTickerHandle);
    ArrivalWorld = World;
    HubArrivalTickerHandle = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis = TWeakObjectPtr<UStageRunSubsystem>(this)](float)
        {
            UStageRunSubsystem* Self = WeakThis.Get();
            return Self && Self->TickArrivalAtHub();
        });
}

bool UStageRunSubsystem::TickArrivalAtHub()
{
    UWorld* World = ArrivalWorld.Get();
    if (!World)
    {
        StopTicker(HubArrivalTickerHandle);
        return false;
    }
    const AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(World->GetFirstPlayerController());
    // Returning true keeps polling until a player controller of the expected class exists and its
    // scene has loaded.
    if (!Controller || !Controller->IsSceneLoaded())
    {
        return true;
    }
    // Stopped before the level check and the listeners, as the wait is over whichever way this
    // goes; from here on the function returns false.
    StopTicker(HubArrivalTickerHandle);
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    const UPackage* Package = World->GetOutermost();
    if (Settings->HubLevel.IsNull() || !Package || !IsSameLevel(Package->GetName(), Settings->HubLevel))
    {
        return false;
    }
    const StageRunHubArrivalInfo Info = GetHubArrivalInfo();
    // Level scripts of the loaded levels hear first, then the delegate's listeners, then the
    // general run notice, all with the same snapshot.
    for (ULevel* Level : World->GetLevels())
    {
        if (ALevelScriptActorBase* Script =
                Level ? Cast<ALevelScriptActorBase>(Level->GetLevelScriptActor()) : nullptr)
        {
            Script->OnArrivedAtHub(Info);
        }
    }
    OnArrivedAtHub.Broadcast(Info);
    OnAnyRunNotice().Broadcast(this, EStageRunNotice::HubArrival, UEnum::GetValueAsString(Info.Arrival));
    // A listener that changed the record (a new run, a changed counter) keeps the report pending.
    StageRunProgressionData* Progression = GetStageRunProgression();
    // The record is fetched and compared afresh because listeners ran in between. The flag is
    // cleared and saved just when the report still matches what was sent.
    if (Progression && Progression->bHubArrivalPending && SameArrival(GetHubArrivalInfo(), Info))
    {
        Progression->bHubArrivalPending = false;
        if (IProductionGameInstance* Game = IProductionGameInstance::Of(GetGameInstance()))
        {
            Game->SaveCharacterProgressionData();
        }
    }
    return false;
}
