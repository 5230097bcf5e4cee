// The player's stat progression: a load from the saved counts with the charms' penalties, the
// fragments and their step-ups, the clamped setters, the charm refresh that never heals, and the
// "PlayerStat." console commands. Every broadcast goes to one log, in order.
#include "PlayerResourceTestSupport.h"

#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/CharmCriticalFireWaveSkillConfig.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/OutputDeviceRedirector.h"

#include "UObject/Reflection.h"
#include <limits>

namespace
{
// Keeps its own list, apart from the global resource log, so qi or hit point notifications of the
// player do not mix with the stat broadcasts. Entries have no spaces inside and are joined by one
// space, as in "Hp(100,200,0) Fragments(0,1,4)".
class UStatEventListener : public UObject
{
    DECLARE_CLASS(UStatEventListener, UObject)
public:
    void HandleHp(int32 Old, int32 New, bool bInstant) { Note(TEXT("Hp"), Old, New, bInstant); }
    void HandleQi(int32 Old, int32 New, bool bInstant) { Note(TEXT("Qi"), Old, New, bInstant); }
    void HandleAttack(int32 Old, int32 New, bool bInstant) { Note(TEXT("Attack"), Old, New, bInstant); }
    void HandleFragments(EPlayerStatGrowth Stat, int32 Fragments, int32 PerStep)
    {
        Events.Add(FString::Printf(TEXT("Fragments(%d,%d,%d)"), int32(Stat), Fragments, PerStep));
    }
    void Note(const TCHAR* What, int32 Old, int32 New, bool bInstant)
    {
        Events.Add(FString::Printf(TEXT("%s(%d,%d,%d)"), What, Old, New, int32(bInstant)));
    }
    // Reading also empties the list, so each expectation covers just what was told since the
    // previous call. Calling it and ignoring the result discards events of a set-up step.
    FString Take()
    {
        const FString Joined = FString::Join(Events, TEXT(" "));
        Events.Reset();
        return Joined;
    }
    TArray<FString> Events;
};

IMPLEMENT_CLASS(UStatEventListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleHp, {"Old", "New", "bInstant"});
    REFLECT_FUNCTION(Class, HandleQi, {"Old", "New", "bInstant"});
    REFLECT_FUNCTION(Class, HandleAttack, {"Old", "New", "bInstant"});
    REFLECT_FUNCTION(Class, HandleFragments, {"Stat", "Fragments", "PerStep"});
}

// Adds a stat listener to the running game of the base fixture. Tests change the live record, let
// the component act, and then compare its values, the broadcasts and the saved copy.
class PlayerStatProgressionTest : public PlayerResourceTest
{
protected:
    void SetUp() override
    {
        PlayerResourceTest::SetUp();
        Stats = Player->PlayerStatProgressionComponent;
        ASSERT_NE(Stats, nullptr);
        // Loads before the listener is bound, so this first load leaves nothing for a test to
        // hear.
        Stats->LoadStatProgression(false);
        Heard = NewObject<UStatEventListener>();
        Stats->OnStatMaxHitPointUpdated.AddDynamic(Heard, &UStatEventListener::HandleHp);
        Stats->OnStatMaxQiUpdated.AddDynamic(Heard, &UStatEventListener::HandleQi);
        Stats->OnStatAttackUpdated.AddDynamic(Heard, &UStatEventListener::HandleAttack);
        Stats->OnStatFragmentsUpdated.AddDynamic(Heard, &UStatEventListener::HandleFragments);
    }
    void TearDown() override
    {
        // Heard stays null when SetUp stopped at the component check.
        if (Heard)
        {
            Heard->MarkAsGarbage();
        }
        PlayerResourceTest::TearDown();
    }

    // The working record that the component reads and writes. Changing it directly does not save,
    // so a difference from Saved() shows whether a call wrote to the save object.
    CharacterProgressionData& Live() { return Game.GameInstance()->GetProgressionDataRef(); }
    // The progression as the save object last took it.
    const CharacterProgressionData& Saved()
    {
        return Game.GameInstance()->GetCurrentSaveGameData()->GetCharacterProgressionData();
    }

    UPlayerStatProgressionComponent* Stats = nullptr;
    UStatEventListener* Heard = nullptr;
};
} // namespace

