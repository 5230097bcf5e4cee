// ABulletSplineManager: the actor, attached to a character, whose named spline components (children
// of SplineRoot) carry bullets around that character before they are launched. Each riding bullet
// has a container (AttachingBulletContainer) that moves it along its spline; bullets sent over from
// another character's manager fly in a transfer container (TransferAttachingBulletContainer) to the
// start of their new spline and join it there.
//
// Rules a caller must know:
// - FindSplineManager answers the first actor attached directly to the target that is a spline
//   manager of the class; with bCreateIfNotFound it spawns one of that class and attaches it to the
//   character (AttachToCharacter). FindAllSplineManagers answers every spline manager attached
//   directly to the target, in attachment order.
// - The character's death, reset, a dead result of one of its hits, and the tag
//   "Developer.Attack.DiscardBulletsFromSpline" sent to an enemy discard every bullet (back to the
//   pool) and remove the manager.
// - Launching (DiscardBulletsInSplineAndActivateBulletInstantly) takes the first n containers, the
//   one at index n - 1 at once and each earlier one a step later, with the override record applied.
// - Once it has carried bullets, the manager removes itself when none ride or travel any more.
// - Attaching and transferring refuse a bullet once MaxBulletCount containers ride or travel.
// - A removed manager gives its bullets back to the pool first (their life span restarts).
// - A content class lists its splines in Splines; they ride under SplineRoot like splines attached
//   there by code.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class ABulletActorBase;
class ABulletSplineManager;
class ACharacterBase;
class UCurveFloat;
class USceneComponent;
class USplineComponent;
struct DamageResult;

enum class EBulletSplineAttachMode : uint8
{
    AttachToActor = 0,
    UpdateOnlyLocation = 1,
    UpdateLocationAndRotationYaw = 2,
};
DECLARE_ENUM(EBulletSplineAttachMode)

struct PRODUCTION_API AttachingBulletContainer
{
    DECLARE_STRUCT(AttachingBulletContainer)

    TWeakObjectPtr<USplineComponent> AttachingSplineComponent;
    TWeakObjectPtr<ABulletActorBase> BulletActor;
    // The bullet's homing target at launch.
    TWeakObjectPtr<AActor> TargetActor;
    // Spline lengths per second.
    float PlayRate = 0.0f;
    // Spacing along the spline, centimetres.
    float Offset = 0.0f;
    // Position along the spline, 0 to 1.
    float CurrentAlpha = 0.0f;
    // Seconds left before launch, once bStartActive.
    float DelayActivate = 0.0f;
    bool bStartActive = false;
};

struct PRODUCTION_API TransferAttachingBulletContainer
{
    DECLARE_STRUCT(TransferAttachingBulletContainer)

    AttachingBulletContainer BulletContainer;
    // cm/s.
    float SpeedTransition = 0.0f;
    // Seconds the bullet keeps riding its old spline.
    float DelayTransition = 0.0f;
    // Speed factor over the flight's time; 1 without a curve.
    UCurveFloat* TransferSpeedCurve = nullptr;
    float CurrentDelayTransition = 0.0f;
    float CurrentTime = 0.0f;
    float NewPlayRate = 0.0f;
    TWeakObjectPtr<USplineComponent> NewSplineComponent;
};

// What a launch may override on each bullet.
struct PRODUCTION_API BulletOverrideParameter
{
    DECLARE_STRUCT(BulletOverrideParameter)

    bool bOverrideDelayAfterHit = false;
    float DelayAfterHit = 1.0f;
    bool bIsOverrideSpeed = false;
    float Speed = 1000.0f;
    float MaxSpeed = 1000.0f;
    bool bOverrideDamage = false;
    DamageCalculation Damage;
    bool bOverrideLifeTime = false;
    float LifeTime = 4.0f;
    // Not reflected: the animation that launched the bullets.
    TWeakObjectPtr<UObject> SourceAnimation;
};

class PRODUCTION_API ABulletSplineManager : public AActor
{
    DECLARE_CLASS(ABulletSplineManager, AActor)
public:
    ABulletSplineManager();
    void PostInitProperties() override;

