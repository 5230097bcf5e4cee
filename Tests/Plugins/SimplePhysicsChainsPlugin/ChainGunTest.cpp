/*
 * Drives a chain gun through whole shots in a simulated world and checks the links and constraints
 * it leaves behind. Fire lays one link a period along the aim until a place touches something or
 * the link limit is reached. A contact ends the shot and turns the links into a hanging chain,
 * joined link to link and anchored to what was hit, while a shot that reaches its limit is taken
 * back. Retract removes links and constraints from the far end and blocks Fire until the chain is
 * gone. Since all of this runs on timers, the tests advance the game by frames and derive the
 * expected counts from the period.
 */
#include "ChainGun.h"
#include "Components/BoxComponent.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "PhysicsChainTestSupport.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "PhysicsEngine/PhysicsScene.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// At the gun's default of 0.0025 s a link, a frame holds 6.67 periods: six links are due after one
// frame and thirteen after two.
constexpr double Frame = 1.0 / 60.0;

// A gun at the origin aiming along +X, held by an owner there, in a world that simulates rigid
// bodies. Its links lie 10 cm apart (2 cm of mesh plus the gun's 8 cm offset) and its contact test
// is a sphere of 1 cm: with the wall's face at 100 cm, ten links are laid before the contact.
class FChainGunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Owner = Game.World()->SpawnActor<AActor>();
        Owner->SetRootComponent(NewObject<USceneComponent>(Owner, TEXT("OwnerRoot")));
        Owner->GetRootComponent()->RegisterComponent();
        Owner->SetActorLocation(FVector::ZeroVector);
    }

    // Spawning is deferred so that the mesh and the caller's settings are in place before
    // construction finishes, which is when the preview is laid out. Configure runs after the
    // default mesh is set and can therefore take it away again.
    AChainGun* SpawnGun(TFunctionRef<void(AChainGun&)> Configure = [](AChainGun&) {})
    {
        AChainGun* Gun = Game.World()->SpawnActorDeferred<AChainGun>(AChainGun::StaticClass(),
                                                                     FTransform::Identity, Owner);
        Gun->linkMesh = FPhysicsChainTestGame::MakeLinkMesh(2.0);
        Configure(*Gun);
        Gun->FinishSpawning(FTransform::Identity);
        return Gun;
    }

    UStaticMeshComponent* SpawnWall()
    {
        // The block is centred at 150 cm with a half extent of 50, which puts its near face at X =
        // 100.
        return Game.SpawnBlock(FVector(150.0, 0.0, 0.0), FVector(50.0, 100.0, 100.0));
    }

    void Frames(int32 Count) { Game.Run(Count * Frame); }

    static bool AnySimulates(const AChainGun& Gun)
    {
        for (const AChainLink* Link : Gun.allLinks)
        {
            if (Link->GetMesh()->IsSimulatingPhysics())
            {
                return true;
            }
        }
        return false;
    }

    FPhysicsChainTestGame Game{true};
    AActor* Owner = nullptr;
};

