// UPoolResolverComponent: how an actor that spawns pooled objects (bullets, bombs, areas) finds
// the shared pool to draw from, chosen by a pool tag. Each tag maps to a resolver module class;
// the module's class default object answers, so modules hold no state and a lookup allocates
// nothing. By default "Pool.Character" is the actor's own pool and "Pool.Global" the level's.
//
// Rules a caller must know:
// - GetSharedObjectPool answers none for a tag without an entry, an entry without a module
//   class, or a module that finds no pool; the caller then spawns nothing.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

class USharedObjectPool;

// A rule that finds the shared pool for an actor; called on the class default object.
class PRODUCTION_API UPoolResolverModule : public UObject
{
    DECLARE_CLASS(UPoolResolverModule, UObject)
public:
    virtual USharedObjectPool* ResolvePool(const AActor* Actor) const
    {
        (void)Actor;
        return nullptr;
    }
};

// The actor's own shared pool: its first shared pool component.
class PRODUCTION_API UPoolFromCharacterItSelf : public UPoolResolverModule
{
    DECLARE_CLASS(UPoolFromCharacterItSelf, UPoolResolverModule)
public:
    USharedObjectPool* ResolvePool(const AActor* Actor) const override;
};

// The level's shared pool, named by the game's level script of the actor's world.
class PRODUCTION_API UPoolFromGlobal : public UPoolResolverModule
{
    DECLARE_CLASS(UPoolFromGlobal, UPoolResolverModule)
public:
    USharedObjectPool* ResolvePool(const AActor* Actor) const override;
};

class PRODUCTION_API UPoolResolverComponent : public UActorComponent
{
    DECLARE_CLASS(UPoolResolverComponent, UActorComponent)
public:
    UPoolResolverComponent();

    TMap<FGameplayTag, TSubclassOf<UPoolResolverModule>> PoolObjectModule;

    // The pool this component's owner draws from under PoolTag; none without one.
    USharedObjectPool* GetSharedObjectPool(FGameplayTag PoolTag) const;
    // The same for any actor: through its resolver component, none without one.
    static USharedObjectPool* GetSharedObjectPool(FGameplayTag PoolTag, const AActor* Actor);
};
