// The foliage-interaction shape sources: the bubble, the two-socket deformer and the character
// deformer with its bone chains and profiles; and the plug-in's library function.
#include "PrismatiscapeBPLibrary.h"
#include "PrismatiscapeDeformComponentCharacter.h"
#include "PrismatiscapeDeformComponentTwoSocket.h"
#include "PrismatiscapeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A bone moved by 1 cm between two frames of this length reads as 60 cm/s, which is where the 60s
// in the expected velocities come from.
constexpr double Step = 1.0 / 60.0;

// One gather of a deform source into fresh arrays.
struct FGathered
{
    // W carries a different value in each pair: the capsule radius in Starts and Ends, the
    // strength in the two velocity arrays. Compare XYZ and W separately when only one of them
    // matters.
    TArray<FVector4> Starts, Ends, StartVelocities, EndVelocities;

    explicit FGathered(UPrismatiscapeDeformComponent& Source)
    {
        // A gather is not a pure read. The deformer records the positions it has just measured, so
        // constructing a second FGathered in a test moves the baseline for the velocities that
        // follow.
        Source.GetDeformCapsules(Starts, Ends, StartVelocities, EndVelocities);
    }
    int32 Num() const { return Starts.Num(); }
};

FVector XYZ(const FVector4& V)
{
    return FVector(V.X, V.Y, V.Z);
}

// Every bone of the default chains as a socket of Mesh, each at its own place.
const TArray<FName>& DefaultBones()
{
    // The order sets the layout, because SetUp puts bone number Index at X = 10 * Index: head at
    // 0, thigh_l at 100, foot_l at 120, ball_r at 170. No two bones share a place, so a mixed-up
    // bone shows as a wrong position.
    static const TArray<FName> Bones = {
        TEXT("head"),       TEXT("hairroot"), TEXT("pelvis"),     TEXT("neck_01"),    TEXT("upperarm_l"),
        TEXT("lowerarm_l"), TEXT("hand_l"),   TEXT("upperarm_r"), TEXT("lowerarm_r"), TEXT("hand_r"),
        TEXT("thigh_l"),    TEXT("calf_l"),   TEXT("foot_l"),     TEXT("thigh_r"),    TEXT("calf_r"),
        TEXT("foot_r"),     TEXT("ball_l"),   TEXT("ball_r")};
    return Bones;
}

void PlaceBone(UStaticMeshComponent& Mesh, FName Bone, const FVector& Location)
{
    // Location is relative to the mesh, while GetSocketLocation answers in world space. Tests that
    // start from a world position therefore subtract the owner's location first; under a scaled
    // owner the scale must be divided out as well.
    Mesh.SetSocketTransform(Bone, FTransform(Location));
}

class PrismatiscapeCharacterDeformer : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Owner = Game.SpawnOwner();
        Mesh = FPrismatiscapeTestGame::AddMesh(Owner);
        // The bones must have their places before AddSource, since the deformer looks up its mesh
        // and records its first positions when it begins play.
        for (int32 Index = 0; Index < DefaultBones().Num(); ++Index)
        {
            PlaceBone(*Mesh, DefaultBones()[Index], FVector(10.0 * Index, 0.0, 100.0));
        }
        Deformer = FPrismatiscapeTestGame::AddSource<UPrismatiscapeDeformComponentCharacter>(Owner);
        Game.Fixture().Tick(Step);
    }

    FPrismatiscapeTestGame Game;
    AActor* Owner = nullptr;
    UStaticMeshComponent* Mesh = nullptr;
    UPrismatiscapeDeformComponentCharacter* Deformer = nullptr;
};
} // namespace

