// UPoolResolverComponent: ties a pooled character to the pool that handed it out.
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UPoolResolverComponent : public UActorComponent
{
    DECLARE_CLASS(UPoolResolverComponent, UActorComponent)
};
