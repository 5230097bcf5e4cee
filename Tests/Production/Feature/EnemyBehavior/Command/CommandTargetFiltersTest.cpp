/*
 * Runs the command target filters on enemies placed at known spots and compares what each filter
 * leaves with the enemies expected. The fixture supplies a possessed player whose position and
 * view serve as the default reference. Apply turns an enemy list into weak pointers, lets one
 * filter shrink that list in place and turns the rest back into raw pointers. Since each call
 * builds a new list, one set of enemies serves many settings. The tests go from stale entries
 * through matching, distance, viewport and random draws to the summary texts.
 */
#include "Feature/EnemyBehavior/Command/CommandTargetFilters.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"

#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/ScriptedRandom.h"
#include "UObject/Reflection.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// An enemy class of its own, for the class filter.
class ACommandFilterTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ACommandFilterTestEnemy, ACharacterAIBase)
};
IMPLEMENT_CLASS(ACommandFilterTestEnemy, "/Script/ProductionTests") {}

namespace
{
// Inferno lies two levels below Character.Type, so it can also be matched through
// Character.Type.Fire. Element.Fire is outside that branch although its last part is Fire too.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_FilterTest_Inferno, "Character.Type.Fire.Inferno");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_FilterTest_Ice, "Character.Type.Ice");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_FilterTest_Outside, "Element.Fire");

using FTargets = TArray<TWeakObjectPtr<ACharacterAIBase>>;

// A player character at the origin looking along +X onto a 1000 x 500 viewport with a 90 degree
// view; enemies are placed around it.
class CommandTargetFiltersTest : public ::testing::Test
{
protected:
    // The player must be possessed before a filter can measure from it, and the viewport size and
    // view target must be set before anything can be projected.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Controller = Game.World()->GetFirstPlayerController();
        ASSERT_NE(Controller, nullptr);
        Player = Game.World()->SpawnActor<ACharacter>();
        Controller->Possess(Player);
        Controller->SetViewportSize(FIntPoint(1000, 500));
        Controller->SetViewTarget(Player);
        Game.TickFrames(1);
    }

    ACharacterAIBase* Spawn(const FVector& Location, UClass* Class = ACharacterAIBase::StaticClass())
    {
        auto* Enemy = Cast<ACharacterAIBase>(Game.World()->SpawnActor(Class));
        Enemy->SetActorLocation(Location);
        return Enemy;
    }
    // Enemies at the locations, in that order.
    TArray<ACharacterAIBase*> SpawnAt(const TArray<FVector>& Locations)
    {
        TArray<ACharacterAIBase*> Enemies;
        for (const FVector& Location : Locations)
        {
            Enemies.Add(Spawn(Location));
        }
        return Enemies;
    }
    static FTargets Weak(const TArray<ACharacterAIBase*>& Enemies)
    {
        FTargets Targets;
        for (ACharacterAIBase* Enemy : Enemies)
        {
            Targets.Add(Enemy);
        }
        return Targets;
    }
    // What the filter leaves of the enemies, applied as the manager does.
    TArray<ACharacterAIBase*> Apply(UCommandTargetFilterBase* Filter,
                                    const TArray<ACharacterAIBase*>& Enemies, AActor* Sender = nullptr)
    {
        FTargets Targets = Weak(Enemies);
        Filter->ApplyFilter(Sender, Targets);
        TArray<ACharacterAIBase*> Left;
        for (const TWeakObjectPtr<ACharacterAIBase>& Target : Targets)
        {
            Left.Add(Target.Get());
        }
        return Left;
    }
    // The world is the outer, which gives a filter a way to the player when no sender is passed.
    template <class T> T* Filter() { return NewObject<T>(Game.World()); }

    FEngineTestFixture Game;
    APlayerController* Controller = nullptr;
    ACharacter* Player = nullptr;
};
} // namespace

