// The skill manager's slots: how many are unlocked from the stage-run settings, the configuration
// and the saved extra slots; buying and relocking extra slots; equipping, swapping and the
// automatic equip, each with its answer, its saves and what its listeners heard (with the saves
// made by then); and the passive queries that ask ownership.
#include "../GameCore/GameCoreTestSupport.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/Types/SkillTagData.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/CharmCriticalFireWaveSkillConfig.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillAutoEquipInterface.h"
#include "Feature/Skill/SkillConfigFloat.h"
#include "Feature/Skill/SkillConfigInteger.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/Actor.h"
#include "SkillTestSupport.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace
{
// Defined for the threshold case that needs five passives. It is put into the record directly, so
// it needs no catalogue entry.
UE_DEFINE_GAMEPLAY_TAG_STATIC(Spark, "Player.Skill.Passive.CheatSpark");

// The game's game instance that counts its progression saves.
class USlotSaveCounter : public UProductionGameInstance
{
    DECLARE_CLASS(USlotSaveCounter, UProductionGameInstance)
public:
    bool SaveCharacterProgressionData() override
    {
        // Counted before the parent saves, so the number includes saves whatever the parent
        // answers, and an event told afterwards carries the new count.
        ++Saves;
        return Super::SaveCharacterProgressionData();
    }
    int32 Saves = 0;
};

// Names a tag by its last part and an invalid tag by "-", which is how an empty slot appears in
// the summaries and an emptied one in the events.
FString Leaf(const FGameplayTag& Tag)
{
    return Tag.IsValid() ? Tag.GetTagLeafName().ToString() : FString(TEXT("-"));
}

// Records the manager's events as "ignite Blaze 1@2": the event and the saves made by then.
class USlotEventListener : public UObject
{
    DECLARE_CLASS(USlotEventListener, UObject)
public:
    void HandleInstant() { Note(TEXT("instant")); }
    void HandleIgnite(FGameplayTag EquippedSkillTag, int32 SlotIndex)
    {
        Note(FString::Printf(TEXT("ignite %s %d"), *Leaf(EquippedSkillTag), SlotIndex));
    }
    void HandleCharm() { Note(TEXT("charm")); }
    // Follows Counter without a check, so SetUp assigns it before binding the handlers.
    void Note(const FString& Event) { Events.Add(FString::Printf(TEXT("%s@%d"), *Event, Counter->Saves)); }

    USlotSaveCounter* Counter = nullptr;
    TArray<FString> Events;
};

// A player stand-in for the automatic equip: its selectable projectiles and the swaps it was asked.
class ASlotProjectileOwner : public AActor, public ISkillAutoEquipInterface
{
    DECLARE_CLASS(ASlotProjectileOwner, AActor)
public:
    TArray<EQuickShotProjectileType> GetUnlockedProjectileTypes() const override { return Unlocked; }
    void SwapToAvailableProjectile(const TArray<EQuickShotProjectileType>& ExcludedTypes) override
    {
        // Stores one entry per call, so the number of entries is the number of swaps asked for,
        // and each keeps the types it was given.
        Swaps.Add(ExcludedTypes);
    }
    // A test can replace this list to change what the owner reports as selectable. It begins with
    // a single type.
    TArray<EQuickShotProjectileType> Unlocked{EQuickShotProjectileType::QuickShot};
    TArray<TArray<EQuickShotProjectileType>> Swaps;
};
} // namespace

