/*
 * Builds a player with a guard, dodge and light-attack state machine, and gives tests direct calls
 * to drive it: firing events, pressing defend, landing hits and spawning enemies. SpawnPlayer
 * wires the graph in code and passes it to the shared player game, which makes the class and
 * places the player. Hits and defend presses go straight to the player's own handlers, so no input
 * or enemy animation is needed. Objects created for a test are collected in one list and marked as
 * garbage when the game object is destroyed.
 */
#include "PlayerDefenceTestSupport.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/PlayerFSM/Attack/FSMPlayerLightAttack.h"
#include "Feature/PlayerFSM/Dodge/FSMPlayerDodgeState.h"
#include "Feature/PlayerFSM/FSMConditionTransitions.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Guard/FSMPlayerGuardState.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "InputAction.h"
#include "Instance/SMStateInstance_Base.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ASkilledPlayer, "/Script/ProductionTests") {}

// Falls back to Default both for a row that is not equipped and for one equipped without a value,
// which is stored as NaN. With a Default of 1.5, a row equipped with 2 gives 2 and one equipped
// with no value gives 1.5, though the latter still counts as active.
float ASkilledPlayer::GetPassiveSkillFloat(FName RowName, float Default) const
{
    const float* Value = Equipped.Find(RowName);
    return Value && !FMath::IsNaN(*Value) ? *Value : Default;
}

FDefenceGame::FDefenceGame() = default;

// The body runs before the members are destroyed, so the objects are marked while the game still
// exists. Montages are not in this list: the inner game keeps and marks those it makes.
FDefenceGame::~FDefenceGame()
{
    for (UObject* Object : Garbage)
    {
        Object->MarkAsGarbage();
    }
}

ASkilledPlayer* FDefenceGame::SpawnPlayer()
{
    namespace Events = DefenceGraphEvents;
    // The counter gives each graph a class name of its own, BP_DefenceGraph1, then
    // BP_DefenceGraph2, so one test can spawn several players.
    FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_DefenceGraph%d"), ++Built),
                                     UFSMPlayerStateMachineBase::StaticClass());
    const FSMNodeHandle Idle =
        Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
    const FSMNodeHandle Guard =
        Builder.AddState(TEXT("Guard"), Builder.Root(), UFSMPlayerGuardState::StaticClass());
    const FSMNodeHandle Dodge =
        Builder.AddState(TEXT("Dodge"), Builder.Root(), UFSMPlayerDodgeState::StaticClass());
    const FSMNodeHandle Light =
        Builder.AddState(TEXT("LightAttack"), Builder.Root(), UFSMPlayerLightAttack::StaticClass());
    Builder.Entry(Idle);
    const auto OnEvent = [&Builder](FSMNodeHandle From, FSMNodeHandle To, const TCHAR* Name)
    { FPlayerFSMGame::AddEventTransition(Builder, From, To, Name); };
    OnEvent(Idle, Guard, Events::Guard);
    OnEvent(Idle, Dodge, Events::Dodge);
    // Dodge leads into itself, so a second dodge event during a dodge starts a new one.
    OnEvent(Dodge, Dodge, Events::Dodge);
    OnEvent(Light, Dodge, Events::Dodge);
    OnEvent(Idle, Light, Events::Attack);
    for (const FSMNodeHandle From : {Guard, Dodge, Light})
    {
        OnEvent(From, Idle, Events::Leave);
    }
    Builder.AddTransition(Guard, Idle, 1, UFSMPlayerAnimationEndTransition::StaticClass());
    Builder.EditTemplate(
        Builder.AddTransition(Guard, Dodge, 2, UFSMPlayerIronGuardToOtherState::StaticClass()),
        [](USMNodeInstance& T)
        {
            UFSMPlayerIronGuardToOtherState& IronGuard = static_cast<UFSMPlayerIronGuardToOtherState&>(T);
            IronGuard.InputAction = EPlayerInputAction::Dodge;
            IronGuard.bAllowFullyCancel = true;
            // The field is a mask with one bit per sub-state, so the enum value is the shift: a
            // value of 2 would give the mask 4. Further sub-states would be added with a bitwise
            // or.
            IronGuard.AllowSubStates = 1u << static_cast<uint32>(EFSMPlayerGuardSubState::Block);
        });
    Builder.AddTransition(Light, Idle, 1, UFSMPlayerAnimationEndTransition::StaticClass());
    Builder.EditTemplate(Builder.AddTransition(Dodge, Light, 1, UFSMPlayerDodgeToLightAttack::StaticClass()),
                         [](USMNodeInstance& T)
                         { static_cast<UFSMInputTransition&>(T).InputAction = EPlayerInputAction::Attack; });
    Builder.EditTemplate(Builder.AddTransition(Dodge, Idle, 2, UFSMPlayerDodgeToLocomotion::StaticClass()),
                         [](USMNodeInstance& T)
                         {
                             UFSMPlayerDodgeToLocomotion& ToIdle =
                                 static_cast<UFSMPlayerDodgeToLocomotion&>(T);
                             ToIdle.InputAction = EPlayerInputAction::InputMovement;
                             // Lets the dodge return to Idle without movement input once its
                             // animation is over.
                             ToIdle.bTakeThisTransitionOnAnimationEnd = true;
                         });
    // A failed spawn passes through the cast as null, so callers have to check the result.
    return Cast<ASkilledPlayer>(Game.SpawnPlayer(Builder, ASkilledPlayer::StaticClass()));
}

