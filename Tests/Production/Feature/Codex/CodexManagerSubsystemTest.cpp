// The codex manager: its rows from the configured table, its writes (what each one saves, whom
// it tells and what the save holds afterwards), the force flag around nested broadcasts, and the
// static readers with and without a manager.
#include "Feature/Codex/CodexManagerSubsystem.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "CodexTestSupport.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
using namespace CodexTestTags;

// The game's game instance that counts its progression saves.
class UCodexSaveRecorder : public UProductionGameInstance
{
    DECLARE_CLASS(UCodexSaveRecorder, UProductionGameInstance)
public:
    bool SaveCharacterProgressionData() override
    {
        // Counted before the real save runs, so the number shows attempts and goes up even if the
        // save then fails.
        ++Saves;
        // The save is still carried out, so the game behaves as it does without the counter.
        return Super::SaveCharacterProgressionData();
    }
    int32 Saves = 0;
};

// "Lore Traced>Unveiled force @1": a change heard, whether it was forced, and the saves made when
// it was heard.
class UCodexChangeListener : public UObject
{
    DECLARE_CLASS(UCodexChangeListener, UObject)
public:
    // Writes down the force flag and the save count as they are while the broadcast runs. The "@"
    // number proves the order: after a reset, "@1" means the save came before the telling, while a
    // manager that told first would give "@0".
    void HandleChanged(FGameplayTag CodexTag, ECodexState OldCodexState, ECodexState NewCodexState)
    {
        Heard.Add(FString::Printf(TEXT("%s %s>%s%s @%d"), *CodexTag.GetTagLeafName().ToString(),
                                  *StateName(OldCodexState), *StateName(NewCodexState),
                                  Manager->IsBroadcastForcePopup() ? TEXT(" force") : TEXT(""),
                                  Recorder->Saves));
        if (OnHeardOnce)
        {
            // The call is taken out of the field before it runs. The write it makes broadcasts
            // into this same handler again, and a field still set would start the call once more.
            TFunction<void()> Call = MoveTemp(OnHeardOnce);
            // A moved-from function object need not be empty, so it is cleared explicitly.
            OnHeardOnce = nullptr;
            Call();
            // Recorded after the nested write has returned, to show which force flag the rest of
            // the outer broadcast sees.
            Heard.Add(FString::Printf(TEXT("back%s"),
                                      Manager->IsBroadcastForcePopup() ? TEXT(" force") : TEXT("")));
        }
    }
    // Turns the value into its enumerator name by reflection. The listener and Items share it, so
    // both texts spell states the same way.
    static FString StateName(ECodexState State)
    {
        return StaticEnum<ECodexState>()->GetNameStringByValue(static_cast<int64>(State));
    }

    // Manager and Recorder must both be set before the listener is bound, because the handler uses
    // them without a null check.
    UCodexManagerSubsystem* Manager = nullptr;
    UCodexSaveRecorder* Recorder = nullptr;
    TArray<FString> Heard;
    // Runs once inside the next broadcast (a listener that writes in turn).
    TFunction<void()> OnHeardOnce;
};
} // namespace

IMPLEMENT_CLASS(UCodexSaveRecorder, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UCodexChangeListener, "/Script/ProductionTests")
{
    // A dynamic delegate finds its handler through reflection, so the function is registered here
    // with its parameter names in the order of its signature.
    REFLECT_FUNCTION(Class, HandleChanged, {"CodexTag", "OldCodexState", "NewCodexState"});
}

