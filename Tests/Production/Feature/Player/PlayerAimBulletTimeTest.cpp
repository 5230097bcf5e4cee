/*
 * Tests the slow motion a player can toggle while a charm is equipped. SetUp puts a one-charm
 * catalogue into the config, starts a game, and has a spawned player possessed and made known to
 * the slow time subsystem. The charm's settings decide duration and speeds, starting costs Qi, and
 * most effects of a toggle are read after the game loop has ticked. The tests follow one bullet
 * time from refusal through start and running to fade-out, along with the effects and enemies
 * exempt from it.
 */
#include "../GameCore/GameCoreTestSupport.h"
#include "../TimeEffect/TimeEffectTestSupport.h"
#include "Components/PostProcessComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/CharmBulletTimeSkillConfig.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillConfigFloat.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "NiagaraComponent.h"
#include "UObject/AssetRegistry.h"

#include <gtest/gtest.h>

namespace
{
constexpr const TCHAR* CataloguePath = TEXT("/Game/Data/DA_AimBulletTimeTest.DA_AimBulletTimeTest");

// The player with the aim bullet-time charm in the catalogue (level 0: 1 s at world 0.25, player
// 0.5), in the game-core play map.
class AimBulletTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Charm = NewObject<UPassiveSkillInfo>();
        Charm->SkillTag = TAG_Player_Skill_Passive_CHM_054_AimBulletTime;
        Charm->PassiveSkillType = EPassiveSkillType::Charm;
        // Just level 0 exists, so that is the level EquipCharm has to own.
        Charm->PassiveSkillLevelInfos.SetNum(1);
        Settings = NewObject<UCharmBulletTimeSkillConfig>();
        Settings->SlowEffectDuration = 1.0f;
        // Powers of two keep the derived factors exact: the player runs at 0.5 / 0.25 = 2 relative
        // to the world, and anything at full speed at 1 / 0.25 = 4.
        Settings->TimeDilation = 0.25f;
        Settings->PlayerTimeDilation = 0.5f;
        Charm->PassiveSkillLevelInfos[0].Config = Settings;
        UPlayerSkillData* Catalogue = NewObject<UPlayerSkillData>();
        Catalogue->CharmPassiveSkills.Add(Charm);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(CataloguePath), Catalogue);
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        // The config object outlives the test, so TearDown needs the former catalogue to restore
        // it.
        PreviousCatalogue = Config->PlayerSkillData;
        Config->PlayerSkillData = TSoftObjectPtr<UDataAsset>(FSoftObjectPath(CataloguePath));

        // The map must be registered before Start is asked to open it.
        GameCoreTestMaps::Register();
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        Game.World()->GetFirstPlayerController()->Possess(Player);
        USlowTimeSubsystem::Get(Game.World())->SetPlayer(Player);
        // More than one start costs, so a test that is not about Qi cannot fail for lack of it.
        Player->Qi.Value = 3;
        BulletTime = Player->AimBulletTimeComponent;
        ASSERT_NE(BulletTime, nullptr);
    }
    void TearDown() override
    {
        // Stopping first keeps the game from running on with a catalogue that has been taken away.
        Game.Stop();
        GetMutableDefault<UConfigGame>()->PlayerSkillData = PreviousCatalogue;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(CataloguePath));
    }
    // Ownership comes before equipping. An assertion that fails here leaves just this helper, so
    // the calling test runs on without the charm.
    void EquipCharm()
    {
        ASSERT_TRUE(Skills->AddOwnedSkill(Charm->SkillTag, 0, false));
        ASSERT_TRUE(Skills->EquipCharmPassiveSkill(Charm->SkillTag, false, 0));
    }
    float WorldDilation() const { return UGameplayStatics::GetGlobalTimeDilation(Game.World()); }
    // Also false when the player's movement component is of another class.
    bool IsFallingCompensated() const
    {
        const auto* Movement = Cast<UPlayerCharacterMovementComponent>(Player->GetCharacterMovement());
        return Movement && Movement->bAirTimeDilationCompensation;
    }

    FGameRuns Game;
    TSoftObjectPtr<UDataAsset> PreviousCatalogue;
    UPassiveSkillInfo* Charm = nullptr;
    UCharmBulletTimeSkillConfig* Settings = nullptr;
    USkillManagerSubsystem* Skills = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    UPlayerAimBulletTimeComponent* BulletTime = nullptr;
};
} // namespace

