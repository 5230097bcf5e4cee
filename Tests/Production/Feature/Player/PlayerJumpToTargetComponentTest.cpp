#include "Feature/Player/PlayerJumpToTargetComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/RootMotionSource_JumpToTarget.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A player (capsule radius 10, half height 88) at the origin facing +X and a target character
// (radius 20) 200 units ahead, both with their feet at z 0. The measure starts at the target's
// far edge, x 220; each test lays the floor and walls it needs.
class PlayerJumpToTargetTest : public ::testing::Test
{
public:
    static constexpr double StartX = 220.0;

    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Player->GetCapsuleComponent()->SetCapsuleSize(10.0f, 88.0f);
        Player->SetActorLocation(FVector(0.0, 0.0, 88.0));
        Jump = Player->JumpToTargetComp;
        ASSERT_NE(Jump, nullptr);
        Target = Game.World()->SpawnActor<ACharacter>();
        ASSERT_NE(Target, nullptr);
        Target->GetCapsuleComponent()->SetCapsuleSize(20.0f, 88.0f);
        Target->SetActorLocation(FVector(200.0, 0.0, 88.0));
    }
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }

    AActor* AddBox(const FVector& Min, const FVector& Max)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent((Max - Min) / 2.0);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation((Min + Max) / 2.0);
        return Actor;
    }
    // Floor along X from StartX + From to StartX + To, its top at TopZ.
    void AddFloor(double From, double To, double TopZ = 0.0)
    {
        AddBox(FVector(StartX + From, -300.0, TopZ - 20.0), FVector(StartX + To, 300.0, TopZ));
    }

    UAnimInstance* PlayMontage(float Length)
    {
        USkeletalMeshComponent* Mesh = Player->GetMesh();
        Mesh->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
        Mesh->InitializeAnimScriptInstance();
        Montage = NewObject<UAnimMontage>();
        Garbage.Add(Montage);
        Montage->SequenceLength = Length;
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        Montage->AddSection(FName(TEXT("Default")), 0.0f, NAME_None);
        UAnimInstance* Anim = Mesh->GetAnimInstance();
        EXPECT_NE(Anim, nullptr);
        if (Anim)
        {
            EXPECT_GT(Anim->Montage_Play(Montage), 0.0f);
        }
        return Anim;
    }
    // An arc from the player to the target that lasts Duration seconds.
    TSharedPtr<RootMotionSource_JumpToTarget> MakeArc(float Duration)
    {
        TSharedPtr<RootMotionSource_JumpToTarget> Arc = MakeShared<RootMotionSource_JumpToTarget>();
        Arc->InstanceName = FName(TEXT("JumpToTarget"));
        Arc->Priority = 500;
        Arc->Duration = Duration;
        Arc->StartLocation = Player->GetActorLocation();
        Arc->TargetLocation = FVector(400.0, 0.0, 88.0);
        Arc->ArcHeight = 200.0f;
        return Arc;
    }
    TSharedPtr<FRootMotionSource> RunningArc() const
    {
        return Player->GetCharacterMovement()->GetRootMotionSourceByID(Jump->GetRootMotionSourceID());
    }

    FEngineTestFixture Game;
    ACharacterPlayerBase* Player = nullptr;
    UPlayerJumpToTargetComponent* Jump = nullptr;
    ACharacter* Target = nullptr;
    UAnimMontage* Montage = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

TEST_F(PlayerJumpToTargetTest, DefaultsAreTheTunedOnes)
{
    const UPlayerJumpToTargetComponent* Defaults = NewObject<UPlayerJumpToTargetComponent>();
    EXPECT_EQ(Defaults->ObstacleObjectTypes,
              (TArray<ECollisionChannel>{ECC_WorldStatic, ECC_WorldDynamic, ECC_Destructible}));
    EXPECT_EQ(Defaults->FloorCheckSpacing, 50.0f);
    EXPECT_EQ(Defaults->MaxFloorDrop, 60.0f);
    EXPECT_FALSE(Defaults->bDebug);
    EXPECT_FALSE(Jump->IsComponentTickEnabled()) << "ticks only while a jump runs";
}

namespace
{
struct SafeDistanceCase
{
    const char* Label;
    void (*Lay)(PlayerJumpToTargetTest&);
    float Spacing;
    float MaxDistance;
    float Expected;
};

void OpenFloor(PlayerJumpToTargetTest& T)
{
    T.AddFloor(-300.0, 600.0);
}

// A crack in the floor from 12 to 18 beyond the start.
void Crack(PlayerJumpToTargetTest& T)
{
    T.AddFloor(-300.0, 12.0);
    T.AddFloor(18.0, 600.0);
}

const SafeDistanceCase SafeDistanceCases[] = {
    {"OpenFloor", OpenFloor, 50.0f, 300.0f, 300.0f},
    {"NoDistanceAsked", OpenFloor, 50.0f, 0.0f, 0.0f},
    {"NegativeDistance", OpenFloor, 50.0f, -5.0f, 0.0f},
    // Floor only under the probes at 0, 50, 100 and where the capsule (radius 10) touches the wall
    // at 120: a probe anywhere else would find none.
    {"WallAt120",
     [](PlayerJumpToTargetTest& T)
     {
         T.AddFloor(-5.0, 5.0);
         T.AddFloor(45.0, 55.0);
         T.AddFloor(95.0, 115.0);
         T.AddBox(FVector(T.StartX + 120.0, -300.0, 0.0), FVector(T.StartX + 140.0, 300.0, 400.0));
     },
     50.0f, 300.0f, 110.0f},
    {"PitFrom75",
     [](PlayerJumpToTargetTest& T)
     {
         T.AddFloor(-300.0, 75.0);
         T.AddFloor(75.0, 600.0, -100.0);
     },
     50.0f, 300.0f, 50.0f},
    {"DropWithinTheLimit",
     [](PlayerJumpToTargetTest& T)
     {
         T.AddFloor(-300.0, 75.0);
         T.AddFloor(75.0, 600.0, -40.0);
     },
     50.0f, 300.0f, 300.0f},
    {"NoFloorAtTheTargetsEdge", [](PlayerJumpToTargetTest& T) { T.AddFloor(10.0, 600.0); }, 50.0f, 300.0f,
     0.0f},
    // Probes every 15 fall into the crack at once; probes every 10 step over it.
    {"Spacing15FallsIntoACrack", Crack, 15.0f, 300.0f, 0.0f},
    {"Spacing5ProbesEvery10", Crack, 5.0f, 300.0f, 300.0f},
};

class PlayerJumpSafeDistance : public PlayerJumpToTargetTest,
                               public ::testing::WithParamInterface<SafeDistanceCase>
{
};
} // namespace

TEST_P(PlayerJumpSafeDistance, TheWayBeyondTheTargetEndsAtTheFirstWallOrMissingFloor)
{
    const SafeDistanceCase& Case = GetParam();
    Case.Lay(*this);
    Jump->FloorCheckSpacing = Case.Spacing;
    EXPECT_NEAR(Jump->MeasureSafeJumpDistance(Target, Case.MaxDistance), Case.Expected, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerJumpSafeDistance, ::testing::ValuesIn(SafeDistanceCases),
                         [](const ::testing::TestParamInfo<SafeDistanceCase>& Info)
                         { return std::string(Info.param.Label); });
