/*
 * Lets a player throw the weapon their interactor is hovering over. Notify picks that weapon and
 * hands it to the bullet run, and SetupBullet gives each thrown-weapon bullet of the run the look
 * of the weapon in its context. The weapon actor is destroyed last, and only when the run spawned
 * a bullet, because the dressing still reads it.
 */
#include "Feature/Bullet/Notify/NotifyPlayerThrowWeapon.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Bullet/ThrowWeaponBulletActor.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "Feature/Weapon/WeaponLookInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyPlayerThrowWeapon, "/Script/Production") {}

// Takes the first APickableWeapon in the interactor's list and skips other hovered actors. A
// player without an interactor gives null, the same as hovering over no weapon.
APickableWeapon* UNotifyPlayerThrowWeapon::FindHoveredWeapon(const ACharacterPlayerBase& Player)
{
    if (!Player.InteractorComp)
    {
        return nullptr;
    }
    for (AActor* Actor : Player.InteractorComp->GetHoveringActors())
    {
        if (APickableWeapon* Weapon = Cast<APickableWeapon>(Actor))
        {
            return Weapon;
        }
    }
    return nullptr;
}

void UNotifyPlayerThrowWeapon::DressThrownBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context)
{
    const APickableWeapon* Weapon = Cast<APickableWeapon>(Context.ThrownWeapon.Get());
    // Both casts must succeed, so a bullet of another class or a context without a weapon is not
    // dressed.
    if (Weapon && Cast<AThrowWeaponBulletActor>(Bullet))
    {
        IWeaponLookInterface::DressAsWeapon(Bullet, Weapon);
    }
}

void UNotifyPlayerThrowWeapon::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      const FAnimNotifyEventReference& EventReference)
{
    const ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    APickableWeapon* Weapon = Player ? FindHoveredWeapon(*Player) : nullptr;
    if (!Weapon)
    {
        return;
    }
    // The weapon of this throw only: the notify is shared by every mesh playing the montage.
    const TWeakObjectPtr<APickableWeapon> Thrown = Weapon;
    RunBulletNotify(MeshComp, Animation, EventReference, Weapon);
    // The weapon leaves the level only as a bullet: a throw that spawned none keeps it.
    if (APickableWeapon* Left = Thrown.Get(); Left && GetNumSpawnedBullets() > 0)
    {
        // Thrown is read again after the run, so a weapon destroyed meanwhile yields null and is
        // left alone.
        Left->Destroy();
    }
}

void UNotifyPlayerThrowWeapon::SetupBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context)
{
    UNotifyBullet::SetupBullet(Bullet, Context);
    DressThrownBullet(Bullet, Context);
}
