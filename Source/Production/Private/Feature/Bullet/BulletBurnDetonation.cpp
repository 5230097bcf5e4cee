/*
 * Sets up a custom-shape collision for a player and a target, starts it, and forgets the target
 * when it returns to the pool.
 */
#include "Feature/Bullet/BulletBurnDetonation.h"

#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBurnDetonationInterface, "/Script/Production") {}

IMPLEMENT_CLASS(ABulletBurnDetonation, "/Script/Production")
{
    Class.Interface<IBurnDetonationInterface>();
    REFLECT_FUNCTION(Class, InitializeBurnDetonation, {"Player", "Target", "bFromPool"}, FUNC_BlueprintCallable);
}

void ABulletBurnDetonation::InitializeBurnDetonation(AActor* Player, AActor* Target, bool bFromPool)
{
    DamageOwner = Player;
    SetOwner(Player);
    SetInstigator(Cast<APawn>(Player));
    bCheckTeam = true;
    bSpawnedFromPool = bFromPool;
    BurnTarget = Target;
    // Comes last because ActiveBullet reads the attacker from DamageOwner, which has to be in
    // place by then.
    ActiveBullet();
}

void ABulletBurnDetonation::EVENT_OnPoolEndPlay_Implementation()
{
    Super::EVENT_OnPoolEndPlay_Implementation();
    BurnTarget.Reset();
}
