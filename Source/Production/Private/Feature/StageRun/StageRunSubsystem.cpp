/*
 * Tracks a stage run for one game instance: which stage is current, what has been cleared, the
 * run's own save and the skill loadout it began with. Stage rows come from a data asset, lasting
 * progress from the game instance's progression data, and the live run from State, bRunActive and
 * RunStartTime. Saving folds the running clock into State and writes it to a side slot named after
 * the main slot; loading checks type and version before it hands a state back. Restoring the
 * loadout first computes a merged slot list, then applies only the differences through the skill
 * manager.
 */
#include "Feature/StageRun/StageRunSubsystem.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSaveGame.h"
#include "HAL/PlatformTime.h"
#include "Logging/LogMacros.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"

#include <cmath>

DEFINE_LOG_CATEGORY_STATIC(LogStageRunSlot, Log, All);

IMPLEMENT_CLASS(UStageRunSubsystem, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    // Pure nodes have no execution pin and can be evaluated again for each node that reads them,
    // so this set suits queries; functions that change the run take Callable.
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, OnRunStateChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnRunLevelUp, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnRunCharmPicked, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnRunEnded, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStageRewardPending, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnRunSummaryReady, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, UnlockAnnounced, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnArrivedAtHub, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnStagePicked, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, StartRun, {"StageId"}, Callable);
    REFLECT_FUNCTION(Class, TryResumeRun, {}, Callable);
    REFLECT_FUNCTION(Class, TryOpenHubForPendingReward, {}, Callable);
    REFLECT_FUNCTION(Class, CompleteStage, {}, Callable);
    REFLECT_FUNCTION(Class, FailRun, {}, Callable);
    REFLECT_FUNCTION(Class, AbandonRun, {}, Callable);
    REFLECT_FUNCTION(Class, ReturnToHub, {}, Callable);
    REFLECT_FUNCTION(Class, CanGiveUpRun, {}, Pure);
    REFLECT_FUNCTION(Class, IsRunActive, {}, Pure);
    REFLECT_FUNCTION(Class, GetRunState, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentStageId, {}, Pure);
    REFLECT_FUNCTION(Class, ResetRunState, {}, Callable);
    REFLECT_FUNCTION(Class, HandleCurrencyChanged, {"CurrencyType", "OldValue", "NewValue"}, Callable);
    REFLECT_FUNCTION(Class, HandleRespawnPrevented, {}, Callable);
    REFLECT_FUNCTION(Class, HandleDeathPresentationFinished, {}, Callable);
    REFLECT_FUNCTION(Class, HandleReviveChargesChanged, {"Current", "Max"}, Callable);
    REFLECT_FUNCTION(Class, IsCombatZoneActive, {}, Pure);
    REFLECT_FUNCTION(Class, GetLastRunSummary, {}, Pure);
    REFLECT_FUNCTION(Class, AddRevivePoints, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, SetRevivePointCount, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, UnlockRevivePointCapacity, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, ShowDeathSummaryNow, {}, Callable);
    REFLECT_FUNCTION(Class, ShowVictorySummaryNow, {}, Callable);
    REFLECT_FUNCTION(Class, ConfirmRunSummary, {}, Callable);
    REFLECT_FUNCTION(Class, IsRunSummaryPending, {}, Pure);
    REFLECT_FUNCTION(Class, IsRunSummaryReady, {}, Pure);
    REFLECT_FUNCTION(Class, IsRunEndPresentationPending, {}, Pure);
    REFLECT_FUNCTION(Class, GetShopOffers, {}, Pure);
    REFLECT_FUNCTION(Class, GetShopSkillRefusal, {"SkillTag", "PurchaseType"}, Pure);
    REFLECT_FUNCTION(Class, PurchaseShopSkill, {"SkillTag", "PurchaseType"}, Callable);
    REFLECT_FUNCTION(Class, GetRevivePointOffer, {}, Pure);
    REFLECT_FUNCTION(Class, GetRevivePointRefusal, {}, Pure);
    REFLECT_FUNCTION(Class, PurchaseRevivePoint, {}, Callable);
    REFLECT_FUNCTION(Class, GetIgniteStackOffer, {}, Pure);
    REFLECT_FUNCTION(Class, GetIgniteStackRefusal, {}, Pure);
    REFLECT_FUNCTION(Class, PurchaseIgniteStack, {}, Callable);
    REFLECT_FUNCTION(Class, GetShopFunds, {}, Pure);
    REFLECT_FUNCTION(Class, GetQueuedUnlockNotices, {}, Pure);
    REFLECT_FUNCTION(Class, GetXPForCurrentLevel, {}, Pure);
    REFLECT_FUNCTION(Class, GetXPForNextLevel, {}, Pure);
    REFLECT_FUNCTION(Class, GetBankedExp, {}, Pure);
    REFLECT_FUNCTION(Class, GetStageClearCount, {"StageId"}, Pure);
    REFLECT_FUNCTION(Class, GetMissingPrereqStages, {"StageId"}, Pure);
    REFLECT_FUNCTION(Class, IsStageAvailable, {"StageId"}, Pure);
    REFLECT_FUNCTION(Class, GetTotalDeathCount, {}, Pure);
    REFLECT_FUNCTION(Class, GetStageProgression, {"StageId"}, Pure);
    REFLECT_FUNCTION(Class, GetUnlockedCharmSlots, {}, Pure);
    REFLECT_FUNCTION(Class, GetBonusXPPerUnusedCharmPoint, {}, Pure);
    REFLECT_FUNCTION(Class, GetPermanentPickThreshold, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharmPickCount, {"CharmTag"}, Pure);
    REFLECT_FUNCTION(Class, GetLoop, {}, Pure);
    REFLECT_FUNCTION(Class, HasCharmOptionsLeft, {}, Pure);
    REFLECT_FUNCTION(Class, GetStageBestTime, {"StageId"}, Pure);
    REFLECT_FUNCTION(Class, IsStageCleared, {"StageId"}, Pure);
    REFLECT_FUNCTION(Class, GetRemainingStageCharmCount, {"StageId"}, Pure);
    REFLECT_FUNCTION(Class, GetHubArrivalInfo, {}, Pure);
}

