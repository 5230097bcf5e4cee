/*
 * Checks where a rush puts the player around a marked target. The fixture builds a graph of Idle
 * and QiRush with one player that serves all cases of a test; Rush sets the mark and fires the
 * event, and the leave event takes the graph back to Idle for the next round. Small blocking boxes
 * act as floor under chosen spots, so each case decides which spot is accepted first. A mark that
 * is no character, or no mark at all, must leave the player in place.
 */
#include "Feature/PlayerFSM/Attack/FSMPlayerQiRush.h"

#include "../Reaction/PlayerReactionTestSupport.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Combat/QuickShotInterface.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// A prop the quick shot can mark; counts its unmarks.
class AQiRushMarkedProp : public AActor, public IQuickShotInterface
{
    DECLARE_CLASS(AQiRushMarkedProp, AActor)
public:
    int32 UnMarks = 0;
    void OnUnMark() override { ++UnMarks; }
};
IMPLEMENT_CLASS(AQiRushMarkedProp, "/Script/ProductionTests")
{
    Class.Interface<IQuickShotInterface>();
}

namespace
{
const TCHAR* const QiRushEvent = TEXT("QiRush");
const TCHAR* const LeaveEvent = TEXT("Leave");

// The spots around the target, in the order the rush tries them.
enum ESpot : uint8
{
    Front = 1,
    Behind = 2,
    Left = 4,
    Right = 8,
};

class FSMPlayerQiRushTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        FSMGeneratedClassBuilder Builder(TEXT("BP_QiRushGraph"), UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle Idle =
            Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
        const FSMNodeHandle Rush =
            Builder.AddState(TEXT("QiRush"), Builder.Root(), UFSMPlayerQiRush::StaticClass());
        // The state looks for floor with this profile and Box gives its shapes the same one, which
        // is what makes the boxes count as floor.
        Builder.Entry(Idle).EditTemplate(
            Rush, [](USMNodeInstance& Node)
            { static_cast<UFSMPlayerQiRush&>(Node).FloorCollisionProfile = TEXT("BlockAll"); });
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Rush, QiRushEvent);
        FPlayerFSMGame::AddEventTransition(Builder, Rush, Idle, LeaveEvent);
        Player = Game.Base().SpawnPlayer(Builder);
        ASSERT_NE(Player, nullptr);
    }
    // A box of the half extent whose top lies at TopZ, centred at XY.
    AActor* Box(const FVector& XY, double TopZ, const FVector& HalfExtent)
    {
        AActor* Floor = Game.Fixture().World()->SpawnActor<AActor>();
        UBoxComponent* Shape = NewObject<UBoxComponent>(Floor);
        Floor->SetRootComponent(Shape);
        Shape->SetBoxExtent(HalfExtent);
        Shape->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Shape->RegisterComponent();
        // The box is placed by its centre: a top at 100 with a half height of 5 puts the centre at
        // 95.
        Shape->SetWorldLocation(FVector(XY.X, XY.Y, TopZ - HalfExtent.Z));
        return Floor;
    }
    ACharacterBase* Rush(AActor* Mark)
    {
        // Set before the event, because entering the state uses up the mark.
        Player->SetMarkTarget(Mark);
        Game.Fire(Player, QiRushEvent);
        return Cast<ACharacterBase>(Mark);
    }

    FReactionGame Game;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

