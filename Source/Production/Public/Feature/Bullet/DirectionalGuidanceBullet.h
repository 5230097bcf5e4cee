// ADirectionalGuidanceBullet: a pooled projectile placed every tick on a path from a start point to
// an end point within TravelingTime, its progress and its side and height offsets read from a
// vector curve (X progress, Y side offset in metres, Z height in metres) and its rotation blended
// by a second one (X roll, Y pitch, Z yaw). Its damage switches on at EnableDamageTime; it deals
// DamageCalculation through GuidanceOwner's attack-trace hit handler. The montage notify that
// sends it computes the legs (UNotifyDirectionalGuidanceBullet).
//
// ADirectionalExpandEndHitGuidanceBullet grows its damage collision at the end of the path for
// ExpandingTime, waits PreRestoreSizeDuration, then restores it; a reset of the combat room it was
// drawn in sends it back to its pool.
//
// Rules a caller must know:
// - StartGuidance switches the collision off; without both curves the bullet stays where it is.
// - Every new contact damages (there is no list of targets struck), and no outcome stops it.
// - It never hits itself, other guided bullets, its guidance owner or dead characters, nor
//   anything while it has no guidance owner. bCheckTeam is kept but not read by the hit test.
#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "PooledActor.h"
#include "UObject/WeakObjectPtr.h"

class ACombatRoom;
class UCurveVector;
class UPrimitiveComponent;
class USphereComponent;

class PRODUCTION_API ADirectionalGuidanceBullet : public APooledActor
{
    DECLARE_CLASS(ADirectionalGuidanceBullet, APooledActor)
public:
    ADirectionalGuidanceBullet();

    // The root and the damage sphere.
    USphereComponent* RootBullet = nullptr;
    ::DamageCalculation DamageCalculation;

    // The caster: damage is dealt through it and it is never hit.
    TWeakObjectPtr<AActor> GuidanceOwner;
    bool bCheckTeam = false;

    // ---- Overridable ----------------------------------------------------------------------------
    USphereComponent* GetDamageSphereCollision() const;
    virtual USphereComponent* GetDamageSphereCollision_Implementation() const { return RootBullet; }
    // The root component when it is a primitive component.
    UPrimitiveComponent* GetDamageCollision() const;
    virtual UPrimitiveComponent* GetDamageCollision_Implementation() const;
    virtual void StartGuidance(const FVector& StartLocation, const FVector& EndLocation,
                               const FRotator& StartRotation, const FRotator& EndRotation,
                               float InTravelingTime, float InEnableDamageTime,
                               UCurveVector* InDirectionalCurve, UCurveVector* InRotationCurve,
                               bool bInReturnToPoolOnFinish, bool bInExpandOnFinish,
                               bool bInUseExpandRadiusOverride, float InExpandRadiusOverride);
    virtual void FinishedGuidance();

    // ---- Hits -----------------------------------------------------------------------------------
    void OnComponentHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                        FVector NormalImpulse, const FHitResult& Hit);
    void OnComponentBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                 UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                 const FHitResult& SweepResult);
    void OnTargetTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                            const DamageResult& Result);
    void SetDamageCalculation(const ::DamageCalculation& InDamageCalculation);

    // ---- Content events (no native body) -------------------------------------------------------
    void OnBulletActiveEvent();
    void OnActivateDamageEvent();
    void OnBulletHit(AActor* HitActor, const FHitResult& HitResult);
    void OnEventObstacleHit(const FHitResult& HitResult);
    void OnEventTargetTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                 const DamageResult& Result);
    void OnFinishedGuidanceEvent();
    virtual void OnBulletActiveEvent_Implementation() {}
    virtual void OnActivateDamageEvent_Implementation() {}
    virtual void OnBulletHit_Implementation(AActor* HitActor, const FHitResult& HitResult)
    {
        (void)HitActor;
        (void)HitResult;
    }
    virtual void OnEventObstacleHit_Implementation(const FHitResult& HitResult) { (void)HitResult; }
    virtual void OnEventTargetTakeDamage_Implementation(const FHitResult& HitResult,
                                                        const DamageProperty& Damage,
                                                        const DamageResult& Result)
    {
        (void)HitResult;
        (void)Damage;
        (void)Result;
    }
    virtual void OnFinishedGuidanceEvent_Implementation() {}

    // ---- State ----------------------------------------------------------------------------------
    bool IsGuidanceActive() const { return bGuidanceActive; }
    bool IsDamageEnabled() const { return bDamageEnabled; }
    float GetElapsedTime() const { return ElapsedTime; }
    const FRotator& GetPathFrame() const { return PathFrame; }
    const FVector& GetPathStartLocation() const { return PathStartLocation; }
    const FVector& GetPathEndLocation() const { return PathEndLocation; }
    const FRotator& GetPathEndRotation() const { return PathEndRotation; }
    float GetTravelingTime() const { return TravelingTime; }
    AActor* GetLastHitActor() const { return LastHitActor.Get(); }

    void Tick(float DeltaSeconds) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void EVENT_OnPoolBeginPlay_Implementation() override;
    void EVENT_OnPoolEndPlay_Implementation() override;

