// Owning, learning and upgrading skills through the skill manager: per operation its answer, how
// often it saved, what its listeners heard (each seeing the record already saved), what the
// character owns afterwards and what Exp is left.
#include "../Level/LevelTestSupport.h"
#include "Engine/World.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "SkillTestSupport.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The owned skills ("CheatDash 1 t" for a temporary level 1) and the worn passives.
FString Summary(const SkillCharacterData& Record)
{
    // Entries keep the record's own order, skills before worn passives, so a test can compare the
    // whole text at once. An empty record joins to an empty string.
    TArray<FString> Parts;
    for (const OwnedSkillData& Owned : Record.OwnedSkills)
    {
        Parts.Add(FString::Printf(TEXT("%s %d%s"), *Owned.SkillTag.GetTagLeafName().ToString(),
                                  Owned.SkillLevel, Owned.bIsTemporary ? TEXT(" t") : TEXT("")));
    }
    for (const FGameplayTag& Worn : Record.EquippedPassiveSkills)
    {
        Parts.Add(TEXT("worn ") + Worn.GetTagLeafName().ToString());
    }
    return FString::Join(Parts, TEXT(", "));
}

// The game's game instance that counts its progression saves and keeps what each one wrote.
class USkillSaveRecorder : public UProductionGameInstance
{
    DECLARE_CLASS(USkillSaveRecorder, UProductionGameInstance)
public:
    bool SaveCharacterProgressionData() override
    {
        // The count and both snapshots are taken before the parent saves, so they hold whatever
        // the parent answers. A listener told after this call therefore sees the new count and the
        // matching record.
        ++Saves;
        LastSaved = Summary(GetProgressionDataRef().SkillCharacterData);
        // FindRef gives 0 when the map holds no Exp entry, so a record without a balance reads as
        // 0 here.
        LastSavedExp = GetProgressionDataRef().Currencies.FindRef(EPlayerCurrencyType::Exp);
        return Super::SaveCharacterProgressionData();
    }

    int32 Saves = 0;
    FString LastSaved;
    int32 LastSavedExp = 0;
};

// Records the manager's events as "added@1": the event and the saves made when it was heard,
// with "!" when the live record differed from the last one saved.
class USkillOwnershipListener : public UObject
{
    DECLARE_CLASS(USkillOwnershipListener, UObject)
public:
    void HandleInstant() { Note(TEXT("instant")); }
    void HandleIgnite(FGameplayTag EquippedSkillTag, int32 SlotIndex)
    {
        // An invalid tag is written as "-". Removing a skill, for example, is heard with no tag
        // and slot -1 and becomes "ignite - -1".
        Note(FString::Printf(TEXT("ignite %s %d"),
                             EquippedSkillTag.IsValid() ? *EquippedSkillTag.GetTagLeafName().ToString()
                                                        : TEXT("-"),
                             SlotIndex));
    }
    void HandleAdded()
    {
        // The event is noted before the callback runs, so a nested call's events land after this
        // one in the list.
        Note(TEXT("added"));
        if (OnAddedOnce)
        {
            // The callback is moved out and cleared before it is called, because it may add a
            // skill and so enter HandleAdded again. Left in place, it would run again from inside
            // itself.
            TFunction<void()> Call = MoveTemp(OnAddedOnce);
            OnAddedOnce = nullptr;
            Call();
        }
    }
    void HandleCharm() { Note(TEXT("charm")); }
    void HandleRead(FGameplayTag SkillTag) { Note(TEXT("read ") + SkillTag.GetTagLeafName().ToString()); }

    void Note(const FString& Event)
    {
        // The comparison goes through Summary, so it notices skills, levels, temporary marks and
        // worn passives, but not the read state. After Begin the saved text is empty: a skill
        // owned since setup and marked read without a save gives "read CheatDash@0!". An empty
        // record matches that empty text, and there the count after "@" tells whether a save took
        // place.
        const bool bSaved =
            Recorder->LastSaved == Summary(Recorder->GetProgressionDataRef().SkillCharacterData);
        Events.Add(FString::Printf(TEXT("%s@%d%s"), *Event, Recorder->Saves, bSaved ? TEXT("") : TEXT("!")));
    }

    // Note follows this pointer without a check, so it has to be set before the listener is bound
    // to an event.
    USkillSaveRecorder* Recorder = nullptr;
    TArray<FString> Events;
    // Runs once inside the next OnAddedOwnedSkill (a listener calling back in).
    TFunction<void()> OnAddedOnce;
};
} // namespace

