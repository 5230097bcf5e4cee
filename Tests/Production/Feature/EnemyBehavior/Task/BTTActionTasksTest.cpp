// The action tasks on enemies under AI controllers: aligning to a reference rotation (taken at
// execute, at a constant rate, within a time-out), killing the members of the player's room (by
// rank, forced or not, all of a shrinking list), the next wave without a room, the guard reset and
// the falling state.
#include "Feature/EnemyBehavior/Task/BTTActionTasks.h"
#include "ResultTreeTestSupport.h"

#include "AIController.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/EnemyAI/Command/CommandFallingState.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Keeps the last command object the enemy was handed.
class UActionTasksTestListener : public UObject
{
    DECLARE_CLASS(UActionTasksTestListener, UObject)
public:
    UCommandBase* Received = nullptr;
    void OnCommand(UCommandBase* InCommand) { Received = InCommand; }
};
IMPLEMENT_CLASS(UActionTasksTestListener, "/Script/ProductionTests")
{
    // Dynamic delegates find their handler by name through reflection, so AddUniqueDynamic can
    // only call OnCommand if it is registered here.
    REFLECT_FUNCTION(Class, OnCommand, {"InCommand"});
}

// Two distinct tags, so a weapon can be refused by its tag alone. The hurt test borrows this one
// as an arbitrary tag to recognize.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_ActionTasksTest_Sword, "Weapon.ActionTasksTestSword");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_ActionTasksTest_Club, "Weapon.ActionTasksTestClub");

namespace
{
const FName RefKey(TEXT("Ref"));
const FName WeaponKey(TEXT("Weapon"));

// Runs one task at a time on an enemy under an AI controller. Results holds the tree around the
// task and reports its state as text: Running, Succeeded or Failed.
class BTTActionTasksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = SpawnEnemy(FVector(0, 0, 100));
        Controller = Game.World()->SpawnActor<AAIController>();
        Controller->Possess(Enemy);
        Blackboard = NewObject<UBlackboardData>();
        Blackboard->AddKey<UBlackboardKeyType_Object>(RefKey);
        Blackboard->AddKey<UBlackboardKeyType_Object>(WeaponKey);
    }
    void TearDown() override { Blackboard->MarkAsGarbage(); }

    ACharacterAIBase* SpawnEnemy(const FVector& Location)
    {
        auto* Spawned = Game.World()->SpawnActor<ACharacterAIBase>(Location, FRotator::ZeroRotator);
        Spawned->DormancyComp->SetDormancyDisabled(true);
        return Spawned;
    }
    // Starts the task and ticks a single frame, which is enough for it to execute. Tests that need
    // the final result tick again before they read it.
    template <class T> T* Run(TFunction<void(T&)> SetUpTask = {})
    {
        T* Task = Results.Run<T>(*Controller, MoveTemp(SetUpTask), Blackboard);
        Game.TickFrames(1);
        return Task;
    }
    // Returns the simulated time until the task ends, or roughly MaxSeconds if it does not. The
    // frame already ticked by Run is not included, which the tolerances of the callers absorb.
    double TickUntilDone(double MaxSeconds)
    {
        double Seconds = 0.0;
        while (Results.Result() == TEXT("Running") && Seconds < MaxSeconds)
        {
            Game.Tick(1.0 / 60.0);
            Seconds += 1.0 / 60.0;
        }
        return Seconds;
    }
    ACharacterPlayerBase* MakePlayerInRoom(ACombatRoom& Room)
    {
        // Placed 3000 units away from the enemies. The room is assigned directly, so the player
        // does not have to walk into it.
        auto* Player =
            Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(0, 3000, 100), FRotator::ZeroRotator);
        APlayerController* PlayerController = UGameplayStatics::GetPlayerController(Game.World(), 0);
        if (!PlayerController)
        {
            PlayerController = Game.World()->SpawnActor<APlayerController>();
        }
        PlayerController->Possess(Player);
        Player->CurrentCombatRoom = &Room;
        return Player;
    }

    FEngineTestFixture Game;
    ACharacterAIBase* Enemy = nullptr;
    AAIController* Controller = nullptr;
    UBlackboardData* Blackboard = nullptr;
    FResultTree Results;
};

