/*
 * Drives the NPC's look-at animation by hand and checks its target and its alphas. Moving the
 * player with SetActorLocation makes it enter or leave the trigger box, which turns look-at on or
 * off, and Update then advances the blend by exactly the seconds given, so expected alphas can be
 * worked out from the step lengths. One test starts look-at directly instead, to suspend it and to
 * lose its target. The last test stands apart from the fixture and checks what the base class sets
 * up on its own.
 */
#include "Feature/NPC/AnimInstanceCharacterNPCBase.h"

#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/NPC/CharacterNPCBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
class AAnimatedTestNPC : public ACharacterNPCBase
{
    DECLARE_CLASS(AAnimatedTestNPC, ACharacterNPCBase)
public:
    // Set in the constructor so that SetUp finds the anim instance right after the spawn. A plain
    // ACharacterNPCBase returns null from the same getter, as the last test shows.
    AAnimatedTestNPC() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterNPCBase::StaticClass()); }
};

// An NPC at the origin whose look-at box is 200 wide, and a player far away; the world does not
// tick, so each update is one frame of the NPC's anim instance.
class AnimInstanceCharacterNPCBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        NPC = Game.World()->SpawnActor<AAnimatedTestNPC>();
        ASSERT_NE(NPC, nullptr);
        // An extent is half a size, so the box reaches 200 units to each side of the NPC: Near at
        // 100 lies inside it, Far at 5000 outside.
        NPC->LookAtTargetTriggerBoxComponent->SetBoxExtent(FVector(200.0, 200.0, 200.0));
        // Tests run without the project's collision profiles: make the box overlap what the
        // trigger profile overlaps.
        NPC->LookAtTargetTriggerBoxComponent->SetCollisionResponseToAllChannels(ECR_Overlap);
        AnimInstance = NPC->GetAnimInstanceCharacterNPCBase();
        ASSERT_NE(AnimInstance, nullptr);
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        // The player is spawned without a location, so it is moved out before a test starts; the
        // later move to Near is then a real entry into the box.
        Player->SetActorLocation(Far);
    }

    void Update(float DeltaSeconds) { AnimInstance->NativeUpdateAnimation(DeltaSeconds); }

    FEngineTestFixture Game;
    AAnimatedTestNPC* NPC = nullptr;
    UAnimInstanceCharacterNPCBase* AnimInstance = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    const FVector Far = FVector(5000.0, 0.0, 0.0);
    const FVector Near = FVector(100.0, 0.0, 0.0);
};
} // namespace

IMPLEMENT_CLASS(AAnimatedTestNPC, "/Script/ProductionTests") {}

TEST_F(AnimInstanceCharacterNPCBaseTest, PlayerInTheBoxIsLookedAtWithTheNPCsValues)
{
    EXPECT_EQ(AnimInstance->CharacterNPCBase.Get(), NPC);
    // These differ from the defaults of 1, 0 and 1, so the alphas below can only come from this
    // NPC's own values.
    NPC->LookAtTargetHeadAlphaTarget = 0.8f;
    NPC->LookAtTargetBodyAlphaTarget = 0.4f;
    NPC->LookAtTargetInterpDuration = 0.5f;

    Player->SetActorLocation(Near);
    ASSERT_TRUE(AnimInstance->bIsLookAtTarget) << "entering the box turns look-at on";
    EXPECT_EQ(AnimInstance->GetLookAtTarget(), Player);

    struct FStep
    {
        const char* Name;
        float DeltaSeconds;
        double Head, Body;
    };
    // The blend is linear over the 0.5 s duration. After 0.125 s it is at a quarter, 0.25 * 0.8 =
    // 0.2 for the head and 0.25 * 0.4 = 0.1 for the body; after 0.25 s it is at half. The last
    // step overshoots the duration and must stop at the targets.
    const FStep Steps[] = {
        {"QuarterWay", 0.125f, 0.2, 0.1},
        {"HalfWay", 0.125f, 0.4, 0.2},
        {"Full", 1.0f, 0.8, 0.4},
    };
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.Name);
        Update(Step.DeltaSeconds);
        EXPECT_NEAR(AnimInstance->LookAtTargetHeadAlpha, Step.Head, 1e-6);
        EXPECT_NEAR(AnimInstance->LookAtTargetBodyAlpha, Step.Body, 1e-6);
    }
    EXPECT_EQ(AnimInstance->TargetLocation, Near + FVector(0.0, 0.0, 50.0))
        << "without the bone: the player's location raised by the height offset";
    Player->GetMesh()->SetSocketTransform(NPC->LookAtTargetBoneName, FTransform(FVector(0.0, 0.0, 160.0)));
    // A frame of zero length is enough to pick up the new bone position, and no blend time passes.
    Update(0.0f);
    EXPECT_EQ(AnimInstance->TargetLocation, Player->GetMesh()->GetSocketLocation(NPC->LookAtTargetBoneName));

    Player->SetActorLocation(Far);
    EXPECT_FALSE(AnimInstance->bIsLookAtTarget) << "leaving the box turns look-at off";
    Update(0.25f);
    // The blend alpha runs from 0 to 1 whatever the head and body targets are: 0.25 s of the 0.5 s
    // duration takes it from 1 to 0.5.
    EXPECT_NEAR(AnimInstance->GetLookAtBlendAlpha(), 0.5, 1e-6) << "and the look-at blends out";
}

