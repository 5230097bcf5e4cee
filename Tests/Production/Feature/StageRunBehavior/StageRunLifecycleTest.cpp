/*
 * Checks the life of a stage run from start to end: starting, saving, resuming, earning
 * experience, finishing and travelling. The fixture registers small maps, puts its own catalogue
 * and config in the project settings, then starts a game in the hub with a current main slot. The
 * run state lives in the subsystem and is mirrored in a side slot next to the main one, while
 * banked experience and stage progress go into the main save. Level scripts, a listener and a
 * probe append to one global event list, so tests can compare the order of calls. Time passes only
 * when a test advances the loop, which is also what lets a pending travel happen.
 */
#include "../GameCore/GameCoreTestSupport.h"
#include "../Skill/SkillTestSupport.h"
#include "Engine/Engine.h"
#include "Engine/MapDescription.h"
#include "EngineGlobals.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Level/LevelTravelSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSaveGame.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "NativeGameplayTags.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(StageA, "Stage.LifecycleTest.A");
UE_DEFINE_GAMEPLAY_TAG_STATIC(StageB, "Stage.LifecycleTest.B");
UE_DEFINE_GAMEPLAY_TAG_STATIC(StageAuto, "Stage.LifecycleTest.Auto");
UE_DEFINE_GAMEPLAY_TAG_STATIC(StageNoLevel, "Stage.LifecycleTest.NoLevel");
// Registered as a tag but never given a catalogue row, so it stands for a stage that a save still
// names and the catalogue does not.
UE_DEFINE_GAMEPLAY_TAG_STATIC(StageGone, "Stage.LifecycleTest.Gone");

constexpr const TCHAR* HubMap = TEXT("/Game/Maps/StageRunTest_Hub");
constexpr const TCHAR* StageAMap = TEXT("/Game/Maps/StageRunTest_StageA");
constexpr const TCHAR* StageBMap = TEXT("/Game/Maps/StageRunTest_StageB");
constexpr const TCHAR* AutoMap = TEXT("/Game/Maps/StageRunTest_Auto");
// Made of the main slot's name and a suffix, so it matches only while SelectSlot's "Slot1" is the
// current slot.
constexpr const TCHAR* SideSlot = TEXT("Slot1_StageRun");

// Builds the full object path from a package name by repeating the leaf:
// "/Game/Maps/StageRunTest_Hub" becomes "/Game/Maps/StageRunTest_Hub.StageRunTest_Hub". A name
// without a slash is its own leaf.
TSoftObjectPtr<UWorld> MapRef(const TCHAR* Package)
{
    const FString Name = FString(Package);
    FString Leaf = Name;
    int32 Slash = INDEX_NONE;
    if (Name.FindLastChar(TEXT('/'), Slash))
    {
        Leaf = Name.Mid(Slash + 1);
    }
    return TSoftObjectPtr<UWorld>(FSoftObjectPath(Name + TEXT(".") + Leaf));
}

// What the level scripts, the listeners and the probes saw, in order.
TArray<FString> GEvents;
// The answer of a StartRun tried from inside the level script's OnStagePicked.
bool GStartFromScript = false;
// Starts as true so that a false can only come from a nested StartRun that was really tried and
// refused.
bool GStartFromScriptResult = true;
// The level script's function belongs to a class shared by the tests and cannot reach the fixture,
// so it finds the current subsystem here. TearDown clears it.
UStageRunSubsystem* GStageRun = nullptr;

// Writes each broadcast it is bound to as one line in GEvents. Tests bind only the handlers they
// need, so an expected list holds no events from the others.
class UStageRunTestListener : public UObject
{
    DECLARE_CLASS(UStageRunTestListener, UObject)
public:
    void HandleStagePicked(FGameplayTag StageId)
    {
        // The line also records whether the side slot existed at the moment of the broadcast,
        // which shows that listeners are told before the run is saved.
        GEvents.Add(TEXT("broadcast ") + StageId.GetTagLeafName().ToString() +
                    (FProductionSaveSlots::DoesSlotExist(SideSlot) ? TEXT(" slot") : TEXT(" no slot")));
    }
    void HandleStateChanged() { GEvents.Add(TEXT("state changed")); }
    void HandleRunEnded(FGameplayTag StageId, EStageRunOutcome Outcome)
    {
        GEvents.Add(FString::Printf(TEXT("ended %s %s"), *StageId.GetTagLeafName().ToString(),
                                    *UEnum::GetValueAsString(Outcome)));
    }
    void HandleInstantChanged() { GEvents.Add(TEXT("instant slots changed")); }
    void HandleCharmsChanged() { GEvents.Add(TEXT("charms changed")); }
    void HandleLevelUp(int32 NewLevel) { GEvents.Add(FString::Printf(TEXT("level up %d"), NewLevel)); }
};
IMPLEMENT_CLASS(UStageRunTestListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleStagePicked, {"StageId"});
    REFLECT_FUNCTION(Class, HandleStateChanged, {});
    REFLECT_FUNCTION(Class, HandleRunEnded, {"StageId", "Outcome"});
    REFLECT_FUNCTION(Class, HandleInstantChanged, {});
    REFLECT_FUNCTION(Class, HandleCharmsChanged, {});
    REFLECT_FUNCTION(Class, HandleLevelUp, {"NewLevel"});
}