TEST_F(BTTActionTasksTest, RotateAlignTurnsAtItsRateToTheRotationTakenAtExecute)
{
    AActor* Reference = SpawnEnemy(FVector(500, 0, 100));
    struct Case
    {
        float Timeout;
        const TCHAR* Result;
    };
    // At the default 180 degrees per second the turn of 90 takes 0.5 seconds. It fits into a
    // time-out of 5 seconds and fails with one of 0.3.
    for (const Case& Each : {Case{5.0f, TEXT("Succeeded")}, Case{0.3f, TEXT("Failed")}})
    {
        SCOPED_TRACE(Each.Timeout);
        // The previous case left the enemy turned, and the reference was turned on after it
        // started. Both are put back so that the angle is 90 degrees again.
        Enemy->SetActorRotation(FRotator::ZeroRotator);
        Reference->SetActorRotation(FRotator(0, 90, 0));
        UBlackboardComponent* Values = nullptr;
        // The key has to hold its actor before the tree starts, since the task reads it on
        // execute. Run uses the same blackboard asset, so the value is still there.
        ASSERT_TRUE(Controller->UseBlackboard(Blackboard, Values));
        Values->SetValueAsObject(RefKey, Reference);
        Run<UBTTRotateAlignActor>(
            [&](UBTTRotateAlignActor& Task)
            {
                Task.RefActorKey.SelectedKeyName = RefKey;
                Task.Timeout = Each.Timeout;
            });
        // If the task followed the reference, it would have to turn 180 degrees. That takes a full
        // second and would miss both the expected time and the expected yaw.
        Reference->SetActorRotation(FRotator(0, 180, 0)); // ignored: taken at execute
        const double Seconds = TickUntilDone(2.0);
        EXPECT_EQ(Results.Result(), Each.Result);
        if (Each.Timeout > 1.0f)
        {
            EXPECT_NEAR(Seconds, 0.5, 0.05);
            EXPECT_NEAR(Enemy->GetActorRotation().Yaw, 90.0, 0.1);
        }
        else
        {
            // The failure must come from the time-out itself, and so at about 0.3 seconds, not
            // right at the start.
            EXPECT_NEAR(Seconds, 0.3, 0.05);
        }
        Controller->GetBrainComponent()->StopLogic(TEXT("test"));
    }
    // An empty key leaves the task without a rotation to turn to, which is a failure and not an
    // immediate success.
    Controller->GetBlackboardComponent()->ClearValue(RefKey);
    Run<UBTTRotateAlignActor>([](UBTTRotateAlignActor& Task) { Task.RefActorKey.SelectedKeyName = RefKey; });
    Game.TickFrames(1);
    EXPECT_EQ(Results.Result(), TEXT("Failed")) << "no reference actor";
    EXPECT_EQ(NewObject<UBTTRotateAlignActor>()->GetStaticDescription(),
              TEXT("Rotate Align Actor\nRef Actor: None\nInterp Speed: 180.000000\nTimeout: 5.000000"));
}

TEST_F(BTTActionTasksTest, TheClosestWeaponTheEnemyMayPickIsWrittenOrNoneAndAFailure)
{
    Enemy->PickableWeaponTags.AddTag(TAG_ActionTasksTest_Sword);
    auto PlaceWeapon = [this](const FVector& Location, const FGameplayTag& Tag)
    {
        auto* Weapon = Game.World()->SpawnActor<APickableWeapon>(Location, FRotator::ZeroRotator);
        // A small capsule keeps the weapon's extent from mattering, so its placed location decides
        // whether it is in range and which weapon is nearest.
        Weapon->CapsuleComponent->SetCapsuleSize(5.0f, 5.0f);
        // An engine profile that overlaps the other channels, so an overlap search is able to find
        // the weapon.
        Weapon->CapsuleComponent->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
        Weapon->WeaponTag = Tag;
        return Weapon;
    };
    auto Find = [this]()
    {
        UBlackboardComponent* Values = nullptr;
        Controller->UseBlackboard(Blackboard, Values);
        Values->SetValueAsObject(WeaponKey, Enemy); // stale: overwritten either way
        Run<UBTTFindClosestWeapon>([](UBTTFindClosestWeapon& Task)
                                   { Task.WeaponKey.SelectedKeyName = WeaponKey; });
        Game.TickFrames(1);
        // Read before the tree is stopped, so that the stop has no influence on the result
        // returned.
        const FString Result = Results.Result();
        Controller->GetBrainComponent()->StopLogic(TEXT("test"));
        return Result;
    };
    EXPECT_EQ(Find(), TEXT("Failed")) << "nothing in range";
    // The enemy written as a stale value is gone: a failed search clears the key instead of
    // leaving the old object in it.
    EXPECT_EQ(Controller->GetBlackboardComponent()->GetValueAsObject(WeaponKey), nullptr);

    PlaceWeapon(FVector(300, 0, 100), TAG_ActionTasksTest_Club); // nearer, but not for this enemy
    // Spawned before the nearer one, so a search that took the first match would return the wrong
    // weapon.
    APickableWeapon* Far = PlaceWeapon(FVector(0, 900, 100), TAG_ActionTasksTest_Sword);
    APickableWeapon* Near = PlaceWeapon(FVector(0, -600, 100), TAG_ActionTasksTest_Sword);
    PlaceWeapon(FVector(0, 2000, 100), TAG_ActionTasksTest_Sword); // out of range
    EXPECT_EQ(Find(), TEXT("Succeeded"));
    EXPECT_EQ(Controller->GetBlackboardComponent()->GetValueAsObject(WeaponKey), Near);
    Near->Destroy();
    // With the nearer weapon destroyed, the one at 900 units is next. The club at 300 is closer
    // still but remains excluded by its tag.
    EXPECT_EQ(Find(), TEXT("Succeeded"));
    EXPECT_EQ(Controller->GetBlackboardComponent()->GetValueAsObject(WeaponKey), Far);
    EXPECT_EQ(NewObject<UBTTFindClosestWeapon>()->GetStaticDescription(), TEXT("Find Closest Pick Weapon"));
}

