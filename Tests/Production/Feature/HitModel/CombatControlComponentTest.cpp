// Combat-control tokens: grants against the filtered power, forced evictions, the same holder
// twice, cooldowns and the pool, the preventation delay, validation of gone holders, and the
// trigger box that sets the player's power.
#include "Feature/HitModel/CombatControlComponent.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/HitModel/CombatControlToken.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/WorldObject/CombatControlTriggerBox.h"
#include "GameFramework/Actor.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// One target actor carries the component, and three plain actors compete for its tokens; being an
// enemy here means no more than asking for one.
class CombatControlComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // A fixed seed makes random draws repeat from run to run.
        FMath::RandInit(11);
        Target = Game.World()->SpawnActor<AActor>();
        // The target is the component's outer and therefore its owner. Registration is needed for
        // it to tick, and the cooldown and delay tests depend on those ticks.
        Component = NewObject<UCombatControlComponent>(Target);
        Component->RegisterComponent();
        for (AActor*& Enemy : Enemies)
        {
            Enemy = Game.World()->SpawnActor<AActor>();
        }
    }

    // The defaults are the ordinary request: one point of power, no weight, not forced. Enemy is
    // an index from 0 to 2.
    UCombatControlToken* Request(int32 Enemy, int32 Power = 1, int32 Weight = 0, bool bForce = false)
    {
        return Component->RequestCombatControlToken(Enemies[Enemy], Power, Weight, bForce);
    }
    // Advances in steps of 0.05, half the component's tick interval. The small margin keeps
    // rounding in the running sum from adding a step: 0.3 seconds are six steps, not seven.
    void TickSeconds(double Seconds)
    {
        for (double Passed = 0.0; Passed < Seconds - 1e-6; Passed += 0.05)
        {
            Game.Tick(0.05);
        }
    }

    FEngineTestFixture Game;
    AActor* Target = nullptr;
    UCombatControlComponent* Component = nullptr;
    AActor* Enemies[3] = {};
};

TEST_F(CombatControlComponentTest, GrantsWithinThePowerAndTicksEveryTenthOfASecond)
{
    EXPECT_EQ(Component->TotalPower.Value, 1);
    EXPECT_FLOAT_EQ(Component->GetComponentTickInterval(), 0.1f);
    UCombatControlToken* Token = Request(0);
    ASSERT_NE(Token, nullptr);
    EXPECT_EQ(Token->GetOwnerActor(), Enemies[0]);
    EXPECT_EQ(Token->GetTargetActor(), Target);
    EXPECT_EQ(Token->GetPower(), 1);
    EXPECT_TRUE(Token->IsValid());
    EXPECT_EQ(Component->GetUsedPowerAmount(), 1);
    EXPECT_EQ(Component->GetCombatControlTokenByOwner(Enemies[0]), Token);
    EXPECT_EQ(Component->GetCombatControlTokenByOwner(Enemies[1]), nullptr);

    // The total of 1 is used up by the first token, so an ordinary request is refused, and the
    // query must agree.
    EXPECT_EQ(Request(1), nullptr);
    EXPECT_FALSE(Component->CanRequestCombatControlToken(Enemies[1], 1, 0, false));
    // The same enemy gets its token back unchanged, whatever it asks for.
    EXPECT_EQ(Request(0, 5, 3), Token);
    EXPECT_EQ(Token->GetPower(), 1);
    EXPECT_EQ(Token->GetWeight(), 0);
}

TEST_F(CombatControlComponentTest, ForcedRequestsEvictLighterTokensAndAreAlwaysGranted)
{
    UCombatControlToken* Held = Request(0, 1, 2);
    ASSERT_NE(Held, nullptr);
    // Weight 1 cannot push out weight 2, while the equal weight on the next line can. The query
    // answers false here even though a forced request would be granted regardless, as the
    // overdrawn token below shows.
    EXPECT_FALSE(Component->CanRequestCombatControlToken(Enemies[1], 1, 1, true)); // too light to evict
    EXPECT_TRUE(Component->CanRequestCombatControlToken(Enemies[1], 1, 2, true));

    UCombatControlToken* Forced = Request(1, 1, 2, true);
    ASSERT_NE(Forced, nullptr);
    // The evicted object was reset, pooled and handed out again.
    EXPECT_TRUE(Component->UnusedCombatControlTokens.IsEmpty());
    // The pointer is the same, but it now belongs to another enemy. A former holder that kept it
    // has to check the owner before treating the token as its own.
    EXPECT_EQ(Forced, Held);
    EXPECT_EQ(Forced->GetOwnerActor(), Enemies[1]);
    EXPECT_EQ(Forced->GetWeight(), 2);
    EXPECT_EQ(Component->GetCombatControlTokenByOwner(Enemies[0]), nullptr);
    EXPECT_EQ(Component->AllCombatControlTokens.Num(), 1);

    // Nothing light enough: granted anyway, nothing evicted, the budget overdrawn.
    UCombatControlToken* Overdrawn = Request(2, 1, 0, true);
    ASSERT_NE(Overdrawn, nullptr);
    EXPECT_EQ(Forced->GetOwnerActor(), Enemies[1]);
    // Two tokens of power 1 are out against a total of 1, so used power may exceed the total after
    // a forced grant.
    EXPECT_EQ(Component->GetUsedPowerAmount(), 2);
}

