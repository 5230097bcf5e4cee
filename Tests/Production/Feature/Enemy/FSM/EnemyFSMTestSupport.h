// Test support of the enemy state-machine suites: an enemy with the enemy's anim instance whose
// machine is built in code, a recorder of the states it enters and leaves (into the running test's
// event log), montages of given lengths and sections, and a few graph edges.
#pragma once

#include "Authoring/SMGeneratedClassBuilder.h"
#include "CoreMinimal.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Tests/EngineTestFixture.h"

class UAnimMontage;
class UCommandBase;
class USMStateInstance_Base;

class AFSMTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AFSMTestEnemy, ACharacterAIBase)
public:
    AFSMTestEnemy();
};

// Logs "Enter <state>" and "Leave <state>" for every state of the machine it listens to.
class UEnemyStateRecorder : public UObject
{
    DECLARE_CLASS(UEnemyStateRecorder, UObject)
public:
    void Listen(const ACharacterAIBase& Enemy);
    void HandleBegin(USMStateInstance_Base* State);
    void HandleEnd(USMStateInstance_Base* State);
};

class FEnemyFSMGame
{
public:
    explicit FEnemyFSMGame(const FEngineTestOptions& Options = FEngineTestOptions());
    ~FEnemyFSMGame();

    bool IsReady() const { return Game.IsReady(); }
    FEngineTestFixture& Fixture() { return Game; }
    FEventLog& Events() { return Game.Events(); }
    // A fresh builder of an enemy machine (one per graph of a test).
    FSMGeneratedClassBuilder& NewGraph();
    // An enemy at Location facing +X (gravity off) whose machine is MachineClass, else the one the
    // last builder makes; its states are recorded.
    AFSMTestEnemy* SpawnEnemy(const FVector& Location = FVector::ZeroVector, UClass* MachineClass = nullptr);
    // A character at Location, made the enemy's attacking target.
    ACharacterBase* SpawnTarget(AFSMTestEnemy& Enemy, const FVector& Location);
    // A montage of Length seconds with sections "Name:Start" in order (one "Default" section at 0
    // when none is given).
    UAnimMontage* MakeMontage(float Length, const TArray<TPair<FName, float>>& Sections = {});
    UDACharacterFSM* MakeMontageData(AFSMTestEnemy& Enemy);
    template <class T> T* NewCommand()
    {
        T* Command = NewObject<T>();
        Garbage.Add(Command);
        return Command;
    }
    // Keeps an object for the test's life and lets it go after.
    template <class T> T* Keep(T* Object)
    {
        Garbage.Add(Object);
        return Object;
    }
    void Send(ACharacterAIBase& Enemy, UCommandBase* Command) { Enemy.OnExecuteCommand.Broadcast(Command); }
    // Edges of the graph under construction.
    void AddCommandTransition(FSMNodeHandle From, FSMNodeHandle To, UClass* CommandClass,
                              bool bCheckNotifyRecovery = false, int32 Priority = 0);
    void AddAnimationEndTransition(FSMNodeHandle From, FSMNodeHandle To, int32 Priority = 0);
    static FString ActiveStateName(const ACharacterBase& Character);
    // Hit and guard points from 0 to Max, full.
    static void FillGauges(ACharacterAIBase& Enemy, float Max);
    // The hit through the enemy's damage entry (which records the last taken damage); its result.
    static DamageResult SendHit(ACharacterAIBase& Enemy, DamageProperty Prop);
    static USMStateInstance_Base* ActiveState(const ACharacterBase& Character);

private:
    FEngineTestFixture Game;
    TUniquePtr<FSMGeneratedClassBuilder> Builder;
    int32 Built = 0;
    TArray<UObject*> Garbage;
    UEnemyStateRecorder* Recorder = nullptr;
};
