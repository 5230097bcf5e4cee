/*
 * Table-driven checks of three static UStageRunSubsystem functions, which need no world or
 * subsystem instance: merging a loadout, banking XP after a failed run and reading a loaded save.
 * Loadouts are written as short strings with one character per slot; Slots and Locks turn them
 * into arrays, and Show turns the merged result back into a string, so a failure prints something
 * like "A-" against "AB". The row's name is added to the expectations in the loops to tell which
 * case failed.
 */
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/StageRun/StageRunSaveGame.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "NativeGameplayTags.h"
#include "SaveGame/SaveGame.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(SkillA, "Test.StageRunLoadout.A");
UE_DEFINE_GAMEPLAY_TAG_STATIC(SkillB, "Test.StageRunLoadout.B");
UE_DEFINE_GAMEPLAY_TAG_STATIC(SkillC, "Test.StageRunLoadout.C");
UE_DEFINE_GAMEPLAY_TAG_STATIC(SkillT, "Test.StageRunLoadout.Temporary");

// "A", "B", "C", "T" or "-" (empty) per slot.
TArray<FGameplayTag> Slots(const char* Text)
{
    TArray<FGameplayTag> Out;
    for (const char* C = Text; *C; ++C)
    {
        switch (*C)
        {
        case 'A': Out.Add(SkillA.GetTag()); break;
        case 'B': Out.Add(SkillB.GetTag()); break;
        case 'C': Out.Add(SkillC.GetTag()); break;
        case 'T': Out.Add(SkillT.GetTag()); break;
        // Any other character also gives an empty tag, so a mistyped letter reads as an empty
        // slot. An empty string gives an empty array, which is how a row excludes nothing.
        default: Out.Add(FGameplayTag()); break;
        }
    }
    return Out;
}

// "1" unlocked, "0" locked, per slot.
TArray<bool> Locks(const char* Text)
{
    TArray<bool> Out;
    for (const char* C = Text; *C; ++C)
    {
        Out.Add(*C == '1');
    }
    return Out;
}

// The reverse of Slots for the four test tags; any other tag prints as "-", just like an empty
// one.
FString Show(const TArray<FGameplayTag>& Tags)
{
    FString Out;
    for (const FGameplayTag& Tag : Tags)
    {
        Out += Tag == SkillA.GetTag() ? TEXT("A")
               : Tag == SkillB.GetTag() ? TEXT("B")
               : Tag == SkillC.GetTag() ? TEXT("C")
               : Tag == SkillT.GetTag() ? TEXT("T")
                                        : TEXT("-");
    }
    return Out;
}
} // namespace

TEST(StageRunLoadout, PutsPermanentStartSkillsBackIntoTheSlotsTheRunEmptied)
{
    struct FCase
    {
        const char* Name;
        const char* Current;
        const char* Start;
        // A list of owned skills rather than one entry per slot, so it may be shorter than
        // Current: "B" alone goes with two slots.
        const char* Permanent;
        const char* Excluded;
        const char* Unlocked;
        const char* Expected;
    };
    // In the second row slot 0 started with A, which is no longer owned, and B's own slot is
    // locked, so B moves into slot 0: "B-". In the "never twice" row B already holds slot 0, so
    // slot 1 gets A instead of a second B: "BA". In the last row B is owned and unplaced, yet
    // slots 1 and 2 stay empty because the start list has no entry for them.
    const FCase Cases[] = {
        {"a start skill replaced by a temporary one returns", "-B", "AB", "AB", "", "11", "AB"},
        {"a start skill no longer owned: the slot takes the next unplaced one", "--", "AB", "B", "", "10", "B-"},
        {"no other permanent unplaced skill: the slot stays empty", "-B", "AB", "B", "", "11", "-B"},
        {"a locked slot stays empty", "--", "AB", "AB", "", "10", "A-"},
        {"a skill moved to the other group is not put back", "--", "AB", "AB", "A", "11", "-B"},
        {"never twice among unlocked slots", "B-", "AB", "AB", "", "11", "BA"},
        {"a slot whose start was empty is never filled", "--", "-A", "AB", "", "11", "-A"},
        {"a locked duplicate is emptied when the skill is placed", "-A", "AB", "AB", "", "10", "A-"},
        {"a start list shorter than the slots", "---", "A", "AB", "", "111", "A--"},
    };
    for (const FCase& Case : Cases)
    {
        const TArray<FGameplayTag> Merged = UStageRunSubsystem::MergeStartLoadoutSlots(
            Slots(Case.Current), Slots(Case.Start), Slots(Case.Permanent), Slots(Case.Excluded),
            Locks(Case.Unlocked));
        EXPECT_EQ(Show(Merged), FString(Case.Expected)) << Case.Name;
    }
}