TEST(PrismatiscapeBubble, SitsAtItsOwnersFeetWithTheOwnersVelocityAndStrengthOne)
{
    FPrismatiscapeTestGame Game;
    ASSERT_TRUE(Game.IsReady());
    AActor* Owner = Game.SpawnOwner(UCapsuleComponent::StaticClass(), FVector(100.0, 50.0, 200.0), 2.0);
    UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(Owner->GetRootComponent());
    // The size has to be set before the bubble is added, because the bubble takes its HeightOffset
    // from the capsule as it starts.
    Capsule->SetCapsuleSize(30.0f, 88.0f);
    Capsule->SetComponentVelocity(FVector(300.0, 0.0, -20.0));
    UPrismatiscapeInteractionBubbleComponent* Bubble =
        FPrismatiscapeTestGame::AddSource<UPrismatiscapeInteractionBubbleComponent>(Owner);
    EXPECT_FLOAT_EQ(Bubble->HeightOffset, 88.0f) << "the capsule's unscaled half height";

    TArray<FVector4> Locations, Velocities;
    Bubble->GetInteractionBubbles(Locations, Velocities);
    ASSERT_EQ(Locations.Num(), 1);
    // The offset is stored unscaled and multiplied by the owner's scale at the gather: Z is 200 -
    // 2 * 88 = 24, and a radius of 100 becomes 200.
    EXPECT_EQ(Locations[0], FVector4(100.0, 50.0, 200.0 - 2.0 * 88.0, 2.0 * 100.0));
    EXPECT_EQ(Velocities[0], FVector4(300.0, 0.0, -20.0, 1.0));

    // Without a capsule the offset stays as set, and a bubble without a root sits at the origin.
    AActor* Rootless = Game.SpawnOwner(nullptr);
    UPrismatiscapeInteractionBubbleComponent* Loose =
        FPrismatiscapeTestGame::AddSource<UPrismatiscapeInteractionBubbleComponent>(Rootless);
    Loose->Radius = 40.0f;
    Loose->HeightOffset = 5.0f;
    // The arrays still hold the first bubble. A gather appends and does not clear, so several
    // sources can fill the same arrays, and the loose bubble is found at index 1.
    Loose->GetInteractionBubbles(Locations, Velocities);
    ASSERT_EQ(Locations.Num(), 2);
    EXPECT_EQ(Locations[1], FVector4(0.0, 0.0, -5.0, 40.0));
}

TEST(PrismatiscapeTwoSocketDeformer, FindsItsMeshAfterTheDelayAndEmitsSocketVelocitiesInCentimetresPerSecond)
{
    FPrismatiscapeTestGame Game;
    ASSERT_TRUE(Game.IsReady());
    // The scale of 3 reaches the socket positions, Butt from 10 to 30 cm and Tip from 50 to 150
    // cm, but must not reach the radii checked below.
    AActor* Owner = Game.SpawnOwner(USceneComponent::StaticClass(), FVector::ZeroVector, 3.0);
    UStaticMeshComponent* Mesh = FPrismatiscapeTestGame::AddMesh(Owner);
    PlaceBone(*Mesh, TEXT("Butt"), FVector(0.0, 0.0, 10.0));
    PlaceBone(*Mesh, TEXT("Tip"), FVector(0.0, 0.0, 50.0));
    UPrismatiscapeDeformComponentTwoSocket* Deformer =
        FPrismatiscapeTestGame::AddSource<UPrismatiscapeDeformComponentTwoSocket>(Owner);
    // Start strength and end radius are changed while their counterparts keep their defaults, 1
    // and 10, so swapping the two ends would fail the test.
    Deformer->StartStrength = 2.0f;
    Deformer->EndRadius = 4.0f;

    Game.Fixture().Tick(0.1);
    EXPECT_EQ(Deformer->MeshComponent, nullptr);
    EXPECT_EQ(FGathered(*Deformer).Num(), 0) << "nothing of its own before the mesh is found";
    // The ticks add up to 0.25 s. The search has not happened at 0.1 s and is done by 0.25 s, so
    // the delay lies between the two.
    Game.Fixture().Tick(0.15);
    ASSERT_EQ(Deformer->MeshComponent, Mesh);

    // The first gather has nothing to measure against (mended: no velocity of minus the position).
    const FVector Butt = Mesh->GetSocketLocation(TEXT("Butt"));
    const FVector Tip = Mesh->GetSocketLocation(TEXT("Tip"));
    FGathered First(*Deformer);
    ASSERT_EQ(First.Num(), 1);
    EXPECT_EQ(First.Starts[0], FVector4(Butt, 10.0)) << "ActorScale is not applied";
    EXPECT_EQ(First.Ends[0], FVector4(Tip, 4.0));
    EXPECT_EQ(First.StartVelocities[0], FVector4(0.0, 0.0, 0.0, 2.0));
    EXPECT_EQ(First.EndVelocities[0], FVector4(0.0, 0.0, 0.0, 1.0));

    // The second measures (now - before) / frame time, in the same sign and unit as the bones.
    PlaceBone(*Mesh, TEXT("Butt"), FVector(0.0, 0.0, 10.0) + FVector(1.0, 0.0, 0.0) / 3.0);
    Game.Fixture().Tick(Step);
    FGathered Second(*Deformer);
    ASSERT_EQ(Second.Num(), 1);
    // The socket moved by a third of a centimetre in mesh space, which the owner's scale of 3
    // makes 1 cm in the world; 1 cm in 1/60 s is 60 cm/s.
    EXPECT_TRUE(XYZ(Second.StartVelocities[0]).Equals(FVector(60.0, 0.0, 0.0), 1e-3));
    EXPECT_EQ(XYZ(Second.EndVelocities[0]), FVector::ZeroVector);
    // The gather leaves the current socket place behind as the baseline for the next one.
    EXPECT_EQ(Deformer->CurrentStartSocketLocation, Mesh->GetSocketLocation(TEXT("Butt")));
}

