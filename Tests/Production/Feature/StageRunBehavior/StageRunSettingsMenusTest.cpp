// The stage run's menu classes in its settings: a class of the right kind is answered, one of
// another kind reads as none with a log line naming the setting, and the charm pick falls back to
// the roguelike run's reward-choice screen.
#include "StageRunTestWorld.h"

#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/StageRunBehavior/Widget/StageBossSelectWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRewardCharmWidget.h"

#include <gtest/gtest.h>

namespace
{
// Edits the default objects of two settings classes in place and reads the result back through
// their getters. Those objects are shared by the whole process, so SetUp copies the three soft
// class values the tests overwrite, and TearDown writes them back before the world stops. Without
// that, a class set here would still be in force for tests that run later.
class StageRunSettingsMenusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(World.Start());
        SavedPick = Settings->CharmPickWidgetClass;
        SavedBossSelect = Settings->BossSelectWidgetClass;
        SavedFallback = Roguelike->RewardChoiceWidgetClass;
    }
    void TearDown() override
    {
        Settings->CharmPickWidgetClass = SavedPick;
        Settings->BossSelectWidgetClass = SavedBossSelect;
        Roguelike->RewardChoiceWidgetClass = SavedFallback;
        World.Stop();
    }

    FStageRunTestWorld World;
    UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
    URoguelikeSettings* Roguelike = GetMutableDefault<URoguelikeSettings>();
    TSoftClassPtr<UChooseCharmWidget> SavedPick;
    TSoftClassPtr<UStageBossSelectWidget> SavedBossSelect;
    TSoftClassPtr<UChooseCharmWidget> SavedFallback;
};
} // namespace

TEST_F(StageRunSettingsMenusTest, AClassOfAnotherKindReadsAsNoneWithALogLine)
{
    Settings->BossSelectWidgetClass = TSoftClassPtr<UStageBossSelectWidget>(UStageBossSelectWidget::StaticClass());
    EXPECT_EQ(Settings->GetBossSelectWidgetClass(), UStageBossSelectWidget::StaticClass());
    // A soft object path carries no class kind, so this puts a reward charm class into a boss
    // select setting, as a wrongly filled settings value would. The mismatch can only be noticed
    // when the getter resolves it.
    Settings->BossSelectWidgetClass =
        TSoftClassPtr<UStageBossSelectWidget>(FSoftObjectPath(UStageRewardCharmWidget::StaticClass()));
    EXPECT_EQ(Settings->GetBossSelectWidgetClass(), nullptr);
    EXPECT_TRUE(World.Runs.Log().Contains(TEXT("BossSelectWidgetClass names")));
    // An unset boss select class also reads as none, as this setting has no fallback.
    Settings->BossSelectWidgetClass.Reset();
    EXPECT_EQ(Settings->GetBossSelectWidgetClass(), nullptr);
}

TEST_F(StageRunSettingsMenusTest, TheCharmPickFallsBackToTheRoguelikesRewardChoice)
{
    Settings->CharmPickWidgetClass.Reset();
    Roguelike->RewardChoiceWidgetClass = TSoftClassPtr<UChooseCharmWidget>(UChooseCharmWidget::StaticClass());
    EXPECT_EQ(Settings->GetCharmPickWidgetClass(), UChooseCharmWidget::StaticClass());
    // With both settings empty there is nothing to fall back to, so the getter answers null.
    Roguelike->RewardChoiceWidgetClass.Reset();
    EXPECT_EQ(Settings->GetCharmPickWidgetClass(), nullptr);
    // The fallback is still empty here, so the class can only come from the pick setting itself.
    Settings->CharmPickWidgetClass = TSoftClassPtr<UChooseCharmWidget>(UChooseCharmWidget::StaticClass());
    EXPECT_EQ(Settings->GetCharmPickWidgetClass(), UChooseCharmWidget::StaticClass());
}
