/*
 * Checks how a combat room picks a spawn position from its spawn point actors, by weapon,
 * character type, rank or all filters together, and how it gathers those points. The first test
 * asks a single point about its masks and tags; the others place points at different X positions
 * and read from the result which one was taken. Queries write to an output transform and return
 * whether they succeeded, and the fixture relies on a failed query leaving that transform alone.
 * The last tests cover the whole path from a spawn entry to a position, and the gathering of
 * points by area.
 */
#include "Feature/Encounter/SpawnPoint/SpawnPointActor.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Math/UnrealMathUtility.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/SeededRandom.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// The child lies below the first tag in the hierarchy, and the third is unrelated to both. The
// type checks need all three relations.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_SpawnPoint_Type, "Test.SpawnPoint.Type");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_SpawnPoint_TypeChild, "Test.SpawnPoint.Type.Child");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_SpawnPoint_Other, "Test.SpawnPoint.Other");

namespace
{
// Turns a weapon type into the mask form the points store, so several types can be joined with a
// bitwise or.
constexpr int32 Bit(EAIWeaponType Type)
{
    return 1 << int32(Type);
}

// A spear-and-shield captain by its class's defaults.
class ASpawnPointTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ASpawnPointTestEnemy, ACharacterAIBase)
public:
    // Passes on to the other constructor, so both ways of making the class set the same defaults.
    ASpawnPointTestEnemy() : ASpawnPointTestEnemy(FObjectInitializer::Get()) {}
    explicit ASpawnPointTestEnemy(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        // The entry test reads these from the class when its spawner has no override. They differ
        // from the bow and hammer given there, so the source of a weapon can be seen from the
        // point chosen.
        WeaponTypeRightHanded = EAIWeaponType::Spear;
        WeaponTypeLeftHanded = EAIWeaponType::Shield;
        EnemyRank = EEnemyRank::Captain;
        // The half height of 90 is the feet height that a chosen position is raised by.
        GetCapsuleComponent()->SetCapsuleSize(30.0f, 90.0f);
    }
};

// Gives each test an empty room in a new world. Points are told apart by X alone, so each needs
// its own.
class SpawnPointQueriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Room = Game.World()->SpawnActor<ACombatRoom>();
        ASSERT_NE(Room, nullptr);
    }

    // A point at (X, 0, 0), listed in the room.
    ASpawnPointActor* AddPoint(double X)
    {
        ASpawnPointActor* Point =
            Game.World()->SpawnActor<ASpawnPointActor>(FVector(X, 0.0, 0.0), FRotator::ZeroRotator);
        // Listing by hand bypasses the room's own gathering, so these tests need neither a pool
        // nor a point inside the room's area.
        Room->SpawnPointActors.Add(Point);
        return Point;
    }
    static ASpawnPointActor* WeaponPoint(ASpawnPointActor* Point, int32 RightMask, int32 LeftMask)
    {
        // A mask of 0 switches that hand's flag off, so the hand is ignored; it does not mean that
        // no weapon is accepted.
        Point->bFilterByWeapon = true;
        Point->bIsFilterRightHandedWeapon = RightMask != 0;
        Point->WeaponTypeRightHanded = RightMask;
        Point->bIsFilterLeftHandedWeapon = LeftMask != 0;
        Point->WeaponTypeLeftHanded = LeftMask;
        return Point;
    }
    // The X of the points a query picks over many draws, each once, in rising order (a failed
    // draw gives -1).
    template <class FQuery> TArray<double> PickedX(FQuery&& Query, int32 Draws = 40)
    {
        // Forty draws make it unlikely that a point is missed: with four equally likely points,
        // one of them stays unseen with a chance of (3/4)^40, about 1 in 100,000.
        TArray<double> Picked;
        for (int32 Draw = 0; Draw < Draws; ++Draw)
        {
            // Reset on each draw; otherwise a failed query would repeat the position of the draw
            // before it.
            FTransform Out(FVector(-1.0, 0.0, 0.0));
            Query(Out);
            // Rounding removes tiny floating-point differences that would make one point count as
            // two.
            Picked.AddUnique(FMath::RoundToDouble(Out.GetLocation().X));
        }
        Picked.Sort();
        return Picked;
    }

    // Comes before the room pointer because the room lives in this fixture's world.
    FEngineTestFixture Game;
    ACombatRoom* Room = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ASpawnPointTestEnemy, "/Script/ProductionTests") {}

