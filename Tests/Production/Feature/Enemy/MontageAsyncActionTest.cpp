/*
 * Checks when the async montage actions report recovery, completion or interruption, and when they
 * stay silent. Listener objects and the enemy's command delegate append text to one global list,
 * so a test can compare the exact events and their order. An action is created first, then its
 * listeners are bound, and only then is it activated, because an external montage that cannot play
 * reports its interruption inside Activate.
 */
#include "Feature/Enemy/Async/PlayExternalMontageAsync.h"

#include "Animation/AnimMontage.h"
#include "Authoring/SMGeneratedClassBuilder.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Component/SMStateMachineComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/CombatNotify/MontageControl/NotifyRecovery.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the listeners and the lambda of the last test, and cleared before and after each test
// so that no entry carries over.
TArray<FString> GAsyncEvents;

class AAsyncTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AAsyncTestEnemy, ACharacterAIBase)
public:
    // Montages play on an anim instance, so the mesh gets a class for one before the enemy is
    // spawned.
    AAsyncTestEnemy() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
};

// An enemy state that takes no external montage.
class URefusingTestState : public UFSMAIStateNodeBase
{
    DECLARE_CLASS(URefusingTestState, UFSMAIStateNodeBase)
public:
    // With the command's class in this list, the action is interrupted before the enemy executes
    // any command.
    URefusingTestState() { RefusedCommandClasses.Add(UCommandPlayExternalMontage::StaticClass()); }
};

// Turns delegate calls into lines of the event list. The label tells apart the actions of a test;
// command lines carry none, as they come from the enemy.
class UAsyncListener : public UObject
{
    DECLARE_CLASS(UAsyncListener, UObject)
public:
    FString Label;
    void HandleRecovery() { GAsyncEvents.Add(Label + TEXT(" Recovery")); }
    void HandleCompleted() { GAsyncEvents.Add(Label + TEXT(" Completed")); }
    void HandleInterrupted() { GAsyncEvents.Add(Label + TEXT(" Interrupted")); }
    void HandleCommand(UCommandBase* Command)
    {
        // The class name comes without its U prefix, which gives "Command
        // CommandPlayExternalMontage".
        GAsyncEvents.Add(TEXT("Command ") +
                         (Command ? Command->GetClass()->GetName() : FString(TEXT("None"))));
    }
};

class MontageAsyncActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GAsyncEvents.Reset();
        ASSERT_TRUE(Game.IsReady());
        Enemy = SpawnEnemy(nullptr);
        ASSERT_NE(Enemy, nullptr);
    }
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
        GAsyncEvents.Reset();
    }

    // Spawns an enemy that logs the commands it executes. A null MachineClass leaves the state
    // machine class of the enemy as it is.
    AAsyncTestEnemy* SpawnEnemy(UClass* MachineClass)
    {
        FActorSpawnParameters Params;
        // The callback runs before the spawn is finished, so the state machine component already
        // has its class when the enemy begins play. Setting it on the returned actor would come
        // too late for that.
        Params.CustomPreSpawnInitalization = [MachineClass](AActor* Actor)
        {
            if (MachineClass)
            {
                static_cast<AAsyncTestEnemy*>(Actor)->FSMComponent->StateMachineClass = MachineClass;
            }
        };
        AAsyncTestEnemy* Spawned = Game.World()->SpawnActor<AAsyncTestEnemy>(AAsyncTestEnemy::StaticClass(),
                                                                             FTransform::Identity, Params);
        Spawned->DisableGravity();
        UAsyncListener* Commands = Listen(TEXT("Enemy"));
        Spawned->OnExecuteCommand.AddDynamic(Commands, &UAsyncListener::HandleCommand);
        return Spawned;
    }
    // Makes a montage of one section. RecoveryAt is the time of its recovery notify in seconds; a
    // negative value adds none, while 0 is a valid time.
    UAnimMontage* MakeMontage(float Length, float RecoveryAt = -1.0f)
    {
        UAnimMontage* Montage = NewObject<UAnimMontage>();
        Garbage.Add(Montage);
        Montage->SequenceLength = Length;
        // Without blends the end of the montage is set by its length alone, which keeps the times
        // in the tests simple.
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        Montage->AddSection(FName(TEXT("Default")), 0.0f);
        if (RecoveryAt >= 0.0f)
        {
            auto* Recovery = NewObject<UNotifyRecovery>();
            Garbage.Add(Recovery);
            Montage->AddNotify(RecoveryAt, Recovery);
        }
        return Montage;
    }
    UAsyncListener* Listen(const TCHAR* Label)
    {
        UAsyncListener* Listener = NewObject<UAsyncListener>();
        Listener->Label = Label;
        Garbage.Add(Listener);
        return Listener;
    }
    // Creates an action with all three of its events bound, but leaves Activate to the caller.
    // Target must not be null, since the factory then returns no action to bind to; a null montage
    // is accepted and shows up as an interruption on activation.
    UPlayExternalMontageAsync* External(AAsyncTestEnemy* Target, UAnimMontage* Montage, const TCHAR* Label)
    {
        UPlayExternalMontageAsync* Action =
            UPlayExternalMontageAsync::PlayExternalMontageAsync(Target, Montage, NAME_None);
        UAsyncListener* Listener = Listen(Label);
        Action->OnRecovery.AddDynamic(Listener, &UAsyncListener::HandleRecovery);
        Action->OnCompleted.AddDynamic(Listener, &UAsyncListener::HandleCompleted);
        Action->OnInterrupted.AddDynamic(Listener, &UAsyncListener::HandleInterrupted);
        return Action;
    }
    FString Log() const { return FString::Join(GAsyncEvents, TEXT(", ")); }

    FEngineTestFixture Game;
    AAsyncTestEnemy* Enemy = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