TEST_F(FChainGunTest, AShotLaysLinksUpToTheWallThenHangsBetweenTheOwnerAndTheWall)
{
    UStaticMeshComponent* Wall = SpawnWall();
    AChainGun* Gun = SpawnGun();
    Gun->Fire();
    EXPECT_TRUE(Gun->IsFiring());
    EXPECT_TRUE(Gun->allLinks.IsEmpty()) << "the first link comes one period later";
    Frames(1);
    // 1/60 s at a link every 0.0025 s: six links in the first frame.
    ASSERT_EQ(Gun->allLinks.Num(), 6);
    EXPECT_FALSE(AnySimulates(*Gun)) << "the shot hangs still in the air";
    for (int32 Index = 0; Index < 6; ++Index)
    {
        EXPECT_TRUE(Gun->GetLink(Index)->GetActorLocation().Equals(FVector(10.0 * Index, 0.0, 0.0), 1e-3));
        // Every second link is turned by a quarter about the chain's axis, as in a real chain.
        // Unwinding makes angles that differ by full turns compare equal.
        EXPECT_NEAR(FMath::UnwindDegrees(Gun->GetLink(Index)->GetActorRotation().Roll),
                    Index % 2 == 0 ? 90.0 : 0.0, 1e-3);
    }

    Frames(1);
    // Thirteen periods have passed but ten links exist: they stand at 0 to 90 cm, and the eleventh
    // place meets the wall and ends the shot.
    ASSERT_EQ(Gun->allLinks.Num(), 10) << "the place at 100 cm touches the wall";
    EXPECT_EQ(Gun->currentNumberOfLinks, 10);
    EXPECT_TRUE(Gun->hasContactedObject);
    EXPECT_FALSE(Gun->IsFiring());
    // Ten links need nine joints between neighbours, where constraint Index holds link Index + 1
    // as its second body, plus one anchor at the far end.
    ASSERT_EQ(Gun->allPhysicsConstraints.Num(), 10);
    for (int32 Index = 0; Index < 9; ++Index)
    {
        const UPhysicsConstraintComponent* Constraint = Gun->allPhysicsConstraints[Index];
        EXPECT_EQ(Constraint->GetName(), FString::Printf(TEXT("constraint %d"), Index));
        EXPECT_EQ(Constraint->GetConstrainedComponent2(), Gun->GetLink(Index + 1)->GetMesh());
        EXPECT_FALSE(Constraint->ConstraintInstance.bLinearBreakable) << "the gun's chain may not snap";
        EXPECT_EQ(Constraint->ConstraintInstance.Swing1LimitDegrees, 40.0f) << "the fixed profile";
    }
    const UPhysicsConstraintComponent* Anchor = Gun->allPhysicsConstraints[9];
    // The anchor is named after the number of links, not its index, so the names go from
    // "constraint 8" to "constraint 10".
    EXPECT_EQ(Anchor->GetName(), TEXT("constraint 10"));
    EXPECT_EQ(Anchor->GetAttachParent(), Gun->GetLink(9)->GetMesh());
    EXPECT_EQ(Anchor->GetConstrainedComponent1(), Gun->GetLink(9)->GetMesh());
    EXPECT_EQ(Anchor->GetConstrainedComponent2(), Wall);
    EXPECT_TRUE(Anchor->ConstraintInstance.bLinearBreakable);
    EXPECT_TRUE(Anchor->ConstraintInstance.bAngularBreakable);
    EXPECT_FLOAT_EQ(Anchor->ConstraintInstance.LinearBreakThreshold, 1.5f * 75000000.0f);
    EXPECT_FLOAT_EQ(Anchor->ConstraintInstance.AngularBreakThreshold, 1.5f * 75000000.0f);

    // The first link is the owner's; the others simulate, the last one held by the wall.
    AChainLink* First = Gun->GetLink(0);
    EXPECT_EQ(First->GetAttachParentActor(), Owner);
    // The first link has to stay out of the simulation, because a simulating body follows physics
    // and not the actor it is attached to.
    EXPECT_FALSE(First->GetMesh()->IsSimulatingPhysics());
    EXPECT_FALSE(First->GetMesh()->IsGravityEnabled());
    for (int32 Index = 1; Index < 10; ++Index)
    {
        USkeletalMeshComponent* Mesh = Gun->GetLink(Index)->GetMesh();
        EXPECT_TRUE(Mesh->IsSimulatingPhysics()) << Index;
        EXPECT_TRUE(Mesh->IsGravityEnabled()) << Index;
        EXPECT_EQ(Mesh->GetCollisionResponseToChannel(ECC_Pawn), ECR_Ignore);
    }
    EXPECT_TRUE(Anchor->HasJoint());

    // Three seconds let the chain sag and swing, so a weak or misplaced anchor would have let the
    // last link drift from its 90 cm by now.
    Game.Run(3.0);
    EXPECT_LT(FVector::Dist(Gun->GetLink(9)->GetActorLocation(), FVector(90.0, 0.0, 0.0)), 2.0)
        << "anchored where it touched";
    EXPECT_TRUE(First->GetActorLocation().Equals(Owner->GetActorLocation(), 1e-6));
    Owner->SetActorLocation(FVector(0.0, 0.0, 20.0));
    EXPECT_TRUE(First->GetActorLocation().Equals(FVector(0.0, 0.0, 20.0), 1e-6)) << "it goes with its owner";
}

