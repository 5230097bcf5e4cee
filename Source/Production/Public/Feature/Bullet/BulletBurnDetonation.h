// ABulletBurnDetonation: the blast a burning target gives off when the player's on-fire charms
// detonate it: a custom-shape collision that deals the player's damage, checks teams, and knows
// the target it burst from.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Bullet/BulletAttackCollisionCustomShape.h"
#include "Feature/Projectile/BurnDetonationInterface.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API ABulletBurnDetonation : public ABulletAttackCollisionCustomShape,
                                             public IBurnDetonationInterface
{
    DECLARE_CLASS(ABulletBurnDetonation, ABulletAttackCollisionCustomShape)
public:
    ABulletBurnDetonation() = default;

    void InitializeBurnDetonation(AActor* Player, AActor* Target, bool bFromPool) override;
    AActor* GetBurnTarget() const override { return BurnTarget.Get(); }
    AActor* GetInstigatorPlayer() const { return DamageOwner.Get(); }

    void EVENT_OnPoolEndPlay_Implementation() override;

private:
    TWeakObjectPtr<AActor> BurnTarget;
};