// The event is a function-local static: one per process, shared by the subsystems of all game
// instances and created on the first call, so a listener can bind before a subsystem exists. The
// three accessors below work the same way. Listeners tell runs apart by what the broadcast passes,
// not by the event they bound to.
FOnAnyStageRunStarted& UStageRunSubsystem::OnAnyRunStarted()
{
    static FOnAnyStageRunStarted Event;
    return Event;
}

FOnAnyStageRunEnded& UStageRunSubsystem::OnAnyRunEnded()
{
    static FOnAnyStageRunEnded Event;
    return Event;
}

FOnAnyStageShopItemBought& UStageRunSubsystem::OnAnyShopItemBought()
{
    static FOnAnyStageShopItemBought Event;
    return Event;
}

FOnAnyStageRunNotice& UStageRunSubsystem::OnAnyRunNotice()
{
    static FOnAnyStageRunNotice Event;
    return Event;
}

FString UStageRunSubsystem::GetSideSlotName(const FString& MainSlotName)
{
    return FProductionSaveSlots::GetStageRunSlotName(MainSlotName);
}

// Resolves the subsystem through the context's world first. A null context, or one that leads to
// no game instance, gives null.
UStageRunSubsystem* UStageRunSubsystem::Get(const UObject* WorldContext)
{
    const UWorld* World = WorldContext ? WorldContext->GetWorld() : nullptr;
    UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    if (!GameInstance && WorldContext)
    {
        // The context may be the game instance itself at a time when it has no world. The cast
        // yields null for other types, and the const_cast is needed because the local pointer is
        // non-const.
        GameInstance = Cast<UGameInstance>(const_cast<UObject*>(WorldContext));
    }
    return GameInstance ? GameInstance->GetSubsystem<UStageRunSubsystem>() : nullptr;
}

// ---- Configuration and catalogue ------------------------------------------------------------------

UStageRunConfig* UStageRunSubsystem::GetRunConfig() const
{
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    return Settings ? Settings->LoadStageRunConfig() : nullptr;
}

UStageDataAsset* UStageRunSubsystem::GetStageData() const
{
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    // The first load blocks the calling thread until the asset is in memory; while it stays
    // loaded, later calls just return it. An unset setting gives null, which the lookups below
    // treat as an empty catalogue.
    return Settings && !Settings->StageData.IsNull() ? Settings->StageData.LoadSynchronous() : nullptr;
}

// Returns a copy of the rows, so the caller may keep or change it without touching the asset.
TArray<StageDefinition> UStageRunSubsystem::GetStages() const
{
    const UStageDataAsset* Data = GetStageData();
    return Data ? Data->Stages : TArray<StageDefinition>();
}