// A level script as content makes one: it records OnStagePicked and may start a run from it.
UClass* StageTestScriptClass()
{
    // Built once and kept in the root set, because the class is reused by the fixtures that
    // follow. Its function uses globals and captures nothing, so it never points into a finished
    // test.
    static UClass* Class = nullptr;
    if (!Class)
    {
        FGeneratedClassBuilder Builder(ALevelScriptActorBase::StaticClass(), TEXT("BP_StageRunTestScript_C"));
        Builder.Override(TEXT("OnStagePicked"),
                         [](ALevelScriptActorBase*, FGameplayTag StageId)
                         {
                             // Recorded before the nested start is tried. If that start were
                             // accepted, the level script would be told again and a second
                             // "script" line would show it.
                             GEvents.Add(TEXT("script ") + StageId.GetTagLeafName().ToString());
                             if (GStartFromScript && GStageRun)
                             {
                                 GStartFromScriptResult = GStageRun->StartRun(StageId);
                             }
                         });
        Class = Builder.Finish();
        Class->AddToRoot();
    }
    return Class;
}

StageDefinition MakeStage(FGameplayTag StageId, const TCHAR* Map)
{
    StageDefinition Stage;
    Stage.StageId = StageId;
    // A null map leaves the level reference unset, which is how the stage without a level is made.
    if (Map)
    {
        Stage.Level = MapRef(Map);
    }
    return Stage;
}

// Stage levels with a recording level script, a hub, the catalogue and the run config in the
// settings, and a current main slot "Slot1".
class StageRunLifecycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GEvents.Reset();
        GStartFromScript = false;
        GStartFromScriptResult = true;
        // The maps are registered before the game starts, since the hub among them is the map it
        // starts in.
        for (const TCHAR* Package : {HubMap, StageAMap, StageBMap, AutoMap})
        {
            FMapDescription Map;
            Map.PackageName = Package;
            Map.WorldSettingsClass = AGameWorldSettings::StaticClass();
            Map.LevelScriptClass = StageTestScriptClass();
            FMapRegistry::Get().Register(Map);
        }
        Catalogue = NewObject<UStageDataAsset>();
        Catalogue->AddToRoot();
        Catalogue->Stages.Add(MakeStage(StageA.GetTag(), StageAMap));
        // Serves two checks: 500 marks the first of the two rows of stage A, and it is the boss
        // bonus in the sums of a clear.
        Catalogue->Stages.Last().BossBonusXP = 500;
        Catalogue->Stages.Add(MakeStage(StageB.GetTag(), StageBMap));
        // Stage B stays locked until stage A has a clear, so StartRun refuses it on a new save.
        Catalogue->Stages.Last().PrereqStages.AddTag(StageA.GetTag());
        // A second row of stage A: every lookup takes the first.
        Catalogue->Stages.Add(MakeStage(StageA.GetTag(), StageBMap));
        Catalogue->Stages.Add(MakeStage(StageNoLevel.GetTag(), nullptr));
        // Asks for an automatic start although the row has no level, and stands before the real
        // automatic stage. Only the missing level can keep a lookup from choosing it.
        Catalogue->Stages.Last().bStartRunWhenLevelOpens = true;
        Catalogue->Stages.Add(MakeStage(StageAuto.GetTag(), AutoMap));
        Catalogue->Stages.Last().bStartRunWhenLevelOpens = true;
        Config = NewObject<UStageRunConfig>();
        Config->AddToRoot();
        UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
        // The settings are the class default object, shared by the whole process. The old values
        // are kept so that TearDown can put them back for other tests.
        SavedSettings = {Settings->HubLevel, Settings->StageData, Settings->RunConfig};
        Settings->HubLevel = MapRef(HubMap);
        Settings->StageData = Catalogue;
        Settings->RunConfig = Config;

        // Comes after the settings are filled in, so the game finds this catalogue and config from
        // its first level on.
        ASSERT_TRUE(Runs.Start(nullptr, HubMap));
        Game = Runs.GameInstance();
        ASSERT_NE(Game, nullptr);
        StageRun = UStageRunSubsystem::Get(Game);
        ASSERT_NE(StageRun, nullptr);
        GStageRun = StageRun;
        // Needed before any StartRun, which refuses to start without a main slot.
        SelectSlot();
        Listener = NewObject<UStageRunTestListener>();
        Listener->AddToRoot();
        StageRun->OnStagePicked.AddDynamic(Listener, &UStageRunTestListener::HandleStagePicked);
        StageRun->OnRunStateChanged.AddDynamic(Listener, &UStageRunTestListener::HandleStateChanged);
        StageRun->OnRunEnded.AddDynamic(Listener, &UStageRunTestListener::HandleRunEnded);
    }

    void TearDown() override
    {
        // The game stops before the settings are restored and the catalogue, config and listener
        // are released, so nothing still running uses them.
        Runs.Stop();
        GStageRun = nullptr;
        UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
        Settings->HubLevel = SavedSettings.HubLevel;
        Settings->StageData = SavedSettings.StageData;
        Settings->RunConfig = SavedSettings.RunConfig;
        for (UObject* Object : {static_cast<UObject*>(Catalogue), static_cast<UObject*>(Config),
                                static_cast<UObject*>(Listener)})
        {
            // SetUp can end early at a failed assertion, before some of these objects were made.
            if (Object)
            {
                Object->RemoveFromRoot();
                Object->MarkAsGarbage();
            }
        }
        GEvents.Reset();
    }

    // A saved main slot "Slot1", made current.
    void SelectSlot()
    {
        UMainSaveGame* Save = NewObject<UMainSaveGame>();
        ASSERT_TRUE(FProductionSaveSlots::WriteSlot(Save, TEXT("Slot1")));
        Game->SetCurrentSaveGameData(Save, FName(TEXT("Slot1")));
        ASSERT_NE(Game->GetCurrentSaveGameData(), nullptr);
    }

    // The run state as the side slot holds it, or an empty one.
    StageRunState SavedRun() const
    {
        // Cast passes a null on, so a missing slot and a slot of another class both give the empty
        // state.
        const UStageRunSaveGame* Save = Cast<UStageRunSaveGame>(FProductionSaveSlots::LoadSlot(SideSlot));
        return Save ? Save->State : StageRunState();
    }

    // The version is a parameter so that a test can write a state older or newer than the 6 the
    // subsystem writes.
    void WriteSideSlot(const StageRunState& State, int32 Version)
    {
        UStageRunSaveGame* Save = NewObject<UStageRunSaveGame>();
        Save->State = State;
        Save->StateVersion = Version;
        ASSERT_TRUE(FProductionSaveSlots::WriteSlot(Save, SideSlot));
    }

    // The run's counters set as experience and picks would set them.
    struct FStateAccess : UStageRunSubsystem
    {
        // Naming State through the derived struct is what gives access to it; the member pointer
        // that results has the base class's type and so works on the real subsystem. No object is
        // cast to FStateAccess.
        static StageRunState& Of(UStageRunSubsystem& Subsystem) { return Subsystem.*(&FStateAccess::State); }
    };
    // A reference to the state itself: writing through it neither saves nor broadcasts, so a test
    // that needs the value on disk must trigger a save.
    StageRunState& LiveState() { return FStateAccess::Of(*StageRun); }

    // A currency that was never earned has no entry, which counts as 0.
    int32 BankedExp() const
    {
        const int32* Exp = Game->GetProgressionDataRef().Currencies.Find(EPlayerCurrencyType::Exp);
        return Exp ? *Exp : 0;
    }

    // Where the game is about to go: the level-travel service's pending level, or the travel the
    // engine performs next frame (the service opens at once without a player to fade).
    FString PendingTravel() const
    {
        const ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(Game);
        // The service is asked first because it can hold a travel back that the engine does not
        // know of yet. An empty result means that neither has one.
        if (Travel && Travel->IsTravelPending())
        {
            return Travel->PendingLevelName.ToString();
        }
        return GEngine && GEngine->HasPendingTravel() ? GEngine->GetPendingTravelURL() : FString();
    }

    FString MapName() const { return Runs.World() ? Runs.World()->GetMapName() : FString(); }

    // SetUp fills this with a braced list, so the order of the fields must stay hub level, stage
    // data, run config.
    struct FSavedSettings
    {
        TSoftObjectPtr<UWorld> HubLevel;
        TSoftObjectPtr<UStageDataAsset> StageData;
        TSoftObjectPtr<UStageRunConfig> RunConfig;
    };
    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
    UStageRunSubsystem* StageRun = nullptr;
    UStageDataAsset* Catalogue = nullptr;
    UStageRunConfig* Config = nullptr;
    UStageRunTestListener* Listener = nullptr;
    FSavedSettings SavedSettings;
};
} // namespace