TEST(SpawnPointActor, ChecksTestTheMasksAndTagsWhateverTheFilterFlagsSay)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ASpawnPointActor* Point = Game.World()->SpawnActor<ASpawnPointActor>();
    // The two hands get different masks, so a check that reads the wrong hand's mask fails below.
    Point->WeaponTypeLeftHanded = Bit(EAIWeaponType::Hand) | Bit(EAIWeaponType::Sword);
    Point->WeaponTypeRightHanded = Bit(EAIWeaponType::SmallShield);
    Point->EnemyRank = 1 << int32(EEnemyRank::Boss);
    Point->CharacterTypes.AddTag(TAG_Test_SpawnPoint_TypeChild);
    // The masks and the type are filled in but no filter is switched on: only the flags decide
    // whether a point is filtered.
    EXPECT_TRUE(Point->IsUnfiltered());
    EXPECT_TRUE(Point->CheckWeaponTypeLeftHanded(EAIWeaponType::Hand));
    EXPECT_TRUE(Point->CheckWeaponTypeLeftHanded(EAIWeaponType::Sword));
    EXPECT_FALSE(Point->CheckWeaponTypeLeftHanded(EAIWeaponType::Shield));
    EXPECT_TRUE(Point->CheckWeaponTypeRightHanded(EAIWeaponType::SmallShield));
    EXPECT_FALSE(Point->CheckWeaponTypeRightHanded(EAIWeaponType::Hand));
    EXPECT_TRUE(Point->CheckEnemyRank(EEnemyRank::Boss));
    EXPECT_FALSE(Point->CheckEnemyRank(EEnemyRank::General));
    // As a signed int32 this mask is negative, and so is its bitwise and with bit 31. A test for
    // greater than zero therefore reports the bit as not set.
    EXPECT_FALSE(ASpawnPointActor::IsBitSet(int32(0x80000000u), 31)) << "the sign bit is not above zero";

    FGameplayTagContainer Given;
    EXPECT_FALSE(Point->CheckCharacterTypes(Given)) << "nothing given";
    Given.AddTag(TAG_Test_SpawnPoint_Type);
    // The direction matters: the parent is asked for and the point holds the child.
    EXPECT_TRUE(Point->CheckCharacterTypes(Given))
        << "a given tag matches a more specific one the point holds";
    FGameplayTagContainer Unrelated;
    Unrelated.AddTag(TAG_Test_SpawnPoint_Other);
    EXPECT_FALSE(Point->CheckCharacterTypes(Unrelated));
}

TEST_F(SpawnPointQueriesTest, TheUnfilteredQueryNeverTakesAFilteredPoint)
{
    FSeededRandom Random(1);
    // Each of these three points has a different filter switched on, and one is enough to keep it
    // out.
    AddPoint(100.0)->bFilterByEnemyRank = true;
    AddPoint(200.0)->bFilterByCharacterTypes = true;
    WeaponPoint(AddPoint(300.0), Bit(EAIWeaponType::Sword), 0);
    // A position that no point has, so a write by the failed query would show.
    FTransform Out(FVector(7.0, 7.0, 7.0));
    EXPECT_FALSE(Room->GetRandomSpawnSpawnPointActorTransform(Out, 90.0f));
    EXPECT_TRUE(Out.GetLocation().Equals(FVector(7.0, 7.0, 7.0))) << "left as it was";

    ASpawnPointActor* Open = AddPoint(400.0);
    // Positions may now lie up to 30 units away from the point on the ground plane, so the loop
    // checks a distance and not an exact place.
    Open->RandomSpawnDistanceRange = 30.0f;
    for (int32 Draw = 0; Draw < 20; ++Draw)
    {
        ASSERT_TRUE(Room->GetRandomSpawnSpawnPointActorTransform(Out, 90.0f));
        // Measured from the point already raised by the 90 passed in, so Z must come out as zero
        // while X and Y may vary.
        const FVector Offset = Out.GetLocation() - FVector(400.0, 0.0, 90.0);
        EXPECT_DOUBLE_EQ(Offset.Z, 0.0) << "raised by the feet height exactly";
        // The small margin allows for rounding in the offset's length.
        EXPECT_LE(Offset.Size2D(), 30.0 + 1e-3);
    }
    // The room's list is not changed here, so the query still meets the entry of the destroyed
    // actor and has to pass over it.
    Open->Destroy();
    EXPECT_FALSE(Room->GetRandomSpawnSpawnPointActorTransform(Out, 0.0f)) << "a destroyed point is skipped";
}

