// The spatial decorators on the stand-in collision world and navigation mesh: the line of sight's
// grace on world time, the horizontal distance, the relocation's blackboard write, the capsule
// sweep, the ground check, and their descriptions.
#include "Feature/EnemyBehavior/Decorator/BTDSpatialDecorators.h"

#include "AIController.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NavigationSystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A floor 4000 across (top at 0) with its navigation mesh and an enemy standing on it at the origin.
class SpatialDecoratorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // The extent is a half size: centre -10 plus 10 puts the top at 0, and 2000 each way gives
        // the 4000. The box has to stand before Build runs, or there is no floor to make a mesh
        // from.
        AddBox(FVector(0, 0, -10), FVector(2000, 2000, 10));
        ASSERT_TRUE(UNavigationSystemV1::GetCurrent(Game.World())->Build());
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>(FVector(0, 0, 100), FRotator::ZeroRotator);
        Enemy->DormancyComp->SetDormancyDisabled(true);
        Controller = Game.World()->SpawnActor<AAIController>();
        Controller->Possess(Enemy);
        Blackboard = NewObject<UBlackboardData>();
        // The relocation test sets no key on its decorator, so this name must match the one the
        // decorator writes to by default.
        Blackboard->AddKey<UBlackboardKeyType_Vector>(FName(TEXT("OutNavLocationKey")));
        UBlackboardComponent* Used = nullptr;
        ASSERT_TRUE(Controller->UseBlackboard(Blackboard, Used));
        // With the controller as its outer, the component is owned by it, and that is how
        // decorators get to the enemy. Caching the component returned in Used makes the tree and
        // the controller share one blackboard.
        Tree = NewObject<UBehaviorTreeComponent>(Controller);
        Tree->RegisterComponent();
        Tree->CacheBlackboardComponent(Used);
        Game.TickFrames(10);
    }
    void TearDown() override { Blackboard->MarkAsGarbage(); }

    // Extent is a half size. The box becomes the root component, so a later SetActorLocation on
    // the returned actor moves the collision with it, as the line-of-sight test does with its
    // wall.
    AActor* AddBox(const FVector& Location, const FVector& Extent)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        auto* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
        return Actor;
    }
    ACharacterBase* Target(const FVector& Location)
    {
        ACharacterBase* Spawned = Game.World()->SpawnActor<ACharacterBase>(Location, FRotator::ZeroRotator);
        // Without gravity the target stays at the height it was spawned at, even 1100 up in the
        // distance test.
        Spawned->GetCharacterMovement()->GravityScale = 0.0f;
        Enemy->SetAttackingTarget(Spawned);
        return Spawned;
    }
    // Asks the decorator directly, without running a tree. Each call in a test uses the same
    // Memory, so what a node stores in one check is still there in the next.
    bool Check(const UBTDecorator& Decorator) { return Decorator.WrappedCanExecute(*Tree, Memory); }
    template <class T> T* Make()
    {
        T* Made = NewObject<T>();
        Garbage.Add(Made);
        return Made;
    }

    FEngineTestFixture Game;
    ACharacterAIBase* Enemy = nullptr;
    AAIController* Controller = nullptr;
    UBlackboardData* Blackboard = nullptr;
    UBehaviorTreeComponent* Tree = nullptr;
    alignas(16) uint8 Memory[64] = {};
    TArray<UObject*> Garbage;

public:
    // Runs after TearDown but before the members are destroyed, so Game still exists while the
    // decorators are marked.
    ~SpatialDecoratorsTest() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
};
} // namespace

TEST_F(SpatialDecoratorsTest, TheLineOfSightHoldsForItsGraceOnWorldTime)
{
    Target(FVector(600, 0, 100));
    UBTDHasLineOfSightToAttackingTarget* Sight = Make<UBTDHasLineOfSightToAttackingTarget>();
    // Has to come before the first check, which must find a node that has never seen the target.
    Sight->InitializeMemory(*Tree, Memory, EBTMemoryInit::Initialize);
    // Fills X 280 to 320 and Z 0 to 300, across the line from the enemy at the origin to the
    // target at X 600.
    AActor* Wall = AddBox(FVector(300, 0, 150), FVector(20, 200, 150));
    EXPECT_FALSE(Check(*Sight)) << "a fresh node whose first trace is blocked";

    Wall->SetActorLocation(FVector(300, 0, 5000));
    const double Start = Game.World()->GetTimeSeconds();
    // AdvanceSeconds takes a duration, so the time already elapsed is subtracted to arrive at 9.8.
    Game.AdvanceSeconds(9.8 - Start);
    EXPECT_TRUE(Check(*Sight)) << "clear at 9.8";
    Wall->SetActorLocation(FVector(300, 0, 150));
    struct FCase
    {
        double At;
        bool bVisible;
    };
    for (const FCase Case : {FCase{10.0, true}, FCase{10.4 - 1.0 / 120.0, true}, FCase{10.4, false}})
    {
        Game.AdvanceSeconds(Case.At - Game.World()->GetTimeSeconds());
        const double Now = Game.World()->GetTimeSeconds();
        // The expectation uses the time the world really reached. At 10.0 the last clear trace is
        // 0.2 s old and within the 0.5 s grace; at 10.4 it is 0.6 s old and outside. The check at
        // 10.0 must not renew the grace, or 10.4 would be only 0.4 s after it and still pass.
        EXPECT_EQ(Check(*Sight), Now - 9.8 <= 0.5 + 1e-6) << "blocked at " << Now;
    }
}

