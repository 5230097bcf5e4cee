/*
 * Gives the mesh's owner a rebound collision for the length of an animation window. The begin step
 * reuses the rebound already registered for a character, or else draws one from the level pool, or
 * spawns one directly when the world has no pool. Each route attaches it to the mesh and, for
 * characters, registers it on the rebound itself. The end step looks it up again through the owner
 * and removes it.
 */
#include "Feature/Hazard/Notify/NotifyRebound.h"

#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/Hazard/ReboundCollision.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyRebound, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ReboundCollisionClass, Edit);
    REFLECT_PROPERTY(Class, Rotation, Edit);
    REFLECT_PROPERTY(Class, Scale, Edit);
    REFLECT_PROPERTY(Class, SpawnPosition, Edit);
}

namespace
{
// The owner is set here because the register finds a rebound by its owner, so this has to come
// before SetReboundCollision. Placement is relative to the mesh component, which makes the rebound
// follow the animated character.
void Place(AReboundCollision& Rebound, AActor* Owner, USkeletalMeshComponent& Mesh, const FTransform& Placement)
{
    Rebound.SetOwner(Owner);
    Rebound.AttachToComponent(&Mesh, FAttachmentTransformRules::KeepRelativeTransform);
    Rebound.GetRootComponent()->SetRelativeTransform(Placement);
}
} // namespace

FString UNotifyRebound::GetNotifyName() const
{
    return FString::Printf(TEXT("Rebound: %s"),
                           ReboundCollisionClass.Get() ? *ReboundCollisionClass.Get()->GetName() : TEXT("None"));
}

void UNotifyRebound::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                                 const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    bReboundSpawned = false;
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    UWorld* World = MeshComp ? MeshComp->GetWorld() : nullptr;
    if (!Owner || !World)
    {
        UE_LOG(LogHazard, Verbose, TEXT("%s places no rebound: no owner"), *GetName());
        return;
    }
    // The edited yaw is turned by -90 degrees before use: a Rotation with yaw 30 is placed at yaw
    // -60 relative to the mesh.
    const FTransform Placement(Rotation + FRotator(0.0, -90.0, 0.0), SpawnPosition, Scale);
    const bool bCharacter = Cast<ACharacterBase>(Owner) != nullptr;
    if (AReboundCollision* Existing = bCharacter ? AReboundCollision::GetReboundCollision(Owner) : nullptr)
    {
        // A second window that opens while a rebound is still registered moves that one instead of
        // adding another.
        Place(*Existing, Owner, *MeshComp, Placement);
        AReboundCollision::SetReboundCollision(Owner, Existing);
        bReboundSpawned = true;
        return;
    }
    UClass* Class = ReboundCollisionClass.Get();
    if (!Class)
    {
        UE_LOG(LogHazard, Verbose, TEXT("%s places no rebound: no class"), *GetName());
        return;
    }
    // Transforms compose left to right, so this is the mesh-relative placement carried into world
    // space, as the spawn calls need it.
    const FTransform WorldPlacement = Placement * MeshComp->GetComponentTransform();
    if (FHazardPoolSpawn::HasLevelPool(World))
    {
        auto* Rebound = Cast<AReboundCollision>(FHazardPoolSpawn::Begin(World, Class, WorldPlacement, Owner));
        if (!Rebound)
        {
            return;
        }
        Place(*Rebound, Owner, *MeshComp, Placement);
        // The transform is read back after attaching, so the finish step gets the place the
        // rebound really has on the mesh.
        FHazardPoolSpawn::Finish(Rebound, Rebound->GetActorTransform());
        if (bCharacter)
        {
            AReboundCollision::SetReboundCollision(Owner, Rebound);
            bReboundSpawned = true;
        }
        return;
    }
    // Without a pool the rebound is made directly; it is registered all the same, so the window's
    // end removes it rather than leaving it to strike in the enemy's name.
    auto* Rebound = World->SpawnActorDeferred<AReboundCollision>(Class, WorldPlacement, Owner);
    if (!Rebound)
    {
        return;
    }
    Rebound->FinishSpawning(WorldPlacement);
    Place(*Rebound, Owner, *MeshComp, Placement);
    // Pooled rebounds start through their pool begin-play hook; this one is started by hand, after
    // Place, because BeginRebound reads the owner.
    Rebound->BeginRebound();
    if (bCharacter)
    {
        AReboundCollision::SetReboundCollision(Owner, Rebound);
        bReboundSpawned = true;
    }
}

void UNotifyRebound::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                               const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // Decided from the owner's register: this notify object is shared by every caster of the montage.
    if (auto* Owner = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr)
    {
        // Does nothing when no rebound is registered any more, for instance after a wall slam has
        // already ended it.
        AReboundCollision::RemoveReboundCollision(Owner);
    }
}
