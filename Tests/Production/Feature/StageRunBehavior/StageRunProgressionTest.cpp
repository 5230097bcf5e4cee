/*
 * Runs stage clears, reward claims, unlock notices and hub arrivals through the stage-run
 * subsystem and checks what they leave in the progression record, in the save slot and in the
 * requested travel. Tests either play a run through Clear or write the record directly to set up a
 * later state. A listener bound to the subsystem's two delegates writes what it hears into a
 * global list, which is emptied before and after each fixture test. Stage pools are set before the
 * world starts, and requested travel is dropped after each start and finish so the game stays in
 * its current world. The counting test needs no world, as it calls static functions.
 */
#include "StageRunTestWorld.h"

#include "Engine/World.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/Types/CodexTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "NativeGameplayTags.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

using namespace StageRunTestTags;

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(CodexSeen, "Codex.RunProgressionTest.Seen");
UE_DEFINE_GAMEPLAY_TAG_STATIC(CodexTraced, "Codex.RunProgressionTest.Traced");
// A valid tag that belongs to no stage in the catalogue. It plays a stage that a saved record
// still names although the game no longer has it.
UE_DEFINE_GAMEPLAY_TAG_STATIC(StageGone, "Stage.RunProgressionTest.Gone");

// Both handlers append here in the order they are called, so comparing the whole array checks the
// content, the order and the absence of extra calls at once.
TArray<FString> GProgressEvents;
// What a listener of the arrival does to the record (nothing when unset).
TFunction<void()> GOnArrival;

class UStageProgressTestListener : public UObject
{
    DECLARE_CLASS(UStageProgressTestListener, UObject)
public:
    void HandleUnlock(const StageUnlockNotice& Notice)
    {
        GProgressEvents.Add(FString::Printf(TEXT("notice %s %d"), *Notice.ItemTag.GetTagLeafName().ToString(),
                                            Notice.Level));
    }
    void HandleArrived(const StageRunHubArrivalInfo& Info)
    {
        // Logged before the callback runs, so the line holds the report as it was delivered even
        // when GOnArrival then changes the record.
        GProgressEvents.Add(FString::Printf(TEXT("broadcast %s %d"), *UEnum::GetValueAsString(Info.Arrival),
                                            Info.ClearCount));
        if (GOnArrival)
        {
            GOnArrival();
        }
    }
};
IMPLEMENT_CLASS(UStageProgressTestListener, "/Script/ProductionTests")
{
    // Dynamic delegates call their target through its reflected function, so a handler missing
    // from this list could not be bound in SetUp.
    REFLECT_FUNCTION(Class, HandleUnlock, {"Notice"});
    REFLECT_FUNCTION(Class, HandleArrived, {"Info"});
}

class StageRunProgression : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GProgressEvents.Reset();
        GOnArrival = nullptr;
        StageDefinition& MainStage = World.Catalogue->Stages[0];
        // Extra is listed twice on purpose: offers and totals must treat this pool as the two
        // charms Extra and PickD.
        MainStage.PermanentCharmPool = {Extra(), PickD(), Extra()};
        MainStage.ShopSkillUnlocks = {PickA()};
        MainStage.ExtraIgniteSlotsOnFirstClear = 1;
        ASSERT_TRUE(World.Start());
        StageRun = World.StageRun;
        Listener = NewObject<UStageProgressTestListener>();
        // Nothing else owns the listener, and a delegate binding does not keep its object alive.
        // Without the root reference a garbage collection, for instance during a map change, could
        // destroy it in the middle of a test.
        Listener->AddToRoot();
        StageRun->UnlockAnnounced.AddDynamic(Listener, &UStageProgressTestListener::HandleUnlock);
        StageRun->OnArrivedAtHub.AddDynamic(Listener, &UStageProgressTestListener::HandleArrived);
    }

    void TearDown() override
    {
        // The world stops while the listener is still rooted, so a late broadcast would find a
        // live object. Only then is the listener released.
        World.Stop();
        Listener->RemoveFromRoot();
        Listener->MarkAsGarbage();
        GProgressEvents.Reset();
        GOnArrival = nullptr;
    }

    // One run of the stage cleared after Seconds, in the world the game is in.
    StageRunSummary Clear(FGameplayTag StageId, double Seconds)
    {
        // EXPECT is used because ASSERT cannot be used in a function that returns a value. The
        // time advanced between start and completion is what becomes the clear time.
        EXPECT_TRUE(StageRun->StartRun(StageId));
        StageRun->ClearPendingTravel();
        World.Runs.GetLoop().AdvanceSeconds(Seconds);
        StageRun->CompleteStage();
        StageRun->ClearPendingTravel();
        return StageRun->GetLastRunSummary();
    }

    // Looking up a stage that has no record adds an empty one. Use the reference at once, because
    // adding another stage can move the map's entries.
    StageProgress& Progress(FGameplayTag StageId) { return World.Progression().StageProgress.FindOrAdd(StageId); }

    // The last argument marks the skill as temporary. False makes it a permanent one, the kind
    // that counts as owned for rewards and completion.
    void Own(FGameplayTag Tag) { ASSERT_TRUE(World.Skills()->AddOwnedSkill(Tag, 0, false)); }

    FStageRunTestWorld World;
    UStageRunSubsystem* StageRun = nullptr;
    UStageProgressTestListener* Listener = nullptr;
};
} // namespace