// Set up to keep every enemy, each filter still drops the entries that are gone and keeps the order.
TEST_F(CommandTargetFiltersTest, EveryFilterDropsStaleEntriesAndKeepsTheOrder)
{
    // In view, within 1500 and nearest first.
    TArray<ACharacterAIBase*> Enemies = SpawnAt({FVector(500, 0, 0), FVector(600, 0, 0), FVector(700, 0, 0)});
    ACharacterAIBase* Gone = Spawn(FVector(550, 0, 0));
    for (ACharacterAIBase* Enemy : Enemies)
    {
        Enemy->CharacterTypes.AddTag(TAG_FilterTest_Ice);
    }
    auto* Class = Filter<UCommandTargetFilterClass>();
    Class->TargetClasses = {ACharacterAIBase::StaticClass()};
    auto* Type = Filter<UCommandTargetFilterCharacterType>();
    Type->CharacterTypes.AddTag(TAG_FilterTest_Ice);
    // Distance and Camera keep their defaults. The default range is 0 to 1500 from the player, and
    // the enemies stand 500 to 700 straight ahead.
    auto* Distance = Filter<UCommandTargetFilterDistance>();
    auto* Camera = Filter<UCommandTargetFilterInCameraView>();
    auto* Nearest = Filter<UCommandTargetFilterPickByDistance>();
    Nearest->AmountToPick = 10;
    auto* Random = Filter<UCommandTargetFilterPickRandom>();
    Random->AmountToPick = 10;
    auto* Specific = Filter<UCommandTargetFilterPickSpecific>();
    for (ACharacterAIBase* Enemy : Enemies)
    {
        Specific->SpecificTargets.Add(TSoftObjectPtr<ACharacterAIBase>(Enemy));
    }
    auto* Weapon = Filter<UCommandTargetFilterWeaponType>();
    Weapon->WeaponTypes.AddDefaulted(); // both sides unfiltered: any enemy
    Gone->Destroy();
    Game.TickFrames(1);

    for (UCommandTargetFilterBase* Each : TArray<UCommandTargetFilterBase*>(
             {Class, Type, Distance, Camera, Nearest, Random, Specific, Weapon}))
    {
        FTargets Targets = Weak(Enemies);
        // The list becomes 500, empty, 600, 700. With the empty entry in the middle, its removal
        // has to close a gap without reordering the rest, which an entry at the end would not
        // show.
        Targets.Insert(TWeakObjectPtr<ACharacterAIBase>(), 1);
        Each->ApplyFilter(nullptr, Targets);
        EXPECT_EQ(Targets, Weak(Enemies)) << *Each->GetClass()->GetName();
    }
}

