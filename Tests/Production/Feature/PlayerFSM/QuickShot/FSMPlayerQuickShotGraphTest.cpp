// The default graph's aiming: Idle enters Aim on the Aim press, Aim enters the hit-scan choice on
// the AimQuickShot press and comes back on its release, and the Aim release returns to Idle.
#include "../PlayerFSMTestSupport.h"

#include "Component/SMStateMachineComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/StateMachine/FSMGraphLoader.h"
#include "InputAction.h"
#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMTransitionInstance.h"
#include "ProductionProjectDir.h"
#include "UObject/AssetRegistry.h"

#include <gtest/gtest.h>

namespace
{
FString ActiveName(const ACharacterBase* Character)
{
    const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Character);
    return State ? State->GetNodeName() : FString(TEXT("(none)"));
}

// Fires the active state's input transition on the action and trigger event; false without one.
bool Input(const ACharacterBase* Character, EPlayerInputAction Action, ETriggerEvent Trigger)
{
    const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Character);
    TArray<USMTransitionInstance*> Transitions;
    if (State)
    {
        State->GetOutgoingTransitions(Transitions);
    }
    for (USMTransitionInstance* Transition : Transitions)
    {
        UFSMInputTransition* Each = Cast<UFSMInputTransition>(Transition);
        // Both the action and the trigger event must match, because one state can have exits that
        // differ in either: the steps below leave Aim on AimQuickShot Started and on Aim
        // Completed. The first match wins.
        if (Each && Each->InputAction == Action && Each->TriggerEvent == Trigger)
        {
            // The trigger event only selects the transition. Even a Completed one, such as a
            // button release, is fired through these same two handlers, started before triggered.
            Each->OnStarted(FInputActionInstance());
            Each->OnTriggered(FInputActionInstance());
            return true;
        }
    }
    return false;
}
} // namespace

TEST(FSMPlayerQuickShotGraph, TheDefaultGraphAimsFromIdleAndChoosesAHitScanTargetWhileAiming)
{
    FEngineTestOptions Options;
    // The graph is loaded from the project's Content directory, so this game needs the real file
    // system.
    Options.bMemoryFileSystem = false;
    FEngineTestFixture Game(Options);
    ASSERT_TRUE(Game.IsReady());
    // The content directory has to be set before the load below, which resolves its /Game path
    // against it.
    FAssetRegistry::Get().SetContentDir(GetProductionProjectDir() + TEXT("/Content"));
    UClass* Machine = FFSMGraphLoader::LoadGraphClass(TEXT("/Game/Characters/Player/FSM_Player.FSM_Player"));
    ASSERT_NE(Machine, nullptr);
    AActor* Floor = Game.World()->SpawnActor<AActor>();
    UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
    Floor->SetRootComponent(Box);
    Box->SetBoxExtent(FVector(500.0, 500.0, 10.0));
    Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
    Box->RegisterComponent();
    // The box reaches 10 units above and below its centre, so a centre at -10 puts the floor's
    // surface at height 0.
    Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));
    FActorSpawnParameters Params;
    // The state machine class is assigned before the spawn initialises the actor's components.
    // Setting it on the returned player would come too late for a machine that starts with the
    // actor.
    Params.CustomPreSpawnInitalization = [Machine](AActor* Actor)
    { static_cast<ACharacterBase*>(Actor)->FSMComponent->StateMachineClass = Machine; };
    ARecordingPlayer* Player = Game.World()->SpawnActor<ARecordingPlayer>(
        ARecordingPlayer::StaticClass(), FTransform(FVector(0.0, 0.0, 100.0)), Params);
    ASSERT_NE(Player, nullptr);
    // The BlockAll profile makes the floor a WorldStatic object, the one channel accepted as
    // ground here.
    Player->GetCharacterMovementComponentBase()->GroundCollisionChannels = {ECC_WorldStatic};
    // The capsule's centre goes to its half height plus 1, which leaves its lower end one unit
    // above the floor, to be settled by the frames that follow.
    Player->SetActorLocation(
        FVector(0.0, 0.0, Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight() + 1.0));
    Game.TickFrames(5);
    ASSERT_EQ(ActiveName(Player), TEXT("Idle"));

    struct Step
    {
        EPlayerInputAction Action;
        ETriggerEvent Trigger;
        const TCHAR* Then;
    };
    // The rows form one walk, not independent cases: each starts in the state the row before it
    // reached. Reordering them makes the transition lookup fail, since the active state would lack
    // the wanted exit.
    const Step Steps[] = {
        {EPlayerInputAction::Aim, ETriggerEvent::Started, TEXT("Aim")},
        {EPlayerInputAction::AimQuickShot, ETriggerEvent::Started, TEXT("ChooseHitScanTarget")},
        {EPlayerInputAction::AimQuickShot, ETriggerEvent::Completed, TEXT("Aim")},
        {EPlayerInputAction::Aim, ETriggerEvent::Completed, TEXT("Idle")},
    };
    for (const Step& Each : Steps)
    {
        SCOPED_TRACE(*FString(Each.Then));
        ASSERT_TRUE(Input(Player, Each.Action, Each.Trigger));
        // Firing a transition does not by itself prove the switch, so the machine gets two frames
        // to carry it out before the active state is read.
        Game.TickFrames(2);
        EXPECT_EQ(ActiveName(Player), Each.Then);
        // Only the Aim state is expected to report Aiming. ChooseHitScanTarget reports Idle,
        // although the aim button is still held there.
        EXPECT_EQ(Player->GetCurrentStateType(), FString(Each.Then) == TEXT("Aim")
                                                     ? EFSMPlayerStateType::Aiming
                                                     : EFSMPlayerStateType::Idle);
    }
}