TEST_F(FChainGunTest, ALongShotLaysAboutSixAndTwoThirdsLinksAFrameAndComesBackUnsimulated)
{
    AChainGun* Gun = SpawnGun();
    Gun->Fire();
    // This local counter hides the constant of the same name inside the test; Frames still uses
    // the constant.
    int32 Frame = 0;
    while (Gun->allLinks.Num() < 150)
    {
        ++Frame;
        Frames(1);
        // 150 links at 0.0025 s take 0.375 s, about 23 frames. The bound of 30 ends the loop if
        // the gun stops laying links.
        ASSERT_LE(Frame, 30);
        EXPECT_NEAR(double(Gun->allLinks.Num()), FMath::Min(150.0, Frame * (1.0 / 60.0) / 0.0025), 1.0)
            << "frame " << Frame;
    }
    // The 151st period finds the shot at its limit and takes it back, a link a period.
    int32 Peak = Gun->allLinks.Num();
    for (int32 Guard = 0; Guard < 60 && !Gun->allLinks.IsEmpty(); ++Guard)
    {
        Frames(1);
        EXPECT_FALSE(AnySimulates(*Gun));
        EXPECT_TRUE(Gun->allPhysicsConstraints.IsEmpty());
        // Peak holds the count of the frame before, so this checks that the chain never grows
        // again while it is taken back.
        EXPECT_LE(Gun->allLinks.Num(), Peak);
        Peak = Gun->allLinks.Num();
    }
    EXPECT_TRUE(Gun->allLinks.IsEmpty());
    EXPECT_FALSE(Gun->IsFiring());
    EXPECT_FALSE(Gun->IsRetracting()) << "taken back without refusing a new shot";
    EXPECT_EQ(Gun->currentNumberOfLinks, 0);
}

TEST_F(FChainGunTest, RetractingTakesTheChainBackFromItsFarEndAndRefusesFireMeanwhile)
{
    SpawnWall();
    AChainGun* Gun = SpawnGun();
    Gun->Fire();
    Frames(2);
    ASSERT_EQ(Gun->allLinks.Num(), 10);
    AChainLink* Near = Gun->GetLink(0);
    // Weak pointers show that the far link and the anchor are really destroyed, not just dropped
    // from the gun's arrays. Near is compared by address while its link still exists.
    const TWeakObjectPtr<AChainLink> Far(Gun->GetLink(9));
    const TWeakObjectPtr<UPhysicsConstraintComponent> Anchor(Gun->allPhysicsConstraints.Last());

    Gun->Retract();
    EXPECT_TRUE(Gun->IsRetracting());
    Frames(1);
    // Links 9 down to 4 are gone, and each took one constraint with it, so both arrays shrink in
    // step.
    EXPECT_EQ(Gun->allLinks.Num(), 4) << "six periods in a frame";
    EXPECT_EQ(Gun->allPhysicsConstraints.Num(), 4);
    EXPECT_FALSE(Far.IsValid());
    EXPECT_FALSE(Anchor.IsValid());
    EXPECT_EQ(Gun->GetLink(0), Near);

    // The gun is turned before the refused Fire, so a call that got through would also leave a
    // wrong aim behind.
    Gun->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    Gun->Fire();
    EXPECT_FALSE(Gun->IsFiring()) << "no shot while retracting";
    // By now thirteen periods have passed since Retract, more than the ten links need.
    Frames(1);
    EXPECT_TRUE(Gun->allLinks.IsEmpty());
    EXPECT_FALSE(Gun->IsRetracting());
    EXPECT_EQ(Gun->currentNumberOfLinks, 0);
    EXPECT_FALSE(Gun->hasContactedObject);

    // The next shot starts afresh: from the gun, link by link, up to the wall again.
    Gun->SetActorRotation(FRotator::ZeroRotator);
    Gun->Fire();
    Frames(1);
    ASSERT_EQ(Gun->allLinks.Num(), 6);
    // The count must be back at zero for this: a link's place is its number times 10 cm, so a
    // leftover count would start the new chain away from the gun.
    EXPECT_TRUE(Gun->GetLink(0)->GetActorLocation().Equals(FVector::ZeroVector, 1e-3));
    EXPECT_TRUE(Gun->allPhysicsConstraints.IsEmpty());
    Frames(1);
    EXPECT_EQ(Gun->allLinks.Num(), 10);
    EXPECT_EQ(Gun->allPhysicsConstraints.Num(), 10);
}

