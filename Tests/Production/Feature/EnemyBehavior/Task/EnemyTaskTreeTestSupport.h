// The fixture of the enemy movement task suites: a floor 4000 across (top at 0) with its stand-in
// navigation mesh, an enemy with the enemy's anim instance standing on it under an AI controller,
// and a tree Selector [Sequence [Task, Succeeded], Failed] whose active wait tells the task's result.
#pragma once

#include "AIController.h"
#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Data/DataTable.h"
#include "Feature/Narrative/Cutscene/CutSceneData.h"
#include "MovieScene/MovieScene.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/AnimInstanceAIBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/EnemyAI/Waypoint/WaypointActor.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "NavigationSystem.h"
#include "ResultTreeTestSupport.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

class AEnemyTaskTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AEnemyTaskTestEnemy, ACharacterAIBase)
public:
    AEnemyTaskTestEnemy() { GetMesh()->SetAnimInstanceClass(UAnimInstanceAIBase::StaticClass()); }
};

namespace EnemyTaskTreeTest
{
inline constexpr double Frame = 1.0 / 60.0;
} // namespace EnemyTaskTreeTest

class FEnemyTaskTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
        AddBox(FVector(0, 0, -10), FVector(2000, 2000, 10));
        ASSERT_TRUE(UNavigationSystemV1::GetCurrent(World)->Build());
        Enemy = World->SpawnActor<AEnemyTaskTestEnemy>(FVector(0, 0, 100), FRotator::ZeroRotator);
        ASSERT_NE(Enemy, nullptr);
        Enemy->DormancyComp->SetDormancyDisabled(true); // an idle test enemy stays awake
        Controller = World->SpawnActor<AAIController>();
        Controller->Possess(Enemy);
        Blackboard = NewObject<UBlackboardData>();
        Game.TickFrames(10); // settle on the floor
    }
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
        Blackboard->MarkAsGarbage();
    }

    AActor* AddBox(const FVector& Location, const FVector& Extent)
    {
        AActor* Actor = World->SpawnActor<AActor>();
        auto* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
        return Actor;
    }

    // A waypoint as content places it: a small collision of the waypoint object type (or another).
    AWaypointActor* PlaceWaypoint(const TCHAR* Name, const FVector& Location,
                                  ECollisionChannel ObjectType = AWaypointActor::WaypointObjectChannel)
    {
        AWaypointActor* Waypoint = World->SpawnActor<AWaypointActor>(Location, FRotator::ZeroRotator);
        Waypoint->WaypointName = FName(Name);
        AddMarker(*Waypoint, ObjectType);
        return Waypoint;
    }
    // Any actor with a marker collision of the given object type.
    static void AddMarker(AActor& Actor, ECollisionChannel ObjectType)
    {
        auto* Marker = NewObject<USphereComponent>(&Actor, FName(TEXT("Marker")));
        if (!Actor.GetRootComponent())
        {
            Actor.SetRootComponent(Marker);
        }
        else
        {
            Marker->SetupAttachment(Actor.GetRootComponent());
        }
        Marker->SetSphereRadius(10.0f);
        Marker->SetCollisionObjectType(ObjectType);
        Marker->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
        Marker->RegisterComponent();
    }

    // A player of the player class as player character 0, floating where it stands.
    ACharacterPlayerBase* MakePlayer(const FVector& Location)
    {
        auto* Player = World->SpawnActor<ACharacterPlayerBase>(Location, FRotator::ZeroRotator);
        Player->GetCharacterMovement()->GravityScale = 0.0f;
        APlayerController* PlayerController = UGameplayStatics::GetPlayerController(World, 0);
        if (!PlayerController)
        {
            PlayerController = World->SpawnActor<APlayerController>();
        }
        PlayerController->Possess(Player);
        return Player;
    }

    UAnimMontage* MakeMontage(float Length)
    {
        UAnimMontage* Montage = Keep(NewObject<UAnimMontage>());
        Montage->SequenceLength = Length;
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        Montage->AddSection(FName(TEXT("Default")), 0.0f);
        return Montage;
    }
    // A table of one cutscene row whose sequence lasts Seconds.
    UDataTable* MakeCutsceneTable(const TCHAR* Name, double Seconds)
    {
        UDataTable* Table = Keep(NewObject<UDataTable>(GetTransientPackage(), FName(Name)));
        Table->SetRowStruct(CutSceneData::StaticStruct());
        CutSceneData Row;
        Row.LevelSequence = NewObject<ULevelSequence>(Table);
        Row.LevelSequence->MovieScene = NewObject<UMovieScene>(Row.LevelSequence);
        Row.LevelSequence->MovieScene->DisplayRate = FFrameRate(30, 1);
        Row.LevelSequence->MovieScene->PlaybackEndFrame = static_cast<int32>(Seconds * 30.0);
        Table->AddRow(FName(TEXT("Row_1")), Row);
        return Table;
    }
    template <class T> T* Keep(T* Object)
    {
        Garbage.Add(Object);
        return Object;
    }

    template <class T> T* Run(TFunction<void(T&)> SetUpTask = {})
    {
        T* Task = Results.Run<T>(*Controller, MoveTemp(SetUpTask), Blackboard);
        Tree = Results.Tree;
        SucceededMarker = Results.SucceededMarker;
        FailedMarker = Results.FailedMarker;
        Game.TickFrames(1); // the tree executes its first task
        return Task;
    }
    // Run, then one more frame: a task that ends at execute has moved the tree on to its marker.
    template <class T> T* Start(TFunction<void(T&)> SetUpTask = {})
    {
        T* Task = Run<T>(MoveTemp(SetUpTask));
        Game.TickFrames(1);
        return Task;
    }
    FString Result() const { return Results.Result(); }
    double TickUntilDone(double MaxSeconds)
    {
        double Seconds = 0.0;
        while (Result() == TEXT("Running") && Seconds < MaxSeconds)
        {
            Game.Tick(EnemyTaskTreeTest::Frame);
            Seconds += EnemyTaskTreeTest::Frame;
        }
        return Seconds;
    }
    void Abort()
    {
        Controller->GetBrainComponent()->StopLogic(TEXT("test"));
        Game.TickFrames(1);
    }

    FEngineTestFixture Game;
    UWorld* World = nullptr;
    AEnemyTaskTestEnemy* Enemy = nullptr;
    AAIController* Controller = nullptr;
    UBlackboardData* Blackboard = nullptr;
    FResultTree Results;
    UBehaviorTreeComponent* Tree = nullptr;
    UBTTask_Wait* SucceededMarker = nullptr;
    UBTTask_Wait* FailedMarker = nullptr;
    TArray<UObject*> Garbage;
};
