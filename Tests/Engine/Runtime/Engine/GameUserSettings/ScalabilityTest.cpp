/*
 * Checks how machine performance indices turn into quality levels, how a set of levels reaches the
 * console variables, and how values typed at the console are refused or clamped. The benchmark
 * tests set the global indices first and then ask for levels, so the fixture puts default indices
 * back after each test. Results are read through the single level, which is a real level only when
 * the groups agree, or through the console variables.
 */
#include "GameUserSettings/Scalability.h"

#include "HAL/IConsoleManager.h"
#include "Logging/LogCapture.h"
#include "Misc/OutputDevice.h"

#include <gtest/gtest.h>

namespace
{
// Restores the machine's performance indices.
class ScalabilityTest : public ::testing::Test
{
protected:
    // The indices are global, so those of one test would feed the next benchmark. gtest runs this
    // after a failed assertion too.
    void TearDown() override { Scalability::SetMachinePerfIndices(Scalability::FBenchmarkPerfIndices()); }
};

// Puts a console variable back to its value and set-by priority of before the test.
class FScopedConsoleVariable
{
public:
    // Name must belong to a registered variable, as its flags and text are read at once. Members
    // are initialised in the order of their declaration, so Variable has to stay declared before
    // the other two.
    explicit FScopedConsoleVariable(const TCHAR* Name)
        : Variable(IConsoleManager::Get().FindConsoleVariable(Name)), Flags(Variable->GetFlags()),
          Value(Variable->GetString())
    {
    }
    ~FScopedConsoleVariable()
    {
        // A set with a lower priority than the one the variable holds is ignored, so the priority
        // bits left by the console are cleared before the saved value goes back with its saved
        // priority.
        Variable->SetFlags(static_cast<EConsoleVariableFlags>(Flags & ~ECVF_SetByMask));
        Variable->Set(*Value, static_cast<EConsoleVariableFlags>(Flags & ECVF_SetByMask));
    }

private:
    IConsoleVariable* Variable;
    EConsoleVariableFlags Flags;
    // Kept as text, so that one guard serves integer and float variables alike.
    FString Value;
};

int32 GetConsoleInt(const TCHAR* Name)
{
    // An unregistered name yields INDEX_NONE, which is -1 and equals no expected level, so the
    // comparison fails instead of the lookup crashing.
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
    // The first threshold lies between 18.0, still level 0, and 18.5, already level 1; the third
    // lies between 100 and 106. An index of 100 scaled by 0.1 counts as 10 and passes none, and
    // 5000 shows that the benchmark stops at level 3.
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
    // The first index is the processor's, the second the graphics card's. 10 passes no threshold,
    // so the groups bound to the processor stay at 0, while textures follow the 200 up to 3.
    Scalability::SetMachinePerfIndices({10.0f, 200.0f});
    const Scalability::FQualityLevels Levels = Scalability::BenchmarkQualityLevels();
    EXPECT_EQ(Levels.ViewDistanceQuality, 0);
    EXPECT_EQ(Levels.ShadowQuality, 0);
    EXPECT_EQ(Levels.EffectsQuality, 0);
    EXPECT_EQ(Levels.TextureQuality, 3);
    // Groups at 0 and 3 share no level, which reads as -1.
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
    // One group differs from the rest, so a mix-up between groups would show; the Niagara variable
    // has to follow this 2 and not the common 1.
    Levels.EffectsQuality = 2;
    Scalability::ApplyQualityLevels(Levels);
    EXPECT_EQ(GetConsoleInt(TEXT("sg.ShadowQuality")), 1);
    EXPECT_EQ(GetConsoleInt(TEXT("sg.EffectsQuality")), 2);
    EXPECT_EQ(GetConsoleInt(TEXT("fx.Niagara.QualityLevel")), 2);
    EXPECT_EQ(Scalability::GetAppliedQualityLevels(), Levels);
}

// Typed at the console: a group level that does not fit is refused, one outside 0 to 4 (or the
// resolution outside 10 to 100) is clamped into it.
TEST_F(ScalabilityTest, ConsoleSetsOfTheGroupsAreCheckedAndClamped)
{
    // Typed values carry the console's priority, so each variable named in the table gets a guard
    // of its own.
    FScopedConsoleVariable Shadows(TEXT("sg.ShadowQuality"));
    FScopedConsoleVariable Resolution(TEXT("sg.ResolutionQuality"));
    FScopedConsoleVariable Effects(TEXT("fx.Niagara.QualityLevel"));
    FScopedConsoleVariable ScreenPercentage(TEXT("r.ScreenPercentage"));
    FScopedConsoleVariable AntiAliasing(TEXT("r.AntiAliasingMethod"));
    FScopedLogCapture Log;
    FStringOutputDevice Output;
    struct FCase
    {
        const char* Line;
        const TCHAR* Name;
        float Expected;
    };
    // The rows depend on their order: the first sets 2, and the next three (too large a number,
    // letters, nan) must leave that 2 in place. A number that can be read is clamped instead, so
    // -7 gives 0 and 12 gives 4.
    const FCase Cases[] = {
        {"sg.ShadowQuality 2", TEXT("sg.ShadowQuality"), 2.0f},
        {"sg.ShadowQuality 99999999999999", TEXT("sg.ShadowQuality"), 2.0f},
        {"sg.ShadowQuality abc", TEXT("sg.ShadowQuality"), 2.0f},
        {"sg.ShadowQuality nan", TEXT("sg.ShadowQuality"), 2.0f},
        {"sg.ShadowQuality -7", TEXT("sg.ShadowQuality"), 0.0f},
        {"sg.ShadowQuality 12", TEXT("sg.ShadowQuality"), 4.0f},
        {"sg.ResolutionQuality 5", TEXT("sg.ResolutionQuality"), 10.0f},
        {"sg.ResolutionQuality 250", TEXT("sg.ResolutionQuality"), 100.0f},
        {"fx.Niagara.QualityLevel 9", TEXT("fx.Niagara.QualityLevel"), 4.0f},
        // The renderer's variables that game settings and the upscalers set.
        {"r.ScreenPercentage 1e20", TEXT("r.ScreenPercentage"), 400.0f},
        {"r.ScreenPercentage 0", TEXT("r.ScreenPercentage"), 10.0f},
        {"r.ScreenPercentage -50", TEXT("r.ScreenPercentage"), 10.0f},
        {"r.ScreenPercentage 66.7", TEXT("r.ScreenPercentage"), 66.7f},
        {"r.AntiAliasingMethod -1", TEXT("r.AntiAliasingMethod"), 0.0f},
        {"r.AntiAliasingMethod 9", TEXT("r.AntiAliasingMethod"), 4.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        // The input counts as handled even when the value is refused, so only the variable's value
        // tells the two outcomes apart.
        EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(Case.Line, Output, nullptr));
        EXPECT_FLOAT_EQ(IConsoleManager::Get().FindConsoleVariable(Case.Name)->GetFloat(), Case.Expected);
    }
    EXPECT_TRUE(Log.Contains(
        "The console variable 'r.ScreenPercentage' takes values in [10, 400]: \"1e20\" was clamped to 400"))
        << *Log.Text();
}
