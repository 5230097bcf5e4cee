// The rules of the configuration's records: the token range and the ring radius by character types,
// and the cooldown multiplier of dynamic difficulty.
#include "Feature/GameCore/Types/ConfigGameTypes.h"

#include "Data/CurveFloat.h"
#include "GameplayTagContainer.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Tags of this test alone, defined natively so that it does not depend on the project's tags.
// Archer is a child of Ranged, which the exact-match case needs.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_ConfigTypesTest_Ranged, "ConfigTypesTest.Ranged");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_ConfigTypesTest_Ranged_Archer, "ConfigTypesTest.Ranged.Archer");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_ConfigTypesTest_Heavy, "ConfigTypesTest.Heavy");

FGameplayTagContainer Tags(std::initializer_list<FGameplayTag> List)
{
    FGameplayTagContainer Container;
    for (const FGameplayTag& Tag : List)
    {
        Container.AddTag(Tag);
    }
    return Container;
}
} // namespace

TEST(ConfigGameTypes, TheFirstOverrideWhoseTypesAreAllPresentExactlyGivesTheRangeAndTheRadius)
{
    FTokenRangeSetting Range;
    FCrowdPositioningSetting Crowd;
    // Override1 asks for both tags and stands ahead of Override2, which asks for one. A character
    // with both tags fits both; in the opposite order it would get 700 and not 900.
    const FGameplayTagContainer Override1 = Tags({TAG_ConfigTypesTest_Ranged, TAG_ConfigTypesTest_Heavy});
    const FGameplayTagContainer Override2 = Tags({TAG_ConfigTypesTest_Ranged});
    Range.TokenRangeOverrides.Add({Override1, 900.0f});
    Range.TokenRangeOverrides.Add({Override2, 700.0f});
    Crowd.RingRadiusOverrides.Add({Override1, 1100.0f});
    Crowd.RingRadiusOverrides.Add({Override2, 1000.0f});
    struct Case
    {
        const char* Name;
        FGameplayTagContainer Types;
        float Range;
        float Radius;
    };
    // The 500 and 800 of the last two cases are set nowhere here: they are the default values of
    // the two records.
    const Case Cases[] = {
        {"both tags: the first override", Tags({TAG_ConfigTypesTest_Heavy, TAG_ConfigTypesTest_Ranged}),
         900.f, 1100.f},
        {"one tag: the second", Tags({TAG_ConfigTypesTest_Ranged}), 700.f, 1000.f},
        {"a child tag does not match its parent", Tags({TAG_ConfigTypesTest_Ranged_Archer}), 500.f, 800.f},
        {"no tags: the defaults", Tags({}), 500.f, 800.f},
    };
    for (const Case& Each : Cases)
    {
        // Both records were given the same tag sets, so one table serves both lookups.
        EXPECT_FLOAT_EQ(Range.GetTokenRange(Each.Types), Each.Range) << Each.Name;
        EXPECT_FLOAT_EQ(Crowd.GetRingRadius(Each.Types), Each.Radius) << Each.Name;
    }
    // Put in front of the others because the first match wins. An empty set is contained in every
    // set of tags, so from here on this entry decides for all characters.
    Range.TokenRangeOverrides.Insert({FGameplayTagContainer(), 300.0f}, 0);
    EXPECT_FLOAT_EQ(Range.GetTokenRange(Tags({})), 300.0f) << "an override without types fits everyone";
}

TEST(ConfigGameTypes, TheCooldownMultiplierFollowsTheLineOrTheCurve)
{
    // Supplies the log in which the last check counts messages.
    FEngineTestFixture Game;
    FDynamicDifficultySetting Setting;
    // While switched off the multiplier is 1 even at zero health, where the line would give 1.5.
    EXPECT_FLOAT_EQ(Setting.GetCooldownMultiplier(0.0f), 1.0f) << "off";
    Setting.bEnabled = true;
    struct Case
    {
        float Health;
        float Expected;
    };
    // The line is 1.5 minus health, with health held between 0 and 1: full health gives 0.5 and
    // none gives 1.5. Health of -1 counts as 0, and 2 counts as 1.
    for (const Case& Each :
         {Case{1.0f, 0.5f}, Case{0.5f, 1.0f}, Case{0.0f, 1.5f}, Case{-1.0f, 1.5f}, Case{2.0f, 0.5f}})
    {
        EXPECT_FLOAT_EQ(Setting.GetCooldownMultiplier(Each.Health), Each.Expected) << Each.Health;
    }

    UCurveFloat* Curve = NewObject<UCurveFloat>(GetTransientPackage(), FName(TEXT("ConfigTypesTestCurve")));
    // The key of 20 lies above the limit on purpose, so that the result of 10 can only come from
    // the clamp.
    Curve->FloatCurve.AddKey(0.0f, 20.0f);
    Curve->FloatCurve.AddKey(1.0f, 2.0f);
    FDynamicDifficultySetting WithCurve;
    WithCurve.bEnabled = true;
    WithCurve.MultiplierByHealthCurve = Curve;
    EXPECT_FLOAT_EQ(WithCurve.GetCooldownMultiplier(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(WithCurve.GetCooldownMultiplier(0.0f), 10.0f) << "clamped to 10";
    // The setting still refers to this curve object, which now has no keys. At full health the
    // line gives 1.5 - 1 = 0.5.
    Curve->FloatCurve.Reset();
    EXPECT_FLOAT_EQ(WithCurve.GetCooldownMultiplier(1.0f), 0.5f) << "a curve without keys gives the line";

    FDynamicDifficultySetting Missing;
    Missing.bEnabled = true;
    // A path to an asset that does not exist. Both calls below get the neutral 1.0, and the second
    // must not try the load and log again.
    Missing.MultiplierByHealthCurve = FSoftObjectPath(TEXT("/Game/Missing/Curve.Curve"));
    EXPECT_FLOAT_EQ(Missing.GetCooldownMultiplier(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(Missing.GetCooldownMultiplier(0.5f), 1.0f);
    EXPECT_EQ(Game.Log().Count(TEXT("does not load")), 1) << "the load is tried once";
    Curve->MarkAsGarbage();
}
