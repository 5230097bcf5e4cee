// The behaviour of AMushroom: its states and their montages, its touch and its blast, its death
// and its return at the player's respawn.
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/HitResult.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/Hazard/HazardEvents.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/Mushroom.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/ScriptEvent.h"

void AMushroom::BeginPlay()
{
    Super::BeginPlay();
    // The save data finds a mushroom by this id. Without one from the map it is built from the map
    // and actor names, for example Cave_Mushroom3, so renaming either makes an earlier saved death
    // unknown.
    if (UniqueId.IsNone())
    {
        const ULevel* Level = GetLevel();
        const UObject* Map = Level ? Level->GetOuter() : nullptr;
        UniqueId = FName(*FString::Printf(TEXT("%s_%s"), Map ? *Map->GetName() : TEXT("NoMap"), *GetName()));
        UE_LOG(LogHazard, Log, TEXT("%s: no unique id from the map; saved as %s"), *GetName(),
               *UniqueId.ToString());
    }
    ActivateCollider->SetGenerateOverlapEvents(true);
    ExplodeCollider->SetGenerateOverlapEvents(true);
    // Bound before OnPlayerRespawn below, because entering Idle switches the activation sphere on
    // and a character already inside is reported during that call.
    ActivateCollider->OnComponentBeginOverlap.AddUniqueDynamic(this, &AMushroom::HitActivatedCollision);
    ExplodeCollider->OnComponentBeginOverlap.AddUniqueDynamic(this, &AMushroom::HitDamageCollision);
    if (auto* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0)))
    {
        Player->OnPreRespawnPlayer.AddUniqueDynamic(this, &AMushroom::OnPlayerRespawn);
    }
    // The first setup and a respawn share one path, which picks Idle or Dead from the save data.
    OnPlayerRespawn();
    SetActorTickEnabled(true);
}

void AMushroom::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // Ends the blast. The state lasts until Dead or a respawn, and repeating the switch-off in
    // later ticks changes nothing.
    if (CurrentState == MushRoomState::AfterExplode)
    {
        ExplodeCollider->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    }
}

// A missing montage, mesh or animation instance just means no animation; the state change goes
// ahead.
void AMushroom::PlayMontage(UAnimMontage* Montage) const
{
    UAnimInstance* AnimInstance = MeshComponent ? MeshComponent->GetAnimInstance() : nullptr;
    if (Montage && AnimInstance)
    {
        AnimInstance->Montage_Play(Montage);
    }
}

void AMushroom::SetState(MushRoomState State)
{
    // Stored first, since the overlap handlers that a collider change can trigger test
    // CurrentState.
    CurrentState = State;
    // Told before the colliders change: switching the activation sphere on can set the mushroom off
    // at once (a character already inside), and that state must be told after this one.
    OnAnyMushroomState().Broadcast(*this, State);
    switch (State)
    {
    case MushRoomState::Idle:
        PlayMontage(IdleMontage);
        // The blast sphere goes off before the activation sphere comes on, so a mushroom that
        // returns to Idle cannot hurt what stands next to it.
        ExplodeCollider->SetCollisionEnabled(ECollisionEnabled::NoCollision);
        ActivateCollider->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
        break;
    // Only the warning phase: no collider changes here, and the damage waits for Explode.
    case MushRoomState::Explode:
        PlayMontage(ActivateMontage);
        break;
    // Explode switches the colliders itself, around this state change.
    case MushRoomState::AfterExplode:
        break;
    case MushRoomState::Dead:
        PlayMontage(DeadMontage);
        ExplodeCollider->SetCollisionEnabled(ECollisionEnabled::NoCollision);
        break;
    }
}

// Shared by a character's touch and a neighbour's blast. Both callers check for Idle first, as
// this method does not, and a second call would restart the montage and the event.
void AMushroom::SetOff()
{
    SetState(MushRoomState::Explode);
    OnMushroomStartExplodeEvent();
}

void AMushroom::HitActivatedCollision(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                      UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                      const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    // Only an idle mushroom reacts, so further characters entering during the warning phase do not
    // restart it.
    if (Cast<ACharacterBase>(OtherActor) && CurrentState == MushRoomState::Idle)
    {
        SetOff();
    }
}