TEST_F(StageRunLifecycle, StartRunTellsTheLevelScriptsThenListenersThenSavesAndTravels)
{
    ASSERT_TRUE(StageRun->StartRun(StageA.GetTag()));

    // The hub's level script first, then the broadcast, both before the run and its slot exist.
    ASSERT_GE(GEvents.Num(), 3);
    EXPECT_EQ(GEvents[0], TEXT("script A"));
    EXPECT_EQ(GEvents[1], TEXT("broadcast A no slot"));
    EXPECT_EQ(GEvents.Last(), TEXT("state changed"));
    EXPECT_TRUE(StageRun->IsRunActive());
    const UStageRunSaveGame* Save = Cast<UStageRunSaveGame>(FProductionSaveSlots::LoadSlot(SideSlot));
    ASSERT_NE(Save, nullptr);
    EXPECT_EQ(Save->StateVersion, 6);
    EXPECT_EQ(Save->State.StageId, StageA.GetTag());
    EXPECT_TRUE(Save->State.bRunInProgress);
    EXPECT_TRUE(PendingTravel().Contains(TEXT("StageRunTest_StageA"))) << *PendingTravel();

    // A second start, and a start from inside a level script's OnStagePicked, change nothing.
    GEvents.Reset();
    // A copy taken before the second attempt. An unchanged seed shows that the refused start did
    // not replace the running run with a new one.
    const StageRunState Before = StageRun->GetRunState();
    EXPECT_FALSE(StageRun->StartRun(StageA.GetTag()));
    EXPECT_TRUE(GEvents.IsEmpty());
    EXPECT_EQ(StageRun->GetRunState().Seed, Before.Seed);
}

TEST_F(StageRunLifecycle, AStartFromInsideOnStagePickedIsRefused)
{
    GStartFromScript = true;
    ASSERT_TRUE(StageRun->StartRun(StageA.GetTag()));
    EXPECT_FALSE(GStartFromScriptResult);
    // Exactly one script line: the refused inner start returned before telling the level scripts
    // again.
    EXPECT_EQ(GEvents.FilterByPredicate([](const FString& E) { return E.StartsWith(TEXT("script")); }).Num(), 1);
    EXPECT_EQ(StageRun->GetRunState().StageId, StageA.GetTag());
}