IMPLEMENT_CLASS(USkillSaveRecorder, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(USkillOwnershipListener, "/Script/ProductionTests")
{
    // The handlers bound with AddDynamic are registered here, with parameter names in declaration
    // order. HandleRead has no entry because it is bound with AddUObject. A further dynamic
    // handler needs a line of its own.
    REFLECT_FUNCTION(Class, HandleInstant, {});
    REFLECT_FUNCTION(Class, HandleIgnite, {"EquippedSkillTag", "SlotIndex"});
    REFLECT_FUNCTION(Class, HandleAdded, {});
    REFLECT_FUNCTION(Class, HandleCharm, {});
}

namespace
{
using namespace SkillTestTags;

// The Exp cost of CheatDash's levels 0, 1 and 2; every other level costs 1.
constexpr int32 DashCosts[] = {5, 3, 4};

// Runs the real skill manager in a started game, with the recorder as its game instance and the
// listener on its events. Tests change the record and the Exp, call the manager, then read the
// recorder, the listener, the record and the purse. GoogleTest builds a new fixture for each test,
// but the class defaults it edits are shared by the whole process.
class SkillOwnership : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LevelTestMaps::Register();
        // Read before anything overwrites it and before the first assertion. TearDown runs even
        // when SetUp stops early, and then still has the true earlier value to put back.
        PreviousHubSpending = GetDefault<UStageRunSettings>()->bAllowHubExpSpending;
        SetHubSpending(true);
        for (int32 Level = 0; Level < 3; ++Level)
        {
            // Entry 0 of the instant skills is CheatDash. Its levels run from 0 to 2, so the three
            // costs cover the whole skill.
            Catalogue.Catalogue->InstantSkills[0]->InstantSkillLevelInfos[Level].ExpCost = DashCosts[Level];
        }
        ASSERT_TRUE(Game.Start(USkillSaveRecorder::StaticClass(), LevelTestMaps::Main));
        Recorder = Cast<USkillSaveRecorder>(Game.GameInstance());
        // A failed assertion leaves SetUp and GoogleTest skips the test body, so the tests can use
        // these pointers without checking them.
        ASSERT_NE(Recorder, nullptr);
        Recorder->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
        ACharacter* Player = UGameplayStatics::GetPlayerCharacter(Game.World(), 0);
        // Without a player character the purse stays null, and the assertion below reports it
        // instead of a crash on the lookup.
        Purse = Player ? Player->FindComponentByClass<UPlayerCurrencyComponent>() : nullptr;
        ASSERT_NE(Purse, nullptr);
        Listener = NewObject<USkillOwnershipListener>();
        // Set before the bindings below, because any handler may run Note, which needs the
        // recorder.
        Listener->Recorder = Recorder;
        Skills->OnInstantSkillChanged.AddDynamic(Listener, &USkillOwnershipListener::HandleInstant);
        Skills->OnIgniteSkillEquipChanged.AddDynamic(Listener, &USkillOwnershipListener::HandleIgnite);
        Skills->OnAddedOwnedSkill.AddDynamic(Listener, &USkillOwnershipListener::HandleAdded);
        Skills->OnCharmEquipChanged.AddDynamic(Listener, &USkillOwnershipListener::HandleCharm);
        Skills->OnSkillInfoRead.AddUObject(Listener, &USkillOwnershipListener::HandleRead);
    }

    // Puts the hub setting back, since it lives in a class default that outlasts the fixture and
    // would carry over into later tests.
    void TearDown() override { SetHubSpending(PreviousHubSpending); }

    // Writes the class default itself, so the change takes effect for whoever reads the setting
    // next, with no restart of the game.
    static void SetHubSpending(bool bAllow)
    {
        GetMutableDefault<UStageRunSettings>()->bAllowHubExpSpending = bAllow;
    }

    // Returns the live record by reference: a write through it goes past the manager and causes
    // neither a save nor an event.
    SkillCharacterData& Record() const { return Recorder->GetProgressionDataRef().SkillCharacterData; }
    int32 Exp() const { return Purse->GetCurrency(EPlayerCurrencyType::Exp); }

    // Starts a case: the record empty, Exp as given, nothing saved or heard yet.
    void Reset(int32 StartExp)
    {
        // The record and the currency map are emptied first and the balance is set last, through
        // the purse. Clearing the map afterwards would drop anything the purse had stored in it.
        Record() = SkillCharacterData();
        Recorder->GetProgressionDataRef().Currencies.Reset();
        Purse->SetCurrency(EPlayerCurrencyType::Exp, StartExp);
    }
    // Kept apart from Reset so that a test can prepare owned skills in between without their saves
    // and events being counted. It clears the saved text too, so an event heard without a save
    // compares the record with an empty text.
    void Begin()
    {
        Recorder->Saves = 0;
        Recorder->LastSaved.Reset();
        Listener->Events.Reset();
    }

    // Declared before the game, so it is built earlier and destroyed later: the catalogue is in
    // place for the game's whole life.
    FScopedSkillCatalogue Catalogue;
    FGameRuns Game;
    bool PreviousHubSpending = false;
    USkillSaveRecorder* Recorder = nullptr;
    USkillManagerSubsystem* Skills = nullptr;
    UPlayerCurrencyComponent* Purse = nullptr;
    USkillOwnershipListener* Listener = nullptr;
};
} // namespace