TEST(PrismatiscapeTwoSocketDeformer, WithoutAMeshOnItsOwnerItEmitsNothing)
{
    FPrismatiscapeTestGame Game;
    ASSERT_TRUE(Game.IsReady());
    UPrismatiscapeDeformComponentTwoSocket* Deformer =
        FPrismatiscapeTestGame::AddSource<UPrismatiscapeDeformComponentTwoSocket>(Game.SpawnOwner());
    // This is twice the time after which the mesh was found in the test above, so the search has
    // run and come back empty.
    Game.Fixture().AdvanceSeconds(0.5);
    EXPECT_EQ(Deformer->MeshComponent, nullptr);
    EXPECT_EQ(FGathered(*Deformer).Num(), 0);
}

TEST_F(PrismatiscapeCharacterDeformer, ProfilesEmitTheirChainsCapsulesAtTheirStrength)
{
    // A chain of n bones gives n - 1 capsules, so Bones minus Capsules is the number of chains: 20
    // - 12 = 8 and 4 - 2 = 2. Bones counts recorded positions, one for each bone of each chain; 20
    // exceeds the 18 sockets because a bone shared by two chains is recorded twice.
    struct FCase
    {
        const TCHAR* Profile;
        int32 Capsules;
        int32 Bones;
        double Strength;
    };
    // The emitted strength is DrawStrength times the profile's multiplier: 2 * 1 for "FullBody"
    // and 2 * 3 = 6 for "OnlyFeet".
    Deformer->DrawStrength = 2.0f;
    for (const FCase& Case : {FCase{TEXT("FullBody"), 12, 20, 2.0}, FCase{TEXT("OnlyFeet"), 2, 4, 6.0}})
    {
        Deformer->SetActiveProfile(Case.Profile);
        // The count is checked before the gather, which shows that SetActiveProfile itself records
        // the positions.
        EXPECT_EQ(Deformer->PrevFramePositions.Num(), Case.Bones) << Case.Profile;
        const FGathered Gathered(*Deformer);
        ASSERT_EQ(Gathered.Num(), Case.Capsules) << Case.Profile;
        for (int32 Index = 0; Index < Gathered.Num(); ++Index)
        {
            EXPECT_EQ(Gathered.StartVelocities[Index].W, Case.Strength) << Case.Profile << " " << Index;
            EXPECT_EQ(Gathered.EndVelocities[Index].W, Case.Strength) << Case.Profile << " " << Index;
        }
    }
    // "OnlyFeet": foot to ball on each side, radii 8 and 6.
    const FGathered Feet(*Deformer);
    EXPECT_EQ(Feet.Starts[0], FVector4(Mesh->GetSocketLocation(TEXT("foot_l")), 8.0));
    EXPECT_EQ(Feet.Ends[0], FVector4(Mesh->GetSocketLocation(TEXT("ball_l")), 6.0));
    EXPECT_EQ(Feet.Starts[1], FVector4(Mesh->GetSocketLocation(TEXT("foot_r")), 8.0));
}