TEST_F(AnimInstanceCharacterNPCBaseTest, OnlyThePlayerIsLookedAt)
{
    ACharacter* Stranger = Game.World()->SpawnActor<ACharacter>();
    ASSERT_NE(Stranger, nullptr);
    // Moved out first, beside the player and not onto it, so that the next move enters the box
    // just as the player's does.
    Stranger->SetActorLocation(Far + FVector(0.0, 300.0, 0.0));
    Stranger->SetActorLocation(Near);
    EXPECT_FALSE(AnimInstance->bIsLookAtTarget);
    EXPECT_NE(AnimInstance->GetLookAtTarget(), Stranger);
}

TEST_F(AnimInstanceCharacterNPCBaseTest, SuspensionBlendsOutAndALostTargetZeroesTheAlphas)
{
    // Started by a direct call while the player stands at Far, so the trigger box plays no part in
    // this test.
    AnimInstance->StartLookAtTarget(Player, FName(TEXT("Head_Jnt")), 1.0f, 1.0f, 0.0f, 1.0f);
    Update(1.0f);
    ASSERT_NEAR(AnimInstance->LookAtTargetHeadAlpha, 1.0, 1e-6);

    AnimInstance->SetLookAtSuspended(true);
    // Suspension blends at the normal pace: 0.25 s of a 1 s duration takes the alpha from 1.0 to
    // 0.75. Resuming goes on from there, and the same time brings it back to 1.0.
    Update(0.25f);
    EXPECT_TRUE(AnimInstance->bIsLookAtTarget) << "suspended, not off";
    EXPECT_NEAR(AnimInstance->LookAtTargetHeadAlpha, 0.75, 1e-6);
    AnimInstance->SetLookAtSuspended(false);
    Update(0.25f);
    EXPECT_NEAR(AnimInstance->LookAtTargetHeadAlpha, 1.0, 1e-6);

    Player->Destroy();
    Game.TickFrames(1);
    Update(0.25f);
    // A lost target is not blended out. A blend over 0.25 s would leave 0.75 here, but the alphas
    // must be exactly 0 after one update.
    EXPECT_EQ(AnimInstance->LookAtTargetHeadAlpha, 0.0);
    EXPECT_EQ(AnimInstance->LookAtTargetBodyAlpha, 0.0);
}

TEST(CharacterNPCBase, ConstructorSetsUpTheLookAtBoxAndTheSpeakSocket)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ACharacterNPCBase* NPC = Game.World()->SpawnActor<ACharacterNPCBase>();
    ASSERT_NE(NPC, nullptr);
    UBoxComponent* Box = NPC->LookAtTargetTriggerBoxComponent;
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Box->GetFName(), FName(TEXT("LookAtTargetTriggerBoxComponent")));
    EXPECT_EQ(Box->GetCollisionProfileName(), FName(TEXT("TriggerBoxPreset")));
    EXPECT_EQ(Box->GetAttachParent(), NPC->GetRootComponent());
    EXPECT_EQ(NPC->GetAnimInstanceCharacterNPCBase(), nullptr)
        << "the engine's anim instance is not the NPC's";
    FName Slot;
    USceneComponent* Attach = nullptr;
    EXPECT_TRUE(NPC->GetSpeakSlotNameAttached(Slot, Attach));
    EXPECT_EQ(Slot, FName(TEXT("SpeakSocket")));
    EXPECT_EQ(Attach, NPC->GetMesh());
}