TEST_F(SpatialDecoratorsTest, FarFromTheTargetMeasuresHorizontallyWhenAsked)
{
    Target(FVector(0, 0, 1100));
    UBTDIsFarFromAttackingTarget* Far = Make<UBTDIsFarFromAttackingTarget>();
    Far->bIsOverrideDistance = true;
    Far->Distance = 500.0f;
    EXPECT_TRUE(Check(*Far)) << "1000 above is far in 3-D";
    Far->bIgnoreZAxis = true;
    EXPECT_FALSE(Check(*Far)) << "and at distance 0 horizontally";
    // The comparison includes equality: a horizontal distance of 0 meets a threshold of 0.
    Far->Distance = 0.0f;
    EXPECT_TRUE(Check(*Far)) << "at least the threshold";
    Far->bIsOverrideDistance = false;
    // Height must count again here, since the horizontal distance of 0 would be below 700.
    Far->bIgnoreZAxis = false;
    EXPECT_TRUE(Check(*Far)) << "1000 is beyond the staff walk range of 700";
}

TEST_F(SpatialDecoratorsTest, TheRelocationWritesTheBlackboardOnlyWhenItsProjectionSucceeds)
{
    UBlackboardComponent* Values = Controller->GetBlackboardComponent();
    const FName Key(TEXT("OutNavLocationKey"));
    const FVector Old(1.0, 2.0, 3.0);
    Values->SetValueAsVector(Key, Old);
    UBTDRelocationNavCheck* Relocation = Make<UBTDRelocationNavCheck>();
    // The floor ends at Y 2000, so there is no mesh near 5000 to project onto.
    Relocation->RelativePosition = FVector(0, 5000, 0); // off the floor
    EXPECT_FALSE(Check(*Relocation));
    EXPECT_EQ(Values->GetValueAsVector(Key), Old) << "a failed check leaves the old value";
    Relocation->RelativePosition = FVector(300, 0, 0);
    EXPECT_TRUE(Check(*Relocation));
    EXPECT_NEAR(Values->GetValueAsVector(Key).X, Enemy->GetActorLocation().X + 300.0, 1.0);
}

TEST_F(SpatialDecoratorsTest, TheCapsuleSweepPassesWithOnlyThePawnThereAndStopsAtAnObjectOfItsTypes)
{
    UBTDTracePawnCapsule* Capsule = Make<UBTDTracePawnCapsule>();
    // Leaves out ECC_WorldStatic, which the default list contains, so the floor cannot count as a
    // hit. ECC_Pawn stays in to show that the sweep ignores its own pawn.
    Capsule->ObjectTypes = {ECC_WorldDynamic, ECC_Pawn};
    EXPECT_TRUE(Check(*Capsule)) << "only the pawn itself is there";
    Capsule->RelativeEndOffset = FVector(400, 0, 0);
    EXPECT_TRUE(Check(*Capsule));
    // Spans X 220 to 280, inside the 400 sweep. BlockAll makes a box world static, so its type is
    // changed to one that the sweep looks for.
    AActor* Blocker = AddBox(FVector(250, 0, 100), FVector(30, 30, 30));
    Cast<UBoxComponent>(Blocker->GetRootComponent())->SetCollisionObjectType(ECC_WorldDynamic);
    EXPECT_FALSE(Check(*Capsule)) << "something on the way";
    Capsule->ObjectTypes = {ECC_Pawn};
    EXPECT_TRUE(Check(*Capsule)) << "of an object type not swept against";

    UBTDCheckGround* Ground = Make<UBTDCheckGround>();
    EXPECT_FALSE(Check(*Ground)) << "toward the target without a target";
}

TEST_F(SpatialDecoratorsTest, Descriptions)
{
    UBTDTracePawnCapsule* Capsule = Make<UBTDTracePawnCapsule>();
    UBTDRelocationNavCheck* Relocation = Make<UBTDRelocationNavCheck>();
    UBTDHasLineOfSightToAttackingTarget* Sight = Make<UBTDHasLineOfSightToAttackingTarget>();
    UBTDIsFarFromAttackingTarget* Far = Make<UBTDIsFarFromAttackingTarget>();
    UBTDIsFarFromAttackingTarget* FarAttack = Make<UBTDIsFarFromAttackingTarget>();
    FarAttack->DistanceType = EAIDistanceType::AttackRange;
    UBTDIsFarFromAttackingTarget* FarOverride = Make<UBTDIsFarFromAttackingTarget>();
    FarOverride->bIsOverrideDistance = true;
    FarOverride->Distance = 250.0f;
    UBTDCheckGround* Ground = Make<UBTDCheckGround>();
    // Apart from the fields set above, the texts show the defaults. They are compared whole, so a
    // change in line breaks or in the number of decimals fails.
    const TPair<UBTDecoratorBase*, FString> Cases[] = {
        {Capsule, TEXT("Location: InLocationKey\nObjectType: ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn\n"
                       "TraceComplex: False")},
        {Relocation, TEXT("RelativePosition: X=0.000 Y=0.000 Z=0.000\nRaycastExtent: X=0.000 Y=0.000 Z=100.000")},
        {Sight, TEXT("Channel: ECC_Visibility\nGrace: 0.50s")},
        {Far, TEXT("Use EM Staff Walk Range")},
        {FarAttack, TEXT("Use EM Attack Range")},
        {FarOverride, TEXT("Distance: 250.000000")},
        {Ground, TEXT("Check Ground: Forward lenght: 50.000000")},
        {Make<UBTDIsInCameraView>(), TEXT("Is In Camera View")},
    };
    for (const auto& [Decorator, Expected] : Cases)
    {
        EXPECT_EQ(Decorator->GetStaticDescription(), Expected);
    }
}