    static constexpr const TCHAR* DiscardTagName = TEXT("Developer.Attack.DiscardBulletsFromSpline");

    USceneComponent* SplineRoot = nullptr;
    // The splines a content class of the manager lists (each its own component, named as its
    // splines are asked for): every manager of the class gets its own copies under SplineRoot.
    TArray<USplineComponent*> Splines;
    TArray<AttachingBulletContainer> AttachingBulletContainers;
    TArray<TransferAttachingBulletContainer> TransferAttachingBulletContainers;
    // Distance (cm) at which a transferred bullet has arrived.
    float TransitionTolerance = 10.0f;
    EBulletSplineAttachMode AttachMode = EBulletSplineAttachMode::AttachToActor;
    // Riding bullets face their container's target.
    bool bRotateToTarget = false;
    int32 MaxBulletCount = 99;

    // ---- Finding and attaching ------------------------------------------------------------------
    static ABulletSplineManager* FindSplineManager(AActor* TargetActor,
                                                   TSubclassOf<ABulletSplineManager> SplineManagerClass,
                                                   bool bCreateIfNotFound);
    static TArray<ABulletSplineManager*> FindAllSplineManagers(const AActor* TargetActor);
    // Destroys every spline manager attached directly to TargetActor (a room's fight ended: the
    // bullets its enemies hung around the player go with them); nothing without an actor.
    static void ClearAllSplineManagers(const AActor* TargetActor);
    void AttachToCharacter(AActor* Character);
    ACharacterBase* GetAttachedCharacter() const;

    // ---- Containers ------------------------------------------------------------------------------
    int32 GetAttachingBulletContainerCount() const { return AttachingBulletContainers.Num(); }
    bool HasAttachingBulletContainer() const { return !AttachingBulletContainers.IsEmpty(); }
    void GetAttachingBulletContainer(int32 Index, AttachingBulletContainer& OutSplineBullet,
                                     bool& bOutIsSuccessful) const;
    // Riding plus travelling containers.
    int32 GetHeldContainerCount() const
    {
        return AttachingBulletContainers.Num() + TransferAttachingBulletContainers.Num();
    }
    // The first child of SplineRoot that is a spline component named Name (any case), or null.
    USplineComponent* GetSplineByName(FName Name) const;
    // False when refused (no such spline, no bullet, the manager full).
    bool AttachBulletToSpline(FName SplineName, float PlayRate, float Offset, ABulletActorBase* Bullet,
                              AActor* Target);
    // Takes Source's container at Index into a transfer toward this manager's spline SplineName.
    bool TransferBulletToSpline(FName SplineName, int32 Index, ABulletSplineManager* Source,
                                float SpeedTransition, float Delay, UCurveFloat* SpeedCurve, float PlayRate);
    virtual void AttachTransferredBullet(const TransferAttachingBulletContainer& Transfer);
    // Removes the container at Index (null outside the array); with bReturnToPool the bullet's life
    // span starts again.
    ABulletActorBase* DetachBulletAt(int32 Index, bool bReturnToPool);
    void DiscardAllBulletsInSpline(bool bReturnToPool);
    void DiscardBulletsInSplineAndActivateBulletInstantly(int32 ActivateNumber,
                                                          float DelayRemoveBulletFromSpline,
                                                          const BulletOverrideParameter& Parameter);

    // ---- Character events ------------------------------------------------------------------------
    void OnCharacterDead(ACharacterBase* Character, bool bHit);
    void OnResetCharacter();
    void OnReceiveAttackGameplayTag(FGameplayTag GamePlayTagReceiveAttackEvent);
    void OnCharacterDamageResult(const DamageResult& Result);

    void Tick(float DeltaSeconds) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    void UpdateSplineBullet(AttachingBulletContainer& Container, float DeltaSeconds) const;
    void UpdateTransfers(float DeltaSeconds);
    void UnbindCharacter();
    void DestroyManager();

    TWeakObjectPtr<ACharacterBase> AttachedCharacter;
    FDelegateHandle ResetHandle;
    double LastOwnerYaw = 0.0;
    // Set once a container joined: only then does an empty manager remove itself.
    bool bHeldBullets = false;
    bool bDestroying = false;
};
