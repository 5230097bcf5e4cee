/*
 * Runs the environment query nodes against a small test world: a generator that fans rows of
 * points out in front of a context actor, a random score test, and two contexts that resolve to
 * nearby AI pawns or to the player. Each query is built by hand from an owner and the world, then
 * one node is called on it directly and the items or actors it leaves are compared. Values that a
 * query would bind by name are put in NamedParams before the node runs. The random generator is
 * global, so the replacement one test installs is undone in TearDown.
 */
#include "Feature/EnemyBehavior/EnvironmentQuery/EnemyEnvQueryNodes.h"

#include "AIController.h"
#include "Camera/CameraComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cmath>

// A context that names the querier's anchor: the querier itself.
class UTestAnchorNearQuerier : public UEnvQueryContext_OtherAINearAnchor
{
    DECLARE_CLASS(UTestAnchorNearQuerier, UEnvQueryContext_OtherAINearAnchor)
public:
    UTestAnchorNearQuerier()
    {
        AnchorContext = UEnvQueryContext_Querier::StaticClass();
        // Lies between the distances used in the context test: the ally at 300 units is inside,
        // the far pawn at 3000 outside.
        SearchRadius = 1000.0f;
    }
};
IMPLEMENT_CLASS(UTestAnchorNearQuerier, "/Script/ProductionTests") {}

namespace
{
class EnemyEnvQueryNodesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }
    // Needed even when a test stops at a failed ASSERT. The random score test installs a lambda
    // that refers to its own local variables, so it must not stay installed once that test is
    // over.
    void TearDown() override { FMath::ResetRandomGenerator(); }

    // An actor with a scene root at Location, turned by Yaw.
    AActor* SpawnCenter(const FVector& Location, double Yaw = 0.0)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        // A plain AActor has no root component and therefore no transform of its own. Without this
        // one the location and yaw set below would have nowhere to go.
        auto* Root = NewObject<USceneComponent>(Actor);
        Actor->SetRootComponent(Root);
        Root->RegisterComponent();
        Actor->SetActorLocationAndRotation(Location, FRotator(0.0, Yaw, 0.0));
        return Actor;
    }

    ACharacter* SpawnPawn(const FVector& Location)
    {
        ACharacter* Pawn = Game.World()->SpawnActor<ACharacter>(Location, FRotator::ZeroRotator);
        // With movement disabled the pawn cannot fall, so its distance to the anchor stays the one
        // it was placed at.
        Pawn->GetCharacterMovement()->DisableMovement();
        return Pawn;
    }

    // The owner is what the querier context resolves to. It may be an actor, a controller (the AI
    // context test passes one) or null when the node under test does not look at it.
    FEnvQueryInstance Query(UObject* Querier)
    {
        FEnvQueryInstance Instance;
        Instance.Owner = Querier;
        Instance.World = Game.World();
        return Instance;
    }

    // Projection onto navigation is on by default, as the description test shows. It is turned off
    // here so that the generator's raw positions can be compared without a navigation mesh.
    UEQGenerator_CloneGroup* Generator()
    {
        auto* Node = NewObject<UEQGenerator_CloneGroup>();
        Node->ProjectionData.bProjectToNavigation = false;
        return Node;
    }

    static TArray<FVector> Locations(const FEnvQueryInstance& Instance)
    {
        TArray<FVector> Out;
        for (const FEnvQueryItem& Item : Instance.Items)
        {
            Out.Add(Item.Location);
        }
        return Out;
    }

    // Yaw of each point seen from Center, in degrees (-180, 180].
    static TArray<double> Angles(const FEnvQueryInstance& Instance, const FVector& Center)
    {
        TArray<double> Out;
        for (const FEnvQueryItem& Item : Instance.Items)
        {
            const FVector Offset = Item.Location - Center;
            // Rounding to a thousandth of a degree drops the trigonometric error, so whole arrays
            // can be compared with EXPECT_EQ. Only X and Y count; height is ignored.
            Out.Add(std::round(FMath::RadiansToDegrees(std::atan2(Offset.Y, Offset.X)) * 1000.0) / 1000.0);
        }
        return Out;
    }

    FEngineTestFixture Game;
};
} // namespace

