/*
 * Carries out the stage-run console commands: a name is looked up in a constant table, and the
 * handler found there acts on the game and answers with text. Handlers that need arguments check
 * them first, then reach the stage-run subsystem through one shared helper, which answers for them
 * when the game has none; the charm pick goes through the player's component instead. Commands
 * that write the permanent record directly broadcast the run-state change afterwards, so that
 * listeners can read the new values. Nothing is remembered here between calls: the state lives in
 * the subsystem, the save data and the player.
 */
#include "Feature/Cheats/StageRunConsoleCommands.h"

#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/StageRun/StageRunPlayerComponent.h"
#include "Feature/StageRun/StageRunSaveGame.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "GameplayTagContainer.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogSafeText.h"

#include <limits>

namespace
{
using GameConsoleVariables::Answer;

// A decimal argument held within int32 (text that is no number reads 0).
int32 ReadCount(const TArray<FString>& Args, int32 Index, int32 Default)
{
    // A missing argument gives the caller's default, while an argument that is present but
    // unreadable gives 0. The two cases differ whenever Default is not 0.
    if (Index >= Args.Num())
    {
        return Default;
    }
    // Parsing in 64 bits first lets the clamp see values beyond int32 instead of a wrapped number:
    // "5000000000" becomes 2147483647, and "-5000000000" becomes -2147483648. Parsing stops at the
    // first character that is no digit, so "12abc" reads 12.
    const int64 Value = FCString::Atoi64(*Args[Index]);
    return static_cast<int32>(
        FMath::Clamp<int64>(Value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

// A registered tag of that name, or the empty tag (no error for an unknown name).
FGameplayTag ReadTag(const FString& Name)
{
    // The false argument turns off the engine's error for a name that is not registered, because a
    // mistyped tag is ordinary input at a console. Callers get the empty tag and must either test
    // it or hand it to something that refuses it.
    return FGameplayTag::RequestGameplayTag(FName(*Name), false);
}

// The refusal's name without its enum's prefix ("NotEnoughXP").
FString RefusalText(EStageShopRefusal Refusal)
{
    // The engine gives the value with its enum's name in front. For
    // "EStageShopRefusal::NotEnoughXP" the colons are found at index 17, and Mid(19) leaves
    // "NotEnoughXP"; a text without colons is returned whole.
    const FString Full = UEnum::GetValueAsString(Refusal);
    const int32 Colons = Full.Find(TEXT("::"));
    return Colons == INDEX_NONE ? Full : Full.Mid(Colons + 2);
}

// Runs the command's body with the world's stage run, or answers that there is none.
template <class TBody> void WithStageRun(const TCHAR* Name, UWorld* World, TBody&& Body)
{
    // Body runs at once, before this function returns, so the handlers' lambdas may capture their
    // arguments and locals by reference. A Body that was stored for later would break that.
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(World))
    {
        Body(*StageRun);
        return;
    }
    Answer(Name, TEXT("there is no stage run in this game"));
}

// Returns true when the argument is missing, and has then already answered with the usage, so the
// caller must return without a second answer. Only the presence of a first argument is tested;
// whether it makes sense is left to the caller, which may read Args[0] after a false result.
bool NeedsArgument(const TCHAR* Name, const TArray<FString>& Args, const TCHAR* Usage)
{
    if (!Args.IsEmpty())
    {
        return false;
    }
    Answer(Name, FString::Printf(TEXT("usage %s %s; nothing changed"), Name, Usage));
    return true;
}

// The result is null when the game instance is absent or of another class, so every caller tests
// it. The subsystem is taken as const, yet the instance returned can be changed, which is what
// lets SaveProgression save through it.
UProductionGameInstance* GameOf(const UStageRunSubsystem& StageRun)
{
    return Cast<UProductionGameInstance>(StageRun.GetGameInstance());
}

// Asks the game instance to write the permanent record to its save. Without a fitting game
// instance it does nothing and says nothing, so callers check for save data before they change a
// value.
void SaveProgression(const UStageRunSubsystem& StageRun)
{
    if (UProductionGameInstance* Game = GameOf(StageRun))
    {
        Game->SaveCharacterProgressionData();
    }
}

// Builds the status line for StageRun.Status and for the answer after a levelled purchase. It only
// reads, and it has to work with no run, no game instance and no permanent record, so each missing
// piece is replaced by "none" or 0.
FString DescribeStatus(const UStageRunSubsystem& StageRun)
{
    // One copy of the run state is taken, so that all run figures in the line belong to the same
    // moment.
    const StageRunState Run = StageRun.GetRunState();
    // Filled in by TryGetCurrentSlotName below. It is used only when that call succeeds, since the
    // side slot's name is derived from the main slot's.
    FName MainSlot;
    const UProductionGameInstance* Game = GameOf(StageRun);
    // The side slot on disk, when there is one: a run that ended has deleted it.
    const FString SlotName = Game && Game->TryGetCurrentSlotName(MainSlot)
                                 ? UStageRunSubsystem::GetSideSlotName(MainSlot.ToString())
                                 : FString();
    // A derivable name does not mean there is a file, so the slot is looked up before its name is
    // printed. The empty-name test comes first and spares the lookup when no main slot is current.
    const FString SideSlot = !SlotName.IsEmpty() && FProductionSaveSlots::DoesSlotExist(SlotName)
                                 ? SlotName
                                 : FString(TEXT("none"));
    // Null when there is no permanent record; the totals then stay 0 and the fields below fall
    // back to 0.
    const StageRunProgressionData* Progression = StageRun.GetStageRunProgression();
    // Totals over all stages of the record. Two stages with 2 and 3 clears print "clears 5"; the
    // line does not tell which stage they came from.
    int32 Clears = 0;
    int32 Deaths = 0;
    if (Progression)
    {
        for (const auto& [Stage, Progress] : Progression->StageProgress)
        {
            Clears += Progress.ClearCount;
            Deaths += Progress.DeathCount;
        }
    }
    // The arguments must keep the order and types of the placeholders, as a new figure needs both
    // a placeholder and an argument at the same position. The version printed is the constant this
    // build uses, not a number read from the side slot.
    return FString::Printf(
        TEXT("run %s stage %s level %d wallet %d earned %d picks %d draws %d revives used %d; side slot %s "
             "version %d; permanent banked %d revive points %d/%d ignite stacks %d clears %d deaths %d"),
        StageRun.IsRunActive() ? TEXT("active") : TEXT("none"), *Run.StageId.GetTagName().ToString(), Run.RunLevel,
        Run.RunXPWallet, Run.RunXPEarned, Run.PendingCharmPicks, Run.CharmDrawCount, Run.RevivePointsUsedThisRun,
        *SideSlot, UStageRunSaveGame::CurrentStateVersion, StageRun.GetBankedExp(),
        Progression ? Progression->RevivePoints : 0, StageRun.GetMaxRevivePoints(),
        Progression ? Progression->IgniteStackUnlocks : 0, Clears, Deaths);
}

// Starts a run of the stage whose tag is given. The tag is not checked here: an unknown name
// reaches StartRun as the empty tag, and StartRun's result decides which answer is given.
void RunStart(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("StageRun.Start");
    if (NeedsArgument(Name, Args, TEXT("<Stage tag>")))
    {
        return;
    }
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     const FGameplayTag Stage = ReadTag(Args[0]);
                     // Success prints the tag that was resolved. Failure prints what was typed,
                     // because an unknown name has left no tag to show, and it is escaped since it
                     // is free text from the console.
                     Answer(Name, StageRun.StartRun(Stage)
                                      ? FString::Printf(TEXT("started a run of %s"), *Stage.ToString())
                                      : FString::Printf(TEXT("no run started for \"%s\""),
                                                        *LogSafeText::Escape(Args[0].View())));
                 });
}

// Takes no arguments and ignores any that are given. The name is written out twice because the
// lambda captures nothing.
void RunStatus(const TArray<FString>&, UWorld* World)
{
    WithStageRun(TEXT("StageRun.Status"), World,
                 [](UStageRunSubsystem& StageRun) { Answer(TEXT("StageRun.Status"), DescribeStatus(StageRun)); });
}

// Adds XP to the active run and answers with the wallet, the total earned and the level. Text that
// is no number reads 0 and so adds nothing.
void RunAddXP(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("StageRun.AddXP");
    if (NeedsArgument(Name, Args, TEXT("<Amount>")))
    {
        return;
    }
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     // Tested before the call so that the answer can say why nothing happened;
                     // without it the figures of an inactive run would be printed as if XP had
                     // been added.
                     if (!StageRun.IsRunActive())
                     {
                         Answer(Name, TEXT("no run is active; nothing added"));
                         return;
                     }
                     StageRun.AddRunXP(ReadCount(Args, 0, 0));
                     // Read after AddRunXP, so that the answer shows what the subsystem made of
                     // the amount, including a level that changed with it.
                     const StageRunState Run = StageRun.GetRunState();
                     Answer(Name, FString::Printf(TEXT("run XP %d earned %d level %d"), Run.RunXPWallet,
                                                  Run.RunXPEarned, Run.RunLevel));
                 });
}

