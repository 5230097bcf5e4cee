// DamageRedirectorInterface: an actor that names another actor to take the hits aimed at it
// (none: the hit is dropped).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API UDamageRedirectorInterface : public UInterface
{
    DECLARE_CLASS(UDamageRedirectorInterface, UInterface)
};

class PRODUCTION_API IDamageRedirectorInterface
{
    DECLARE_INTERFACE(IDamageRedirectorInterface, UDamageRedirectorInterface)

    virtual AActor* GetDamageRedirectActor() const { return nullptr; }

    // The actor that takes the hits aimed at Actor: Actor itself unless it redirects, else the
    // actor it names (null: the hit is dropped).
    static AActor* ResolveDamageTarget(AActor* Actor);
};