TEST_F(CommandTargetFiltersTest, ClassCharacterTypeSpecificAndWeaponFiltersMatchTheirLists)
{
    ACharacterAIBase* Plain = Spawn(FVector(100, 0, 0));
    ACharacterAIBase* Special = Spawn(FVector(200, 0, 0), ACommandFilterTestEnemy::StaticClass());
    ACharacterAIBase* Inferno = Spawn(FVector(300, 0, 0));
    const TArray<ACharacterAIBase*> All = {Plain, Special, Inferno};
    Inferno->CharacterTypes.AddTag(TAG_FilterTest_Inferno);
    Special->CharacterTypes.AddTag(TAG_FilterTest_Ice);
    Plain->WeaponTypeLeftHanded = EAIWeaponType::Shield;
    Plain->WeaponTypeRightHanded = EAIWeaponType::Sword;
    Special->WeaponTypeRightHanded = EAIWeaponType::Sword;

    auto* Class = Filter<UCommandTargetFilterClass>();
    EXPECT_TRUE(Apply(Class, All).IsEmpty()) << "an empty class list";
    // Special fits both listed classes and its own class is listed first, yet the result follows
    // the order of the enemies and holds Special once.
    Class->TargetClasses = {nullptr, ACommandFilterTestEnemy::StaticClass(), ACharacterAIBase::StaticClass()};
    EXPECT_EQ(Apply(Class, All), All) << "each once, in order";
    Class->TargetClasses = {nullptr, ACommandFilterTestEnemy::StaticClass()};
    EXPECT_EQ(Apply(Class, All), TArray<ACharacterAIBase*>({Special})) << "empty entries never match";

    struct FTypeCase
    {
        const char* Name;
        TArray<FGameplayTag> Tags;
        TArray<ACharacterAIBase*> Expected;
    };
    // A listed tag matches the same tag or one below it: Character.Type.Fire keeps Inferno but not
    // Special, which has Ice. The root Character.Type is ignored instead of matching everything,
    // and in the last case it does not stop the other two tags from matching.
    const FTypeCase TypeCases[] = {
        {"empty", {}, {}},
        {"the root alone", {TAG_Character_Type}, {}},
        {"outside the branch", {TAG_FilterTest_Outside}, {}},
        {"one level below keeps the deeper tag", {TAG_Character_Type_Fire}, {Inferno}},
        {"several tags",
         {TAG_FilterTest_Ice, TAG_Character_Type, TAG_FilterTest_Inferno},
         {Special, Inferno}},
    };
    auto* Type = Filter<UCommandTargetFilterCharacterType>();
    for (const FTypeCase& Case : TypeCases)
    {
        Type->CharacterTypes = FGameplayTagContainer::CreateFromArray(Case.Tags);
        EXPECT_EQ(Apply(Type, All), Case.Expected) << Case.Name;
    }

    auto* Specific = Filter<UCommandTargetFilterPickSpecific>();
    EXPECT_TRUE(Apply(Specific, All).IsEmpty()) << "an empty list";
    // The list names Inferno before Plain, with a path that leads to none of these enemies and an
    // empty pointer between them. The result is still Plain, Inferno: this list decides who stays,
    // the target list decides the order.
    Specific->SpecificTargets = {TSoftObjectPtr<ACharacterAIBase>(Inferno),
                                 TSoftObjectPtr<ACharacterAIBase>(FSoftObjectPath(
                                     TEXT("/Game/Maps/Nowhere.Nowhere:PersistentLevel.Enemy"))),
                                 TSoftObjectPtr<ACharacterAIBase>(), TSoftObjectPtr<ACharacterAIBase>(Plain)};
    EXPECT_EQ(Apply(Specific, All), TArray<ACharacterAIBase*>({Plain, Inferno})) << "list order kept";

    struct FWeaponCase
    {
        const char* Name;
        TArray<CommandTargetFilterWeaponTypeParams> Entries;
        TArray<ACharacterAIBase*> Expected;
    };
    // An entry reads check left, left weapon, check right, right weapon, and a weapon whose flag
    // is false is ignored. So Plain passes the right sword case with a Shield in the left hand.
    // Both checked sides of an entry must fit, but one fitting entry is enough: nobody holds a
    // Bow, and Inferno gets in through the second entry with its default weapons.
    const FWeaponCase WeaponCases[] = {
        {"empty", {}, {}},
        {"any weapon", {{}}, All},
        {"right sword", {{false, EAIWeaponType::Hand, true, EAIWeaponType::Sword}}, {Plain, Special}},
        {"shield and sword", {{true, EAIWeaponType::Shield, true, EAIWeaponType::Sword}}, {Plain}},
        {"either entry",
         {{true, EAIWeaponType::Bow, false, EAIWeaponType::Hand},
          {true, EAIWeaponType::Hand, true, EAIWeaponType::Hand}},
         {Inferno}},
    };
    auto* Weapon = Filter<UCommandTargetFilterWeaponType>();
    for (const FWeaponCase& Case : WeaponCases)
    {
        Weapon->WeaponTypes = Case.Entries;
        EXPECT_EQ(Apply(Weapon, All), Case.Expected) << Case.Name;
    }
}