TEST_F(StageRunProgression, AFirstClearUnlocksARepeatClearOwesAPoolCharm)
{
    const StageRunSummary FirstClear = Clear(Main(), 5.0);
    EXPECT_EQ(Progress(Main()).ClearCount, 1);
    EXPECT_TRUE(FirstClear.bNewBestTime) << "a best time of 0 is replaced";
    EXPECT_NEAR(StageRun->GetStageBestTime(Main()), 5.0f, 0.05f);
    EXPECT_TRUE(World.Progression().PendingCharmRewardStages.IsEmpty()) << "no charm reward on a first clear";
    EXPECT_EQ(World.Progression().UnlockedShopSkills, TArray<FGameplayTag>{PickA()});
    EXPECT_EQ(World.Progression().ExtraIgniteSlots, 1);
    EXPECT_FALSE(StageRun->IsStageRewardOwed());

    // Slower than the 5 seconds before, so the best time stays. Being the second clear, it queues
    // a charm reward instead of repeating the unlocks.
    const StageRunSummary SecondClear = Clear(Main(), 7.0);
    EXPECT_FALSE(SecondClear.bNewBestTime);
    EXPECT_NEAR(StageRun->GetStageBestTime(Main()), 5.0f, 0.05f);
    EXPECT_EQ(World.Progression().PendingCharmRewardStages, TArray<FGameplayTag>{Main()});
    EXPECT_EQ(World.Progression().ExtraIgniteSlots, 1) << "only the first clear unlocks";
    FGameplayTag PendingStage;
    TArray<FGameplayTag> Options;
    ASSERT_TRUE(StageRun->GetPendingRewardCharms(PendingStage, Options));
    EXPECT_EQ(PendingStage, Main());
    EXPECT_EQ(Options, (TArray<FGameplayTag>{Extra(), PickD()})) << "distinct, in pool order";
    EXPECT_TRUE(StageRun->IsStageCleared(Main()));
    EXPECT_FALSE(StageRun->IsStageCleared(Second()));

    // With every pool charm owned a repeat clear owes the empty reward, and the older queued
    // reward has nothing left: it is dropped.
    Own(Extra());
    Own(PickD());
    Clear(Main(), 1.0);
    // Two separate states are involved: the list holds stages with a charm to choose, while this
    // flag means a reward is due that has no charm left to give.
    EXPECT_TRUE(StageRun->IsStageRewardOwed());
    EXPECT_FALSE(StageRun->HasPendingStageReward());
    EXPECT_TRUE(World.Progression().PendingCharmRewardStages.IsEmpty());
}

TEST_F(StageRunProgression, ALimitReachedQueuesNothingAndLeavesNothingToGive)
{
    StageDefinition& Limited = World.Catalogue->Stages[1];
    Limited.PermanentCharmPool = {PickA(), PickB(), PickC(), PickD(), Extra()};
    Limited.PermanentCharmLimit = 2;
    // One earlier clear makes the next one a repeat, the kind that would normally queue a charm.
    Progress(Second()).ClearCount = 1;
    // Neither tag is a charm of the pool, which shows that the limit is checked against the number
    // of claims and not against what was claimed: 2 - 2 = 0.
    Progress(Second()).ClaimedRewardCharms = {Main(), StageGone.GetTag()};
    EXPECT_EQ(StageRun->GetRemainingStageCharmCount(Second()), 0);
    Clear(Second(), 1.0);
    EXPECT_TRUE(World.Progression().PendingCharmRewardStages.IsEmpty());
    EXPECT_TRUE(StageRun->IsStageRewardOwed());

    Progress(Second()).ClaimedRewardCharms = {Main()};
    EXPECT_EQ(StageRun->GetRemainingStageCharmCount(Second()), 1);
    // Zero means no limit. All five pool charms are then open, because none is owned and the one
    // claimed tag is not in the pool.
    Limited.PermanentCharmLimit = 0;
    EXPECT_EQ(StageRun->GetRemainingStageCharmCount(Second()), 5);
    EXPECT_EQ(StageRun->GetRemainingStageCharmCount(StageGone.GetTag()), 0);
}