void AMushroom::Explode()
{
    // The activation sphere stays off until the mushroom is set to Idle again.
    ActivateCollider->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    // Must come before the blast sphere is switched on, because its overlaps are reported inside
    // that call. Emptying the list also lets a blast after a respawn hit the same actors again.
    BlastHitActors.Reset();
    // Switching the sphere on hits what it overlaps now; the next frame switches it off again.
    SetState(MushRoomState::AfterExplode);
    ExplodeCollider->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    OnMushroomExplodeEvent();
}

void AMushroom::HitDamageCollision(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                   UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                   const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    if (!OtherActor || OtherActor == this)
    {
        return;
    }
    if (auto* Damageable = Cast<IDamageableInterface>(OtherActor))
    {
        bool bAlreadyHit = false;
        // An actor with several colliding components overlaps the sphere several times; the set
        // lets only its first overlap deal damage.
        BlastHitActors.Add(OtherActor, &bAlreadyHit);
        if (bAlreadyHit)
        {
            return;
        }
        DamageCalculationContexts Contexts;
        // ExplodeDamage enters as the base value, and the calculation turns it into the final
        // damage property.
        Contexts.BaseAttackDamage = ExplodeDamage;
        DamageProperty Property;
        ExplodeDamageCalculation.MakeDamageProperty(Property, this, Contexts);
        DamageResult Outcome;
        Damageable->OnReceiveDamage(FHitResult(), Property, DamageResult(OtherActor, Property), Outcome);
        FHazardEvents::OnAnyHit().Broadcast(*this, *OtherActor, EHazardKind::Mushroom);
        return;
    }
    // Chains the blast to idle neighbours, which start their own warning phase instead of bursting
    // at once. The chain cannot run back: when A sets off B, B's later blast finds A in
    // AfterExplode or Dead and leaves it alone, unless A has returned to Idle meanwhile.
    if (auto* Neighbour = Cast<AMushroom>(OtherActor); Neighbour && Neighbour->CurrentState == MushRoomState::Idle)
    {
        Neighbour->SetOff();
    }
}

// Takes effect only after a blast. A repeated call finds the state already Dead and returns, so
// the save entry and the event are not repeated.
void AMushroom::Dead()
{
    if (CurrentState != MushRoomState::AfterExplode)
    {
        return;
    }
    SetState(MushRoomState::Dead);
    ExplodeCollider->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    // Without an id nothing is saved, as mushrooms with the None name could not be told apart.
    if (bIsSaved && !UniqueId.IsNone())
    {
        if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
        {
            GameInstance->GetCurrentLevelProgressionSaveData().ObjectID.AddUnique(UniqueId);
        }
    }
    OnMushroomDeadEvent();
}

// A mushroom whose death is in the save data stays dead; others go back to Idle whatever state
// they were in, even in the middle of a warning phase. Without a game instance no death is known,
// so the result is Idle.
void AMushroom::OnPlayerRespawn()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    const bool bSavedDead = bIsSaved && !UniqueId.IsNone() && GameInstance &&
                            GameInstance->GetCurrentLevelProgressionSaveData().ObjectID.Contains(UniqueId);
    SetState(bSavedDead ? MushRoomState::Dead : MushRoomState::Idle);
    // Also sent when the mushroom comes back as Dead, so handlers must look at the state.
    OnMushroomRespawnEvent();
}

// This and the three events below are dispatched by name, so the text must match the event's name
// in script exactly.
void AMushroom::OnMushroomStartExplodeEvent()
{
    DispatchScriptEvent(this, TEXT("OnMushroomStartExplodeEvent"));
}

void AMushroom::OnMushroomExplodeEvent()
{
    DispatchScriptEvent(this, TEXT("OnMushroomExplodeEvent"));
}

void AMushroom::OnMushroomDeadEvent()
{
    DispatchScriptEvent(this, TEXT("OnMushroomDeadEvent"));
}

void AMushroom::OnMushroomRespawnEvent()
{
    DispatchScriptEvent(this, TEXT("OnMushroomRespawnEvent"));
}