TEST_F(AimBulletTimeTest, TheCharmSettingsComeFromTheOwnedLevel)
{
    // -1 is outside the valid range of each output, so an untouched variable can be told from a
    // written one.
    float Duration = -1.0f;
    float Dilation = -1.0f;
    float PlayerDilation = -1.0f;
    int32 Level = -1;
    EXPECT_FALSE(GetSlowTimeCharmSettings(Game.World(), Duration, Dilation, PlayerDilation, Level));
    EXPECT_FLOAT_EQ(Duration, -1.0f) << "not equipped: outputs untouched";
    EquipCharm();
    EXPECT_TRUE(GetSlowTimeCharmSettings(Game.World(), Duration, Dilation, PlayerDilation, Level));
    EXPECT_EQ(Level, 0);
    EXPECT_FLOAT_EQ(Duration, 1.0f);
    EXPECT_FLOAT_EQ(Dilation, 0.25f);
    EXPECT_FLOAT_EQ(PlayerDilation, 0.5f);

    // A duration of 0 also returns false, but unlike the unequipped case it writes the outputs: no
    // duration and neutral dilations of 1. A caller must therefore check the result and not the
    // values.
    Settings->SlowEffectDuration = 0.0f;
    EXPECT_FALSE(GetSlowTimeCharmSettings(Game.World(), Duration, Dilation, PlayerDilation, Level));
    EXPECT_FLOAT_EQ(Duration, 0.0f);
    EXPECT_FLOAT_EQ(Dilation, 1.0f);
    EXPECT_FLOAT_EQ(PlayerDilation, 1.0f);

    // A plain float configuration carries just one number, which becomes the duration; both
    // dilations then fall back to 0.3.
    USkillConfigFloat* Plain = NewObject<USkillConfigFloat>();
    Plain->Value = 3.0f;
    Charm->PassiveSkillLevelInfos[0].Config = Plain;
    EXPECT_TRUE(GetSlowTimeCharmSettings(Game.World(), Duration, Dilation, PlayerDilation, Level));
    EXPECT_FLOAT_EQ(Duration, 3.0f);
    EXPECT_FLOAT_EQ(Dilation, 0.3f) << "the class defaults for a plain float";
    EXPECT_FLOAT_EQ(PlayerDilation, 0.3f);
}

TEST_F(AimBulletTimeTest, NeedsTheCharmAndTheQi)
{
    EXPECT_FALSE(BulletTime->CanStartSlowTime());
    // A refused toggle must leave no trace: no request and no change to falling.
    BulletTime->ToggleSlowTime();
    EXPECT_FALSE(BulletTime->HasSlowTimeRequest());
    EXPECT_FALSE(IsFallingCompensated()) << "refused: nothing compensated";
    EquipCharm();
    Player->Qi.Value = 0;
    EXPECT_FALSE(BulletTime->CanStartSlowTime());
    // Exactly the price of one start, so the check has to accept a Qi equal to the cost.
    Player->Qi.Value = 1;
    EXPECT_TRUE(BulletTime->CanStartSlowTime());
    BulletTime->ToggleSlowTime();
    EXPECT_TRUE(BulletTime->HasSlowTimeRequest());
    EXPECT_EQ(Player->GetQiValue(), 0);
    // With the Qi at 0, this second start shows that a running request returns before payment.
    BulletTime->StartSlowTime();
    EXPECT_EQ(Player->GetQiValue(), 0) << "a running bullet time is not paid twice";
    // Spending the last Qi on bullet time is not the same as running into overheat.
    EXPECT_FALSE(Player->IsOverheat());
}