TEST_F(FSMPlayerQiRushTest, ThePlayerTakesTheFirstSpotWithFloorFacingTheTarget)
{
    struct FCase
    {
        const char* Name;
        uint8 Floors;      // the spots with floor under them
        double FloorDepth; // below the target's feet
        float TraceLength; // the player's QiRushTraceLength
        FVector Scale;     // of the target's capsule
        ESpot Expected;
        bool bTeleport;
    };
    const FVector One(1.0);
    // A floor 20 below the feet is within a trace of 50; one at 80 is missed with 50 and found
    // with 100. Front with floor is a plain move, while the other spots, and Front as the
    // fallback, are teleports.
    const FCase Cases[] = {
        {"FrontFloorIsAPlainMove", Front | Behind, 20.0, 50.0f, One, Front, false},
        {"NoFloorInFrontGoesBehind", Behind | Left, 20.0, 50.0f, One, Behind, true},
        {"OnlyTheRightHasFloor", Right, 20.0, 50.0f, One, Right, true},
        {"AllMissFallsBackToTheFront", 0, 20.0, 50.0f, One, Front, true},
        {"FloorBeyondTheTraceIsMissed", Front, 80.0, 50.0f, One, Front, true},
        {"ThePlayersTraceLengthRules", Front, 80.0, 100.0f, One, Front, false},
        {"TheSmallerHorizontalScaleSetsTheDistance", Front, 20.0, 50.0f, FVector(2.0, 1.0, 1.0), Front,
         false},
    };
    for (const FCase& C : Cases)
    {
        ACharacterAIBase* Target = Game.SpawnEnemy(300.0f, 5000.0f);
        ASSERT_NE(Target, nullptr) << C.Name;
        // With a yaw of 90 forward is +Y and right is -X, so a rush that used the world's axes
        // instead of the target's would end at the wrong spot.
        Target->SetActorLocationAndRotation(FVector(5000.0, 5000.0, 2000.0), FRotator(0.0, 90.0, 0.0));
        Target->GetCapsuleComponent()->SetWorldScale3D(C.Scale);
        const FVector T = Target->GetActorLocation();
        const double FeetZ = Target->GetCharacterFeetLocation().Z;
        // Two unscaled radii. For the scale (2, 1, 1) the smaller horizontal factor is 1, so the
        // distance stays the same; the larger factor would double it.
        const double D = 2.0 * Target->GetCapsuleComponent()->GetUnscaledCapsuleRadius();
        const FVector Fw = Target->GetActorForwardVector();
        const FVector Rt = Target->GetActorRightVector();
        const TPair<ESpot, FVector> Offsets[] = {{Front, Fw}, {Behind, -Fw}, {Left, -Rt}, {Right, Rt}};
        TArray<AActor*> Props;
        FVector Expected;
        for (const TPair<ESpot, FVector>& Spot : Offsets)
        {
            const FVector At = T + Spot.Value * D;
            if (C.Floors & Spot.Key)
            {
                Props.Add(Box(At, FeetZ - C.FloorDepth, FVector(10.0, 10.0, 5.0)));
            }
            if (Spot.Key == C.Expected)
            {
                Expected = At;
            }
        }
        Player->SetActorRotation(FRotator::ZeroRotator);
        // Shows how the player was moved: this speed is expected to survive a plain move and to be
        // zero after a teleport.
        Player->GetCapsuleComponent()->SetPhysicsLinearVelocity(FVector(0.0, 0.0, 5.0));
        Player->QuickShotProperty.QiRushTraceLength = C.TraceLength;

        Rush(Target);
        EXPECT_EQ(FDefenceGame::ActiveName(Player), TEXT("QiRush")) << C.Name;
        EXPECT_EQ(Player->GetMarkTarget(), nullptr) << C.Name << ": the mark is used up";
        const FVector At = Player->GetActorLocation();
        EXPECT_NEAR(At.X, Expected.X, 0.01) << C.Name;
        EXPECT_NEAR(At.Y, Expected.Y, 0.01) << C.Name;
        EXPECT_NEAR(At.Z, T.Z, 1.0) << C.Name << ": at the target's centre height";
        const FVector ToTarget = (T - Expected).GetSafeNormal2D();
        // The difference is taken across the wrap, so 180 and -180 count as equal.
        EXPECT_NEAR(FMath::FindDeltaAngleDegrees(Player->GetActorRotation().Yaw, ToTarget.Rotation().Yaw),
                    0.0, 0.01)
            << C.Name << ": facing the target";
        EXPECT_EQ(Player->GetCapsuleComponent()->GetPhysicsLinearVelocity().IsZero(), C.bTeleport) << C.Name;

        // All cases use the same place, so the target and its floors have to go, or a later case
        // would find floor it did not ask for.
        Game.Fire(Player, LeaveEvent);
        Target->Destroy();
        for (AActor* Prop : Props)
        {
            Prop->Destroy();
        }
    }
}

// The state is still entered: the prop is told once and the mark is cleared, but there is no spot
// to take, so the location must match the one from before.
TEST_F(FSMPlayerQiRushTest, AMarkThatIsNotACharacterIsUnmarkedAndThePlayerStays)
{
    AQiRushMarkedProp* Prop = Game.Fixture().World()->SpawnActor<AQiRushMarkedProp>();
    ASSERT_NE(Prop, nullptr);
    Prop->SetActorLocation(FVector(300.0, 0.0, 100.0));
    const FVector Before = Player->GetActorLocation();
    Rush(Prop);
    EXPECT_EQ(FDefenceGame::ActiveName(Player), TEXT("QiRush"));
    EXPECT_EQ(Prop->UnMarks, 1);
    EXPECT_EQ(Player->GetMarkTarget(), nullptr);
    EXPECT_TRUE(Player->GetActorLocation().Equals(Before, 1.0));

    // Without a mark the rush plays where the player stands.
    Game.Fire(Player, LeaveEvent);
    Rush(nullptr);
    EXPECT_EQ(FDefenceGame::ActiveName(Player), TEXT("QiRush"));
    EXPECT_TRUE(Player->GetActorLocation().Equals(Before, 1.0));
    Prop->Destroy();
}