// The result points into the asset's own array, so use it at once instead of storing it: unloading
// the asset or changing the array leaves it dangling. If two rows share an id, the first one wins.
const StageDefinition* UStageRunSubsystem::FindStageEntry(FGameplayTag StageId) const
{
    const UStageDataAsset* Data = GetStageData();
    if (!Data)
    {
        return nullptr;
    }
    for (const StageDefinition& Stage : Data->Stages)
    {
        if (Stage.StageId == StageId)
        {
            return &Stage;
        }
    }
    return nullptr;
}

// Copying variant of the lookup above for callers that need to keep the row. OutStage is left as
// it was when the id is unknown.
bool UStageRunSubsystem::FindStageDefinition(FGameplayTag StageId, StageDefinition& OutStage) const
{
    const StageDefinition* Stage = FindStageEntry(StageId);
    if (Stage)
    {
        OutStage = *Stage;
    }
    return Stage != nullptr;
}

namespace
{
// The long package name of the game instance's current map ("" without a world).
FString CurrentMapPackage(const UGameInstance* GameInstance)
{
    const UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
    const UPackage* Package = World ? World->GetOutermost() : nullptr;
    return Package ? Package->GetName() : FString();
}
} // namespace

// Case is ignored because package names are case-insensitive in the engine: "/Game/Maps/Arena" and
// "/game/maps/arena" name the same level.
bool UStageRunSubsystem::IsSameLevel(const FString& PackageName, const TSoftObjectPtr<UWorld>& Level)
{
    return PackageName.Equals(Level.GetLongPackageName(), ESearchCase::IgnoreCase);
}

// Goes by the open map alone, whether or not a run is active. The first matching row in asset
// order is returned, and null means the map belongs to no stage.
const StageDefinition* UStageRunSubsystem::FindStageForCurrentLevel() const
{
    const UStageDataAsset* Data = GetStageData();
    if (!Data)
    {
        return nullptr;
    }
    const FString Map = CurrentMapPackage(GetGameInstance());
    for (const StageDefinition& Stage : Data->Stages)
    {
        if (IsSameLevel(Map, Stage.Level))
        {
            return &Stage;
        }
    }
    return nullptr;
}

const StageDefinition* UStageRunSubsystem::FindAutoStartStage() const
{
    const UStageDataAsset* Data = GetStageData();
    if (!Data)
    {
        return nullptr;
    }
    const FString Map = CurrentMapPackage(GetGameInstance());
    for (const StageDefinition& Stage : Data->Stages)
    {
        // The flag is part of the match, so this can pick another row than
        // FindStageForCurrentLevel. With two rows for one map, the first unflagged and the second
        // flagged, that method returns the first and this one the second.
        if (Stage.bStartRunWhenLevelOpens && IsSameLevel(Map, Stage.Level))
        {
            // Only the first auto-start row of the map counts, and only when it can start.
            return Stage.StageId.IsValid() && !Stage.Level.IsNull() ? &Stage : nullptr;
        }
    }
    return nullptr;
}

bool UStageRunSubsystem::IsInHubLevel() const
{
    const UStageRunSettings* Settings = GetDefault<UStageRunSettings>();
    const UGameInstance* GameInstance = GetGameInstance();
    // An unset hub level and a missing world both produce an empty name, and two empty names
    // compare equal. Both cases are therefore ruled out before the comparison.
    return Settings && !Settings->HubLevel.IsNull() && GameInstance && GameInstance->GetWorld() &&
           IsSameLevel(CurrentMapPackage(GameInstance), Settings->HubLevel);
}

// Points into the live progression data, so a write through the pointer changes the record itself
// even though this method is const. Null means there is no game instance or no current save; the
// readers below take that as no progress.
StageRunProgressionData* UStageRunSubsystem::GetStageRunProgression() const
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    return GameInstance && GameInstance->GetCurrentSaveGameData()
               ? &GameInstance->GetProgressionDataRef().StageRunProgression
               : nullptr;
}

// ---- Run state ------------------------------------------------------------------------------------

FGameplayTag UStageRunSubsystem::GetCurrentStageId() const
{
    // During a run its own stage id wins over the map, so the answer stays the same when another
    // level is open. The map decides only when no run is active.
    if (bRunActive)
    {
        return State.StageId;
    }
    const StageDefinition* Stage = FindStageForCurrentLevel();
    return Stage ? Stage->StageId : FGameplayTag();
}

// State.ElapsedTime holds the seconds up to the last fold and RunStartTime the moment the clock
// was last started. With 120 seconds stored and a start 30 seconds ago the result is 150. Without
// an active run only the stored part counts.
float UStageRunSubsystem::GetElapsedRunTime() const
{
    if (!bRunActive)
    {
        return State.ElapsedTime;
    }
    // This is real time, so pausing or slowing the game does not stop it. The subtraction is done
    // in double precision before narrowing, because a large platform time cast to float first
    // would lose fractions of a second.
    return State.ElapsedTime + static_cast<float>(FPlatformTime::Seconds() - RunStartTime);
}