TEST_F(SpawnPointQueriesTest, TheWeaponQueryPrefersPointsWhereBothHandsMatch)
{
    FSeededRandom Random(2);
    const EAIWeaponType Right = EAIWeaponType::Spear;
    const EAIWeaponType Left = EAIWeaponType::Shield;
    // Weapon filter on, both hand flags off: never a match.
    ASpawnPointActor* NoHands = AddPoint(100.0);
    // Its masks fit both wanted weapons, so only the switched-off hand flags can keep it out.
    NoHands->bFilterByWeapon = true;
    NoHands->WeaponTypeRightHanded = Bit(Right);
    NoHands->WeaponTypeLeftHanded = Bit(Left);
    // Looks at the room's points on each call, so the same lambda can be used again after more
    // points are added.
    const auto ByWeapon = [&](FTransform& Out)
    { return Room->GetRandomSpawnSpawnPointActorTransformByWeaponType(Out, Right, Left); };
    const auto WithFilter = [&](FTransform& Out)
    {
        return Room->GetRandomSpawnSpawnPointWithFilter(Out, Right, Left, FGameplayTagContainer(),
                                                        EEnemyRank::General, 0.0f);
    };
    EXPECT_EQ(PickedX(ByWeapon), TArray<double>({-1.0}));
    EXPECT_EQ(PickedX(WithFilter), TArray<double>({-1.0}));

    WeaponPoint(AddPoint(200.0), Bit(Right), 0);
    WeaponPoint(AddPoint(300.0), 0, Bit(Left));
    // The right hand matches and the left does not, since its mask holds Hand and a shield is
    // wanted.
    WeaponPoint(AddPoint(400.0), Bit(Right), Bit(EAIWeaponType::Hand));
    EXPECT_EQ(PickedX(ByWeapon), TArray<double>({200.0, 300.0, 400.0})) << "one hand is enough";
    WeaponPoint(AddPoint(500.0), Bit(Right) | Bit(EAIWeaponType::Sword), Bit(Left));
    // Three other points still match with one hand, but none is drawn in forty tries: they serve
    // only when no point matches with both.
    EXPECT_EQ(PickedX(ByWeapon), TArray<double>({500.0})) << "the point where both hands match always wins";
    EXPECT_EQ(PickedX(WithFilter), TArray<double>({200.0, 300.0, 400.0, 500.0}))
        << "no preference in the filter query";
}

TEST_F(SpawnPointQueriesTest, TypeRankAndFilterQueriesTakeOnlyPointsWhoseEnabledFiltersPass)
{
    FSeededRandom Random(3);
    FGameplayTagContainer Types;
    Types.AddTag(TAG_Test_SpawnPoint_Type);
    // Ranks are stored as a mask like weapons, one bit for each enum value.
    const int32 CaptainBit = 1 << int32(EEnemyRank::Captain);

    AddPoint(100.0); // unfiltered
    ASpawnPointActor* Typed = AddPoint(200.0);
    Typed->bFilterByCharacterTypes = true;
    Typed->CharacterTypes.AddTag(TAG_Test_SpawnPoint_TypeChild);
    ASpawnPointActor* Ranked = AddPoint(300.0);
    Ranked->bFilterByEnemyRank = true;
    Ranked->EnemyRank = CaptainBit;
    // Has two filters switched on, so the rank query and the combined query can treat it
    // differently.
    ASpawnPointActor* RankedSword = WeaponPoint(AddPoint(400.0), Bit(EAIWeaponType::Sword), 0);
    RankedSword->bFilterByEnemyRank = true;
    RankedSword->EnemyRank = CaptainBit;
    // Its rank mask would match, but its rank filter is off: not a rank point.
    AddPoint(500.0)->EnemyRank = CaptainBit;

    // The open point at 100 is not taken: a query by type wants points that filter by type.
    EXPECT_EQ(PickedX([&](FTransform& Out)
                      { return Room->GetRandomSpawnSpawnPointActorTransformByCharacterTypes(Out, Types); }),
              TArray<double>({200.0}));
    // The point at 400 is included although it also filters by weapon, because this query looks at
    // the rank filter alone.
    EXPECT_EQ(
        PickedX(
            [&](FTransform& Out)
            { return Room->GetRandomSpawnSpawnPointActorTransformByEnemyRank(Out, EEnemyRank::Captain); }),
        TArray<double>({300.0, 400.0}));
    EXPECT_EQ(
        PickedX([&](FTransform& Out)
                { return Room->GetRandomSpawnSpawnPointActorTransformByEnemyRank(Out, EEnemyRank::Elite); }),
        TArray<double>({-1.0}));

    struct FCase
    {
        const char* Name;
        EAIWeaponType Right;
        FGameplayTagContainer Types;
        EEnemyRank Rank;
        TArray<double> Expected;
    };
    // The first caller passes at 200 by type, at 300 by rank and at 400 by rank and sword. The
    // spear captain loses 400 to the weapon and 200 for having no type. The general fails both
    // rank points. The points at 100 and 500 have no filter on and are never taken.
    const FCase Cases[] = {
        {"a sword captain of the type",
         EAIWeaponType::Sword,
         Types,
         EEnemyRank::Captain,
         {200.0, 300.0, 400.0}},
        {"a spear captain", EAIWeaponType::Spear, FGameplayTagContainer(), EEnemyRank::Captain, {300.0}},
        {"a sword general", EAIWeaponType::Sword, FGameplayTagContainer(), EEnemyRank::General, {-1.0}},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(PickedX(
                      [&](FTransform& Out)
                      {
                          // The left weapon has no effect here, since the one weapon point, at
                          // 400, has its left-hand flag off.
                          return Room->GetRandomSpawnSpawnPointWithFilter(
                              Out, Case.Right, EAIWeaponType::Hand, Case.Types, Case.Rank, 0.0f);
                      }),
                  Case.Expected)
            << Case.Name;
    }
}

