/*
 * Builds small state machines in code, spawns enemies that run them and writes the states they
 * enter and leave to the test's event list. A test calls NewGraph, fills the builder with states
 * and transitions, then calls SpawnEnemy, which builds the class, hands it to the enemy and
 * attaches the recorder. The transition helpers write to the current builder, so NewGraph has to
 * come before them. Other helpers supply targets, montages, gauges and hits, and the destructor
 * marks the collected objects as garbage.
 */
#include "EnemyFSMTestSupport.h"

#include "Animation/AnimMontage.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Component/SMStateMachineComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Enemy/AnimInstanceAIBase.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "Feature/Enemy/FSM/FSMAITransitions.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "Instance/SMStateInstance_Base.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AFSMTestEnemy, "/Script/ProductionTests") {}

IMPLEMENT_CLASS(UEnemyStateRecorder, "/Script/ProductionTests")
{
    // Dynamic delegates find their target by function name, so both handlers have to be registered
    // here for the bindings in Listen to reach them.
    REFLECT_FUNCTION(Class, HandleBegin, {"State"});
    REFLECT_FUNCTION(Class, HandleEnd, {"State"});
}

AFSMTestEnemy::AFSMTestEnemy()
{
    GetMesh()->SetAnimInstanceClass(UAnimInstanceAIBase::StaticClass());
}

void UEnemyStateRecorder::Listen(const ACharacterAIBase& Enemy)
{
    const UFSMStateMachineBase* Machine = Enemy.GetStateMachineBase();
    if (!Machine)
    {
        return;
    }
    TArray<USMStateInstance_Base*> States;
    Machine->GetAllStateInstances(States);
    for (USMStateInstance_Base* State : States)
    {
        // Adding as unique keeps a second Listen on the same enemy from writing each event twice.
        State->OnStateBeginEvent.AddUniqueDynamic(this, &UEnemyStateRecorder::HandleBegin);
        State->OnStateEndEvent.AddUniqueDynamic(this, &UEnemyStateRecorder::HandleEnd);
    }
}

void UEnemyStateRecorder::HandleBegin(USMStateInstance_Base* State)
{
    // Entering a state named Patrol writes "Enter Patrol", and leaving it writes "Leave Patrol",
    // so a test can compare the whole sequence as text.
    FTestScope::Get().Events().Add(TEXT("Enter ") + State->GetNodeName());
}

void UEnemyStateRecorder::HandleEnd(USMStateInstance_Base* State)
{
    FTestScope::Get().Events().Add(TEXT("Leave ") + State->GetNodeName());
}

FEnemyFSMGame::FEnemyFSMGame(const FEngineTestOptions& Options) : Game(Options)
{
    if (Game.IsReady())
    {
        Recorder = Keep(NewObject<UEnemyStateRecorder>());
    }
}

FEnemyFSMGame::~FEnemyFSMGame()
{
    for (UObject* Object : Garbage)
    {
        Object->MarkAsGarbage();
    }
}

FSMGeneratedClassBuilder& FEnemyFSMGame::NewGraph()
{
    // The counter gives each graph its own class name, BP_EnemyTestGraph1, then 2 and so on.
    // Assigning the new builder destroys the previous one, so a reference returned by an earlier
    // call must not be used any more.
    Builder = MakeUnique<FSMGeneratedClassBuilder>(*FString::Printf(TEXT("BP_EnemyTestGraph%d"), ++Built),
                                                   UFSMAIStateMachineBase::StaticClass());
    return *Builder;
}

AFSMTestEnemy* FEnemyFSMGame::SpawnEnemy(const FVector& Location, UClass* Machine)
{
    // A class passed in wins over the current graph. With neither, the result is null and the
    // component keeps the class it already has.
    UClass* MachineClass = Machine ? Machine : Builder ? Builder->Build() : nullptr;
    FActorSpawnParameters Params;
    // Runs on the new actor before its spawn is finished, so the component has its machine class
    // by the time play begins. The class is captured by value.
    Params.CustomPreSpawnInitalization = [MachineClass](AActor* Actor)
    {
        if (MachineClass)
        {
            static_cast<AFSMTestEnemy*>(Actor)->FSMComponent->StateMachineClass = MachineClass;
        }
    };
    AFSMTestEnemy* Enemy =
        Game.World()->SpawnActor<AFSMTestEnemy>(AFSMTestEnemy::StaticClass(), FTransform(Location), Params);
    if (Enemy)
    {
        Enemy->DisableGravity();
        // Listening starts after SpawnActor has returned, so a state entered during the spawn
        // itself leaves no event.
        Recorder->Listen(*Enemy);
    }
    return Enemy;
}

