/*
 * Tests the combo counter at two levels. The first fixture puts the component on a plain actor and
 * drives it with direct kills, to check count, timeout and bonus tiers; the second spawns a real
 * player and broadcasts its damage, death and revive events, to check what keeps or breaks a
 * combo. The listeners of both write into one event log, so tests can compare the exact order of
 * timer, bonus and combo events. Time moves only when a test advances it.
 */
#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/Combat/PlayerComboCounterConfig.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Writes the combo's events to the test's event log.
class UComboListener : public UObject
{
    DECLARE_CLASS(UComboListener, UObject)
public:
    // "%g" drops trailing zeros, so a bonus of 1.0 is logged as "Bonus 1" and 1.5 as "Bonus 1.5".
    void HandleChanged(float Bonus) { Log(FString::Printf(TEXT("Bonus %g"), Bonus)); }
    // Rounded to two decimals, so a remainder below 0.005 is logged as "Timer 0.00".
    void HandleTimer(float Progress) { Log(FString::Printf(TEXT("Timer %.2f"), Progress)); }
    // Static, so that the combo event's lambda in the second fixture can write to the same log
    // without a listener object.
    static void Log(const FString& Event) { FTestScope::Get().Events().Add(Event); }
};

// A player stand-in carrying a combo counter whose config times out after one second and gives
// 1.5 from two kills and 2 from four.
class PlayerComboCounterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // A plain actor has none of the player's combat events, so the combo changes only through
        // the test's own calls and the passing of time.
        Owner = Game.World()->SpawnActor<AActor>();
        Combo = NewObject<UPlayerComboCounterComponent>(Owner);
        Combo->RegisterComponent();
        Config = NewObject<UPlayerComboCounterConfig>();
        Config->ComboTimeout = 1.0f;
        Config->ComboBonusTiers.Add(2, 1.5f);
        Config->ComboBonusTiers.Add(4, 2.0f);
        // The config is given after the component is registered, so the component must look at
        // this field when a kill arrives and not only at registration.
        Combo->Config = Config;
        Listener = NewObject<UComboListener>();
        // Both events go to one listener and one log, which makes their order visible to the
        // tests.
        Combo->OnComboCounterChanged.AddDynamic(Listener, &UComboListener::HandleChanged);
        Combo->OnComboCounterTimerChanged.AddDynamic(Listener, &UComboListener::HandleTimer);
    }
    void TearDown() override
    {
        Owner->Destroy();
        Config->MarkAsGarbage();
        Listener->MarkAsGarbage();
    }
    FEventLog& Events() { return Game.Events(); }
    // Answers the newest event that the prefix matches, or an empty string when there is none, so
    // a comparison fails plainly instead of reading past the list.
    FString LastEvent(const TCHAR* Prefix)
    {
        const TArray<FString> Matching = Events().Filter(Prefix);
        return Matching.Num() > 0 ? Matching.Last() : FString();
    }

    FEngineTestFixture Game;
    AActor* Owner = nullptr;
    UPlayerComboCounterComponent* Combo = nullptr;
    UPlayerComboCounterConfig* Config = nullptr;
    UComboListener* Listener = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UComboListener, "/Script/ProductionTests")
{
    // The handlers are bound through dynamic delegates, which need them as reflected functions.
    REFLECT_FUNCTION(Class, HandleChanged, {"Bonus"});
    REFLECT_FUNCTION(Class, HandleTimer, {"Progress"});
}

TEST(PlayerComboCounter, BonusIsTheTierOfTheLargestThresholdReached)
{
    TMap<int32, float> Tiers;
    // The higher threshold is added first on purpose. A search that simply kept the last match in
    // insertion order would give 1.2 for a count of 9 instead of 1.5.
    Tiers.Add(5, 1.5f);
    Tiers.Add(3, 1.2f);
    // A threshold counts from its exact value: 2 is below both tiers and gives 1, 3 and 4 give
    // 1.2, and from 5 on the bonus is 1.5. Zero and negative counts fall back to 1.
    const std::pair<int32, float> Cases[] = {{-1, 1.0f}, {0, 1.0f}, {1, 1.0f}, {2, 1.0f},
                                             {3, 1.2f},  {4, 1.2f}, {5, 1.5f}, {9, 1.5f}};
    for (const auto& [Count, Expected] : Cases)
    {
        EXPECT_EQ(UPlayerComboCounterComponent::FindComboBonusMultiplier(Tiers, Count), Expected) << Count;
    }
    // Without tiers the multiplier is 1, so damage scaled by it stays unchanged.
    EXPECT_EQ(UPlayerComboCounterComponent::FindComboBonusMultiplier(TMap<int32, float>(), 7), 1.0f);
}

