#include "Feature/Character/Component/CharacterWarpComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class AWarpTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AWarpTestCharacter, ACharacterBase)
public:
    AWarpTestCharacter() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
};

// The yaws the point search tries, in order, with AngleStep 45 and MaxAttempts 8.
std::string Str(const FVector& V)
{
    return std::to_string(V.X) + "," + std::to_string(V.Y) + "," + std::to_string(V.Z);
}

constexpr double SearchYaws[] = {0.0, 45.0, -45.0, 90.0, -90.0, 135.0, -135.0, 180.0};

// A character at the origin, facing +X, with no floor under it: the point search finds a floor
// only where a test lays a pad.
class CharacterWarpComponentTest : public ::testing::Test
{
protected:
    static constexpr double Step = 1.0 / 20.0;

    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Character = Game.World()->SpawnActor<AWarpTestCharacter>();
        ASSERT_NE(Character, nullptr);
        Character->GetCharacterMovement()->GravityScale = 0.0f;
        Character->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        Warp = Character->WarpComponent;
        ASSERT_NE(Warp, nullptr);
        FeetZ =
            Character->GetActorLocation().Z - Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
    }
    void TearDown() override
    {
        FMath::ResetRandomGenerator();
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }

    // A blocking box centred at Centre.
    AActor* Box(const FVector& Centre, const FVector& Extent)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Shape = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Shape);
        Shape->SetBoxExtent(Extent);
        Shape->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Shape->RegisterComponent();
        Shape->SetWorldLocation(Centre);
        return Actor;
    }
    // The horizontal point Distance away along Yaw.
    static FVector Along(double Yaw, double Distance = 150.0)
    {
        return FRotator(0.0, Yaw, 0.0).Vector() * Distance;
    }
    // A small floor pad whose top lies TopAboveFeet over the owner's feet at the point along Yaw.
    AActor* Pad(double Yaw, double TopAboveFeet = 0.0)
    {
        const FVector At = Along(Yaw);
        return Box(FVector(At.X, At.Y, FeetZ + TopAboveFeet - 5.0), FVector(10.0, 10.0, 5.0));
    }
    static void Clear(TArray<AActor*>& Actors)
    {
        for (AActor* Actor : Actors)
        {
            Actor->Destroy();
        }
        Actors.Reset();
    }
    static bool SamePlace(const FVector& A, const FVector& B) { return A.Equals(B, 0.5); }

    UAnimMontage* MakeMontage(float Length)
    {
        UAnimMontage* Montage = NewObject<UAnimMontage>();
        Garbage.Add(Montage);
        Montage->SequenceLength = Length;
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        Montage->AddSection(FName(TEXT("Default")), 0.0f, NAME_None);
        return Montage;
    }
    UAnimInstance* Anim() const { return Character->GetMesh()->GetAnimInstance(); }
    USkeletalMeshComponent* Mesh() const { return Character->GetMesh(); }
    FVector MeshPlace() const { return Mesh()->GetComponentLocation(); }
    // Where the mesh sits when the capsule stands at Location with yaw 0 and no offsets.
    FVector WarpedMeshPlace(const FVector& Location) const
    {
        return Location + Character->GetBaseTranslationOffset() +
               FVector(0.0, 0.0, Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight());
    }

    FEngineTestFixture Game;
    AWarpTestCharacter* Character = nullptr;
    UCharacterWarpComponent* Warp = nullptr;
    double FeetZ = 0.0;
    TArray<UObject*> Garbage;
};
} // namespace

IMPLEMENT_CLASS(AWarpTestCharacter, "/Script/ProductionTests") {}

TEST_F(CharacterWarpComponentTest, TheSearchTriesTheYawsAlternatelyOutward)
{
    // Pads lie under every yaw from the case's index on: the first of them is the one found.
    for (int32 First = 0; First < 8; ++First)
    {
        SCOPED_TRACE(First);
        TArray<AActor*> Pads;
        for (int32 Index = First; Index < 8; ++Index)
        {
            Pads.Add(Pad(SearchYaws[Index]));
        }
        FVector Found(-1.0, -1.0, -1.0);
        EXPECT_TRUE(Warp->FindWarpLocation(nullptr, Found, 0.0f, 0.0f));
        const FVector Expected = Along(SearchYaws[First]) + FVector(0.0, 0.0, FeetZ);
        EXPECT_TRUE(SamePlace(Found, Expected)) << Str(Found) << " vs " << Str(Expected);
        Clear(Pads);
    }
}