TEST_F(SpawnPointQueriesTest, AnEntryUsesItsSpawnersOverridesOrItsClassAndFallsBackToAnOpenPoint)
{
    FSeededRandom Random(4);
    USpawnInstanceCharacterAI* Spawner = NewObject<USpawnInstanceCharacterAI>();
    Spawner->CharacterAIClass = ASpawnPointTestEnemy::StaticClass();
    // Has no effect until the override flag is set further down, which lets the test show both
    // sources with one spawner.
    Spawner->WeaponTypeRightHanded = EAIWeaponType::Bow;
    SpawnParameter Entry;
    Entry.Spawner = Spawner;
    WeaponPoint(AddPoint(100.0), Bit(EAIWeaponType::Spear), 0); // the class's right hand
    WeaponPoint(AddPoint(200.0), Bit(EAIWeaponType::Bow), 0);   // the spawner's right hand
    const auto ForEntry = [&](FTransform& Out) { return Room->GetSpawnPointTransformForEntry(Entry, Out); };

    // Both points are listed and one would match, so only the room's switch can cause the failure.
    EXPECT_EQ(PickedX(ForEntry), TArray<double>({-1.0})) << "the room does not use its points";
    Room->CombatRoomData.bUseSpawnPointActor = true;
    EXPECT_EQ(PickedX(ForEntry), TArray<double>({100.0})) << "without the override, the class's weapons";
    Spawner->bOverrideWeaponType = true;
    EXPECT_EQ(PickedX(ForEntry), TArray<double>({200.0}));
    // Neither weapon point accepts a hammer, so the filtered search comes up empty and only an
    // unfiltered point could help.
    Spawner->WeaponTypeRightHanded = EAIWeaponType::Hammer;
    EXPECT_EQ(PickedX(ForEntry), TArray<double>({-1.0})) << "no open point to fall back to";
    AddPoint(300.0);
    FTransform Out;
    ASSERT_TRUE(Room->GetSpawnPointTransformForEntry(Entry, Out));
    // Z is 90, the capsule half height set in the test enemy's constructor; the caller passes no
    // height.
    EXPECT_TRUE(Out.GetLocation().Equals(FVector(300.0, 0.0, 90.0))) << "raised by the class's feet height";

    // The open point at 300 is still there, so the failure comes from the missing class and not
    // from a lack of points.
    Spawner->CharacterAIClass = nullptr;
    EXPECT_FALSE(Room->GetSpawnPointTransformForEntry(Entry, Out)) << "no enemy class";
}

TEST_F(SpawnPointQueriesTest, TheRoomGathersThePointsInsideItsAreaOnceAndOnlyWithAPool)
{
    // Enlarges the room's area so that it takes in a point 400 units away but not one at 600.
    Room->SetActorScale3D(FVector(5.0));
    // Spawned directly and not through AddPoint, which would put the point in the list that
    // gathering is meant to fill.
    ASpawnPointActor* Inside =
        Game.World()->SpawnActor<ASpawnPointActor>(FVector(400.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASpawnPointActor* Outside =
        Game.World()->SpawnActor<ASpawnPointActor>(FVector(600.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Inside, nullptr);
    ASSERT_NE(Outside, nullptr);
    Room->GatherSpawnPointActors();
    EXPECT_TRUE(Room->SpawnPointActors.IsEmpty()) << "no pool";

    Room->PoolCharacter = Game.World()->SpawnActor<ACharacterPoolActor>();
    Room->GatherSpawnPointActors();
    // Called again on purpose: a second pass must not list the same point twice.
    Room->GatherSpawnPointActors();
    ASSERT_EQ(Room->SpawnPointActors.Num(), 1);
    EXPECT_EQ(Room->SpawnPointActors[0].Get(), Inside);
}
