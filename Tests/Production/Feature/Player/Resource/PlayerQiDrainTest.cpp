// The player's qi drain (counted filter tags, the hit record of a drain) and the shadow flurry's
// ghost drawn from the level's shared pool.
#include "PlayerResourceTestSupport.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Combat/ShadowFlurryGhost.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Notify/NotifyShadowFlurryAttack.h"
#include "PooledActor.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Counts the ghosts in play. A ghost waiting in the pool is still an actor of the world and is
// found by the iterator, so it has to be left out by its pool state.
int32 CountGhosts(UWorld& World)
{
    int32 Count = 0;
    for (TActorIterator<AShadowFlurryGhost> It(&World); It; ++It)
    {
        Count += It->IsInPool() ? 0 : 1;
    }
    return Count;
}
} // namespace

// Several boxes can ask for the same tag, so a tag is held by count and goes only when the last
// box that added it is gone.
TEST_F(PlayerResourceTest, FilterTagsAreCountedPerBoxAndKeepTheirOrder)
{
    const FGameplayTag A = TAG_Player_Move_QuickShot;
    const FGameplayTag B = TAG_Player_Move_BurstStrike;
    Player->AddQiDrainFilters({A, B});
    Player->AddQiDrainFilters({A});
    // This tag was never added; removing it must not disturb the counts of the others.
    Player->RemoveQiDrainFilters({TAG_Player_Move_QiDrain});
    Player->RemoveQiDrainFilters({A});

    const TArray<QiDrainFilterData>& Filters = Player->GetQiDrainFilterDataArray();
    // A was added twice and removed once, which leaves a count of 1. It keeps its place in front
    // of B, so a change of the count does not reorder the entries.
    ASSERT_EQ(Filters.Num(), 2) << "one box left still holds the tag; an unknown tag changes nothing";
    EXPECT_EQ(Filters[0].Tag, A);
    EXPECT_EQ(Filters[0].Count, 1);
    EXPECT_EQ(Filters[1].Tag, B);

    // The second removal brings the count of A to 0, and the tag leaves the filter while B stays.
    Player->RemoveQiDrainFilters({A});
    EXPECT_FALSE(Player->GetQiDrainFilterTags().HasTagExact(A)) << "both boxes left";
    EXPECT_TRUE(Player->GetQiDrainFilterTags().HasTagExact(B));
}

TEST_F(PlayerResourceTest, TheDrainRecordScalesTheFactorByTheQiDrainAttackBonus)
{
    struct FCase
    {
        const TCHAR* Name;
        int32 BaseDamage;
        float Factor;
        float Expected;
    };
    // A negative factor selects the player's own 50, while 0 is a real factor and gives 0. The
    // result also depends on the attack damage: a base of 10 leaves 30 at 30, and a base of 0
    // brings it down to 0.
    const FCase Cases[] = {
        {TEXT("negative factor: the row's damage"), 10, -1.0f, 50.0f},
        {TEXT("factor 0"), 10, 0.0f, 0.0f},
        {TEXT("given factor"), 10, 30.0f, 30.0f},
        {TEXT("no base damage"), 0, 30.0f, 0.0f},
    };
    Player->QiDrainHitPointDamage = 50.0f;
    Player->QiDrainKnockbackLevel = EKnockbackLevel::Heavy;
    for (const FCase& Case : Cases)
    {
        Player->SetBaseStatusAttackDamage(Case.BaseDamage);
        // No knockback is passed in, yet the record carries Heavy: with these flags the level
        // comes from the player's own drain setting.
        const DamageProperty Damage = Player->GetQiDrainDamageProperty(true, false, EKnockbackLevel::None,
                                                                       Case.Factor, FGameplayTagContainer());
        EXPECT_FLOAT_EQ(Damage.AttackDamage, Case.Expected) << Case.Name;
        EXPECT_TRUE(Damage.bIsQiDrain) << Case.Name;
        EXPECT_EQ(Damage.AttackType, EAttackType::Unblock) << Case.Name;
        EXPECT_EQ(Damage.KnockbackLevel, EKnockbackLevel::Heavy) << Case.Name;
        EXPECT_EQ(Damage.OverrideDamageDirection, ESimpleDirection::Backward) << Case.Name;
        EXPECT_TRUE(Damage.HitTags.HasTagExact(TAG_Player_Move_QiDrain)) << Case.Name;
        EXPECT_EQ(Damage.DamageOwner.Get(), Player) << Case.Name;
    }
    FGameplayTagContainer Extra;
    Extra.AddTag(TAG_Player_Move_BurstStrike);
    // Both flags are flipped together here. The knockback passed in is then kept, the direction
    // turns forward, and the extra tag joins the record. The base damage is still 0 from the last
    // case, so the damage is not looked at.
    const DamageProperty Forward =
        Player->GetQiDrainDamageProperty(false, true, EKnockbackLevel::None, 1.0f, Extra);
    EXPECT_EQ(Forward.KnockbackLevel, EKnockbackLevel::None);
    EXPECT_EQ(Forward.OverrideDamageDirection, ESimpleDirection::Forward);
    EXPECT_TRUE(Forward.HitTags.HasTagExact(TAG_Player_Move_BurstStrike));
}

