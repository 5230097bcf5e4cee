// DamageRedirectorInterface: an actor that names another actor to take the hits aimed at it
// (none: the hit is dropped).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;

class UDamageRedirectorInterface : public UInterface
{
    DECLARE_CLASS(UDamageRedirectorInterface, UInterface)
};

class IDamageRedirectorInterface
{
    DECLARE_INTERFACE(IDamageRedirectorInterface, UDamageRedirectorInterface)

    virtual AActor* GetDamageRedirectActor() const { return nullptr; }
};
