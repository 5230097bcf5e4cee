/*
 * Steers one guided bullet along a chain of legs, each started by its own animation notify. A
 * start notify takes the bullet from the level pool or spawns it, sets up the first leg and stores
 * the bullet in the caster's guidance component. Later notifies fetch it from there and give it a
 * new leg, and an end notify clears the stored entry. That component is the only link between the
 * notifies, so a later leg does nothing unless a start has succeeded before it.
 */
#include "Feature/Bullet/Notify/NotifyDirectionalGuidanceBullet.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveVector.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletLog.h"
#include "Feature/Bullet/DirectionalGuidanceBullet.h"
#include "Feature/Bullet/Notify/NotifyBulletAttackCustomShape.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/Projectile/DirectionalGuidanceBulletComponent.h"
#include "Feature/Projectile/NotifyMontage.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "PoolFunctionLibrary.h"
#include "PoolTypes.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyDirectionalGuidanceBullet, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DirectionalGuidanceBulletClass, Edit);
    REFLECT_PROPERTY(Class, RangeLimit, Edit);
    REFLECT_PROPERTY(Class, bUsePLayerAsTargetLocation, Edit);
    REFLECT_PROPERTY(Class, bUseGroundAsTargetVerticalLocation, Edit);
    REFLECT_PROPERTY(Class, GroundDetectLength, Edit);
    REFLECT_PROPERTY(Class, TargetDistance, Edit);
    REFLECT_PROPERTY(Class, TargetDirection, Edit);
    REFLECT_PROPERTY(Class, EndLocationOffset, Edit);
    REFLECT_PROPERTY(Class, EndRotationOffset, Edit);
    REFLECT_PROPERTY(Class, bIsStart, Edit);
    REFLECT_PROPERTY(Class, StartRotation, Edit);
    REFLECT_PROPERTY(Class, StartPosition, Edit);
    REFLECT_PROPERTY(Class, StartScale, Edit);
    REFLECT_PROPERTY(Class, bIsEnd, Edit);
    REFLECT_PROPERTY(Class, bUseOwnerAsEndLocation, Edit);
    REFLECT_PROPERTY(Class, bIsExpand, Edit);
    REFLECT_PROPERTY(Class, bOverrideExpandRadius, Edit);
    REFLECT_PROPERTY(Class, ExpandRadius, Edit);
    REFLECT_PROPERTY(Class, TravelingTime, Edit);
    REFLECT_PROPERTY(Class, EnableDamageTime, Edit);
    REFLECT_PROPERTY(Class, DirectionalCurveVector, Edit);
    REFLECT_PROPERTY(Class, RotationCurveVector, Edit);
    REFLECT_PROPERTY(Class, bIsOverrideDamage, Edit);
    REFLECT_PROPERTY(Class, Damage, Edit);
    REFLECT_PROPERTY(Class, bIsCheckTeamID, Edit);
    REFLECT_PROPERTY(Class, MaxAccuracyPercentages, Edit);
    REFLECT_PROPERTY(Class, MinAccuracyPercentages, Edit);
}

namespace
{
UDirectionalGuidanceBulletComponent* GuidanceComponentOf(const AActor* Actor)
{
    const ACharacterBase* Character = Cast<ACharacterBase>(Actor);
    return Character ? Character->GetDirectionalGuidanceBulletComponent() : nullptr;
}

ADirectionalGuidanceBullet* RememberedBullet(const AActor* Caster)
{
    const UDirectionalGuidanceBulletComponent* Component = GuidanceComponentOf(Caster);
    // The cast also turns an empty entry or an actor of another class into null, which Notify
    // treats as having no bullet to steer.
    return Component ? Cast<ADirectionalGuidanceBullet>(Component->GetActiveDirectionalGuidanceBullet())
                     : nullptr;
}

double HorizontalDistance(const FVector& A, const FVector& B)
{
    // Height is ignored: from (0, 0, 0) to (300, 400, 900) the result is 500.
    return FVector(B.X - A.X, B.Y - A.Y, 0.0).Size();
}
} // namespace

