/*
 * Builds a small game in which quick shots and aiming can be tested without assets. The
 * constructor fills a chooser table with one distinct montage for each status and level, and a map
 * under the same key lets tests ask which montage to expect. Spawning a player then generates a
 * state machine class, connects the table and sets up a controller with a fixed view. The static
 * helpers read the player's active state afresh on each call, so a pointer they returned earlier
 * may no longer be the active state after a transition.
 */
#include "QuickShotTestSupport.h"

#include "Animation/AnimMontage.h"
#include "ChooserTable.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "Feature/PlayerFSM/QuickShot/FSMPlayerAimBase.h"
#include "Feature/PlayerFSM/QuickShot/FSMPlayerChooseHitScanTargetByLockTargetState.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "InputAction.h"
#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMTransitionInstance.h"

namespace
{
// Packs the pair into one number with 16 slots per status, so levels must stay within 0 to 15.
// Level 16 of one status would share its key with level 0 of the next.
int32 ShotKey(EPlayerQiBarStatus Status, int32 Level)
{
    return static_cast<int32>(Status) * 16 + Level;
}

// A fail outranks overheat when both flags are set. The result is compared with the status cast to
// an integer, so the rows only match while Normal, Crack and CriticalCrack are 0, 1 and 2.
int32 OutcomeOf(const PlayerQuickShotChooserParam& Param)
{
    return Param.bIsFail ? 2 : Param.bIsOverheat ? 1 : 0;
}
} // namespace

FQuickShotGame::FQuickShotGame() : Game(UProductionGameInstance::StaticClass())
{
    // A game that did not start leaves the montage map empty, so every later lookup gives null.
    if (!Game.IsReady())
    {
        return;
    }
    UChooserTable* Table = NewObject<UChooserTable>();
    // The table and the row infos are listed here so that the destructor can mark them as garbage.
    Garbage.Add(Table);
    ShotTable = Table;
    for (const EPlayerQiBarStatus Status :
         {EPlayerQiBarStatus::Normal, EPlayerQiBarStatus::Crack, EPlayerQiBarStatus::CriticalCrack})
    {
        for (int32 Level = 0; Level < Levels; ++Level)
        {
            UAnimMontageInfo* Info = NewObject<UAnimMontageInfo>();
            Garbage.Add(Info);
            Info->Montage = Game.MakeMontage(ShotLength);
            Shots.Add(ShotKey(Status, Level), Info->Montage);
            const int32 Outcome = static_cast<int32>(Status);
            // The outcome and level are captured by value, because the predicate runs long after
            // these loop variables are gone.
            Table->AddRow(Info).Predicates.Add(
                [Outcome, Level](const FChooserEvaluationContext& Context)
                {
                    const PlayerQuickShotChooserParam* Param =
                        Context.GetParam<PlayerQuickShotChooserParam>();
                    // A missing parameter struct makes the row fail instead of crash. The exact
                    // float comparison works because small whole numbers have exact float values;
                    // a fractional charge state would match no row.
                    return Param && OutcomeOf(*Param) == Outcome &&
                           Param->ChargeState == static_cast<float>(Level);
                });
        }
    }
}

FQuickShotGame::~FQuickShotGame()
{
    for (UObject* Object : Garbage)
    {
        Object->MarkAsGarbage();
    }
}

