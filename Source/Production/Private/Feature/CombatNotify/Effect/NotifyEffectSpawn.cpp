/*
 * Spawns Niagara effects for notifies through UWitchTimeSubsystem and offers two ways to find them
 * again. Timed effects carry the notify's name as a component tag and are searched for among the
 * mesh's children, while FSpawnedEffectsByMesh maps a mesh to its latest effect. The map holds
 * weak pointers on both sides, so it keeps neither mesh nor effect alive.
 */
#include "Feature/CombatNotify/Effect/NotifyEffectSpawn.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "Math/Quat.h"
#include "Math/Transform.h"
#include "NiagaraComponent.h"

UNiagaraComponent* FNotifyEffects::Spawn(const FNotifyEffectDescription& Description,
                                         USkeletalMeshComponent* Mesh, bool bAutoDestroy)
{
    if (!Description.Template || !Mesh)
    {
        return nullptr;
    }
    UNiagaraComponent* Component = nullptr;
    if (Description.bAttached)
    {
        Component = UWitchTimeSubsystem::SpawnCustomSystemAttached(
            Description.Template, Mesh, Description.SocketName, Description.LocationOffset,
            Description.RotationOffset, EAttachLocation::KeepRelativeOffset, bAutoDestroy, true,
            ENCPoolMethod::None, true, Description.bIgnoreWitchTime);
    }
    else
    {
        // The socket is sampled once, so an unattached effect stays where it was spawned while the
        // mesh moves on.
        const FTransform Socket = Mesh->GetSocketTransform(Description.SocketName);
        // The offset is given in socket space: with the socket at (100, 0, 0) and yawed 90
        // degrees, an offset of (10, 0, 0) ends up at (100, 10, 0).
        const FVector Location =
            Socket.GetLocation() + Socket.GetRotation().RotateVector(Description.LocationOffset);
        // In a quaternion product the right side applies first, so the offset turns about the
        // socket's own axes.
        const FRotator Rotation = (Socket.GetRotation() * FQuat(Description.RotationOffset)).Rotator();
        Component = UWitchTimeSubsystem::SpawnCustomSystemAtLocation(
            Mesh, Description.Template, Location, Rotation, FVector(1.0, 1.0, 1.0), bAutoDestroy, true,
            ENCPoolMethod::None, true, Description.bIgnoreWitchTime);
    }
    if (Component)
    {
        // Scale is applied here for both branches, as neither spawn call receives it. With
        // bAbsoluteScale it ignores the parent's scale.
        Component->SetUsingAbsoluteScale(Description.bAbsoluteScale);
        Component->SetRelativeScale3D(Description.Scale);
    }
    return Component;
}

// Accepts null, so the result of Spawn can be passed straight in.
void FNotifyEffects::TagTimedEffect(UNiagaraComponent* Component, FName NotifyName,
                                    bool bForceDestroyOnCutscene)
{
    if (!Component)
    {
        return;
    }
    Component->ComponentTags.AddUnique(NotifyName);
    if (!bForceDestroyOnCutscene)
    {
        return;
    }
    if (UCutSceneManager* CutScenes = UCutSceneManager::Get(Component))
    {
        CutScenes->RegisterFXToDestroyOnCutscene(Component);
    }
}

UNiagaraComponent* FNotifyEffects::FindTimedEffect(const USkeletalMeshComponent* Mesh, FName NotifyName)
{
    if (!Mesh)
    {
        return nullptr;
    }
    TArray<USceneComponent*> Children;
    // False limits the search to direct children, so an effect that is not attached to the mesh is
    // not found.
    Mesh->GetChildrenComponents(false, Children);
    for (USceneComponent* Child : Children)
    {
        UNiagaraComponent* Effect = Cast<UNiagaraComponent>(Child);
        if (Effect && Effect->ComponentTags.Contains(NotifyName))
        {
            return Effect;
        }
    }
    return nullptr;
}

void FNotifyEffects::EndTimedEffect(UNiagaraComponent* Effect, FName NotifyName, bool bDestroy)
{
    if (!Effect)
    {
        return;
    }
    // A deactivated effect can stay attached while its particles fade. Without its tag,
    // FindTimedEffect no longer mistakes it for the effect of a later window.
    Effect->ComponentTags.Remove(NotifyName);
    if (bDestroy)
    {
        Effect->DestroyComponent();
    }
    else
    {
        Effect->Deactivate();
    }
}

void FSpawnedEffectsByMesh::Set(const USkeletalMeshComponent* Mesh, UNiagaraComponent* Effect)
{
    if (!Mesh)
    {
        return;
    }
    // Meshes that are gone leave their entries behind; drop them as new ones come in.
    for (auto It = Effects.CreateIterator(); It; ++It)
    {
        if (!It->Key.IsValid())
        {
            It.RemoveCurrent();
        }
    }
    // Add replaces an existing entry, so just the newest effect of a mesh is kept, and a null
    // effect overwrites too.
    Effects.Add(TWeakObjectPtr<USkeletalMeshComponent>(const_cast<USkeletalMeshComponent*>(Mesh)),
                TWeakObjectPtr<UNiagaraComponent>(Effect));
}

UNiagaraComponent* FSpawnedEffectsByMesh::Get(const USkeletalMeshComponent* Mesh) const
{
    const TWeakObjectPtr<UNiagaraComponent>* Effect =
        Effects.Find(TWeakObjectPtr<USkeletalMeshComponent>(const_cast<USkeletalMeshComponent*>(Mesh)));
    // Null stands for an unknown mesh as well as for an effect that has since been destroyed.
    return Effect ? Effect->Get() : nullptr;
}