// Blocks on any stage map, even without an active run, unless bAllowChapterProgressInStage is set;
// that flag is tested first and then saves the stage lookup. OperationName serves only the log
// line and may be null.
bool UStageRunSubsystem::ShouldBlockChapterProgress(const TCHAR* OperationName) const
{
    const bool bBlocked = !bAllowChapterProgressInStage && FindStageForCurrentLevel() != nullptr;
    if (bBlocked)
    {
        UE_LOG(LogStageRunSlot, Verbose, TEXT("[%s] Refused inside a stage of the stage run"),
               OperationName ? OperationName : TEXT("ChapterProgress"));
    }
    return bBlocked;
}

// ---- Banking --------------------------------------------------------------------------------------

StageRunXPResult UStageRunSubsystem::ComputeFailBanking(const StageRunState& Run, const UStageRunConfig* Config)
{
    // Without a config half of the wallet is banked. The clamp keeps a configured ratio from
    // banking more than the wallet holds or a negative amount.
    const float Ratio = FMath::Clamp(Config ? Config->FailBankRatio : 0.5f, 0.0f, 1.0f);
    const int32 Wallet = FMath::Max(0, Run.RunXPWallet);
    StageRunXPResult XP;
    // Rounds down in favour of the loss: a wallet of 75 at ratio 0.5 gives 37.5, so 37 is banked
    // and 38 is lost. Taking the loss as the remainder keeps the two adding up to the wallet
    // exactly.
    XP.Banked = static_cast<int32>(std::floor(static_cast<float>(Wallet) * Ratio));
    XP.Lost = Wallet - XP.Banked;
    XP.Earned = FMath::Max(0, Run.RunXPEarned);
    return XP;
}

// ---- Stage progression ----------------------------------------------------------------------------

int32 UStageRunSubsystem::GetStageClearCount(FGameplayTag StageId) const
{
    const StageRunProgressionData* Progression = GetStageRunProgression();
    // A missing save and a stage without an entry look the same to callers: both mean zero clears.
    const ::StageProgress* Progress = Progression ? Progression->StageProgress.Find(StageId) : nullptr;
    return Progress ? Progress->ClearCount : 0;
}

// Lists the direct prerequisites that have not been cleared at least once; prerequisites of
// prerequisites are not followed. An unknown stage also gives an empty list, so an empty result
// alone does not prove that the stage can be played.
TArray<FGameplayTag> UStageRunSubsystem::GetMissingPrereqStages(FGameplayTag StageId) const
{
    TArray<FGameplayTag> Missing;
    const StageDefinition* Stage = FindStageEntry(StageId);
    if (!Stage)
    {
        return Missing;
    }
    for (const FGameplayTag& Prereq : Stage->PrereqStages)
    {
        if (GetStageClearCount(Prereq) < 1)
        {
            Missing.Add(Prereq);
        }
    }
    return Missing;
}

// A result of 0 means that no entry exists, so a caller that compares times has to treat it as no
// record and not as the fastest one.
float UStageRunSubsystem::GetStageBestTime(FGameplayTag StageId) const
{
    const StageRunProgressionData* Progression = GetStageRunProgression();
    const ::StageProgress* Progress = Progression ? Progression->StageProgress.Find(StageId) : nullptr;
    return Progress ? Progress->BestTime : 0.0f;
}

bool UStageRunSubsystem::IsStageCleared(FGameplayTag StageId) const
{
    return GetStageClearCount(StageId) > 0;
}

bool UStageRunSubsystem::IsStageAvailable(FGameplayTag StageId) const
{
    // The row lookup has to come first, since an unknown id has no missing prerequisites and would
    // otherwise count as available.
    return FindStageEntry(StageId) && GetMissingPrereqStages(StageId).IsEmpty();
}

int32 UStageRunSubsystem::GetTotalDeathCount() const
{
    const StageRunProgressionData* Progression = GetStageRunProgression();
    int32 Total = 0;
    if (Progression)
    {
        // Sums the saved entries, not the catalogue rows, so deaths in a stage that has left the
        // data asset still count.
        for (const auto& [Stage, Progress] : Progression->StageProgress)
        {
            Total += Progress.DeathCount;
        }
    }
    return Total;
}

