// The token manager: which request a free slot goes to and when, the score of a request, releases
// with cooldown and dynamic difficulty, time-outs, and the configuration it copies.
#include "TokenTestSupport.h"

#include "Engine/World.h"
#include "EngineGlobals.h"
#include "Feature/GameCore/ConfigGame.h"
#include "GameplayTagContainer.h"
#include "NativeGameplayTags.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Given to an enemy's CharacterTypes in the score test, where it makes the distance count against
// the ranged ring instead of the melee ranges.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_TokenTest_Ranged, "Character.Type.Ranged");

class TokenManagerTest : public TokenTestWorld
{
protected:
    // Releases the enemy's token with its own cooldown.
    void Release(ATokenTestEnemy& Enemy) { Token(Enemy).ReleaseHeldToken(false); }
};
} // namespace

TEST_F(TokenManagerTest, CreationCopiesTheConfigurationWithTheTimeOutInWholeSeconds)
{
    EXPECT_EQ(Manager->GetCurrentTokenAmount(), 1);
    EXPECT_FLOAT_EQ(Manager->GetCurrentTokenCooldown(), 1.0f);
    EXPECT_EQ(Manager->GetCurrentTokenTimeoutTime(), 1);

    UConfigGame* Config = NewObject<UConfigGame>();
    Config->DefaultTokenAmount = 3;
    Config->DefaultTokenCooldown = 2.5f;
    // The manager keeps the time-out as an integer, so the fraction of 1.5 is cut off, not rounded
    // up to 2.
    Config->DefaultTokenTimeoutTime = 1.5f;
    Config->TokenRangeSetting.DefaultTokenRange = 650.0f;
    Manager->LoadSettings(Config);
    EXPECT_EQ(Manager->GetCurrentTokenAmount(), 3);
    EXPECT_FLOAT_EQ(Manager->GetCurrentTokenCooldown(), 2.5f);
    EXPECT_EQ(Manager->GetCurrentTokenTimeoutTime(), 1) << "1.5 s is kept as 1 s";
    EXPECT_FLOAT_EQ(Manager->GetTokenRangeSetting().DefaultTokenRange, 650.0f);

    Manager->SetTokenAmount(5);
    Manager->SetTokenCooldown(0.5f);
    // Reset goes back to the values of the last loaded configuration, 3 and 2.5, and not to the 1
    // and 1.0 the manager started with.
    Manager->ResetTokenAmount();
    Manager->ResetTokenCooldown();
    EXPECT_EQ(Manager->GetCurrentTokenAmount(), 3);
    EXPECT_FLOAT_EQ(Manager->GetCurrentTokenCooldown(), 2.5f);

    Manager->LoadSettings(nullptr);
    EXPECT_EQ(Manager->GetCurrentTokenAmount(), 1) << "without a configuration the defaults hold";
    Config->MarkAsGarbage();
}

TEST_F(TokenManagerTest, AManagerIsMadeOnlyWhereTheWorldSettingsAllowIt)
{
    EXPECT_EQ(UTokenManagerSubsystem::Get(nullptr), nullptr);
    EXPECT_EQ(UTokenManagerSubsystem::Get(Player), Manager);
}