TEST_F(PrismatiscapeCharacterDeformer, BeginPlayFindsTheMeshAndRecordsTheDefaultProfile)
{
    EXPECT_EQ(Deformer->SkeletalMesh, Mesh);
    EXPECT_EQ(Deformer->ActiveProfile, FName(TEXT("FullBody")));
    ASSERT_EQ(Deformer->PrevFramePositions.Num(), 20);
    // The positions form one flat list, chain after chain in the profile's order and root to tip
    // within a chain. Checking the first and the last entry pins both ends of that order.
    EXPECT_EQ(Deformer->PrevFramePositions[0], Mesh->GetSocketLocation(TEXT("head")));
    EXPECT_EQ(Deformer->PrevFramePositions[19], Mesh->GetSocketLocation(TEXT("ball_r")));
    EXPECT_EQ(Deformer->GetActiveBoneProfile().BoneChainNames.Num(), 8);
}

TEST_F(PrismatiscapeCharacterDeformer, ChainsJoinEndToStartAndAStillBoneCarriesTheVelocityBeforeIt)
{
    Deformer->SetActiveProfile(TEXT("OnlyFeet"));
    // Profiles and chains are kept in separate maps, so the new profile may bear the name of the
    // one chain it lists.
    Deformer->BoneProfiles.FindOrAdd(TEXT("LeftLeg")).BoneChainNames = {TEXT("LeftLeg")};
    Deformer->SetActiveProfile(TEXT("LeftLeg"));
    Deformer->ActorScale = 0.5f;
    // The thigh creeps (far below the still threshold), the calf moves, the foot stands still.
    const FVector Thigh = Mesh->GetSocketLocation(TEXT("thigh_l"));
    const FVector Calf = Mesh->GetSocketLocation(TEXT("calf_l"));
    PlaceBone(*Mesh, TEXT("thigh_l"), Thigh + FVector(0.0, 0.0, 1e-8) - Owner->GetActorLocation());
    PlaceBone(*Mesh, TEXT("calf_l"), Calf + FVector(0.0, 1.0, 0.0) - Owner->GetActorLocation());
    Game.Fixture().Tick(Step);
    const FGathered Leg(*Deformer);
    ASSERT_EQ(Leg.Num(), 2);
    const FVector CalfVelocity(0.0, 60.0, 0.0);
    // 1e-8 cm in 1/60 s is 6e-7 cm/s. A root has no bone before it to take a velocity from, so
    // even this tiny value is passed on as it is.
    EXPECT_TRUE(XYZ(Leg.StartVelocities[0]).Equals(FVector(0.0, 0.0, 6e-7), 1e-9)) << "the root as measured";
    EXPECT_TRUE(XYZ(Leg.EndVelocities[0]).Equals(CalfVelocity, 1e-3));
    EXPECT_TRUE(XYZ(Leg.StartVelocities[1]).Equals(CalfVelocity, 1e-3)) << "the end becomes the next start";
    // The foot's own velocity is zero, so it takes over the 60 cm/s of the calf, the bone before
    // it in the chain.
    EXPECT_TRUE(XYZ(Leg.EndVelocities[1]).Equals(CalfVelocity, 1e-3)) << "the still foot carries the calf's";
    EXPECT_EQ(Leg.Ends[0], Leg.Starts[1]);
    // The character deformer multiplies its radii by ActorScale: 12 becomes 6 at the thigh and 8
    // becomes 4 at the foot.
    EXPECT_EQ(Leg.Starts[0].W, 12.0 * 0.5);
    EXPECT_EQ(Leg.Ends[1].W, 8.0 * 0.5);

    // The next frame measures from this one: nothing moved.
    Game.Fixture().Tick(Step);
    const FGathered Still(*Deformer);
    // The calf's 60 cm/s does not survive into this gather. What a still bone carries comes from
    // the same frame's chain, and here the root is still too.
    EXPECT_EQ(XYZ(Still.EndVelocities[0]), FVector::ZeroVector);
}