// Adds to the Exp held in the permanent record, which is separate from the run's wallet and needs
// no active run.
void RunAddBankedXP(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("StageRun.AddBankedXP");
    // With a default of 0, one test covers a missing argument, text that is no number, 0 and
    // negative amounts. This is why NeedsArgument is not used here.
    const int32 Amount = ReadCount(Args, 0, 0);
    if (Amount < 1)
    {
        Answer(Name, TEXT("usage StageRun.AddBankedXP <Amount of at least 1>; nothing changed"));
        return;
    }
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     UProductionGameInstance* Game = GameOf(StageRun);
                     // GetProgressionDataRef hands out a reference and has no way to report that
                     // there is no save, so the save data must be checked before it is called.
                     if (!Game || !Game->GetCurrentSaveGameData())
                     {
                         Answer(Name, TEXT("there is no save data; nothing changed"));
                         return;
                     }
                     CharacterProgressionData& Progression = Game->GetProgressionDataRef();
                     const ACharacterPlayerBase* Player =
                         Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
                     // The purse is optional: without a player of the right class the record alone
                     // is changed, and both purse steps are skipped.
                     UPlayerCurrencyComponent* Purse = Player ? Player->GetPlayerCurrencyComponent() : nullptr;
                     if (Purse)
                     {
                         // The purse writes its live amounts into the record first. Otherwise the
                         // sum would start from an older balance, and loading the record back
                         // would undo what the player gained or spent since it was last written.
                         Purse->SaveToProgression(Progression);
                     }
                     // A record that has no Exp entry yet gets one, starting at 0. Banked refers
                     // into the map itself, so no other currency may be added to the map while it
                     // is in use.
                     int32& Banked = Progression.Currencies.FindOrAdd(EPlayerCurrencyType::Exp);
                     // The sum is made in 64 bits and then held to int32, so a large balance stops
                     // at the top instead of turning negative: 2147483000 + 1000 gives 2147483647.
                     Banked = static_cast<int32>(FMath::Clamp<int64>(static_cast<int64>(Banked) + Amount, 0,
                                                                     std::numeric_limits<int32>::max()));
                     if (Purse)
                     {
                         // The second half of the round trip: the purse takes the raised amount,
                         // so that its own copy agrees with the record and a later write from the
                         // purse keeps the addition.
                         Purse->LoadFromProgression(Progression);
                     }
                     // The record was changed directly and not through a subsystem call, so
                     // listeners have to be told here.
                     StageRun.OnRunStateChanged.Broadcast();
                     Answer(Name, FString::Printf(TEXT("banked Exp now %d"), Banked));
                 });
}

