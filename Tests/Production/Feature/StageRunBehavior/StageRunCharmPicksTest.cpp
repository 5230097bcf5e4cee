/*
 * Checks how a stage run draws, offers and grants charms. The static draw functions are tested on
 * their own with fixed seeds; the remaining tests use a fixture that starts a run, drops its
 * travel and writes straight into the live run state before it calls the subsystem. A draw starts
 * from the candidates, which depend on the config pool, the stage's pool, the rarity weights and
 * what the run and the skill manager already hold. The resulting offer stays open until a pick
 * closes it, and the pick changes the run state, its checkpoint, the owned skills and the saved
 * pick counts. Broadcasts land in one global list, so their order can be compared as text.
 */
#include "StageRunTestWorld.h"

#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <limits>

using namespace StageRunTestTags;

namespace
{
// Joins the leaf names in array order without sorting, so a comparison with "PickB,PickC" also
// checks which charm was drawn first.
FString Names(const TArray<FGameplayTag>& Tags)
{
    TArray<FString> Leaves;
    for (const FGameplayTag& Tag : Tags)
    {
        Leaves.Add(Tag.GetTagLeafName().ToString());
    }
    return FString::Join(Leaves, TEXT(","));
}

// Shared by the listener and the tests, and outlives a single test; SetUp and TearDown both empty
// it so that no entry reaches the next test.
TArray<FString> GPickEvents;

// Turns the two run broadcasts into text lines in GPickEvents. It is a UObject because dynamic
// delegates bind to reflected functions of one.
class UCharmPickTestListener : public UObject
{
    DECLARE_CLASS(UCharmPickTestListener, UObject)
public:
    void HandlePicked(FGameplayTag CharmTag, int32 PendingCharmPicks)
    {
        GPickEvents.Add(FString::Printf(TEXT("picked %s %d"), *CharmTag.GetTagLeafName().ToString(),
                                        PendingCharmPicks));
    }
    void HandleStateChanged() { GPickEvents.Add(TEXT("state changed")); }
};
IMPLEMENT_CLASS(UCharmPickTestListener, "/Script/ProductionTests")
{
    // Dynamic delegates find a handler by its reflected name, so a handler bound with AddDynamic
    // needs its entry here, with the parameter names in the order of its signature.
    REFLECT_FUNCTION(Class, HandlePicked, {"CharmTag", "PendingCharmPicks"});
    REFLECT_FUNCTION(Class, HandleStateChanged, {});
}

// A run of stage Main in progress, the hub's skill manager and a recording listener.
class StageRunCharmPicks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GPickEvents.Reset();
        ASSERT_TRUE(World.Start());
        StageRun = World.StageRun;
        Skills = World.Skills();
        ASSERT_NE(Skills, nullptr);
        ASSERT_TRUE(StageRun->StartRun(Main()));
        // The run is played in the hub's world here: the travel to the stage is dropped.
        StageRun->ClearPendingTravel();
        // The listener is bound after StartRun, so the broadcasts of the start itself are not
        // recorded and GPickEvents is still empty when a test begins.
        Listener = NewObject<UCharmPickTestListener>();
        // The fixture's plain pointer does not keep a UObject alive; the root set does, until
        // TearDown takes the listener out again.
        Listener->AddToRoot();
        StageRun->OnRunCharmPicked.AddDynamic(Listener, &UCharmPickTestListener::HandlePicked);
        StageRun->OnRunStateChanged.AddDynamic(Listener, &UCharmPickTestListener::HandleStateChanged);
    }

    void TearDown() override
    {
        World.Stop();
        Listener->RemoveFromRoot();
        Listener->MarkAsGarbage();
        GPickEvents.Reset();
    }

    // Draws an offer of the run with that seed and picks pending.
    TArray<FGameplayTag> Offer(int32 Seed, int32 Picks)
    {
        // Only the live state is written, not the checkpoint. The checkpoint's own pick count
        // therefore stays where the start of the run left it, which the pick test relies on.
        World.LiveState().Seed = Seed;
        World.LiveState().PendingCharmPicks = Picks;
        return StageRun->DrawCharmOffer();
    }

    FStageRunTestWorld World;
    UStageRunSubsystem* StageRun = nullptr;
    USkillManagerSubsystem* Skills = nullptr;
    UCharmPickTestListener* Listener = nullptr;
};
} // namespace

