/*
 * Decides which actor takes damage: one whose class implements the redirector interface names its
 * replacement, and any other, null included, is returned as it is.
 */
#include "Feature/HitModel/DamageRedirectorInterface.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDamageRedirectorInterface, "/Script/Production") {}

AActor* IDamageRedirectorInterface::ResolveDamageTarget(AActor* Actor)
{
    if (!Actor || !Actor->GetClass()->ImplementsInterface(UDamageRedirectorInterface::StaticClass()))
    {
        return Actor;
    }
    // If the class lists the interface but the native cast fails, the result is null, not Actor.
    const IDamageRedirectorInterface* Redirector = Cast<IDamageRedirectorInterface>(Actor);
    return Redirector ? Redirector->GetDamageRedirectActor() : nullptr;
}