TEST_F(CharacterWarpComponentTest, NoFreeFlooredPointFindsNothingAndLeavesTheOutput)
{
    const FVector Untouched(1.0, 2.0, 3.0);
    FVector Out = Untouched;
    EXPECT_FALSE(Warp->FindWarpLocation(nullptr, Out, 0.0f, 0.0f));
    EXPECT_EQ(Out, Untouched);

    // A wall in front: the sweep toward yaw 0 is blocked, so its pad does not count.
    Pad(0.0);
    Box(FVector(100.0, 0.0, Character->GetActorLocation().Z), FVector(5.0, 30.0, 50.0));
    EXPECT_FALSE(Warp->FindWarpLocation(nullptr, Out, 0.0f, 0.0f));
    Pad(45.0);
    EXPECT_TRUE(Warp->FindWarpLocation(nullptr, Out, 0.0f, 0.0f));
    EXPECT_TRUE(SamePlace(Out, Along(45.0) + FVector(0.0, 0.0, FeetZ)));
}

TEST_F(CharacterWarpComponentTest, TheSweepIsAsWideAsTheTargetsCapsuleOr34)
{
    // A post 40 units to the right of the path toward yaw 0: a sphere of 34 passes it, the
    // target character's capsule of 50 does not.
    Pad(0.0);
    Pad(45.0);
    Box(FVector(75.0, -45.0, Character->GetActorLocation().Z), FVector(20.0, 5.0, 60.0));
    AActor* Prop = Game.World()->SpawnActor<AActor>();
    AWarpTestCharacter* Target = Game.World()->SpawnActor<AWarpTestCharacter>();
    ASSERT_NE(Target, nullptr);
    Target->SetActorLocation(FVector(-2000.0, 0.0, 500.0));
    Target->GetCapsuleComponent()->SetCapsuleRadius(50.0f);

    struct FCase
    {
        const char* Name;
        AActor* TargetActor;
        double ExpectedYaw;
    };
    const FCase Cases[] = {
        {"NoTarget", nullptr, 0.0},
        {"PropTarget", Prop, 0.0},
        {"CharacterTarget", Target, 45.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FVector Out;
        ASSERT_TRUE(Warp->FindWarpLocation(Case.TargetActor, Out, 0.0f, 150.0f));
        EXPECT_TRUE(SamePlace(Out, Along(Case.ExpectedYaw) + FVector(0.0, 0.0, FeetZ))) << Str(Out);
    }
}

TEST_F(CharacterWarpComponentTest, AFloorTooFarAboveOrBelowTheFeetIsRejected)
{
    struct FCase
    {
        double TopAboveFeet;
        bool bFound;
    };
    // With 20 allowed, the floor trace runs from the capsule's centre down to 20 below the feet.
    const FCase Cases[] = {{0.0, true}, {15.0, true}, {-15.0, true}, {40.0, false}, {-40.0, false}};
    Warp->MaxFloorHeightDifference = 20.0f;
    Warp->MaxAttempts = 1;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.TopAboveFeet);
        TArray<AActor*> Pads = {Pad(0.0, Case.TopAboveFeet)};
        FVector Out;
        EXPECT_EQ(Warp->FindWarpLocation(nullptr, Out, 0.0f, 0.0f), Case.bFound);
        if (Case.bFound)
        {
            EXPECT_NEAR(Out.Z, FeetZ + Case.TopAboveFeet, 0.5);
        }
        Clear(Pads);
    }
}

TEST_F(CharacterWarpComponentTest, RandomAndAwaySearchesStartFromTheirYaw)
{
    Pad(90.0);
    Pad(180.0);
    // 8192 x 0.010986663 is 90 degrees.
    FMath::SetRandomGenerator([] { return 0x10000 | 8192; });
    FVector Out;
    ASSERT_TRUE(Warp->FindRandomWarpLocation(nullptr, Out, 0.0f));
    EXPECT_TRUE(SamePlace(Out, Along(90.0) + FVector(0.0, 0.0, FeetZ))) << Str(Out);

    // Away from an actor in front: the search starts behind.
    AActor* InFront = Box(FVector(500.0, 0.0, 2000.0), FVector(1.0, 1.0, 1.0));
    ASSERT_TRUE(Warp->FindWarpLocationAwayFrom(InFront, Out, 0.0f));
    EXPECT_TRUE(SamePlace(Out, Along(180.0) + FVector(0.0, 0.0, FeetZ))) << Str(Out);
    EXPECT_FALSE(Warp->FindWarpLocationAwayFrom(nullptr, Out, 0.0f));
}

