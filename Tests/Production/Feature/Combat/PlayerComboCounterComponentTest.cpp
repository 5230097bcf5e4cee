#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/Combat/PlayerComboCounterConfig.h"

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
    void HandleChanged(float Bonus) { Log(FString::Printf(TEXT("Bonus %g"), Bonus)); }
    void HandleTimer(float Progress) { Log(FString::Printf(TEXT("Timer %.2f"), Progress)); }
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
        Owner = Game.World()->SpawnActor<AActor>();
        Combo = NewObject<UPlayerComboCounterComponent>(Owner);
        Combo->RegisterComponent();
        Config = NewObject<UPlayerComboCounterConfig>();
        Config->ComboTimeout = 1.0f;
        Config->ComboBonusTiers.Add(2, 1.5f);
        Config->ComboBonusTiers.Add(4, 2.0f);
        Combo->Config = Config;
        Listener = NewObject<UComboListener>();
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
    REFLECT_FUNCTION(Class, HandleChanged, {"Bonus"});
    REFLECT_FUNCTION(Class, HandleTimer, {"Progress"});
}

TEST(PlayerComboCounter, BonusIsTheTierOfTheLargestThresholdReached)
{
    TMap<int32, float> Tiers;
    Tiers.Add(5, 1.5f);
    Tiers.Add(3, 1.2f);
    const std::pair<int32, float> Cases[] = {{-1, 1.0f}, {0, 1.0f}, {1, 1.0f}, {2, 1.0f},
                                             {3, 1.2f},  {4, 1.2f}, {5, 1.5f}, {9, 1.5f}};
    for (const auto& [Count, Expected] : Cases)
    {
        EXPECT_EQ(UPlayerComboCounterComponent::FindComboBonusMultiplier(Tiers, Count), Expected) << Count;
    }
    EXPECT_EQ(UPlayerComboCounterComponent::FindComboBonusMultiplier(TMap<int32, float>(), 7), 1.0f);
}

TEST_F(PlayerComboCounterTest, EachKillRestartsTheTimerThenAnnouncesTheBonus)
{
    Combo->AddComboHit(30);
    Combo->AddComboHit(45);
    const TArray<FString> Expected = {TEXT("Timer 1.00"), TEXT("Bonus 1"), TEXT("Timer 1.00"),
                                      TEXT("Bonus 1.5")};
    EXPECT_EQ(Events().Events, Expected);
    EXPECT_EQ(Combo->GetState().Count, 2);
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
    EXPECT_NEAR(Combo->GetState().Remaining, 0.5f, 0.02f);
    EXPECT_EQ(LastEvent(TEXT("Bonus")), TEXT("Bonus 1.5"));

    Events().Reset();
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
    Game.AdvanceSeconds(0.8);
    EXPECT_EQ(Combo->GetState().Count, 2);
    Game.AdvanceSeconds(0.3);
    EXPECT_EQ(Combo->GetState().Count, 0);
}

TEST_F(PlayerComboCounterTest, WithoutConfigKillsCountButNeverTimeOut)
{
    Combo->Config = nullptr;
    Combo->AddComboHit(10);
    Combo->AddComboHit(10);
    const TArray<FString> Expected = {TEXT("Bonus 1"), TEXT("Bonus 1")};
    EXPECT_EQ(Events().Events, Expected);
    EXPECT_FALSE(Combo->IsComponentTickEnabled());
    Game.AdvanceSeconds(10.0);
    EXPECT_EQ(Combo->GetState().Count, 2);
}
