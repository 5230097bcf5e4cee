// AInteractableMobileActor: a prop the player sets flying (a barrel, a rolling log). Using it plays
// the player's use animation and aims it: along the direction from the player to the prop, or at
// the nearest visible damageable target in a narrow cone ahead. The use animation's strike (a hit
// carrying ActiveMobileGameplayTag) launches it; in flight its damage capsule hits each damageable
// actor once, as if the player had struck it. After a hit it is destroyed (exploding when it
// carries a UExplosionDamageComponent) and goes back to its pool; one that may survive misses comes
// to rest and can be used again.
//
// Rules a caller must know:
// - A use within DelayReEnableInteract of the previous one does nothing; HitActors empties at
//   each use.
// - Hits while it flies or is about to go are ignored; a hit carrying ReboundAttackGameplayTag
//   destroys it; any other hit takes hit points, and the last one destroys it.
// - With an explosion component, a hit on a character arms the DelayAfterHit fuse instead of
//   dealing damage, damage that destroys it waits for the next frame, and the destruction explodes
//   with the damage record's PlayerDamage for the player.
// - Non-hostile characters and actors that are not damageable are never hit nor remembered.
// - Flat ground (a normal straight up) arms DelayAfterStop; any other blocking contact destroys it,
//   unless bIsDestroyWhenMissed is off (then it rests and resets).
// - Activate launches it along the stored direction and destroys it on the next frame.
// - OnAnyMobileEvent tells listeners (the event log) of every launch and every destruction.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/EngineTypes.h"
#include "Feature/Attackable/InteractableActorBase.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class APooledActor;
class UCapsuleComponent;
class UExplosionDamageComponent;
class UMobileActorDamageMapData;
class UPrimitiveComponent;
struct MobileActorDamage;

enum class EMobileEvent : uint8
{
    Launched,
    Destroyed,
};

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyMobileEvent, const class AInteractableMobileActor&, EMobileEvent);

class PRODUCTION_API AInteractableMobileActor : public AInteractableActorBase
{
    DECLARE_CLASS(AInteractableMobileActor, AInteractableActorBase)
public:
    AInteractableMobileActor();

    static FOnAnyMobileEvent& OnAnyMobileEvent();
    // The passive that RequirePassiveSkill asks for.
    static const TCHAR* RequiredPassiveName() { return TEXT("Passive_PSV_C_1_3"); }

    // ---- Components ---------------------------------------------------------------------------
    UCapsuleComponent* InteractCapsuleComponent = nullptr;
    UCapsuleComponent* DamageCapsuleComponent = nullptr;

    // ---- Rules --------------------------------------------------------------------------------
    FGameplayTag ActiveMobileGameplayTag;
    FGameplayTag ReboundAttackGameplayTag;
    TSubclassOf<APooledActor> DestructVFX;
    bool RequirePassiveSkill = false;
    bool bCanInteract = true;
    // Content data.
    bool bDestructOnWalkedThrough = false;
    bool bDestructOnRebound = true;
    bool bActiveOnDeath = false;
    bool bIsActive = false;
    ::DamageCalculation DamageCalculation;
    TArray<FName> AttackHitNames;
    TArray<ECollisionChannel> CollisionChannels;
    float YAxisVelocity = 0.5f;
    float Speed = 1000.0f;
    float MaxSpeed = 1000.0f;
    float DelayAfterStop = 0.0f;
    float DelayAfterHit = 0.0f;
    bool bIsDestroyWhenMissed = true;
    float DelayReEnableInteract = 1.0f;
    TArray<ECollisionChannel> SoftLockObjectQueries;
    TArray<ECollisionChannel> ObstacleLineTraceQuery;
    float SoftLockDistance = 1200.0f;
    float SoftLockDegree = 30.0f;
    // The targets hit during this launch.
    TArray<TWeakObjectPtr<AActor>> HitActors;
    UMobileActorDamageMapData* DamageMap = nullptr;
    FGameplayTag DamageTag;

    // ---- Operations ---------------------------------------------------------------------------
    // Sends it off along the stored direction at once and destroys it on the next frame.
    void Activate();
    void OnActiveMobile();
    void OnDamageCapsuleOverlapBegin(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                     UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                     const FHitResult& SweepResult);
    void OnMeshHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                   FVector NormalImpulse, const FHitResult& Hit);
    // Destroys it: effect, explosion, back to the pool.
    void OnDestruct();
    void ResetMobile();
    // Recently rendered, lockable, damageable, living and unobstructed actors within SoftLockDistance.
    TArray<AActor*> FindSoftLockCandidates() const;
    // Of Candidates, the nearest inside the cone around Forward (a later one wins a tie), or null.
    AActor* SelectSoftLockTarget(const TArray<AActor*>& Candidates, const FVector& Forward) const;
    // Hands the hit on Target to the player as its own, then arms DelayAfterHit.
    void ApplyMobileDamage(AActor* Target);
    // The damage-map entry for DamageTag with its attack damage as the override, else DamageCalculation
    // (and no damage to the player).
    MobileActorDamage GetMobileDamage() const;

    // ---- Content events -----------------------------------------------------------------------
    void OnActiveMobileEvent();
    void OnDestructEvent();

    // ---- State --------------------------------------------------------------------------------
    bool IsLaunched() const { return bLaunched; }
    bool IsDestructPending() const { return bDestructPending; }
    float GetFuse() const { return Fuse; }
    float GetInteractCooldown() const { return InteractCooldown; }
    const FVector& GetLaunchDirection() const { return LaunchDirection; }
    UExplosionDamageComponent* GetExplosion() const;

    // ---- Interfaces and actor hooks -------------------------------------------------------------
    bool CanInteract(AActor* Interactor, float ConeDegree) override;
    void OnBeginInteract(AActor* Interactor) override;
    void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage, const DamageResult& InDamageResult,
                         DamageResult& OutDamageResult) override;
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    void EVENT_OnPoolBeginPlay_Implementation() override;
    void EVENT_OnPoolEndPlay_Implementation() override;

private:
    // Destroys now, or on the next frame when it explodes (so the blast never runs inside a hit).
    void DestroyFromDamage();
    void ArmFuse(float Seconds);
    ACharacterPlayerBase* FirstPlayer() const;

    TWeakObjectPtr<ACharacterPlayerBase> Player;
    int32 MeshFrames = 0;
    bool bLaunched = false;
    bool bDestructPending = false;
    float Fuse = 0.0f;
    FVector LaunchDirection = FVector::ZeroVector;
    float InteractCooldown = -1.0f;
    bool bCollisionSaved = false;
    ECollisionEnabled::Type SavedDamageCollision = ECollisionEnabled::NoCollision;
    ECollisionEnabled::Type SavedInteractCollision = ECollisionEnabled::NoCollision;
};
