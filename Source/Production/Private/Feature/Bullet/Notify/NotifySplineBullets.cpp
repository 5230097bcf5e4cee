/*
 * Animation notifies that work on bullets held by spline managers: they fill a manager, move its
 * bullets to the attacking target's manager, launch them or discard them. Each starts from the
 * mesh's owner and looks up a manager on that owner or on its attacking target; except for the
 * spawning notify, they do nothing when none is found. Launches carry a BulletOverrideParameter
 * that names the source montage. The spawning notify keeps its manager and refused bullets in
 * members that are filled and cleared within one Notify call.
 */
#include "Feature/Bullet/Notify/NotifySplineBullets.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveFloat.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Bullet/BulletLog.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Projectile/NotifyMontage.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyActivateBulletOnSpline, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, NotifyName, Edit);
    REFLECT_PROPERTY(Class, bActivateOwnerBulletSpline, Edit);
    REFLECT_PROPERTY(Class, TargetBulletSpline, Edit);
    REFLECT_PROPERTY(Class, bActivateAllBullet, Edit);
    REFLECT_PROPERTY(Class, AttackBulletAmount, Edit);
    REFLECT_PROPERTY(Class, DelayBetweenBullet, Edit);
    REFLECT_PROPERTY(Class, BulletParameter, Edit);
}

IMPLEMENT_CLASS(UNotifySpawnBulletAndAttachToSpline, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SplineName, Edit);
    REFLECT_PROPERTY(Class, PlayRate, Edit);
    REFLECT_PROPERTY(Class, Offset, Edit);
    REFLECT_PROPERTY(Class, SplineManagerClass, Edit);
}

IMPLEMENT_CLASS(UNotifySendBulletsFromSplineToTargetsSpline, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, TargetSplineName, Edit);
    REFLECT_PROPERTY(Class, Delay, Edit);
    REFLECT_PROPERTY(Class, SpeedTransition, Edit);
    REFLECT_PROPERTY(Class, DynamicSpeedCurve, Edit);
    REFLECT_PROPERTY(Class, PlayRate, Edit);
    REFLECT_PROPERTY(Class, OwnerBulletSplineManager, Edit);
    REFLECT_PROPERTY(Class, TargetBulletSplineManager, Edit);
    REFLECT_FUNCTION(Class, GetTargetActor, {"DamageOwner"}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UNotifyDiscardBulletsFromSpline, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsDiscardAllBullets, Edit);
    REFLECT_PROPERTY(Class, bReturnToPullInstantly, Edit);
    REFLECT_PROPERTY(Class, DiscardAmount, Edit);
    REFLECT_PROPERTY(Class, SplineManagerClass, Edit);
}

IMPLEMENT_CLASS(UNotifyBulletSurroundAttackFromSpline, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AttackBulletAmount, Edit);
    REFLECT_PROPERTY(Class, DelayBetweenBullet, Edit);
    REFLECT_PROPERTY(Class, DelayAfterFinish, Edit);
    REFLECT_PROPERTY(Class, MaxSpeed, Edit);
    REFLECT_PROPERTY(Class, bIsOverrideSpeed, Edit);
    REFLECT_PROPERTY(Class, Speed, Edit);
    REFLECT_PROPERTY(Class, bIsMoveToLocationHorizontally, Edit);
    REFLECT_PROPERTY(Class, bOverrideDamage, Edit);
    REFLECT_PROPERTY(Class, Damage, Edit);
    REFLECT_PROPERTY(Class, bMultipleDamage, Edit);
    REFLECT_PROPERTY(Class, DamagedCoolDown, Edit);
    REFLECT_PROPERTY(Class, TargetBulletSplineManager, Edit);
}

namespace
{
// Null and non-character actors both give null, since Cast passes null through, so callers need to
// test only the result.
AActor* AttackingTargetOf(const AActor* Actor)
{
    const ACharacterBase* Character = Cast<ACharacterBase>(Actor);
    return Character ? Character->GetAttackingTarget() : nullptr;
}

// Starts from a default BulletOverrideParameter and sets only the montage. The surround attack
// adds its delay to the returned record.
BulletOverrideParameter LaunchRecord(USkeletalMeshComponent* Mesh, UAnimSequenceBase* Animation,
                                     const FAnimNotifyEventReference& EventReference)
{
    BulletOverrideParameter Record;
    Record.SourceAnimation = GetNotifyMontage(Mesh, Animation, EventReference);
    return Record;
}
} // namespace

// ---- Activate -----------------------------------------------------------------------------------

FString UNotifyActivateBulletOnSpline::GetNotifyName() const
{
    // A name set on the notify wins; None falls back to the fixed label.
    return NotifyName.IsNone() ? FString(TEXT("Activate Bullet On Spline")) : NotifyName.ToString();
}