TEST_F(BTTActionTasksTest, KillingTheRoomsMembersByRankForcedOrNot)
{
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
    ASSERT_NE(Room, nullptr);
    // The task finds the room through the player, so the existing room is of no use until a player
    // has been given one.
    Run<UBTTKillEnemiesInCombatRoom>();
    Game.TickFrames(1);
    EXPECT_EQ(Results.Result(), TEXT("Failed")) << "no player";
    MakePlayerInRoom(*Room);

    struct Case
    {
        bool bFilter;
        uint8 Flags;
        bool bForce;
        // Hit points left per member: a General, an Elite, an Elite that may not die.
        bool bDead[3];
    };
    // The filter holds one bit per rank, at the position of the rank's enum value.
    const uint8 Elite = uint8(1u << uint32(EEnemyRank::Elite));
    // The first case kills only the elite that may die. Force in the second also kills the one
    // that may not, while the general is still spared by rank. In the third the filter is off, so
    // flags of 0 do not matter and the three die.
    for (const Case& Each :
         {Case{true, Elite, false, {false, true, false}}, Case{true, Elite, true, {false, true, true}},
          Case{false, 0, true, {true, true, true}}})
    {
        SCOPED_TRACE(testing::Message() << Each.bFilter << " " << int32(Each.Flags) << " " << Each.bForce);
        ACharacterAIBase* Members[3] = {SpawnEnemy(FVector(400, 0, 100)), SpawnEnemy(FVector(800, 0, 100)),
                                        SpawnEnemy(FVector(1200, 0, 100))};
        Members[1]->EnemyRank = EEnemyRank::Elite;
        Members[2]->EnemyRank = EEnemyRank::Elite;
        // Blocks death but not damage, which is why the unforced case can check its remaining hit
        // points.
        Members[2]->SetCanDie(false);
        Room->SpawnedMembers.Reset();
        for (ACharacterAIBase* Member : Members)
        {
            // Room and member refer to each other, as they do for members the room spawned itself.
            Member->CombatRoomReference = Room;
            Room->SpawnedMembers.Add(Member);
        }
        // Ends the tree of the previous run, so that the new task is not started beside it.
        if (Controller->GetBrainComponent())
        {
            Controller->GetBrainComponent()->StopLogic(TEXT("test"));
        }
        Run<UBTTKillEnemiesInCombatRoom>(
            [&](UBTTKillEnemiesInCombatRoom& Task)
            {
                Task.bFilterByEnemyRank = Each.bFilter;
                Task.EnemyRankFlags = Each.Flags;
                Task.bForce = Each.bForce;
            });
        Game.TickFrames(1);
        EXPECT_EQ(Results.Result(), TEXT("Succeeded"));
        // Compares each member separately. If the task walked by index through a list that loses
        // its dead, it would skip the second member after the first was removed, and the last case
        // would show it.
        for (int32 Index = 0; Index < 3; ++Index)
        {
            EXPECT_EQ(Members[Index]->IsDead(), Each.bDead[Index]) << "member " << Index;
        }
        if (Each.bFilter && !Each.bForce)
        {
            EXPECT_FLOAT_EQ(Members[2]->HitPoint.Value, 1.0f)
                << "a member that may not die keeps 1 hit point";
        }
        // The next case spawns three members at the same places, and these must not stand there,
        // dead or alive.
        for (ACharacterAIBase* Member : Members)
        {
            Member->Destroy();
        }
    }
    auto* Kill = NewObject<UBTTKillEnemiesInCombatRoom>();
    Kill->bFilterByEnemyRank = true;
    EXPECT_EQ(Kill->GetStaticDescription(), TEXT("Kill Enemies In Combat Room\nRank: -"));
    // Adds the lowest bit, which is General. With no bits set, the filter was described by a dash.
    Kill->EnemyRankFlags = Elite | 1;
    Kill->bForce = true;
    EXPECT_EQ(Kill->GetStaticDescription(),
              TEXT("Kill Enemies In Combat Room\nRank: General, Elite\nForce: true"));
}