ACharacterBase* FEnemyFSMGame::SpawnTarget(AFSMTestEnemy& Enemy, const FVector& Location)
{
    ACharacterBase* Target =
        Game.World()->SpawnActor<ACharacterBase>(ACharacterBase::StaticClass(), FTransform(Location));
    Target->DisableGravity();
    Enemy.AttackingTargetActor = Target;
    return Target;
}

UAnimMontage* FEnemyFSMGame::MakeMontage(float Length, const TArray<TPair<FName, float>>& Sections)
{
    UAnimMontage* Montage = Keep(NewObject<UAnimMontage>());
    Montage->SequenceLength = Length;
    Montage->BlendIn.SetBlendTime(0.0f);
    Montage->BlendOut.SetBlendTime(0.0f);
    if (Sections.IsEmpty())
    {
        Montage->AddSection(FName(TEXT("Default")), 0.0f);
    }
    for (int32 Index = 0; Index < Sections.Num(); ++Index)
    {
        // Each section leads to the one listed after it and the last leads to none. With A at 0
        // and B at 1.5, A continues into B and playback ends after B.
        const FName Next = Sections.IsValidIndex(Index + 1) ? Sections[Index + 1].Key : NAME_None;
        Montage->AddSection(Sections[Index].Key, Sections[Index].Value, Next);
    }
    return Montage;
}

UDACharacterFSM* FEnemyFSMGame::MakeMontageData(AFSMTestEnemy& Enemy)
{
    UDACharacterFSM* Data = Keep(NewObject<UDACharacterFSM>());
    Enemy.ConfigAIAnimMontages = Data;
    return Data;
}

void FEnemyFSMGame::AddCommandTransition(FSMNodeHandle From, FSMNodeHandle To, UClass* CommandClass,
                                         bool bCheckNotifyRecovery, int32 Priority)
{
    // The settings are written to the transition's template. The cast inside is valid because the
    // transition was added with exactly this class.
    Builder->EditTemplate(Builder->AddTransition(From, To, Priority, UFSMAIReceiveCommand::StaticClass()),
                          [CommandClass, bCheckNotifyRecovery](USMNodeInstance& Node)
                          {
                              auto& Transition = static_cast<UFSMAIReceiveCommand&>(Node);
                              Transition.CommandClass = CommandClass;
                              Transition.bCheckNotifyRecovery = bCheckNotifyRecovery;
                          });
}

void FEnemyFSMGame::AddAnimationEndTransition(FSMNodeHandle From, FSMNodeHandle To, int32 Priority)
{
    Builder->AddTransition(From, To, Priority, UFSMAIAnimationEndTransition::StaticClass());
}

USMStateInstance_Base* FEnemyFSMGame::ActiveState(const ACharacterBase& Character)
{
    const UFSMStateMachineBase* Machine = Character.GetStateMachineBase();
    return Machine ? Machine->GetSingleActiveStateInstance(false) : nullptr;
}

FString FEnemyFSMGame::ActiveStateName(const ACharacterBase& Character)
{
    const USMStateInstance_Base* State = ActiveState(Character);
    // Covers both a character without a machine and a machine without an active state, so a
    // comparison fails with readable text and no null is read.
    return State ? State->GetNodeName() : FString(TEXT("(none)"));
}

void FEnemyFSMGame::FillGauges(ACharacterAIBase& Enemy, float Max)
{
    // Writes the fields directly: a Max of 100 gives both gauges a range of 0 to 100 and a value
    // of 100.
    for (FloatVariable* Gauge : {&Enemy.HitPoint, &Enemy.GuardPoint})
    {
        Gauge->MinValue = 0.0f;
        Gauge->MaxValue = Gauge->Value = Max;
    }
}

DamageResult FEnemyFSMGame::SendHit(ACharacterAIBase& Enemy, DamageProperty Prop)
{
    const DamageResult In(&Enemy, Prop);
    DamageResult Out;
    // The hit result is a default one, so only the damage property describes the hit. Out carries
    // whatever the enemy writes into it and is otherwise returned as constructed.
    Enemy.OnReceiveDamage(FHitResult(), Prop, In, Out);
    return Out;
}