TEST_F(StageRunLifecycle, StartRunRefusesWhatCannotStart)
{
    struct FCase
    {
        const char* Name;
        FGameplayTag StageId;
        bool bWithoutSlot;
    };
    // The case without a main slot uses stage A, which could start otherwise, so the slot is the
    // only reason to refuse. It stands last because the deleted slot is not restored.
    const FCase Cases[] = {
        {"a stage not in the catalogue", StageGone.GetTag(), false},
        {"a stage whose prerequisite was never cleared", StageB.GetTag(), false},
        {"a stage without a level", StageNoLevel.GetTag(), false},
        {"no main slot", StageA.GetTag(), true},
    };
    for (const FCase& Case : Cases)
    {
        if (Case.bWithoutSlot)
        {
            Game->DeleteCurrentSaveSlot();
        }
        GEvents.Reset();
        EXPECT_FALSE(StageRun->StartRun(Case.StageId)) << Case.Name;
        EXPECT_FALSE(StageRun->IsRunActive()) << Case.Name;
        // A refusal must come before the level scripts and listeners are told, not only before the
        // save.
        EXPECT_TRUE(GEvents.IsEmpty()) << Case.Name;
        EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(SideSlot)) << Case.Name;
    }
}

TEST_F(StageRunLifecycle, CatalogueLookupsTakeTheFirstRowAndMatchLevelsIgnoringCase)
{
    const StageDefinition* A = StageRun->FindStageEntry(StageA.GetTag());
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->BossBonusXP, 500) << "the first of two rows";
    EXPECT_TRUE(UStageRunSubsystem::IsSameLevel(TEXT("/game/maps/stageruntest_stagea"), MapRef(StageAMap)));
    // One extra character at the end is enough to differ: the whole name is compared, not its
    // beginning.
    EXPECT_FALSE(UStageRunSubsystem::IsSameLevel(TEXT("/Game/Maps/StageRunTest_StageA2"), MapRef(StageAMap)));
    // An empty name and an unset level count as the same level.
    EXPECT_TRUE(UStageRunSubsystem::IsSameLevel(FString(), TSoftObjectPtr<UWorld>()));
    EXPECT_TRUE(StageRun->IsInHubLevel());
    EXPECT_EQ(StageRun->FindStageForCurrentLevel(), nullptr);
    EXPECT_FALSE(StageRun->ShouldBlockChapterProgress(TEXT("Test")));

    ASSERT_TRUE(Runs.TravelTo(StageBMap));
    const StageDefinition* Here = StageRun->FindStageForCurrentLevel();
    // Two rows use this map, stage B's and the second row of stage A. Stage B's stands first in
    // the catalogue and is the one found.
    ASSERT_NE(Here, nullptr);
    EXPECT_EQ(Here->StageId, StageB.GetTag());
    EXPECT_EQ(StageRun->FindAutoStartStage(), nullptr) << "the row without a level is never chosen";
    // No run was started here; being in a stage's level is enough to block chapter progress, and
    // in the hub above it is not blocked. The flag set next lifts the block.
    EXPECT_TRUE(StageRun->ShouldBlockChapterProgress(TEXT("Test")));
    StageRun->bAllowChapterProgressInStage = true;
    EXPECT_FALSE(StageRun->ShouldBlockChapterProgress(TEXT("Test")));
    StageRun->bAllowChapterProgressInStage = false;
}

TEST_F(StageRunLifecycle, OpeningAnAutoStartLevelStartsARunInPlaceUnlessTheHubIsOwedAnArrival)
{
    // The map is opened directly, without StartRun; the run comes from the row's
    // bStartRunWhenLevelOpens.
    ASSERT_TRUE(Runs.TravelTo(AutoMap));
    EXPECT_TRUE(StageRun->IsRunActive());
    EXPECT_EQ(StageRun->GetRunState().StageId, StageAuto.GetTag());
    EXPECT_TRUE(PendingTravel().IsEmpty()) << "the level is not reloaded";

    // Ending it leaves an unreported arrival: the next opening sends the player to the hub.
    StageRun->AbandonRun();
    // Gives the travel to the hub that ending the run asked for time to happen, so the next
    // opening of the level is a separate arrival.
    Runs.GetLoop().AdvanceSeconds(1.0);
    ASSERT_TRUE(Runs.TravelTo(AutoMap));
    EXPECT_FALSE(StageRun->IsRunActive());
    EXPECT_TRUE(PendingTravel().Contains(TEXT("StageRunTest_Hub"))) << *PendingTravel();
}