TEST_F(EnemyEnvQueryNodesTest, CloneGroupRowsGrowByNextStepUpToMaxStep)
{
    AActor* Center = SpawnCenter(FVector(50.0, -20.0, 0.0));
    UEQGenerator_CloneGroup* Node = Generator();
    // Range is bound to a name instead of a constant, so the value comes from the instance's
    // NamedParams, which must be filled before GenerateItems.
    Node->Range.ParamName = FName(TEXT("Depth"));
    FEnvQueryInstance Instance = Query(Center);
    Instance.NamedParams.Add(FName(TEXT("Depth")), 650.0f); // six whole rows of 100
    Node->GenerateItems(Instance);

    TArray<int32> PerRow;
    PerRow.Init(0, 6);
    for (const FVector& Point : Locations(Instance))
    {
        // Points of one row share their distance from the center, so the row number can be read
        // back from it: 300 units / 100 gives row 3, counted at index 2.
        const int32 Row = int32(std::lround(FVector::Dist(Point, Center->GetActorLocation()) / 100.0));
        // A point on the center itself (row 0) or past the sixth row stops the test here instead
        // of indexing outside the array.
        ASSERT_TRUE(PerRow.IsValidIndex(Row - 1));
        ++PerRow[Row - 1];
    }
    // The first row has one point and each later row two more, up to nine: 1, 3, 5, 7, 9, and then
    // 9 again where uncapped growth would give 11. The 50 units left over from 650 add no seventh
    // row.
    EXPECT_EQ(PerRow, (TArray<int32>{1, 3, 5, 7, 9, 9}));
    EXPECT_EQ(Instance.Items[0].Location, FVector(150.0, -20.0, 0.0)) << "the first row lies straight ahead";
}

TEST_F(EnemyEnvQueryNodesTest, CloneGroupSpacesPointsByTheClampedAngleStepLeaningPositive)
{
    struct FCase
    {
        float AngleStep;
        int32 Points;
        // Expected directions relative to the way the center faces, in the order the points are
        // generated.
        TArray<double> Angles;
    };
    // An odd count is symmetric, so three points at 10 degrees give -10, 0 and 10. An even count
    // has no middle, and the spare point goes to the positive side: 0 and 10. A step of 0 is
    // raised to 1 and 400 is lowered to 359, which atan2 reports as -1.
    const FCase Cases[] = {
        {10.0f, 2, {0.0, 10.0}},
        {10.0f, 3, {-10.0, 0.0, 10.0}},
        {0.0f, 2, {0.0, 1.0}},
        {400.0f, 2, {0.0, -1.0}}, // 359 degrees
    };
    const FVector CenterLocation(0.0, 0.0, 100.0);
    AActor* Center = SpawnCenter(CenterLocation, 90.0); // facing +Y
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "step " << Case.AngleStep << ", " << Case.Points << " points");
        UEQGenerator_CloneGroup* Node = Generator();
        Node->AngleStep = Case.AngleStep;
        Node->FirstStep = Case.Points;
        // With the default spacing of 100 this leaves exactly one row, so FirstStep alone decides
        // the number of points. A range equal to the spacing still counts as a row.
        Node->Range = 100.0f;
        FEnvQueryInstance Instance = Query(Center);
        Node->GenerateItems(Instance);
        TArray<double> Expected;
        for (double Angle : Case.Angles)
        {
            // The center is turned by 90 degrees, so the fan turns with it. The sums lie between
            // 80 and 100, inside atan2's range, and need no wrapping.
            Expected.Add(Angle + 90.0);
        }
        EXPECT_EQ(Angles(Instance, CenterLocation), Expected);
    }
}