bool UStageRunSubsystem::HasClearedAnyStage() const
{
    const StageRunProgressionData* Progression = GetStageRunProgression();
    if (Progression)
    {
        for (const auto& [Stage, Progress] : Progression->StageProgress)
        {
            if (Progress.ClearCount > 0)
            {
                return true;
            }
        }
    }
    return false;
}

// ---- Side slot ------------------------------------------------------------------------------------

bool UStageRunSubsystem::TryGetMainSlotName(FString& OutSlotName) const
{
    // Cleared up front so that a failed call leaves an empty name and not the caller's old one.
    OutSlotName.Reset();
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    FName SlotName;
    // The none name has to be refused here, because ToString would turn it into the ordinary text
    // "None" and it would pass for a slot name.
    if (!GameInstance || !GameInstance->TryGetCurrentSlotName(SlotName) || SlotName.IsNone())
    {
        return false;
    }
    OutSlotName = SlotName.ToString();
    return true;
}

// Writes the current State to the side slot and reports whether that worked. Without a main slot
// it returns before State or the clock is touched. A failed write still leaves the clock folded,
// which is harmless to the total because GetElapsedRunTime continues from the new pair of values.
bool UStageRunSubsystem::SaveRunState()
{
    FString MainSlot;
    if (!TryGetMainSlotName(MainSlot))
    {
        return false;
    }
    // Folding the clock first means a later save adds only the seconds since this one.
    State.ElapsedTime = GetElapsedRunTime();
    // Must come after the fold, which still reads the old start time. With 120 seconds stored and
    // 30 running, State now holds 150 and the clock restarts at zero; in the reverse order the 30
    // seconds would be lost.
    RunStartTime = FPlatformTime::Seconds();
    UStageRunSaveGame* Save = NewObject<UStageRunSaveGame>();
    Save->State = State;
    Save->StateVersion = UStageRunSaveGame::CurrentStateVersion;
    const FString SlotName = GetSideSlotName(MainSlot);
    const bool bWritten = FProductionSaveSlots::WriteSlot(Save, SlotName);
    if (!bWritten)
    {
        UE_LOG(LogStageRunSlot, Warning, TEXT("[SaveRunState] The run could not be written to %s"), *SlotName);
    }
    else
    {
        // Only successful writes are counted and announced, so listeners can take the notice as
        // proof that the slot was written.
        ++RunSlotWrites;
        OnAnyRunNotice().Broadcast(this, EStageRunNotice::SlotWritten, SlotName);
    }
    // Each save creates a fresh object that has no use after the write, so it is given up to the
    // garbage collector on both outcomes.
    Save->MarkAsGarbage();
    return bWritten;
}

// Sorts a loaded object into three outcomes. If the current version were 3, a save of version 3 is
// accepted, 4 is refused so that its file survives for a build that knows it, and 2 is discarded,
// as there is no upgrade step here. OutState is written only on acceptance, OutReason only
// otherwise.
EStageRunSaveRead UStageRunSubsystem::ReadRunSave(const USaveGame* Loaded, StageRunState& OutState,
                                                  FString& OutReason)
{
    // The cast gives null both for a null object and for another save class; the reason text below
    // tells the two apart.
    const UStageRunSaveGame* Save = Cast<UStageRunSaveGame>(Loaded);
    if (!Save)
    {
        OutReason = Loaded ? FString::Printf(TEXT("it holds a %s, not a stage run"), *Loaded->GetClass()->GetName())
                           : FString(TEXT("it holds no save"));
        return EStageRunSaveRead::Discard;
    }
    if (Save->StateVersion > UStageRunSaveGame::CurrentStateVersion)
    {
        OutReason = FString::Printf(TEXT("its version %d is newer than %d"), Save->StateVersion,
                                    UStageRunSaveGame::CurrentStateVersion);
        return EStageRunSaveRead::Refuse;
    }
    if (Save->StateVersion < UStageRunSaveGame::CurrentStateVersion)
    {
        OutReason = FString::Printf(TEXT("its version %d is older than %d"), Save->StateVersion,
                                    UStageRunSaveGame::CurrentStateVersion);
        return EStageRunSaveRead::Discard;
    }
    OutState = Save->State;
    return EStageRunSaveRead::Accepted;
}

