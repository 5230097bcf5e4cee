/*
 * Fires a player's bullets from animation notifies and ties each kind of shot to what it costs and
 * triggers on the player. The aim notify is the shared base: it finds the player behind a mesh,
 * marks bullets as aimed and turns them toward the camera's aim point. The quick shot and the palm
 * charge the player, broadcast the action and then spawn, whereas the rush attack launches first
 * and charges afterwards. The rush attack also listens to its bullets through delegates bound in
 * SetupBullet, and uses the player stored by Notify when a hit arrives.
 */
#include "Feature/Bullet/Notify/NotifyBulletPlayerAim.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyBulletPlayerAim, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AimBulletSpeedMultiplier, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OverrideAimBulletSpeedMultiplier, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MinAimDistance, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UNotifyQuickshot, "/Script/Production") {}

IMPLEMENT_CLASS(UNotifyYulaiPalm, "/Script/Production")
{
    REFLECT_PROPERTY(Class, YulaiPlamQiConsumeAmount, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UNotifyBulletPlayerRushAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Params, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ConsumeQiAmount, CPF_Edit | CPF_BlueprintVisible);
    // Dynamic delegates find their target by function name, so both handlers have to be reflected
    // for the bindings made in SetupBullet to reach them.
    REFLECT_FUNCTION(Class, OnBulletTargetHit, {"Bullet", "TargetActor", "DamageResult"});
    REFLECT_FUNCTION(Class, OnBulletPoolEndPlay, {"Bullet"});
}

// ---- Aiming -------------------------------------------------------------------------------------

ACharacterPlayerBase* UNotifyBulletPlayerAim::PlayerOf(const USkeletalMeshComponent* MeshComp)
{
    // Gives null both for a missing mesh and for an owner that is not a player character, so
    // callers need only one check.
    return MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
}

SpawnBulletContext UNotifyBulletPlayerAim::MakeSpawnBulletContext(const BulletClass& Record,
                                                                  USkeletalMeshComponent* MeshComp)
{
    // The base fills the whole context first; only the aim fields are replaced below, and an owner
    // without a player camera leaves them as the base set them.
    SpawnBulletContext Context = UNotifyBullet::MakeSpawnBulletContext(Record, MeshComp);
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Context.OwnerActor);
    const UPlayerCameraComponent* Camera = Player ? Player->GetPlayerCameraComponent() : nullptr;
    if (Camera)
    {
        Context.BulletActorClass.bIsAimProjectile = Camera->bAiming;
        // This depends on the override switch alone, not on bAiming, so the multiplier is written
        // for unaimed shots too.
        if (OverrideAimBulletSpeedMultiplier)
        {
            Context.BulletActorClass.AimSpeedMultiplier = AimBulletSpeedMultiplier;
        }
    }
    return Context;
}

FRotator UNotifyBulletPlayerAim::GetSpawnRotation(const SpawnBulletContext& Context)
{
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Context.OwnerActor);
    const UPlayerCameraComponent* Camera = Player ? Player->GetPlayerCameraComponent() : nullptr;
    if (!Camera || !Camera->bAiming)
    {
        return UNotifyBullet::GetSpawnRotation(Context);
    }
    FVector AimPoint = FVector::ZeroVector;
    AActor* HitCharacter = nullptr;
    Camera->ResolveAimTarget(AimPoint, HitCharacter);
    // The resolved point counts only when a character was hit. Otherwise the target is a point
    // FarAimDistance along the camera ray.
    if (!HitCharacter)
    {
        FVector Origin = FVector::ZeroVector;
        FVector Direction = FVector::ZeroVector;
        Camera->GetAimRay(Origin, Direction);
        AimPoint = Origin + Direction * FarAimDistance;
    }
    // The direction runs from the muzzle, not the camera, so the shot meets the aim point despite
    // the gap between them. With the spawn at (0, 50, 0) and the aim point at (1000, 0, 0), the
    // difference is (1000, -50, 0), a yaw of about -2.9 degrees.
    return (AimPoint - Context.SpawnLocation).Rotation();
}

// ---- Quick shot ---------------------------------------------------------------------------------

void UNotifyQuickshot::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                              const FAnimNotifyEventReference& EventReference)
{
    (void)Animation;
    (void)EventReference;
    ACharacterPlayerBase* Player = PlayerOf(MeshComp);
    if (!Player)
    {
        return;
    }
    // The result gates only the hit heal: an unpaid quick shot is still broadcast and still fires.
    const bool bPaid = Player->ConsumeQiAndCalculateOverheatDamageQuickshot();
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::QuickShot);
    if (bPaid)
    {
        Player->TriggerQuickShotHitHeal();
    }
    // Only this firing's bullets are kept (the list would otherwise grow all session).
    SpawnedBullets.Reset();
    SpawnBullets(MeshComp, nullptr);
}