TEST_F(PlayerComboCounterTest, EachKillRestartsTheTimerThenAnnouncesTheBonus)
{
    Combo->AddComboHit(30);
    Combo->AddComboHit(45);
    // The first kill makes the count 1, below the tier at 2, so the bonus is announced as 1
    // although it did not change. The second reaches the tier and gives 1.5.
    const TArray<FString> Expected = {TEXT("Timer 1.00"), TEXT("Bonus 1"), TEXT("Timer 1.00"),
                                      TEXT("Bonus 1.5")};
    EXPECT_EQ(Events().Events, Expected);
    EXPECT_EQ(Combo->GetState().Count, 2);
    // The value of the latest kill is kept, not the sum of 75.
    EXPECT_EQ(Combo->GetLastComboValue(), 45);
    EXPECT_EQ(Combo->GetComboBonusMultiplier(), 1.5f);
    EXPECT_TRUE(Combo->IsComponentTickEnabled());
}

TEST_F(PlayerComboCounterTest, ComboEndsWhenItsTimeoutRunsOutWithoutAKill)
{
    Combo->AddComboHit(10);
    Combo->AddComboHit(10);
    Game.AdvanceSeconds(0.5);
    EXPECT_EQ(Combo->GetState().Count, 2);
    // The tolerance leaves room for time being advanced in frames instead of one exact step.
    EXPECT_NEAR(Combo->GetState().TimeLeft, 0.5f, 0.02f);
    EXPECT_EQ(LastEvent(TEXT("Bonus")), TEXT("Bonus 1.5"));

    // Cleared so that the tail checked below belongs to this second advance.
    Events().Reset();
    // 0.5 and 0.6 seconds make 1.1, just past the one-second timeout.
    Game.AdvanceSeconds(0.6);
    EXPECT_EQ(Combo->GetState().Count, 0);
    EXPECT_FALSE(Combo->IsComponentTickEnabled());
    // The last progress report before the end is below one frame's share; then the end.
    const TArray<FString> Tail = {Events().Events[Events().Num() - 2], Events().Events.Last()};
    const TArray<FString> Expected = {TEXT("Timer 0.00"), TEXT("Bonus 1")};
    EXPECT_EQ(Tail, Expected);
    EXPECT_EQ(Combo->GetComboBonusMultiplier(), 1.0f);
}

TEST_F(PlayerComboCounterTest, AKillBeforeTheTimeoutKeepsTheComboAlive)
{
    Combo->AddComboHit(10);
    Game.AdvanceSeconds(0.8);
    Combo->AddComboHit(10);
    // 1.6 seconds have passed since the first kill, but the second one at 0.8 set the timer back
    // to 1.0, so about 0.2 is left. The next 0.3 seconds use that up and end the combo.
    Game.AdvanceSeconds(0.8);
    EXPECT_EQ(Combo->GetState().Count, 2);
    Game.AdvanceSeconds(0.3);
    EXPECT_EQ(Combo->GetState().Count, 0);
}

TEST_F(PlayerComboCounterTest, WithoutConfigKillsCountButNeverTimeOut)
{
    // With no config there is no timeout to count down: no timer event is sent, the tick stays off
    // and ten seconds change nothing. The bonus is still announced, as 1.
    Combo->Config = nullptr;
    Combo->AddComboHit(10);
    Combo->AddComboHit(10);
    const TArray<FString> Expected = {TEXT("Bonus 1"), TEXT("Bonus 1")};
    EXPECT_EQ(Events().Events, Expected);
    EXPECT_FALSE(Combo->IsComponentTickEnabled());
    Game.AdvanceSeconds(10.0);
    EXPECT_EQ(Combo->GetState().Count, 2);
}