// Returns true only when OutState was filled from an accepted save. A missing main slot or side
// slot is an ordinary case and returns false without a log line.
bool UStageRunSubsystem::LoadRunSave(StageRunState& OutState)
{
    FString MainSlot;
    if (!TryGetMainSlotName(MainSlot))
    {
        return false;
    }
    const FString SlotName = GetSideSlotName(MainSlot);
    if (!FProductionSaveSlots::DoesSlotExist(SlotName))
    {
        return false;
    }
    USaveGame* Loaded = FProductionSaveSlots::LoadSlot(SlotName);
    // Existence is asked a second time because loading can itself move the file away. If the
    // object is null but the slot is still there, control goes on to ReadRunSave, which answers
    // Discard for null, and the slot is deleted.
    if (!Loaded && !FProductionSaveSlots::DoesSlotExist(SlotName))
    {
        // The slot layer moved the unreadable file aside (and said so): nothing is lost.
        UE_LOG(LogStageRunSlot, Warning, TEXT("[LoadRunSave] %s could not be read; it was kept aside, no run "
                                              "to resume"),
               *SlotName);
        return false;
    }
    FString Reason;
    switch (ReadRunSave(Loaded, OutState, Reason))
    {
    case EStageRunSaveRead::Accepted:
        return true;
    // Returns instead of breaking, since leaving the switch leads to the deletion below and this
    // file must stay.
    case EStageRunSaveRead::Refuse:
        UE_LOG(LogStageRunSlot, Warning, TEXT("[LoadRunSave] %s is left alone: %s"), *SlotName, *Reason);
        return false;
    case EStageRunSaveRead::Discard:
        break;
    }
    UE_LOG(LogStageRunSlot, Warning, TEXT("[LoadRunSave] %s is deleted: %s"), *SlotName, *Reason);
    FProductionSaveSlots::DeleteSlot(SlotName);
    return false;
}

namespace
{
// Deletes the side slot of the named main slot when it is there; the run's own deletion names the
// run (so the event log gives its player and world time), another's names none.
void DeleteSideSlotOf(const FString& SlotName, UStageRunSubsystem* Deleter)
{
    if (SlotName.IsEmpty())
    {
        return;
    }
    const FString SideSlot = UStageRunSubsystem::GetSideSlotName(SlotName);
    // The check keeps a deletion notice from going out for a slot that did not exist.
    if (FProductionSaveSlots::DoesSlotExist(SideSlot))
    {
        FProductionSaveSlots::DeleteSlot(SideSlot);
        UStageRunSubsystem::OnAnyRunNotice().Broadcast(Deleter, EStageRunNotice::SlotDeleted, SideSlot);
    }
}
} // namespace

void UStageRunSubsystem::DeleteRunSave()
{
    FString MainSlot;
    if (TryGetMainSlotName(MainSlot))
    {
        DeleteSideSlotOf(MainSlot, this);
    }
}

// Passes null as the deleter, so listeners of OnAnyRunNotice must expect a SlotDeleted notice
// without a subsystem.
void UStageRunSubsystem::DeleteRunSaveForSlot(const FString& SlotName)
{
    DeleteSideSlotOf(SlotName, nullptr);
}

// ---- Loadout --------------------------------------------------------------------------------------

StageRunLoadout UStageRunSubsystem::CaptureLoadout() const
{
    // The array index is the slot number, so empty slots are kept as invalid tags. Without a save
    // the arrays stay empty, and a later merge then finds no start skill for any slot and changes
    // nothing.
    StageRunLoadout Loadout;
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    if (GameInstance && GameInstance->GetCurrentSaveGameData())
    {
        const SkillCharacterData& Skills = GameInstance->GetProgressionDataRef().SkillCharacterData;
        Loadout.InstantSlots = Skills.EquippedInstantSkills;
        Loadout.IgniteSlots = Skills.EquippedIgniteSkills;
        Loadout.CharmSlots = Skills.EquippedCharmPassiveSkills;
    }
    return Loadout;
}

namespace
{
// Whether another unlocked slot than Slot already holds Tag.
bool HeldByOtherUnlockedSlot(const TArray<FGameplayTag>& Merged, const TArray<bool>& Unlocked, int32 Slot,
                             const FGameplayTag& Tag)
{
    for (int32 Other = 0; Other < Merged.Num(); ++Other)
    {
        // A slot beyond the end of Unlocked counts as locked. Locked holders are ignored here
        // because Place clears them when the tag moves.
        if (Other != Slot && Unlocked.IsValidIndex(Other) && Unlocked[Other] && Merged[Other] == Tag)
        {
            return true;
        }
    }
    return false;
}

// Puts Tag into Slot and empties every locked slot (other than Slot) that holds it.
void Place(TArray<FGameplayTag>& Merged, const TArray<bool>& Unlocked, int32 Slot, const FGameplayTag& Tag)
{
    Merged[Slot] = Tag;
    for (int32 Other = 0; Other < Merged.Num(); ++Other)
    {
        const bool bLocked = !Unlocked.IsValidIndex(Other) || !Unlocked[Other];
        if (Other != Slot && bLocked && Merged[Other] == Tag)
        {
            Merged[Other] = FGameplayTag();
        }
    }
}
} // namespace

