// The fixture of the external montage task suites: the content minion (its graph enters the
// external-montage, deflect and parry states on their commands) under an AI controller, and a tree
// Selector [Sequence [Task, Succeeded], Failed] whose active wait tells the task's result.
#pragma once

#include "../../Enemy/FSM/EnemyFSMTestSupport.h"

#include "AIController.h"
#include "ResultTreeTestSupport.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Engine/World.h"
#include "Feature/StateMachine/FSMGraphLoader.h"
#include "ProductionProjectDir.h"
#include "UObject/AssetRegistry.h"

#include <gtest/gtest.h>

class UBlackboardData;

namespace ExternalMontageTaskTest
{
inline constexpr double Frame = 1.0 / 60.0;

inline FEngineTestOptions OnDisk()
{
    FEngineTestOptions Options;
    Options.bMemoryFileSystem = false;
    return Options;
}
} // namespace ExternalMontageTaskTest

class FExternalMontageTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        FAssetRegistry::Get().SetContentDir(GetProductionProjectDir() + TEXT("/Content"));
        MinionGraph = FFSMGraphLoader::LoadGraphClass(TEXT("/Game/Characters/Enemy/FSM_Minion"));
        ASSERT_NE(MinionGraph, nullptr);
    }

    AFSMTestEnemy* Spawn(UClass* Machine)
    {
        Enemy = Game.SpawnEnemy(FVector::ZeroVector, Machine);
        if (!Enemy)
        {
            return nullptr;
        }
        FEnemyFSMGame::FillGauges(*Enemy, 100.0f);
        Controller = Game.Fixture().World()->SpawnActor<AAIController>();
        Controller->Possess(Enemy);
        Game.Fixture().TickFrames(2);
        return Enemy;
    }

    template <class T> T* Run(TFunction<void(T&)> SetUpTask = {}, UBlackboardData* Blackboard = nullptr)
    {
        T* Task = Results.Run<T>(*Controller, MoveTemp(SetUpTask), Blackboard);
        Tree = Results.Tree;
        SucceededMarker = Results.SucceededMarker;
        FailedMarker = Results.FailedMarker;
        return Task;
    }
    FString Result() const { return Results.Result(); }

    // Ticks frames until the task ends (at most MaxSeconds); the seconds it ran.
    double TickUntilDone(double MaxSeconds)
    {
        double Seconds = 0.0;
        while (Result() == TEXT("Running") && Seconds < MaxSeconds)
        {
            Game.Fixture().Tick(ExternalMontageTaskTest::Frame);
            Seconds += ExternalMontageTaskTest::Frame;
        }
        return Seconds;
    }

    FEnemyFSMGame Game{ExternalMontageTaskTest::OnDisk()};
    UClass* MinionGraph = nullptr;
    AFSMTestEnemy* Enemy = nullptr;
    AAIController* Controller = nullptr;
    FResultTree Results;
    UBehaviorTreeComponent* Tree = nullptr;
    UBTTask_Wait* SucceededMarker = nullptr;
    UBTTask_Wait* FailedMarker = nullptr;
};
