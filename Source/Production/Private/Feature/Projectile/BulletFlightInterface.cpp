/*
 * Tells callers whether an actor is a bullet in flight; null or an actor without the interface
 * gives false.
 */
#include "Feature/Projectile/BulletFlightInterface.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBulletFlightInterface, "/Script/Production") {}

bool IBulletFlightInterface::IsActorInFlight(const AActor* Actor)
{
    const auto* Bullet = Cast<IBulletFlightInterface>(const_cast<AActor*>(Actor));
    return Bullet && Bullet->IsBulletInFlight();
}