TEST_F(TokenManagerTest, AReleasedSlotCoolsDownUnlessTheRequestMayTakeACoolingSlot)
{
    // Both passes share one manager with a single slot, so each has to leave it with no active and
    // no cooling token.
    for (const bool bCanTakeInCooldownToken : {false, true})
    {
        SCOPED_TRACE(bCanTakeInCooldownToken ? "takes a cooling slot" : "waits for the cooldown");
        ATokenTestEnemy* Holder = SpawnEnemy(FVector(200.0, 0.0, 0.0));
        ATokenTestEnemy* Waiting = SpawnEnemy(FVector(200.0, 50.0, 0.0));
        ASSERT_TRUE(Grant(*Holder, [](FTokenQueueItem& Item) { Item.TokenCooldown = 1.0f; }));
        Queue(*Waiting,
              [&](FTokenQueueItem& Item) { Item.bCanTakeInCooldownToken = bCanTakeInCooldownToken; });
        Manager->GrantQueuedTokens();
        EXPECT_FALSE(Token(*Waiting).HasActiveToken()) << "the one slot is held";

        // The release itself runs the grant: Waiting gets the cooling slot with no further call to
        // GrantQueuedTokens.
        Release(*Holder);
        if (bCanTakeInCooldownToken)
        {
            EXPECT_TRUE(Token(*Waiting).HasActiveToken());
            EXPECT_TRUE(Manager->InCooldownTokens.IsEmpty()) << "the cooling slot was taken";
        }
        else
        {
            EXPECT_FALSE(Token(*Waiting).HasActiveToken());
            ASSERT_EQ(Manager->InCooldownTokens.Num(), 1);
            // 0.9 s is short of the 1.0 s cooldown, and 0.2 s more makes 1.1 s, past it. The
            // margins keep the frame length from deciding the result.
            Game.AdvanceSeconds(0.9);
            EXPECT_FALSE(Token(*Waiting).HasActiveToken()) << "still cooling";
            Game.AdvanceSeconds(0.2);
            EXPECT_TRUE(Token(*Waiting).HasActiveToken());
            EXPECT_TRUE(Manager->InCooldownTokens.IsEmpty());
        }
        Token(*Waiting).ReleaseHeldToken(false);
        // Waiting's own release has just started another cooldown, which would hold the slot in
        // the next pass.
        Manager->InCooldownTokens.Empty();
    }
}

TEST_F(TokenManagerTest, EqualScoresGrantTheEarlierRequestAndForcedOnesPassTheCrowdFilter)
{
    ATokenTestEnemy* First = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    // Same place and same request time give equal scores, so the tie goes to the lower queue
    // index.
    ATokenTestEnemy* Second = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    Queue(*First);
    Queue(*Second);
    EXPECT_EQ(Manager->SelectNextQueuedRequest(true, false), 0);
    Manager->GrantQueuedTokens();
    EXPECT_TRUE(Token(*First).HasActiveToken());
    EXPECT_FALSE(Token(*Second).HasActiveToken());
    EXPECT_TRUE(Token(*Second).IsRequestingToken());
    Release(*First);
    Manager->InCooldownTokens.Empty();
    Manager->ClearAllPendingRequests();
    EXPECT_TRUE(Manager->TokensInQueue.IsEmpty());

    // Seated by the crowd ring but not in position: held back, unless forced.
    ATokenTestEnemy* Forced = SpawnEnemy(FVector(-500.0, 0.0, 0.0));
    Forced->bSeated = true;
    FTokenQueueItem& Item = Queue(*Forced, [](FTokenQueueItem& Request) { Request.bForcePriority = true; });
    // Forced requests get a flat 10. The weights listed in the score test, 0.4, 0.25, 0.2, 0.15
    // and 0.65, add up to 1.65, so a normally scored request cannot overtake it.
    EXPECT_FLOAT_EQ(Manager->GetTokenPriority(Item), 10.0f);
    EXPECT_EQ(Manager->SelectNextQueuedRequest(true, false), 0);
    // A forced request passes the normal selection, so the frame stamp of the fallback path must
    // stay unchanged.
    const uint64 FallbackFrame = Manager->LastFallbackGrantFrame;
    Manager->GrantQueuedTokens();
    EXPECT_TRUE(Token(*Forced).HasActiveToken());
    EXPECT_EQ(Manager->LastFallbackGrantFrame, FallbackFrame) << "not a fallback grant";
}

TEST_F(TokenManagerTest, OnlyOneFallbackGrantPerFrameWhileTheCrowdHoldsEveryoneBack)
{
    Manager->SetTokenAmount(3);
    TArray<ATokenTestEnemy*> Enemies;
    for (int32 Index = 0; Index < 3; ++Index)
    {
        ATokenTestEnemy* Enemy = SpawnEnemy(FVector(200.0, 30.0 * Index, 0.0));
        Enemy->bSeated = true;
        Queue(*Enemy);
        Enemies.Add(Enemy);
    }
    // All three are seated but not in position, so the normal selection finds nobody although
    // three slots are free. Grants can then come just from the fallback.
    EXPECT_EQ(Manager->SelectNextQueuedRequest(true, false), INDEX_NONE);
    // Four calls stand for several grants being tried in one frame; LastFallbackGrantFrame lets
    // the first through and stops the other three.
    for (int32 Call = 0; Call < 4; ++Call)
    {
        Manager->GrantQueuedTokens();
    }
    EXPECT_EQ(Manager->ActiveTokens.Num(), 1);
    EXPECT_EQ(Manager->LastFallbackGrantFrame, GFrameCounter);
    // GFrameCounter still has the stamped value during this tick, so the count stays 1. The next
    // two frames add one each, giving 2 and then 3.
    Game.TickFrames(1);
    EXPECT_EQ(Manager->ActiveTokens.Num(), 1) << "the manager's tick in the same frame grants nothing more";
    Game.TickFrames(1);
    EXPECT_EQ(Manager->ActiveTokens.Num(), 2) << "the next frame grants the next";
    Game.TickFrames(1);
    EXPECT_EQ(Manager->ActiveTokens.Num(), 3);
}

