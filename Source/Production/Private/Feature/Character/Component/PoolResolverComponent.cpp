/*
 * Finds the object pool to use for a gameplay tag. PoolObjectModule maps a tag to a resolver
 * class; GetSharedObjectPool looks the class up and asks its default object, passing the owner.
 * The two resolvers here look for a pool on that actor or for the one of its world. A missing link
 * on the way gives null.
 */
#include "Feature/Character/Component/PoolResolverComponent.h"

#include "Engine/World.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "GameFramework/Actor.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPoolResolverModule, "/Script/Production") {}
IMPLEMENT_CLASS(UPoolFromCharacterItSelf, "/Script/Production") {}
IMPLEMENT_CLASS(UPoolFromGlobal, "/Script/Production") {}

IMPLEMENT_CLASS(UPoolResolverComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PoolObjectModule, CPF_Edit | CPF_BlueprintVisible);
}

USharedObjectPool* UPoolFromCharacterItSelf::ResolvePool(const AActor* Actor) const
{
    return Actor ? Actor->FindComponentByClass<USharedObjectPool>() : nullptr;
}

USharedObjectPool* UPoolFromGlobal::ResolvePool(const AActor* Actor) const
{
    const UWorld* World = Actor ? Actor->GetWorld() : nullptr;
    return World ? FGameCoreLibrary::FindLevelSharedPool(*World) : nullptr;
}

UPoolResolverComponent::UPoolResolverComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
    // Set in the constructor, these pairs are the class defaults, and the property's edit flag
    // lets them be changed.
    PoolObjectModule.Add(TAG_Pool_Character, UPoolFromCharacterItSelf::StaticClass());
    PoolObjectModule.Add(TAG_Pool_Global, UPoolFromGlobal::StaticClass());
}

USharedObjectPool* UPoolResolverComponent::GetSharedObjectPool(FGameplayTag PoolTag) const
{
    const TSubclassOf<UPoolResolverModule>* Module = PoolObjectModule.Find(PoolTag);
    const UClass* ModuleClass = Module ? Module->Get() : nullptr;
    // The default object is shared by the whole class, so a resolver must not keep data about one
    // actor.
    const UPoolResolverModule* Resolver =
        ModuleClass ? Cast<UPoolResolverModule>(ModuleClass->GetDefaultObject()) : nullptr;
    return Resolver ? Resolver->ResolvePool(GetOwner()) : nullptr;
}

USharedObjectPool* UPoolResolverComponent::GetSharedObjectPool(FGameplayTag PoolTag, const AActor* Actor)
{
    const UPoolResolverComponent* Resolver = Actor ? Actor->FindComponentByClass<UPoolResolverComponent>() : nullptr;
    return Resolver ? Resolver->GetSharedObjectPool(PoolTag) : nullptr;
}
