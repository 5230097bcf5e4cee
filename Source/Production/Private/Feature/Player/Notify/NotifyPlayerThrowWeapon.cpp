/*
 * Throws the weapon that the player's interactor is hovering over. Notify looks it up with
 * FindHoveredWeapon, spawns bullets that are dressed as it, and destroys the weapon actor if at
 * least one bullet came out. With no such weapon, no bullet is spawned.
 */
#include "Feature/Player/Notify/NotifyPlayerThrowWeapon.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "Feature/Weapon/WeaponLookInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyPlayerThrowWeapon, "/Script/Production") {}

APickableWeapon* UNotifyPlayerThrowWeapon::FindHoveredWeapon(const ACharacterPlayerBase& Player)
{
    if (!Player.InteractorComp)
    {
        return nullptr;
    }
    // The first weapon in the interactor's order wins; other hovered actors are skipped.
    for (AActor* Actor : Player.InteractorComp->GetHoveringActors())
    {
        if (APickableWeapon* Weapon = Cast<APickableWeapon>(Actor))
        {
            return Weapon;
        }
    }
    return nullptr;
}

void UNotifyPlayerThrowWeapon::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      const FAnimNotifyEventReference& EventReference)
{
    // Names UAnimNotify instead of Super, so the Notify of a class in between does not run; the
    // bullets come from the SpawnBullets call below.
    UAnimNotify::Notify(MeshComp, Animation, EventReference);
    const ACharacterPlayerBase* Player =
        MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    APickableWeapon* Weapon = Player ? FindHoveredWeapon(*Player) : nullptr;
    if (!Weapon)
    {
        return;
    }
    // The weapon of this throw only: the notify is shared by every mesh playing the montage.
    const TWeakObjectPtr<APickableWeapon> Thrown = Weapon;
    int32 Spawned = 0;
    // The callback holds references to locals of this method, so it must not be kept after
    // SpawnBullets returns.
    SpawnBullets(MeshComp,
                 [&Thrown, &Spawned](AActor* Bullet)
                 {
                     IWeaponLookInterface::DressAsWeapon(Bullet, Thrown.Get());
                     ++Spawned;
                 });
    // The weapon leaves the level only as a bullet: a throw that spawned none keeps it.
    APickableWeapon* Left = Thrown.Get();
    // The weak pointer is read again after spawning, since it gives null if the weapon was
    // destroyed in the meantime.
    if (Left && Spawned > 0)
    {
        Left->Destroy();
    }
}