TEST_F(PlayerStatProgressionTest, AFreshSaveLoadsTheDefaultsAndReportsTheBasesAsTheOldValues)
{
    Stats->LoadStatProgression(true);

    EXPECT_EQ(Stats->GetCurrentMaxHitPoint(), 100);
    EXPECT_EQ(Stats->GetCurrentMaxQi(), 5);
    EXPECT_EQ(Stats->GetCurrentAttack(), 10);
    EXPECT_FLOAT_EQ(Player->HitPoint.MaxValue, 100.0f);
    EXPECT_EQ(Player->Qi.MaxValue, 5);
    EXPECT_EQ(Heard->Take(), TEXT("Hp(100,100,1) Qi(5,5,1) Attack(10,10,1)"));

    // Counts written straight to the record take effect only at the next load. The results are 100
    // + 2 x 50 = 200, 5 + 1 + 2 = 8 and 10 + 3 = 13. The old values told are the bases 100, 5 and
    // 10, not the values before the load.
    Live().MaxHitPointUpgradeCount = 2;
    Live().MaxQiUpgradeCount = 1;
    Live().AttackUpgradeCount = 3;
    Stats->TemporaryMaxQiBonus = 2;
    Stats->LoadStatProgression(true);
    EXPECT_EQ(Heard->Take(), TEXT("Hp(100,200,1) Qi(5,8,1) Attack(10,13,1)"))
        << "two steps of 50, one qi step and a run bonus of 2, three attack upgrades of 1";
    EXPECT_EQ(Player->GetQiValue(), 8) << "a raised qi maximum raises the qi with it";
}

TEST_F(PlayerStatProgressionTest, FragmentsStepUpInOrderAndKeepTheRestUpToTheCap)
{
    // Four fragments make a hit point step, so 9 give two steps and leave 1. The stat change is
    // told before the fragment count.
    EXPECT_EQ(Stats->AddMaxHitPointFragments(9, true), 2);
    EXPECT_EQ(Heard->Take(), TEXT("Hp(100,200,0) Fragments(0,1,4)"));
    EXPECT_EQ(Saved().MaxHitPointUpgradeCount, 2);
    EXPECT_EQ(Saved().MaxHitPointFragments, 1) << "the fragments are saved with the steps";

    // With false the fragments are only collected: 5 stay although a qi step costs 3. The explicit
    // step-up below then spends 3 and leaves 2, too few for another.
    EXPECT_EQ(Stats->AddMaxQiFragments(5, false), 0);
    EXPECT_EQ(Heard->Take(), TEXT("Fragments(1,5,3)")) << "kept unspent";
    EXPECT_EQ(Saved().MaxQiFragments, 5);
    EXPECT_TRUE(Stats->CanStepUpMaxQi());
    EXPECT_TRUE(Stats->StepUpMaxQi());
    EXPECT_EQ(Heard->Take(), TEXT("Qi(5,6,0) Fragments(1,2,3)"));
    EXPECT_EQ(Saved().MaxQiFragments, 2);
    EXPECT_FALSE(Stats->StepUpMaxQi()) << "2 of 3 fragments";

    // Five steps are the cap. The stored fragment from the first part is still there, so adding 8
    // makes 9, enough for two steps that the cap refuses.
    Stats->SetMaxHitPointUpgradeCount(5);
    Heard->Take();
    // The preview must agree with the real call that follows: no steps, 9 fragments left.
    const StatFragmentPreview Preview = Stats->PreviewFragmentGain(EPlayerStatGrowth::MaxHitPoint, 8);
    EXPECT_EQ(Preview.StepsGained, 0);
    EXPECT_EQ(Preview.RemainingFragments, 9);
    EXPECT_TRUE(Preview.bAtCap);
    EXPECT_EQ(Stats->AddMaxHitPointFragments(8, true), 0) << "at the cap nothing is gained";
    EXPECT_EQ(Heard->Take(), TEXT("Fragments(0,9,4)"));
    EXPECT_TRUE(Stats->IsMaxHitPointAtCap());
    EXPECT_FALSE(Stats->CanStepUpMaxHitPoint());
    EXPECT_FALSE(Stats->StepUpMaxHitPoint());
    EXPECT_EQ(Live().MaxHitPointFragments, 9) << "the fragments stay stored";
}