IMPLEMENT_CLASS(AAsyncTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(URefusingTestState, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UAsyncListener, "/Script/ProductionTests")
{
    // Dynamic delegates call their handlers through reflection by name, so each function bound
    // with AddDynamic has an entry here.
    REFLECT_FUNCTION(Class, HandleRecovery, {});
    REFLECT_FUNCTION(Class, HandleCompleted, {});
    REFLECT_FUNCTION(Class, HandleInterrupted, {});
    REFLECT_FUNCTION(Class, HandleCommand, {"Command"});
}

TEST_F(MontageAsyncActionTest, AnExternalMontageRecoversThenCompletes)
{
    UPlayExternalMontageAsync* Action = External(Enemy, MakeMontage(1.0f, 0.5f), TEXT("A"));
    Action->Activate();
    // The command is executed inside Activate, before any time has passed.
    EXPECT_EQ(GAsyncEvents, TArray<FString>({TEXT("Command CommandPlayExternalMontage")})) << *Log();
    // 1.2 s covers both the recovery at 0.5 s and the end at 1.0 s, and shows that nothing follows
    // the completion.
    Game.AdvanceSeconds(1.2);
    EXPECT_EQ(GAsyncEvents, TArray<FString>({TEXT("Command CommandPlayExternalMontage"), TEXT("A Recovery"),
                                             TEXT("A Completed")}))
        << *Log();
}

TEST_F(MontageAsyncActionTest, MissingInputsARefusingStateOrAMontageThatDoesNotPlayInterrupt)
{
    // Without a character there is no action at all, so nothing could report an interruption.
    EXPECT_EQ(UPlayExternalMontageAsync::PlayExternalMontageAsync(nullptr, MakeMontage(1.0f), NAME_None),
              nullptr);
    External(Enemy, nullptr, TEXT("NoMontage"))->Activate();
    // The two failures differ in how far they get. A missing montage is refused before any command
    // is sent, while one of zero length is sent and then fails to play, so its command line comes
    // before its interruption.
    External(Enemy, MakeMontage(0.0f), TEXT("Empty"))->Activate();
    EXPECT_EQ(GAsyncEvents,
              TArray<FString>({TEXT("NoMontage Interrupted"), TEXT("Command CommandPlayExternalMontage"),
                               TEXT("Empty Interrupted")}))
        << *Log();

    GAsyncEvents.Reset();
    FSMGeneratedClassBuilder Builder(TEXT("BP_RefusingEnemyMachine"), UFSMStateMachineBase::StaticClass());
    // The refusing state is the entry state, so it is active as soon as the enemy has spawned.
    Builder.Entry(Builder.AddState(TEXT("Busy"), Builder.Root(), URefusingTestState::StaticClass()));
    AAsyncTestEnemy* Busy = SpawnEnemy(Builder.Build());
    ASSERT_NE(Busy->GetStateMachineBase(), nullptr);
    // If another state were active, the interruption below would say nothing about refusal, so
    // this is settled first.
    ASSERT_NE(Cast<URefusingTestState>(Busy->GetStateMachineBase()->GetSingleActiveStateInstance(true)),
              nullptr);
    UAnimMontage* Montage = MakeMontage(1.0f);
    External(Busy, Montage, TEXT("Refused"))->Activate();
    EXPECT_EQ(GAsyncEvents, TArray<FString>({TEXT("Refused Interrupted")}))
        << "no command, nothing plays: " << *Log();
    EXPECT_FALSE(Busy->IsPlayingAnimMontage(Montage));
}

TEST_F(MontageAsyncActionTest, ASupersededExternalMontageStaysSilent)
{
    UPlayExternalMontageAsync* Action = External(Enemy, MakeMontage(2.0f, 1.5f), TEXT("Old"));
    Action->Activate();
    // The old montage is stopped here well before its recovery at 1.5 s and its end at 2.0 s.
    Game.AdvanceSeconds(0.2);
    // Another play replaces it; that montage recovers and ends on its own.
    Enemy->PlayMontage(CharacterPlayMontageInfo(MakeMontage(1.0f, 0.3f), NAME_None, 1.0f, true),
                       FVector::ZeroVector);
    // The clock reaches 2.7 s, past every time that could matter: 1.5 s and 2.0 s for the old
    // montage, about 0.5 s and 1.2 s for its replacement. The action takes neither the other
    // montage's events for its own nor reports an interruption, and the direct play logs no
    // command.
    Game.AdvanceSeconds(2.5);
    EXPECT_EQ(GAsyncEvents, TArray<FString>({TEXT("Command CommandPlayExternalMontage")})) << *Log();
}

TEST_F(MontageAsyncActionTest, OneCompletionReportEndsEveryForcedMontageWaitingOnTheCharacter)
{
    ForcePlayAnimMontageParams Params;
    Params.AnimMontage = MakeMontage(1.0f);
    Params.Priority = 3;
    int32 Requests = 0;
    // The state is made on its own and runs in no machine. Its Character is the link to the
    // waiting actions, which were created for the same enemy.
    UFSMAIForcePlayAnimMontage* State = NewObject<UFSMAIForcePlayAnimMontage>();
    Garbage.Add(State);
    State->Character = Enemy;
    UForcePlayAnimMontageAsync* Actions[2] = {};
    for (int32 Index = 0; Index < 2; ++Index)
    {
        Actions[Index] = UForcePlayAnimMontageAsync::ForcePlayAnimMontageAsync(Enemy, Params);
        ASSERT_NE(Actions[Index], nullptr);
        UAsyncListener* Listener = Listen(Index == 0 ? TEXT("First") : TEXT("Second"));
        Actions[Index]->OnCompleted.AddDynamic(Listener, &UAsyncListener::HandleCompleted);
    }
    State->OnForcePlayAnimMontageFinished.AddLambda([] { GAsyncEvents.Add(TEXT("State finished")); });
    (void)Requests;
    // Both actions must be active before the state reports, as the report goes to those waiting at
    // that moment.
    Actions[0]->Activate();
    Actions[1]->Activate();
    // No time is advanced in this test, so the completions come from this call and not from a
    // montage reaching its end. The state's own delegate fires first, then the actions in the
    // order they were activated.
    State->CompleteForcePlayAnimMontage();
    EXPECT_TRUE(State->bIsFinished);
    EXPECT_EQ(GAsyncEvents,
              TArray<FString>({TEXT("State finished"), TEXT("First Completed"), TEXT("Second Completed")}))
        << *Log();
    GAsyncEvents.Reset();
    // A second report still fires the state's delegate, but each action completes only once.
    State->CompleteForcePlayAnimMontage();
    EXPECT_EQ(GAsyncEvents, TArray<FString>({TEXT("State finished")})) << "the actions are done: " << *Log();

    // Without a montage the action cancels itself without a word.
    ForcePlayAnimMontageParams Empty;
    UForcePlayAnimMontageAsync* Idle = UForcePlayAnimMontageAsync::ForcePlayAnimMontageAsync(Enemy, Empty);
    Idle->Activate();
    // The action is already inactive when Activate returns, with no frame needed.
    EXPECT_FALSE(Idle->IsActive());
    EXPECT_EQ(UForcePlayAnimMontageAsync::ForcePlayAnimMontageAsync(nullptr, Params), nullptr);
}