TEST(StageRunCharmDraw, AFixedSeedDrawsByWeightInNameOrder)
{
    // Inserted out of name order: the draw sorts them.
    TMap<FGameplayTag, float> Candidates;
    Candidates.Add(PickC(), 0.1f);
    Candidates.Add(PickA(), 0.6f);
    Candidates.Add(PickB(), 0.3f);
    EXPECT_EQ(UStageRunSubsystem::GetCharmDrawSeed(9, 0), 9);
    // The seed moves by 7919 for each draw already made: 9 + 1 x 7919 = 7928. From the largest
    // int32 the same step wraps round to -2147475730.
    EXPECT_EQ(UStageRunSubsystem::GetCharmDrawSeed(9, 1), 7928);
    // The result lists charms in the order drawn. With seed 9 PickC comes out although it weighs
    // 0.1 and PickA 0.6: a weight shifts the odds, it does not rank the candidates.
    EXPECT_EQ(Names(UStageRunSubsystem::DrawWeightedCharms(Candidates, 2, FRandomStream(9))), TEXT("PickB,PickC"));
    EXPECT_EQ(Names(UStageRunSubsystem::DrawWeightedCharms(Candidates, 2, FRandomStream(7928))), TEXT("PickA,PickB"));
    // The seed wraps in 32 bits instead of overflowing.
    EXPECT_EQ(UStageRunSubsystem::GetCharmDrawSeed(std::numeric_limits<int32>::max(), 1),
              static_cast<int32>(static_cast<uint32>(std::numeric_limits<int32>::max()) + 7919u));

    struct FCase
    {
        const char* Name;
        TMap<FGameplayTag, float> Candidates;
        int32 Count;
        int32 Drawn;
    };
    // The count is an upper limit, since each draw uses a candidate up: 5 asked of 3 gives 3. In
    // the third case only PickC has a weight above 0, so 3 asked gives 1.
    const FCase Cases[] = {
        {"more asked than there are", Candidates, 5, 3},
        {"none asked", Candidates, 0, 0},
        {"weights of 0 or less never enter", {{PickA(), 0.0f}, {PickB(), -1.0f}, {PickC(), 0.5f}}, 3, 1},
        {"an empty tag never enters", {{FGameplayTag(), 1.0f}}, 1, 0},
    };
    for (const FCase& Case : Cases)
    {
        const TArray<FGameplayTag> Drawn = UStageRunSubsystem::DrawWeightedCharms(Case.Candidates, Case.Count,
                                                                                  FRandomStream(1));
        EXPECT_EQ(Drawn.Num(), Case.Drawn) << Case.Name;
        // A set drops duplicates, so equal sizes prove that each tag was drawn once.
        EXPECT_EQ(TSet<FGameplayTag>(Drawn).Num(), Drawn.Num()) << Case.Name << ": no tag twice";
    }
}