TEST_F(StageRunProgression, AClaimOwnsTheCharmForGoodAndTheLastOneOutsideTheHubTravelsThere)
{
    World.Progression().PendingCharmRewardStages = {StageGone.GetTag(), Main()};
    // A claim asks for travel to the hub only when the game is elsewhere, so the test has to stand
    // in the stage map first.
    ASSERT_TRUE(World.Runs.TravelTo(StageRunTestMaps::Stage));
    struct FCase
    {
        const char* Name;
        FGameplayTag StageId;
        FGameplayTag Charm;
    };
    const FCase Refused[] = {
        {"another stage", Second(), Extra()},
        {"a charm outside the pool", Main(), PickA()},
    };
    for (const FCase& Case : Refused)
    {
        EXPECT_FALSE(StageRun->ClaimStageRewardCharm(Case.StageId, Case.Charm)) << Case.Name;
    }
    // The vanished stage was dropped and the progression saved on that first question.
    const UMainSaveGame* OnDisk = Cast<UMainSaveGame>(FProductionSaveSlots::LoadSlot(TEXT("Slot1")));
    ASSERT_NE(OnDisk, nullptr);
    // The slot is read before any claim succeeds, so this save can only come from dropping the
    // vanished stage.
    EXPECT_EQ(OnDisk->CharacterProgressionData.StageRunProgression.PendingCharmRewardStages,
              TArray<FGameplayTag>{Main()});

    // This takes the last queued reward. The claim therefore has to grant the charm, record it
    // under the stage, empty the queue and request the hub travel, each of which is checked below.
    ASSERT_TRUE(StageRun->ClaimStageRewardCharm(Main(), PickD()));
    OwnedSkillData Owned;
    ASSERT_TRUE(World.Skills()->GetOwnedSkill(PickD(), Owned));
    EXPECT_FALSE(Owned.bIsTemporary);
    EXPECT_EQ(Progress(Main()).ClaimedRewardCharms, TArray<FGameplayTag>{PickD()});
    EXPECT_EQ(StageRun->GetCharmPickCount(PickD()), 3) << "a rewarded charm counts as fully picked";
    EXPECT_FALSE(StageRun->HasPendingStageReward());
    EXPECT_TRUE(World.PendingTravel().Contains(TEXT("StageRunTestWorld_Hub"))) << *World.PendingTravel();
}

TEST_F(StageRunProgression, TheEmptyRewardTravelsToTheHubOnceWhenDue)
{
    Own(Extra());
    Own(PickD());
    Progress(Main()).ClearCount = 1;
    ASSERT_TRUE(World.Runs.TravelTo(StageRunTestMaps::Stage));
    // Clear drops the travel requested by the completion itself, so the hub travel seen further
    // down must come from FinishEmptyStageReward.
    Clear(Main(), 1.0);
    ASSERT_TRUE(StageRun->IsStageRewardOwed());
    StageRun->FinishEmptyStageReward();
    EXPECT_FALSE(StageRun->IsStageRewardOwed());
    EXPECT_TRUE(World.PendingTravel().Contains(TEXT("StageRunTestWorld_Hub"))) << *World.PendingTravel();
    StageRun->ClearPendingTravel();
    // The first call used up the owed flag, so a repeated one must not send the player travelling
    // again.
    StageRun->FinishEmptyStageReward();
    EXPECT_TRUE(World.PendingTravel().IsEmpty()) << "nothing is owed any more";
}

