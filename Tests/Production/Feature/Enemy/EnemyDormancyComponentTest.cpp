// Enemy dormancy: what keeps an enemy awake, sleeping after the delay, and waking with exactly the
// ticks that sleeping switched off.
#include "Feature/Enemy/EnemyDormancyComponent.h"

#include "AIController.h"
#include "BrainComponent.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/KnockbackResistanceComponent.h"
#include "Feature/EnemyAI/Perception/AISenseConfig_Beside.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AISenseConfig_Sight.h"
#include "Tests/EngineTestFixture.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class ADormancyTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ADormancyTestEnemy, ACharacterAIBase)
};

// Behaviour logic that runs until paused.
class UDormancyTestBrain : public UBrainComponent
{
    DECLARE_CLASS(UDormancyTestBrain, UBrainComponent)
public:
    // Tied to the paused state, so the brain counts as running without any logic having been
    // started.
    bool IsRunning() const override { return !IsPaused(); }
};

// Switches "AI.Dormancy.Enable" for as long as it lives.
struct FScopedDormancyEnable
{
    explicit FScopedDormancyEnable(bool bEnable)
        : Variable(IConsoleManager::Get().FindConsoleVariable(TEXT("AI.Dormancy.Enable"))),
          bWas(Variable && Variable->GetBool())
    {
        if (Variable)
        {
            Variable->Set(bEnable);
        }
    }
    // Puts back the value read at construction, so a test that switches dormancy off does not
    // leave it off for the tests after it.
    ~FScopedDormancyEnable()
    {
        if (Variable)
        {
            Variable->Set(bWas);
        }
    }
    // Must stay declared before bWas: members are initialised in declaration order, and bWas is
    // read through this pointer. If the variable is not found, bWas is false and nothing is set or
    // restored.
    IConsoleVariable* Variable;
    bool bWas;
};

// A possessed player at the origin and an idle, hovering enemy far away under an AI controller with
// running behaviour logic and a sight sense of 3500 lose-sight radius (wake range 4500).
class EnemyDormancyComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>(FVector::ZeroVector, FRotator::ZeroRotator);
        Game.World()->GetFirstPlayerController()->Possess(Player);
        Enemy =
            Game.World()->SpawnActor<ADormancyTestEnemy>(FVector(10000.0, 0.0, 0.0), FRotator::ZeroRotator);
        Enemy->HitPoint.SetMaxValue(100.0f);
        // An enemy without hit points counts as Busy and would never fall asleep.
        Enemy->SetHitPoint(100.0f);
        // Falling counts as Busy too; flying holds the enemy in place with no ground beneath it.
        Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        Controller = Game.World()->SpawnActor<AAIController>();
        Brain = NewObject<UDormancyTestBrain>(Controller);
        Brain->RegisterComponent();
        Controller->SetBrainComponent(Brain);
        UAIPerceptionComponent* Perception = NewObject<UAIPerceptionComponent>(Controller);
        // The senses are added before the component is registered, since registration is when it
        // reads them. A lose-sight radius of 3500 plus a margin of 1000 gives the 4500 wake range,
        // well short of the enemy at 10000.
        Perception->SensesConfig.Add(NewObject<UAISenseConfig_Sight>(Perception));
        Perception->RegisterComponent();
        Controller->Possess(Enemy);
        // An actor that can never tick ignores SetActorTickEnabled, and the tests need a running
        // controller tick to see it switched off and restored.
        Controller->PrimaryActorTick.bCanEverTick = true;
        Controller->SetActorTickEnabled(true);
        Dormancy = Enemy->DormancyComp;
        ASSERT_NE(Dormancy, nullptr);
    }
    // Idleness is only noticed at a periodic check, so the wait runs two intervals past the delay.
    // With an interval of 0.25 that is half a second extra.
    void Sleep() { Game.AdvanceSeconds(Dormancy->SleepDelay + 2.0 * Dormancy->CheckInterval); }
    // The enemy's mesh was drawn this frame.
    void Render() const
    {
        Enemy->GetMesh()->SetLastRenderTimeOnScreen(float(Game.World()->GetTimeSeconds()));
    }
    // A wall between the player and the enemy, drawn this frame or never.
    UBoxComponent* AddWall(bool bRendered)
    {
        AActor* Wall = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Wall);
        Wall->SetRootComponent(Box);
        // Extents are half sizes: around x 5000 the box spans 4990 to 5010, and 5000 to each side
        // and up and down, so it cuts the straight line from the player at 0 to the enemy at
        // 10000.
        Box->SetBoxExtent(FVector(10.0, 5000.0, 5000.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(FVector(5000.0, 0.0, 0.0));
        if (bRendered)
        {
            Box->SetLastRenderTimeOnScreen(float(Game.World()->GetTimeSeconds()));
        }
        return Box;
    }

    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    ACharacterPlayerBase* Player = nullptr;
    ADormancyTestEnemy* Enemy = nullptr;
    AAIController* Controller = nullptr;
    UDormancyTestBrain* Brain = nullptr;
    UEnemyDormancyComponent* Dormancy = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ADormancyTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UDormancyTestBrain, "/Script/ProductionTests") {}