TEST_F(StageRunLifecycle, ContinueResumesOnlyAResumableCurrentRun)
{
    // The live counters differ from the checkpoint's in all four values, so the checks can tell
    // which set was resumed: wallet 500 against 200, earned 600 against 300, level 3 against 1,
    // picks 2 against 1.
    StageRunState Saved;
    Saved.StageId = StageA.GetTag();
    Saved.bRunInProgress = true;
    Saved.RunXPWallet = 500;
    Saved.RunXPEarned = 600;
    Saved.RunLevel = 3;
    Saved.PendingCharmPicks = 2;
    Saved.Checkpoint.RunXPWallet = 200;
    Saved.Checkpoint.RunXPEarned = 300;
    Saved.Checkpoint.RunLevel = 1;
    Saved.Checkpoint.PendingCharmPicks = 1;
    struct FCase
    {
        const char* Name;
        FGameplayTag StageId;
        bool bInProgress;
        int32 Version;
        bool bWithoutSlot;
        bool bResumed;
        bool bSlotKept;
    };
    // Refusing and deleting are separate decisions. A vanished stage and version 5 can never be
    // resumed and lose their slot, while a finished run, the newer version 7 and a missing main
    // slot are refused with the file left in place.
    const FCase Cases[] = {
        {"300 experience past the checkpoint resumes at it", StageA.GetTag(), true, 6, false, true, true},
        {"a vanished stage", StageGone.GetTag(), true, 6, false, false, false},
        {"a finished run", StageA.GetTag(), false, 6, false, false, true},
        {"an older version is deleted", StageA.GetTag(), true, 5, false, false, false},
        {"a newer build's version is kept", StageA.GetTag(), true, 7, false, false, true},
        {"no main slot name", StageA.GetTag(), true, 6, true, false, true},
    };
    for (const FCase& Case : Cases)
    {
        // Drops the run that an earlier case may have resumed; SelectSlot then gives back the main
        // slot in case a case deleted it.
        StageRun->ResetRunState();
        SelectSlot();
        StageRunState State = Saved;
        State.StageId = Case.StageId;
        State.bRunInProgress = Case.bInProgress;
        WriteSideSlot(State, Case.Version);
        if (Case.bWithoutSlot)
        {
            // The engine's slot of another main slot is there, this game has none chosen.
            Game->DeleteCurrentSaveSlot();
            // Written again after the deletion, so the refusal comes from the missing main slot
            // and not from a missing side slot.
            WriteSideSlot(State, Case.Version);
        }
        EXPECT_EQ(StageRun->TryResumeRun(), Case.bResumed) << Case.Name;
        EXPECT_EQ(StageRun->IsRunActive(), Case.bResumed) << Case.Name;
        EXPECT_EQ(FProductionSaveSlots::DoesSlotExist(SideSlot), Case.bSlotKept) << Case.Name;
        if (Case.bResumed)
        {
            const StageRunState Live = StageRun->GetRunState();
            EXPECT_EQ(Live.RunXPWallet, 200) << Case.Name;
            EXPECT_EQ(Live.RunXPEarned, 300) << Case.Name;
            EXPECT_EQ(Live.RunLevel, 1) << Case.Name;
            EXPECT_EQ(Live.PendingCharmPicks, 1) << Case.Name;
            // The slot held 500 before. The 200 shows that resuming writes the rolled-back
            // counters at once, so a second resume would start from the same values.
            EXPECT_EQ(SavedRun().RunXPWallet, 200) << Case.Name << ": the resumed state is saved";
        }
    }
    EXPECT_TRUE(Runs.Log().Contains(TEXT("Slot1_StageRun is left alone: its version 7 is newer than 6")));
    EXPECT_TRUE(Runs.Log().Contains(TEXT("Slot1_StageRun is deleted: its version 5 is older than 6")));
}

TEST_F(StageRunLifecycle, ClearsAndFailsBankWhatTheRunEarned)
{
    struct FCase
    {
        const char* Name;
        bool bClear;
        float Ratio;
        int32 Wallet;
        int32 Earned;
        int32 Picks;
        int32 Banked;
        int32 ReportedEarned;
        int32 Lost;
        EStageRunOutcome Outcome;
    };
    // The first clear banks 40 + 500 + 2 x 100 = 740 and reports 900 + 700 = 1600 earned. A wallet
    // of -5 counts as 0, so only the 500 is banked. Failing at half with 75 gives 37.5, rounded
    // down to 37, and the remaining 38 are lost. Ratios are held between 0 and 1, so 1.5 banks 75
    // and -1 banks nothing.
    const FCase Cases[] = {
        {"a clear: boss 500, 2 unspent picks x 100", true, 0.5f, 40, 900, 2, 740, 1600, 0, EStageRunOutcome::Victory},
        {"a clear with a negative wallet banks the bonus", true, 0.5f, -5, 10, 0, 500, 510, 0, EStageRunOutcome::Victory},
        {"a failure at half", false, 0.5f, 75, 75, 0, 37, 75, 38, EStageRunOutcome::Failed},
        {"a failure above 1 banks all", false, 1.5f, 75, 75, 0, 75, 75, 0, EStageRunOutcome::Failed},
        {"a failure below 0 banks nothing", false, -1.0f, 75, 75, 0, 0, 75, 75, EStageRunOutcome::Failed},
    };
    for (const FCase& Case : Cases)
    {
        ASSERT_TRUE(StageRun->StartRun(StageA.GetTag())) << Case.Name;
        Config->FailBankRatio = Case.Ratio;
        LiveState().RunXPWallet = Case.Wallet;
        LiveState().RunXPEarned = Case.Earned;
        LiveState().PendingCharmPicks = Case.Picks;
        // Banked experience adds up over the cases, so each one is measured as a difference.
        const int32 Before = BankedExp();
        GEvents.Reset();
        Case.bClear ? StageRun->CompleteStage() : StageRun->FailRun();
        EXPECT_FALSE(StageRun->IsRunActive()) << Case.Name;
        EXPECT_EQ(BankedExp() - Before, Case.Banked) << Case.Name;
        const StageRunSummary Summary = StageRun->GetLastRunSummary();
        EXPECT_EQ(Summary.Outcome, Case.Outcome) << Case.Name;
        EXPECT_EQ(Summary.XP.Earned, Case.ReportedEarned) << Case.Name;
        EXPECT_EQ(Summary.XP.Lost, Case.Lost) << Case.Name;
        EXPECT_EQ(Summary.XP.Banked, Case.Banked) << Case.Name;
        EXPECT_TRUE(GEvents.Contains(FString::Printf(TEXT("ended A %s"), *UEnum::GetValueAsString(Case.Outcome))))
            << Case.Name;
        // Lets the travels asked for by this case's start and end run out, so none of them carries
        // into the next case, which begins in the hub.
        Runs.GetLoop().AdvanceSeconds(5.0);
        ASSERT_TRUE(Runs.TravelTo(HubMap));
    }
    const StageProgress* Progress =
        Game->GetProgressionDataRef().StageRunProgression.StageProgress.Find(StageA.GetTag());
    ASSERT_NE(Progress, nullptr);
    // The counts cover the whole table: two clears and three failures, all of stage A.
    EXPECT_EQ(Progress->ClearCount, 2);
    EXPECT_EQ(Progress->FailCount, 3);
    EXPECT_TRUE(StageRun->IsStageAvailable(StageB.GetTag())) << "stage A is cleared now";
}