protected:
    // Back to the pool with the life span cleared.
    void ReturnToPoolNow();
    bool bReturnToPoolOnFinish = false;
    bool bExpandOnFinish = false;
    bool bUseExpandRadiusOverride = false;
    float ExpandRadiusOverride = 0.0f;

private:
    ADirectionalGuidanceBullet(const FObjectInitializer& ObjectInitializer, int32);
    void HandleHit(AActor* OtherActor, UPrimitiveComponent* OtherComp, const FHitResult& Hit, bool bBlocking);
    bool ApplyGuidanceDamage(bool bBlocking);
    void UnbindTargetTakeDamage(AActor* Target);

    bool bGuidanceActive = false;
    TWeakObjectPtr<AActor> LastHitActor;
    TWeakObjectPtr<UPrimitiveComponent> LastHitComponent;
    FHitResult LastHitResult;
    FVector PathStartLocation = FVector::ZeroVector;
    FRotator PathStartRotation = FRotator::ZeroRotator;
    FVector PathEndLocation = FVector::ZeroVector;
    FRotator PathEndRotation = FRotator::ZeroRotator;
    FRotator PathFrame = FRotator::ZeroRotator;
    float TravelingTime = 0.0f;
    float ElapsedTime = 0.0f;
    float EnableDamageTime = 0.0f;
    bool bDamageEnabled = false;
    TWeakObjectPtr<UCurveVector> DirectionalCurve;
    TWeakObjectPtr<UCurveVector> RotationCurve;
};

class PRODUCTION_API ADirectionalExpandEndHitGuidanceBullet : public ADirectionalGuidanceBullet
{
    DECLARE_CLASS(ADirectionalExpandEndHitGuidanceBullet, ADirectionalGuidanceBullet)
public:
    float ExpandingTime = 1.0f;
    bool bEndLocation = false;
    FVector EndLocation = FVector::ZeroVector;
    bool bEndRotation = false;
    FRotator EndRotation = FRotator::ZeroRotator;
    bool bEndScale = false;
    FVector EndScale = FVector::ZeroVector;
    bool bEndRadius = false;
    float EndRadius = 100.0f;
    float PreRestoreSizeDuration = 0.0f;

    void FinishedGuidance() override;
    void OnCombatRoomReset();
    void OnExpandingEvent();
    virtual void OnExpandingEvent_Implementation() {}

    bool IsExpanding() const { return bExpanding; }
    bool IsRestorePending() const { return bRestorePending; }
    float GetRestRadius() const { return RestRadius; }
    ACombatRoom* GetBoundCombatRoom() const;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    void EVENT_OnPoolBeginPlay_Implementation() override;
    void EVENT_OnPoolEndPlay_Implementation() override;

private:
    void UnbindCombatRoom();

    FTransform CollisionStartTransform = FTransform::Identity;
    float RestRadius = 0.0f;
    float ExpandElapsed = 0.0f;
    bool bExpanding = false;
    bool bRestorePending = false;
    // The room whose reset was bound at pool begin: the one to unbind from, wherever the player
    // has gone since.
    TWeakObjectPtr<ACombatRoom> BoundCombatRoom;
};