TEST_F(FChainGunTest, FiringDuringAShotTakesTheNewAimAndGoesOnFromTheCount)
{
    AChainGun* Gun = SpawnGun();
    Gun->Fire();
    Frames(1);
    ASSERT_EQ(Gun->allLinks.Num(), 6);
    Gun->SetActorLocation(FVector(0.0, 0.0, 50.0));
    Gun->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    Gun->Fire();
    Frames(1);
    ASSERT_GE(Gun->allLinks.Num(), 7);
    // Link 6 lies 6 * 10 = 60 cm along the new aim, +Y, from the new place at Z = 50. The second
    // Fire replaces origin and direction but keeps the count, so the chain continues with a jump.
    EXPECT_TRUE(Gun->GetLink(6)->GetActorLocation().Equals(FVector(0.0, 60.0, 50.0), 1e-3));
    Gun->Retract();
}

TEST_F(FChainGunTest, QueriesConstraintsToTheWorldAndSwitches)
{
    AChainGun* Gun = SpawnGun();
    Gun->Fire();
    Frames(1);
    ASSERT_EQ(Gun->allLinks.Num(), 6);
    // A negative index is read by its magnitude, so -3 finds link 3.
    EXPECT_EQ(Gun->GetLink(-3), Gun->GetLink(3));
    EXPECT_NE(Gun->GetLink(3), nullptr);
    EXPECT_EQ(Gun->GetLink(6), nullptr);
    // The smallest int32 has no positive counterpart and stays negative when negated, so it must
    // be turned away before it is used as an index.
    EXPECT_EQ(Gun->GetLink(std::numeric_limits<int32>::min()), nullptr);

    // Without a primitive to hold it, the anchor holds the last link to the world.
    Gun->GenerateConstraints(true, nullptr);
    // Six links give five joints between neighbours and one anchor. A constraint with no second
    // component holds its first one to the world.
    ASSERT_EQ(Gun->allPhysicsConstraints.Num(), 6);
    const UPhysicsConstraintComponent* Anchor = Gun->allPhysicsConstraints.Last();
    EXPECT_EQ(Anchor->GetName(), TEXT("constraint 6"));
    EXPECT_EQ(Anchor->GetConstrainedComponent1(), Gun->GetLink(5)->GetMesh());
    EXPECT_EQ(Anchor->GetConstrainedComponent2(), nullptr);

    Gun->SetGravityEnabled(true);
    Gun->SetShadowsEnabled(false);
    for (const AChainLink* Link : Gun->allLinks)
    {
        EXPECT_TRUE(Link->GetMesh()->IsGravityEnabled());
        EXPECT_FALSE(Link->GetMesh()->CastShadow);
    }

    // Reset forgets the shot and its links, and leaves the constraints and timers.
    Gun->ResetChain();
    EXPECT_TRUE(Gun->allLinks.IsEmpty());
    EXPECT_EQ(Gun->currentNumberOfLinks, 0);
    // A caller who wants the constraints gone or the timers stopped cannot rely on ResetChain
    // alone: six constraints outlive the links they joined, and the gun still counts as firing.
    EXPECT_EQ(Gun->allPhysicsConstraints.Num(), 6);
    EXPECT_TRUE(Gun->IsFiring());
    Gun->Retract();
}