namespace
{
// A map whose world settings switch the codex manager off. Its game instance and save are still
// there.
constexpr const TCHAR* CodexOffMap = TEXT("/Game/Maps/CodexTest_ManagerOff");

// "Keep Veiled notify, Lore Traced": the saved items in order.
FString Items(const TArray<CodexSaveDataItem>& Saved)
{
    TArray<FString> Parts;
    for (const CodexSaveDataItem& Item : Saved)
    {
        // The leaf name keeps the expected texts short: "Codex.Test.Lore" becomes "Lore". The flag
        // is added only when it is set, so a missing "notify" is itself a checked result.
        Parts.Add(FString::Printf(TEXT("%s %s%s"), *Item.CodexTag.GetTagLeafName().ToString(),
                                  *UCodexChangeListener::StateName(Item.State),
                                  Item.bShouldNotify ? TEXT(" notify") : TEXT("")));
    }
    return FString::Join(Parts, TEXT(", "));
}

// Runs a game with the recorder as its game instance and a rooted listener on the manager's change
// event. A test writes through Codex and then compares three views: the saves counted, the changes
// heard and the items saved.
class CodexManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The map is registered for each test, though only the readers' test travels there.
        FMapDescription Off;
        Off.PackageName = CodexOffMap;
        Off.WorldSettingsClass = AGameWorldSettings::StaticClass();
        Off.WorldSettingsPropertiesJson = TEXT("{\"bEnableCodexManager\": false}");
        FMapRegistry::Get().Register(Off);
        // With the recorder as the game instance class, the manager's progression saves pass
        // through the counter.
        ASSERT_TRUE(Game.Start(UCodexSaveRecorder::StaticClass(), GameCoreTestMaps::Play));
        Recorder = Cast<UCodexSaveRecorder>(Game.GameInstance());
        ASSERT_NE(Recorder, nullptr);
        // Begins with no saved items, so the expected lists hold nothing but what the test wrote.
        Recorder->GetProgressionDataRef().CodexSaveData.Reset();
        Codex = UCodexManagerSubsystem::Get(Game.World());
        ASSERT_NE(Codex, nullptr);
        Listener = NewObject<UCodexChangeListener>();
        // The fixture's plain pointer does not keep the object alive, so it is rooted until
        // TearDown.
        Listener->AddToRoot();
        Listener->Manager = Codex;
        Listener->Recorder = Recorder;
        // Bound last, once the fields that the handler reads are filled.
        Codex->OnCodexStateChanged.AddDynamic(Listener, &UCodexChangeListener::HandleChanged);
    }
    void TearDown() override
    {
        Listener->RemoveFromRoot();
        Listener->MarkAsGarbage();
    }

    // Returns a reference to the live save data, so a test can read the items and also put some in
    // without going through the manager.
    TArray<CodexSaveDataItem>& Saved() const { return Recorder->GetProgressionDataRef().CodexSaveData; }

    // Lore twice (the first row counts), Keep once; Stray has no row.
    FScopedCodexTable Table{{MakeCodexRow(Lore, ECodexCategory::Character, TEXT("First lore")),
                             MakeCodexRow(Keep, ECodexCategory::Location, TEXT("Keep")),
                             MakeCodexRow(Lore, ECodexCategory::Skill, TEXT("Second lore"))}};
    // Declared after Table, so it is destroyed before it, and the codex configuration outlasts the
    // game that uses it.
    FGameRuns Game;
    UCodexSaveRecorder* Recorder = nullptr;
    UCodexManagerSubsystem* Codex = nullptr;
    UCodexChangeListener* Listener = nullptr;
};
} // namespace

TEST_F(CodexManager, TheRowsAreTheConfiguredTableInItsOrderAndATagFindsItsFirstRow)
{
    // The list keeps both Lore rows. Duplicates are settled only when a single tag is looked up.
    const TArray<CodexInfo> Rows = Codex->GetAllCodexInfos();
    ASSERT_EQ(Rows.Num(), 3);
    EXPECT_EQ(Rows[0].CodexName.ToString(), TEXT("First lore"));
    EXPECT_EQ(Rows[1].CodexTag, Keep.GetTag());
    EXPECT_EQ(Rows[2].CodexName.ToString(), TEXT("Second lore"));

    // The two Lore rows differ in name and category, so both checks show that the first row was
    // taken whole.
    const CodexInfo Duplicate = Codex->GetCodexInfo(Lore);
    EXPECT_EQ(Duplicate.CodexName.ToString(), TEXT("First lore"));
    EXPECT_EQ(Duplicate.CodexCategory, ECodexCategory::Character);
    // Without a row the answer is a default entry that does not even carry the tag asked for, so
    // callers can test the tag to see whether a row was found.
    const CodexInfo Missing = Codex->GetCodexInfo(Stray);
    EXPECT_FALSE(Missing.CodexTag.IsValid());
    EXPECT_EQ(Missing.CodexCategory, ECodexCategory::Narrative);
    EXPECT_TRUE(Missing.CodexName.IsEmpty());
    EXPECT_TRUE(Missing.CodexBanner.IsNull());
}

