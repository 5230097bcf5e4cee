#include "GameUserSettings/Scalability.h"

#include "HAL/IConsoleManager.h"

#include <gtest/gtest.h>

namespace
{
// Restores the machine's performance indices.
class ScalabilityTest : public ::testing::Test
{
protected:
    void TearDown() override { Scalability::SetMachinePerfIndices(Scalability::FBenchmarkPerfIndices()); }
};

int32 GetConsoleInt(const TCHAR* Name)
{
    const IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name);
    return Variable ? Variable->GetInt() : INDEX_NONE;
}
} // namespace

TEST_F(ScalabilityTest, BenchmarkLevelCountsTheThresholdsTheScaledIndexPasses)
{
    struct FCase
    {
        float PerfIndex;
        float Multiplier;
        int32 ExpectedLevel;
    };
    const FCase Cases[] = {
        {100.0f, 0.1f, 0}, {18.0f, 1.0f, 0},  {18.5f, 1.0f, 1},   {42.5f, 1.0f, 2},
        {100.0f, 1.0f, 2}, {106.0f, 1.0f, 3}, {5000.0f, 1.0f, 3},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.PerfIndex << " x " << Case.Multiplier);
        Scalability::SetMachinePerfIndices({Case.PerfIndex, Case.PerfIndex});
        const Scalability::FQualityLevels Levels =
            Scalability::BenchmarkQualityLevels(10, Case.Multiplier, Case.Multiplier);
        EXPECT_EQ(Levels.GetSingleQualityLevel(), Case.ExpectedLevel);
    }
}

TEST_F(ScalabilityTest, SlowProcessorHoldsBackOnlyTheProcessorBoundGroups)
{
    Scalability::SetMachinePerfIndices({10.0f, 200.0f});
    const Scalability::FQualityLevels Levels = Scalability::BenchmarkQualityLevels();
    EXPECT_EQ(Levels.ViewDistanceQuality, 0);
    EXPECT_EQ(Levels.ShadowQuality, 0);
    EXPECT_EQ(Levels.EffectsQuality, 0);
    EXPECT_EQ(Levels.TextureQuality, 3);
    EXPECT_EQ(Levels.GetSingleQualityLevel(), -1);
}

TEST_F(ScalabilityTest, SingleLevelIsClampedToTheFiveLevels)
{
    Scalability::FQualityLevels Levels;
    Levels.SetFromSingleQualityLevel(9);
    EXPECT_EQ(Levels.GetSingleQualityLevel(), 4);
    Levels.SetFromSingleQualityLevel(-3);
    EXPECT_EQ(Levels.GetSingleQualityLevel(), 0);
}

TEST_F(ScalabilityTest, ApplyingSetsTheGroupVariablesAndTheEffectsQuality)
{
    Scalability::FQualityLevels Levels;
    Levels.SetFromSingleQualityLevel(1);
    Levels.EffectsQuality = 2;
    Scalability::ApplyQualityLevels(Levels);
    EXPECT_EQ(GetConsoleInt(TEXT("sg.ShadowQuality")), 1);
    EXPECT_EQ(GetConsoleInt(TEXT("sg.EffectsQuality")), 2);
    EXPECT_EQ(GetConsoleInt(TEXT("fx.Niagara.QualityLevel")), 2);
    EXPECT_EQ(Scalability::GetAppliedQualityLevels(), Levels);
}