// A table test: each case names one call and the full effect expected of it, with nothing carried
// over from the case before.
TEST_F(SkillOwnership, EachOperationSavesBeforeItTellsAndLeavesTheRecordAsItSays)
{
    const FGameplayTag DashTag = Dash.GetTag();
    const FGameplayTag VigorTag = Vigor.GetTag();
    struct FCase
    {
        const char* What;
        // Chosen around the costs. CheatDash level 0 costs 5, so 4 is refused and 7 leaves 2.
        // Level 1 costs 3, so 100 becomes 97. CheatVigor has the default cost of 1, so 7 becomes
        // 6.
        int32 StartExp;
        // Switched off, it refuses LearnSkill, CanUpgradeSkill and UpgradeOwnedSkill even with 100
        // Exp. AddOwnedSkill and AwardSkillIgnoringUnlockRequirements still succeed, as they take
        // no Exp.
        bool bHubSpending;
        // Owned before the call, not counted.
        TFunction<void(USkillManagerSubsystem&)> Setup;
        TFunction<bool(USkillManagerSubsystem&)> Call;
        // The answer does not tell whether a save happened: removing an unowned skill answers
        // false yet saves once and tells its listeners.
        bool bResult;
        // A purchase saves more than once. Learning CheatDash saves the skill, tells "added@1",
        // then saves again, making 2. Learning CheatVigor also wears it, which is one more save
        // and "instant@2", making 3.
        int32 Saves;
        // Compared as a whole list, so a missing, extra or reordered event fails the case.
        TArray<FString> Events;
        // A newly awarded skill is temporary, "CheatDash 0 t", while awarding a permanent level 1
        // gives a permanent level 2. AddOwnedSkill sets the level it is given, even a lower one: a
        // temporary 2 followed by a permanent 0 leaves "CheatDash 0".
        FString Owned;
        // Tells paying calls from those that just check the balance. UpgradeOwnedSkill needs the 3
        // Exp of level 1, refusing at 2, but leaves the 3 untouched. LearnSkillAtLevel does take
        // the cost.
        int32 ExpAfter;
    };
    const auto None = [](USkillManagerSubsystem&) {};
    // The inner lambda copies what it uses. Level and bTemporary are parameters of the outer one
    // and are gone by the time the setup runs.
    const auto OwnDash = [&](int32 Level, bool bTemporary)
    { return [=](USkillManagerSubsystem& S) { S.AddOwnedSkill(DashTag, Level, bTemporary); }; };
    // Level 2 is CheatDash's highest, so adding level 3 is refused, as are upgrading and awarding
    // at level 2. A level also needs the one below it: from level 0, learning level 2 fails and
    // learning level 1 succeeds.
    const FCase Cases[] = {
        {"learning with too little Exp",
         4,
         true,
         None,
         [&](USkillManagerSubsystem& S) { return S.LearnSkill(DashTag); },
         false,
         0,
         {},
         TEXT(""),
         4},
        {"learning with enough Exp pays, owns and saves the balance",
         7,
         true,
         None,
         [&](USkillManagerSubsystem& S) { return S.LearnSkill(DashTag); },
         true,
         2,
         {TEXT("added@1")},
         TEXT("CheatDash 0"),
         2},
        {"learning a permanent passive wears it",
         7,
         true,
         None,
         [&](USkillManagerSubsystem& S) { return S.LearnSkill(VigorTag); },
         true,
         3,
         {TEXT("added@1"), TEXT("instant@2")},
         TEXT("CheatVigor 0, worn CheatVigor"),
         6},
        {"learning a level before the one below it",
         100,
         true,
         OwnDash(0, false),
         [&](USkillManagerSubsystem& S) { return S.LearnSkillAtLevel(DashTag, 2); },
         false,
         0,
         {},
         TEXT("CheatDash 0"),
         100},
        {"learning the next level",
         100,
         true,
         OwnDash(0, false),
         [&](USkillManagerSubsystem& S) { return S.LearnSkillAtLevel(DashTag, 1); },
         true,
         2,
         {TEXT("added@1")},
         TEXT("CheatDash 1"),
         97},
        {"learning without hub spending",
         100,
         false,
         None,
         [&](USkillManagerSubsystem& S) { return S.LearnSkill(DashTag); },
         false,
         0,
         {},
         TEXT(""),
         100},
        {"asking to upgrade with the cost exactly",
         3,
         true,
         OwnDash(0, false),
         [&](USkillManagerSubsystem& S) { return S.CanUpgradeSkill(DashTag, 1); },
         true,
         0,
         {},
         TEXT("CheatDash 0"),
         3},
        {"asking to upgrade one short of the cost",
         2,
         true,
         OwnDash(0, false),
         [&](USkillManagerSubsystem& S) { return S.CanUpgradeSkill(DashTag, 1); },
         false,
         0,
         {},
         TEXT("CheatDash 0"),
         2},
        {"asking to upgrade without hub spending",
         100,
         false,
         OwnDash(0, false),
         [&](USkillManagerSubsystem& S) { return S.CanUpgradeSkill(DashTag, 1); },
         false,
         0,
         {},
         TEXT("CheatDash 0"),
         100},
        {"upgrading without hub spending",
         100,
         false,
         OwnDash(0, false),
         [&](USkillManagerSubsystem& S) { return S.UpgradeOwnedSkill(DashTag); },
         false,
         0,
         {},
         TEXT("CheatDash 0"),
         100},
        {"adding without hub spending",
         0,
         false,
         None,
         [&](USkillManagerSubsystem& S) { return S.AddOwnedSkill(DashTag, 2, false); },
         true,
         1,
         {TEXT("added@1")},
         TEXT("CheatDash 2"),
         0},
        {"awarding without hub spending",
         0,
         false,
         None,
         [&](USkillManagerSubsystem& S) { return S.AwardSkillIgnoringUnlockRequirements(DashTag); },
         true,
         1,
         {TEXT("added@1")},
         TEXT("CheatDash 0 t"),
         0},
        {"upgrading an affordable level charges nothing",
         3,
         true,
         OwnDash(0, false),
         [&](USkillManagerSubsystem& S) { return S.UpgradeOwnedSkill(DashTag); },
         true,
         1,
         {TEXT("added@1")},
         TEXT("CheatDash 1"),
         3},
        {"upgrading a level the Exp does not cover",
         2,
         true,
         OwnDash(0, false),
         [&](USkillManagerSubsystem& S) { return S.UpgradeOwnedSkill(DashTag); },
         false,
         0,
         {},
         TEXT("CheatDash 0"),
         2},
        {"upgrading at the maximum level",
         100,
         true,
         OwnDash(2, false),
         [&](USkillManagerSubsystem& S) { return S.UpgradeOwnedSkill(DashTag); },
         false,
         0,
         {},
         TEXT("CheatDash 2"),
         100},
        {"upgrading an unowned skill",
         100,
         true,
         None,
         [&](USkillManagerSubsystem& S) { return S.UpgradeOwnedSkill(DashTag); },
         false,
         0,
         {},
         TEXT(""),
         100},
        {"awarding a temporarily owned level 1",
         0,
         true,
         OwnDash(1, true),
         [&](USkillManagerSubsystem& S) { return S.AwardSkillIgnoringUnlockRequirements(DashTag); },
         true,
         1,
         {TEXT("added@1")},
         TEXT("CheatDash 2 t"),
         0},
        {"awarding a permanently owned level 1 keeps it permanent",
         0,
         true,
         OwnDash(1, false),
         [&](USkillManagerSubsystem& S) { return S.AwardSkillIgnoringUnlockRequirements(DashTag); },
         true,
         1,
         {TEXT("added@1")},
         TEXT("CheatDash 2"),
         0},
        {"awarding at the maximum level",
         0,
         true,
         OwnDash(2, true),
         [&](USkillManagerSubsystem& S) { return S.AwardSkillIgnoringUnlockRequirements(DashTag); },
         false,
         0,
         {},
         TEXT("CheatDash 2 t"),
         0},
        {"awarding a skill the catalogue lacks",
         0,
         true,
         None,
         [&](USkillManagerSubsystem& S) { return S.AwardSkillIgnoringUnlockRequirements(Unknown.GetTag()); },
         false,
         0,
         {},
         TEXT(""),
         0},
        {"adding above the maximum level",
         0,
         true,
         None,
         [&](USkillManagerSubsystem& S) { return S.AddOwnedSkill(DashTag, 3, false); },
         false,
         0,
         {},
         TEXT(""),
         0},
        {"adding a skill the catalogue lacks",
         0,
         true,
         None,
         [&](USkillManagerSubsystem& S) { return S.AddOwnedSkill(Unknown.GetTag(), 0, false); },
         false,
         0,
         {},
         TEXT(""),
         0},
        {"adding a lower level turns a temporary entry permanent",
         0,
         true,
         OwnDash(2, true),
         [&](USkillManagerSubsystem& S) { return S.AddOwnedSkill(DashTag, 0, false); },
         true,
         1,
         {TEXT("added@1")},
         TEXT("CheatDash 0"),
         0},
        {"removing an unowned skill still saves and tells",
         0,
         true,
         None,
         [&](USkillManagerSubsystem& S) { return S.RemoveOwnedSkill(DashTag); },
         false,
         1,
         {TEXT("ignite - -1@1")},
         TEXT(""),
         0},
        {"removing an owned skill",
         0,
         true,
         OwnDash(0, false),
         [&](USkillManagerSubsystem& S) { return S.RemoveOwnedSkill(DashTag); },
         true,
         1,
         {TEXT("ignite - -1@1")},
         TEXT(""),
         0},
        {"clearing the temporary skills",
         0,
         true,
         [&](USkillManagerSubsystem& S)
         {
             // One temporary and one permanent skill, so the case shows that clearing drops the
             // first and keeps the second. CheatVigor comes out owned but not worn, because
             // AddOwnedSkill, unlike LearnSkill, does not put a passive on.
             S.AddOwnedSkill(DashTag, 0, true);
             S.AddOwnedSkill(VigorTag, 0, false);
         },
         [&](USkillManagerSubsystem& S)
         {
             S.ClearTemporarySkills();
             // A fixed answer to fit the table. This case is decided by its save, its two events
             // and the record left behind.
             return true;
         },
         true,
         1,
         {TEXT("ignite - -1@1"), TEXT("charm@1")},
         TEXT("CheatVigor 0"),
         0},
        {"marking an owned skill read tells without saving",
         0,
         true,
         OwnDash(0, false),
         [&](USkillManagerSubsystem& S) { return S.MarkSkillAsRead(DashTag); },
         true,
         0,
         {TEXT("read CheatDash@0!")},
         TEXT("CheatDash 0"),
         0},
        {"marking it read again",
         0,
         true,
         [&](USkillManagerSubsystem& S)
         {
             // Owned and already read before counting starts, so the second reading changes
             // nothing: it answers false and tells nobody.
             S.AddOwnedSkill(DashTag, 0, false);
             S.MarkSkillAsRead(DashTag);
         },
         [&](USkillManagerSubsystem& S) { return S.MarkSkillAsRead(DashTag); },
         false,
         0,
         {},
         TEXT("CheatDash 0"),
         0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // The case before may have left the setting off, so setups run with it on and the case's
        // own value is applied afterwards.
        SetHubSpending(true);
        Reset(Case.StartExp);
        Case.Setup(*Skills);
        SetHubSpending(Case.bHubSpending);
        // Has to come after the setup, whose AddOwnedSkill calls save and broadcast as well.
        Begin();
        // EXPECT rather than ASSERT, so the remaining checks and cases still run after a mismatch,
        // and the trace names the case.
        EXPECT_EQ(Case.Call(*Skills), Case.bResult);
        EXPECT_EQ(Recorder->Saves, Case.Saves);
        EXPECT_EQ(Listener->Events, Case.Events);
        EXPECT_EQ(Summary(Record()), Case.Owned);
        EXPECT_EQ(Exp(), Case.ExpAfter);
    }
}

// Looks at what the final save wrote rather than at the live balance. With 7 Exp and a cost of 5,
// skill and remaining 2 must stand in the same save, or a reload could bring back the skill with
// the old balance.
TEST_F(SkillOwnership, APurchaseSavesTheBalanceWithTheSkill)
{
    Reset(7);
    Begin();
    ASSERT_TRUE(Skills->LearnSkill(Dash.GetTag()));
    EXPECT_EQ(Recorder->LastSaved, TEXT("CheatDash 0"));
    EXPECT_EQ(Recorder->LastSavedExp, 2);
}

TEST_F(SkillOwnership, AListenerMayCallBackInAndEachBroadcastSeesTheSavedRecord)
{
    Reset(0);
    Begin();
    // Runs inside the broadcast for CheatDash, before the outer AddOwnedSkill has returned.
    Listener->OnAddedOnce = [this] { EXPECT_TRUE(Skills->AddOwnedSkill(Vigor.GetTag(), 0, false)); };
    EXPECT_TRUE(Skills->AddOwnedSkill(Dash.GetTag(), 1, false));
    // The first event is noted with CheatDash alone, already saved. The nested call then adds
    // CheatVigor, saves a second time and broadcasts again. Neither entry carries "!", so the
    // record was saved at both moments.
    EXPECT_EQ(Listener->Events, TArray<FString>({TEXT("added@1"), TEXT("added@2")}));
    EXPECT_EQ(Summary(Record()), TEXT("CheatDash 1, CheatVigor 0"));
    // Once the outer call has finished, the last save still matches the live record, so the nested
    // addition was not lost or overwritten.
    EXPECT_EQ(Recorder->LastSaved, Summary(Record()));
}

TEST_F(SkillOwnership, UnlockingNeedsTheLevelBelowTheRequiredSkillsAndTheProgressTags)
{
    UInstantSkillInfo* DashInfo = Catalogue.Catalogue->InstantSkills[0];
    // This requirement belongs to level 1 alone: CheatBlaze owned at level 0. The progress tag
    // below is set on the skill itself and already blocks level 0.
    DashInfo->InstantSkillLevelInfos[1].UnlockRequiredHasSkills.Add(Blaze.GetTag(), 0);
    // CheatVigor's tag merely serves as a progress tag here. The skill of that name is not owned
    // in this test.
    DashInfo->UnlockRequiredObjectProgressTags.Add(Vigor.GetTag());
    Reset(0);
    EXPECT_FALSE(Skills->IsSkillUnlocked(Dash.GetTag(), 0)) << "the progress tag is missing";
    // Written straight into the record. The next query sees it at once, without a save or an
    // event.
    Recorder->GetProgressionDataRef().ObjectProgressTags.Add(Vigor.GetTag());
    EXPECT_TRUE(Skills->IsSkillUnlocked(Dash.GetTag(), 0));
    EXPECT_FALSE(Skills->IsSkillUnlocked(Dash.GetTag(), 1)) << "level 0 is not owned";
    // Owning level 0 lifts the first obstacle to level 1, so the next refusal of that level can be
    // put down to the missing CheatBlaze.
    ASSERT_TRUE(Skills->AddOwnedSkill(Dash.GetTag(), 0, false));
    EXPECT_TRUE(Skills->IsSkillUnlocked(Dash.GetTag(), 0)) << "an owned level stays unlocked";
    EXPECT_FALSE(Skills->IsSkillUnlocked(Dash.GetTag(), 1)) << "the required skill is not owned";
    ASSERT_TRUE(Skills->AddOwnedSkill(Blaze.GetTag(), 0, false));
    EXPECT_TRUE(Skills->IsSkillUnlocked(Dash.GetTag(), 1));
    EXPECT_FALSE(Skills->IsSkillUnlocked(Dash.GetTag(), 3)) << "above the maximum level";
    EXPECT_FALSE(Skills->IsSkillUnlocked(Dash.GetTag(), -1));
    EXPECT_TRUE(Skills->IsSkillOwned(Dash.GetTag(), 0));
    // Being unlocked is not being owned: level 1 has just answered unlocked, but the record holds
    // level 0.
    EXPECT_FALSE(Skills->IsSkillOwned(Dash.GetTag(), 1));
}