TEST_F(PrismatiscapeCharacterDeformer, TheFirstGatherMeasuresFromThePositionsSetActiveProfileRecorded)
{
    Deformer->SetActiveProfile(TEXT("OnlyFeet"));
    const FVector Ball = Mesh->GetSocketLocation(TEXT("ball_l"));
    PlaceBone(*Mesh, TEXT("ball_l"), Ball + FVector(-2.0, 0.0, 0.0) - Owner->GetActorLocation());
    Deformer->SetActiveProfile(TEXT("OnlyFeet")) /* the same name records again */;
    PlaceBone(*Mesh, TEXT("ball_l"), Ball + FVector(-3.0, 0.0, 0.0) - Owner->GetActorLocation());
    Game.Fixture().Tick(Step);
    const FGathered Feet(*Deformer);
    ASSERT_EQ(Feet.Num(), 2);
    // The ball was recorded at -2 cm and gathered at -3 cm, so it moved 1 cm, or -60 cm/s. Had the
    // repeated call kept the older record, the answer would be -180.
    EXPECT_TRUE(XYZ(Feet.EndVelocities[0]).Equals(FVector(-60.0, 0.0, 0.0), 1e-3));
}

TEST_F(PrismatiscapeCharacterDeformer, AnUnknownProfileChangesNothing)
{
    Deformer->SetActiveProfile(TEXT("OnlyFeet"));
    const TArray<FVector> Recorded = Deformer->PrevFramePositions;
    Deformer->SetActiveProfile(TEXT("NoSuchProfile"));
    EXPECT_EQ(Deformer->ActiveProfile, FName(TEXT("OnlyFeet")));
    EXPECT_EQ(Deformer->PrevFramePositions, Recorded);
    // Writing the field directly goes round the check in SetActiveProfile. The gather then finds
    // no profile and emits nothing, and the getter answers with an empty profile of multiplier 1.
    Deformer->ActiveProfile = TEXT("NoSuchProfile");
    EXPECT_EQ(FGathered(*Deformer).Num(), 0);
    EXPECT_FLOAT_EQ(Deformer->GetActiveBoneProfile().StrengthMultiplier, 1.0f);
    EXPECT_TRUE(Deformer->GetActiveBoneProfile().BoneChainNames.IsEmpty());
}

TEST_F(PrismatiscapeCharacterDeformer, AChainWithoutRadiiIsPassedOverWithoutShiftingTheChainsAfterIt)
{
    FPrismatiscapeBoneChainData NoRadii;
    NoRadii.BoneNamesRootToTip = {TEXT("head"), TEXT("hairroot"), TEXT("pelvis")};
    Deformer->BoneChains.Add(TEXT("NoRadii"), NoRadii);
    Deformer->BoneProfiles.Add(
        TEXT("Mixed"),
        FPrismatiscapeBoneChainNameArray{{TEXT("NoRadii"), TEXT("Unknown"), TEXT("LeftFoot")}, 1.0f});
    Deformer->SetActiveProfile(TEXT("Mixed"));
    // NoRadii records its three bones, the unknown chain none and LeftFoot two.
    ASSERT_EQ(Deformer->PrevFramePositions.Num(), 5);
    const FVector Ball = Mesh->GetSocketLocation(TEXT("ball_l"));
    PlaceBone(*Mesh, TEXT("ball_l"), Ball + FVector(0.0, 0.0, 1.0) - Owner->GetActorLocation());
    Game.Fixture().Tick(Step);
    const FGathered Gathered(*Deformer);
    ASSERT_EQ(Gathered.Num(), 1);
    // The gather has to step over the three positions of the chain it skips. Otherwise foot_l at X
    // = 120 would be measured from the head at X = 0 and read 7200 cm/s.
    EXPECT_EQ(XYZ(Gathered.StartVelocities[0]), FVector::ZeroVector) << "the foot reads its own position";
    EXPECT_TRUE(XYZ(Gathered.EndVelocities[0]).Equals(FVector(0.0, 0.0, 60.0), 1e-3));
}