TEST_F(FChainGunTest, InitHandsOverTheCarriersSettingsWithTheirSpacing)
{
    // The gun starts without a mesh, so the links below can come only from the one handed to Init.
    AChainGun* Gun = SpawnGun([](AChainGun& Gun) { Gun.linkMesh = nullptr; });
    Gun->Init(FPhysicsChainTestGame::MakeLinkMesh(4.0), FName(TEXT("Root")), FVector(0.1, 0.1, 0.1), 1.0f,
              10.0f, 0.01f, 0.02f, FVector(2.5, 2.5, 2.5), 3);
    EXPECT_EQ(Gun->boneName, FName(TEXT("Root")));
    EXPECT_EQ(Gun->maxNumOfLinks, 3);
    Gun->Fire();
    Frames(2);
    // 0.01 s a link: three in two frames, 4 cm of mesh plus 1 cm of offset apart.
    ASSERT_EQ(Gun->allLinks.Num(), 3);
    // Link 2 lies at 2 * (4 + 1) = 10 cm. With the gun's own offset of 8 cm still in use it would
    // lie at 24.
    EXPECT_TRUE(Gun->GetLink(2)->GetActorLocation().Equals(FVector(10.0, 0.0, 0.0), 1e-3));
    Gun->Retract();
}

TEST_F(FChainGunTest, WithoutALinkMeshFireRecordsTheAimAndLaysNothing)
{
    AChainGun* Gun = SpawnGun([](AChainGun& Gun) { Gun.linkMesh = nullptr; });
    Gun->Fire();
    Frames(3);
    EXPECT_TRUE(Gun->allLinks.IsEmpty());
    // The shot counts as under way even though no link can be made; having no mesh does not end
    // it.
    EXPECT_TRUE(Gun->IsFiring());
    Gun->Simulate();
    // Asking for the anchor with no links must create nothing, since there is no last link to
    // hold.
    Gun->GenerateConstraints(true, nullptr);
    EXPECT_TRUE(Gun->allPhysicsConstraints.IsEmpty());
    EXPECT_FALSE(Game.Fixture().Log().Contains("Warning"));
    EXPECT_FALSE(Game.Fixture().Log().Contains("Error"));
}

TEST_F(FChainGunTest, ThePreviewShowsTheShotUpToTheFirstBlockThatIsNotAPhysicsBody)
{
    SpawnWall();
    // A physics body halfway does not end the preview.
    UStaticMeshComponent* Body = Game.SpawnBlock(FVector(50.0, 0.0, 0.0), FVector(2.0, 2.0, 2.0));
    Body->SetCollisionObjectType(ECC_PhysicsBody);
    AChainGun* Gun =
        SpawnGun([](AChainGun& Gun) { Gun.tempVisualLinkMesh = FPhysicsChainTestGame::MakePreviewMesh(); });
    // The blocks have to stand before the gun is spawned, because the preview is traced at that
    // moment. Places 0 to 100 cm, 10 cm apart, make eleven instances, the last of them touching
    // the wall.
    ASSERT_EQ(Gun->tempVisualLinks->GetInstanceCount(), 11) << "the instance at the wall stays";
    FTransform Last;
    ASSERT_TRUE(Gun->tempVisualLinks->GetInstanceTransform(10, Last, true));
    EXPECT_TRUE(Last.GetLocation().Equals(FVector(100.0, 0.0, 0.0), 1e-3));
    EXPECT_TRUE(Last.GetScale3D().Equals(FVector(0.1f, 0.1f, 0.1f), 1e-9));
    EXPECT_EQ(Gun->tempVisualLinks->GetCollisionEnabled(), ECollisionEnabled::NoCollision);

    // Play starts with no shot, whatever the preview counted; in the shot any blocking hit is a
    // contact, the physics body at 50 cm too.
    EXPECT_EQ(Gun->currentNumberOfLinks, 0);
    EXPECT_FALSE(Gun->hasContactedObject);
    Gun->Fire();
    Frames(1);
    // Six periods are due in this frame, but the sixth place, at 50 cm, lies inside the body. Five
    // links at 0 to 40 cm are laid, and the chain is anchored to the body, not to the wall behind
    // it.
    ASSERT_EQ(Gun->allLinks.Num(), 5);
    EXPECT_TRUE(Gun->GetLink(0)->GetActorLocation().Equals(FVector::ZeroVector, 1e-3));
    EXPECT_TRUE(Gun->hasContactedObject);
    EXPECT_EQ(Gun->allPhysicsConstraints.Last()->GetConstrainedComponent2(), Body);
}
} // namespace