TEST_F(CodexManager, EachWriteSavesAndTellsOnlyAChangeAfterTheSave)
{
    // One write with what it must cause: the number of saves, the changes told and the complete
    // saved list afterwards.
    struct FStep
    {
        const char* What;
        TFunction<void()> Write;
        int32 Saves;
        TArray<FString> Heard;
        const TCHAR* Items;
    };
    // Returns a closure to be run later. The captures are copies, the tag included although it
    // arrives by reference, so nothing depends on the arguments still being there.
    const auto Set = [this](const FGameplayTag& Tag, ECodexState State, bool bForce = false)
    { return [=, this] { Codex->SetCodexState(Tag, State, bForce); }; };
    const auto Clear = [this](const FGameplayTag& Tag)
    { return [=, this] { Codex->ClearCodexShouldNotify(Tag); }; };
    using enum ECodexState;
    // The order matters, because the steps share one save and each expected list builds on the
    // step before. An item keeps its place when its state changes: Lore stays second while it goes
    // from Traced to Unveiled and back to Veiled.
    const FStep Steps[] = {
        {"Veiled on a new tag is stored to notify, and Veiled it was",
         Set(Keep, Veiled),
         1,
         {},
         TEXT("Keep Veiled notify")},
        {"Traced on a new tag is a change from Veiled",
         Set(Lore, Traced),
         1,
         {TEXT("Lore Veiled>Traced @1")},
         TEXT("Keep Veiled notify, Lore Traced notify")},
        {"clearing lowers the flag and tells nobody",
         Clear(Lore),
         1,
         {},
         TEXT("Keep Veiled notify, Lore Traced")},
        {"clearing a tag without an item still saves",
         Clear(Stray),
         1,
         {},
         TEXT("Keep Veiled notify, Lore Traced")},
        {"the same state saves, tells nobody and keeps the flag down",
         Set(Lore, Traced),
         1,
         {},
         TEXT("Keep Veiled notify, Lore Traced")},
        {"Traced to Unveiled tells the old state and raises the flag again",
         Set(Lore, Unveiled, true),
         1,
         {TEXT("Lore Traced>Unveiled force @1")},
         TEXT("Keep Veiled notify, Lore Unveiled notify")},
        {"a tag without a row is stored and told all the same",
         Set(Stray, Unveiled),
         1,
         {TEXT("Stray Veiled>Unveiled @1")},
         TEXT("Keep Veiled notify, Lore Unveiled notify, Stray Unveiled notify")},
        {"any state may follow any other",
         Set(Lore, Veiled),
         1,
         {TEXT("Lore Unveiled>Veiled @1")},
         TEXT("Keep Veiled notify, Lore Veiled notify, Stray Unveiled notify")},
    };
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.What);
        // The counters start again for each step, so a change is heard as "@1" however many steps
        // came before.
        Recorder->Saves = 0;
        Listener->Heard.Reset();
        Step.Write();
        EXPECT_EQ(Recorder->Saves, Step.Saves);
        EXPECT_EQ(Listener->Heard, Step.Heard);
        EXPECT_EQ(Items(Saved()), Step.Items);
        // The static reader must give the same list as the save data read directly.
        EXPECT_EQ(Items(UCodexManagerSubsystem::GetAllCodexSaveData()), Step.Items);
        EXPECT_FALSE(Codex->IsBroadcastForcePopup()) << "only while a broadcast runs";
    }
    EXPECT_EQ(UCodexManagerSubsystem::GetCodexState(Stray), ECodexState::Unveiled);
    // An invalid tag matches no item and comes back invalid and Veiled.
    const CodexSaveDataItem Unsaved = UCodexManagerSubsystem::GetCodexSaveData(FGameplayTag());
    EXPECT_FALSE(Unsaved.CodexTag.IsValid());
    EXPECT_EQ(Unsaved.State, ECodexState::Veiled);
}

