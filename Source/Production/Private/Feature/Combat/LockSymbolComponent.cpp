/*
 * A static mesh marker that hides itself on construction and has ticking switched off. Its mesh is
 * set only when LoadLockSymbolMesh runs, and script can call the show and hide functions.
 */
#include "Feature/Combat/LockSymbolComponent.h"

#include "Engine/StaticMesh.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(ULockSymbolComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, ShowLockSymbol, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HideLockSymbol, {}, FUNC_BlueprintCallable);
}

ULockSymbolComponent::ULockSymbolComponent()
{
    Construct();
}

ULockSymbolComponent::ULockSymbolComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    Construct();
}

void ULockSymbolComponent::Construct()
{
    PrimaryComponentTick.bCanEverTick = false;
    SetVisibility(false, true);
}

void ULockSymbolComponent::LoadLockSymbolMesh()
{
    // Asking the registry first means a missing asset leaves the current mesh alone.
    if (FAssetRegistry::Get().DoesAssetExist(FSoftObjectPath(LockSymbolMeshPath)))
    {
        SetStaticMesh(LoadObject<UStaticMesh>(nullptr, LockSymbolMeshPath));
    }
}
