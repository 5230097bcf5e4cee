// The behaviour services in running trees on the engine loop's clock: the defend flag's holders and
// re-apply rules against the animation windows, the camera's include list, the blackboard writes,
// the navigation hole, the turn toward the target and the guard.
#include "Feature/EnemyBehavior/Service/BTSBehaviorServices.h"

#include "AIController.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BehaviorTreeBuilder.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Engine/World.h"
#include "Feature/Camera/Controller/PlayerCameraControllerIncludeTarget.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/CombatNotify/Defence/NotifyDefendFlag.h"
#include "Feature/CombatNotify/Defence/NotifyIFrame.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Length in seconds of one simulated frame at 60 frames per second.
constexpr double Frame = 1.0 / 60.0;

// Gives each test an enemy under an AI controller and runs the service under test in a real
// behavior tree, so that its start, ticks and end come from the tree and not from direct calls.
class BehaviorServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = Spawn<ACharacterAIBase>(FVector::ZeroVector);
        // Done before a tree starts, so the enemy cannot go dormant in the middle of a test.
        Enemy->DormancyComp->SetDormancyDisabled(true);
        Controller = Game.World()->SpawnActor<AAIController>();
        Controller->Possess(Enemy);
        Blackboard = Keep(NewObject<UBlackboardData>());
        // These three names are the services' own defaults. The tests do not set the keys on the
        // services, so a renamed key here would leave them writing to nothing.
        Blackboard->AddKey<UBlackboardKeyType_Bool>(FName(TEXT("BoolValueKey")));
        Blackboard->AddKey<UBlackboardKeyType_Object>(FName(TEXT("CharacterKey")));
        Blackboard->AddKey<UBlackboardKeyType_Vector>(FName(TEXT("LocationKey")));
    }
    void TearDown() override
    {
        // Objects made with NewObject are not destroyed with the world's actors, so the ones
        // registered through Keep are marked for collection here.
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    template <class T> T* Spawn(const FVector& Location)
    {
        T* Actor = Game.World()->SpawnActor<T>(Location, FRotator::ZeroRotator);
        // Gravity is off because the actors stand on no floor. They would otherwise sink during
        // RunFor and shift the positions being compared. T has to be a character, since the
        // movement component is used unchecked.
        Actor->GetCharacterMovement()->GravityScale = 0.0f;
        return Actor;
    }
    // Returns its argument, so a new object can be registered within the expression that uses it.
    template <class T> T* Keep(T* Object)
    {
        Garbage.Add(Object);
        return Object;
    }
    ACharacterPlayerBase* MakePlayer()
    {
        ACharacterPlayerBase* Player = Spawn<ACharacterPlayerBase>(FVector(800, 0, 0));
        // An existing first player controller is reused, so the player ends up under index 0
        // whether or not the world already had one.
        APlayerController* PlayerController = UGameplayStatics::GetPlayerController(Game.World(), 0);
        if (!PlayerController)
        {
            PlayerController = Game.World()->SpawnActor<APlayerController>();
        }
        PlayerController->Possess(Player);
        return Player;
    }

    // Sequence [Outer: Sequence [Inner: Sequence [Wait Inner], Wait Outer], Wait 100]: the
    // service T sits on the inner sequence (and a second one on the outer when Second is given).
    template <class T> T* Run(double InnerSeconds, double OuterSeconds, TFunction<void(T&)> SetUp = {},
                              T** Second = nullptr)
    {
        FBehaviorTreeBuilder Builder;
        Builder.SetBlackboard(Blackboard);
        auto* Root = Builder.Root<UBTComposite_Sequence>();
        auto* Outer = Builder.AddComposite<UBTComposite_Sequence>(Root);
        auto* Inner = Builder.AddComposite<UBTComposite_Sequence>(Outer);
        Builder.AddTask<UBTTask_Wait>(Inner)->WaitTime = float(InnerSeconds);
        Builder.AddTask<UBTTask_Wait>(Outer)->WaitTime = float(OuterSeconds);
        // Outlasts the time the tests simulate. Were the tree to finish, it would start over and
        // make the service's branch active a second time.
        Builder.AddTask<UBTTask_Wait>(Root)->WaitTime = 100.0f;
        T* Service = Builder.AddService<T>(Inner);
        // The settings have to be in place before RunBehaviorTree, since the service acts as soon
        // as its branch starts.
        if (SetUp)
        {
            SetUp(*Service);
        }
        if (Second)
        {
            *Second = Builder.AddService<T>(Outer);
            // The outer service gets the same settings as the inner one, so the two hold the same
            // flag.
            if (SetUp)
            {
                SetUp(**Second);
            }
        }
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
        // One frame lets the tree reach the inner wait, so callers can check the effect of the
        // service's start right after Run.
        Game.TickFrames(1);
        return Service;
    }
    void RunFor(double Seconds)
    {
        // The small margin keeps rounding in the summed frame times from adding a frame: 0.1
        // seconds is six frames, even if the sum after six comes out slightly below 0.1.
        for (double Time = 0.0; Time < Seconds - 1e-9; Time += Frame)
        {
            Game.Tick(Frame);
        }
    }
    // Reads the flag in force on the enemy, whoever set it. Whether a service is holding one is a
    // separate question, answered by IsUsingTemporaryDefendFlag.
    ECharacterDefendFlag Flag() const { return Enemy->GetTemporaryDefendFlag().DefendFlag; }

    FEngineTestFixture Game;
    ACharacterAIBase* Enemy = nullptr;
    AAIController* Controller = nullptr;
    UBlackboardData* Blackboard = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

TEST_F(BehaviorServicesTest, TheDefendFlagStaysWhileAnotherBranchHoldsIt)
{
    UBTSSetDefendFlag* Outer = nullptr;
    Run<UBTSSetDefendFlag>(1.0, 1.0, [](UBTSSetDefendFlag& S) { S.DefendFlag = ECharacterDefendFlag::SuperArmor2; },
                           &Outer);
    EXPECT_EQ(Flag(), ECharacterDefendFlag::SuperArmor2);
    EXPECT_TRUE(Enemy->IsUsingTemporaryDefendFlag());
    // The inner wait ended after 1 second, so its service has let go. The outer branch goes on
    // until about 2 seconds.
    RunFor(1.2);
    EXPECT_EQ(Flag(), ECharacterDefendFlag::SuperArmor2) << "the outer branch still holds it";
    // About 2.2 seconds in total, past the end of both waits. The tree is now in its last wait,
    // which carries no service.
    RunFor(1.0);
    EXPECT_EQ(Flag(), ECharacterDefendFlag::None) << "reset when the last holder leaves";
    EXPECT_FALSE(Enemy->IsUsingTemporaryDefendFlag());
}

TEST_F(BehaviorServicesTest, TheDefendFlagNoneDoesNothing)
{
    // Set on the enemy directly and not by a service, so it must neither count as held nor be
    // reset when the branch ends.
    Enemy->SetTemporaryDefendFlag(ECharacterDefendFlag::SuperArmor, 0.0f, 0.0f, FGameplayTagContainer());
    Run<UBTSSetDefendFlag>(0.5, 0.0, [](UBTSSetDefendFlag& S) { S.DefendFlag = ECharacterDefendFlag::None; });
    EXPECT_FALSE(Enemy->IsUsingTemporaryDefendFlag());
    // Runs past the half second of the branch, so the service's end is covered as well as its
    // start.
    RunFor(1.0);
    EXPECT_EQ(Flag(), ECharacterDefendFlag::SuperArmor) << "someone else's flag is left alone";
}

TEST_F(BehaviorServicesTest, TheDefendFlagReappliesByModeAroundTheAnimationWindows)
{
    // What the flag should be after something else clears it while the service is still active:
    // first with an animation window open, then one frame after the window closes.
    struct FCase
    {
        EDefendFlagReapplyMode Mode;
        bool bIFrame; // the window is an invulnerability window, else a defend-flag window
        bool bInsideWindow;
        bool bAfterWindow;
    };
    // WhenCleared waits until the defend window is over. Always puts the flag back inside a defend
    // window, but an invulnerability window holds even this mode off until it ends. Never leaves
    // the flag cleared for good.
    const FCase Cases[] = {
        {EDefendFlagReapplyMode::WhenCleared, false, false, true},
        {EDefendFlagReapplyMode::Always, false, true, true},
        {EDefendFlagReapplyMode::Always, true, false, true},
        {EDefendFlagReapplyMode::Never, false, false, false},
    };
    // Both windows are shared by the cases; a case opens one by adding it to the enemy's Notifies.
    UNotifyDefendFlag* DefendWindow = Keep(NewObject<UNotifyDefendFlag>());
    UNotifyIFrame* IFrameWindow = Keep(NewObject<UNotifyIFrame>());
    for (const FCase& Case : Cases)
    {
        const FString Name = StaticEnum<EDefendFlagReapplyMode>()->GetNameStringByValue(int64(Case.Mode));
        // The five seconds keep the branch active for the whole case, so a flag that comes back
        // was re-applied by a tick and not by a new start. DefendFlag is left at its default,
        // which the next line shows to be SuperArmor.
        Run<UBTSSetDefendFlag>(5.0, 0.0, [&](UBTSSetDefendFlag& S) { S.ReapplyMode = Case.Mode; });
        ASSERT_EQ(Flag(), ECharacterDefendFlag::SuperArmor);
        if (Case.bIFrame)
        {
            Enemy->Notifies.Add(IFrameWindow);
        }
        else
        {
            Enemy->Notifies.Add(DefendWindow);
        }
        Enemy->ResetTemporaryDefendFlag(); // the window's own flag came and went
        // Six frames, enough for the service to tick with the window open.
        RunFor(0.1);
        EXPECT_EQ(Flag() == ECharacterDefendFlag::SuperArmor, Case.bInsideWindow) << *Name << " inside";
        // Closes the window. A single frame must then be enough for the modes that re-apply.
        Enemy->CleanNotifies();
        Game.Tick(Frame);
        EXPECT_EQ(Flag() == ECharacterDefendFlag::SuperArmor, Case.bAfterWindow) << *Name << " after";
        Controller->GetBrainComponent()->StopLogic(TEXT("next case"));
        Game.TickFrames(1);
        // Clears whatever the case left behind, so the SuperArmor check at the start of the next
        // case can only be met by that case's own service.
        Enemy->ResetTemporaryDefendFlag();
    }
}

TEST_F(BehaviorServicesTest, TheBoolKeyFollowsTheBranchAndItsInverse)
{
    const FName Key(TEXT("BoolValueKey"));
    Run<UBTSFlagBlackboardBoolValue>(5.0, 0.0, [](UBTSFlagBlackboardBoolValue& S) { S.bIsInverse = true; });
    UBlackboardComponent* Values = Controller->GetBlackboardComponent();
    ASSERT_NE(Values, nullptr);
    EXPECT_FALSE(Values->GetValueAsBool(Key)) << "inverse: false while relevant";
    Controller->GetBrainComponent()->StopLogic(TEXT("end"));
    // The check comes a frame after the stop, so the service's end has been carried out by then.
    Game.TickFrames(1);
    EXPECT_TRUE(Values->GetValueAsBool(Key)) << "inverse: true once the branch ceases";

    // An object outside any tree is enough here, since the description depends only on its
    // properties.
    UBTSFlagBlackboardBoolValue* Described = Keep(NewObject<UBTSFlagBlackboardBoolValue>());
    EXPECT_EQ(Described->GetStaticDescription(), TEXT("Key: BoolValueKey\nActive to true\nDeactive to false"));
    // Without the override the value on leaving is the opposite of the active one, as in the text
    // above. With it, bDeactiveValue is taken as it stands, even when it equals the active value.
    Described->bOverrideDeactiveValue = true;
    Described->bDeactiveValue = true;
    EXPECT_EQ(Described->GetStaticDescription(), TEXT("Key: BoolValueKey\nActive to true\nDeactive to true"));
}

TEST_F(BehaviorServicesTest, TheCameraKeepsTheEnemyOnceAndLetsEveryEntryGo)
{
    ACharacterPlayerBase* Player = MakePlayer();
    UPlayerCameraControllerIncludeTarget* Include =
        Player->GetPlayerCameraComponent() ? Player->GetPlayerCameraComponent()->GetCameraControllerIncludeTarget()
                                           : nullptr;
    ASSERT_NE(Include, nullptr);
    AActor* Other = Spawn<ACharacterBase>(FVector(0, 500, 0));
    // Listed ahead of the enemy, so removing the enemy's entry must leave this one at index 0.
    Include->AddIncludeTarget(Other);
    // The enemy is listed before the service starts, which then finds an entry it did not make.
    Include->AddIncludeTarget(Enemy);
    Run<UBTSCameraIncludeTarget>(0.5, 0.0);
    ASSERT_EQ(Include->IncludeTargets.Num(), 2) << "already listed: not added twice";
    // Past the half second of the branch. Its end removes the enemy's entry although the test had
    // added it and not the service.
    RunFor(0.6);
    ASSERT_EQ(Include->IncludeTargets.Num(), 1);
    EXPECT_EQ(Include->IncludeTargets[0].Get(), Other) << "the others keep their place";
}

TEST_F(BehaviorServicesTest, TheTargetAndItsLocationGoToTheBlackboardEveryTick)
{
    ACharacterBase* Target = Spawn<ACharacterBase>(FVector(400, 100, 0));
    Enemy->SetAttackingTarget(Target);
    // The location written is then the bottom of the target's capsule instead of the actor's
    // center, so both checks below compare against GetCharacterFeetLocation.
    Run<UBTSSetBBAttackingTarget>(5.0, 0.0, [](UBTSSetBBAttackingTarget& S) { S.bUseFeetLocation = true; });
    // Longer than the engine's default service interval of 0.5 seconds plus its deviation of 0.1,
    // so a service on those defaults ticks at least once.
    RunFor(0.7);
    const UBlackboardComponent* Values = Controller->GetBlackboardComponent();
    EXPECT_EQ(Values->GetValueAsObject(FName(TEXT("CharacterKey"))), Target);
    EXPECT_TRUE(Values->GetValueAsVector(FName(TEXT("LocationKey"))).Equals(Target->GetCharacterFeetLocation()));
    // The branch does not restart, so the new position can only reach the blackboard through a
    // later tick.
    Target->SetActorLocation(FVector(-300, 0, 0));
    RunFor(0.7);
    EXPECT_TRUE(Values->GetValueAsVector(FName(TEXT("LocationKey"))).Equals(Target->GetCharacterFeetLocation()));
    EXPECT_EQ(Keep(NewObject<UBTSSetBBAttackingTarget>())->GetStaticDescription(),
              TEXT("Character: CharacterKey\nLocation: LocationKey"));
}

TEST_F(BehaviorServicesTest, TheTurnClosesItsFactorOfTheAngleEachTick)
{
    ACharacterBase* Target = Spawn<ACharacterBase>(FVector(0, 500, 0)); // 90 degrees to the right
    Enemy->SetAttackingTarget(Target);
    struct FCase
    {
        float Factor;
        double Yaw;
    };
    // A factor of 1 closes the whole 90 degrees in one tick and a factor of 0 none of it. These
    // are the two ends of the range.
    for (const FCase Case : {FCase{1.0f, 90.0}, FCase{0.0f, 0.0}})
    {
        // Undoes the turn of the previous case; otherwise the second case would start at 90
        // degrees already and not at 0.
        Enemy->SetActorRotation(FRotator::ZeroRotator);
        Run<UBTSRotateToAttackingTarget>(5.0, 0.0,
                                         [&](UBTSRotateToAttackingTarget& S) { S.InterpFactor = Case.Factor; });
        Game.Tick(Frame);
        EXPECT_NEAR(Enemy->GetActorRotation().Yaw, Case.Yaw, 0.01) << Case.Factor;
        Controller->GetBrainComponent()->StopLogic(TEXT("next case"));
        Game.TickFrames(1);
    }
}

TEST_F(BehaviorServicesTest, TheNavigationHoleLastsAsLongAsTheBranch)
{
    Run<UBTSNavMeshHole>(0.5, 0.0, [](UBTSNavMeshHole& S) { S.Radius = 250.0f; });
    EXPECT_TRUE(Enemy->IsNavMeshHoleActive());
    RunFor(0.6);
    EXPECT_FALSE(Enemy->IsNavMeshHoleActive());
    // The count shows that the request made at the start of the branch was withdrawn again, so no
    // request is left that could keep a hole open.
    EXPECT_EQ(Enemy->GetNavMeshHoleRequestCount(), 0);
}
