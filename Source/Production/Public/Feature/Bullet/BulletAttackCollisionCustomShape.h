// ABulletAttackCollisionCustomShape: a damage collision whose shape is a static mesh (RootShape, the
// root and the damage volume). Once activated it lives by its TravelMode: for Duration seconds after
// DelayDuration (Duration 0: until ended from outside; negative: ends at once), along TravelDistance
// at TravelSpeed distances per second, or whichever ends first. Its collision switches on after
// DelayDuration. Each actor is hit at most once per use; the attacker never. With
// bAttackOnlyOneTarget only the first hit deals damage; with bForcePlayMontageOnHit the attacker is
// made to play a montage (chosen by the hit character's type) at the first damaging hit.
//
// Rules a caller must know:
// - A use ends exactly once (DeactiveBullet): back to the pool when it came from one, else
//   destroyed. With a positive DelayBeforeReturnToPool an ended collision is held with its collision
//   off for that long first.
// - UseCount grows by one at each activation, so a holder of a weak reference can tell whether the
//   collision is still in the use it placed.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Feature/Bullet/BulletAttackCollisionBase.h"
#include "Feature/GameCore/FilterInterface.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "GameplayTagContainer.h"

class ACharacterPlayerBase;
class UAnimMontage;
class UStaticMeshComponent;

struct DamageProperty;
struct DamageResult;

enum class ECustomShapeBulletMode : uint8
{
    Duration = 0,
    Distance = 1,
    Both = 2,
};
DECLARE_ENUM(ECustomShapeBulletMode)

struct PRODUCTION_API ForcePlayMontageOnHitOverride
{
    DECLARE_STRUCT(ForcePlayMontageOnHitOverride)
    // Character-type tags of the hit character.
    FGameplayTagContainer HitTags;
    UAnimMontage* Montage = nullptr;
};

// Filters (IFilterInterface) others put on it are kept as on characters.
class PRODUCTION_API ABulletAttackCollisionCustomShape : public ABulletAttackCollisionBase, public IFilterInterface
{
    DECLARE_CLASS(ABulletAttackCollisionCustomShape, ABulletAttackCollisionBase)
public:
    ABulletAttackCollisionCustomShape();

    static const FName RootShapeProfile;

    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    TArray<TWeakObjectPtr<AActor>> HitActors;
    TArray<ECollisionChannel> CollisionChannels;
    float Duration = 0.0f;
    float DelayDuration = 0.0f;
    float DelayBeforeReturnToPool = 0.0f;
    bool bDespawnOnAnimationEnd = false;
    UStaticMeshComponent* RootShape = nullptr;
    bool bForcePlayMontageOnHit = false;
    UAnimMontage* DefaultForcePlayMontageOnHitMontage = nullptr;
    TArray<ForcePlayMontageOnHitOverride> ForcePlayMontageOnHitOverrides;

    TWeakObjectPtr<UObject> SourceAnimation;
    ECustomShapeBulletMode TravelMode = ECustomShapeBulletMode::Duration;
    bool bDrawDebugImpactPoint = false;
    float TravelDistance = 0.0f;
    bool bAttachedToOwner = false;
    bool bSpawnedFromPool = false;
    bool bAttackOnlyOneTarget = false;
    bool bHasDamaged = false;
    bool bMontageForced = false;
    bool bCollisionActivated = false;
    float TravelProgress = 0.0f;
    float ElapsedTime = 0.0f;
    bool bDeactivated = false;
    float ReturnDelayElapsed = 0.0f;
    bool bAnimationCancelable = false;
    bool bPlayerStateChanged = false;

    void ActiveBullet() override;
    void DeactiveBullet() override;
    void UpdateCollision(float DeltaSeconds) override;
    void HandleBeginOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp, const FHitResult& SweepResult,
                            bool bFromSweep) override;
    // Speeds at or below 0 stop the travel.
    void SetBulletTravelSpeed(float InSpeed) { TravelSpeed = InSpeed > 0.0f ? InSpeed : 0.0f; }

    void OnHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
               FVector NormalImpulse, const FHitResult& Hit);
    void OnPlayerGetHit(const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result);
    void OnPlayerStateTypeChangedEvent(EFSMPlayerStateType CurrentType, EFSMPlayerStateType PrevType);

    // Whether Actor (or the actor it redirects to) may be hit now; a yes records it in HitActors.
    bool CanHitActor(AActor* Actor);
    void ApplyCollisionDamage(const FHitResult& HitResult);
    // The preset of the attacker for DamageTag, else the own record; AttackTags appended.
    ::DamageCalculation GetDamageCalculationToApply() const;
    void ForceMontageOnHit(const FHitResult& HitResult);

    // Activations so far; see the rules above.
    int32 GetUseCount() const { return UseCount; }
    // Active and not yet ended in this use.
    bool IsInUse() const { return bActive && !bDeactivated; }

    // ---- Content events (no native body) -------------------------------------------------------
    void OnBulletActivated();
    void OnCollisionActivated();
    void OnBulletDeactivated();
    void OnBulletDeactivateFromAnimationCancel();
    void OnBulletDeactivateFromPlayerTakeDamage();
    virtual void OnBulletActivated_Implementation() {}
    virtual void OnCollisionActivated_Implementation() {}
    virtual void OnBulletDeactivated_Implementation() {}
    virtual void OnBulletDeactivateFromAnimationCancel_Implementation() {}
    virtual void OnBulletDeactivateFromPlayerTakeDamage_Implementation() {}

    void BeginPlay() override;
    void EVENT_OnPoolBeginPlay_Implementation() override;
    void EVENT_OnPoolEndPlay_Implementation() override;

private:
    void BindHitHandlers();
    void MoveAlongTravel();
    void OnPlayerAnimationCancel(bool bCancelable);
    void UnbindPlayer(bool bStateHandler, bool bAnimationCancel, bool bGetHit);

    FDelegateHandle AnimationCancelHandle;
    FDelegateHandle GetHitHandle;
    int32 UseCount = 0;
    // Ended by time or travel and waiting out DelayBeforeReturnToPool.
    bool bHeldInactive = false;
};