TEST_F(TokenManagerTest, ATimedOutRequestLeavesTheQueueAndItsRequester)
{
    // With no slots neither request can be granted, so a time-out is the one way out of the queue
    // here.
    Manager->SetTokenAmount(0);
    ATokenTestEnemy* Enemy = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    ATokenTestEnemy* Patient = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    // Both items carry the manager's time-out of 1 s, but it counts just for the item with
    // bTokenTimeout set: at 0.9 s both are queued, at 1.1 s Patient alone.
    Queue(*Enemy, [](FTokenQueueItem& Item) { Item.bTokenTimeout = true; });
    Queue(*Patient);
    Game.AdvanceSeconds(0.9);
    EXPECT_EQ(Manager->TokensInQueue.Num(), 2);
    Game.AdvanceSeconds(0.2);
    ASSERT_EQ(Manager->TokensInQueue.Num(), 1);
    EXPECT_EQ(Manager->TokensInQueue[0].Requester.Get(), Patient);
    EXPECT_FALSE(Token(*Enemy).IsRequestingToken()) << "the dropped request no longer counts as pending";
    EXPECT_TRUE(Token(*Patient).IsRequestingToken());

    // A requester that queued again since keeps its newer request.
    Queue(*Enemy, [](FTokenQueueItem& Item) { Item.bTokenTimeout = true; });
    const FGuid Newer = FGuid::NewGuid();
    // Queue item and component now name different requests. The time-out may clear PendingRequest
    // only when the ids match, or a newer request would be forgotten.
    Token(*Enemy).PendingRequest.RequestID = Newer;
    Game.AdvanceSeconds(1.1);
    EXPECT_EQ(Token(*Enemy).PendingRequest.RequestID, Newer);
}