TEST_F(StageRunCharmPicks, TheOfferIsDrawnFromTheRunSeedKeptUntilPickedAndRedrawnOnResume)
{
    World.Config->CharmOptionsPerPick = 2;
    // Copied before the first draw, while CharmDrawCount is still 0. Resuming from this copy has
    // to repeat draw 0 with seed 9 and not go on to draw 1.
    const StageRunState BeforeDraw = World.LiveState();
    EXPECT_EQ(Names(Offer(9, 1)), TEXT("PickB,PickC"));
    EXPECT_EQ(World.LiveState().CharmDrawCount, 1);
    EXPECT_EQ(World.SavedRun().CharmDrawCount, 1) << "the draw is saved";
    EXPECT_EQ(Names(StageRun->DrawCharmOffer()), TEXT("PickB,PickC")) << "an open offer is shown again";
    EXPECT_EQ(World.LiveState().CharmDrawCount, 1);

    // A resumed run with the same draw count redraws the same options.
    StageRunState Saved = BeforeDraw;
    Saved.Seed = 9;
    Saved.PendingCharmPicks = 1;
    // Resuming takes the pending picks from the checkpoint, so setting only the live count would
    // leave the resumed run without a pick.
    Saved.Checkpoint.PendingCharmPicks = 1;
    StageRun->ResetRunState();
    World.WriteSideSlot(Saved);
    ASSERT_TRUE(StageRun->TryResumeRun());
    // The open offer itself does not survive the resume. It is drawn again from the seed and the
    // draw count, which is why both must be saved unchanged.
    EXPECT_EQ(StageRun->GetCurrentCharmOffer().Num(), 0);
    EXPECT_EQ(Names(StageRun->DrawCharmOffer()), TEXT("PickB,PickC"));

    // The next draw is draw 1.
    ASSERT_TRUE(StageRun->PickCharm(PickB()));
    // The pick used up the one pending pick, so another is set for the next draw. PickB is no
    // longer a candidate, which leaves PickA and PickC to fill the two options.
    World.LiveState().PendingCharmPicks = 1;
    EXPECT_EQ(Names(StageRun->DrawCharmOffer()), TEXT("PickA,PickC")) << "PickB is the run's now";
}

TEST_F(StageRunCharmPicks, CandidatesLeaveOutWhatTheRunOrTheLoadoutHolds)
{
    // PickD only in the stage's pool, a repeated tag, and a tag the skills do not know.
    World.Catalogue->Stages[0].PermanentCharmPool = {PickD(), PickA(), SkillTestTags::Unknown.GetTag()};
    TMap<FGameplayTag, float> Candidates = StageRun->BuildCharmCandidates();
    // The config's pool gives PickA, PickB and PickC and the stage's pool adds PickD. The repeated
    // PickA counts once and the unknown tag is dropped, hence 4.
    EXPECT_EQ(Candidates.Num(), 4);
    EXPECT_FLOAT_EQ(Candidates.FindRef(PickB()), 0.3f);
    EXPECT_FLOAT_EQ(Candidates.FindRef(PickD()), 0.6f);
    EXPECT_TRUE(World.Runs.Log().Contains(TEXT("[BuildCharmCandidates]")));

    struct FCase
    {
        const char* Name;
        TFunction<void()> Arrange;
        FGameplayTag Excluded;
    };
    // Each case gives exactly one reason to leave a charm out. The arranging lambdas return void
    // because ASSERT_TRUE needs that, and a failed one leaves only the lambda, not the test.
    const FCase Cases[] = {
        {"picked in this run", [&] { World.LiveState().RunCharms.Add(PickA()); }, PickA()},
        {"a skill of this run", [&] { World.LiveState().RunSkills.Add(PickA()); }, PickA()},
        {"bought for good in this run", [&] { World.LiveState().ShopPermanentThisRun.Add(PickA()); }, PickA()},
        {"in a charm slot",
         [&] { ASSERT_TRUE(Skills->AddOwnedSkill(PickB(), 0, false) && Skills->EquipCharmPassiveSkill(PickB(), false, 0)); },
         PickB()},
        {"a temporary charm",
         [&] { ASSERT_TRUE(Skills->AddOwnedSkill(PickB(), 0, false) && Skills->EquipTemporaryCharmPassiveSkill(PickB())); },
         PickB()},
        {"owned for this run only", [&] { ASSERT_TRUE(Skills->AddOwnedSkill(PickC(), 0, true)); }, PickC()},
    };
    for (const FCase& Case : Cases)
    {
        Case.Arrange();
        EXPECT_FALSE(StageRun->BuildCharmCandidates().Contains(Case.Excluded)) << Case.Name;
        // All five places are emptied after each case; otherwise a charm left out by an earlier
        // case could make a later one pass for the wrong reason.
        World.LiveState().RunCharms.Reset();
        World.LiveState().RunSkills.Reset();
        World.LiveState().ShopPermanentThisRun.Reset();
        Skills->ClearEquippedPassiveSkills();
        Skills->ClearOwnedSkills();
    }
    // Owned for good but not equipped: still offered.
    ASSERT_TRUE(Skills->AddOwnedSkill(PickA(), 0, false));
    EXPECT_TRUE(StageRun->BuildCharmCandidates().Contains(PickA()));
}