TEST(StageRunBanking, AFailedRunBanksTheFlooredShareOfItsWallet)
{
    UStageRunConfig* Config = NewObject<UStageRunConfig>();
    struct FCase
    {
        const char* Name;
        bool bConfig;
        float Ratio;
        int32 Wallet;
        int32 Earned;
        int32 Banked;
        int32 Lost;
        // Kept apart from Earned because a negative input is reported as 0, as the row with -10
        // shows.
        int32 ReportedEarned;
    };
    // Banked and Lost add up to the wallet, with negatives taken as 0: 75 * 0.5 = 37.5 is floored
    // to 37, leaving 38 lost. Earned may exceed the wallet, as 120 against 75 does, and does not
    // change the split.
    const FCase Cases[] = {
        {"half of 75", true, 0.5f, 75, 120, 37, 38, 120},
        {"a ratio above 1 banks all", true, 1.5f, 75, 75, 75, 0, 75},
        {"a negative ratio banks nothing", true, -1.0f, 75, 75, 0, 75, 75},
        {"a negative wallet counts as empty", true, 0.5f, -40, -10, 0, 0, 0},
        {"without config half is banked", false, 0.0f, 9, 9, 4, 5, 9},
        {"floored in single precision", true, 0.3f, 10, 10, 3, 7, 10},
    };
    for (const FCase& Case : Cases)
    {
        Config->FailBankRatio = Case.Ratio;
        StageRunState Run;
        Run.RunXPWallet = Case.Wallet;
        Run.RunXPEarned = Case.Earned;
        // The row without a config passes null, so its ratio of 0 is not used: half of 9 is 4.5,
        // giving 4 banked and 5 lost.
        const StageRunXPResult XP = UStageRunSubsystem::ComputeFailBanking(Run, Case.bConfig ? Config : nullptr);
        EXPECT_EQ(XP.Banked, Case.Banked) << Case.Name;
        EXPECT_EQ(XP.Lost, Case.Lost) << Case.Name;
        EXPECT_EQ(XP.Earned, Case.ReportedEarned) << Case.Name;
    }
    // EXPECT checks do not end the test, so this is reached even after a failed row.
    Config->MarkAsGarbage();
}

TEST(StageRunSideSlot, TakesOnlyACurrentStageRunSave)
{
    struct FCase
    {
        const char* Name;
        bool bStageRunSave;
        int32 Version;
        EStageRunSaveRead Expected;
    };
    // The versions are plain numbers around the current one, 6, so raising the current version
    // means moving these rows along with it. Older and newer saves must give different answers: 5
    // is discarded, while 7 is refused.
    const FCase Cases[] = {
        {"the current version", true, 6, EStageRunSaveRead::Accepted},
        {"an older version", true, 5, EStageRunSaveRead::Discard},
        {"a version that was never written", true, 0, EStageRunSaveRead::Discard},
        {"a newer build's version", true, 7, EStageRunSaveRead::Refuse},
        {"another class", false, 6, EStageRunSaveRead::Discard},
    };
    for (const FCase& Case : Cases)
    {
        USaveGame* Loaded = nullptr;
        if (Case.bStageRunSave)
        {
            UStageRunSaveGame* Save = NewObject<UStageRunSaveGame>();
            Save->StateVersion = Case.Version;
            // A non-zero marker: finding 12 in the output state shows that the save's state was
            // taken over, while 0 shows that it was not.
            Save->State.RunXPWallet = 12;
            Loaded = Save;
        }
        else
        {
            // The base class has no StateVersion, so the 6 in this row is unused and the class
            // alone decides the result.
            Loaded = NewObject<USaveGame>();
        }
        // Fresh for each row, so a wallet or reason left by an earlier row cannot satisfy the
        // checks.
        StageRunState State;
        FString Reason;
        EXPECT_EQ(UStageRunSubsystem::ReadRunSave(Loaded, State, Reason), Case.Expected) << Case.Name;
        EXPECT_EQ(State.RunXPWallet, Case.Expected == EStageRunSaveRead::Accepted ? 12 : 0) << Case.Name;
        // A reason is expected for both Discard and Refuse, and none for Accepted.
        EXPECT_EQ(Reason.IsEmpty(), Case.Expected == EStageRunSaveRead::Accepted) << Case.Name << ": " << *Reason;
        Loaded->MarkAsGarbage();
    }
    StageRunState State;
    FString Reason;
    // A null save counts as Discard, like an outdated one, and not as Refuse.
    EXPECT_EQ(UStageRunSubsystem::ReadRunSave(nullptr, State, Reason), EStageRunSaveRead::Discard);
}