TEST_F(CharacterWarpComponentTest, AWarpWithoutMontageFollowsTheCapsuleUntilRestored)
{
    const FVector Home = Mesh()->GetRelativeLocation();
    const FVector Place(300.0, 100.0, Character->GetActorLocation().Z);
    Warp->WarpMeshTo(Place, FRotator::ZeroRotator);
    ASSERT_TRUE(Warp->IsWarping());
    EXPECT_TRUE(SamePlace(MeshPlace(), WarpedMeshPlace(Place)));

    // The capsule moves; the mesh keeps its offset from it every frame, whatever blends out.
    const FVector Moved(50.0, 0.0, 0.0);
    Character->SetActorLocation(Character->GetActorLocation() + Moved);
    UAnimMontage* Other = MakeMontage(0.2f);
    Anim()->Montage_Play(Other);
    Game.AdvanceSeconds(0.5);
    EXPECT_TRUE(Warp->IsWarping());
    EXPECT_TRUE(SamePlace(MeshPlace(), WarpedMeshPlace(Place) + Moved)) << Str(MeshPlace());

    Warp->RestoreWarpedMesh(0.0f);
    EXPECT_FALSE(Warp->IsWarping());
    EXPECT_TRUE(SamePlace(Mesh()->GetRelativeLocation(), Home));
    EXPECT_FALSE(Warp->IsComponentTickEnabled());
}

TEST_F(CharacterWarpComponentTest, OnlyTheRecordedPlayOfTheWarpMontageEndsTheWarp)
{
    const FVector Home = Mesh()->GetRelativeLocation();
    const FVector Place(300.0, 0.0, Character->GetActorLocation().Z);
    UAnimMontage* Attack = MakeMontage(2.0f);

    // Played twice in one frame: the first play's blend-out is reported after the warp recorded
    // the second play, and is ignored.
    Anim()->Montage_Play(Attack);
    Anim()->Montage_Play(Attack);
    Warp->WarpMeshTo(Place, FRotator::ZeroRotator);
    EXPECT_EQ(Warp->WarpMontage.Get(), Attack);
    Game.Tick(Step);
    EXPECT_TRUE(Warp->IsWarping());

    // Replaying it: the recorded play blends out while the new play is the active one.
    Anim()->Montage_Play(Attack);
    Game.Tick(Step);
    EXPECT_FALSE(Warp->IsWarping());
    EXPECT_TRUE(SamePlace(Mesh()->GetRelativeLocation(), Home));
}

TEST_F(CharacterWarpComponentTest, ABlendedRestoreGlidesBackAndStopsTicking)
{
    const FVector Home = Mesh()->GetRelativeLocation();
    Warp->WarpMeshTo(Character->GetActorLocation() + FVector(200.0, 0.0, 0.0), FRotator(0.0, 90.0, 0.0));
    Game.Tick(Step);
    const FVector Start = Mesh()->GetRelativeLocation();
    EXPECT_NEAR(Mesh()->GetRelativeRotation().Yaw, 90.0, 0.01);

    Warp->RestoreWarpedMesh(0.5f);
    EXPECT_FALSE(Warp->IsWarping());
    EXPECT_TRUE(Warp->IsRestoring());
    Game.AdvanceSeconds(0.25);
    EXPECT_TRUE(SamePlace(Mesh()->GetRelativeLocation(), FMath::Lerp(Start, Home, 0.5)))
        << Str(Mesh()->GetRelativeLocation());
    EXPECT_NEAR(Mesh()->GetRelativeRotation().Yaw, 45.0, 0.5);
    Game.AdvanceSeconds(0.3);
    EXPECT_FALSE(Warp->IsRestoring());
    EXPECT_TRUE(SamePlace(Mesh()->GetRelativeLocation(), Home));
    EXPECT_NEAR(Mesh()->GetRelativeRotation().Yaw, 0.0, 0.01);
    EXPECT_FALSE(Warp->IsComponentTickEnabled());

    // Restoring when nothing is warped does nothing.
    Warp->RestoreWarpedMesh(0.5f);
    EXPECT_FALSE(Warp->IsRestoring());
}