ASkilledPlayer* FQuickShotGame::SpawnPlayer(int32 Qi, TFunction<void(UFSMPlayerAimBase&)> EditAim)
{
    namespace Events = QuickShotGraphEvents;
    // The counter is raised before use, so each build gets a new class name and a second player in
    // the same game does not clash with the first.
    FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_QuickShotGraph%d"), ++Built),
                                     UFSMPlayerStateMachineBase::StaticClass());
    const FSMNodeHandle Idle =
        Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
    const FSMNodeHandle Aim = Builder.AddState(TEXT("Aim"), Builder.Root(), UFSMPlayerAimBase::StaticClass());
    const FSMNodeHandle Choose = Builder.AddState(
        TEXT("Choose"), Builder.Root(), UFSMPlayerChooseHitScanTargetByLockTargetState::StaticClass());
    Builder.Entry(Idle);
    if (EditAim)
    {
        // The edit goes to the template, before the player is spawned, so the Aim state starts out
        // with the changed values.
        Builder.EditTemplate(Aim,
                             [EditAim](USMNodeInstance& T) { EditAim(static_cast<UFSMPlayerAimBase&>(T)); });
    }
    FPlayerFSMGame::AddEventTransition(Builder, Idle, Aim, Events::Aim);
    FPlayerFSMGame::AddEventTransition(Builder, Aim, Idle, Events::Leave);
    FPlayerFSMGame::AddEventTransition(Builder, Aim, Choose, Events::Choose);
    FPlayerFSMGame::AddEventTransition(Builder, Choose, Aim, Events::Back);
    // Adds two more states of the Idle class, reached by different actions. Everything but the
    // entering input is the same, which lets a test show what the input alone changes.
    for (const EPlayerInputAction Action : {EPlayerInputAction::RightTrigger, EPlayerInputAction::Attack})
    {
        const bool bShot = Action == EPlayerInputAction::RightTrigger;
        const FSMNodeHandle To = Builder.AddState(bShot ? TEXT("Shot") : TEXT("Other"), Builder.Root(),
                                                  UFSMPlayerIdleState::StaticClass());
        Builder.EditTemplate(Builder.AddTransition(Idle, To, 1, UFSMInputTransition::StaticClass()),
                             [Action](USMNodeInstance& T)
                             {
                                 auto& Input = static_cast<UFSMInputTransition&>(T);
                                 Input.InputAction = Action;
                                 Input.TriggerEvent = ETriggerEvent::Started;
                             });
        // The Leave event also takes Aim back to Idle, so one event serves all three states.
        // Choose has no such exit and must go through Aim first.
        FPlayerFSMGame::AddEventTransition(Builder, To, Idle, Events::Leave);
    }
    ASkilledPlayer* Player = Cast<ASkilledPlayer>(Game.SpawnPlayer(Builder, ASkilledPlayer::StaticClass()));
    if (!Player)
    {
        return nullptr;
    }
    Player->HitPoint.MaxValue = 100.0f;
    Player->HitPoint.Value = 100.0f;
    Player->Qi.MaxValue = 100;
    Player->Qi.Value = Qi;
    // The table is kept under a more general type and cast back here; the constructor stored
    // nothing else in it.
    Player->AnimationChooserComponent->QuickShotChooserTable = static_cast<UChooserTable*>(ShotTable);
    UWorld* World = Game.Fixture().World();
    // The game's controller takes over the world's local player (the lock-on and witch time look
    // for the first local player controller).
    PlayerController = World->SpawnActor<AControllerPlayerBase>();
    // Looked up after the new controller was spawned, so it may be that very controller, which is
    // why it is compared before being destroyed. The local player is read first, since it has to
    // be taken from the old controller while that still exists.
    APlayerController* First = World->GetFirstPlayerController();
    ULocalPlayer* Local = First ? First->GetLocalPlayer() : nullptr;
    if (First && First != PlayerController)
    {
        First->Destroy();
    }
    if (Local)
    {
        PlayerController->SetPlayer(Local);
    }
    PlayerController->Possess(Player);
    if (USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(World))
    {
        SlowTime->SetPlayer(Player);
    }
    // Zero rotation looks along positive X, and the fixed viewport size keeps screen positions the
    // same from run to run.
    PlayerController->SetControlRotation(FRotator::ZeroRotator);
    PlayerController->SetViewportSize(FIntPoint(1000, 500));
    AActor* Camera = World->SpawnActor<AActor>();
    USceneComponent* Root = NewObject<USceneComponent>(Camera);
    Camera->SetRootComponent(Root);
    Root->RegisterComponent();
    Root->SetWorldLocation(Player->GetActorLocation());
    // The view target is a separate actor placed where the player stood before settling. It does
    // not follow the player, so later movement leaves the view point unchanged.
    PlayerController->SetViewTarget(Camera);
    // The player settles onto the floor.
    Game.Fixture().TickFrames(10);
    return Player;
}

// Gives null for a pair without a montage, for example a level at or above the number built.
UAnimMontage* FQuickShotGame::Shot(EPlayerQiBarStatus Status, int32 Level) const
{
    UAnimMontage* const* Found = Shots.Find(ShotKey(Status, Level));
    return Found ? *Found : nullptr;
}

ACharacterAIBase* FQuickShotGame::SpawnEnemy(const FVector& Location)
{
    ACharacterAIBase* Enemy = Game.Fixture().World()->SpawnActor<ACharacterAIBase>();
    // Without gravity the enemy stays at the requested location, even with no floor below it.
    Enemy->GetCharacterMovement()->GravityScale = 0.0f;
    Enemy->SetActorLocation(Location);
    Enemy->HitPoint.MaxValue = 100.0f;
    Enemy->HitPoint.Value = 100.0f;
    return Enemy;
}

// The extent is measured from the centre, so an X extent of 10 gives a wall 20 units thick. Size
// and collision are set before the component is registered.
void FQuickShotGame::Wall(const FVector& Location, const FVector& Extent)
{
    AActor* Actor = Game.Fixture().World()->SpawnActor<AActor>();
    UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
    Actor->SetRootComponent(Box);
    Box->SetBoxExtent(Extent);
    Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
    Box->RegisterComponent();
    Box->SetWorldLocation(Location);
}

UFSMPlayerQuickShotBase* FQuickShotGame::QuickShotState(const ACharacterBase* Character)
{
    return Cast<UFSMPlayerQuickShotBase>(FPlayerFSMGame::ActiveState(Character));
}

UFSMPlayerAimBase* FQuickShotGame::AimState(const ACharacterBase* Character)
{
    return Cast<UFSMPlayerAimBase>(FPlayerFSMGame::ActiveState(Character));
}

// Looks at the action alone and ignores the trigger event, which is enough here because the
// generated graph has one input transition per action. The transition is returned without being
// fired.
UFSMInputTransition* FQuickShotGame::InputTransition(const ACharacterBase* Character,
                                                     EPlayerInputAction Action)
{
    const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Character);
    TArray<USMTransitionInstance*> Transitions;
    if (State)
    {
        State->GetOutgoingTransitions(Transitions);
    }
    for (USMTransitionInstance* Transition : Transitions)
    {
        UFSMInputTransition* Input = Cast<UFSMInputTransition>(Transition);
        if (Input && Input->InputAction == Action)
        {
            return Input;
        }
    }
    return nullptr;
}

int32 FQuickShotGame::InputMovementLocks(const ACharacterBase* Character)
{
    const TArray<uint8>& Counters = Character->GetNotifyCharacter();
    const int32 Index = static_cast<int32>(EPlayerNotifyType::PreventInputMovement);
    // A missing counter gives -1, so a test expecting 0 locks cannot pass just because the array
    // is too short.
    return Counters.IsValidIndex(Index) ? Counters[Index] : -1;
}
