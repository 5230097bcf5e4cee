// The event log's stage-run lines: a run's start with its side slot, the slot writes, a level-up,
// an offer and its pick, a revive point spent, the slot's deletion and the end with its arrival,
// in the order they happen.
#include "../StageRunBehavior/StageRunTestWorld.h"

#include "Engine/World.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageShopCatalog.h"
#include "Feature/GameplayLog/GameplayEventLog.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StageRun/StageRunSubsystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace StageRunTestTags;

namespace
{
class StageRunEventLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Shop = World.WithShopCatalog();
        Shop->RevivePointTiers.SetNum(2);
        Shop->InitialMaxRevivePoints = 2;
        World.Config->LevelXPThresholds = {10, 1000};
        ASSERT_TRUE(World.Start());
        StageRun = World.StageRun;
        Log = UGameplayEventLog::Start([this](const FString& Line) { Lines.Add(Line); });
    }
    void TearDown() override
    {
        if (UGameplayEventLog* Running = UGameplayEventLog::Get())
        {
            Running->Stop();
        }
        World.Stop();
    }
    // The lines of the event types, in order.
    TArray<nlohmann::json> Events(std::initializer_list<const char*> Types) const
    {
        TArray<nlohmann::json> Found;
        for (const FString& Line : Lines)
        {
            const nlohmann::json Parsed = nlohmann::json::parse(std::string(*Line));
            for (const char* Type : Types)
            {
                if (Parsed["event"] == Type)
                {
                    Found.Add(Parsed);
                }
            }
        }
        return Found;
    }

    FStageRunTestWorld World;
    UStageShopCatalog* Shop = nullptr;
    UStageRunSubsystem* StageRun = nullptr;
    UGameplayEventLog* Log = nullptr;
    TArray<FString> Lines;
};
} // namespace

TEST_F(StageRunEventLogTest, ARunWritesItsStepsInOrder)
{
    ACharacterPlayerBase* Player = World.Runs.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    StageRun->AttachPlayer(Player);
    World.Progression().RevivePoints = 1;
    ASSERT_TRUE(StageRun->StartRun(Main()));
    StageRun->ClearPendingTravel();
    StageRun->SyncRevivePointsToPlayer();
    StageRun->AddRunXP(12);
    const TArray<FGameplayTag> Offer = StageRun->DrawCharmOffer();
    ASSERT_FALSE(Offer.IsEmpty());
    ASSERT_TRUE(StageRun->PickCharm(Offer[0]));
    StageRun->HandleReviveChargesChanged(0, 2);
    StageRun->FailRun();
    StageRun->DetachPlayer(Player);

    std::vector<std::string> Order;
    for (const nlohmann::json& Event :
         Events({"StageRunStarted", "RunLevelUp", "CharmOffer", "CharmPicked", "RevivePointSpent", "StageRunEnded",
                 "RunSlotDeleted"}))
    {
        Order.push_back(Event["event"].get<std::string>());
    }
    // The run deletes its side slot before it announces its end.
    EXPECT_EQ(Order, (std::vector<std::string>{"StageRunStarted", "RunLevelUp", "CharmOffer", "CharmPicked",
                                                "RevivePointSpent", "RunSlotDeleted", "StageRunEnded"}));

    const TArray<nlohmann::json> Started = Events({"StageRunStarted"});
    ASSERT_EQ(Started.Num(), 1);
    EXPECT_EQ(Started[0]["slot"], "Slot1_StageRun");
    const TArray<nlohmann::json> Written = Events({"RunSlotWritten"});
    ASSERT_FALSE(Written.IsEmpty());
    EXPECT_EQ(Written[0]["slot"], "Slot1_StageRun");
    EXPECT_EQ(Written[0]["version"], 6);
    const nlohmann::json LastWrite = Written.Last();
    EXPECT_EQ(LastWrite["earned"], 12);
    EXPECT_EQ(LastWrite["level"], 1);
    EXPECT_EQ(Events({"CharmOffer"})[0]["options"].size(), Offer.Num());
    EXPECT_EQ(Events({"CharmPicked"})[0]["charm"], std::string(*Offer[0].GetTagName().ToString()));
    const nlohmann::json Spent = Events({"RevivePointSpent"})[0];
    EXPECT_EQ(Spent["points"], 0);
    EXPECT_EQ(Spent["used"], 1);
    const nlohmann::json Ended = Events({"StageRunEnded"})[0];
    EXPECT_EQ(Ended["outcome"], "Failed");
    EXPECT_EQ(Ended["arrival"], "Failed");
    // The run's own deletion names its player and its world time, as its end does.
    const nlohmann::json Deleted = Events({"RunSlotDeleted"})[0];
    EXPECT_EQ(Deleted["slot"], "Slot1_StageRun");
    EXPECT_EQ(Deleted["who"], Ended["who"]);
    EXPECT_EQ(Deleted["time"], Ended["time"]);
    // The start writes the side slot once, before it announces the run.
    const TArray<nlohmann::json> Start = Events({"RunSlotWritten", "StageRunStarted"});
    ASSERT_GE(Start.Num(), 2);
    EXPECT_EQ(Start[0]["event"], "RunSlotWritten");
    EXPECT_EQ(Start[1]["event"], "StageRunStarted") << "one write of the new run, not two";
}