// The commands that end or leave a run, each a subsystem call that needs an active run.
template <void (UStageRunSubsystem::*Operation)()>
void RunEnding(const TCHAR* Name, UWorld* World, const TCHAR* Done)
{
    // Operation is a template argument, so each use names its subsystem method at compile time and
    // still fits the plain function pointer the table stores.
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     // Read before the operation, because afterwards the run has ended and the
                     // answer could not tell an ended run from one that never was.
                     const bool bWasActive = StageRun.IsRunActive();
                     (StageRun.*Operation)();
                     Answer(Name, bWasActive ? FString(Done) : FString(TEXT("no run is active; nothing ended")));
                 });
}

// Kept apart from RunEnding because ReturnToHub still has an effect without a run: the player goes
// to the hub either way, and only the wording of the answer differs.
void RunEnd(const TArray<FString>&, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("StageRun.End");
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     const bool bWasActive = StageRun.IsRunActive();
                     StageRun.ReturnToHub();
                     Answer(Name, bWasActive ? TEXT("the run was abandoned") : TEXT("no run is active; to the hub"));
                 });
}

// The subsystem does the whole sequence; this command only turns its result into words. True means
// that quitting has been set going, and the continue follows it.
void RunQuitAndContinue(const TArray<FString>&, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("StageRun.QuitAndContinue");
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     Answer(Name, StageRun.QuitAndContinue()
                                      ? TEXT("quitting to the main menu, then continuing the current slot")
                                      : TEXT("nothing to continue: no game, world or current slot"));
                 });
}