TEST_F(EnemyEnvQueryNodesTest, CloneGroupWithoutRowsStillGivesTheCenterWhenAsked)
{
    const FVector CenterLocation(10.0, 20.0, 30.0);
    AActor* Center = SpawnCenter(CenterLocation);
    struct FCase
    {
        const TCHAR* Name;
        float Range;
        float Distance;
        bool bIncludeCenter;
        bool bLogged;
    };
    // 99 / 100 holds no whole row, and a negative range holds none either; both are ordinary input
    // and log nothing. A spacing of zero or less cannot be divided into rows and is reported. The
    // silent cases come first, because a message left over from an earlier case would match the
    // log check too.
    const FCase Cases[] = {
        {TEXT("range below the distance"), 99.0f, 100.0f, true, false},
        {TEXT("negative range"), -500.0f, 100.0f, false, false},
        {TEXT("zero distance"), 1000.0f, 0.0f, true, true},
        {TEXT("negative distance"), 1000.0f, -50.0f, false, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UEQGenerator_CloneGroup* Node = Generator();
        Node->Range = Case.Range;
        Node->AlignedPointsDistance = Case.Distance;
        Node->bIncludeContextLocation = Case.bIncludeCenter;
        FEnvQueryInstance Instance = Query(Center);
        Node->GenerateItems(Instance);
        EXPECT_EQ(Locations(Instance), Case.bIncludeCenter ? TArray<FVector>{CenterLocation} : TArray<FVector>{});
        EXPECT_EQ(Game.Log().Contains(TEXT("AlignedPointsDistance")), Case.bLogged);
    }
}

TEST_F(EnemyEnvQueryNodesTest, CloneGroupFansOutAlongThePlayersCameraAndCollapsesWithoutOne)
{
    auto* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    ASSERT_NE(Player->GetCameraComponent(), nullptr);
    Player->SetActorLocation(FVector(0.0, 0.0, 100.0));
    const FVector Center = Player->GetRootComponent()->GetComponentLocation();
    // The camera looks along -Y while the actor still faces +X, so the first point tells which of
    // the two directions the generator used.
    Player->GetCameraComponent()->SetWorldRotation(FRotator(0.0, -90.0, 0.0));
    UEQGenerator_CloneGroup* Node = Generator();
    // Two rows at the default spacing, 1 + 3 points, which gives the four items checked below.
    Node->Range = 200.0f;
    FEnvQueryInstance Instance = Query(Player);
    Node->GenerateItems(Instance);
    ASSERT_EQ(Instance.Items.Num(), 4);
    EXPECT_TRUE(Instance.Items[0].Location.Equals(Center + FVector(0.0, -100.0, 0.0), 0.01));

    // Without a camera there is no direction to fan out along. The item count stays at four, but
    // each offset becomes zero and the points fall on the center.
    Player->GetCameraComponent()->DestroyComponent();
    // A new instance, so that the four items of the first run are not counted again.
    FEnvQueryInstance Collapsed = Query(Player);
    Node->GenerateItems(Collapsed);
    ASSERT_EQ(Collapsed.Items.Num(), 4);
    for (const FEnvQueryItem& Item : Collapsed.Items)
    {
        EXPECT_EQ(Item.Location, Center);
    }
}

TEST_F(EnemyEnvQueryNodesTest, CloneGroupDescribesItsCenterAndStep)
{
    // Made without the Generator helper, because the default projection setting is part of the
    // expected text.
    UEQGenerator_CloneGroup* Node = NewObject<UEQGenerator_CloneGroup>();
    EXPECT_EQ(Node->GetDescriptionTitle().ToString(), TEXT("EQGenerator_CloneGroup: generate in front of Querier"));
    EXPECT_EQ(Node->GetDescriptionDetails().ToString(), TEXT("angle step: 10.00, projected on navigation"));
    Node->ProjectionData.bProjectToNavigation = false;
    EXPECT_EQ(Node->GetDescriptionDetails().ToString(), TEXT("angle step: 10.00"));
}

TEST_F(EnemyEnvQueryNodesTest, RandomScoreScalesFifteenRandomBitsAndFiltersAsTheEngineDoes)
{
    // Each score is the low 15 bits of a draw divided by 32767 and multiplied by MaxRandomScore.
    // The last draw has high bits set that must be masked off, leaving 16384 / 32767 * 2, just
    // above 1. A divisor of 32768 would give exactly 1 and let the item pass.
    TArray<int32> Draws{32767, 0, 8192, 0x7FFF0000 | 16384};
    int32 Next = 0;
    FMath::SetRandomGenerator([&Draws, &Next] { return Draws[Next++ % Draws.Num()]; });
    auto* Test = NewObject<UEnvQueryTest_RandomScore>();
    EXPECT_FLOAT_EQ(Test->FloatValueMin.GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(Test->FloatValueMax.GetValue(), 1.0f);
    EXPECT_EQ(Test->GetDescriptionTitle().ToString(), TEXT("Random"));
    EXPECT_EQ(Test->GetDescriptionDetails().ToString(), TEXT("Random Value"));
    Test->MaxRandomScore = 2.0f;
    Test->TestPurpose = EEnvTestPurpose::Filter;
    // FloatValueMax keeps its default of 1, so an item stays valid only while its score is at most
    // 1.
    Test->FilterType = EEnvTestFilterType::Maximum;
    FEnvQueryInstance Instance = Query(nullptr);
    for (int32 Index = 0; Index < 4; ++Index)
    {
        // One item per draw. The differing positions have no influence on the score.
        Instance.AddItemData(FVector(Index, 0.0, 0.0));
    }
    Test->RunTest(Instance);
    // Values 2, 0, 0.5 and 1.00003 (only the low 15 bits count) against a maximum of 1.
    TArray<bool> Valid;
    for (const FEnvQueryItem& Item : Instance.Items)
    {
        Valid.Add(Item.bIsValid);
    }
    EXPECT_EQ(Valid, (TArray<bool>{false, true, true, false}));
}

TEST_F(EnemyEnvQueryNodesTest, OtherAIContextKeepsOtherAIPawnsNearTheAnchorOnce)
{
    ACharacter* Querier = SpawnPawn(FVector::ZeroVector);
    Game.World()->SpawnActor<AAIController>()->Possess(Querier);
    ACharacter* Ally = SpawnPawn(FVector(300.0, 0.0, 0.0));
    Game.World()->SpawnActor<AAIController>()->Possess(Ally);
    // Under an AI controller like the ally, so only the distance can keep it out.
    ACharacter* Far = SpawnPawn(FVector(3000.0, 0.0, 0.0));
    Game.World()->SpawnActor<AAIController>()->Possess(Far);
    SpawnPawn(FVector(0.0, 300.0, 0.0)); // no controller
    // As near as the ally, so only its player controller can keep it out.
    ACharacter* PlayerPawn = SpawnPawn(FVector(-300.0, 0.0, 0.0));
    Game.World()->SpawnActor<APlayerController>()->Possess(PlayerPawn);

    // The owner is the controller and not the pawn. The context still has to leave out the pawn it
    // possesses, which stands right on the anchor.
    FEnvQueryInstance Instance = Query(Querier->GetController());
    TArray<AActor*> Actors;
    EXPECT_TRUE(Instance.PrepareContext(UTestAnchorNearQuerier::StaticClass(), Actors));
    EXPECT_EQ(Actors, TArray<AActor*>{Ally});

    FEnvQueryContextData Data;
    // The base class's default object has no AnchorContext set, unlike the subclass used above.
    GetDefault<UEnvQueryContext_OtherAINearAnchor>()->ProvideContext(Instance, Data);
    EXPECT_TRUE(Data.Actors.IsEmpty()) << "no anchor context, nothing";
}

TEST_F(EnemyEnvQueryNodesTest, PlayerContextIsTheFirstPlayersPawnElseTheQuerier)
{
    AActor* Querier = SpawnCenter(FVector::ZeroVector);
    FEnvQueryInstance Instance = Query(Querier);
    TArray<AActor*> Actors;
    // No pawn is possessed by a player yet, so the context falls back to the query's owner.
    EXPECT_TRUE(Instance.PrepareContext(UEnvQueryContext_Player::StaticClass(), Actors));
    EXPECT_EQ(Actors, TArray<AActor*>{Querier});

    // The context looks at the first player controller. If the world already has one, the pawn
    // must go to that one, since a newly spawned controller would only come second.
    APlayerController* First = Game.World()->GetFirstPlayerController();
    if (!First)
    {
        First = Game.World()->SpawnActor<APlayerController>();
    }
    ACharacter* PlayerPawn = SpawnPawn(FVector(-300.0, 0.0, 0.0));
    First->Possess(PlayerPawn);
    // The same instance is asked again on purpose: the context has to be resolved anew, and the
    // array has to hold the player's pawn instead of the querier, not in addition to it.
    EXPECT_TRUE(Instance.PrepareContext(UEnvQueryContext_Player::StaticClass(), Actors));
    EXPECT_EQ(Actors, TArray<AActor*>{PlayerPawn});
}
