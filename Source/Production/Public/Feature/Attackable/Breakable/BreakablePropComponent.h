// UBreakablePropComponent: the rules of a prop that shatters (crates, jars). On a qualifying hit,
// collision or pawn contact it hides the intact mesh, turns the fracturing body loose (pieces made
// dynamic, crumbled step by step, pushed apart), plays the break sound and the owner's dormant
// effects, marks where the pieces land, and after a lifetime fades the debris out and destroys
// the owner. Nothing is saved: a reloaded level shows the prop intact.
//
// Rules a caller must know:
// - Begin play finds the two parts among the owner's primitives: FracturedComponentName, else the
//   first geometry collection; IntactComponentName, else the first static mesh; the intact part
//   stays empty when both answers are one component. With bBreakOnImpact the hit and
//   begin-overlap events of the intact part (the fractured one without it) are bound; without
//   it a geometry collection's own collision damage is switched off.
// - An attack breaks it only with bBreakOnDamage and, when RequiredDamageTags is not empty, one of
//   those tags (or a tag below one) among the hit's tags. A collision breaks it at MinImpactSpeed
//   or faster (the faster of the other body's velocity and impulse / mass while it simulates,
//   else the other actor's velocity); a pawn breaks it at any speed with bBreakOnAnyPawnContact.
// - A break happens once (bIsBroken never resets); OnBrokenNative broadcasts once.
// - Debris impact effects: at most MaxDebrisImpactEffects, each at least DebrisImpactSpacing from
//   the others, only from impacts at DebrisImpactMinSpeed or faster on ground (|normal Z| at
//   least DebrisImpactMinGroundNormalZ), never on pawns or the owner.
// - DebrisLifetime after the break the fade runs every 1/30 s from 1 to 0 on FadeParameterName
//   over FadeDuration (at once when it is 0 or less); at the end the owner is destroyed.
// - A missing part stops only its own step, with a log line naming the owner.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class UPrimitiveComponent;
class USoundBase;
class UNiagaraSystem;
struct FChaosPhysicsCollisionInfo;
struct DamageProperty;

DECLARE_MULTICAST_DELEGATE(FOnBreakablePropBroken);

class PRODUCTION_API UBreakablePropComponent : public UActorComponent
{
    DECLARE_CLASS(UBreakablePropComponent, UActorComponent)
public:
    UBreakablePropComponent();

    // ---- Parts ----------------------------------------------------------------------------------
    FName IntactComponentName = FName(TEXT("StaticMesh"));
    FName FracturedComponentName = FName(TEXT("Mesh"));

    // ---- What breaks it -------------------------------------------------------------------------
    bool bBreakOnDamage = true;
    FGameplayTagContainer RequiredDamageTags;
    bool bBreakOnImpact = true;
    float MinImpactSpeed = 900.0f;
    bool bBreakOnAnyPawnContact = false;
    DamageCalculation CharacterHitDamageCalculation;

    // ---- The pieces -----------------------------------------------------------------------------
    float RadialImpulseStrength = 300.0f;
    float RadialImpulseRadius = 400.0f;
    float DirectionalImpulseStrength = 250.0f;
    int32 CrumbleLevels = 3;
    ECollisionChannel DebrisObjectType = ECC_GameTraceChannel18;
    USoundBase* BreakSound = nullptr;
    bool bActivateDormantEffects = true;
    UNiagaraSystem* DebrisImpactEffect = nullptr;
    float DebrisImpactMinSpeed = 250.0f;
    float DebrisImpactMinGroundNormalZ = 0.7f;
    int32 MaxDebrisImpactEffects = 5;
    float DebrisImpactSpacing = 80.0f;
    float DebrisLifetime = 2.0f;
    float FadeDuration = 1.0f;
    FName FadeParameterName = FName(TEXT("Opacity"));

    // ---- State ----------------------------------------------------------------------------------
    TWeakObjectPtr<UPrimitiveComponent> IntactComponent;
    TWeakObjectPtr<UPrimitiveComponent> FracturedComponent;
    FOnBreakablePropBroken OnBrokenNative;
    TArray<FVector> DebrisImpactLocations;
    FTimerHandle DebrisLifetimeTimer;
    int32 RemainingCrumbleLevels = 0;
    double FadeStartTime = 0.0;
    bool bIsBroken = false;

    bool IsBroken() const { return bIsBroken; }

    // ---- Breaking -------------------------------------------------------------------------------
    // An attack: true when it broke the prop (see the rules above).
    bool TryBreakFromDamage(const FHitResult& Hit, const DamageProperty& Damage);
    // A collision or overlap with Other.
    void HandleImpact(AActor* Other, UPrimitiveComponent* OtherComp, const FHitResult& Hit,
                      const FVector& NormalImpulse);
    // Breaks the prop at Location, the pieces pushed along Direction (zero: only apart).
    void BreakApart(const FVector& Location, const FVector& Direction);

    // ---- Engine events --------------------------------------------------------------------------
    void HandleComponentHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                            FVector NormalImpulse, const FHitResult& Hit);
    void HandleComponentBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                     UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                     const FHitResult& SweepResult);
    void HandleDebrisHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                         FVector NormalImpulse, const FHitResult& Hit);
    void HandleDebrisChaosCollision(const FChaosPhysicsCollisionInfo& CollisionInfo);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    void ResolveComponents();
    void Fracture(const FVector& Location, const FVector& Direction);
    void CrumbleStep();
    void ActivateDormantEffects();
    void NotifyCharacter(AActor* Actor, const FHitResult& Hit);
    // Spawns an impact effect at Location when the rules above allow one.
    void TrySpawnDebrisImpactEffect(const FVector& Location, const FVector& Normal, float Speed,
                                    const UPrimitiveComponent* OtherComp);
    void StartFade();
    void FadeStep();
};
