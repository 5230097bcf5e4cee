/*
 * Makes primitives ignore the camera channel and gives their fading materials dynamic instances
 * with the caller's fade values. Each component has one entry in Suppressed that counts requests
 * and keeps its earlier camera response and materials; only the first request changes the
 * component.
 */
#include "Feature/TriggerBox/SuppressMaterialSubsystem.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Components/MeshComponent.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(SuppressMaterialSettings, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, FadeLengthParam, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FadeOffsetParam, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FadeLength, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FadeOffset, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(SuppressedPrimitive, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SavedMaterials, CPF_Transient);
    REFLECT_PROPERTY(Struct, InstalledMIDs, CPF_Transient);
}

IMPLEMENT_CLASS(USuppressMaterialSubsystem, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Suppressed, CPF_Transient);
}

void USuppressMaterialSubsystem::SuppressPrimitives(const TArray<UPrimitiveComponent*>& Components,
                                                    const SuppressMaterialSettings& Settings)
{
    for (UPrimitiveComponent* Component : Components)
    {
        if (!Component)
        {
            continue;
        }
        SuppressedPrimitive& Entry = Suppressed.FindOrAdd(TWeakObjectPtr<UPrimitiveComponent>(Component));
        // The old count is tested: the first request reads 0 and goes on, a second reads 1 and
        // only adds to the count. Going on again would save ECR_Ignore and the fade instances as
        // if they were the original state.
        if (Entry.ReferenceCount++ >= 1)
        {
            continue;
        }
        Entry.SavedCameraResponse = Component->GetCollisionResponseToChannel(ECC_Camera);
        Component->SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
        if (UInstancedStaticMeshComponent* Instanced = Cast<UInstancedStaticMeshComponent>(Component))
        {
            // Instances own separate physics bodies, so the component's response alone would not
            // cover those that already exist.
            for (FBodyInstance& Body : Instanced->InstanceBodies)
            {
                Body.SetResponseToChannel(ECC_Camera, ECR_Ignore);
            }
        }
        ApplyFadeMaterials(Component, Entry, Settings);
    }
}

void USuppressMaterialSubsystem::ApplyFadeMaterials(UPrimitiveComponent* Component, SuppressedPrimitive& Entry,
                                                    const SuppressMaterialSettings& Settings)
{
    UMeshComponent* Mesh = Cast<UMeshComponent>(Component);
    if (!Mesh)
    {
        return;
    }
    for (int32 Slot = 0; Slot < Mesh->GetNumMaterials(); ++Slot)
    {
        UMaterialInterface* Material = Mesh->GetMaterial(Slot);
        // Both arrays grow by one for every slot, even an empty or non-fading one, so their
        // indices match the mesh's slots. A null in InstalledMIDs means that slot kept its
        // material.
        Entry.SavedMaterials.Add(Material);
        Entry.InstalledMIDs.Add(nullptr);
        float Unused = 0.0f;
        // Only whether the parameter exists matters; the value read is discarded. A material
        // without FadeLengthParam cannot fade and is left alone.
        if (!Material || !Material->GetScalarParameterValue(Settings.FadeLengthParam, Unused))
        {
            continue;
        }
        UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, Mesh);
        if (!Instance)
        {
            continue;
        }
        Instance->SetScalarParameterValue(Settings.FadeLengthParam, Settings.FadeLength);
        Instance->SetScalarParameterValue(Settings.FadeOffsetParam, Settings.FadeOffset);
        Mesh->SetMaterial(Slot, Instance);
        Entry.InstalledMIDs[Slot] = Instance;
    }
}

const SuppressedPrimitive* USuppressMaterialSubsystem::FindSuppressed(const UPrimitiveComponent* Component) const
{
    // The const_cast only satisfies the key type; the component is not modified. The result is
    // null for an unknown component, and it points into the map, so a later SuppressPrimitives
    // call may invalidate it.
    return Suppressed.Find(TWeakObjectPtr<UPrimitiveComponent>(const_cast<UPrimitiveComponent*>(Component)));
}
