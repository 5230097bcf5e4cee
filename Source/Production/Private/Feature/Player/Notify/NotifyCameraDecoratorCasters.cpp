/*
 * Remembers which camera decorator handles belong to which mesh, so that a notify shared by
 * several meshes can get back the right ones later. Store files the handles under a mesh and Take
 * hands them over once, removing the entry. Meshes are held weakly, so an entry does not keep its
 * mesh alive.
 */
#include "Feature/Player/Notify/NotifyCameraDecoratorCasters.h"

#include "Components/SkeletalMeshComponent.h"

void FNotifyCameraDecoratorCasters::Store(USkeletalMeshComponent* Mesh, TArray<PlayerCameraDecoratorHandle> Handles)
{
    // Drops entries of destroyed meshes and any earlier entry of this mesh, which keeps at most
    // one entry per mesh. It runs backwards because RemoveAt shifts the later elements down, and a
    // forward loop would step over one.
    for (int32 Index = Casters.Num() - 1; Index >= 0; --Index)
    {
        if (!Casters[Index].Mesh.IsValid() || Casters[Index].Mesh.Get() == Mesh)
        {
            Casters.RemoveAt(Index);
        }
    }
    FCaster& Caster = Casters.AddDefaulted_GetRef();
    Caster.Mesh = Mesh;
    Caster.Handles = MoveTemp(Handles);
}

TArray<PlayerCameraDecoratorHandle> FNotifyCameraDecoratorCasters::Take(const USkeletalMeshComponent* Mesh)
{
    for (int32 Index = 0; Index < Casters.Num(); ++Index)
    {
        // The second test matters for a null argument: a destroyed mesh also reads as null and
        // would otherwise match it.
        if (Casters[Index].Mesh.Get() == Mesh && Mesh)
        {
            // The handles are moved out before RemoveAt destroys the entry that holds them.
            TArray<PlayerCameraDecoratorHandle> Handles = MoveTemp(Casters[Index].Handles);
            Casters.RemoveAt(Index);
            return Handles;
        }
    }
    return {};
}
