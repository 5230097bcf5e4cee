/*
 * Provides the world that the player state-machine tests share: a floor, a player whose machine
 * class is made from a graph the test describes, and a recorder that turns the player's events
 * into log lines. A test fills a builder, passes it to SpawnPlayer and then moves the machine
 * along with FireEvent, which sends a named notify and lets one frame pass. Notifies, montages and
 * the recorder go into one list and are marked as garbage when the game object is destroyed.
 */
#include "PlayerFSMTestSupport.h"

#include "Animation/AnimMontage.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Component/SMStateMachineComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "Instance/SMStateInstance_Base.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ARecordingPlayer, "/Script/ProductionTests") {}

IMPLEMENT_CLASS(UPlayerEventRecorder, "/Script/ProductionTests")
{
    // Dynamic delegates call their target by function name, so the handlers that Listen binds have
    // to be registered here, with their parameter names in order.
    REFLECT_FUNCTION(Class, HandleTakeDamage, {"HitResult", "Damage", "Result"});
    REFLECT_FUNCTION(Class, HandleReviveClaimedHit, {"HitResult", "Damage", "Result"});
    REFLECT_FUNCTION(Class, HandleEndFreeze, {"bHit"});
    REFLECT_FUNCTION(Class, HandleStateType, {"Current", "Previous"});
}

ARecordingPlayer::ARecordingPlayer()
{
    GetMesh()->SetAnimInstanceClass(UAnimInstancePlayerBase::StaticClass());
}

// Unique binding makes a second call for the same player harmless: an event still gives one log
// line.
void UPlayerEventRecorder::Listen(ACharacterPlayerBase* Player)
{
    Player->OnEventCharacterTakeDamage.AddUniqueDynamic(this, &UPlayerEventRecorder::HandleTakeDamage);
    Player->OnEventReviveClaimedHit.AddUniqueDynamic(this, &UPlayerEventRecorder::HandleReviveClaimedHit);
    Player->OnEndFreeze.AddUniqueDynamic(this, &UPlayerEventRecorder::HandleEndFreeze);
    Player->OnPlayerStateTypeChangedEvent.AddUniqueDynamic(this, &UPlayerEventRecorder::HandleStateType);
}

void UPlayerEventRecorder::HandleTakeDamage(const FHitResult&, const DamageProperty& Damage,
                                            const DamageResult&)
{
    FTestScope::Get().Events().Add(FString::Printf(TEXT("TakeDamage %.0f"), Damage.AttackDamage));
}

void UPlayerEventRecorder::HandleReviveClaimedHit(const FHitResult&, const DamageProperty&,
                                                  const DamageResult&)
{
    FTestScope::Get().Events().Add(TEXT("ReviveClaimedHit"));
}

void UPlayerEventRecorder::HandleEndFreeze(bool bHit)
{
    FTestScope::Get().Events().Add(FString::Printf(TEXT("EndFreeze %d"), bHit ? 1 : 0));
}

// Writes the new state first and the one it came from after the arrow, both as enum numbers, so a
// change from 0 to 3 reads "StateType 3<-0".
void UPlayerEventRecorder::HandleStateType(EFSMPlayerStateType Current, EFSMPlayerStateType Previous)
{
    FTestScope::Get().Events().Add(
        FString::Printf(TEXT("StateType %d<-%d"), static_cast<int32>(Current), static_cast<int32>(Previous)));
}

FPlayerFSMGame::FPlayerFSMGame() : FPlayerFSMGame(nullptr) {}