TEST_F(PrismatiscapeCharacterDeformer, AShortRadiusListRepeatsItsLastRadius)
{
    // Three bones now share one radius; an index past the end of the list falls back to its last
    // entry. The subscript needs an existing key, which "LeftArm" is among the default chains.
    Deformer->BoneChains[TEXT("LeftArm")].RadiiRootToTip = {9.0f};
    Deformer->BoneProfiles.Add(TEXT("Arm"), FPrismatiscapeBoneChainNameArray{{TEXT("LeftArm")}, 1.0f});
    Deformer->SetActiveProfile(TEXT("Arm"));
    const FGathered Arm(*Deformer);
    ASSERT_EQ(Arm.Num(), 2);
    EXPECT_EQ(Arm.Starts[0].W, 9.0);
    EXPECT_EQ(Arm.Ends[0].W, 9.0);
    EXPECT_EQ(Arm.Ends[1].W, 9.0);
}

TEST_F(PrismatiscapeCharacterDeformer, MissingPositionsAreRecordedWithZeroVelocity)
{
    Deformer->SetActiveProfile(TEXT("OnlyFeet"));
    // The list keeps foot_l and loses ball_l, foot_r and ball_r, so three of the four bones have
    // no earlier position.
    Deformer->PrevFramePositions.SetNum(1);
    PlaceBone(*Mesh, TEXT("ball_r"),
              Mesh->GetSocketLocation(TEXT("ball_r")) + FVector(5.0, 0.0, 0.0) - Owner->GetActorLocation());
    Game.Fixture().Tick(Step);
    const FGathered Gathered(*Deformer);
    ASSERT_EQ(Gathered.Num(), 2);
    // The ball moved 5 cm, which would be 300 cm/s against an earlier record. Without one, its
    // velocity is zero and the gather fills the list up to four again.
    EXPECT_EQ(XYZ(Gathered.EndVelocities[1]), FVector::ZeroVector);
    ASSERT_EQ(Deformer->PrevFramePositions.Num(), 4);
    EXPECT_EQ(Deformer->PrevFramePositions[3], Mesh->GetSocketLocation(TEXT("ball_r")));
}

TEST_F(PrismatiscapeCharacterDeformer, AFrameWithoutTimeGivesZeroVelocities)
{
    Deformer->SetActiveProfile(TEXT("OnlyFeet"));
    PlaceBone(*Mesh, TEXT("foot_l"), FVector(-40.0, 0.0, 0.0));
    // With a frame time of zero, dividing the foot's displacement by it would give infinite
    // velocities, so the deformer must answer zero instead.
    Game.Fixture().Tick(0.0);
    ASSERT_EQ(Game.World()->GetDeltaSeconds(), 0.0f);
    const FGathered Gathered(*Deformer);
    ASSERT_EQ(Gathered.Num(), 2);
    for (int32 Index = 0; Index < Gathered.Num(); ++Index)
    {
        EXPECT_EQ(XYZ(Gathered.StartVelocities[Index]), FVector::ZeroVector);
        EXPECT_EQ(XYZ(Gathered.EndVelocities[Index]), FVector::ZeroVector);
    }
    // Recording goes on regardless, so the next frame with time in it does not measure this jump.
    EXPECT_EQ(Deformer->PrevFramePositions[0], Mesh->GetSocketLocation(TEXT("foot_l"))) << "still recorded";
}

TEST_F(PrismatiscapeCharacterDeformer, WithoutAMeshItRecordsAndEmitsNothing)
{
    // The mesh is taken away after begin play has recorded 20 positions. The profile change must
    // empty that list and not leave the old entries standing.
    Deformer->SkeletalMesh = nullptr;
    Deformer->SetActiveProfile(TEXT("OnlyFeet"));
    EXPECT_EQ(Deformer->ActiveProfile, FName(TEXT("OnlyFeet")));
    EXPECT_TRUE(Deformer->PrevFramePositions.IsEmpty());
    EXPECT_EQ(FGathered(*Deformer).Num(), 0);
}

TEST(PrismatiscapeLibrary, TheSampleFunctionAnswersMinusOneForAnyArgument)
{
    // The arguments cover zero, both signs, a fraction and a very large value; none of them may
    // influence the answer.
    for (float Param : {0.0f, 1.0f, -1.0f, 1e30f, -7.5f})
    {
        EXPECT_EQ(UPrismatiscapeBPLibrary::PrismatiscapeSampleFunction(Param), -1.0f) << Param;
    }
}