// The slot name is optional: with no argument an empty string is passed, and SkipToHub decides
// what that means.
void RunSkipToHub(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("StageRun.SkipToHub");
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     const FString Slot = Args.IsEmpty() ? FString() : Args[0];
                     // The refusal text is fetched only after SkipToHub has returned false, since
                     // it describes the latest attempt.
                     Answer(Name, StageRun.SkipToHub(Slot)
                                      ? TEXT("a new game opens the hub")
                                      : FString::Printf(TEXT("refused: %s"), *StageRun.GetLastSkipToHubRefusal()));
                 });
}

// Opens the charm pick through the first player's stage-run component. It does not use
// WithStageRun, because the component itself answers whether a pick can open, and one answer
// covers all the reasons it may not.
void RunPick(const TArray<FString>&, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("StageRun.Pick");
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    UStageRunPlayerComponent* Component = Player ? Player->StageRunPlayerComp : nullptr;
    if (!Component)
    {
        Answer(Name, TEXT("there is no player with a stage-run component"));
        return;
    }
    Answer(Name, Component->OpenCharmPick() ? TEXT("the charm pick is open")
                                            : TEXT("no pick opened: no run, no pick owed, nothing to offer or one open"));
}

// Buys a shop skill for the run or for good. Both arguments are required, so the count is tested
// here; NeedsArgument would let a single one through.
void RunBuy(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("StageRun.Buy");
    if (Args.Num() < 2)
    {
        Answer(Name, TEXT("usage StageRun.Buy <SkillTag> <temp|perm>; nothing bought"));
        return;
    }
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     const FGameplayTag Skill = ReadTag(Args[0]);
                     // Only the start of the word is compared and case is ignored, so "temp",
                     // "Temporary" and "TEMP" all choose the temporary purchase. Any other word
                     // chooses the permanent one.
                     const EStageShopPurchaseType Type = Args[1].StartsWith(TEXT("temp"), ESearchCase::IgnoreCase)
                                                             ? EStageShopPurchaseType::Temporary
                                                             : EStageShopPurchaseType::Permanent;
                     // Asked before the purchase, so that the reason describes the state the
                     // purchase met. It does not stop the attempt: PurchaseShopSkill has the last
                     // word.
                     const EStageShopRefusal Refusal = StageRun.GetShopSkillRefusal(Skill, Type);
                     if (StageRun.PurchaseShopSkill(Skill, Type))
                     {
                         Answer(Name, FString::Printf(TEXT("bought %s %s"), *Skill.ToString(),
                                                      Type == EStageShopPurchaseType::Temporary ? TEXT("temporarily")
                                                                                               : TEXT("permanently")));
                         return;
                     }
                     // A purchase can fail although no refusal was foreseen. Printing None would
                     // then read as "not bought: None", so Failed takes its place.
                     Answer(Name, FString::Printf(TEXT("not bought: %s"),
                                                  *RefusalText(Refusal == EStageShopRefusal::None
                                                                   ? EStageShopRefusal::Failed
                                                                   : Refusal)));
                 });
}

// The two levelled purchases: the refusal is read before the purchase changes it.
template <EStageShopRefusal (UStageRunSubsystem::*Refusal)() const, bool (UStageRunSubsystem::*Purchase)()>
void RunLevelledBuy(const TCHAR* Name, UWorld* World, const TCHAR* Item)
{
    // The two methods are given as template arguments and must belong together, as nothing here
    // checks that the refusal asked for is that of the purchase made.
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     const EStageShopRefusal Why = (StageRun.*Refusal)();
                     if ((StageRun.*Purchase)())
                     {
                         // The status is built after the purchase, so it shows the new points or
                         // stacks and what is left to spend.
                         Answer(Name, FString::Printf(TEXT("bought %s; %s"), Item, *DescribeStatus(StageRun)));
                         return;
                     }
                     Answer(Name, FString::Printf(TEXT("not bought: %s"),
                                                  *RefusalText(Why == EStageShopRefusal::None ? EStageShopRefusal::Failed
                                                                                              : Why)));
                 });
}

// Raises the capacity for revive points, by 1 when no argument is given. The points the player
// holds are a separate value, set by StageRun.SetRevive.
void RunUnlockRevive(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("StageRun.UnlockRevive");
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     // The maximum is read before and after the call, so the answer shows the real
                     // effect; if the subsystem holds the value at a limit, both numbers can be
                     // equal.
                     const int32 Before = StageRun.GetMaxRevivePoints();
                     StageRun.UnlockRevivePointCapacity(ReadCount(Args, 0, 1));
                     Answer(Name, FString::Printf(TEXT("revive point maximum %d -> %d"), Before,
                                                  StageRun.GetMaxRevivePoints()));
                 });
}

