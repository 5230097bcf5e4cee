// UNotifyPlayerThrowWeapon: a montage moment at which the player throws the first pickable weapon
// its interaction hovers: the bullets spawn dressed as the weapon and the weapon actor is
// destroyed. Without a hovered weapon nothing is thrown; a throw that spawned no bullet (no pool,
// no class) keeps the weapon.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Projectile/NotifyBullet.h"

class APickableWeapon;
class ACharacterPlayerBase;

class PRODUCTION_API UNotifyPlayerThrowWeapon : public UNotifyBullet
{
    DECLARE_CLASS(UNotifyPlayerThrowWeapon, UNotifyBullet)
public:
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
    void SetupBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context) override;

    // The first pickable weapon among the actors the player's interaction hovers; null without one.
    static APickableWeapon* FindHoveredWeapon(const ACharacterPlayerBase& Player);
    // A thrown-weapon bullet of the context's throw takes the weapon's look.
    static void DressThrownBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context);
};