TEST_F(TokenManagerTest, ALoweredAmountTakesNothingAwayButGrantsNoMore)
{
    struct FCase
    {
        const char* Name;
        float FirstCooldown;
        bool bCanTakeInCooldownToken;
    };
    // In both cases one token is active after A's release, which alone fills the lowered amount of
    // 1. In the second a cooling slot exists that C may take, and C still has to wait until B's
    // release.
    const FCase Cases[] = {
        {"the first release frees its slot at once", 0.0f, false},
        {"the first release leaves a cooling slot the waiting request may take", 1.0f, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Manager->SetTokenAmount(2);
        ATokenTestEnemy* A = SpawnEnemy(FVector(200.0, 0.0, 0.0));
        ATokenTestEnemy* B = SpawnEnemy(FVector(200.0, 10.0, 0.0));
        ATokenTestEnemy* C = SpawnEnemy(FVector(200.0, 20.0, 0.0));
        ASSERT_TRUE(Grant(*A, [&](FTokenQueueItem& Item) { Item.TokenCooldown = Case.FirstCooldown; }));
        ASSERT_TRUE(Grant(*B, [](FTokenQueueItem& Item) { Item.TokenCooldown = 0.0f; }));
        Manager->SetTokenAmount(1);
        EXPECT_EQ(Manager->ActiveTokens.Num(), 2);
        Queue(*C,
              [&](FTokenQueueItem& Item) { Item.bCanTakeInCooldownToken = Case.bCanTakeInCooldownToken; });
        Release(*A);
        EXPECT_EQ(Manager->InCooldownTokens.Num(), Case.FirstCooldown > 0.0f ? 1 : 0);
        EXPECT_FALSE(Token(*C).HasActiveToken()) << "one token is still active, the amount is 1";
        Release(*B);
        EXPECT_TRUE(Token(*C).HasActiveToken());
        Token(*C).ReleaseHeldToken(false);
        Manager->InCooldownTokens.Empty();
    }
}

TEST_F(TokenManagerTest, DynamicDifficultyScalesTheCooldownByThePlayersHealth)
{
    UConfigGame* Config = NewObject<UConfigGame>();
    Config->DynamicDifficultySetting.bEnabled = true;
    Manager->LoadSettings(Config);
    struct Case
    {
        float HitPoints;
        float Cooldown;
        float Expected;
    };
    // With 100 as the maximum, the results fit a factor of 1.5 minus the share of health: 1.0 at
    // 50, 0.5 at 100 and 1.5 at 0. The third case gives 0.4 * 0.5 = 0.2, which is raised to 0.25.
    const Case Cases[] = {
        {50.0f, 2.0f, 2.0f}, {100.0f, 2.0f, 1.0f}, {100.0f, 0.4f, 0.25f}, {0.0f, 1.0f, 1.5f}};
    ATokenTestEnemy* Enemy = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    for (const Case& Each : Cases)
    {
        Player->SetHitPoint(Each.HitPoints);
        // This works at 0 hit points too: a dead player stops the manager's tick, not a direct
        // call to GrantQueuedTokens.
        ASSERT_TRUE(Grant(*Enemy, [&](FTokenQueueItem& Item) { Item.TokenCooldown = Each.Cooldown; }));
        Release(*Enemy);
        ASSERT_EQ(Manager->InCooldownTokens.Num(), 1);
        EXPECT_FLOAT_EQ(Manager->InCooldownTokens[0].RemainingTokenCooldown, Each.Expected)
            << Each.HitPoints << " hit points, cooldown " << Each.Cooldown;
        Manager->InCooldownTokens.Empty();
    }
    Config->MarkAsGarbage();
}

TEST_F(TokenManagerTest, AReleaseOfAnUnknownTokenChangesNothing)
{
    ATokenTestEnemy* Enemy = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    ASSERT_TRUE(Grant(*Enemy));
    FActiveTokenHandle Unknown;
    Manager->ReleaseToken(Unknown);
    // A fresh id with the name of a held token: the match goes by TokenID, so the shared name must
    // not release anything.
    Unknown.TokenID = FGuid::NewGuid();
    Unknown.TokenName = Token(*Enemy).ActiveToken.TokenName;
    Manager->ReleaseToken(Unknown);
    EXPECT_EQ(Manager->ActiveTokens.Num(), 1);
    EXPECT_TRUE(Manager->InCooldownTokens.IsEmpty());
}

TEST_F(TokenManagerTest, TheManagerStandsStillWhileThePlayerIsDead)
{
    ATokenTestEnemy* Enemy = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    EXPECT_FALSE(Manager->IsTickable()) << "nothing queued or cooling";
    ASSERT_TRUE(Grant(*Enemy));
    Release(*Enemy);
    EXPECT_TRUE(Manager->IsTickable());
    Player->SetHitPoint(0.0f);
    EXPECT_FALSE(Manager->IsTickable());
    // 2.0 s would be enough to end the 1.0 s cooldown if time counted here. Once the player is
    // alive again it still takes the 1.1 s below.
    Game.AdvanceSeconds(2.0);
    EXPECT_EQ(Manager->InCooldownTokens.Num(), 1) << "the cooldown stood still";
    Player->SetHitPoint(100.0f);
    Game.AdvanceSeconds(1.1);
    EXPECT_TRUE(Manager->InCooldownTokens.IsEmpty());
}

TEST_F(TokenManagerTest, TheScoreWeighsDistanceViewPriorityPositionAndWaiting)
{
    struct Case
    {
        const char* Name;
        // The view looks along +X from the origin, so a negative X is behind it. The ranged cases
        // measure the gap to 800: 100 off costs half the distance share, 500 off all of it.
        FVector Location;
        bool bRanged;
        ETokenPriority Priority;
        bool bInPosition;
        bool bAtSpot;
        // The waiting share is the waited time over this value, capped at 1: 10 of 20 s give 0.5 *
        // 0.15 = 0.075, 40 of 20 s the full 0.15. Zero patience gives the full share as well.
        float MaxIdleTime;
        double WaitedSeconds;
        // Sum of the weighted shares. Melee at 200 is halfway between 100 and 300, so 0.5 * 0.4
        // plus 0.25 for being in view makes 0.45. Being in position counts half of 0.65 until the
        // enemy is also at its spot: 0.65 + 0.325 = 0.975, then 1.3.
        float Expected;
    };
    // Melee ranges 100 (critical) to 300; ranged ring 800; weights 0.4, 0.25, 0.2, 0.15, 0.65.
    const Case Cases[] = {
        {"melee inside its critical range", FVector(50, 0, 0), false, ETokenPriority::Lowest, false, false,
         20.f, 0, 0.65f},
        {"melee between its ranges", FVector(200, 0, 0), false, ETokenPriority::Lowest, false, false, 20.f, 0,
         0.45f},
        {"melee beyond its attack range", FVector(400, 0, 0), false, ETokenPriority::Lowest, false, false,
         20.f, 0, 0.25f},
        {"off screen behind the view", FVector(-50, 0, 0), false, ETokenPriority::Lowest, false, false, 20.f,
         0, 0.4f},
        {"ranged on its ring", FVector(800, 0, 0), true, ETokenPriority::Lowest, false, false, 20.f, 0,
         0.65f},
        {"ranged half a tolerance off its ring", FVector(900, 0, 0), true, ETokenPriority::Lowest, false,
         false, 20.f, 0, 0.45f},
        {"ranged far inside its ring", FVector(300, 0, 0), true, ETokenPriority::Lowest, false, false, 20.f,
         0, 0.25f},
        {"highest priority", FVector(50, 0, 0), false, ETokenPriority::Highest, false, false, 20.f, 0, 0.85f},
        {"medium priority", FVector(50, 0, 0), false, ETokenPriority::Medium, false, false, 20.f, 0, 0.75f},
        {"in position, not settled", FVector(50, 0, 0), false, ETokenPriority::Lowest, true, false, 20.f, 0,
         0.975f},
        {"in position at its combat spot", FVector(50, 0, 0), false, ETokenPriority::Lowest, true, true, 20.f,
         0, 1.3f},
        {"settled without a seat counts nothing", FVector(50, 0, 0), false, ETokenPriority::Lowest, false,
         true, 20.f, 0, 0.65f},
        {"waited half its patience", FVector(50, 0, 0), false, ETokenPriority::Lowest, false, false, 20.f, 10,
         0.725f},
        {"waited past its patience", FVector(50, 0, 0), false, ETokenPriority::Lowest, false, false, 20.f, 40,
         0.8f},
        {"no patience at all", FVector(50, 0, 0), false, ETokenPriority::Lowest, false, false, 0.f, 0, 0.8f},
    };
    // Moves the clock past the longest wait, so that Now() minus 40 s is still a positive request
    // time.
    Game.AdvanceSeconds(50.0);
    for (const Case& Each : Cases)
    {
        ATokenTestEnemy* Enemy = SpawnEnemy(Each.Location);
        Enemy->MaxIdleTime = Each.MaxIdleTime;
        Enemy->bInPosition = Each.bInPosition;
        Enemy->bAtSpot = Each.bAtSpot;
        if (Each.bRanged)
        {
            Enemy->CharacterTypes.AddTag(TAG_TokenTest_Ranged);
        }
        FTokenQueueItem Item;
        Item.Requester = Enemy;
        Item.TokenPriority = Each.Priority;
        Item.RequestTime = float(Now() - Each.WaitedSeconds);
        EXPECT_NEAR(Manager->GetTokenPriority(Item), Each.Expected, 1e-4f) << Each.Name;
        Enemy->Destroy();
    }
}

TEST_F(TokenManagerTest, WithoutPlayerOrTokenInterfaceARequestScoresZero)
{
    ATokenTestEnemy* Enemy = SpawnEnemy(FVector(50.0, 0.0, 0.0));
    FTokenQueueItem Item;
    EXPECT_EQ(Manager->GetTokenPriority(Item), 0.0f) << "no requester";
    Item.Requester = Player;
    EXPECT_EQ(Manager->GetTokenPriority(Item), 0.0f) << "no token interface";
    Item.Requester = Enemy;
    // Confirms that this item does score, so the zero after UnPossess comes from the missing
    // player.
    EXPECT_GT(Manager->GetTokenPriority(Item), 0.0f);
    Game.World()->GetFirstPlayerController()->UnPossess();
    EXPECT_EQ(Manager->GetTokenPriority(Item), 0.0f) << "no player";
}