FPlayerFSMGame::FPlayerFSMGame(UClass* GameInstanceClass)
    : Game(FEngineTestOptions::WithGameInstance(GameInstanceClass))
{
    if (!Game.IsReady())
    {
        // Without a ready engine there is no floor and EventRecorder stays null, which is why
        // tests assert IsReady before anything else.
        return;
    }
    AActor* Floor = Game.World()->SpawnActor<AActor>();
    UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
    Floor->SetRootComponent(Box);
    // The extent is half the size. A half height of 10 around a centre at -10 puts the top of the
    // floor at Z 0, the height that SpawnPlayer counts from.
    Box->SetBoxExtent(FVector(2000.0, 2000.0, 10.0));
    Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
    Box->RegisterComponent();
    Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));
    EventRecorder = NewObject<UPlayerEventRecorder>();
    Garbage.Add(EventRecorder);
}

FPlayerFSMGame::~FPlayerFSMGame()
{
    for (UObject* Object : Garbage)
    {
        Object->MarkAsGarbage();
    }
}

// Builds the class, so the graph has to be finished by now. PlayerClass must derive from
// ARecordingPlayer, because the spawn hook casts to it unchecked. Returns null when the spawn
// fails.
ARecordingPlayer* FPlayerFSMGame::SpawnPlayer(FSMGeneratedClassBuilder& Builder, UClass* PlayerClass)
{
    UClass* MachineClass = Builder.Build();
    FActorSpawnParameters Params;
    // The hook runs before the spawn is finished, so the component already has its machine class
    // when the player starts up.
    Params.CustomPreSpawnInitalization = [MachineClass](AActor* Actor)
    { static_cast<ARecordingPlayer*>(Actor)->FSMComponent->StateMachineClass = MachineClass; };
    ARecordingPlayer* Player = Game.World()->SpawnActor<ARecordingPlayer>(
        PlayerClass ? PlayerClass : ARecordingPlayer::StaticClass(), FTransform(FVector(0.0, 0.0, 200.0)),
        Params);
    if (!Player)
    {
        return nullptr;
    }
    Player->GetCharacterMovementComponentBase()->GroundCollisionChannels = {ECC_WorldStatic};
    const double HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
    // Lowers the player from the spawn height until the capsule's bottom is 1 cm above the floor:
    // a half height of 90 puts the centre at 91.
    Player->SetActorLocation(FVector(0.0, 0.0, HalfHeight + 1.0));
    return Player;
}

void FPlayerFSMGame::AddEventTransition(FSMGeneratedClassBuilder& Builder, FSMNodeHandle From,
                                        FSMNodeHandle To, const TCHAR* Name)
{
    // The name is written into the transition's template, from which the instances of the built
    // class take it.
    Builder.EditTemplate(Builder.AddTransition(From, To, 0, UFSMNotifyEventTransition::StaticClass()),
                         [Name](USMNodeInstance& T)
                         { static_cast<UFSMNotifyEventTransition&>(T).EventName = FName(Name); });
}

void FPlayerFSMGame::FireEvent(ACharacterBase* Character, const TCHAR* Name)
{
    UNotifyEventName* Notify = NewObject<UNotifyEventName>();
    Garbage.Add(Notify);
    Notify->EventName = FName(Name);
    Character->TriggerAnimNotify(Notify);
    // The frame gives the machine time to act on the notify, so the new state can be checked as
    // soon as the call returns.
    Game.TickFrames(1);
}

UAnimMontage* FPlayerFSMGame::MakeMontage(float Length)
{
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    Garbage.Add(Montage);
    Montage->SequenceLength = Length;
    // Without blends a montage is fully in at its first frame and has no fade at its end, so tests
    // can count on Length as the playing time.
    Montage->BlendIn.SetBlendTime(0.0f);
    Montage->BlendOut.SetBlendTime(0.0f);
    Montage->AddSection(FName(TEXT("Default")), 0.0f);
    return Montage;
}

// Gives null for a null character, a character without a machine and a machine with no active
// state, so callers need a single check.
USMStateInstance_Base* FPlayerFSMGame::ActiveState(const ACharacterBase* Character)
{
    const UFSMStateMachineBase* Machine = Character ? Character->GetStateMachineBase() : nullptr;
    return Machine ? Machine->GetSingleActiveStateInstance(false) : nullptr;
}