TEST_F(CommandTargetFiltersTest, DistanceFiltersMeasureFromThePlayerOrTheSender)
{
    // From the player at the origin these are 0, 1500, 1500.5 and 700 away, so the second and
    // third lie on either side of the default maximum.
    const TArray<ACharacterAIBase*> Enemies =
        SpawnAt({FVector(0, 0, 0), FVector(0, 1500, 0), FVector(1500.5, 0, 0), FVector(0, 0, -700)});
    ACharacterAIBase* Sender = Spawn(FVector(0, 0, -1000));
    auto* Distance = Filter<UCommandTargetFilterDistance>();
    EXPECT_EQ(Apply(Distance, Enemies), TArray<ACharacterAIBase*>({Enemies[0], Enemies[1], Enemies[3]}))
        << "0 and 1500 are inside";
    Distance->ReferenceActorType = ECommandTargetFilterReferenceActorType::CommandSender;
    // The sender at z -1000 is 1000 from the first enemy and 300 from the last, so one stands on
    // each limit and both limits count as inside. The other two are about 1803 away. Height is
    // part of the distance, or the first would be at 0.
    Distance->MinDistance = 300.0f;
    Distance->MaxDistance = 1000.0f;
    EXPECT_EQ(Apply(Distance, Enemies, Sender), TArray<ACharacterAIBase*>({Enemies[0], Enemies[3]}));
    EXPECT_TRUE(Apply(Distance, Enemies, nullptr).IsEmpty()) << "no sender to measure from";

    auto* Pick = Filter<UCommandTargetFilterPickByDistance>();
    Pick->AmountToPick = 2;
    const TArray<ACharacterAIBase*> Ring =
        SpawnAt({FVector(500, 0, 0), FVector(0, 500, 0), FVector(-500, 0, 0), FVector(0, -500, 0)});
    EXPECT_EQ(Apply(Pick, Ring), TArray<ACharacterAIBase*>({Ring[0], Ring[1]}))
        << "equal distances keep order";
    EXPECT_EQ(Apply(Pick, Enemies), TArray<ACharacterAIBase*>({Enemies[0], Enemies[3]}));
    Pick->PickPolicy = ECommandTargetFilterPickByDistancePolicy::Farthest;
    // Four keeps everyone, so this checks the order: 1500.5, 1500, 700, 0. The result is sorted by
    // the policy and not put back in list order.
    Pick->AmountToPick = 4;
    EXPECT_EQ(Apply(Pick, Enemies),
              TArray<ACharacterAIBase*>({Enemies[2], Enemies[1], Enemies[3], Enemies[0]}));
    Pick->AmountToPick = -1;
    EXPECT_TRUE(Apply(Pick, Enemies).IsEmpty()) << "a negative amount counts as 0";

    // This comes last because the checks above need the player. The enemy 700 below the origin
    // would fit the range of 300 to 1000 set earlier, so the empty result is due to the missing
    // player. A sender is passed to show that it is not used instead.
    Controller->UnPossess();
    Pick->AmountToPick = 1;
    Distance->ReferenceActorType = ECommandTargetFilterReferenceActorType::Player;
    EXPECT_TRUE(Apply(Distance, Enemies, Sender).IsEmpty()) << "no player character";
    EXPECT_TRUE(Apply(Pick, Enemies, Sender).IsEmpty()) << "no player character: nobody picked";
}

TEST_F(CommandTargetFiltersTest, CameraViewKeepsWhatProjectsInsideTheViewport)
{
    // With a 90 degree view the visible half width at depth 500 is 500, so one unit sideways is
    // one pixel. A y of 499 stays just inside the edge and 520 falls 20 pixels past it. The enemy
    // at -500 is behind the camera and must not be mirrored into view.
    const TArray<ACharacterAIBase*> Enemies =
        SpawnAt({FVector(500, 0, 0), FVector(-500, 0, 0), FVector(500, 499, 0), FVector(500, 520, 0)});
    auto* Camera = Filter<UCommandTargetFilterInCameraView>();
    EXPECT_EQ(Apply(Camera, Enemies), TArray<ACharacterAIBase*>({Enemies[0], Enemies[2]}));
    Controller->SetViewportSize(FIntPoint(1000, 0));
    EXPECT_TRUE(Apply(Camera, Enemies).IsEmpty()) << "a viewport without height";
}

TEST_F(CommandTargetFiltersTest, PickRandomKeepsTheDrawnEnemiesInListOrder)
{
    const TArray<ACharacterAIBase*> Enemies = SpawnAt(
        {FVector(100, 0, 0), FVector(400, 0, 0), FVector(300, 0, 0), FVector(350, 0, 0), FVector(200, 0, 0)});
    auto* Random = Filter<UCommandTargetFilterPickRandom>();
    struct FCase
    {
        int32 Amount;
        TArray<ACharacterAIBase*> Input;
        int32 ExpectedNum;
    };
    const FCase Cases[] = {
        {1, {Enemies[0]}, 1}, {0, {Enemies[0]}, 0}, {-2, Enemies, 0}, {9, Enemies, 5}, {3, Enemies, 3},
    };
    for (const FCase& Case : Cases)
    {
        Random->AmountToPick = Case.Amount;
        const TArray<ACharacterAIBase*> Left = Apply(Random, Case.Input);
        ASSERT_EQ(Left.Num(), Case.ExpectedNum) << Case.Amount;
        // Requiring each index to exceed the one before checks order, rules out an enemy picked
        // twice, and rules out one that was not in the input, because Find gives -1 for it.
        int32 Previous = -1;
        for (ACharacterAIBase* Enemy : Left)
        {
            const int32 Index = Case.Input.Find(Enemy);
            EXPECT_GT(Index, Previous) << "list order";
            Previous = Index;
        }
    }

    // Random 3, then the nearest of those: with the draws fixed, the three are Enemies 1 to 3.
    Random->AmountToPick = 3;
    TArray<ACharacterAIBase*> Three;
    {
        FScriptedRandom Draws({FScriptedRandom::Zero});
        Three = Apply(Random, Enemies);
    }
    ASSERT_EQ(Three, TArray<ACharacterAIBase*>({Enemies[1], Enemies[2], Enemies[3]}));
    auto* Nearest = Filter<UCommandTargetFilterPickByDistance>();
    FTargets Targets = Weak(Enemies);
    {
        // A new script repeats the draws of the block above, so the random filter picks the same
        // three again.
        FScriptedRandom Draws({FScriptedRandom::Zero});
        Random->ApplyFilter(nullptr, Targets);
        // Both filters work on the same list, so this one sees only what the first left. Of 400,
        // 300 and 350 the nearest is Enemies 2 at 300, whereas all five together would give
        // Enemies 0 at 100.
        Nearest->ApplyFilter(nullptr, Targets);
    }
    EXPECT_EQ(Targets, Weak({Enemies[2]})) << "the nearest of the three, not of all five";
}