TEST_F(BTTActionTasksTest, ForcedHurtHitsTheTargetWithTheHurtTagAndNoDamage)
{
    Run<UBTTForcePlayerHurt>();
    Game.TickFrames(1);
    EXPECT_EQ(Results.Result(), TEXT("Failed")) << "no attack target";
    Controller->GetBrainComponent()->StopLogic(TEXT("test"));

    auto* Target =
        Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(150, 0, 100), FRotator::ZeroRotator);
    ASSERT_NE(Target, nullptr);
    Enemy->SetAttackingTarget(Target);
    ASSERT_EQ(Enemy->GetAttackingTarget(), Target);
    // Taken before the hit, so the check does not depend on the character's default hit points.
    const float HitPoints = Target->HitPoint.Value;
    Run<UBTTForcePlayerHurt>([](UBTTForcePlayerHurt& Task) { Task.HurtTag = TAG_ActionTasksTest_Sword; });
    Game.TickFrames(1);
    EXPECT_EQ(Results.Result(), TEXT("Succeeded"));
    EXPECT_FLOAT_EQ(Target->HitPoint.Value, HitPoints);
    // The hit is identified by the damage the target last took, because its hit points do not
    // change.
    const DamageProperty Taken = Target->GetLastTakenDamage();
    EXPECT_EQ(Taken.AttackType, EAttackType::Grab);
    // The override makes the target use the hurt tag given to the task, which the next check looks
    // for.
    EXPECT_TRUE(Taken.SpecialMontageDamageData.bOverrideHurt);
    EXPECT_EQ(Taken.SpecialMontageDamageData.Hurt.Tag, TAG_ActionTasksTest_Sword);
    EXPECT_EQ(NewObject<UBTTForcePlayerHurt>()->GetStaticDescription(), TEXT("Force Player Hurt: None"));
}

TEST_F(BTTActionTasksTest, RoomGuardAndFallingTasks)
{
    // Neither the enemy nor a player has been given a room in this test, so there is no wave to
    // spawn.
    Run<UBTTSpawnNextWaveCombatRoom>();
    Game.TickFrames(1);
    EXPECT_EQ(Results.Result(), TEXT("Failed")) << "no combat room";
    Controller->GetBrainComponent()->StopLogic(TEXT("test"));

    Run<UBTTResetGuardPoint>([](UBTTResetGuardPoint& Task) { Task.bResetToMax = true; });
    Game.TickFrames(1);
    EXPECT_EQ(Results.Result(), TEXT("Succeeded"));
    EXPECT_FLOAT_EQ(Enemy->GuardPoint.Value, Enemy->GuardPoint.MaxValue);
    Controller->GetBrainComponent()->StopLogic(TEXT("test"));

    auto* Listener = NewObject<UActionTasksTestListener>();
    // Bound before the task runs, because the command is handed out during execution and would
    // otherwise be missed.
    Enemy->OnExecuteCommand.AddUniqueDynamic(Listener, &UActionTasksTestListener::OnCommand);
    Run<UBTTaskExecuteFallingState>([](UBTTaskExecuteFallingState& Task)
                                    { Task.EndSection = FName(TEXT("Land")); });
    // Gives null both when no command arrived and when it was of another type; the next line stops
    // the test in either case.
    auto* Falling = Cast<UCommandFallingState>(Listener->Received);
    ASSERT_NE(Falling, nullptr);
    EXPECT_EQ(Falling->EndSection, FName(TEXT("Land")));
    // A few frames show that the task does not end by itself once the command is handed over.
    Game.TickFrames(3);
    EXPECT_EQ(Results.Result(), TEXT("Running")) << "waits for the falling state";
    // Reports the end of the falling state by hand. The task has bound itself to this delegate and
    // finishes when it fires, so the enemy never has to fall.
    Falling->OnFallingStateEnd.ExecuteIfBound();
    Game.TickFrames(2);
    EXPECT_EQ(Results.Result(), TEXT("Succeeded"));
}
} // namespace