// Builds the path on which the player finds the pool: the world's persistent level, its script
// actor, and the shared pool on that. With any link absent no ghost can be drawn, so the tests
// start from a complete chain and break one link when they need to.
class PlayerShadowFlurryTest : public PlayerResourceTest
{
protected:
    void SetUp() override
    {
        // Runs first because the world and the player used below come from the base fixture.
        PlayerResourceTest::SetUp();
        UWorld* World = Game.World();
        ASSERT_NE(World, nullptr);
        LevelScript = World->SpawnActor<ALevelScriptActorBase>();
        ASSERT_NE(LevelScript, nullptr);
        World->PersistentLevel->LevelScriptActor = LevelScript;
        Pool = World->SpawnActor<ALoadingSharedObjectPool>();
        ASSERT_NE(Pool, nullptr);
        LevelScript->LoadingSharedObjectPool = Pool;
        Player->ShadowFlurryActorClass = AShadowFlurryGhost::StaticClass();
        // Without a delay a ghost appears during the call; a test of the delay sets its own value.
        Data.ShadowSpawnDelay = 0.0f;
        Data.ShadowOffset = 150.0f;
    }
    void TearDown() override
    {
        if (UWorld* World = Game.World())
        {
            // The level must let go of the script actor before the base fixture takes the world
            // down. The world can be absent if the set-up failed, as this also runs then.
            World->PersistentLevel->LevelScriptActor = nullptr;
        }
        PlayerResourceTest::TearDown();
    }

    // Both actors belong to the world; these pointers do not keep them alive and are of no use
    // after the teardown.
    ALevelScriptActorBase* LevelScript = nullptr;
    ALoadingSharedObjectPool* Pool = nullptr;
    ShadowFlurrySkillData Data;
};

TEST_F(PlayerShadowFlurryTest, AGhostWithoutDelayAppearsAtOnceInFrontOfThePlayer)
{
    Player->SpawnShadowFlurry(Data);

    // No frame is ticked before this count, so the ghost must have been placed inside the call.
    ASSERT_EQ(CountGhosts(*Game.World()), 1);
    TActorIterator<AShadowFlurryGhost> Ghost(Game.World());
    EXPECT_EQ(Ghost->GetGhostOwner(), Player);
    EXPECT_EQ(Ghost->GetOwner(), Player);
    EXPECT_FLOAT_EQ(Ghost->GetSkillData().ShadowOffset, 150.0f);
    const FVector Expected = Player->GetActorLocation() + Player->GetActorForwardVector() * 150.0;
    EXPECT_NEAR(FVector::Dist(Ghost->GetActorLocation(), Expected), 0.0, 1e-3);
}

TEST_F(PlayerShadowFlurryTest, ADelayedGhostWaitsAndNeverAppearsForAGonePlayer)
{
    Data.ShadowSpawnDelay = 0.3f;
    Player->SpawnShadowFlurry(Data);
    // A delay of 0.3 s is 18 frames. The checks at 17 and 19 frames sit on either side, so
    // rounding on the exact frame cannot upset them.
    TickFrames(17);
    EXPECT_EQ(CountGhosts(*Game.World()), 0);
    TickFrames(2);
    EXPECT_EQ(CountGhosts(*Game.World()), 1) << "0.3 s later";

    Player->SpawnShadowFlurry(Data);
    // Destroys the player while the second ghost is still waiting. The 30 frames after it, 0.5 s,
    // run well past the delay, and the count stays at the one ghost from before.
    Player->Destroy();
    TickFrames(30);
    EXPECT_EQ(CountGhosts(*Game.World()), 1) << "the player was destroyed meanwhile";
}

TEST_F(PlayerShadowFlurryTest, NoPoolOrAWrongClassSpawnsNoGhost)
{
    // A class that can be pooled but is not a ghost, so the refusal comes from the ghost check
    // alone.
    Player->ShadowFlurryActorClass = APooledActor::StaticClass();
    Player->SpawnShadowFlurryGhost(Data);
    EXPECT_TRUE(Game.Log().Contains(TEXT("is not a shadow flurry ghost")));

    // The right class is put back, so that the absent pool is the only reason left for the second
    // refusal.
    Player->ShadowFlurryActorClass = AShadowFlurryGhost::StaticClass();
    LevelScript->LoadingSharedObjectPool = nullptr;
    Player->SpawnShadowFlurryGhost(Data);
    EXPECT_TRUE(Game.Log().Contains(TEXT("no shared object pool")));
    EXPECT_EQ(CountGhosts(*Game.World()), 0);
}

TEST_F(PlayerShadowFlurryTest, TheAttackNotifySendsTheGhostOfThePlayerWearingIt)
{
    UNotifyShadowFlurryAttack* Notify = NewObject<UNotifyShadowFlurryAttack>();
    EXPECT_FLOAT_EQ(Notify->SkillData.ShadowSpawnDelay, 0.15f);
    // Replaces the notify's default delay of 0.15 s by the fixture's 0, as no frames are ticked in
    // this test.
    Notify->SkillData = Data;
    // A call without a mesh has no player to act for and must pass without effect. The count of 1
    // below covers both calls: only the one with the player's mesh sends a ghost.
    Notify->Notify(nullptr, nullptr, FAnimNotifyEventReference());
    Notify->Notify(Player->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(CountGhosts(*Game.World()), 1);
    // Nothing holds on to the notify after the test, so it is handed to the garbage collector.
    Notify->MarkAsGarbage();
}