TEST_F(EnemyDormancyComponentTest, AnIdleEnemyOutOfSightSleepsAndAHitRestoresExactlyWhatWasSwitchedOff)
{
    UActorComponent* AlreadyOff = Enemy->KnockbackResistanceComp;
    ASSERT_NE(AlreadyOff, nullptr);
    // Switched off before the enemy sleeps, so waking must restore what sleeping recorded and not
    // simply enable every tick.
    AlreadyOff->SetComponentTickEnabled(false);
    // These three must be on beforehand, or finding them off later would prove nothing.
    ASSERT_TRUE(Enemy->IsActorTickEnabled());
    ASSERT_TRUE(Enemy->GetCharacterMovement()->IsComponentTickEnabled());
    ASSERT_TRUE(Controller->IsActorTickEnabled());

    Game.AdvanceSeconds(Dormancy->SleepDelay - 2.0 * Dormancy->CheckInterval);
    EXPECT_FALSE(Dormancy->IsDormant()) << "not before the delay";
    // The first wait ended two intervals short of the delay; four more end two intervals past it,
    // so the moment of falling asleep lies between the two checks.
    Game.AdvanceSeconds(4.0 * Dormancy->CheckInterval);
    ASSERT_TRUE(Dormancy->IsDormant());
    EXPECT_EQ(Dormancy->GetLastWakeReason(), DormancyWakeReason::None);
    EXPECT_FALSE(Enemy->IsActorTickEnabled());
    EXPECT_FALSE(Enemy->GetCharacterMovement()->IsComponentTickEnabled());
    EXPECT_FALSE(Controller->IsActorTickEnabled());
    EXPECT_TRUE(Brain->IsPaused()) << "the behaviour logic pauses";
    EXPECT_TRUE(Brain->IsComponentTickEnabled()) << "the brain keeps its tick";

    DamageProperty In;
    DamageResult InResult;
    DamageProperty Out;
    DamageResult OutResult;
    // No time is advanced after the hit, so the wake has to happen inside the event and not at the
    // next check.
    Enemy->OnEventReceiveDamage(In, InResult, Out, OutResult);
    EXPECT_FALSE(Dormancy->IsDormant());
    EXPECT_TRUE(Enemy->IsActorTickEnabled());
    EXPECT_TRUE(Enemy->GetCharacterMovement()->IsComponentTickEnabled());
    EXPECT_TRUE(Controller->IsActorTickEnabled());
    EXPECT_FALSE(Brain->IsPaused());
    EXPECT_FALSE(AlreadyOff->IsComponentTickEnabled()) << "a tick that was off before stays off";
    // Both lists are emptied on waking, so nothing recorded in this sleep is switched on again by
    // a later one.
    EXPECT_TRUE(Dormancy->SuspendedActors.IsEmpty());
    EXPECT_TRUE(Dormancy->SuspendedComponents.IsEmpty());
}