TEST_F(CombatControlComponentTest, AForcedRequestEvictsUntilPowerIsLeftOver)
{
    Component->TotalPower.Value = 2;
    ASSERT_NE(Request(0), nullptr);
    ASSERT_NE(Request(1), nullptr);
    // One eviction leaves 2 - 1 - 1 = 0 after the grant, which is not above zero: both go.
    ASSERT_NE(Request(2, 1, 0, true), nullptr);
    // After the second eviction 2 - 0 - 1 = 1 is left over, which is above zero, so the search
    // stops with the new token as the only one held.
    EXPECT_EQ(Component->AllCombatControlTokens.Num(), 1);
    EXPECT_EQ(Component->GetCombatControlTokenByOwner(Enemies[0]), nullptr);
    EXPECT_EQ(Component->GetCombatControlTokenByOwner(Enemies[1]), nullptr);
    // Two tokens went to the pool and the new grant took one of them back out.
    EXPECT_EQ(Component->UnusedCombatControlTokens.Num(), 1);
}

TEST_F(CombatControlComponentTest, CooldownKeepsPowerInUseUntilItRunsOut)
{
    struct Case
    {
        float TokenCooldown;
        bool bUseCooldown;
        bool bCooling;
    };
    // A return starts a cooldown only if the component has a cooldown time and the caller asks for
    // it; the first two cases each lack one of these.
    for (const Case& Each : {Case{0.0f, true, false}, Case{0.4f, false, false}, Case{0.4f, true, true}})
    {
        SCOPED_TRACE(testing::Message() << Each.TokenCooldown << " " << Each.bUseCooldown);
        Component->TokenCooldown = Each.TokenCooldown;
        UCombatControlToken* Token = Request(0);
        ASSERT_NE(Token, nullptr);
        Token->Return(Each.bUseCooldown);
        // The token leaves the held list at once even when it cools down. Its power is then kept
        // in a separate list, which still counts as used.
        EXPECT_TRUE(Component->AllCombatControlTokens.IsEmpty());
        EXPECT_EQ(Component->InCooldownCombatControlTokenDataArray.Num(), Each.bCooling ? 1 : 0);
        EXPECT_EQ(Component->GetUsedPowerAmount(), Each.bCooling ? 1 : 0);
        // This is also a real request: in the cases without cooldown, enemy 1 now holds the token.
        EXPECT_EQ(Request(1) != nullptr, !Each.bCooling);
        if (Each.bCooling)
        {
            // 0.3 seconds are short of the 0.4 cooldown. The next 0.2 bring it to 0.5, a full tick
            // interval past the end, so the result does not hang on when the component last
            // ticked.
            TickSeconds(0.3);
            EXPECT_EQ(Request(1), nullptr);
            TickSeconds(0.2);
            EXPECT_EQ(Component->GetUsedPowerAmount(), 0);
            EXPECT_EQ(Request(1), Token); // the pool before a new object
        }
        // Enemy 1 is the holder by now in each case, so this hands everything back and the next
        // case starts with no token held.
        Component->GetCombatControlTokenByOwner(Enemies[1])->Return(false);
        // A token that is not held changes nothing.
        Component->ReturnCombatControlToken(Token, false);
        // Still one: returning the same token again must not pool it twice, or two enemies could
        // later be given the same object.
        EXPECT_EQ(Component->UnusedCombatControlTokens.Num(), 1);
    }
}