// Refills empty, unlocked slots from the start loadout and leaves filled unlocked slots alone. A
// tag may return only if it is still permanently owned, not excluded and not already in another
// unlocked slot. The result has the length of Current, and nothing outside the arguments is read
// or changed, so the caller has to apply it.
TArray<FGameplayTag> UStageRunSubsystem::MergeStartLoadoutSlots(const TArray<FGameplayTag>& Current,
                                                                const TArray<FGameplayTag>& Start,
                                                                const TArray<FGameplayTag>& Permanent,
                                                                const TArray<FGameplayTag>& Excluded,
                                                                const TArray<bool>& Unlocked)
{
    TArray<FGameplayTag> Merged = Current;
    // Merged is captured by reference, so each check sees the placements made so far. That is what
    // stops one start skill from being placed into two slots.
    const auto CanPlace = [&](int32 Slot, const FGameplayTag& Tag)
    {
        return Tag.IsValid() && Permanent.Contains(Tag) && !Excluded.Contains(Tag) &&
               !HeldByOtherUnlockedSlot(Merged, Unlocked, Slot, Tag);
    };
    // A slot that had no start skill is not open: it was empty when the loadout was captured and
    // stays empty.
    const auto IsOpenStartSlot = [&](int32 Slot)
    {
        return Unlocked.IsValidIndex(Slot) && Unlocked[Slot] && !Merged[Slot].IsValid() &&
               Start.IsValidIndex(Slot) && Start[Slot].IsValid();
    };
    // First pass: each slot's own start skill.
    for (int32 Slot = 0; Slot < Merged.Num(); ++Slot)
    {
        // This pass must finish before any substitute is chosen. With start skills X and Y, both
        // slots empty and X no longer owned, a single loop would give Y to slot 0 and leave slot
        // 1, its own place, empty.
        if (IsOpenStartSlot(Slot) && CanPlace(Slot, Start[Slot]))
        {
            Place(Merged, Unlocked, Slot, Start[Slot]);
        }
    }
    // Second pass: a slot whose own start skill could not return takes the first other one.
    for (int32 Slot = 0; Slot < Merged.Num(); ++Slot)
    {
        if (!IsOpenStartSlot(Slot))
        {
            continue;
        }
        // Example: the start was A, B and the slots now hold B and nothing. Slot 1 cannot take its
        // own B because slot 0 holds it, so it takes A and the result is B, A.
        for (const FGameplayTag& Candidate : Start)
        {
            if (CanPlace(Slot, Candidate))
            {
                Place(Merged, Unlocked, Slot, Candidate);
                break;
            }
        }
    }
    return Merged;
}

