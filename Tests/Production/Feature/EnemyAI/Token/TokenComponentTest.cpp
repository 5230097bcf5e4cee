// The token component: grants it answers, the out-of-range release, steals, and its binding to
// the manager over its life.
#include "TokenTestSupport.h"

#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"

namespace
{
using TokenComponentTest = TokenTestWorld;
} // namespace

TEST_F(TokenComponentTest, AGrantForAnotherRequestChangesNothing)
{
    ATokenTestEnemy* Enemy = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    // With no slot to give, the request stays pending and the hand-made broadcast below is the one
    // grant the component can answer.
    Manager->SetTokenAmount(0);
    Queue(*Enemy);
    const FTokenRequestHandle Pending = Token(*Enemy).PendingRequest;
    FGuid Other = Pending.RequestID;
    Other.D ^= 1u; // differs in one word only
    // NextToken carries the same foreign id, so the manager's side looks like a real grant. The
    // component has to compare the whole id with its PendingRequest, because here three of the
    // four words agree.
    Manager->NextToken.RequestID = Other;
    Manager->OnTokenReadyDelegate.Broadcast(Other);
    EXPECT_EQ(Token(*Enemy).PendingRequest.RequestID, Pending.RequestID);
    EXPECT_FALSE(Token(*Enemy).HasActiveToken());
    EXPECT_TRUE(Manager->ActiveTokens.IsEmpty());
}

TEST_F(TokenComponentTest, AHolderGrantedAgainGivesItsOldTokenBack)
{
    // The second slot is what lets the holder be granted again; with one, its own token would fill
    // the amount and the request would wait.
    Manager->SetTokenAmount(2);
    ATokenTestEnemy* Enemy = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    ASSERT_TRUE(Grant(*Enemy, [](FTokenQueueItem& Item) { Item.TokenName = FName(TEXT("Old")); }));
    // Copied by value, because the next grant overwrites ActiveToken.
    const FGuid OldToken = Token(*Enemy).ActiveToken.TokenID;
    ASSERT_TRUE(Grant(*Enemy, [](FTokenQueueItem& Item) { Item.TokenName = FName(TEXT("New")); }));
    EXPECT_TRUE(Game.Log().Contains(TEXT("Already HasToken Old when OnTokenReady called")));
    EXPECT_NE(Token(*Enemy).ActiveToken.TokenID, OldToken);
    EXPECT_EQ(Token(*Enemy).ActiveToken.TokenName, FName(TEXT("New")));
    ASSERT_EQ(Manager->ActiveTokens.Num(), 1);
    EXPECT_EQ(Manager->ActiveTokens[0].TokenID, Token(*Enemy).ActiveToken.TokenID);
    EXPECT_EQ(Manager->InCooldownTokens.Num(), 1) << "the old token cools down";
    EXPECT_FALSE(Token(*Enemy).IsRequestingToken());
}

TEST_F(TokenComponentTest, AGrantHandlerThatGivesBackItsOldTokenStillTakesItsNewOne)
{
    // Two slots, both held; A asks again and B waits. When X gives back, A is granted; A's release
    // of its old token grants B inside the broadcast, and A still takes its own grant.
    Manager->SetTokenAmount(2);
    ATokenTestEnemy* A = SpawnEnemy(FVector(50.0, 0.0, 0.0));
    ATokenTestEnemy* X = SpawnEnemy(FVector(60.0, 0.0, 0.0));
    ATokenTestEnemy* B = SpawnEnemy(FVector(-400.0, 0.0, 0.0));
    ASSERT_TRUE(Grant(*A));
    // X's slot is free at once without a cooldown, so its release can grant A within the same
    // call.
    ASSERT_TRUE(Grant(*X, [](FTokenQueueItem& Item) { Item.TokenCooldown = 0.0f; }));
    Queue(*A, [](FTokenQueueItem& Item) { Item.TokenName = FName(TEXT("Again")); });
    // A is picked before B: it stands close by and in view, while B is farther off and behind the
    // camera.
    Queue(*B);
    Token(*X).ReleaseHeldToken(false);
    EXPECT_TRUE(Token(*A).HasActiveToken());
    // The name proves that A took its own request: B's item, granted in the nested broadcast,
    // carries B's actor name.
    EXPECT_EQ(Token(*A).ActiveToken.TokenName, FName(TEXT("Again")));
    EXPECT_TRUE(Token(*B).HasActiveToken());
    EXPECT_EQ(Manager->ActiveTokens.Num(), 2);
    EXPECT_EQ(Manager->InCooldownTokens.Num(), 1) << "A's old token cools down";
    EXPECT_TRUE(Manager->TokensInQueue.IsEmpty());
}