TEST_F(CombatControlComponentTest, ThePreventationDelayRefusesEverythingUntilItRunsDown)
{
    Component->SetCombatControlPreventationDelay(0.25f);
    EXPECT_EQ(Request(0), nullptr);
    // Asks for no power, with a high weight and force; the delay comes before all of these.
    EXPECT_EQ(Request(0, 0, 9, true), nullptr);
    EXPECT_FALSE(Component->CanRequestCombatControlToken(Enemies[0], 0, 9, true));
    TickSeconds(0.2);
    EXPECT_EQ(Request(0), nullptr);
    // 0.35 seconds in total, one tick interval more than the 0.25 delay.
    TickSeconds(0.15);
    // Compared exactly with zero: the countdown must stop there and not run below it. A negative
    // delay, as set further down, is brought to zero as well.
    EXPECT_EQ(Component->CombatControlPreventationDelay, 0.0f);
    EXPECT_NE(Request(0), nullptr);

    Component->SetCombatControlPreventationDelay(-3.0f);
    EXPECT_EQ(Component->CombatControlPreventationDelay, 0.0f);
}

TEST_F(CombatControlComponentTest, TokensOfGoneHoldersArePooledAtTheNextRequest)
{
    UCombatControlToken* Token = Request(0);
    ASSERT_NE(Token, nullptr);
    Enemies[0]->Destroy();
    EXPECT_FALSE(Token->IsValid());
    EXPECT_EQ(Component->GetUsedPowerAmount(), 1); // still held until validated
    // The query itself tidies up: it moves the token of the destroyed enemy to the pool before it
    // judges the power, so asking can change the component's lists.
    EXPECT_TRUE(Component->CanRequestCombatControlToken(Enemies[1], 1, 0, false));
    EXPECT_EQ(Component->UnusedCombatControlTokens.Num(), 1);
    EXPECT_EQ(Request(1), Token);
}

TEST_F(CombatControlComponentTest, TheTriggerBoxSetsThePlayersPowerOnEntryOnly)
{
    UWorld* World = Game.World();
    ACharacterPlayerBase* Player =
        World->SpawnActor<ACharacterPlayerBase>(FVector(-2000, 0, 100), FRotator::ZeroRotator);
    ASSERT_NE(Player, nullptr);
    // With movement off, the player stays where the test puts it and does not fall or drift out of
    // a box.
    Player->GetCharacterMovement()->DisableMovement();
    UCombatControlComponent* PlayerPower = Player->GetCombatControlComponent();
    ASSERT_NE(PlayerPower, nullptr);
    auto PlaceBox = [World](const FVector& Location, ECombatControlTriggerBoxType Type, int32 Power)
    {
        // Spawning is deferred so that type, power and size are in place before the box finishes
        // spawning.
        auto* Box = World->SpawnActorDeferred<ACombatControlTriggerBox>(
            ACombatControlTriggerBox::StaticClass(), FTransform(Location));
        Box->Type = Type;
        Box->Power = Power;
        // The extent is half the size, so the boxes cover -100 to 100 and 900 to 1100 along X. The
        // player's start at -2000 lies outside both.
        Cast<UBoxComponent>(Box->GetCollisionComponent())->SetBoxExtent(FVector(100.0));
        Box->FinishSpawning(FTransform(Location));
        return Box;
    };
    ACombatControlTriggerBox* Overwrite =
        PlaceBox(FVector(0, 0, 100), ECombatControlTriggerBoxType::Overwrite, 3);
    ACombatControlTriggerBox* Default =
        PlaceBox(FVector(1000, 0, 100), ECombatControlTriggerBoxType::Default, 7);

    // The power changes during the move itself; no frame is ticked before the check.
    Player->SetActorLocation(Overwrite->GetActorLocation());
    EXPECT_EQ(PlayerPower->TotalPower.Value, 3);
    Player->SetActorLocation(FVector(-2000, 0, 100));
    EXPECT_EQ(PlayerPower->TotalPower.Value, 3); // leaving changes nothing
    // This box carries a power of 7, but its type makes it use the configured default instead.
    Player->SetActorLocation(Default->GetActorLocation());
    EXPECT_EQ(PlayerPower->TotalPower.Value, UConfigGame::Get()->GetDefaultPlayerCombatControlPower());

    // Anything else walking in changes nothing.
    PlayerPower->TotalPower.Value = 5;
    AActor* Other = World->SpawnActor<AActor>();
    auto* Body = NewObject<UBoxComponent>(Other);
    Other->SetRootComponent(Body);
    // The Pawn profile and overlap events make this body behave like a walking character in
    // collision. What it lacks is being the player, so that must be what the box checks.
    Body->SetCollisionProfileName(FName(TEXT("Pawn")));
    Body->SetGenerateOverlapEvents(true);
    Body->RegisterComponent();
    Other->SetActorLocation(Overwrite->GetActorLocation());
    EXPECT_EQ(PlayerPower->TotalPower.Value, 5);
}
} // namespace
