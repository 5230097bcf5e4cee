// The collision notifies that depend on the player's skills: the charm's fire wave of the burning
// player and the skill state dealing the owned level's damage.
#include "../Player/Resource/PlayerResourceTestSupport.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Bullet/BulletAttackCollisionCustomShape.h"
#include "Feature/Bullet/Notify/NotifyBulletAttackCustomShape.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/CharmCriticalFireWaveSkillConfig.h"
#include "Feature/Skill/DamageCalculationSkillConfig.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// The fixture adds only a way to see what a notify left in the world. The tests fire a notify at
// the player's mesh and judge it by the collision actors found in use afterwards, so each step has
// to clear its own collision before the next one counts.
class SkillCollisionNotifyTest : public PlayerResourceTest
{
protected:
    TArray<ABulletAttackCollisionCustomShape*> ActiveCollisions() const
    {
        TArray<ABulletAttackCollisionCustomShape*> Found;
        for (TActorIterator<ABulletAttackCollisionCustomShape> It(Game.World()); It; ++It)
        {
            // The iterator walks the actors of that class in the world whether or not they are in
            // use, so one that was put away must be filtered out here.
            if (It->IsInUse())
            {
                Found.Add(*It);
            }
        }
        return Found;
    }
};
} // namespace

TEST_F(SkillCollisionNotifyTest, TheFireWaveNeedsTheBurningPlayerTheCharmAndACustomShapeClass)
{
    auto* Wave = NewObject<UNotifyCriticalFireWave>();
    EXPECT_EQ(Wave->GetNotifyName(), TEXT("Critical Fire Wave"));
    EXPECT_FALSE(Wave->bDirectDamageOverride);
    EXPECT_EQ(Wave->Mode, ECustomShapeBulletMode::Both);
    EXPECT_FLOAT_EQ(Wave->Speed, 2.5f);
    EXPECT_FLOAT_EQ(Wave->BulletDistance, 2500.0f);
    EXPECT_FLOAT_EQ(Wave->Duration, 3.0f);
    // The animation is null and the event reference empty, so the mesh is all the notify gets to
    // find the player by.
    const auto Fire = [&] { Wave->Notify(Player->GetMesh(), nullptr, FAnimNotifyEventReference()); };

    Player->IgniteGauge.SetMaxValue(100.0f);
    Player->ActivateBurningBuff(0.0f);
    ASSERT_TRUE(Player->IsBurningBuffActive());
    Fire();
    EXPECT_TRUE(ActiveCollisions().IsEmpty()) << "no charm";

    auto* Config = NewObject<UCharmCriticalFireWaveSkillConfig>();
    Config->BulletClass = ABulletAttackCollisionCustomShape::StaticClass();
    EquipWithConfig(TEXT("Charm_026_CriticalFireWave"), Config);
    // The charm stays equipped while the buff ends, so burning is the one condition missing for
    // the next shot.
    Player->DeactivateBurningBuff();
    Fire();
    EXPECT_TRUE(ActiveCollisions().IsEmpty()) << "not burning";

    Player->ActivateBurningBuff(0.0f);
    // With the notify's own class null, a placed collision can only have taken its class from the
    // charm's config.
    Wave->BulletClass = nullptr;
    Fire();
    TArray<ABulletAttackCollisionCustomShape*> Placed = ActiveCollisions();
    ASSERT_EQ(Placed.Num(), 1) << "the charm's class, not the notify's";
    EXPECT_EQ(Placed[0]->TravelMode, ECustomShapeBulletMode::Both);
    EXPECT_FLOAT_EQ(Placed[0]->TravelDistance, 2500.0f);
    // Put away by hand, so that the empty result expected below speaks of the next shot alone.
    Placed[0]->DeactiveBullet();

    // The config is edited after it was equipped and the next shot already follows it, so the
    // class is read when the notify fires.
    Config->BulletClass = AActor::StaticClass();
    Fire();
    EXPECT_TRUE(ActiveCollisions().IsEmpty()) << "a class that is no custom shape";
}

TEST_F(SkillCollisionNotifyTest, TheSkillStateDealsTheOwnedLevelsDamageUnlessItOverrides)
{
    auto* LevelDamage = NewObject<UDamageCalculationSkillConfig>();
    LevelDamage->CollisionDamage.HitTags.AddTag(TAG_StatusEffect_Burn);
    // The level infos are indexed by the level itself: entry 1 belongs to the SkillLevel of 1
    // given to the owned skill below.
    Catalogue.Catalogue->InstantSkills[0]->InstantSkillLevelInfos[1].Config = LevelDamage;
    auto* State = NewObject<UNotifySkillBulletAttackState>();
    State->BulletClass = ABulletAttackCollisionCustomShape::StaticClass();
    State->SkillTag = SkillTestTags::Dash.GetTag();
    // Three sources can be told apart by tag: Burn comes from the skill level, Fire from the
    // state, and no tag at all from the collision's own damage.
    State->DamageCalculation.HitTags.AddTag(TAG_Character_Type_Fire);
    struct FCase
    {
        const TCHAR* Name;
        bool bOwned;
        bool bOverride;
        FGameplayTag Expected;
    };
    const FCase Cases[] = {
        {TEXT("not owned: the collision's own"), false, false, FGameplayTag()},
        {TEXT("owned level 1: its configured damage"), true, false, TAG_StatusEffect_Burn},
        {TEXT("the state's override"), true, true, TAG_Character_Type_Fire},
    };
    for (const FCase& Case : Cases)
    {
        TArray<OwnedSkillData>& Owned =
            Game.GameInstance()->GetProgressionDataRef().SkillCharacterData.OwnedSkills;
        // Without the reset the third row would own the skill twice, and a row that owns nothing
        // would depend on its place in the table.
        Owned.Reset();
        if (Case.bOwned)
        {
            OwnedSkillData Entry;
            Entry.SkillTag = SkillTestTags::Dash.GetTag();
            Entry.SkillLevel = 1;
            Owned.Add(Entry);
        }
        State->bOverrideDamageCalculation = Case.bOverride;
        State->NotifyBegin(Player->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
        TArray<ABulletAttackCollisionCustomShape*> Placed = ActiveCollisions();
        ASSERT_EQ(Placed.Num(), 1) << Case.Name;
        const FGameplayTagContainer& Tags = Placed[0]->DamageCalculation.HitTags;
        // The exact count shows that the damage is replaced and not merged: the override row must
        // hold Fire alone, although the owned level would have given Burn.
        EXPECT_EQ(Tags.Num(), Case.Expected.IsValid() ? 1 : 0) << Case.Name;
        if (Case.Expected.IsValid())
        {
            EXPECT_TRUE(Tags.HasTagExact(Case.Expected)) << Case.Name;
        }
        // The state's collision lives from begin to end, so skipping this would leave two in use
        // in the next row.
        State->NotifyEnd(Player->GetMesh(), nullptr, FAnimNotifyEventReference());
        EXPECT_TRUE(ActiveCollisions().IsEmpty()) << Case.Name;
    }
}