IMPLEMENT_CLASS(USlotSaveCounter, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(USlotEventListener, "/Script/ProductionTests")
{
    // Lists the handlers bound with AddDynamic, with their parameter names in declaration order.
    REFLECT_FUNCTION(Class, HandleInstant, {});
    REFLECT_FUNCTION(Class, HandleIgnite, {"EquippedSkillTag", "SlotIndex"});
    REFLECT_FUNCTION(Class, HandleCharm, {});
}
IMPLEMENT_CLASS(ASlotProjectileOwner, "/Script/ProductionTests")
{
    // Adds the interface to the reflected class. The C++ base alone does not tell the reflection
    // data that this actor implements it.
    Class.Interface<ISkillAutoEquipInterface>();
}

namespace
{
using namespace SkillTestTags;

// A path of the test's own, to which SetUp registers a table built in memory, so no asset file is
// needed.
constexpr const TCHAR* SlotSkillTagTablePath = TEXT("/Game/Data/DT_SlotTestSkillTags.DT_SlotTestSkillTags");

// Runs the real skill manager against slot settings, a run configuration and a record that
// ResetSlots brings back to a known state. A test prepares that state, calls Begin to forget the
// setup's saves and events, makes its call and compares counter, listener and slots.
class SkillSlots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table and the setting that points to it are prepared before the game starts, so the
        // row names are there for whoever looks them up from then on.
        Tags = NewObject<UDataTable>();
        Tags->SetRowStruct(SkillTagData::StaticStruct());
        // These row names are what the passive queries by name look up. CheatFrost stands under a
        // row name unlike its tag, so a query by that name shows that the table was used.
        for (const auto& [Row, Tag] : {std::pair{TEXT("Charm_Test_Ember"), Ember.GetTag()},
                                       std::pair{TEXT("Passive_Test_Vigor"), Vigor.GetTag()},
                                       std::pair{TEXT("Charm_026_CriticalFireWave"), Frost.GetTag()}})
        {
            SkillTagData Data;
            Data.SkillTag = Tag;
            Tags->AddRow(FName(Row), Data);
        }
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(SlotSkillTagTablePath), Tags);
        // This local hides the member of the same name, which is the run configuration and is
        // filled in by ResetSlots.
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        // Kept before the first assertion, so TearDown restores the real value even when SetUp
        // stops early.
        PreviousSkillTags = Config->SkillTagData;
        Config->SkillTagData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(SlotSkillTagTablePath));

        ASSERT_TRUE(Game.Start(USlotSaveCounter::StaticClass()));
        Counter = Cast<USlotSaveCounter>(Game.GameInstance());
        ASSERT_NE(Counter, nullptr);
        Counter->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
        Listener = NewObject<USlotEventListener>();
        // Comes before the bindings, since the handlers read the counter.
        Listener->Counter = Counter;
        Skills->OnInstantSkillChanged.AddDynamic(Listener, &USlotEventListener::HandleInstant);
        Skills->OnIgniteSkillEquipChanged.AddDynamic(Listener, &USlotEventListener::HandleIgnite);
        Skills->OnCharmEquipChanged.AddDynamic(Listener, &USlotEventListener::HandleCharm);
        // Has to be last, as it writes the record through Counter and the save game set above.
        ResetSlots();
    }

    void TearDown() override
    {
        // The game is stopped while the table is still registered and configured. Then the setting
        // is restored, and finally the table's path is freed.
        Game.Stop();
        GetMutableDefault<UConfigGame>()->SkillTagData = PreviousSkillTags;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(SlotSkillTagTablePath));
    }

    // The class defaults of the slot settings, a default configuration and an empty record.
    void ResetSlots()
    {
        // Class defaults are shared by the whole process, and the cases edit them, so the values
        // they rely on are written anew before each case.
        UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
        Settings->InitialInstantSlots = 1;
        Settings->MaxExtraInstantSlots = 1;
        // The order holds slot indexes, first to open first. With one slot open {0, 1} opens slot
        // 0, while {1, 0} would open slot 1.
        Settings->InstantSlotUnlockOrder = {0, 1};
        Settings->InitialIgniteSlots = 1;
        Settings->MaxExtraIgniteSlots = 2;
        Settings->IgniteSlotUnlockOrder = {0, 1, 2};
        // Supplies the configuration again after a case has cleared RunConfig. Cases that adjust
        // Config must do so after this line, or they would change the earlier object.
        Config = Slots.WithConfig();
        // Empties the owned skills and the slots together. The saved extra-slot counters live in
        // the progression data reset below.
        Record() = SkillCharacterData();
        Progression() = StageRunProgressionData();
    }
    // Called after a case's setup, whose equips save and broadcast too.
    void Begin()
    {
        Counter->Saves = 0;
        Listener->Events.Reset();
    }

    SkillCharacterData& Record() const { return Counter->GetProgressionDataRef().SkillCharacterData; }
    StageRunProgressionData& Progression() const { return Counter->GetProgressionDataRef().StageRunProgression; }
    static UStageRunSettings& Settings() { return *GetMutableDefault<UStageRunSettings>(); }
    // Writes to the record past the manager: no save, no event and no catalogue check, so even a
    // tag the catalogue lacks can be owned, at level 0.
    void Own(const FGameplayTag& Tag, bool bTemporary = false) { Record().AddOwnedSkill(Tag, 0, bTemporary); }

    // "instant Dash,-; ignite -,Blaze,-; passive Vigor; charms Ember,-,-,-; temporary Frost".
    FString SlotSummary() const
    {
        // Empty slots appear as "-", but a list with no entries gives empty text, so "passive ;"
        // means that nothing is worn.
        const auto List = [](const TArray<FGameplayTag>& Tags)
        {
            TArray<FString> Names;
            for (const FGameplayTag& Tag : Tags)
            {
                Names.Add(Leaf(Tag));
            }
            return FString::Join(Names, TEXT(","));
        };
        const SkillCharacterData& Data = Record();
        return FString::Printf(TEXT("instant %s; ignite %s; passive %s; charms %s; temporary %s"),
                               *List(Data.EquippedInstantSkills), *List(Data.EquippedIgniteSkills),
                               *List(Data.EquippedPassiveSkills), *List(Data.EquippedCharmPassiveSkills),
                               *List(Data.TemporaryEquippedCharmPassiveSkills));
    }

    // "100": per slot of the kind, whether it is unlocked.
    FString Unlocked(bool (USkillManagerSubsystem::*IsUnlocked)(int32) const, int32 Count) const
    {
        FString Marks;
        for (int32 Slot = 0; Slot < Count; ++Slot)
        {
            // The manager's query is passed in as a member pointer, so one helper serves the three
            // kinds of slot.
            Marks += (Skills->*IsUnlocked)(Slot) ? TEXT("1") : TEXT("0");
        }
        return Marks;
    }

    // The catalogue and the slot settings come before the game, so they are built before it and
    // destroyed after it.
    FScopedSkillCatalogue Catalogue;
    FScopedStageRunSlots Slots;
    FGameRuns Game;
    UDataTable* Tags = nullptr;
    TSoftObjectPtr<UDataTable> PreviousSkillTags;
    UStageRunConfig* Config = nullptr;
    USlotSaveCounter* Counter = nullptr;
    USkillManagerSubsystem* Skills = nullptr;
    USlotEventListener* Listener = nullptr;
};
} // namespace