TEST_F(EnemyDormancyComponentTest, TheFirstReasonThatKeepsTheEnemyAwakeWins)
{
    // Several cases hold two reasons at once to fix their order: dead with a target gives Busy
    // over InCombat, and a target at distance 100 gives InCombat over NearPlayer.
    struct Case
    {
        const char* Name;
        TFunction<void()> Arrange;
        DormancyWakeReason Expected;
    };
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
    const Case Cases[] = {
        {"idle and far", [] {}, DormancyWakeReason::None},
        {"relaxing", [this] { Enemy->CurrentStateType = EFSMAIStateType::Relax; }, DormancyWakeReason::None},
        {"hurt", [this] { Enemy->CurrentStateType = EFSMAIStateType::Hurt; }, DormancyWakeReason::Busy},
        {"acting without a relax montage", [this] { Enemy->CurrentStateType = EFSMAIStateType::Action; },
         DormancyWakeReason::Busy},
        {"falling", [this] { Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Falling); },
         DormancyWakeReason::Busy},
        {"dead, with a target",
         [this]
         {
             Enemy->AttackingTargetActor = Player;
             Enemy->SetHitPoint(0.0f);
         },
         DormancyWakeReason::Busy},
        {"with a target, near",
         [this]
         {
             Enemy->AttackingTargetActor = Player;
             Enemy->SetActorLocation(FVector(100.0, 0.0, 0.0));
         },
         DormancyWakeReason::InCombat},
        {"its room runs",
         [this, Room]
         {
             // Wave index 0 makes the room count as running. The index stays set after this case,
             // but the loop drops the enemy's room reference, so later cases are not affected.
             Room->CurrentWaveIndex = 0;
             Enemy->CombatRoomReference = Room;
         },
         DormancyWakeReason::InCombat},
        {"inside the wake range", [this] { Enemy->SetActorLocation(FVector(4499.0, 0.0, 0.0)); },
         DormancyWakeReason::NearPlayer},
        {"just beyond it", [this] { Enemy->SetActorLocation(FVector(4501.0, 0.0, 0.0)); },
         DormancyWakeReason::None},
        {"drawn and in plain view", [this] { Render(); }, DormancyWakeReason::OnScreen},
        {"drawn, behind a drawn wall",
         [this]
         {
             Render();
             AddWall(true);
         },
         DormancyWakeReason::None},
        {"drawn, behind a wall not drawn",
         [this]
         {
             // The wall stands in the way but was not drawn, so it does not count as hiding the
             // enemy, unlike the drawn wall in the case before.
             Render();
             AddWall(false);
         },
         DormancyWakeReason::OnScreen},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Brings back the idle, distant, living and unseen enemy before each case, so that no
        // reason set by an earlier case can mask the one being arranged.
        Enemy->SetActorLocation(FVector(10000.0, 0.0, 0.0));
        Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        Enemy->CurrentStateType = EFSMAIStateType::Idle;
        Enemy->AttackingTargetActor.Reset();
        Enemy->CombatRoomReference.Reset();
        Enemy->SetHitPoint(100.0f);
        // A time far in the past makes the mesh count as not drawn; Render overwrites it with the
        // current time.
        Enemy->GetMesh()->SetLastRenderTimeOnScreen(-1000.0f);
        C.Arrange();
        // Asks for the reason directly, without advancing time, so neither the delay nor the check
        // timer plays a part.
        EXPECT_EQ(Dormancy->ShouldStayAwake(Enemy), C.Expected);
        // The walls are collected first and destroyed afterwards, so the actor list does not
        // change while it is being walked. A wall left standing would hide the enemy in a later
        // case.
        TArray<AActor*> Walls;
        for (TActorIterator<AActor> It(Game.World()); It; ++It)
        {
            // A box as root marks a wall. The combat room is left out even if its root is a box,
            // because a case still holds a pointer to it.
            if (It->GetRootComponent() && It->GetRootComponent()->IsA<UBoxComponent>() &&
                !It->IsA<ACombatRoom>())
            {
                Walls.Add(*It);
            }
        }
        for (AActor* Wall : Walls)
        {
            Wall->Destroy();
        }
    }
    // The cases at 4499 and 4501 sit one unit to either side of this value.
    EXPECT_FLOAT_EQ(Dormancy->CachedWakeRange, 4500.0f) << "the lose-sight radius plus the margin";

    // The range is kept per controller: a new controller with a wider beside sense widens it.
    AAIController* Wide = Game.World()->SpawnActor<AAIController>();
    UAIPerceptionComponent* Perception = NewObject<UAIPerceptionComponent>(Wide);
    UAISenseConfig_Beside* Beside = NewObject<UAISenseConfig_Beside>(Perception);
    Beside->Radius = 6000.0f;
    Perception->SensesConfig.Add(Beside);
    Perception->RegisterComponent();
    // Possessing the enemy replaces its first controller. The cached range belongs to that one, so
    // the next check has to work it out again: 6000 plus 1000 is 7000.
    Wide->Possess(Enemy);
    Dormancy->ShouldStayAwake(Enemy);
    EXPECT_FLOAT_EQ(Dormancy->CachedWakeRange, 7000.0f);
    EXPECT_EQ(Dormancy->CachedWakeRangeController.Get(), Wide);
    // Leaves the enemy with no controller at all, as the first one was already replaced.
    Wide->UnPossess();

    EXPECT_EQ(Dormancy->ShouldStayAwake(Enemy), DormancyWakeReason::Busy) << "no controller";
    FScopedDormancyEnable Off(false);
    // The enemy still has no controller and would be Busy, so this also shows that the console
    // switch is looked at first.
    EXPECT_EQ(Dormancy->ShouldStayAwake(Enemy), DormancyWakeReason::Disabled);
}