TEST_F(StageRunLifecycle, EndRunBanksAfterTheRunIsOverRestoresTheLoadoutThenTells)
{
    // The game of SetUp is stopped because the skill catalogue has to be in place before a game
    // starts. Everything taken from the old game, including the current slot and the listener
    // bindings, must then be set up again.
    Runs.Stop();
    FScopedSkillCatalogue Skills;
    ASSERT_TRUE(Runs.Start(nullptr, HubMap));
    Game = Runs.GameInstance();
    StageRun = UStageRunSubsystem::Get(Game);
    SelectSlot();
    StageRun->OnRunEnded.AddDynamic(Listener, &UStageRunTestListener::HandleRunEnded);
    StageRun->OnRunStateChanged.AddDynamic(Listener, &UStageRunTestListener::HandleStateChanged);
    USkillManagerSubsystem* Manager = USkillManagerSubsystem::Get(Runs.World());
    ASSERT_NE(Manager, nullptr);
    const FGameplayTag Dash = SkillTestTags::Dash.GetTag();
    // Dash is owned for good and sits in slot 0, so it belongs to the loadout to restore. Blaze is
    // only temporary and must be gone when the run starts.
    ASSERT_TRUE(Manager->AddOwnedSkill(Dash, 0, false));
    ASSERT_TRUE(Manager->EquipInstantSkill(0, Dash));
    ASSERT_TRUE(Manager->AddOwnedSkill(SkillTestTags::Blaze.GetTag(), 0, true));

    ASSERT_TRUE(StageRun->StartRun(StageA.GetTag()));
    EXPECT_FALSE(Manager->IsSkillOwned(SkillTestTags::Blaze.GetTag(), 0)) << "a run starts without temporaries";
    EXPECT_EQ(StageRun->GetRunState().StartLoadout.InstantSlots[0], Dash);
    // The run is played on the stage's map, with that world's skill manager.
    Runs.GetLoop().AdvanceSeconds(2.0);
    ASSERT_EQ(Runs.World()->GetMapName(), TEXT("StageRunTest_StageA"));
    // Fetched again because the skill manager belongs to the world, and the travel to the stage
    // has replaced the hub's world.
    Manager = USkillManagerSubsystem::Get(Runs.World());
    ASSERT_NE(Manager, nullptr);
    // During the run the slot is emptied and a temporary skill is bought.
    ASSERT_TRUE(Manager->UnequipInstantSkill(0));
    ASSERT_TRUE(Manager->AddOwnedSkill(SkillTestTags::Blaze.GetTag(), 0, true));
    LiveState().RunXPWallet = 100;

    // Bound only now, after the changes above, and on the stage world's manager, so only the
    // changes made by ending the run are recorded.
    Manager->OnInstantSkillChanged.AddDynamic(Listener, &UStageRunTestListener::HandleInstantChanged);
    Manager->OnCharmEquipChanged.AddDynamic(Listener, &UStageRunTestListener::HandleCharmsChanged);
    // This delegate is static and not tied to one subsystem. The lambda captures the fixture, so
    // it must be removed again before the fixture goes away.
    const FDelegateHandle Probe = UStageRunSubsystem::OnAnyRunEnded().AddLambda(
        [this](UStageRunSubsystem& Run, FGameplayTag, EStageRunOutcome)
        {
            GEvents.Add(FString::Printf(TEXT("probe active=%d slot=%d banked=%d"), Run.IsRunActive() ? 1 : 0,
                                        FProductionSaveSlots::DoesSlotExist(SideSlot) ? 1 : 0, BankedExp()));
        });
    GEvents.Reset();
    StageRun->AbandonRun();
    UStageRunSubsystem::OnAnyRunEnded().Remove(Probe);

    // The probe's line shows what is already done when the end is announced: the run is inactive,
    // its side slot is gone and 50 of the wallet's 100 are banked. A listener can therefore read
    // final values and does not see a half-ended run.
    const TArray<FString> Expected = {
        TEXT("charms changed"),           // the temporary skills are removed
        TEXT("instant slots changed"),    // then the start skill returns to its slot
        TEXT("probe active=0 slot=0 banked=50"),
        TEXT("ended A EStageRunOutcome::Abandoned"),
        TEXT("state changed"),
    };
    EXPECT_EQ(FString::Join(GEvents, TEXT(" | ")), FString::Join(Expected, TEXT(" | ")));
    EXPECT_FALSE(Manager->IsSkillOwned(SkillTestTags::Blaze.GetTag(), 0));
    EXPECT_EQ(Game->GetProgressionDataRef().SkillCharacterData.EquippedInstantSkills[0], Dash);
    // The run was never saved through a level save in these two seconds, so the summary has to add
    // the time since the stretch began to the stored time.
    EXPECT_NEAR(StageRun->GetLastRunSummary().RunTime, 2.0f, 0.05f) << "the summary counts the current stretch";
    const StageRunProgressionData& Progression = Game->GetProgressionDataRef().StageRunProgression;
    // Marks that the hub still has to report this arrival. It is kept in the main save, since the
    // run's own slot no longer exists by then.
    EXPECT_TRUE(Progression.bHubArrivalPending);
    EXPECT_EQ(Progression.LastArrival, EStageRunHubArrival::QuitToHub);
    EXPECT_EQ(Progression.StageProgress.Find(StageA.GetTag())->QuitCount, 1);
    // The permanent progression is on disk.
    const UMainSaveGame* OnDisk = Cast<UMainSaveGame>(FProductionSaveSlots::LoadSlot(TEXT("Slot1")));
    ASSERT_NE(OnDisk, nullptr);
    EXPECT_TRUE(OnDisk->CharacterProgressionData.StageRunProgression.bHubArrivalPending);
    EXPECT_TRUE(PendingTravel().Contains(TEXT("StageRunTest_Hub"))) << *PendingTravel();
    // The skill catalogue of this test goes before its world does.
    Runs.Stop();
}

