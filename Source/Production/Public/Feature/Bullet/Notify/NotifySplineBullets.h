// The montage notifies that drive a character's bullet spline managers: spawn bullets onto a
// spline (UNotifySpawnBulletAndAttachToSpline), launch some or all of them
// (UNotifyActivateBulletOnSpline, UNotifyBulletSurroundAttackFromSpline, on the owner's or the
// attacking target's manager), send them over to the target's spline
// (UNotifySendBulletsFromSplineToTargetsSpline) and discard them (UNotifyDiscardBulletsFromSpline).
//
// Rules a caller must know:
// - A notify object is shared by every mesh playing its montage: each firing looks its manager up
//   for its own owner; the spawning notify's SpawnedBullets holds the latest firing's bullets.
// - Launching and activating never create a manager; spawning and sending create the owner's (and
//   the target's) on demand.
// - A bullet a full manager (or an unknown spline name) refuses goes back to its pool at once.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/Bullet/BulletSplineManager.h"
#include "Feature/Bullet/Notify/NotifyBulletAttackCustomShape.h"
#include "Feature/Projectile/NotifyBullet.h"
#include "Templates/SubclassOf.h"

class UCurveFloat;

class PRODUCTION_API UNotifyActivateBulletOnSpline : public UAnimNotify
{
    DECLARE_CLASS(UNotifyActivateBulletOnSpline, UAnimNotify)
public:
    FName NotifyName;
    bool bActivateOwnerBulletSpline = false;
    TSubclassOf<ABulletSplineManager> TargetBulletSpline;
    bool bActivateAllBullet = false;
    int32 AttackBulletAmount = 1;
    float DelayBetweenBullet = 1.0f;
    BulletOverrideParameter BulletParameter;

    FString GetNotifyName() const override;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

class PRODUCTION_API UNotifySpawnBulletAndAttachToSpline : public UNotifyBullet
{
    DECLARE_CLASS(UNotifySpawnBulletAndAttachToSpline, UNotifyBullet)
public:
    FName SplineName;
    float PlayRate = 0.0f;
    float Offset = 0.0f;
    TSubclassOf<ABulletSplineManager> SplineManagerClass;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
    // Room left on the firing owner's manager, else every record.
    int32 GetBulletSpawnCount() const override;
    void SetupBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context) override;

private:
    // The manager of the owner being served, only while its firing runs.
    TWeakObjectPtr<ABulletSplineManager> SplineManager;
    // Bullets of the running firing that no spline took.
    TArray<TWeakObjectPtr<ABulletActorBase>> RefusedBullets;
};

class PRODUCTION_API UNotifySendBulletsFromSplineToTargetsSpline : public UAnimNotify
{
    DECLARE_CLASS(UNotifySendBulletsFromSplineToTargetsSpline, UAnimNotify)
public:
    FName TargetSplineName;
    float Delay = 0.0f;
    float SpeedTransition = 1000.0f;
    UCurveFloat* DynamicSpeedCurve = nullptr;
    float PlayRate = 0.5f;
    TSubclassOf<ABulletSplineManager> OwnerBulletSplineManager;
    TSubclassOf<ABulletSplineManager> TargetBulletSplineManager;

    // The owner's attacking target when it is a character.
    AActor* GetTargetActor(AActor* DamageOwner) const;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

class PRODUCTION_API UNotifyDiscardBulletsFromSpline : public UAnimNotify
{
    DECLARE_CLASS(UNotifyDiscardBulletsFromSpline, UAnimNotify)
public:
    bool bIsDiscardAllBullets = true;
    bool bReturnToPullInstantly = false;
    int32 DiscardAmount = 1;
    TSubclassOf<ABulletSplineManager> SplineManagerClass;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

class PRODUCTION_API UNotifyBulletSurroundAttackFromSpline : public UNotifyBulletAttackCollisionBase
{
    DECLARE_CLASS(UNotifyBulletSurroundAttackFromSpline, UNotifyBulletAttackCollisionBase)
public:
    int32 AttackBulletAmount = 1;
    float DelayBetweenBullet = 1.0f;
    // Handed to the launch as the record's DelayAfterHit without its override flag: no effect.
    float DelayAfterFinish = 1.0f;
    // Exposed to content; the notify hook does not read them.
    float MaxSpeed = 1.0f;
    bool bIsOverrideSpeed = false;
    float Speed = 1.0f;
    bool bIsMoveToLocationHorizontally = false;
    bool bOverrideDamage = false;
    DamageCalculation Damage;
    bool bMultipleDamage = false;
    float DamagedCoolDown = 1.0f;
    TSubclassOf<ABulletSplineManager> TargetBulletSplineManager;

    FString GetNotifyName() const override;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