TEST_F(CodexManager, AListenerThatWritesDuringTheBroadcastSeesItsOwnForceFlagAndTheOuterOneReturns)
{
    // The listener answers the forced Lore change with an unforced write of Keep. The nested
    // broadcast is the second save (@2) and shows no force; after it the outer flag must be back,
    // hence "back force". A flag simply lowered at the end of each broadcast would give "back".
    Listener->OnHeardOnce = [this] { Codex->SetCodexState(Keep, ECodexState::Unveiled, false); };
    Codex->SetCodexState(Lore, ECodexState::Unveiled, true);
    const TArray<FString> Expected = {TEXT("Lore Veiled>Unveiled force @1"), TEXT("Keep Veiled>Unveiled @2"),
                                      TEXT("back force")};
    EXPECT_EQ(Listener->Heard, Expected);
    EXPECT_FALSE(Codex->IsBroadcastForcePopup());
    // Lore comes first because it was stored before its broadcast, and the nested write of Keep
    // added to the list after it.
    EXPECT_EQ(Items(Saved()), TEXT("Lore Unveiled notify, Keep Unveiled notify"));
}

TEST_F(CodexManager, TheReadersAnswerFromTheSaveWhereTheLevelHasNoManagerAndWithoutAGameInstance)
{
    // Put straight into the save, so neither a save nor a broadcast takes part in what the readers
    // find later.
    Saved() = {{Lore, ECodexState::Traced, true}};
    ASSERT_TRUE(Game.TravelTo(CodexOffMap));
    EXPECT_EQ(UCodexManagerSubsystem::Get(Game.World()), nullptr);
    // The manager is gone on this map, so the state can only come from the game instance's save
    // data.
    EXPECT_EQ(UCodexManagerSubsystem::GetCodexState(Lore), ECodexState::Traced);
    EXPECT_EQ(UCodexManagerSubsystem::GetCodexState(Keep), ECodexState::Veiled);
    const CodexSaveDataItem Found = UCodexManagerSubsystem::GetCodexSaveData(Lore);
    EXPECT_EQ(Found.State, ECodexState::Traced);
    EXPECT_TRUE(Found.bShouldNotify);
    const CodexSaveDataItem NotFound = UCodexManagerSubsystem::GetCodexSaveData(Keep);
    EXPECT_EQ(NotFound.CodexTag, Keep.GetTag()) << "the asked tag, Veiled, not to notify";
    EXPECT_EQ(NotFound.State, ECodexState::Veiled);
    EXPECT_FALSE(NotFound.bShouldNotify);
    EXPECT_EQ(Items(UCodexManagerSubsystem::GetAllCodexSaveData()), TEXT("Lore Traced notify"));

    // Stopping the game takes the game instance away. Lore was Traced a moment ago and now reads
    // Veiled, the state given when there is nothing to read from.
    Game.Stop();
    EXPECT_EQ(UCodexManagerSubsystem::GetCodexState(Lore), ECodexState::Veiled);
    // A tag that merely has no item is echoed back in the result, but without a game instance even
    // the tag comes back invalid.
    EXPECT_FALSE(UCodexManagerSubsystem::GetCodexSaveData(Lore).CodexTag.IsValid());
    EXPECT_TRUE(UCodexManagerSubsystem::GetAllCodexSaveData().IsEmpty());
    EXPECT_EQ(UCodexManagerSubsystem::Get(nullptr), nullptr);
}