TEST_F(StageRunCharmPicks, ARarityWithoutWeightIsNeverOffered)
{
    World.Config->CharmPool = {PickC()};
    // Add replaces the value of an existing key, so Epic weighs 0 from here on. PickC is the only
    // charm in the pool and that leaves nothing to offer.
    World.Config->CharmRarityWeights.Add(ECharmRarity::Epic, 0.0f);
    EXPECT_FALSE(StageRun->HasCharmOptionsLeft());
    EXPECT_TRUE(Offer(9, 1).IsEmpty());
    // The draw count feeds the seed, so a draw that yields nothing must not raise it, or later
    // offers of the same run would change.
    EXPECT_EQ(World.LiveState().CharmDrawCount, 0) << "an empty pool draws nothing";
    World.Config->CharmRarityWeights.Remove(ECharmRarity::Epic);
    EXPECT_FALSE(StageRun->HasCharmOptionsLeft()) << "a rarity without an entry weighs 0";
}

TEST_F(StageRunCharmPicks, APickSpendsAPickEquipsTheCharmForTheRunAndCountsItOverRuns)
{
    World.Config->PermanentPickThreshold = 3;
    const TArray<FGameplayTag> Options = Offer(9, 2);
    // The first two are the same as in the draw of two with seed 9: asking for more options
    // extends the sequence and does not reshuffle it.
    ASSERT_EQ(Names(Options), TEXT("PickB,PickC,PickA"));

    // A tag that is not offered is refused and changes nothing.
    EXPECT_FALSE(StageRun->PickCharm(PickD()));
    EXPECT_EQ(World.LiveState().PendingCharmPicks, 2);
    EXPECT_TRUE(GPickEvents.IsEmpty());

    ASSERT_TRUE(StageRun->PickCharm(PickB()));
    // A copy, so the checks below describe the state right after this pick.
    const StageRunState Run = World.LiveState();
    EXPECT_EQ(Run.PendingCharmPicks, 1);
    EXPECT_EQ(Run.RunCharms, TArray<FGameplayTag>{PickB()});
    EXPECT_TRUE(StageRun->GetCurrentCharmOffer().IsEmpty());
    OwnedSkillData Owned;
    ASSERT_TRUE(Skills->GetOwnedSkill(PickB(), Owned));
    EXPECT_TRUE(Owned.bIsTemporary);
    EXPECT_TRUE(Skills->GetEquippedCharmSkills(true).Contains(PickB()));
    EXPECT_EQ(StageRun->GetCharmPickCount(PickB()), 1);
    // No lower bound: the pick stays taken when the run resumes from the last checkpoint.
    EXPECT_EQ(Run.Checkpoint.PendingCharmPicks, -1);
    EXPECT_EQ(World.SavedRun().Checkpoint.PendingCharmPicks, -1);
    EXPECT_EQ(FString::Join(GPickEvents, TEXT(" | ")), TEXT("picked PickB 1 | state changed"));
    EXPECT_FALSE(StageRun->PickCharm(PickC())) << "the offer is closed";

    // The third pick over all runs owns the charm for good; the run keeps it.
    World.Progression().CharmPickCounts.Add(PickA(), 2);
    World.LiveState().RunCharms.Reset();
    World.LiveState().PendingCharmPicks = 0;
    // An offer can be drawn with no pick pending. PickB is still owned for the run only and so
    // left out; PickA and PickC both fit into the three options, whatever the seed.
    Offer(7928, 0);
    ASSERT_TRUE(StageRun->GetCurrentCharmOffer().Contains(PickA()));
    ASSERT_TRUE(StageRun->PickCharm(PickA()));
    EXPECT_EQ(World.LiveState().PendingCharmPicks, 0) << "never below 0";
    EXPECT_EQ(StageRun->GetCharmPickCount(PickA()), 3);
    ASSERT_TRUE(Skills->GetOwnedSkill(PickA(), Owned));
    EXPECT_FALSE(Owned.bIsTemporary);
    EXPECT_TRUE(StageRun->GetPermanentSkillTags().HasTagExact(PickA()));
    EXPECT_TRUE(World.LiveState().RunCharms.Contains(PickA()));
}

