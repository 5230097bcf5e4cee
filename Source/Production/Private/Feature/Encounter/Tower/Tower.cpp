#include "Feature/Encounter/Tower/Tower.h"

#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Feature/Encounter/Tower/TowerWeakPoint.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ATower, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HitPointValue, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Mesh, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, WeakPointInstantDestroyTags, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(ATowerWeakPoint, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Tower, CPF_Edit | CPF_BlueprintVisible);
}

ATower::ATower()
{
    PrimaryActorTick.bCanEverTick = true;
    Mesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Mesh"));
    SetRootComponent(Mesh);
}

bool ATower::TryInstantDestroyByWeakPoint(const FGameplayTagContainer& HitTags, const FHitResult& HitResult)
{
    if (!bTowerActive || WeakPointInstantDestroyTags.IsEmpty() || !HitTags.HasAnyExact(WeakPointInstantDestroyTags))
    {
        return false;
    }
    DestroyTower(true, HitResult);
    return true;
}

void ATower::DestroyTower(bool bIsHit, const FHitResult& HitResult)
{
    (void)bIsHit;
    (void)HitResult;
    bTowerActive = false;
    Destroy();
}

ATowerWeakPoint::ATowerWeakPoint()
{
    SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}