TEST_F(TokenComponentTest, AHolderOutsideItsRangeGivesTheSlotBackAfterTheDelayKeepingAGhost)
{
    ATokenTestEnemy* Enemy = SpawnEnemy(FVector(501.0, 0.0, 0.0));
    ASSERT_TRUE(Grant(*Enemy));
    EXPECT_TRUE(Token(*Enemy).IsOutsideTokenRange());
    // Ticks of 0.25 s are exact in binary, so rounding does not decide which tick ends the
    // countdown. It reads 1.0 after the first tick, then 0.75, 0.5 and 0.25 after the next three,
    // and the fifth ends it.
    Game.Tick(0.25);
    EXPECT_TRUE(Token(*Enemy).bReleaseCountdownActive) << "the first tick only starts the countdown";
    EXPECT_FLOAT_EQ(Token(*Enemy).ReleaseCountdown, 1.0f);
    Game.Tick(0.25);
    Game.Tick(0.25);
    Game.Tick(0.25);
    EXPECT_TRUE(Token(*Enemy).HasActiveToken()) << "0.75 s after the start";
    Game.Tick(0.25);
    EXPECT_FALSE(Token(*Enemy).HasActiveToken()) << "1.0 s after the start";
    EXPECT_TRUE(Token(*Enemy).bGhostToken);
    EXPECT_FALSE(Token(*Enemy).bReleaseCountdownActive);
    EXPECT_EQ(Manager->InCooldownTokens.Num(), 1);
}

TEST_F(TokenComponentTest, SteppingBackIntoRangeStopsTheCountdownAndTheNextExitStartsItAfresh)
{
    ATokenTestEnemy* Enemy = SpawnEnemy(FVector(501.0, 0.0, 0.0));
    ASSERT_TRUE(Grant(*Enemy));
    Game.Tick(0.25);
    Game.Tick(0.25);
    Game.Tick(0.25);
    // After three ticks 0.5 s are left. One tick inside the range clears the countdown, so the
    // second exit starts from 1.0 and not from those 0.5 s.
    Enemy->SetActorLocation(FVector(400.0, 0.0, 0.0));
    Game.Tick(0.25);
    EXPECT_FALSE(Token(*Enemy).bReleaseCountdownActive);
    Enemy->SetActorLocation(FVector(501.0, 0.0, 0.0));
    Game.Tick(0.25);
    EXPECT_FLOAT_EQ(Token(*Enemy).ReleaseCountdown, 1.0f) << "the full delay again";
    Game.Tick(0.25);
    Game.Tick(0.25);
    Game.Tick(0.25);
    EXPECT_TRUE(Token(*Enemy).HasActiveToken());
    Game.Tick(0.25);
    EXPECT_FALSE(Token(*Enemy).HasActiveToken());
}

TEST_F(TokenComponentTest, TheTokenRangeFollowsTheCharacterTypesAndNeedsAPlayer)
{
    ATokenTestEnemy* Enemy = SpawnEnemy(FVector(501.0, 0.0, 0.0));
    EXPECT_TRUE(Token(*Enemy).IsOutsideTokenRange());
    // A range of 600 covers the enemy at 501, so the answer flips from outside to inside as soon
    // as the override is in the manager's setting.
    FTokenRangeOverride Wider;
    Wider.TokenRange = 600.0f;
    Manager->TokenRangeSetting.TokenRangeOverrides.Add(Wider);
    EXPECT_FALSE(Token(*Enemy).IsOutsideTokenRange()) << "an override without types fits everyone";
    Manager->TokenRangeSetting.TokenRangeOverrides.Empty();
    // Without a pawn there is no distance to measure. The answer is then "not outside", so a
    // missing player does not count as a reason to release.
    Game.World()->GetFirstPlayerController()->UnPossess();
    EXPECT_FALSE(Token(*Enemy).IsOutsideTokenRange()) << "no player";
}

TEST_F(TokenComponentTest, AStealRewritesTheOldestTokenInPlaceAndMarksItsHolder)
{
    Manager->SetTokenAmount(2);
    ATokenTestEnemy* Victim = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    ATokenTestEnemy* Younger = SpawnEnemy(FVector(200.0, 10.0, 0.0));
    ATokenTestEnemy* Stealer = SpawnEnemy(FVector(100.0, 0.0, 0.0));
    ASSERT_TRUE(Grant(*Victim));
    ASSERT_TRUE(Grant(*Younger));
    // Set by hand before the steal, so that the check at the end can tell a flag left alone from
    // one cleared.
    Token(*Victim).bGhostToken = true;
    // Victim was granted first and ActiveTokens is in grant order, so index 0 is the oldest.
    const FGuid Oldest = Manager->ActiveTokens[0].TokenID;

    FRequestTokenParams Params;
    Params.TokenName = FName(TEXT("Stolen"));
    Params.TokenPriority = ETokenPriority::High;
    Params.bOverrideTokenCooldown = true;
    Params.TokenCooldown = 3.0f;
    Params.Requester = Stealer;
    Token(*Stealer).StealToken(Params);

    // The stealer gets the same TokenID: the entry changes owner, name, priority and cooldown but
    // stays at index 0, and the count stays 2. Nothing is released, hence no cooldown.
    EXPECT_EQ(Token(*Stealer).ActiveToken.TokenID, Oldest);
    EXPECT_EQ(Token(*Stealer).ActiveToken.TokenName, FName(TEXT("Stolen")));
    ASSERT_EQ(Manager->ActiveTokens.Num(), 2);
    EXPECT_EQ(Manager->ActiveTokens[0].TokenID, Oldest);
    EXPECT_EQ(Manager->ActiveTokens[0].Requester.Get(), Stealer);
    EXPECT_FLOAT_EQ(Manager->ActiveTokens[0].TokenCooldown, 3.0f);
    EXPECT_EQ(Manager->ActiveTokens[0].TokenPriority, ETokenPriority::High);
    EXPECT_TRUE(Token(*Victim).bHasBeenStolen);
    EXPECT_FALSE(Token(*Victim).HasActiveToken());
    EXPECT_TRUE(Token(*Victim).bGhostToken) << "the ghost flag stays as it was";
    EXPECT_TRUE(Manager->InCooldownTokens.IsEmpty()) << "no cooldown starts";
}