TEST_F(StageRunCharmPicks, GrantingASkillMakesItPermanentAndTakesItOutOfTheRunsSkills)
{
    ASSERT_TRUE(Skills->AddOwnedSkill(PickC(), 0, true));
    // PickC is already owned as a temporary skill and must be converted, while PickD is not owned
    // at all and must be added. Both have to leave RunSkills.
    World.LiveState().RunSkills = {PickC(), PickD()};
    StageRun->GrantPermanentSkill(PickC());
    StageRun->GrantPermanentSkill(PickD());
    for (const FGameplayTag& Tag : {PickC(), PickD()})
    {
        OwnedSkillData Owned;
        ASSERT_TRUE(Skills->GetOwnedSkill(Tag, Owned)) << *Names({Tag});
        EXPECT_FALSE(Owned.bIsTemporary) << *Names({Tag});
    }
    EXPECT_TRUE(World.LiveState().RunSkills.IsEmpty());
    EXPECT_FALSE(Skills->SetOwnedSkillTemporary(PickA(), true)) << "not owned";
}

TEST_F(StageRunCharmPicks, TheLoopIsTheOverrideElseTheStagesClearsPlusOne)
{
    struct FCase
    {
        const char* Name;
        int32 Override;
        int32 Clears;
        bool bRun;
        int32 Loop;
    };
    // An override above 0 wins over the clears. Otherwise a negative count is taken as 0 before 1
    // is added, so -3 gives 1. The case without a run stands last because its reset is not undone.
    const FCase Cases[] = {
        {"the console's override", 2, 5, true, 2},
        {"override 0: clears + 1", 0, 1, true, 2},
        {"a negative count", 0, -3, true, 1},
        {"no run", 0, 4, false, 1},
    };
    for (const FCase& Case : Cases)
    {
        StageRun->LoopOverride = Case.Override;
        World.Progression().StageProgress.FindOrAdd(Main()).ClearCount = Case.Clears;
        if (!Case.bRun)
        {
            StageRun->ResetRunState();
        }
        EXPECT_EQ(StageRun->GetLoop(), Case.Loop) << Case.Name;
    }
    StageRun->LoopOverride = 0;
}

TEST_F(StageRunCharmPicks, FiguresFallBackWithoutConfigurationOrSaveData)
{
    EXPECT_EQ(StageRun->GetBonusXPPerUnusedCharmPoint(), 100);
    EXPECT_EQ(StageRun->GetPermanentPickThreshold(), 3);
    EXPECT_EQ(StageRun->GetUnlockedCharmSlots(), Skills->GetUnlockedCharmSlotCount());
    // Once the run state and the slots are gone, the getters that gave 100 and 3 above answer 0
    // instead of those defaults.
    StageRun->ResetRunState();
    World.Slots.Reset();
    EXPECT_EQ(StageRun->GetBonusXPPerUnusedCharmPoint(), 0);
    EXPECT_EQ(StageRun->GetPermanentPickThreshold(), 0);
    EXPECT_FALSE(StageRun->HasCharmOptionsLeft());
    EXPECT_EQ(StageRun->GetCharmPickCount(PickA()), 0);
}