// The setters of the permanent record: they need their argument and save data; Body sets the
// value and answers what it is now; then the player follows, the record is saved and told.
template <class TBody>
void SetProgressionValue(const TCHAR* Name, const TCHAR* Usage, const TArray<FString>& Args, UWorld* World,
                         TBody&& Body)
{
    // The argument check comes before the subsystem is looked up, so wrong usage is answered with
    // the usage even in a game without a stage run.
    if (NeedsArgument(Name, Args, Usage))
    {
        return;
    }
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     StageRunProgressionData* Progression = StageRun.GetStageRunProgression();
                     if (!Progression)
                     {
                         Answer(Name, TEXT("there is no save data; nothing changed"));
                         return;
                     }
                     // Body must bring the value into its range, write it and update the player
                     // before it returns, because the save and the broadcast follow at once. Its
                     // text is kept and answered last, when the record has been handed over for
                     // saving.
                     const FString Now = Body(StageRun, *Progression, ReadCount(Args, 0, 0));
                     SaveProgression(StageRun);
                     StageRun.OnRunStateChanged.Broadcast();
                     Answer(Name, Now);
                 });
}

void RunSetRevive(const TArray<FString>& Args, UWorld* World)
{
    SetProgressionValue(TEXT("StageRun.SetRevive"), TEXT("<Points>"), Args, World,
                        [](UStageRunSubsystem& StageRun, StageRunProgressionData& Progression, int32 Value)
                        {
                            const int32 Max = StageRun.GetMaxRevivePoints();
                            // The value is held between 0 and the current maximum: with a maximum
                            // of 3, 9 becomes 3 and -2 becomes 0. Max is applied last, so the
                            // result is never below 0 whatever the maximum is.
                            Progression.RevivePoints = FMath::Max(0, FMath::Min(Value, Max));
                            // The record and the player each hold the points, so the player has to
                            // be synced after the record is written.
                            StageRun.SyncRevivePointsToPlayer();
                            return FString::Printf(TEXT("revive points %d of %d"), Progression.RevivePoints, Max);
                        });
}

void RunSetIgniteStacks(const TArray<FString>& Args, UWorld* World)
{
    SetProgressionValue(TEXT("StageRun.SetIgniteStacks"), TEXT("<Tiers>"), Args, World,
                        [](UStageRunSubsystem& StageRun, StageRunProgressionData& Progression, int32 Value)
                        {
                            // The upper limit is the number of tiers the current offer has, so no
                            // tier beyond the offer can be unlocked. With 4 tiers, 7 becomes 4.
                            const int32 Tiers = StageRun.GetIgniteStackOffer().TierCount;
                            Progression.IgniteStackUnlocks = FMath::Max(0, FMath::Min(Value, Tiers));
                            StageRun.SyncIgniteStacksToPlayer();
                            return FString::Printf(TEXT("ignite stacks %d of %d"), Progression.IgniteStackUnlocks,
                                                   Tiers);
                        });
}

// Sets how often a stage counts as cleared in the permanent record. It needs no active run and
// plays nothing; the count is written directly.
void RunClearStage(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("StageRun.ClearStage");
    if (NeedsArgument(Name, Args, TEXT("<StageTag> [Count]")))
    {
        return;
    }
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     const FGameplayTag Stage = ReadTag(Args[0]);
                     StageRunProgressionData* Progression = StageRun.GetStageRunProgression();
                     // Tested before FindOrAdd, which would otherwise create an entry under the
                     // empty tag and save it.
                     if (!Stage.IsValid() || !Progression)
                     {
                         Answer(Name, FString::Printf(TEXT("no stage tag \"%s\" or no save data; nothing changed"),
                                                      *Args[0]));
                         return;
                     }
                     // No count means 1. A negative count or text that is no number gives 0, which
                     // takes the stage's clears away.
                     const int32 Count = Args.Num() > 1 ? FMath::Max(0, ReadCount(Args, 1, 1)) : 1;
                     // The count replaces the old one and is not added to it: giving 5 twice
                     // leaves 5. A stage with no entry yet gets one, and an existing entry keeps
                     // its deaths.
                     Progression->StageProgress.FindOrAdd(Stage).ClearCount = Count;
                     SaveProgression(StageRun);
                     StageRun.OnRunStateChanged.Broadcast();
                     Answer(Name, FString::Printf(TEXT("%s cleared %d times"), *Stage.ToString(), Count));
                 });
}