void UNotifyDirectionalGuidanceBullet::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                              const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    AActor* Caster = MeshComp ? MeshComp->GetOwner() : nullptr;
    // This covers a null mesh as well: it gives a null caster, which has no component, so MeshComp
    // can be dereferenced below.
    if (!GuidanceComponentOf(Caster))
    {
        return;
    }
    const FTransform Local(StartRotation, StartPosition, StartScale);
    UAnimSequenceBase* Source = GetNotifyMontage(MeshComp, Animation, EventReference);
    if (bIsStart)
    {
        // The left transform applies first, so the authored start offset is relative to the mesh
        // here, and to the bullet itself for the later legs below.
        SpawnStartBullet(*MeshComp, Local * MeshComp->GetComponentTransform(), Source);
        return;
    }
    ADirectionalGuidanceBullet* Bullet = RememberedBullet(Caster);
    if (!Bullet)
    {
        return;
    }
    const USceneComponent* BulletRoot = Bullet->GetRootComponent();
    const FTransform Frame = BulletRoot ? BulletRoot->GetComponentTransform() : FTransform::Identity;
    // The result is not needed for a later leg: if it cannot start, the bullet stays remembered
    // and no new guidance is given.
    SetupGuidanceBullet(*Bullet, *MeshComp, Local * Frame, Source);
}

void UNotifyDirectionalGuidanceBullet::SpawnStartBullet(USkeletalMeshComponent& Mesh,
                                                        const FTransform& StartTransform,
                                                        UAnimSequenceBase* SourceAnimation) const
{
    AActor* Caster = Mesh.GetOwner();
    UWorld* World = Mesh.GetWorld();
    UClass* Class = DirectionalGuidanceBulletClass;
    if (!World)
    {
        return;
    }
    // The class is checked before anything is drawn, so a wrong setting costs a warning rather
    // than an actor of the wrong type.
    if (!Class || !Class->IsChildOf(ADirectionalGuidanceBullet::StaticClass()))
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: %s is no guided bullet class; nothing is sent"), *GetName(),
               Class ? *Class->GetName() : TEXT("None"));
        return;
    }
    ADirectionalGuidanceBullet* Bullet = nullptr;
    bool bFromPool = false;
    if (USharedObjectPool* Pool = FGameCoreLibrary::FindLevelSharedPool(*World))
    {
        // Drawn as the authored damage shapes are: collision off until the leg switches it on.
        bool bSuccess = false;
        AActor* Drawn = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
            &Mesh, Pool, Class, UNotifyBulletAttackCustomShapeBase::LevelPoolSpawnOptions(), StartTransform,
            ESpawnActorCollisionHandlingMethod::AlwaysSpawn, Caster, false, bSuccess);
        // A failed draw or an unexpected type leaves Bullet null, which leads to the ordinary
        // spawn below. bFromPool records the source because each kind of deferred spawn has its
        // own finishing call.
        Bullet = bSuccess ? Cast<ADirectionalGuidanceBullet>(Drawn) : nullptr;
        bFromPool = Bullet != nullptr;
    }
    if (!Bullet)
    {
        Bullet = World->SpawnActorDeferred<ADirectionalGuidanceBullet>(
            Class, StartTransform, Caster, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
    }
    if (!Bullet)
    {
        return;
    }
    // Setup runs between the deferred spawn and its finish, so owner, damage and path are already
    // in place when the actor completes its spawn.
    const bool bStarted = SetupGuidanceBullet(*Bullet, Mesh, StartTransform, SourceAnimation);
    if (bFromPool)
    {
        UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Bullet, StartTransform);
    }
    else
    {
        Bullet->FinishSpawning(StartTransform);
    }
    // Even a bullet whose leg failed is finished first, so that no half-spawned actor is handed
    // back.
    if (!bStarted)
    {
        // An unstarted bullet has no path and may have no life span: it would stay out for good.
        UE_LOG(LogBullet, Verbose, TEXT("%s: the first leg of %s could not start; the bullet goes back"),
               *GetName(), *Bullet->GetName());
        Bullet->ReturnToPool();
        if (UDirectionalGuidanceBulletComponent* Component = GuidanceComponentOf(Caster))
        {
            // Drops any bullet still stored from an earlier start, so the legs that follow find
            // nothing instead of steering that older one.
            Component->ResetActiveDirectionalGuidanceBullet();
        }
        return;
    }
    // Stored only once the first leg runs, which is what lets later notifies rely on the entry.
    RememberGuidanceBullet(Bullet, Mesh);
}