// Checks how many slots open and which ones: the settings, saved extras and thresholds give the
// number, and for instant and ignite slots the order list gives the indexes.
TEST_F(SkillSlots, UnlockedSlotsFollowTheSettingsTheExtraSlotsAndThePermanentPassives)
{
    struct FCase
    {
        const char* What;
        TFunction<void()> Setup;
        FString Instant;
        FString Ignite;
        FString Charm;
    };
    // Adds the first Count tags of a fixed list. Charms count towards the thresholds as well as
    // plain passives: the case with five needs CheatEmber and CheatFrost to be included.
    const auto OwnPermanentPassives = [this](int32 Count)
    {
        const FGameplayTag Passives[] = {Vigor.GetTag(), Ember.GetTag(), Frost.GetTag(), Unknown.GetTag(),
                                         Spark.GetTag()};
        for (int32 Index = 0; Index < Count; ++Index)
        {
            Own(Passives[Index]);
        }
    };
    // Reads Config when it is called, so it changes the configuration made by the latest
    // ResetSlots.
    const auto Thresholds = [this](TArray<int32> Values) { Config->CharmSlotUnlockThresholds = Values; };
    // With thresholds {2, 5} and one initial charm slot, two or three passives give 1 + 1 = 2
    // slots, "1100", and five give 3, "1110".
    const FCase Cases[] = {
        {"the defaults unlock one slot of each kind", [] {}, TEXT("10"), TEXT("100"), TEXT("1000")},
        {"without the configuration every charm slot is usable",
         [] { Settings().RunConfig.Reset(); }, TEXT("10"), TEXT("100"), TEXT("1111")},
        {"a configuration of another class counts as missing",
         [this]
         {
             // An object of an unrelated class is placed behind the configuration's path. The path
             // resolves, but not to a run configuration, and the result is the same as having
             // none: "1111".
             FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(TEXT("/Game/Data/DA_NotAConfig.DA_NotAConfig")),
                                                 NewObject<UPassiveSkillInfo>());
             Settings().RunConfig = TSoftObjectPtr<UStageRunConfig>(
                 FSoftObjectPath(TEXT("/Game/Data/DA_NotAConfig.DA_NotAConfig")));
         },
         TEXT("10"), TEXT("100"), TEXT("1111")},
        {"the order may unlock slot 1 first", [] { Settings().InstantSlotUnlockOrder = {1, 0}; }, TEXT("01"),
         TEXT("100"), TEXT("1000")},
        {"a slot missing from the order never unlocks",
         [this]
         {
             // One initial and two extra slots make 3, but the order names just two. Slots 2 and 0
             // open and slot 1 stays locked, giving "101".
             Settings().IgniteSlotUnlockOrder = {2, 0};
             Progression().ExtraIgniteSlots = 2;
         },
         TEXT("10"), TEXT("101"), TEXT("1000")},
        {"saved extra slots beyond the maximum count up to it",
         [this]
         {
             // The maximums are 1 and 2, so 7 counts as 1 and 2: 1 + 1 instant slots and 1 + 2
             // ignite slots, which opens both kinds fully.
             Progression().ExtraInstantSlots = 7;
             Progression().ExtraIgniteSlots = 7;
         },
         TEXT("11"), TEXT("111"), TEXT("1000")},
        {"two permanent passives reach the first threshold",
         [&]
         {
             Thresholds({2, 5});
             OwnPermanentPassives(2);
         },
         TEXT("10"), TEXT("100"), TEXT("1100")},
        {"a third does not reach the second",
         [&]
         {
             Thresholds({2, 5});
             OwnPermanentPassives(3);
         },
         TEXT("10"), TEXT("100"), TEXT("1100")},
        {"a fifth does",
         [&]
         {
             Thresholds({2, 5});
             OwnPermanentPassives(5);
         },
         TEXT("10"), TEXT("100"), TEXT("1110")},
        {"temporary passives and other kinds do not count",
         [&]
         {
             // A temporary passive, an instant skill and an ignite skill: three owned entries,
             // none of which counts, so a threshold of 2 is not reached.
             Thresholds({2});
             Own(Vigor.GetTag(), true);
             Own(Dash.GetTag());
             Own(Blaze.GetTag());
         },
         TEXT("10"), TEXT("100"), TEXT("1000")},
        {"extra charm slots add to the thresholds within the maximum",
         [&]
         {
             // One initial slot, one extra and two thresholds met by a single passive would make
             // 4. The maximum of 3 holds it at "1110".
             Config->MaxCharmSlots = 3;
             Progression().ExtraCharmSlots = 1;
             Thresholds({1, 1});
             OwnPermanentPassives(1);
         },
         TEXT("10"), TEXT("100"), TEXT("1110")},
        {"no initial slots and no cap still leave one",
         [this]
         {
             // Even a start of 0 and a maximum of 0 leave one slot open, so the result equals that
             // of the defaults.
             Settings().InitialInstantSlots = 0;
             Config->InitialCharmSlots = 0;
             Config->MaxCharmSlots = 0;
         },
         TEXT("10"), TEXT("100"), TEXT("1000")},
        {"an empty order unlocks nothing", [] { Settings().InstantSlotUnlockOrder.Reset(); }, TEXT("00"),
         TEXT("100"), TEXT("1000")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        ResetSlots();
        Case.Setup();
        EXPECT_EQ(Unlocked(&USkillManagerSubsystem::IsInstantSlotUnlocked, 2), Case.Instant);
        EXPECT_EQ(Unlocked(&USkillManagerSubsystem::IsIgniteSlotUnlocked, 3), Case.Ignite);
        EXPECT_EQ(Unlocked(&USkillManagerSubsystem::IsCharmSlotUnlocked, 4), Case.Charm);
        // Indexes outside a kind's range are locked in every case, including those without a
        // configuration, where the four charm slots are open.
        EXPECT_FALSE(Skills->IsInstantSlotUnlocked(2) || Skills->IsIgniteSlotUnlocked(-1) ||
                     Skills->IsCharmSlotUnlocked(4));
    }
    // One case registered this object. It is freed after the loop, when later resets have long
    // since pointed RunConfig elsewhere.
    FAssetRegistry::Get().Unregister(FSoftObjectPath(TEXT("/Game/Data/DA_NotAConfig.DA_NotAConfig")));

    // The last case changed the settings and emptied an order, so the maximums below are read from
    // a fresh state.
    ResetSlots();
    EXPECT_EQ(Skills->GetMaxExtraInstantSlots(), 1);
    EXPECT_EQ(Skills->GetMaxExtraIgniteSlots(), 2);
    // Four charm slots less the one open from the start leave three that can be added.
    EXPECT_EQ(Skills->GetMaxExtraCharmSlots(), 3);
    Settings().RunConfig.Reset();
    // The opposite of the unlock result: without a configuration the charm slots are usable, yet
    // the number that can be added is 0.
    EXPECT_EQ(Skills->GetMaxExtraCharmSlots(), 0) << "without configuration no charm slot can be bought";
}