namespace
{
// Sets just the two fields that the classification is tested on and leaves the others at their
// defaults.
DamageResult ResultOf(EDamageResolve Resolve, bool bIsQiDrain = false)
{
    DamageResult Result;
    Result.Resolve = Resolve;
    Result.bIsQiDrain = bIsQiDrain;
    return Result;
}

const TCHAR* KindName(EComboEventKind Kind)
{
    switch (Kind)
    {
    case EComboEventKind::Continue:
        return TEXT("Continue");
    case EComboEventKind::Break:
        return TEXT("Break");
    // Covers the None kind and anything unexpected, so the function always returns a name.
    default:
        return TEXT("None");
    }
}

// The player's own combo counter, bound at begin play, with a one-second timeout.
class PlayerComboEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // The component comes with the player here, so its bindings to the player's events are the
        // real ones and not set up by the test.
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Combo = Player->ComboCounterComponent;
        ASSERT_NE(Combo, nullptr);
        Config = NewObject<UPlayerComboCounterConfig>();
        // No bonus tiers are added, so the bonus stays 1 and the tests can look at the count and
        // the timer alone.
        Config->ComboTimeout = 1.0f;
        Combo->Config = Config;
        Combo->OnComboEvent.AddLambda([](EComboEventKind Kind)
                                      { UComboListener::Log(FString(TEXT("Event ")) + KindName(Kind)); });
        Listener = NewObject<UComboListener>();
        Combo->OnComboCounterChanged.AddDynamic(Listener, &UComboListener::HandleChanged);
        Combo->OnComboCounterTimerChanged.AddDynamic(Listener, &UComboListener::HandleTimer);
    }
    void TearDown() override
    {
        Player->Destroy();
        Config->MarkAsGarbage();
        Listener->MarkAsGarbage();
    }
    // Announces a hit on the player with the given outcome. It broadcasts the event directly, so
    // the result is exactly the one asked for and no damage calculation takes part.
    void Take(EDamageResolve Resolve)
    {
        Player->OnEventCharacterTakeDamage.Broadcast(FHitResult(), DamageProperty(), ResultOf(Resolve));
    }
    FEventLog& Events() { return Game.Events(); }

    FEngineTestFixture Game;
    ACharacterPlayerBase* Player = nullptr;
    UPlayerComboCounterComponent* Combo = nullptr;
    UPlayerComboCounterConfig* Config = nullptr;
    UComboListener* Listener = nullptr;
};
} // namespace

TEST(PlayerComboCounter, DealtAndTakenHitsAreClassified)
{
    using K = EComboEventKind;
    using R = EDamageResolve;
    struct Case
    {
        R Resolve;
        bool bIsQiDrain;
        K Dealt;
        K Taken;
    };
    // Each outcome is judged twice, once as dealt by the player and once as taken. A plain hit
    // continues the combo when dealt and breaks it when taken, while a parry does nothing for the
    // one who deals the blow and continues the combo of the one who parries. The last row shows
    // that a qi drain turns even a dealt miss into a continue.
    const Case Cases[] = {
        {R::Hit, false, K::Continue, K::Break},
        {R::GuardBreak, false, K::Continue, K::Break},
        {R::Blocked, false, K::Continue, K::None},
        {R::FinishMove, false, K::Continue, K::None},
        {R::ShieldBreak, false, K::Continue, K::None},
        {R::ShieldBlocked, false, K::Continue, K::None},
        {R::GuardBreakRebound, false, K::Continue, K::None},
        {R::PoiseBreak, false, K::Continue, K::None},
        {R::Deflected, false, K::None, K::Continue},
        {R::DodgePerfect, false, K::None, K::Continue},
        {R::Parried, false, K::None, K::Continue},
        {R::Miss, false, K::None, K::None},
        {R::ShieldDeflected, false, K::None, K::None},
        {R::Miss, true, K::Continue, K::None},
    };
    for (const Case& C : Cases)
    {
        const DamageResult Result = ResultOf(C.Resolve, C.bIsQiDrain);
        // The enum value and the drain flag are printed on failure, because the loop alone would
        // not tell which row was wrong.
        EXPECT_EQ(UPlayerComboCounterComponent::ClassifyDealtHit(Result), C.Dealt)
            << int(C.Resolve) << " qi drain " << C.bIsQiDrain;
        EXPECT_EQ(UPlayerComboCounterComponent::ClassifyTakenHit(Result), C.Taken)
            << int(C.Resolve) << " qi drain " << C.bIsQiDrain;
    }
}

TEST_F(PlayerComboEventsTest, APerfectDodgeRefreshesTheTimerWithoutCounting)
{
    Combo->AddComboHit(10);
    // About 0.4 seconds are left when the dodge comes. It sets the timer back to 1.0, so after
    // another 0.6 seconds the combo still runs, though 1.2 seconds have passed since the kill.
    Game.AdvanceSeconds(0.6);
    Events().Reset();
    Take(EDamageResolve::DodgePerfect);
    // No "Bonus" follows, unlike after a kill, because the count did not change.
    const TArray<FString> Expected = {TEXT("Event Continue"), TEXT("Timer 1.00")};
    EXPECT_EQ(Events().Events, Expected);
    EXPECT_EQ(Combo->GetState().Count, 1);
    EXPECT_FLOAT_EQ(Combo->GetState().TimeLeft, 1.0f);
    Game.AdvanceSeconds(0.6);
    EXPECT_EQ(Combo->GetState().Count, 1) << "the refreshed timer outlasts the first timeout";
}