// Works out both ends of a leg, loads the bullet with damage and team settings, then starts the
// guidance. False means that no leg was started, though GuidanceOwner may already have changed by
// then.
bool UNotifyDirectionalGuidanceBullet::SetupGuidanceBullet(ADirectionalGuidanceBullet& Bullet,
                                                           USkeletalMeshComponent& Mesh,
                                                           const FTransform& StartTransform,
                                                           UAnimSequenceBase* SourceAnimation) const
{
    if (!Mesh.GetWorld())
    {
        return false;
    }
    AActor* Caster = Mesh.GetOwner();
    FVector Start = StartTransform.GetLocation();
    // An end leg without the owner option keeps this value even if Start is replaced further down.
    // With the bullet at (100, 0, 0) and an unrotated, unscaled frame, a StartPosition of (0, 0,
    // 50) gives an End of (100, 0, 50), while Start becomes (100, 0, 0).
    FVector End = Start;
    if (bIsEnd && bUseOwnerAsEndLocation)
    {
        End = Mesh.GetComponentLocation();
    }
    Bullet.GuidanceOwner.Reset();
    if (!bIsStart && Cast<ACharacterBase>(Caster))
    {
        Bullet.GuidanceOwner = Caster;
        if (UDirectionalGuidanceBulletComponent* Component = GuidanceComponentOf(Caster))
        {
            if (const AActor* Remembered = Component->GetActiveDirectionalGuidanceBullet())
            {
                // A later leg sets out from where the bullet is now, not from the offset start
                // transform.
                Start = Remembered->GetActorLocation();
                if (bIsEnd)
                {
                    // The caller still holds the bullet by reference, so this last leg goes ahead
                    // while later notifies find no bullet.
                    Component->ResetActiveDirectionalGuidanceBullet();
                }
            }
        }
    }
    if (!bIsEnd)
    {
        if (bUsePLayerAsTargetLocation)
        {
            AActor* Owner = nullptr;
            if (!PlayerTargetEnd(Mesh, Start, End, Owner))
            {
                if (Owner)
                {
                    // An enemy caster is recorded as guidance owner even when its leg toward the
                    // player is refused.
                    Bullet.GuidanceOwner = Owner;
                }
                return false;
            }
            Bullet.GuidanceOwner = Owner;
        }
        else
        {
            Bullet.GuidanceOwner = UGameplayStatics::GetPlayerCharacter(&Mesh, 0);
            const FRotator MeshRotation = Mesh.GetComponentRotation();
            // For a level mesh, the added 90 degrees make its local +Y axis the forward direction.
            // A mesh yaw of -90 with no TargetDirection gives yaw 0, so a TargetDistance of 500
            // puts End at Start + (500, 0, 0).
            const FRotator Direction(MeshRotation.Pitch + TargetDirection.Pitch,
                                     MeshRotation.Yaw + TargetDirection.Yaw + 90.0,
                                     MeshRotation.Roll + TargetDirection.Roll);
            End = Start + Direction.Vector() * TargetDistance;
        }
    }
    // The offset is in mesh space and applies to every kind of leg. It comes after the range limit
    // in PlayerTargetEnd, so it can carry the end beyond RangeLimit.
    End += Mesh.GetComponentRotation().RotateVector(EndLocationOffset);
    if (bIsStart)
    {
        Bullet.SetOwner(Caster);
    }
    // Works on a copy, so the source animation of this firing is not written into the notify's
    // authored damage.
    DamageCalculation Calculation = Damage;
    Calculation.SourceAnimation = SourceAnimation;
    Bullet.SetDamageCalculation(Calculation);
    Bullet.bCheckTeam = bIsCheckTeamID;
    Bullet.SetActorTransform(StartTransform);
    const FRotator LegStart = StartTransform.Rotator();
    // Angles are added one by one and not normalised, so a large offset keeps its full turn: a
    // start yaw of 30 with an offset of 360 passes on 390, not 30.
    const FRotator LegEnd(LegStart.Pitch + EndRotationOffset.Pitch, LegStart.Yaw + EndRotationOffset.Yaw,
                          LegStart.Roll + EndRotationOffset.Roll);
    Bullet.StartGuidance(Start, End, LegStart, LegEnd, TravelingTime, EnableDamageTime,
                         DirectionalCurveVector, RotationCurveVector, bIsEnd, bIsExpand,
                         bOverrideExpandRadius, ExpandRadius);
    return true;
}