TEST_F(StageRunProgression, TheCompletionFigureCountsSkillsCodexAndCharmsWithinTheLimit)
{
    StageDefinition& MainStage = World.Catalogue->Stages[0];
    MainStage.ProgressionIgnites.AddTag(SkillTestTags::Blaze.GetTag());
    MainStage.ProgressionInstants.AddTag(SkillTestTags::Dash.GetTag());
    MainStage.ProgressionCodex.AddTag(CodexSeen.GetTag());
    MainStage.ProgressionCodex.AddTag(CodexTraced.GetTag());
    Own(SkillTestTags::Blaze.GetTag());
    Own(Extra());
    ASSERT_TRUE(World.Skills()->AddOwnedSkill(SkillTestTags::Dash.GetTag(), 0, true)) << "a temporary one is not owned";
    // The two entries are in different states and only one of them counts as found, which gives
    // the 1 of 2 expected below.
    for (const auto& [Tag, CodexState] : {TPair<FGameplayTag, ECodexState>{CodexSeen.GetTag(), ECodexState::Unveiled},
                                          TPair<FGameplayTag, ECodexState>{CodexTraced.GetTag(), ECodexState::Traced}})
    {
        CodexSaveDataItem Entry;
        Entry.CodexTag = Tag;
        Entry.State = CodexState;
        World.Game->GetProgressionDataRef().CodexSaveData.Add(Entry);
    }

    StageProgression Figure = StageRun->GetStageProgression(Main());
    EXPECT_EQ(Figure.Ignites.Owned, 1);
    EXPECT_EQ(Figure.Ignites.Total, 1);
    EXPECT_EQ(Figure.Instants.Owned, 0);
    EXPECT_EQ(Figure.Instants.Total, 1);
    EXPECT_EQ(Figure.Codex.Owned, 1);
    EXPECT_EQ(Figure.Codex.Total, 2);
    EXPECT_EQ(Figure.Charms.Owned, 1) << "Extra of {Extra, PickD}";
    EXPECT_EQ(Figure.Charms.Total, 2);
    // The four groups hold 1 of 1, 0 of 1, 1 of 2 and 1 of 2, which is 3 of 6 together. The mean
    // of the four ratios is 50 percent as well.
    EXPECT_FLOAT_EQ(Figure.Percent, 50.0f);

    // A limit of 1 with one claimed: the stage has given all it gives.
    MainStage.PermanentCharmLimit = 1;
    // The limit lowers the charm total from the pool's 2 to 1, so the single claim completes the
    // group although PickD is still not owned.
    Progress(Main()).ClaimedRewardCharms = {Extra()};
    Figure = StageRun->GetStageProgression(Main());
    EXPECT_EQ(Figure.Charms.Owned, 1);
    EXPECT_EQ(Figure.Charms.Total, 1);
    EXPECT_EQ(StageRun->GetStageProgression(StageGone.GetTag()).Percent, 0.0f);
}

TEST(StageRunCounting, TagsAreCountedDistinctAndNonEmpty)
{
    const FGameplayTag A = PickA();
    const FGameplayTag B = PickB();
    const TSet<FGameplayTag> OwnedA = {A};
    // The repeated tag counts once and the empty one not at all, leaving A and B as the total, of
    // which A is owned.
    const StageProgressCount Count = UStageRunSubsystem::CountOwnedTags({A, A, FGameplayTag(), B}, OwnedA);
    EXPECT_EQ(Count.Owned, 1);
    EXPECT_EQ(Count.Total, 2);
    struct FCase
    {
        int32 Limit;
        int32 Unique;
    };
    // The list holds three distinct tags. A limit of 2 cuts that to 2, a limit of 5 is never
    // reached, and zero or a negative limit means no cap.
    for (const FCase& Case : {FCase{2, 2}, FCase{0, 3}, FCase{5, 3}, FCase{-1, 3}})
    {
        EXPECT_EQ(UStageRunSubsystem::CountUniqueTags({A, A, B, PickC(), FGameplayTag()}, Case.Limit), Case.Unique)
            << Case.Limit;
    }
    // Unlike the two counters, this filter keeps repeats: B and the empty tag go, and both copies
    // of A stay. The extra brackets around the expected array keep the macro from splitting it at
    // the comma.
    EXPECT_EQ(UStageRunSubsystem::ExcludeTagsInSet({A, B, A, FGameplayTag()}, TSet<FGameplayTag>{B}),
              (TArray<FGameplayTag>{A, A}));
}