TEST_F(AimBulletTimeTest, SlowsTheWorldForTheCharmsRealDurationAndKeepsEffectsAtFullSpeed)
{
    EquipCharm();
    AActor* EffectOwner = Game.World()->SpawnActor<AActor>();
    UNiagaraComponent* Effect = NewObject<UNiagaraComponent>(EffectOwner);
    // No bullet time is running, so the effect must not be recorded; otherwise it would be sped up
    // in a normal world.
    BulletTime->ExemptSpawnedActor(Effect);
    EXPECT_TRUE(BulletTime->GetExemptEffects().IsEmpty()) << "only while bullet time runs";

    BulletTime->ToggleSlowTime();
    // The toggle places the request, and one frame lets the speeds and the exemption state settle
    // before they are read.
    Game.GetLoop().TickFrames(1);
    EXPECT_FLOAT_EQ(WorldDilation(), 0.25f);
    // 0.25 times 2 makes the player run at the 0.5 set by the charm.
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 2.0f);
    EXPECT_TRUE(IsFallingCompensated());
    BulletTime->ExemptSpawnedActor(Effect);
    // 0.25 times 4 is 1, so the effect plays as if time were not slowed.
    EXPECT_FLOAT_EQ(Effect->GetCustomTimeDilation(), 4.0f);
    // The owner now cancels the slowdown by itself. Leaving 4 on the effect too would play it at
    // 0.25 * 4 * 4 = 4 times its speed, so its own factor falls back to 1.001.
    EffectOwner->CustomTimeDilation = 4.0f;
    Game.GetLoop().TickFrames(1);
    EXPECT_FLOAT_EQ(Effect->GetCustomTimeDilation(), 1.001f) << "already at full speed: the marker value";

    float Remaining = -1.0f;
    BulletTime->OnBulletTimeUpdated.AddLambda([&Remaining](float Left, float) { Remaining = Left; });
    // Two frames have been ticked since the toggle, so the count starts there to measure the whole
    // duration.
    int32 Frames = 2;
    // The limit of 600 frames ends the loop if the request is never withdrawn.
    while (BulletTime->HasSlowTimeRequest() && Frames < 600)
    {
        Game.GetLoop().TickFrames(1);
        ++Frames;
    }
    // Measured in world time, one second at 0.25 would last about 240 frames, so 60 shows that the
    // duration ignores the slowdown.
    EXPECT_NEAR(Frames, 60, 1) << "one real second";
    // The request ends in one tick and the fade-out shows in the next.
    Game.GetLoop().TickFrames(1);
    EXPECT_TRUE(BulletTime->IsFadingOut());
    EXPECT_FLOAT_EQ(Remaining, 0.0f);
    // The exemption is withdrawn with the slowdown; a leftover factor would speed the effect up.
    EXPECT_FLOAT_EQ(Effect->GetCustomTimeDilation(), 1.0f);
    EXPECT_FLOAT_EQ(WorldDilation(), 1.0f);
    EXPECT_FALSE(IsFallingCompensated()) << "ended by its duration";
}

TEST_F(AimBulletTimeTest, ASecondToggleStopsAtOnceAndFadesFromTheNextTick)
{
    EquipCharm();
    BulletTime->ToggleSlowTime();
    Game.GetLoop().TickFrames(2);
    ASSERT_NE(BulletTime->PostProcess, nullptr);
    EXPECT_FLOAT_EQ(BulletTime->PostProcess->BlendWeight, 1.0f);
    EXPECT_TRUE(IsFallingCompensated());
    // No frame is ticked before the checks below, so the request, the falling compensation and the
    // world speed have to change within this call. The fade alone waits for a tick.
    BulletTime->ToggleSlowTime();
    EXPECT_FALSE(BulletTime->HasSlowTimeRequest());
    EXPECT_FALSE(IsFallingCompensated()) << "stopped";
    EXPECT_FLOAT_EQ(WorldDilation(), 1.0f);
    EXPECT_FALSE(BulletTime->IsFadingOut());
    Game.GetLoop().TickFrames(1);
    EXPECT_TRUE(BulletTime->IsFadingOut());
    EXPECT_LT(BulletTime->PostProcess->BlendWeight, 1.0f);
    // Long enough for the rest of the fade; at its end the component switches its own tick off.
    Game.GetLoop().AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(BulletTime->PostProcess->BlendWeight, 0.0f);
    EXPECT_FALSE(BulletTime->IsComponentTickEnabled());
}

TEST_F(AimBulletTimeTest, EnemiesHitByThePlayerDuringBulletTimeReactAtNormalSpeed)
{
    EquipCharm();
    ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    DamageProperty Hit;
    // The last hit's owner is what ties the enemy's reaction to the player.
    Hit.DamageOwner = Player;
    Enemy->SetLastTakenDamage(Hit);
    Enemy->IgnoreSlowTimeOnHit();
    EXPECT_FALSE(Enemy->IsIgnoringSlowTime()) << "no bullet time yet";

    BulletTime->ToggleSlowTime();
    Game.GetLoop().TickFrames(1);
    // The same enemy and the same stored hit as before, so the running bullet time alone makes the
    // difference.
    Enemy->IgnoreSlowTimeOnHit();
    EXPECT_TRUE(Enemy->IsIgnoringSlowTime());
    // 1 / 0.25 = 4 brings the enemy back to normal speed in the slowed world.
    EXPECT_FLOAT_EQ(Enemy->CustomTimeDilation, 4.0f);

    ACharacterAIBase* Other = Game.World()->SpawnActor<ACharacterAIBase>();
    // Bullet time is still running and the damage names no player as its owner, so the owner alone
    // explains the refusal.
    Other->SetLastTakenDamage(DamageProperty());
    Other->IgnoreSlowTimeOnHit();
    EXPECT_FALSE(Other->IsIgnoringSlowTime()) << "a hit that did not come from the player";
}
