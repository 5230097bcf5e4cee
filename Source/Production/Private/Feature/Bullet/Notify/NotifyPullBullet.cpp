/*
 * Fires a bullet from a player's animation and, when it hits, pulls the target to the player.
 * Notify spawns the bullet and binds two handlers to it; OnBulletTargetHit then chooses between a
 * pull, a rush event or nothing, and OnBulletPoolEndPlay takes the bindings off again. The
 * handlers reach the player through NotifyPlayer, which Notify sets before it spawns.
 */
#include "Feature/Bullet/Notify/NotifyPullBullet.h"

#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(PullBulletProperty, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, BulletActorClass);
    REFLECT_PROPERTY(Struct, PullDistanceMultiply);
    REFLECT_PROPERTY(Struct, NearlyDeadDamage);
}

IMPLEMENT_CLASS(UNotifyPullBullet, "/Script/Production")
{
    Class.Interface<ISpawnBulletInterface>();
    REFLECT_PROPERTY(Class, BulletProperty, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PullSuccessMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PullRushParams, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnBulletTargetHit, {"Bullet", "TargetActor", "DamageResult"});
    REFLECT_FUNCTION(Class, OnBulletPoolEndPlay, {"Bullet"});
}

void UNotifyPullBullet::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                               const FAnimNotifyEventReference& EventReference)
{
    UAnimNotify::Notify(MeshComp, Animation, EventReference);
    NotifyPlayer = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    // The spawn does not depend on the owner being a player; only the damage swap and the bindings
    // below need one.
    const SpawnBulletContext Context = MakeSpawnBulletContext(BulletProperty.BulletActorClass, MeshComp);
    ABulletActorBase* Bullet = SpawnBullet(Context);
    const ACharacterPlayerBase* Player = NotifyPlayer.Get();
    if (!Player || !Bullet)
    {
        return;
    }
    if (Player->IsQiEmptyNearlyDead())
    {
        // Replaces the whole struct after SpawnBullet has applied the record, so this damage wins
        // over one set through bOverrideDamage.
        Bullet->DamageCalculation = BulletProperty.NearlyDeadDamage;
    }
    // Bullets come from a pool, so the same actor can pass here again. AddUniqueDynamic keeps one
    // binding per handler, so one hit gives one call.
    Bullet->OnBulletTargetHit.AddUniqueDynamic(this, &UNotifyPullBullet::OnBulletTargetHit);
    Bullet->OnBulletPoolEndPlay.AddUniqueDynamic(this, &UNotifyPullBullet::OnBulletPoolEndPlay);
}

void UNotifyPullBullet::OnBulletTargetHit(ABulletActorBase* Bullet, AActor* TargetActor,
                                          const DamageResult& InDamageResult)
{
    (void)Bullet;
    ACharacterPlayerBase* Player = NotifyPlayer.Get();
    if (!Player || !TargetActor)
    {
        return;
    }
    // A redirecting prop (a shield) must name a character; the work stays on the prop itself.
    if (const IDamageRedirectorInterface* Redirector = Cast<IDamageRedirectorInterface>(TargetActor))
    {
        if (!Cast<ACharacterBase>(Redirector->GetDamageRedirectActor()))
        {
            return;
        }
    }
    ACharacterBase* Target = Cast<ACharacterBase>(TargetActor);
    // A redirecting prop that passed the check above still ends here unless it is a character
    // itself.
    if (InDamageResult.Resolve != EDamageResolve::Hit || !Target)
    {
        return;
    }
    // Large enemies are not pulled. Listeners get the enemy's location and PullRushParams instead,
    // and the return skips both the montage and the capsule binding.
    if (Target->IsLargeEnemy())
    {
        const USceneComponent* Root = Target->GetRootComponent();
        Player->OnPlayerRushAttackEvent.Broadcast(Root ? Root->GetComponentLocation() : FVector::ZeroVector,
                                                  PullRushParams);
        return;
    }
    const USceneComponent* PlayerRoot = Player->GetRootComponent();
    // The montage starts before the pull is tried, so it plays even when PullTargetToSelf returns
    // false.
    Player->PlayAnimMontageByCutscene(PullSuccessMontage, false,
                                      PlayerRoot ? PlayerRoot->GetComponentTransform() : FTransform::Identity);
    if (Player->PullTargetToSelf(Target, BulletProperty.PullDistanceMultiply))
    {
        if (UCapsuleComponent* Capsule = Player->GetCapsuleComponent())
        {
            // Bound only after a successful pull, on the player rather than on this notify.
            // OnBulletPoolEndPlay removes it.
            Capsule->OnComponentHit.AddUniqueDynamic(Player, &ACharacterBase::OnPullHitTarget);
        }
    }
}

void UNotifyPullBullet::OnBulletPoolEndPlay(ABulletActorBase* Bullet)
{
    if (Bullet)
    {
        // Removal goes by function name, so these names must match the functions bound in Notify.
        // A handler renamed in one place only would stay bound.
        Bullet->OnBulletTargetHit.Remove(this, FName(TEXT("OnBulletTargetHit")));
        Bullet->OnBulletPoolEndPlay.Remove(this, FName(TEXT("OnBulletPoolEndPlay")));
    }
    ACharacterPlayerBase* Player = NotifyPlayer.Get();
    UCapsuleComponent* Capsule = Player ? Player->GetCapsuleComponent() : nullptr;
    if (Capsule && Capsule->OnComponentHit.IsBound())
    {
        // IsBound only says that some listener exists; naming the player and the function takes
        // off this one binding and leaves the others.
        Capsule->OnComponentHit.Remove(Player, FName(TEXT("OnPullHitTarget")));
    }
}
