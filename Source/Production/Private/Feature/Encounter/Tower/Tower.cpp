#include "Feature/Encounter/Tower/Tower.h"

#include "Components/StaticMeshComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ATower, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HitPointValue, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Mesh, CPF_BlueprintVisible | CPF_InstancedReference);
}

ATower::ATower()
{
    PrimaryActorTick.bCanEverTick = true;
    Mesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Mesh"));
    SetRootComponent(Mesh);
}