// ---- Palm strike --------------------------------------------------------------------------------

void UNotifyYulaiPalm::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                              const FAnimNotifyEventReference& EventReference)
{
    (void)Animation;
    (void)EventReference;
    ACharacterPlayerBase* Player = PlayerOf(MeshComp);
    if (!Player)
    {
        return;
    }
    Player->ConsumeQiAndCalculateOverheatDamage(YulaiPlamQiConsumeAmount);
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::YulaiPalm);
    SpawnedBullets.Reset();
    SpawnBullets(MeshComp, nullptr);
}

void UNotifyYulaiPalm::SetupBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context)
{
    UNotifyBulletPlayerAim::SetupBullet(Bullet, Context);
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Context.OwnerActor))
    {
        Player->AddBulletTimeBullet(Bullet);
    }
}

// ---- Rush shot ----------------------------------------------------------------------------------

void UNotifyBulletPlayerRushAttack::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                           const FAnimNotifyEventReference& EventReference)
{
    // Launching comes before ExitAimMode because the context and rotation overrides read the
    // camera's bAiming; leaving aim mode first could cost the bullets their aimed direction.
    RunBulletNotify(MeshComp, Animation, EventReference);
    NotifyPlayer = PlayerOf(MeshComp);
    ACharacterPlayerBase* Player = NotifyPlayer.Get();
    if (!Player)
    {
        return;
    }
    // An amount of zero or less skips the charge, but aim mode is still left.
    if (ConsumeQiAmount > 0)
    {
        Player->ConsumeQiAndCalculateOverheatDamage(ConsumeQiAmount);
    }
    Player->ExitAimMode();
}

void UNotifyBulletPlayerRushAttack::SetupBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context)
{
    UNotifyBulletPlayerAim::SetupBullet(Bullet, Context);
    if (!Bullet)
    {
        return;
    }
    // Adding uniquely keeps a bullet that is set up more than once from reporting a single hit
    // twice to this notify.
    Bullet->OnBulletTargetHit.AddUniqueDynamic(this, &UNotifyBulletPlayerRushAttack::OnBulletTargetHit);
    Bullet->OnBulletPoolEndPlay.AddUniqueDynamic(this, &UNotifyBulletPlayerRushAttack::OnBulletPoolEndPlay);
}

void UNotifyBulletPlayerRushAttack::OnBulletTargetHit(ABulletActorBase* Bullet, AActor* TargetActor,
                                                      const DamageResult& InDamageResult)
{
    (void)Bullet;
    (void)InDamageResult;
    ACharacterPlayerBase* Player = NotifyPlayer.Get();
    if (!Player || !TargetActor)
    {
        return;
    }
    AActor* Target = TargetActor;
    if (const IDamageRedirectorInterface* Redirector = Cast<IDamageRedirectorInterface>(TargetActor))
    {
        // The actor that was hit may stand in for another, so the event and the lock go to the
        // redirect target. If that is null or no character, the cast below ends the handling.
        Target = Redirector->GetDamageRedirectActor();
    }
    ACharacterBase* Character = Cast<ACharacterBase>(Target);
    if (!Character)
    {
        return;
    }
    const USceneComponent* Root = Character->GetRootComponent();
    Player->OnPlayerRushAttackEvent.Broadcast(Root ? Root->GetComponentLocation() : FVector::ZeroVector, Params);
    // A hit only moves a lock that already exists; it never starts one.
    if (Player->HasLockingTarget())
    {
        Player->ActivateLockTargetWithSpecificCharacter(Character);
    }
}

void UNotifyBulletPlayerRushAttack::OnBulletPoolEndPlay(ABulletActorBase* Bullet)
{
    if (!Bullet)
    {
        return;
    }
    // Undoes both bindings by object and function name, so the names must match the handlers bound
    // in SetupBullet. Without this, a pooled bullet reused by another notify would keep reporting
    // its hits here.
    Bullet->OnBulletTargetHit.Remove(this, FName(TEXT("OnBulletTargetHit")));
    Bullet->OnBulletPoolEndPlay.Remove(this, FName(TEXT("OnBulletPoolEndPlay")));
}