TEST_F(TokenComponentTest, AStealerThatHoldsATokenLosesNoSlot)
{
    Manager->SetTokenAmount(2);
    ATokenTestEnemy* First = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    ATokenTestEnemy* Second = SpawnEnemy(FVector(200.0, 10.0, 0.0));
    ASSERT_TRUE(Grant(*First));
    ASSERT_TRUE(Grant(*Second));
    FRequestTokenParams Params;
    Params.TokenName = FName(TEXT("Stolen"));

    // Holding the oldest token: it would steal from itself, and keeps its token as it is.
    Params.Requester = First;
    // A copy, so the checks compare with the state before the call. A rewritten token would show
    // the name Stolen.
    const FActiveTokenHandle Held = Token(*First).ActiveToken;
    Token(*First).StealToken(Params);
    EXPECT_EQ(Token(*First).ActiveToken.TokenID, Held.TokenID);
    EXPECT_EQ(Token(*First).ActiveToken.TokenName, Held.TokenName);
    EXPECT_FALSE(Token(*First).bHasBeenStolen);
    EXPECT_EQ(Manager->ActiveTokens.Num(), 2);

    // Holding another: it gives that back (with cooldown) and takes the oldest.
    Params.Requester = Second;
    Token(*Second).StealToken(Params);
    EXPECT_EQ(Token(*Second).ActiveToken.TokenID, Held.TokenID);
    EXPECT_TRUE(Token(*First).bHasBeenStolen);
    // Both slots are still accounted for: the oldest token is now Second's, and the one Second
    // gave back is cooling, so 1 active and 1 cooling make up the amount of 2.
    ASSERT_EQ(Manager->ActiveTokens.Num(), 1);
    EXPECT_EQ(Manager->ActiveTokens[0].Requester.Get(), Second);
    EXPECT_EQ(Manager->InCooldownTokens.Num(), 1);
}

TEST_F(TokenComponentTest, AProtectedOrMissingVictimLeavesTheStealerEmptyHanded)
{
    ATokenTestEnemy* Victim = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    ATokenTestEnemy* Stealer = SpawnEnemy(FVector(100.0, 0.0, 0.0));
    FRequestTokenParams Params;
    Params.Requester = Stealer;
    Token(*Stealer).StealToken(Params);
    EXPECT_FALSE(Token(*Stealer).HasActiveToken()) << "no token to steal";

    ASSERT_TRUE(Grant(*Victim));
    Token(*Victim).bPreventSteal = true;
    // The pending request shows that even a refused steal clears the stealer's own request, from
    // the component as well as from the queue.
    Queue(*Stealer);
    Token(*Stealer).StealToken(Params);
    EXPECT_FALSE(Token(*Stealer).HasActiveToken());
    EXPECT_FALSE(Token(*Stealer).IsRequestingToken()) << "its request was cancelled";
    EXPECT_TRUE(Manager->TokensInQueue.IsEmpty());
    EXPECT_TRUE(Token(*Victim).HasActiveToken());
    EXPECT_FALSE(Token(*Victim).bHasBeenStolen);
}

TEST_F(TokenComponentTest, EndPlayCancelsReleasesAndUnbinds)
{
    Manager->SetTokenAmount(2);
    ATokenTestEnemy* Enemy = SpawnEnemy(FVector(200.0, 0.0, 0.0));
    EXPECT_TRUE(
        Manager->OnTokenReadyDelegate.Contains(&Token(*Enemy), UTokenComponent::OnTokenReadyFunctionName));
    ASSERT_TRUE(Grant(*Enemy));
    // Lowering the amount keeps the held token but leaves no room for a second one, so the enemy
    // ends play with a token and a pending request at once.
    Manager->SetTokenAmount(1);
    Queue(*Enemy);
    // The ghost flag must not make end play skip the release.
    Token(*Enemy).bGhostToken = true;
    Enemy->Destroy();
    EXPECT_TRUE(Manager->ActiveTokens.IsEmpty());
    EXPECT_TRUE(Manager->TokensInQueue.IsEmpty());
    EXPECT_EQ(Manager->InCooldownTokens.Num(), 1);
    // This enemy held the one binding, so IsBound turns false once its component has removed
    // itself.
    EXPECT_FALSE(Manager->OnTokenReadyDelegate.IsBound());
}