TEST_F(PlayerStatProgressionTest, NoFragmentsAddNothingSaveNothingAndSayNothing)
{
    // Zero and a negative count must return before anything is stored. The 2 put in the live
    // record would reach the saved copy if the call saved anyway.
    for (const int32 Count : {0, -3})
    {
        SCOPED_TRACE(Count);
        // An unsaved change shows whether anything was saved.
        Live().MaxHitPointFragments = 2;
        EXPECT_EQ(Stats->AddMaxHitPointFragments(Count, true), 0);
        EXPECT_EQ(Saved().MaxHitPointFragments, 0);
        EXPECT_EQ(Heard->Take(), FString());
    }
}

TEST_F(PlayerStatProgressionTest, SettersClampSaveAndBroadcastEvenWithoutAChange)
{
    struct FCase
    {
        int32 Steps;
        int32 Stored;
        const TCHAR* Heard;
    };
    // The cases run in this order on one component, so the old value in each event is the result
    // of the case before: 99 is held at 5 steps, 100 + 5 x 50 = 350, then -3 is raised to 0 and
    // falls back from 350 to 100.
    const FCase Cases[] = {
        {99, 5, TEXT("Hp(100,350,0)")},
        {-3, 0, TEXT("Hp(350,100,0)")},
        {0, 0, TEXT("Hp(100,100,0)")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Steps);
        Stats->SetMaxHitPointUpgradeCount(Case.Steps);
        EXPECT_EQ(Saved().MaxHitPointUpgradeCount, Case.Stored);
        EXPECT_EQ(Heard->Take(), Case.Heard);
    }
    Stats->SetMaxQiFragments(-4);
    EXPECT_EQ(Saved().MaxQiFragments, 0);
    Stats->SetMaxQiFragments(0);
    EXPECT_EQ(Heard->Take(), TEXT("Fragments(1,0,3) Fragments(1,0,3)")) << "an unchanged count is told too";

    // The attack count has no cap of five like the hit points. The base of 10 plus this bonus
    // would overflow int32, so the sum has to stop at the largest value.
    Stats->SetAttackUpgradeCount(std::numeric_limits<int32>::max());
    EXPECT_EQ(Saved().AttackUpgradeCount, std::numeric_limits<int32>::max())
        << "the most upgrades whose bonus of 1 fits";
    EXPECT_EQ(Stats->GetCurrentAttack(), std::numeric_limits<int32>::max()) << "held, never wrapped round";
    // A negative count becomes 0, which leaves the base attack.
    Stats->SetAttackUpgradeCount(-5);
    EXPECT_EQ(Stats->GetCurrentAttack(), 10);
}

TEST_F(PlayerStatProgressionTest, CharmsScaleTheMaximumHitPointsAndDisableQiEmptiesTheQi)
{
    // Four steps give 100 + 4 x 50 = 300 before the charms. Each charm takes its share from what
    // is left, so 0.2 keeps 80 percent and 0.5 then keeps half of that.
    Live().MaxHitPointUpgradeCount = 4;
    UCharmCriticalFireWaveSkillConfig* FireWave = NewObject<UCharmCriticalFireWaveSkillConfig>();
    FireWave->MaxHitPointReducePercent = 0.2f;
    EquipWithConfig(TEXT("Charm_026_CriticalFireWave"), FireWave);
    Equip(TEXT("Charm_053_GodMode"), 0.5f);
    Stats->LoadStatProgression(false);
    EXPECT_EQ(Stats->GetCurrentMaxHitPoint(), 120) << "300 x 0.8 x 0.5";

    // Replaces the charm's value; the fire wave stays equipped. The start is therefore 300 x 0.8 =
    // 240, of which 0.999 leaves 0.24 and 0.99 leaves 2.4. ComputeMaxHitPoint gives the result
    // without another load.
    Equip(TEXT("Charm_053_GodMode"), 0.999f);
    EXPECT_EQ(Stats->ComputeMaxHitPoint(), 1) << "0.24 rounds to 0: at least 1";
    Equip(TEXT("Charm_053_GodMode"), 0.99f);
    EXPECT_EQ(Stats->ComputeMaxHitPoint(), 2) << "2.4 rounds to 2";

    // Three steps would make 8 qi, so the 0 comes from the passive alone.
    Live().MaxQiUpgradeCount = 3;
    Equip(TEXT("Passive_DisableQi"));
    Stats->LoadStatProgression(false);
    EXPECT_EQ(Stats->GetCurrentMaxQi(), 0) << "whatever the steps";
}