TEST_F(StageRunProgression, NoticesHeldByTheShopArriveInOrderOnceReleased)
{
    StageUnlockNotice First;
    First.ItemTag = PickA();
    StageUnlockNotice Tier;
    Tier.Kind = EStageUnlockKind::IgniteStack;
    Tier.ItemTag = PickB();
    Tier.Level = 2;
    StageRun->AnnounceUnlock(First);
    EXPECT_EQ(GProgressEvents, TArray<FString>{TEXT("notice PickA 0")});
    GProgressEvents.Reset();
    StageRun->SetHoldUnlockNotices(true);
    StageRun->AnnounceUnlock(Tier);
    StageRun->AnnounceUnlock(First);
    // Holding again while already held must neither deliver nor lose what is queued. Likewise the
    // second release below finds an empty queue and announces nothing twice.
    StageRun->SetHoldUnlockNotices(true);
    EXPECT_TRUE(GProgressEvents.IsEmpty());
    EXPECT_EQ(StageRun->GetQueuedUnlockNotices().Num(), 2);
    StageRun->SetHoldUnlockNotices(false);
    StageRun->SetHoldUnlockNotices(false);
    EXPECT_EQ(GProgressEvents, (TArray<FString>{TEXT("notice PickB 2"), TEXT("notice PickA 0")}));
    EXPECT_TRUE(StageRun->GetQueuedUnlockNotices().IsEmpty());

    FText Title;
    UTexture2D* Icon = nullptr;
    ESkillType Type = ESkillType::None;
    EXPECT_TRUE(UStageRunSubsystem::DescribeStageUnlockNotice(World.Runs.World(), First, Title, Icon, Type));
    EXPECT_EQ(Title.ToString(), TEXT("PickA"));
    EXPECT_EQ(Type, ESkillType::Passive);
    // A levelled item is named by the shop's display (its fixed name without a catalog).
    EXPECT_TRUE(UStageRunSubsystem::DescribeStageUnlockNotice(World.Runs.World(), Tier, Title, Icon, Type));
    EXPECT_EQ(Title.ToString(), TEXT("Ignite Stack Lv 2"));
    EXPECT_EQ(Type, ESkillType::None);
}

TEST_F(StageRunProgression, TheHubHearsHowTheLastRunEndedOncePerHubWorld)
{
    // The reference is used across both map changes below, which relies on the progression living
    // outside the world that is replaced.
    StageRunProgressionData& Record = World.Progression();
    Record.bHubArrivalPending = true;
    Record.LastArrival = EStageRunHubArrival::Died;
    Record.LastArrivalStageId = Main();
    Progress(Main()).ClearCount = 2;
    Progress(Main()).DeathCount = 1;
    Progress(Second()).ClearCount = 1;
    const StageRunHubArrivalInfo Info = StageRun->GetHubArrivalInfo();
    EXPECT_EQ(Info.Arrival, EStageRunHubArrival::Died);
    EXPECT_EQ(Info.StageId, Main());
    // The counts are summed over the stages: 2 clears of Main and 1 of Second make 3.
    EXPECT_EQ(Info.ClearCount, 3);
    EXPECT_EQ(Info.DeathCount, 1);

    // Plays one arrival: a new player is attached, 200 steps of 0.1 seconds give the report 20
    // seconds to come, and the player is detached so that the next call registers afresh.
    const auto Arrive = [this]()
    {
        ACharacterPlayerBase* Player = World.Runs.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        StageRun->AttachPlayer(Player);
        for (int32 Frame = 0; Frame < 200; ++Frame)
        {
            World.Runs.GetLoop().AdvanceSeconds(0.1);
        }
        StageRun->DetachPlayer(Player);
    };
    // A listener that starts a new record keeps the report pending.
    GOnArrival = [&Record] { Record.LastArrival = EStageRunHubArrival::Failed; };
    Arrive();
    EXPECT_EQ(FString::Join(FStageRunTestWorld::ScriptEvents(), TEXT(" | ")), TEXT("script EStageRunHubArrival::Died 3"));
    EXPECT_EQ(GProgressEvents, TArray<FString>{TEXT("broadcast EStageRunHubArrival::Died 3")});
    EXPECT_TRUE(Record.bHubArrivalPending);
    GOnArrival = nullptr;

    // In a newly loaded hub world the report is delivered once and then cleared.
    ASSERT_TRUE(World.Runs.TravelTo(StageRunTestMaps::Hub));
    FStageRunTestWorld::ScriptEvents().Reset();
    GProgressEvents.Reset();
    Arrive();
    Arrive();
    EXPECT_EQ(GProgressEvents, TArray<FString>{TEXT("broadcast EStageRunHubArrival::Failed 3")})
        << "registering again in the same hub world reports nothing";
    EXPECT_FALSE(Record.bHubArrivalPending);
    const UMainSaveGame* OnDisk = Cast<UMainSaveGame>(FProductionSaveSlots::LoadSlot(TEXT("Slot1")));
    ASSERT_NE(OnDisk, nullptr);
    EXPECT_FALSE(OnDisk->CharacterProgressionData.StageRunProgression.bHubArrivalPending);

    ASSERT_TRUE(World.Runs.TravelTo(StageRunTestMaps::Hub));
    GProgressEvents.Reset();
    Arrive();
    // The broadcast still goes out in each new hub world. With no report pending its arrival is
    // None, while the clear total of 3 remains.
    EXPECT_EQ(GProgressEvents, TArray<FString>{TEXT("broadcast EStageRunHubArrival::None 3")})
        << "a later hub world hears no arrival, only the totals";
}