void UNotifyActivateBulletOnSpline::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                           const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    if (!Owner || !Owner->GetWorld())
    {
        return;
    }
    ABulletSplineManager* Manager = nullptr;
    if (bActivateOwnerBulletSpline)
    {
        // An owner can have several managers. This mode takes the first one whatever its class,
        // and TargetBulletSpline plays no part in it.
        const TArray<ABulletSplineManager*> All = ABulletSplineManager::FindAllSplineManagers(Owner);
        Manager = All.IsEmpty() ? nullptr : All[0];
    }
    else if (AActor* Target = Cast<ACharacterBase>(Owner) ? AttackingTargetOf(Owner) : nullptr)
    {
        // Reached only when the owner is a character with an attacking target. Otherwise Manager
        // stays null and the check below ends the notify.
        Manager = ABulletSplineManager::FindSplineManager(Target, TargetBulletSpline, false);
    }
    if (!Manager)
    {
        return;
    }
    // With bActivateAllBullet set and 7 containers attached, Count is 7 and AttackBulletAmount is
    // ignored. Otherwise AttackBulletAmount is passed on unchanged, even if the manager holds
    // fewer.
    const int32 Count = bActivateAllBullet ? Manager->GetAttachingBulletContainerCount() : AttackBulletAmount;
    // Works on a copy, so writing the montage does not change the edited BulletParameter that
    // later runs start from.
    BulletOverrideParameter Record = BulletParameter;
    Record.SourceAnimation = GetNotifyMontage(MeshComp, Animation, EventReference);
    Manager->DiscardBulletsInSplineAndActivateBulletInstantly(Count, DelayBetweenBullet, Record);
}

// ---- Spawn and attach ---------------------------------------------------------------------------

void UNotifySpawnBulletAndAttachToSpline::Notify(USkeletalMeshComponent* MeshComp,
                                                 UAnimSequenceBase* Animation,
                                                 const FAnimNotifyEventReference& EventReference)
{
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    // Cleared before the lookup, so an owner that is not a character runs without a manager rather
    // than with one from an earlier run.
    SplineManager.Reset();
    if (Cast<ACharacterBase>(Owner))
    {
        SplineManager = ABulletSplineManager::FindSplineManager(Owner, SplineManagerClass, true);
    }
    SpawnedBullets.Empty();
    RefusedBullets.Empty();
    // The manager has to be set and the lists emptied before this call, because
    // GetBulletSpawnCount and SetupBullet read SplineManager, and SetupBullet adds to
    // RefusedBullets.
    SpawnBullets(MeshComp, GetNotifyMontage(MeshComp, Animation, EventReference));
    // A manual bullet no spline took would wait for a launch that never comes.
    for (const TWeakObjectPtr<ABulletActorBase>& Refused : RefusedBullets)
    {
        if (ABulletActorBase* Bullet = Refused.Get())
        {
            Bullet->RestartLifeSpan();
        }
    }
    RefusedBullets.Empty();
    // Outside Notify there is no manager, and GetBulletSpawnCount then counts the configured
    // classes.
    SplineManager.Reset();
}

// Fills the manager up to its limit. With MaxBulletCount 6 and 4 containers held, it asks for 2
// bullets; with 8 held, the difference is -2 and the clamp gives 0. Without a manager the count is
// one per entry in BulletActorClasses.
int32 UNotifySpawnBulletAndAttachToSpline::GetBulletSpawnCount() const
{
    const ABulletSplineManager* Manager = SplineManager.Get();
    if (!Manager)
    {
        return BulletActorClasses.Num();
    }
    return FMath::Max(0, Manager->MaxBulletCount - Manager->GetHeldContainerCount());
}

void UNotifySpawnBulletAndAttachToSpline::SetupBullet(ABulletActorBase* Bullet,
                                                      const SpawnBulletContext& Context)
{
    UNotifyBullet::SetupBullet(Bullet, Context);
    const ACharacterBase* Owner = Cast<ACharacterBase>(Context.OwnerActor);
    if (!Bullet || !Owner)
    {
        return;
    }
    // Written after the base setup so that it wins over a value set there: a bullet on a spline
    // waits until a launch activates it.
    Bullet->bManualActivate = true;
    ABulletSplineManager* Manager = SplineManager.Get();
    if (Manager &&
        !Manager->AttachBulletToSpline(SplineName, PlayRate, Offset, Bullet, Owner->GetAttackingTarget()))
    {
        // A missing spline is a setup mistake and gets a warning. A refusal while the spline
        // exists is not logged, but the bullet is collected in both cases.
        if (!Manager->GetSplineByName(SplineName))
        {
            UE_LOG(LogBullet, Warning, TEXT("%s: %s has no spline named %s; the bullet goes back"),
                   *GetName(), *Manager->GetClass()->GetName(), *SplineName.ToString());
        }
        // Setup runs while the deferred spawn is still open, so the bullet is only noted here.
        // Notify restarts its life span once the run is over.
        RefusedBullets.Add(Bullet);
    }
}