TEST_F(StageRunLifecycle, ElapsedTimeIsFoldedAtEverySaveAndCheckpointsCopyTheCounters)
{
    ASSERT_TRUE(StageRun->StartRun(StageA.GetTag()));
    Runs.GetLoop().AdvanceSeconds(2.0);
    LiveState().RunXPWallet = 30;
    ASSERT_TRUE(Game->SaveCurrentLevelProgressionSaveData());
    EXPECT_NEAR(SavedRun().ElapsedTime, 2.0f, 0.05f);
    EXPECT_EQ(SavedRun().Checkpoint.RunXPWallet, 30) << "a level save checkpoints the counters";
    Runs.GetLoop().AdvanceSeconds(3.0);
    ASSERT_TRUE(Game->SaveCurrentLevelProgressionSaveData());
    // Each save adds the time since the last one and starts a new stretch: 2 + 3 = 5. Adding the
    // whole time since the start again would give 7.
    EXPECT_NEAR(SavedRun().ElapsedTime, 5.0f, 0.05f) << "the second save adds only its own stretch";
    EXPECT_NEAR(StageRun->GetElapsedRunTime(), 5.0f, 0.05f);
}

TEST_F(StageRunLifecycle, ResetRunStateForgetsTheRunButLeavesItsSlotForContinue)
{
    ASSERT_TRUE(StageRun->StartRun(StageA.GetTag()));
    Runs.GetLoop().AdvanceSeconds(1.0);
    ASSERT_EQ(MapName(), TEXT("StageRunTest_StageA"));
    // Two travels are scheduled, so that the reset has to drop both the pending one and whatever
    // is left of the one it replaced.
    StageRun->ScheduleTravel(MapRef(StageBMap), 3.0f);
    StageRun->ScheduleTravel(MapRef(HubMap), 1.0f);
    EXPECT_TRUE(StageRun->IsTravelScheduled());
    StageRun->ResetRunState();
    EXPECT_FALSE(StageRun->IsRunActive());
    EXPECT_FALSE(StageRun->IsTravelScheduled());
    // Longer than both delays of 3 and 1 seconds, so a timer that survived the reset would have
    // moved the game to another map.
    Runs.GetLoop().AdvanceSeconds(4.0);
    EXPECT_EQ(MapName(), TEXT("StageRunTest_StageA")) << "a dropped travel never runs";
    ASSERT_TRUE(FProductionSaveSlots::DoesSlotExist(SideSlot));
    // The reset forgets only the state in memory; the slot written by StartRun is enough to bring
    // the run back.
    EXPECT_TRUE(StageRun->TryResumeRun());
    EXPECT_EQ(StageRun->GetRunState().StageId, StageA.GetTag());
}

TEST_F(StageRunLifecycle, ALaterTravelReplacesAnEarlierOne)
{
    StageRun->ScheduleTravel(MapRef(StageBMap), 1.0f);
    StageRun->ScheduleTravel(MapRef(StageAMap), 2.0f);
    // At 1.5 seconds the first delay of 1 has passed and the second of 2 has not. One more second
    // takes it to 2.5, past the second.
    Runs.GetLoop().AdvanceSeconds(1.5);
    EXPECT_EQ(MapName(), TEXT("StageRunTest_Hub")) << "the first travel was replaced";
    Runs.GetLoop().AdvanceSeconds(1.0);
    EXPECT_EQ(MapName(), TEXT("StageRunTest_StageA"));
}

TEST_F(StageRunLifecycle, GivingUpNeedsADeathOrAClearAndReturnToHubTravelsWithoutARun)
{
    EXPECT_FALSE(StageRun->CanGiveUpRun());
    // Without a run this returns before any broadcast, so nobody is told of an end that did not
    // happen.
    StageRun->AbandonRun();
    EXPECT_TRUE(GEvents.IsEmpty()) << "nothing to abandon";
    StageRun->ReturnToHub();
    EXPECT_TRUE(PendingTravel().Contains(TEXT("StageRunTest_Hub"))) << *PendingTravel();
    // Drops the travel to the hub so that the run started next does not meet it.
    StageRun->ClearPendingTravel();

    ASSERT_TRUE(StageRun->StartRun(StageA.GetTag()));
    EXPECT_FALSE(StageRun->CanGiveUpRun());
    // The death is recorded for stage B while the run is on stage A: a death in another stage also
    // allows giving up.
    Game->GetProgressionDataRef().StageRunProgression.StageProgress.FindOrAdd(StageB.GetTag()).DeathCount = 1;
    EXPECT_TRUE(StageRun->CanGiveUpRun());
}