TEST_F(EnemyDormancyComponentTest, TheConsoleSwitchWakesASleepingEnemyAtTheNextCheck)
{
    Sleep();
    ASSERT_TRUE(Dormancy->IsDormant());
    {
        // The inner block limits the switch: when it ends, dormancy is enabled again and the Sleep
        // after it can succeed.
        FScopedDormancyEnable Off(false);
        // One interval plus a small margin lets at least one check run, which is what notices the
        // changed switch.
        Game.AdvanceSeconds(Dormancy->CheckInterval + 0.05);
        EXPECT_FALSE(Dormancy->IsDormant());
        EXPECT_EQ(Dormancy->GetLastWakeReason(), DormancyWakeReason::Disabled);
        Sleep();
        EXPECT_FALSE(Dormancy->IsDormant());
    }
    Sleep();
    EXPECT_TRUE(Dormancy->IsDormant());

    // A state change or a montage start wakes it too.
    Enemy->OnAIStateTypeChangedEvent.Broadcast(EFSMAIStateType::Idle);
    // Idle is a state the enemy can sleep in, so it is the broadcast itself that wakes it, not the
    // new state.
    EXPECT_FALSE(Dormancy->IsDormant());
    Sleep();
    // The handler is called directly, and a null montage is enough, since the wake does not depend
    // on which montage starts.
    Dormancy->HandleMontageStarted(nullptr);
    EXPECT_FALSE(Dormancy->IsDormant());
    // Waking starts the idle count from zero, so the full delay has to pass before the next sleep.
    EXPECT_FLOAT_EQ(Dormancy->GetIdleTime(), 0.0f);
}

TEST_F(EnemyDormancyComponentTest, SwitchingAIControlOffWakesASleepingEnemyAndHoldsTheChecks)
{
    Sleep();
    ASSERT_TRUE(Dormancy->IsDormant());
    // Unlike the console switch, this wakes the enemy within the call, without waiting for a
    // check.
    Dormancy->SetDormancyDisabled(true);
    EXPECT_FALSE(Dormancy->IsDormant());
    EXPECT_TRUE(Enemy->IsActorTickEnabled()) << "nothing stays switched off";
    EXPECT_TRUE(Enemy->GetCharacterMovement()->IsComponentTickEnabled());
    EXPECT_TRUE(Controller->IsActorTickEnabled());
    EXPECT_FALSE(Brain->IsPaused());
    Sleep();
    EXPECT_FALSE(Dormancy->IsDormant()) << "no checks while disabled";
    Dormancy->SetDormancyDisabled(false);
    // Checks resume after enabling, and one full delay is enough to sleep again.
    Sleep();
    EXPECT_TRUE(Dormancy->IsDormant());
}

TEST_F(EnemyDormancyComponentTest, AnIntervalThatIsNotPositiveIsLoggedAndReplaced)
{
    // Spawning is deferred so that the interval can be set before play begins for the enemy, which
    // is when the component examines it.
    ADormancyTestEnemy* Other = Game.World()->SpawnActorDeferred<ADormancyTestEnemy>(
        ADormancyTestEnemy::StaticClass(), FTransform(FVector(20000.0, 0.0, 0.0)));
    ASSERT_NE(Other, nullptr);
    Other->DormancyComp->CheckInterval = 0.0f;
    Other->FinishSpawning(FTransform(FVector(20000.0, 0.0, 0.0)));
    EXPECT_TRUE(Game.Log().Contains(TEXT("CheckInterval 0 is not above 0; 0.25 is used")));
    // The replacement is written back to the property, so later readers see the interval in use.
    EXPECT_FLOAT_EQ(Other->DormancyComp->CheckInterval, UEnemyDormancyComponent::DefaultCheckInterval);
    // The timer manager sets no timer for a rate of zero, so an existing timer shows that the
    // replaced value was used to start it.
    EXPECT_TRUE(Game.World()->GetTimerManager().TimerExists(Other->DormancyComp->CheckTimer));
}

TEST_F(EnemyDormancyComponentTest, TheDumpWritesOneLinePerEnemy)
{
    Sleep();
    UEnemyDormancyComponent::DumpWorld(Game.World());
    // Nothing kept this enemy awake before it slept, so the reason is None; the line is found by
    // the enemy's own name.
    EXPECT_TRUE(Game.Log().Contains(
        FString::Printf(TEXT("%s: dormant, last kept awake by None"), *Enemy->GetName())));
    // The fixture spawns a single enemy in its world, hence the count of 1.
    EXPECT_TRUE(Game.Log().Contains(TEXT("AI.Dormancy.Dump: 1 enemies")));
}