TEST_F(CommandTargetFiltersTest, SummariesDescribeTheSettings)
{
    ACharacterAIBase* Named = Spawn(FVector::ZeroVector);
    auto* Class = Filter<UCommandTargetFilterClass>();
    auto* ClassListed = Filter<UCommandTargetFilterClass>();
    ClassListed->TargetClasses = {ACommandFilterTestEnemy::StaticClass(), nullptr};
    auto* Type = Filter<UCommandTargetFilterCharacterType>();
    auto* TypeListed = Filter<UCommandTargetFilterCharacterType>();
    // A tag under Character.Type is shown by its last part. The root and the tag outside the
    // branch are shown as Invalid, in line with the type filter matching nothing for them.
    TypeListed->CharacterTypes = FGameplayTagContainer::CreateFromArray(
        {TAG_FilterTest_Inferno, TAG_Character_Type, TAG_FilterTest_Outside});
    auto* Distance = Filter<UCommandTargetFilterDistance>();
    auto* Pick = Filter<UCommandTargetFilterPickByDistance>();
    Pick->AmountToPick = 2;
    Pick->PickPolicy = ECommandTargetFilterPickByDistancePolicy::Farthest;
    Pick->ReferenceActorType = ECommandTargetFilterReferenceActorType::CommandSender;
    auto* Specific = Filter<UCommandTargetFilterPickSpecific>();
    auto* SpecificListed = Filter<UCommandTargetFilterPickSpecific>();
    SpecificListed->SpecificTargets = {TSoftObjectPtr<ACharacterAIBase>(Named),
                                       TSoftObjectPtr<ACharacterAIBase>()};
    auto* Weapon = Filter<UCommandTargetFilterWeaponType>();
    auto* WeaponListed = Filter<UCommandTargetFilterWeaponType>();
    // A side whose flag is false prints as Any, whatever weapon is stored for it.
    WeaponListed->WeaponTypes = {{true, EAIWeaponType::Shield, false, EAIWeaponType::Hand},
                                 {false, EAIWeaponType::Hand, true, EAIWeaponType::SmallShield}};
    struct FCase
    {
        UCommandTargetFilterBase* Filter;
        FString Expected;
    };
    // The untouched filters also pin the defaults: a range of 0 to 1500 from the player and one
    // random pick. An empty entry in a list prints as None.
    const FCase Cases[] = {
        {Class, TEXT("Filter By Class: Empty")},
        {ClassListed, TEXT("Filter By Class: CommandFilterTestEnemy, None")},
        {Type, TEXT("Filter By Character Type: Empty")},
        {TypeListed, TEXT("Filter By Character Type: Inferno, Invalid, Invalid")},
        {Distance, TEXT("Filter By Distance: [0.000000, 1500.000000] to Player")},
        {Filter<UCommandTargetFilterInCameraView>(), TEXT("Filter In Camera View")},
        {Pick, TEXT("Pick By Distance: 2 Farthest to CommandSender")},
        {Filter<UCommandTargetFilterPickRandom>(), TEXT("Pick Random: 1")},
        {Specific, TEXT("Pick Specific: Empty")},
        {SpecificListed, FString(TEXT("Pick Specific: ")) + Named->GetName() + TEXT(", None")},
        {Weapon, TEXT("Filter By Weapon Type: Empty")},
        {WeaponListed, TEXT("Filter By Weapon Type: Shield|Any, Any|SmallShield")},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.Filter->GetSummary(), Case.Expected) << *Case.Filter->GetClass()->GetName();
    }
}