// InOutEnd is written only on success. OutGuidanceOwner is set as soon as the caster proves to be
// an enemy, so it can be filled even when the result is false.
bool UNotifyDirectionalGuidanceBullet::PlayerTargetEnd(USkeletalMeshComponent& Mesh, const FVector& Start,
                                                       FVector& InOutEnd, AActor*& OutGuidanceOwner) const
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Mesh.GetOwner());
    if (!Enemy)
    {
        UE_LOG(LogBullet, Verbose, TEXT("%s: a leg toward the player needs an enemy caster"), *GetName());
        return false;
    }
    OutGuidanceOwner = Enemy;
    ACharacter* Player = UGameplayStatics::GetPlayerCharacter(&Mesh, 0);
    // The leg is refused unless the enemy's current attack target is the first player's character.
    if (!Player || Enemy->GetAttackingTarget() != Player)
    {
        UE_LOG(LogBullet, Verbose, TEXT("%s: %s is not attacking the player; no leg toward it"), *GetName(),
               *Enemy->GetName());
        return false;
    }
    const USceneComponent* PlayerRoot = Player->GetRootComponent();
    FVector End = PlayerRoot ? PlayerRoot->GetComponentLocation() : Player->GetActorLocation();
    const auto* PlayerMovement = Cast<UPlayerCharacterMovementComponent>(Player->GetCharacterMovement());
    if (bUseGroundAsTargetVerticalLocation && PlayerMovement)
    {
        FVector Ground;
        // If no ground is found within GroundDetectLength, End keeps the height of the player's
        // root.
        if (FGameCoreLibrary::TryGetGroundLocation(&Mesh, PlayerMovement->GetGroundCollisionChannels(), End,
                                                   GroundDetectLength, {Player, Enemy}, Ground))
        {
            End.Z = Ground.Z;
        }
    }
    if (Cast<UCharacterMovementComponentBase>(Player->GetCharacterMovement()))
    {
        const double Distance = HorizontalDistance(Start, End);
        // The speed needed to arrive on time feeds the prediction: 1200 units in 2 seconds give
        // 600. A travelling time of zero yields speed 0 instead of a division by zero.
        const float Speed = TravelingTime != 0.0f ? float(Distance / TravelingTime) : 0.0f;
        const FVector Direction = FGameCoreLibrary::GetPredictDirection(
            Start, End, Speed, Player->GetVelocity(), MaxAccuracyPercentages, MinAccuracyPercentages);
        // Prediction changes where the leg points, while its length stays the horizontal distance
        // measured before.
        End = Start + Direction * Distance;
        const FVector MeshLocation = Mesh.GetComponentLocation();
        const double FromMesh = HorizontalDistance(MeshLocation, End);
        if (FromMesh > RangeLimit)
        {
            // Pulls the end back toward the mesh along the straight line, height included. With
            // the mesh at the origin, a limit of 1000 and an end at (2500, 0, 300), the factor is
            // 0.4 and the end becomes (1000, 0, 120).
            const double Factor = FMath::Clamp(double(RangeLimit) / FromMesh, 0.0, 1.0);
            End = MeshLocation + (End - MeshLocation) * Factor;
        }
    }
    InOutEnd = End;
    return true;
}

void UNotifyDirectionalGuidanceBullet::RememberGuidanceBullet(ADirectionalGuidanceBullet* Bullet,
                                                              USkeletalMeshComponent& Mesh)
{
    if (UDirectionalGuidanceBulletComponent* Component = GuidanceComponentOf(Mesh.GetOwner()))
    {
        // One entry is kept per caster, so a new start takes the place of the bullet stored
        // before.
        Component->SetActiveDirectionalGuidanceBullet(Bullet);
    }
}
