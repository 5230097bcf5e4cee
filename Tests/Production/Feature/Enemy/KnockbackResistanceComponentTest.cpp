/*
 * Checks the time window in which an enemy resists knock-downs after one has gone through.
 * TryConsume returns false for a knock-down that goes through, and that call opens a window if the
 * rank's cooldown is above zero; inside the window it returns true. The fixture puts its own
 * cooldowns into the shared config object and puts the saved ones back afterwards. The begin and
 * end notices go to the event log, so the tests can compare their number and order.
 */
#include "Feature/Enemy/KnockbackResistanceComponent.h"

#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class AKnockbackTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AKnockbackTestEnemy, ACharacterAIBase)
};

// The content class of the test enemy: the window notices go to the test's event log.
UClass* ScriptedEnemyClass()
{
    // Built on the first call and kept for the process, so the tests share one class and its name
    // is used for one build only.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(AKnockbackTestEnemy::StaticClass(), TEXT("BP_KnockbackTestEnemy_C"));
        // The %g format drops trailing zeros, so a duration of 2.0 is logged as "Begin(2)".
        Builder.Override(TEXT("OnKnockdownResistanceBegin"), [](ACharacterAIBase*, float Duration)
                         { FTestScope::Get().Events().Add(FString::Printf(TEXT("Begin(%g)"), Duration)); });
        Builder.Override(TEXT("OnKnockdownResistanceEnd"),
                         [](ACharacterAIBase*) { FTestScope::Get().Events().Add(TEXT("End")); });
        return Builder.Finish();
    }();
    return Class;
}

// An enemy with a resistance component; the cooldowns: General 2 s, Boss 8 s, Elite 0 (none).
class KnockbackResistanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Config = GetMutableDefault<UConfigGame>();
        // GetMutableDefault hands out the one default object of the class, so a change would
        // outlive the test unless the old values were kept for TearDown.
        SavedCooldowns = Config->KnockdownResistanceCooldowns;
        // Captain has no entry here; the rank test relies on that to see the four-second fallback.
        Config->KnockdownResistanceCooldowns = {
            {EEnemyRank::General, 2.0f}, {EEnemyRank::Boss, 8.0f}, {EEnemyRank::Elite, 0.0f}};
        Enemy = Cast<ACharacterAIBase>(Game.World()->SpawnActor(ScriptedEnemyClass()));
        ASSERT_NE(Enemy, nullptr);
        // The component is added to an enemy that has already been spawned, so it has to be
        // registered by hand.
        Resistance = NewObject<UKnockbackResistanceComponent>(Enemy);
        Resistance->RegisterComponent();
    }
    void TearDown() override { Config->KnockdownResistanceCooldowns = SavedCooldowns; }

    // The component gives the end of the window in world time, so tests subtract this to get the
    // time that is left.
    float Now() const { return float(Game.World()->GetTimeSeconds()); }
    FString Events() { return Game.Events().Join(); }

    FEngineTestFixture Game;
    UConfigGame* Config = nullptr;
    TMap<EEnemyRank, float> SavedCooldowns;
    ACharacterAIBase* Enemy = nullptr;
    UKnockbackResistanceComponent* Resistance = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AKnockbackTestEnemy, "/Script/ProductionTests") {}

TEST_F(KnockbackResistanceTest, AKnockDownOpensTheWindowTheNextIsResistedUntilItEnds)
{
    EXPECT_FALSE(Resistance->TryConsume()) << "the first knock-down goes through";
    EXPECT_TRUE(Resistance->IsResistanceActive());
    EXPECT_FLOAT_EQ(Resistance->GetResistanceEndTime() - Now(), 2.0f);
    Game.AdvanceSeconds(1.0);
    EXPECT_TRUE(Resistance->TryConsume()) << "inside the window";
    EXPECT_EQ(Events(), TEXT("Begin(2)"));

    // This is 2.1 s after the window opened. The knock-down resisted at 1.0 s did not extend it,
    // or it would still be open until 3.0 s.
    Game.AdvanceSeconds(1.1);
    EXPECT_FALSE(Resistance->IsResistanceActive());
    // An end time of zero stands for no window.
    EXPECT_FLOAT_EQ(Resistance->GetResistanceEndTime(), 0.0f);
    EXPECT_EQ(Events(), TEXT("Begin(2), End"));

    EXPECT_FALSE(Resistance->TryConsume()) << "after the window a new one opens";
    EXPECT_TRUE(Resistance->IsResistanceActive());
    EXPECT_EQ(Events(), TEXT("Begin(2), End, Begin(2)"));
}

TEST_F(KnockbackResistanceTest, TheWindowLastsTheCooldownOfTheRankAndFourSecondsWithoutAnEntry)
{
    struct Case
    {
        EEnemyRank Rank;
        bool bOpens;
        float Duration;
    };
    const Case Cases[] = {
        {EEnemyRank::General, true, 2.0f},
        {EEnemyRank::Captain, true, 4.0f},
        {EEnemyRank::Boss, true, 8.0f},
        {EEnemyRank::Elite, false, 0.0f},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(int32(C.Rank));
        // No time passes between the cases, so the window of the rank before would still be open.
        // Without the reset, Captain's first knock-down would be resisted by General's window.
        Resistance->ResetResistance();
        Enemy->EnemyRank = C.Rank;
        EXPECT_FALSE(Resistance->TryConsume());
        EXPECT_EQ(Resistance->IsResistanceActive(), C.bOpens);
        if (C.bOpens)
        {
            EXPECT_FLOAT_EQ(Resistance->GetResistanceEndTime() - Now(), C.Duration);
        }
        // Elite's cooldown of 0 opens no window, so its second knock-down goes through like the
        // first.
        EXPECT_EQ(Resistance->TryConsume(), C.bOpens) << "a second knock-down is resisted only in a window";
    }
}

TEST_F(KnockbackResistanceTest, GoingBackToThePoolEndsTheWindowAndItsTimer)
{
    EXPECT_FALSE(Resistance->TryConsume());
    // The broadcast closes the window at once and logs its "End", long before the 2 s are up.
    Enemy->OnPoolEndEventDelegate.Broadcast();
    EXPECT_FALSE(Resistance->IsResistanceActive());
    EXPECT_FLOAT_EQ(Resistance->GetResistanceEndTime(), 0.0f);
    // 3 s is longer than the 2 s window, so a timer still running would have fired by now and
    // logged a second "End".
    Game.AdvanceSeconds(3.0);
    EXPECT_EQ(Events(), TEXT("Begin(2), End")) << "the timer does not end the window a second time";
    EXPECT_FALSE(Resistance->TryConsume());
}