TEST_F(PlayerComboEventsTest, AHitTakenBreaksTheComboAndABlockedOneDoesNothing)
{
    Combo->AddComboHit(10);
    Combo->AddComboHit(10);
    Events().Reset();
    Take(EDamageResolve::Blocked);
    EXPECT_TRUE(Events().Events.IsEmpty());
    EXPECT_EQ(Combo->GetState().Count, 2);

    Take(EDamageResolve::Hit);
    // The order is part of the contract: the break is announced first, then the timer drops to
    // zero, and the bonus falls back to 1 last.
    const TArray<FString> Expected = {TEXT("Event Break"), TEXT("Timer 0.00"), TEXT("Bonus 1")};
    EXPECT_EQ(Events().Events, Expected);
    EXPECT_EQ(Combo->GetState().Count, 0);
    EXPECT_FALSE(Combo->IsComponentTickEnabled());

    // Without a running combo a break is still announced, and a continue changes nothing.
    Events().Reset();
    Take(EDamageResolve::GuardBreak);
    Take(EDamageResolve::Parried);
    const TArray<FString> Idle = {TEXT("Event Break"), TEXT("Event Continue")};
    EXPECT_EQ(Events().Events, Idle);
}

TEST_F(PlayerComboEventsTest, ALandedHitKeepsTheComboAliveAndDeathOrReviveBreaksIt)
{
    Combo->AddComboHit(10);
    Game.AdvanceSeconds(0.8);
    // Sends the outcome of a hit dealt by the player. It refreshes the timer after 0.8 seconds, so
    // the combo lives through 1.6 seconds in all, and the count stays 1 because a landed hit is
    // not a kill.
    Player->OnEventDamageResult.Broadcast(ResultOf(EDamageResolve::Hit));
    Game.AdvanceSeconds(0.8);
    EXPECT_EQ(Combo->GetState().Count, 1);

    Player->ReviveComp->ReviveClaimedEvent.Broadcast();
    EXPECT_EQ(Combo->GetState().Count, 0) << "a revive breaks the combo";

    // The revive left the count at 0, so a new kill is needed for the death to have something to
    // break.
    Combo->AddComboHit(10);
    Player->OnDeadInCombatStarted.Broadcast();
    EXPECT_EQ(Combo->GetState().Count, 0) << "dying in combat breaks the combo";
}

TEST_F(PlayerComboEventsTest, EndPlayUnbindsEverything)
{
    Combo->AddComboHit(10);
    Events().Reset();
    // Called directly, so the player is still there and can go on broadcasting the events that the
    // component should no longer hear.
    Combo->EndPlay(EEndPlayReason::Destroyed);
    // The lambda bound in SetUp is gone as well, so the component lets go of its own listeners and
    // not just of the player's events.
    EXPECT_FALSE(Combo->OnComboEvent.IsBound());
    Take(EDamageResolve::Hit);
    Player->OnDeadInCombatStarted.Broadcast();
    Player->ReviveComp->ReviveClaimedEvent.Broadcast();
    // The count is still 1, so ending play does not itself break the combo, and nothing was
    // announced.
    EXPECT_EQ(Combo->GetState().Count, 1);
    EXPECT_TRUE(Events().Events.IsEmpty());
}

TEST(PlayerComboCounter, OnACharacterThatIsNotThePlayerHitsDoNotReachTheCombo)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    // This base character sends the same take-damage event, so the missing reaction is due to the
    // kind of owner and not to a missing event.
    ACharacterBase* Character = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_NE(Character, nullptr);
    auto* Combo = NewObject<UPlayerComboCounterComponent>(Character);
    Combo->RegisterComponent();
    // Checked because the component binds at begin play. Had that not happened yet, the hit would
    // be ignored for the wrong reason.
    ASSERT_TRUE(Combo->HasBegunPlay());
    Combo->AddComboHit(10);
    Character->OnEventCharacterTakeDamage.Broadcast(FHitResult(), DamageProperty(),
                                                    ResultOf(EDamageResolve::Hit));
    // A taken hit would have broken the player's combo and set this to 0.
    EXPECT_EQ(Combo->GetState().Count, 1);
    Character->Destroy();
}