// Sets the loop override on the subsystem. The permanent record is not touched, so nothing is
// saved here.
void RunSetLoop(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("StageRun.SetLoop");
    WithStageRun(Name, World,
                 [&](UStageRunSubsystem& StageRun)
                 {
                     // A loop that is no number or below 0 changes nothing; 0 turns the override off.
                     if (Args.IsEmpty() || !Args[0].IsNumeric() || ReadCount(Args, 0, -1) < 0)
                     {
                         Answer(Name, TEXT("usage StageRun.SetLoop <Loop of at least 0>; nothing changed"));
                         return;
                     }
                     // IsNumeric was needed above because ReadCount turns plain text into 0, and 0
                     // would switch the override off. A fraction passes that test and is cut:
                     // "2.7" sets 2.
                     StageRun.LoopOverride = ReadCount(Args, 0, 0);
                     StageRun.OnRunStateChanged.Broadcast();
                     // GetLoop is asked instead of repeating the argument, so that after 0 the
                     // answer names the loop that applies without an override.
                     Answer(Name, FString::Printf(TEXT("combat rooms started from now on play loop %d"),
                                                  StageRun.GetLoop()));
                 });
}

// One row of the command table: the name as typed and the function that runs it.
struct FOperation
{
    const TCHAR* Name;
    StageRunConsoleCommands::FHandler Handler;
};

// Lambdas stand in where a shared template needs more than the arguments and the world; they
// capture nothing, so they convert to the plain function pointer a row holds. A new command needs
// a row here to be found, and its name should match the one its handler answers with.
constexpr FOperation Operations[] = {
    {TEXT("StageRun.Start"), &RunStart},
    {TEXT("StageRun.Status"), &RunStatus},
    {TEXT("StageRun.AddXP"), &RunAddXP},
    {TEXT("StageRun.AddBankedXP"), &RunAddBankedXP},
    {TEXT("StageRun.Complete"),
     [](const TArray<FString>&, UWorld* World)
     { RunEnding<&UStageRunSubsystem::CompleteStage>(TEXT("StageRun.Complete"), World, TEXT("the stage is won")); }},
    {TEXT("StageRun.Fail"),
     [](const TArray<FString>&, UWorld* World)
     { RunEnding<&UStageRunSubsystem::FailRun>(TEXT("StageRun.Fail"), World, TEXT("the run failed")); }},
    {TEXT("StageRun.End"), &RunEnd},
    {TEXT("StageRun.QuitAndContinue"), &RunQuitAndContinue},
    {TEXT("StageRun.SkipToHub"), &RunSkipToHub},
    {TEXT("StageRun.Pick"), &RunPick},
    {TEXT("StageRun.Buy"), &RunBuy},
    {TEXT("StageRun.BuyRevive"),
     [](const TArray<FString>&, UWorld* World)
     {
         // The refusal method comes first and the purchase second; the const and the return types
         // in the template's parameters make the compiler reject a swapped pair.
         RunLevelledBuy<&UStageRunSubsystem::GetRevivePointRefusal, &UStageRunSubsystem::PurchaseRevivePoint>(
             TEXT("StageRun.BuyRevive"), World, TEXT("a revive point"));
     }},
    {TEXT("StageRun.BuyIgniteStack"),
     [](const TArray<FString>&, UWorld* World)
     {
         RunLevelledBuy<&UStageRunSubsystem::GetIgniteStackRefusal, &UStageRunSubsystem::PurchaseIgniteStack>(
             TEXT("StageRun.BuyIgniteStack"), World, TEXT("an ignite stack tier"));
     }},
    {TEXT("StageRun.UnlockRevive"), &RunUnlockRevive},
    {TEXT("StageRun.SetRevive"), &RunSetRevive},
    {TEXT("StageRun.SetIgniteStacks"), &RunSetIgniteStacks},
    {TEXT("StageRun.ClearStage"), &RunClearStage},
    {TEXT("StageRun.SetLoop"), &RunSetLoop},
};
} // namespace

// Goes through the table in order and compares without regard to case, so "stagerun.addxp" finds
// StageRun.AddXP. The result is null for an unknown name, which the caller must test before
// calling it.
StageRunConsoleCommands::FHandler StageRunConsoleCommands::Find(const TCHAR* Name)
{
    for (const FOperation& Operation : Operations)
    {
        if (FCString::Stricmp(Operation.Name, Name) == 0)
        {
            return Operation.Handler;
        }
    }
    return nullptr;
}