// Builds the list of permanent skills, then merges and applies the instant, ignite and charm
// groups in that order. It does nothing unless the skill manager, the game instance and a current
// save are all there.
void UStageRunSubsystem::RestoreStartLoadout()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(GetGameInstance() ? GetGameInstance()->GetWorld()
                                                                                   : nullptr);
    if (!Skills || !GameInstance || !GameInstance->GetCurrentSaveGameData())
    {
        return;
    }
    // Fetches the record anew on each call, so the groups read what earlier equip calls have
    // written to it.
    const auto Record = [GameInstance]() -> const SkillCharacterData&
    { return GameInstance->GetProgressionDataRef().SkillCharacterData; };
    TArray<FGameplayTag> Permanent;
    for (const OwnedSkillData& Owned : Record().OwnedSkills)
    {
        // Temporary skills are left out, so a start slot that held one is not refilled with it.
        if (!Owned.bIsTemporary)
        {
            Permanent.Add(Owned.SkillTag);
        }
    }

    // Lets one loop serve three kinds of slots. Current and Excluded are functions, not arrays,
    // because they must be evaluated when the group's turn comes, after the groups before it were
    // applied. Start points into State, and the lambdas refer to locals, so a group must not
    // outlive this call.
    struct FGroup
    {
        TFunction<TArray<FGameplayTag>()> Current;
        const TArray<FGameplayTag>* Start;
        TFunction<TArray<FGameplayTag>()> Excluded;
        TFunction<bool(int32)> IsUnlocked;
        TFunction<void(int32, const FGameplayTag&)> Equip;
        TFunction<void(int32)> Unequip;
    };
    const int32 CharmSlots = Skills->GetUnlockedCharmSlotCount();
    TArray<FGroup> Groups;
    // The instant group goes first and excludes what is in the ignite slots at that moment, so a
    // skill the player moved there is not equipped twice.
    Groups.Add({[&] { return Record().EquippedInstantSkills; }, &State.StartLoadout.InstantSlots,
                [&] { return Record().EquippedIgniteSkills; },
                [Skills](int32 Slot) { return Skills->IsInstantSlotUnlocked(Slot); },
                [Skills](int32 Slot, const FGameplayTag& Tag) { Skills->EquipInstantSkill(Slot, Tag); },
                [Skills](int32 Slot) { Skills->UnequipInstantSkill(Slot); }});
    // The ignite group excludes what the instant group holds after its merge.
    Groups.Add({[&] { return Record().EquippedIgniteSkills; }, &State.StartLoadout.IgniteSlots,
                [&] { return Record().EquippedInstantSkills; },
                [Skills](int32 Slot) { return Skills->IsIgniteSlotUnlocked(Slot); },
                [Skills](int32 Slot, const FGameplayTag& Tag) { Skills->EquipIgniteSkill(Slot, Tag); },
                [Skills](int32 Slot) { Skills->UnequipIgniteSkill(Slot); }});
    // Charms share no skills with the other groups here, hence the empty exclusion list. Their
    // slots are unlocked by count: with 3 unlocked, slots 0 to 2 are open and 3 is not.
    Groups.Add({[&] { return Record().EquippedCharmPassiveSkills; }, &State.StartLoadout.CharmSlots,
                [] { return TArray<FGameplayTag>(); }, [CharmSlots](int32 Slot) { return Slot >= 0 && Slot < CharmSlots; },
                [Skills](int32 Slot, const FGameplayTag& Tag) { Skills->EquipCharmPassiveSkill(Tag, false, Slot); },
                [Skills](int32 Slot) { Skills->UnequipCharmPassiveSkill(false, Slot); }});

    for (const FGroup& Group : Groups)
    {
        // Held as a copy because the equip and unequip calls below can change the record, while
        // both loops must compare with the state before the merge.
        const TArray<FGameplayTag> Current = Group.Current();
        TArray<bool> Unlocked;
        for (int32 Slot = 0; Slot < Current.Num(); ++Slot)
        {
            Unlocked.Add(Group.IsUnlocked(Slot));
        }
        const TArray<FGameplayTag> Merged =
            MergeStartLoadoutSlots(Current, *Group.Start, Permanent, Group.Excluded(), Unlocked);
        // Unequip first, so that a swap between two slots never holds one skill twice.
        for (int32 Slot = 0; Slot < Merged.Num(); ++Slot)
        {
            // The slots emptied by a merge are locked ones whose skill moved to an open slot.
            // Unchanged slots are skipped, so the skill manager is called only for real
            // differences.
            if (Merged[Slot] != Current[Slot] && !Merged[Slot].IsValid())
            {
                Group.Unequip(Slot);
            }
        }
        for (int32 Slot = 0; Slot < Merged.Num(); ++Slot)
        {
            if (Merged[Slot] != Current[Slot] && Merged[Slot].IsValid())
            {
                Group.Equip(Slot, Merged[Slot]);
            }
        }
    }
}

// ---- Hub objects ----------------------------------------------------------------------------------

void UStageRunSubsystem::AddHubObjectName(FName ObjectName)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    if (!GameInstance)
    {
        return;
    }
    // Adding a name that is already present leaves the list as it is, but the progression data is
    // saved on each call all the same.
    GameInstance->GetProgressionDataRef().StageRunProgression.HubObjectNames.AddUnique(ObjectName);
    GameInstance->SaveCharacterProgressionData();
}

bool UStageRunSubsystem::HasHubObjectName(FName ObjectName) const
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    // Without a game instance the answer is false, the same as for a name that was not added.
    return GameInstance &&
           GameInstance->GetProgressionDataRef().StageRunProgression.HubObjectNames.Contains(ObjectName);
}

void UStageRunSubsystem::RemoveHubObjectName(FName ObjectName)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(GetGameInstance());
    if (!GameInstance)
    {
        return;
    }
    // Removing an unknown name changes nothing in the list; the save that follows still runs.
    GameInstance->GetProgressionDataRef().StageRunProgression.HubObjectNames.Remove(ObjectName);
    GameInstance->SaveCharacterProgressionData();
}