ACharacterAIBase* FDefenceGame::SpawnEnemy(float Guard, float Distance)
{
    ACharacterAIBase* Enemy = Game.Fixture().World()->SpawnActor<ACharacterAIBase>();
    if (!Enemy)
    {
        return nullptr;
    }
    Enemy->SetActorLocation(FVector(Distance, 0.0, 100.0));
    // The maximum is set before the value and is at least 1. Guard 300 gives 300 of 300, while
    // Guard 0 gives an enemy with 0 of 1 points.
    Enemy->GuardPoint.SetMaxValue(FMath::Max(Guard, 1.0f));
    Enemy->GuardPoint.SetValue(Guard);
    return Enemy;
}

void FDefenceGame::Tick(float Seconds)
{
    Game.Fixture().AdvanceSeconds(Seconds);
}

void FDefenceGame::PressDefend(ACharacterPlayerBase* Player)
{
    Player->OnDefendActionStarted(FInputActionInstance());
}

DamageResult FDefenceGame::Hit(ACharacterPlayerBase* Player, AActor* Attacker, EAttackType Type,
                               TFunction<void(DamageProperty&)> Edit, const FHitResult& Where)
{
    DamageProperty Damage;
    Damage.DamageOwner = Attacker;
    Damage.AttackType = Type;
    Damage.AttackDamage = 10.0f;
    if (Edit)
    {
        // Runs after the defaults are filled in, so a test can override any of them, the attacker
        // and the 10 damage included.
        Edit(Damage);
    }
    DamageResult Result;
    Player->GetHit(Where, Damage, Result);
    return Result;
}

// A null character, or one without an active state, gives "(none)", so a failed comparison still
// prints something readable.
FString FDefenceGame::ActiveName(const ACharacterBase* Character)
{
    const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Character);
    return State ? State->GetNodeName() : FString(TEXT("(none)"));
}

UAnimMontageInfo* FDefenceGame::Info(float Length)
{
    UAnimMontageInfo* Out = NewObject<UAnimMontageInfo>();
    Garbage.Add(Out);
    Out->Montage = Game.MakeMontage(Length);
    return Out;
}

UChooserTable* FDefenceGame::NewTable()
{
    UChooserTable* Out = NewObject<UChooserTable>();
    Garbage.Add(Out);
    return Out;
}