TEST_F(StageRunLifecycle, RunExperienceRaisesTheLevelByTheLeadingThresholdsReached)
{
    Config->LevelXPThresholds = {100, 250, 450};
    ACharacterPlayerBase* Player = Runs.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    UPlayerCurrencyComponent* Purse = Player->GetPlayerCurrencyComponent();
    ASSERT_NE(Purse, nullptr);
    // Connects the player's purse to the run. From here on experience earned through the purse
    // goes to the run while one is active, and to the bank otherwise.
    StageRun->AttachPlayer(Player);
    StageRun->OnRunLevelUp.AddDynamic(Listener, &UStageRunTestListener::HandleLevelUp);

    // Without a run the award is banked as it is.
    EXPECT_TRUE(Purse->EarnCurrency(EPlayerCurrencyType::Exp, 30));
    EXPECT_EQ(Purse->GetCurrency(EPlayerCurrencyType::Exp), 30);
    ASSERT_TRUE(StageRun->StartRun(StageA.GetTag()));
    EXPECT_EQ(StageRun->GetXPForCurrentLevel(), 0);
    EXPECT_EQ(StageRun->GetXPForNextLevel(), 100);
    GEvents.Reset();

    // During a run it is run experience: +260 from 0 reaches two thresholds at once.
    EXPECT_TRUE(Purse->EarnCurrency(EPlayerCurrencyType::Exp, 260));
    EXPECT_EQ(Purse->GetCurrency(EPlayerCurrencyType::Exp), 30) << "nothing is banked during a run";
    StageRunState Run = StageRun->GetRunState();
    EXPECT_EQ(Run.RunXPWallet, 260);
    EXPECT_EQ(Run.RunXPEarned, 260);
    EXPECT_EQ(Run.RunLevel, 2);
    EXPECT_EQ(Run.PendingCharmPicks, 2);
    // One broadcast with the level reached, not one for each level: a listener must not count the
    // calls to learn how many levels were gained.
    EXPECT_EQ(GEvents.FilterByPredicate([](const FString& E) { return E.StartsWith(TEXT("level up")); }),
              TArray<FString>{TEXT("level up 2")});
    EXPECT_EQ(SavedRun().RunXPEarned, 260) << "every gain is written to the side slot";
    EXPECT_EQ(GEvents.Last(), TEXT("state changed"));
    EXPECT_EQ(StageRun->GetXPForCurrentLevel(), 250);
    EXPECT_EQ(StageRun->GetXPForNextLevel(), 450);

    // Past the last threshold there is no level above the table.
    StageRun->AddRunXP(1000);
    EXPECT_EQ(StageRun->GetRunState().RunLevel, 3);
    EXPECT_EQ(StageRun->GetXPForNextLevel(), -1);

    // Two awards past the largest count are held there, not wrapped.
    StageRun->AddRunXP(std::numeric_limits<int32>::max());
    StageRun->AddRunXP(std::numeric_limits<int32>::max());
    Run = StageRun->GetRunState();
    EXPECT_EQ(Run.RunXPWallet, std::numeric_limits<int32>::max());
    EXPECT_EQ(Run.RunXPEarned, std::numeric_limits<int32>::max());
    EXPECT_TRUE(Runs.Log().Contains(TEXT("[AddRunXP]")));
    // Ends the connection made by AttachPlayer while the player still exists.
    StageRun->DetachPlayer(Player);
}

TEST_F(StageRunLifecycle, TheLevelCountStopsAtTheFirstThresholdAboveTheTotal)
{
    struct FCase
    {
        const char* Name;
        TArray<int32> Thresholds;
        int32 Award;
        int32 Level;
        int32 Next;
    };
    // Counting goes from the front and stops at the first threshold above the total. With {100,
    // 50} and 60 it stops at 100, so the 50 behind it is not counted and the level is 0. A total
    // equal to a threshold reaches it: 250 with {100, 250} gives level 2.
    const FCase Cases[] = {
        {"a smaller entry after a larger one is not counted", {100, 50}, 60, 0, 100},
        {"an award below the first threshold", {100, 250}, 99, 0, 100},
        {"exactly on a threshold", {100, 250}, 250, 2, -1},
        {"an empty table", {}, 500, 0, -1},
    };
    for (const FCase& Case : Cases)
    {
        // StartRun refuses while a run is active, so the run of the previous case has to go first.
        StageRun->ResetRunState();
        Config->LevelXPThresholds = Case.Thresholds;
        ASSERT_TRUE(StageRun->StartRun(StageA.GetTag())) << Case.Name;
        StageRun->AddRunXP(Case.Award);
        EXPECT_EQ(StageRun->GetRunState().RunLevel, Case.Level) << Case.Name;
        EXPECT_EQ(StageRun->GetRunState().PendingCharmPicks, Case.Level) << Case.Name;
        EXPECT_EQ(StageRun->GetXPForNextLevel(), Case.Next) << Case.Name;
        // Awards of 0 and -5 are ignored, so the earned total never goes down and the level cannot
        // drop through them.
        StageRun->AddRunXP(0);
        StageRun->AddRunXP(-5);
        EXPECT_EQ(StageRun->GetRunState().RunXPEarned, Case.Award) << Case.Name << ": nothing for 0 or less";
    }
}