// Follows the saved counters when they rise and fall. Lowering one also takes the skills off the
// slots it locks, so the cases check counters, saves, events and slots together.
TEST_F(SkillSlots, ExtraSlotsAreClampedSavedAndRelockTheirSlotsOneByOne)
{
    struct FCase
    {
        const char* What;
        TFunction<void()> Setup;
        // The call's answer (the slots added), or -1 for a set.
        TFunction<int32()> Call;
        // The number actually added, which can be less than asked for: 5 ignite slots with a
        // maximum of 2 answer 2, and at the maximum the answer is 0.
        int32 Answer;
        // An unchanged counter is not saved. A lowered one is saved once for itself and once more
        // for each filled slot it locks.
        int32 Saves;
        TArray<FString> Events;
        // The three counters are checked in each case, so a call that changed the wrong kind would
        // be seen.
        int32 ExtraInstant;
        int32 ExtraIgnite;
        int32 ExtraCharm;
        FString SlotsAfter;
    };
    // Lets a call without an answer share the table with those that count. It answers -1, which
    // cannot be mistaken for a number of added slots.
    const auto Set = [](TFunction<void()> Call)
    {
        // Call is captured by copy, because the parameter is gone when the returned lambda runs.
        return [Call]
        {
            Call();
            return -1;
        };
    };
    // The summary with nothing equipped, expected wherever a case either fills no slot or has its
    // filled slots emptied.
    const FString Empty = TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,-; temporary ");
    // In the overflow case one charm slot is already extra and the maximum is 3, so the largest
    // int32 adds 2 rather than wrapping round. EnsureCharmSlotUnlocked(2) needs three open slots,
    // and with one initial slot it sets the counter to 2.
    const FCase Cases[] = {
        {"adding five ignite slots adds the two the maximum allows", [] {},
         [this] { return Skills->AddExtraIgniteSlots(5); }, 2, 1, {}, 0, 2, 0, Empty},
        {"adding more at the maximum adds none and saves nothing",
         [this] { Progression().ExtraIgniteSlots = 2; }, [this] { return Skills->AddExtraIgniteSlots(1); }, 0,
         0, {}, 0, 2, 0, Empty},
        {"adding nothing changes nothing", [] {}, [this] { return Skills->AddExtraCharmSlots(0); }, 0, 0, {}, 0,
         0, 0, Empty},
        {"the largest count cannot overflow the counter", [this] { Progression().ExtraCharmSlots = 1; },
         [this] { return Skills->AddExtraCharmSlots(std::numeric_limits<int32>::max()); }, 2, 1, {TEXT("charm@1")},
         0, 0, 3, Empty},
        {"an unchanged count neither saves nor tells", [this] { Progression().ExtraInstantSlots = 1; },
         Set([this] { Skills->SetExtraInstantSlots(1); }), -1, 0, {}, 1, 0, 0, Empty},
        {"a negative count sets none", [this] { Progression().ExtraInstantSlots = 1; },
         Set([this] { Skills->SetExtraInstantSlots(-3); }), -1, 1, {TEXT("instant@1")}, 0, 0, 0, Empty},
        {"relocking the filled second instant slot empties it and tells twice",
         [this]
         {
             // The extra slot is given first, since EquipInstantSkill refuses a locked slot.
             Progression().ExtraInstantSlots = 1;
             // ASSERT_TRUE leaves just this lambda when it fails. The case still runs and is
             // reported along with it.
             ASSERT_TRUE(Skills->EquipInstantSkill(1, Dash.GetTag()));
         },
         Set([this] { Skills->SetExtraInstantSlots(0); }), -1, 2, {TEXT("instant@2"), TEXT("instant@2")}, 0, 0,
         0, Empty},
        {"relocking ignite slots tells per slot and nothing at the end",
         [this]
         {
             // Going from 2 to 0 locks slots 1 and 2, but slot 2 alone holds a skill. Hence one
             // save for the counter, one for that slot and a single "ignite - 2@2".
             Progression().ExtraIgniteSlots = 2;
             ASSERT_TRUE(Skills->EquipIgniteSkill(2, Blaze.GetTag()));
         },
         Set([this] { Skills->SetExtraIgniteSlots(0); }), -1, 2, {TEXT("ignite - 2@2")}, 0, 0, 0, Empty},
        {"relocking two charm slots saves and tells per slot, then once more",
         [this]
         {
             // Going from 3 to 1 locks slots 2 and 3. The counter is save 1, and the two slots are
             // saves 2 and 3, each telling instant and charm listeners. A last "charm@3" follows
             // with no further save.
             Progression().ExtraCharmSlots = 3;
             ASSERT_TRUE(Skills->EquipCharmPassiveSkill(Ember.GetTag(), false, 2));
             ASSERT_TRUE(Skills->EquipCharmPassiveSkill(Frost.GetTag(), false, 3));
         },
         Set([this] { Skills->SetExtraCharmSlots(1); }), -1, 3,
         {TEXT("instant@2"), TEXT("charm@2"), TEXT("instant@3"), TEXT("charm@3"), TEXT("charm@3")}, 0, 0, 1,
         Empty},
        {"a locked slot is unlocked by raising the extra slots just enough", [] {},
         [this] { return Skills->EnsureCharmSlotUnlocked(2) ? 1 : 0; }, 1, 1, {TEXT("charm@1")}, 0, 0, 2, Empty},
        {"an unlocked slot needs nothing", [] {}, [this] { return Skills->EnsureCharmSlotUnlocked(0) ? 1 : 0; }, 1,
         0, {}, 0, 0, 0, Empty},
        {"no slot below 0 or beyond the four",
         [] {}, [this] { return Skills->EnsureCharmSlotUnlocked(-1) || Skills->EnsureCharmSlotUnlocked(4) ? 1 : 0; },
         0, 0, {}, 0, 0, 0, Empty},
        {"the sweeps take skills off locked slots without a counter change",
         [this]
         {
             // Placed straight into the record, as EquipCharmPassiveSkill would refuse a locked
             // slot and its saves are not wanted here.
             Record().EquippedIgniteSkills[2] = Blaze.GetTag();
             // Slot 0 is open, so this charm has to survive the sweep that removes the one in slot
             // 3.
             Record().EquippedCharmPassiveSkills[0] = Frost.GetTag();
             Record().EquippedCharmPassiveSkills[3] = Ember.GetTag();
         },
         Set(
             [this]
             {
                 // Two independent sweeps with one save apiece: the ignite slot is told at save 1,
                 // then the charm slot at save 2 to both instant and charm listeners.
                 Skills->UnequipIgniteSkillsInLockedSlots();
                 Skills->UnequipCharmsInLockedSlots();
             }),
         -1, 2, {TEXT("ignite - 2@1"), TEXT("instant@2"), TEXT("charm@2")}, 0, 0, 0,
         TEXT("instant -,-; ignite -,-,-; passive ; charms CheatFrost,-,-,-; temporary ")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        ResetSlots();
        Case.Setup();
        // After the setup and before the call, so the expected numbers count from the call alone.
        Begin();
        EXPECT_EQ(Case.Call(), Case.Answer);
        EXPECT_EQ(Counter->Saves, Case.Saves);
        EXPECT_EQ(Listener->Events, Case.Events);
        // Read back through the manager's getters, although the setups write the counters straight
        // into the progression data.
        EXPECT_EQ(Skills->GetExtraInstantSlots(), Case.ExtraInstant);
        EXPECT_EQ(Skills->GetExtraIgniteSlots(), Case.ExtraIgnite);
        EXPECT_EQ(Skills->GetExtraCharmSlots(), Case.ExtraCharm);
        EXPECT_EQ(SlotSummary(), Case.SlotsAfter);
    }
}

// Each case pairs an answer with its saves and events, because a refusal can still have saved and
// a success can have changed nothing.
TEST_F(SkillSlots, EquipUnequipAndSwapValidateSaveAndTell)
{
    struct FCase
    {
        const char* What;
        TFunction<void()> Setup;
        TFunction<bool()> Call;
        bool bResult;
        // A call turned down for a locked slot, a wrong kind or an unlisted skill saves nothing.
        // Equipping a charm that is already worn, or emptying an empty charm slot, answers false
        // after one save and tells nobody.
        int32 Saves;
        // Equipping a charm tells instant and charm listeners, whereas swapping two charm slots
        // tells the charm listeners alone. Ignite events carry the skill and slot, so a swap tells
        // two of them, lower slot first in the case here.
        TArray<FString> Events;
        // The entire slot state, so a skill that was copied instead of moved would show up twice.
        FString SlotsAfter;
    };
    // Unlocking is not asked everywhere: equipping an instant skill or a charm needs an open slot,
    // but ignite equips, swaps and taking a charm off work on locked slots too.
    const FCase Cases[] = {
        {"an instant skill in a locked slot", [] {}, [this] { return Skills->EquipInstantSkill(1, Dash.GetTag()); },
         false, 0, {}, TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,-; temporary ")},
        {"an instant skill moves to the slot it is given",
         [this]
         {
             // Both instant slots are open and the skill is in slot 0. Equipping it in slot 1 must
             // empty slot 0, since a skill is worn in one place.
             Progression().ExtraInstantSlots = 1;
             ASSERT_TRUE(Skills->EquipInstantSkill(0, Dash.GetTag()));
         },
         [this] { return Skills->EquipInstantSkill(1, Dash.GetTag()); }, true, 1, {TEXT("instant@1")},
         TEXT("instant -,CheatDash; ignite -,-,-; passive ; charms -,-,-,-; temporary ")},
        {"an ignite skill moves within the ignite slots, unlocked or not",
         [this] { ASSERT_TRUE(Skills->EquipIgniteSkill(2, Blaze.GetTag())); },
         [this] { return Skills->EquipIgniteSkill(1, Blaze.GetTag()); }, true, 1, {TEXT("ignite CheatBlaze 1@1")},
         TEXT("instant -,-; ignite -,CheatBlaze,-; passive ; charms -,-,-,-; temporary ")},
        {"an ignite skill the catalogue does not list", [] {},
         [this] { return Skills->EquipIgniteSkill(0, Dash.GetTag()); }, false, 0, {},
         TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,-; temporary ")},
        {"unequipping an ignite slot names it", [this] { ASSERT_TRUE(Skills->EquipIgniteSkill(2, Blaze.GetTag())); },
         [this] { return Skills->UnequipIgniteSkill(2); }, true, 1, {TEXT("ignite - 2@1")},
         TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,-; temporary ")},
        {"swapping an ignite skill into an empty slot tells both slots in order",
         [this] { ASSERT_TRUE(Skills->EquipIgniteSkill(0, Blaze.GetTag())); },
         [this] { return Skills->SwapIgniteSkillSlot(0, 2); }, true, 1,
         {TEXT("ignite - 0@1"), TEXT("ignite CheatBlaze 2@1")},
         TEXT("instant -,-; ignite -,-,CheatBlaze; passive ; charms -,-,-,-; temporary ")},
        {"swapping instant slots outside the two saves nothing", [] {},
         [this] { return Skills->SwapInstantSkillSlot(0, 2); }, false, 0, {},
         TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,-; temporary ")},
        {"swapping asks no unlock: the menus check the slots",
         [this] { ASSERT_TRUE(Skills->EquipInstantSkill(0, Dash.GetTag())); },
         [this] { return Skills->SwapInstantSkillSlot(1, 0); }, true, 1, {TEXT("instant@1")},
         TEXT("instant -,CheatDash; ignite -,-,-; passive ; charms -,-,-,-; temporary ")},
        {"swapping charm slots tells the charm listeners only",
         [this] { ASSERT_TRUE(Skills->EquipCharmPassiveSkill(Ember.GetTag(), false, 0)); },
         [this] { return Skills->SwapCharmSkillSlot(0, 3); }, true, 1, {TEXT("charm@1")},
         TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,CheatEmber; temporary ")},
        {"a charm in a locked slot", [this] { Config->InitialCharmSlots = 1; },
         [this] { return Skills->EquipCharmPassiveSkill(Ember.GetTag(), false, 1); }, false, 0, {},
         TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,-; temporary ")},
        {"a charm equipped twice",
         [this]
         {
             // Without a configuration the charm slots are open, so slot 1 is refused for the
             // duplicate and not for a lock.
             Settings().RunConfig.Reset();
             ASSERT_TRUE(Skills->EquipCharmPassiveSkill(Ember.GetTag(), false, 0));
         },
         [this] { return Skills->EquipCharmPassiveSkill(Ember.GetTag(), false, 1); }, false, 1, {},
         TEXT("instant -,-; ignite -,-,-; passive ; charms CheatEmber,-,-,-; temporary ")},
        {"a charm in a slot made temporary too",
         [this] { ASSERT_TRUE(Skills->EquipCharmPassiveSkill(Ember.GetTag(), false, 0)); },
         [this] { return Skills->EquipCharmPassiveSkill(Ember.GetTag(), true, 0); }, false, 1, {},
         TEXT("instant -,-; ignite -,-,-; passive ; charms CheatEmber,-,-,-; temporary ")},
        {"the charm slots grow back to four",
         [this]
         {
             Settings().RunConfig.Reset();
             // Cuts the list to a single entry. Equipping slot 2 must first restore the length to
             // four, or the index would lie beyond the end.
             Record().EquippedCharmPassiveSkills.SetNum(1);
         },
         [this] { return Skills->EquipCharmPassiveSkill(Frost.GetTag(), false, 2); }, true, 1,
         {TEXT("instant@1"), TEXT("charm@1")},
         TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,CheatFrost,-; temporary ")},
        {"a permanent passive is no charm", [] {},
         [this] { return Skills->EquipCharmPassiveSkill(Vigor.GetTag(), false, 0); }, false, 0, {},
         TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,-; temporary ")},
        {"a charm is no permanent passive", [] {}, [this] { return Skills->EquipPassiveSkill(Ember.GetTag()); },
         false, 0, {}, TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,-; temporary ")},
        {"unequipping an instant skill nobody wears still tells", [] {},
         [this] { return Skills->UnequipInstantSkillWithSkillTag(Dash.GetTag()); }, true, 1, {TEXT("instant@1")},
         TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,-; temporary ")},
        {"unequipping an empty charm slot takes nothing off", [] {},
         [this] { return Skills->UnequipCharmPassiveSkill(false, 2); }, false, 1, {},
         TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,-; temporary ")},
        {"unequipping a charm from a locked slot needs no unlock",
         [this] { Record().EquippedCharmPassiveSkills[3] = Ember.GetTag(); },
         [this] { return Skills->UnequipCharmPassiveSkill(false, 3); }, true, 1,
         {TEXT("instant@1"), TEXT("charm@1")},
         TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,-; temporary ")},
        {"the execute forms answer through their result",
         [] {},
         [this]
         {
             // Each result starts as the opposite of what is expected, so a call that failed to
             // write its answer would be noticed.
             ESkillAddResult Passive = ESkillAddResult::OnSuccess;
             ESkillAddResult Temporary = ESkillAddResult::OnFailure;
             ESkillRemoveResult Removed = ESkillRemoveResult::OnFailure;
             // Refused without a save because CheatEmber is a charm. The two saves of this case
             // come from the next two calls.
             Skills->EquipPassiveSkillExecute(Ember.GetTag(), Passive);
             Skills->EquipTemporaryCharmPassiveSkillExecute(Frost.GetTag(), Temporary);
             // CheatVigor is not worn, yet taking it off reports success, saves a second time and
             // gives "instant@2".
             Skills->UnequipPassiveSkillExecute(Vigor.GetTag(), Removed);
             return Passive == ESkillAddResult::OnFailure && Temporary == ESkillAddResult::OnSuccess &&
                    Removed == ESkillRemoveResult::OnSuccess;
         },
         true, 2, {TEXT("instant@1"), TEXT("charm@1"), TEXT("instant@2")},
         TEXT("instant -,-; ignite -,-,-; passive ; charms -,-,-,-; temporary CheatFrost")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        ResetSlots();
        Case.Setup();
        Begin();
        EXPECT_EQ(Case.Call(), Case.bResult);
        EXPECT_EQ(Counter->Saves, Case.Saves);
        EXPECT_EQ(Listener->Events, Case.Events);
        EXPECT_EQ(SlotSummary(), Case.SlotsAfter);
    }
}

// Pins down how the queries treat invalid tags, empty slots and indexes out of range, where the
// slot kinds differ from one another.
TEST_F(SkillSlots, TheSlotQueriesAnswerFromTheRecord)
{
    // Slot 1 is still locked, which ignite equipping accepts. Slots 0 and 2 stay empty for the
    // queries below.
    ASSERT_TRUE(Skills->EquipIgniteSkill(1, Blaze.GetTag()));
    ASSERT_TRUE(Skills->EquipTemporaryCharmPassiveSkill(Frost.GetTag()));
    // For ignite slots an invalid tag matches the first empty slot, here 0, so this query doubles
    // as a search for a free slot.
    EXPECT_EQ(Skills->GetEquippedIgniteSkillSlotIndex(FGameplayTag()), 0);
    EXPECT_EQ(Skills->GetEquippedIgniteSkillSlotIndex(Dash.GetTag()), -1);
    EXPECT_EQ(Skills->GetEquippedIgniteSkillSlotIndex(Blaze.GetTag()), 1);
    // Charm slots do not work that way: the answer is -1 although all four are empty.
    EXPECT_EQ(Skills->GetEquippedCharmSkillSlotIndex(FGameplayTag()), -1);
    EXPECT_TRUE(Skills->HasEquippedIgniteSkill(1));
    EXPECT_FALSE(Skills->HasEquippedIgniteSkill(3));
    EXPECT_TRUE(Skills->HasEquippedIgniteSkillWithSkillTag(Blaze.GetTag()));
    // Empty instant slots hold invalid tags, but an invalid tag does not count as an equipped
    // skill.
    EXPECT_FALSE(Skills->HasEquippedInstantSkillWithSkillTag(FGameplayTag()));
    // A charm worn temporarily counts as an equipped passive as well.
    EXPECT_TRUE(Skills->HasEquippedPassiveSkillWithSkillTag(Frost.GetTag()));
    EXPECT_EQ(Skills->GetEquippedIgniteSkillTagFromSlot(1), Blaze.GetTag());
    // An index out of range gives an invalid tag instead of reading beyond the list.
    EXPECT_FALSE(Skills->GetEquippedInstantSkillTagFromSlot(-1).IsValid());
    EXPECT_EQ(Skills->GetEquippedCharmSkills(true), TArray<FGameplayTag>({Frost.GetTag()}));
    // The regular list keeps its four entries even when they are empty, while the temporary one
    // above holds just what is worn. Its length is therefore no count of equipped charms.
    EXPECT_EQ(Skills->GetEquippedCharmSkills(false).Num(), 4);
}

// Tests the choice of a slot on its own first, with made-up lists, and then the whole automatic
// equip on a real record.
TEST_F(SkillSlots, TheAutomaticEquipTakesTheFirstEmptyUnlockedSlotElseTheFirstCandidate)
{
    struct FCase
    {
        const char* What;
        // Slot indexes in order of preference. Entries at or beyond Count are ignored.
        TArray<int32> Order;
        int32 Count;
        TArray<int32> UnlockedSlots;
        TArray<int32> OccupiedSlots;
        // In {5, 1, 1, 0} with two slots, 5 is out of range and 1 is locked both times. Slot 0 is
        // the one candidate left, so it is chosen although occupied. With no candidate the answer
        // is -1.
        int32 Slot;
    };
    const FCase Cases[] = {
        {"the first empty unlocked slot in order", {2, 0, 1}, 3, {0, 1, 2}, {2}, 0},
        {"every candidate occupied: the first is replaced", {1, 0}, 2, {0, 1}, {0, 1}, 1},
        {"locked, repeated and out-of-range entries are no candidates", {5, 1, 1, 0}, 2, {0}, {0}, 0},
        {"no candidate", {0, 1}, 2, {}, {}, -1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // Being open and being occupied are passed in as functions, so the rule can be checked
        // without touching the record.
        EXPECT_EQ(Skills->PickAutoEquipSlot(
                      Case.Order, Case.Count, [&](int32 Slot) { return Case.UnlockedSlots.Contains(Slot); },
                      [&](int32 Slot) { return Case.OccupiedSlots.Contains(Slot); }),
                  Case.Slot);
    }

    ASSERT_TRUE(Skills->EquipIgniteSkill(0, Blaze.GetTag()));
    Progression().ExtraIgniteSlots = 2;
    // Three slots are open and slot 2 comes first in the order, so CheatBlaze must go to 2. Slot
    // 0, which it has just left, would be the choice if the lowest index decided.
    Settings().IgniteSlotUnlockOrder = {2, 0, 1};
    ASSERT_TRUE(Skills->UnequipIgniteSkill(0));
    ASlotProjectileOwner* Owner = Game.World()->SpawnActor<ASlotProjectileOwner>();
    ASSERT_NE(Owner, nullptr);
    // The skill is not owned here: this call equips, and leaves it to the caller to have bought
    // the skill.
    Skills->AutoEquipPurchasedSkill(Dash.GetTag(), Owner);
    Skills->AutoEquipPurchasedSkill(Blaze.GetTag(), Owner);
    EXPECT_TRUE(Owner->Swaps.IsEmpty()) << "only a passive moves the projectile selection";
    // A second type makes the list differ from the owner's starting one, so the comparison below
    // shows that the current list was handed over.
    Owner->Unlocked = {EQuickShotProjectileType::QuickShot, EQuickShotProjectileType::SpiritRush};
    Skills->AutoEquipPurchasedSkill(Vigor.GetTag(), Owner);
    Skills->AutoEquipPurchasedSkill(Ember.GetTag(), Owner);
    // CheatEmber is already worn from the call before, so this one is refused and must not ask for
    // another swap.
    Skills->AutoEquipPurchasedSkill(Ember.GetTag(), Owner);
    // The charm ends up in the temporary list and not in a numbered charm slot, while the passive
    // is simply worn.
    EXPECT_EQ(SlotSummary(),
              TEXT("instant CheatDash,-; ignite -,-,CheatBlaze; passive CheatVigor; charms -,-,-,-; temporary "
                   "CheatEmber"));
    ASSERT_EQ(Owner->Swaps.Num(), 2) << "a refused equip leaves the selection alone";
    EXPECT_EQ(Owner->Swaps[0], Owner->Unlocked) << "the types selectable before the equip";
}

// Separates three questions: whether a passive is active, which value its owned level carries, and
// whether that level's configuration has the requested class.
TEST_F(SkillSlots, ThePassiveQueriesAskOwnershipAndTheOwnedLevel)
{
    // The second charm entry is CheatFrost, whose configuration the later queries read.
    UPassiveSkillInfo* Burning = Catalogue.Catalogue->CharmPassiveSkills[1];
    // Makes room for a level 1, so the value can be tied to the owned level: 0.25 is stored there
    // and not on level 0.
    Burning->PassiveSkillLevelInfos.SetNum(2);
    USkillConfigFloat* Quarter = NewObject<USkillConfigFloat>();
    Quarter->Value = 0.25f;
    Burning->PassiveSkillLevelInfos[1].Config = Quarter;
    // The first passive entry is CheatVigor. Its integer 3 sits on level 0, the level at which Own
    // adds a skill.
    UPassiveSkillInfo* Counted = Catalogue.Catalogue->PassiveSkills[0];
    USkillConfigInteger* Three = NewObject<USkillConfigInteger>();
    Three->Value = 3;
    Counted->PassiveSkillLevelInfos[0].Config = Three;

    // Equipped only as a temporary charm: active, but no value without an owned entry.
    ASSERT_TRUE(Skills->EquipTemporaryCharmPassiveSkill(Ember.GetTag()));
    // A starting value that no configuration here holds, so the check below shows that a failed
    // query leaves the variable alone.
    float Value = -1.0f;
    EXPECT_TRUE(Skills->IsPassiveSkillTagNameActive(FName(TEXT("Charm_Test_Ember"))));
    EXPECT_FALSE(Skills->GetPassiveSkillConfigFloat(FName(TEXT("Charm_Test_Ember")), Value));
    EXPECT_FLOAT_EQ(Value, -1.0f);

    // An equipped passive counts only while it is owned, by row name as by tag.
    ASSERT_TRUE(Skills->EquipPassiveSkill(Vigor.GetTag()));
    EXPECT_FALSE(Skills->IsPassiveSkillTagNameActive(FName(TEXT("Passive_Test_Vigor"))));
    // Nothing but ownership changes between the two checks, so it alone turns the worn passive
    // active.
    Own(Vigor.GetTag());
    EXPECT_TRUE(Skills->IsPassiveSkillTagNameActive(FName(TEXT("Passive_Test_Vigor"))));
    int32 Integer = -1;
    EXPECT_TRUE(Skills->GetPassiveSkillConfigIntegerByTag(Vigor.GetTag(), Integer));
    EXPECT_EQ(Integer, 3);
    // Removing the skill ends the activity by row name and by tag alike.
    ASSERT_TRUE(Skills->RemoveOwnedSkill(Vigor.GetTag()));
    EXPECT_FALSE(Skills->IsPassiveSkillTagNameActive(FName(TEXT("Passive_Test_Vigor"))));
    EXPECT_FALSE(Skills->IsPassiveSkillTagActive(Vigor.GetTag()));

    // The value queries ignore equipping: the owned level's float.
    Record().AddOwnedSkill(Frost.GetTag(), 1, false);
    // CheatFrost is owned at level 1 but worn nowhere, and its value is still found.
    EXPECT_TRUE(Skills->GetPassiveSkillConfigFloat(FName(TEXT("Charm_026_CriticalFireWave")), Value));
    EXPECT_FLOAT_EQ(Value, 0.25f);
    // An owned level without a configuration has no value to give, so the query answers false.
    Burning->PassiveSkillLevelInfos[1].Config = nullptr;
    EXPECT_FALSE(Skills->GetPassiveSkillConfigFloatByTag(Frost.GetTag(), Value));

    // The typed form takes the level's configuration only when it is of the class asked.
    const UCharmCriticalFireWaveSkillConfig* FireWave = nullptr;
    // The level's configuration is null at this point, so there is nothing to hand out.
    EXPECT_FALSE(Skills->TryGetSkillConfig(FName(TEXT("Charm_026_CriticalFireWave")), FireWave));
    UCharmCriticalFireWaveSkillConfig* Wave = NewObject<UCharmCriticalFireWaveSkillConfig>();
    Burning->PassiveSkillLevelInfos[1].Config = Wave;
    EXPECT_TRUE(Skills->TryGetSkillConfig(FName(TEXT("Charm_026_CriticalFireWave")), FireWave));
    // The result is the configuration object itself and not a copy, so the pointers are equal.
    EXPECT_EQ(FireWave, Wave);

    // A row the table lacks answers false everywhere.
    const FName Missing(TEXT("Charm_998_Missing"));
    EXPECT_FALSE(Skills->IsPassiveSkillTagNameActive(Missing));
    EXPECT_FALSE(Skills->GetPassiveSkillConfigFloat(Missing, Value));
    EXPECT_FALSE(Skills->GetPassiveSkillConfigInteger(Missing, Integer));
    EXPECT_FALSE(Skills->TryGetSkillConfig(Missing, FireWave));
    // The pointer held Wave before the failed lookup, so a failure clears it. The float query
    // above, by contrast, left its variable as it was.
    EXPECT_EQ(FireWave, nullptr);
}