TEST_F(PlayerStatProgressionTest, AnEquippedCharmRefreshesTheMaximumWithoutHealing)
{
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Game.World());
    ASSERT_NE(Skills, nullptr);
    Player->SetHitPoint(100.0f);
    Equip(TEXT("Charm_053_GodMode"), 0.5f);
    // The equip helper only edits the record, so the test sends the notification that makes the
    // component recompute. Halving the maximum also cuts the current hit points from 100 to 50.
    Skills->OnCharmEquipChanged.Broadcast();
    EXPECT_EQ(Heard->Take(), TEXT("Hp(100,50,0)"));
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 50.0f);

    Live().SkillCharacterData.EquippedPassiveSkills.Reset();
    // Without the charm the maximum returns to 100 while the current hit points stay at 50.
    // Otherwise taking a charm on and off would be a free heal.
    Skills->OnCharmEquipChanged.Broadcast();
    EXPECT_EQ(Heard->Take(), TEXT("Hp(50,100,0)"));
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 50.0f) << "a charm refresh does not heal outside the hub";
    Skills->OnCharmEquipChanged.Broadcast();
    EXPECT_EQ(Heard->Take(), FString()) << "nothing changed, nothing told";
}

TEST_F(PlayerStatProgressionTest, TheConsoleCommandsActOnPlayerZeroAndAnswerOneLineEach)
{
    APlayerController* Controller = UGameplayStatics::GetPlayerController(Game.World(), 0);
    ASSERT_NE(Controller, nullptr);
    // The commands find their target through the first player controller, so it must possess the
    // fixture's player.
    Controller->Possess(Player);
    struct FCase
    {
        const TCHAR* Line;
        const TCHAR* Answer;
    };
    // The lines build on each other. Nine fragments give two steps and leave 1, so StepUpHp fails
    // with 1 of 4. The 0 after the qi count turns off the automatic step; setting 3 fragments then
    // pays for exactly one. A missing argument changes nothing, 99 is held at 5 and -2 at 0, which
    // leads to the status line: 350 hit points and 6 qi.
    const FCase Cases[] = {
        {TEXT("PlayerStat.AddHpFragment 9"), TEXT("added 9 fragments, 2 steps gained")},
        {TEXT("PlayerStat.AddQiFragment 2 0"), TEXT("added 2 fragments, 0 steps gained")},
        {TEXT("PlayerStat.SetQiFragments 3"), TEXT("fragments set")},
        {TEXT("PlayerStat.StepUpQi"), TEXT("stepped up")},
        {TEXT("PlayerStat.StepUpHp"), TEXT("cannot step up")},
        {TEXT("PlayerStat.SetHpSteps"), TEXT("usage PlayerStat.SetHpSteps <Steps>; nothing changed")},
        {TEXT("PlayerStat.SetHpSteps 99"), TEXT("steps set")},
        {TEXT("PlayerStat.SetHpFragments -2"), TEXT("fragments set")},
        {TEXT("PlayerStat.Status"),
         TEXT("max HP 350 (base 100, steps 5/5, fragments 0/4); max Qi 6 (base 5, steps 1/5, fragments 0/3); "
              "attack 10")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        const int32 Before = GameConsoleVariables::GetAnswerCount();
        Game.GetLoop().Exec(Case.Line, *GLog);
        // The counter is compared for each line, so a command that answers twice or not at all
        // fails under its own trace.
        EXPECT_EQ(GameConsoleVariables::GetAnswerCount(), Before + 1);
        EXPECT_TRUE(Game.Log().Contains(Case.Answer));
    }
    // The commands save as the direct calls do, so both step counts have reached the save object.
    EXPECT_EQ(Saved().MaxHitPointUpgradeCount, 5);
    EXPECT_EQ(Saved().MaxQiUpgradeCount, 1);
}
