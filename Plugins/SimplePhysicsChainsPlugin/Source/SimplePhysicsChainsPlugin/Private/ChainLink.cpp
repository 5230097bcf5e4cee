/*
 * Builds the actor that stands for one physical chain link, with a skeletal mesh as its root and
 * no ticking. It starts with collision set up but gravity and simulation off, so that spawning
 * code can place and join links before it sets them moving.
 */
#include "ChainLink.h"

#include "Components/SkeletalMeshComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AChainLink, "/Script/SimplePhysicsChainsPlugin")
{
    AChainLink::RegisterReflection(Class);
}

void AChainLink::RegisterReflection(TClassBuilder<AChainLink>& Class)
{
    REFLECT_PROPERTY(Class, mesh, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_FUNCTION(Class, GetMesh, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

AChainLink::AChainLink()
{
    PrimaryActorTick.bCanEverTick = false;
    mesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("link"));
    SetRootComponent(mesh);
    mesh->SetMobility(EComponentMobility::Movable);
    mesh->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    mesh->SetCollisionObjectType(ECC_PhysicsBody);
    mesh->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Block);
    mesh->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Block);
    mesh->SetCollisionResponseToChannel(ECC_PhysicsBody, ECR_Block);
    // Pawns pass through a new link until APhysicsChain::Simulate sets this channel to block.
    mesh->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
    mesh->SetEnableGravity(false);
    mesh->SetSimulatePhysics(false);
    mesh->SetCastShadow(true);
    mesh->bCastDynamicShadow = true;
}