// ---- Send to the target's spline ------------------------------------------------------------------

AActor* UNotifySendBulletsFromSplineToTargetsSpline::GetTargetActor(AActor* DamageOwner) const
{
    // Notify below does not go through this method but calls AttackingTargetOf itself, so a change
    // of target choice has to be made in both places.
    return AttackingTargetOf(DamageOwner);
}

void UNotifySendBulletsFromSplineToTargetsSpline::Notify(USkeletalMeshComponent* MeshComp,
                                                         UAnimSequenceBase* Animation,
                                                         const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    ACharacterBase* Target =
        Cast<ACharacterBase>(Cast<ACharacterBase>(Owner) ? AttackingTargetOf(Owner) : nullptr);
    // A dead target receives no bullets, and without a spline name there is nowhere to put them.
    if (!Target || Target->IsDead() || TargetSplineName.IsNone())
    {
        return;
    }
    ABulletSplineManager* Source =
        ABulletSplineManager::FindSplineManager(Owner, OwnerBulletSplineManager, true);
    ABulletSplineManager* Destination =
        ABulletSplineManager::FindSplineManager(Target, TargetBulletSplineManager, true);
    // Both ends are needed: Source is looked up on the owner and Destination on its target, each
    // with its own manager class.
    if (!Source || !Destination)
    {
        return;
    }
    float Wait = 0.0f;
    // Walks from the last container to the first, so the indices still to come stay valid if a
    // transfer takes its container out of Source. Wait grows by Delay per bullet: with 3
    // containers and a Delay of 0.2, index 2 waits 0, index 1 waits 0.2 and index 0 waits 0.4.
    for (int32 Index = Source->GetAttachingBulletContainerCount() - 1; Index >= 0; --Index, Wait += Delay)
    {
        Destination->TransferBulletToSpline(TargetSplineName, Index, Source, SpeedTransition, Wait,
                                            DynamicSpeedCurve, PlayRate);
    }
}

// ---- Discard ------------------------------------------------------------------------------------

void UNotifyDiscardBulletsFromSpline::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                             const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    if (!Owner)
    {
        return;
    }
    // This mode covers every manager of the owner, whatever its class, and is the only one that
    // reads bReturnToPullInstantly. SplineManagerClass and DiscardAmount count only in the other
    // mode.
    if (bIsDiscardAllBullets)
    {
        for (ABulletSplineManager* Manager : ABulletSplineManager::FindAllSplineManagers(Owner))
        {
            Manager->DiscardAllBulletsInSpline(bReturnToPullInstantly);
        }
        return;
    }
    if (ABulletSplineManager* Manager =
            ABulletSplineManager::FindSplineManager(Owner, SplineManagerClass, true))
    {
        // The second argument is the delay between bullets, so zero releases all DiscardAmount
        // bullets without a gap.
        Manager->DiscardBulletsInSplineAndActivateBulletInstantly(
            DiscardAmount, 0.0f, LaunchRecord(MeshComp, Animation, EventReference));
    }
}

// ---- Surround attack ----------------------------------------------------------------------------

FString UNotifyBulletSurroundAttackFromSpline::GetNotifyName() const
{
    return NotifyName.IsNone() ? FString(TEXT("Surround Bullet Attack Collision From Spline"))
                               : NotifyName.ToString();
}

void UNotifyBulletSurroundAttackFromSpline::Notify(USkeletalMeshComponent* MeshComp,
                                                   UAnimSequenceBase* Animation,
                                                   const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    // The owner must be a character in a world. The bullets used are those around its attacking
    // target, not its own, so without a target nothing is launched.
    AActor* Target =
        Owner && Owner->GetWorld() && Cast<ACharacterBase>(Owner) ? AttackingTargetOf(Owner) : nullptr;
    ABulletSplineManager* Manager =
        Target ? ABulletSplineManager::FindSplineManager(Target, TargetBulletSplineManager, false) : nullptr;
    if (!Manager)
    {
        return;
    }
    BulletOverrideParameter Record = LaunchRecord(MeshComp, Animation, EventReference);
    // DelayAfterFinish travels in the record's DelayAfterHit field; the gap between launches is
    // passed separately below.
    Record.DelayAfterHit = DelayAfterFinish;
    Manager->DiscardBulletsInSplineAndActivateBulletInstantly(AttackBulletAmount, DelayBetweenBullet, Record);
}
