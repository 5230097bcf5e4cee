// The shadow flurry ghost: half its montage's root motion, its hits handed to its player, a Miss
// for a window that closes empty, and its player's team.
#include <gtest/gtest.h>

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Combat/ShadowFlurryGhost.h"
#include "Feature/HitModel/AttackManagerComponent.h"
#include "Feature/HitModel/AttackTraceComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// A ghost whose content gives it a mesh.
class AShadowFlurryTestGhost : public AShadowFlurryGhost
{
    DECLARE_CLASS(AShadowFlurryTestGhost, AShadowFlurryGhost)
public:
    // The mesh is made here as a default subobject, which works only inside a constructor, and it
    // hangs on the root component that the base class has already made by then.
    AShadowFlurryTestGhost()
    {
        Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(FName(TEXT("GhostMesh")));
        Mesh->SetupAttachment(GetRootComponent());
    }
    // Hands out the mesh made above. A test can give this mesh an anim instance, and the ghost's
    // Tick then takes its root motion from it.
    USkeletalMeshComponent* GetSkeletonMesh_Implementation() const override { return Mesh; }
    USkeletalMeshComponent* Mesh = nullptr;
};

// The ghost's player: it counts the hits and outcomes handed to it.
class AShadowFlurryTestPlayer : public ACharacterBase
{
    DECLARE_CLASS(AShadowFlurryTestPlayer, ACharacterBase)
public:
    // Keeps only the actor that was hit, so a hit without an actor would still add a null entry
    // and raise the count.
    void OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation) override
    {
        (void)Calculation;
        Hits.Add(HitResult.GetActor());
    }
    void OnDamageResult(const DamageResult& Result) override { Results.Add(Result.Resolve); }
    // Team 3 differs from NoTeam, so a ghost that reports 3 must have asked its player.
    FGenericTeamId GetGenericTeamId() const override { return FGenericTeamId(3); }
    TArray<AActor*> Hits;
    TArray<EDamageResolve> Results;
};
} // namespace

IMPLEMENT_CLASS(AShadowFlurryTestGhost, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AShadowFlurryTestPlayer, "/Script/ProductionTests") {}

class ShadowFlurryGhostTest : public ::testing::Test
{
protected:
    // The ghost starts with a yaw of 90, which turns its forward axis from world +X to world +Y.
    // InitGhost comes last because it ties the ghost to a player that must already exist.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Player =
            Game.World()->SpawnActor<AShadowFlurryTestPlayer>(FVector::ZeroVector, FRotator::ZeroRotator);
        Ghost =
            Game.World()->SpawnActor<AShadowFlurryTestGhost>(FVector::ZeroVector, FRotator(0.0, 90.0, 0.0));
        ASSERT_TRUE(Player && Ghost);
        Ghost->InitGhost(Player, ShadowFlurrySkillData());
    }

    FEngineTestFixture Game;
    AShadowFlurryTestPlayer* Player = nullptr;
    AShadowFlurryTestGhost* Ghost = nullptr;
};

TEST_F(ShadowFlurryGhostTest, ItFollowsHalfItsRootMotion)
{
    EXPECT_NE(Ghost->AttackManagerComp, nullptr);
    EXPECT_EQ(Ghost->AttackManagerComp->GetFName(), FName(TEXT("AttackManagerComp")));
    Ghost->Tick(1.0f / 60.0f);
    EXPECT_TRUE(Ghost->GetActorLocation().IsNearlyZero()) << "no anim instance: it stays";

    // The anim instance exists only once the mesh has a class for it, so this must come before
    // GetAnimInstance.
    Ghost->Mesh->SetAnimInstanceClass(UAnimInstance::StaticClass());
    UAnimInstance* Anim = Ghost->Mesh->GetAnimInstance();
    ASSERT_NE(Anim, nullptr);
    Anim->SetRootMotionMode(ERootMotionMode::RootMotionFromEverything);
    // Mesh space looks along +Y; the ghost faces world +Y.
    Anim->AddExtractedRootMotion(FTransform(FRotator(0.0, 10.0, 0.0), FVector(0.0, 100.0, 0.0)));
    // Only the translation is halved: 100 along the mesh's forward axis becomes 50 along world +Y.
    // The turn is taken whole, 90 + 10 = 100, where half of it would give 95.
    Ghost->Tick(1.0f / 60.0f);
    EXPECT_TRUE(Ghost->GetActorLocation().Equals(FVector(0.0, 50.0, 0.0), 0.01))
        << Ghost->GetActorLocation().X << " " << Ghost->GetActorLocation().Y;
    EXPECT_NEAR(Ghost->GetActorRotation().Yaw, 100.0, 0.01);
    Ghost->Tick(1.0f / 60.0f);
    EXPECT_TRUE(Ghost->GetActorLocation().Equals(FVector(0.0, 50.0, 0.0), 0.01)) << "consumed once";
}

TEST_F(ShadowFlurryGhostTest, ItsHitsAreItsPlayersAndAnEmptyWindowIsAMiss)
{
    AActor* Victim = Game.World()->SpawnActor<AActor>();
    Ghost->OnAttackTraceHit(FHitResult(Victim, nullptr, FVector::ZeroVector, FVector::ZeroVector),
                            DamageCalculation());
    ASSERT_EQ(Player->Hits.Num(), 1);
    EXPECT_EQ(Player->Hits[0], Victim);

    // Closing a slot that has no registered component must not count as a Miss.
    Ghost->DisableAttackCollision(TEXT("Sword"), 1);
    EXPECT_TRUE(Player->Results.IsEmpty()) << "no trace under the slot: nothing";
    // The component's own name is the slot: RegisterAttackComponent is given no name, yet the
    // calls below reach this trace as "Sword".
    auto* Trace = NewObject<UAttackTraceComponent>(Ghost, FName(TEXT("Sword")));
    Trace->SetupAttachment(Ghost->GetRootComponent());
    Trace->RegisterComponent();
    Ghost->AttackManagerComp->RegisterAttackComponent(Trace);
    Ghost->EnableAttackCollision(TEXT("Sword"), 1, DamageCalculation(), FGameplayTagContainer());
    EXPECT_TRUE(Trace->HasOpenWindow());
    // The world is not advanced between opening and closing, so the window cannot have hit
    // anything. The same slot and id 1 close what was opened.
    Ghost->DisableAttackCollision(TEXT("Sword"), 1);
    EXPECT_FALSE(Trace->HasOpenWindow());
    ASSERT_EQ(Player->Results.Num(), 1);
    EXPECT_EQ(Player->Results[0], EDamageResolve::Miss);
}

TEST_F(ShadowFlurryGhostTest, ItIsOnItsPlayersTeam)
{
    EXPECT_EQ(Ghost->GetGenericTeamId(), FGenericTeamId(3));
    // A second InitGhost with null takes the player away, and the team falls back to NoTeam.
    Ghost->InitGhost(nullptr, ShadowFlurrySkillData());
    EXPECT_EQ(Ghost->GetGenericTeamId(), FGenericTeamId::NoTeam);
    // Without a player, a hit and a closing window must both pass quietly, and the former player
    // must hear nothing of the hit.
    Ghost->OnAttackTraceHit(FHitResult(), DamageCalculation());
    Ghost->DisableAttackCollision(TEXT("Sword"), 1);
    EXPECT_TRUE(Player->Hits.IsEmpty());
}
