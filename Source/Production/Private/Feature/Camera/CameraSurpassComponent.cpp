/*
 * Lets the camera see past the owning actor in two independent ways: by making its primitives
 * ignore the camera channel, and by fading its meshes or hiding it. Each way is counted, so
 * overlapping requests nest: the first begin saves the old state and changes it, and the last end
 * restores it. Every begin therefore needs its matching end. IsBlockingView changes nothing and
 * only tells whether the owner stands between player and camera.
 */
#include "Feature/Camera/CameraSurpassComponent.h"

#include "Components/MeshComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInterface.h"
#include "Math/Box.h"
#include "UObject/Reflection.h"

#include <utility>

IMPLEMENT_STRUCT(CameraSurpassSavedMaterials, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Mesh, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Materials, CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(CameraSurpassSavedResponse, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Component, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UCameraSurpassComponent, "/Script/Production")
{
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_Transient;
    REFLECT_PROPERTY(Class, FadeMaterialOverride, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SavedMaterials, Runtime);
    REFLECT_PROPERTY(Class, SavedCameraResponses, Runtime);
    REFLECT_PROPERTY(Class, SurpassCount, Runtime);
    REFLECT_PROPERTY(Class, FadeCount, Runtime);
    REFLECT_PROPERTY(Class, bHiddenByFade, Runtime);
    REFLECT_PROPERTY(Class, bSavedHidden, Runtime);
}

namespace
{
// Collects into a separate array, so callers can change components without walking the actor's own
// container. A null actor gives an empty result.
template <class T> TArray<T*> ComponentsOf(const AActor* Actor)
{
    TArray<T*> Result;
    if (Actor)
    {
        for (UActorComponent* Component : Actor->GetComponents())
        {
            if (T* Typed = Cast<T>(Component))
            {
                Result.Add(Typed);
            }
        }
    }
    return Result;
}

// Decides in IsBlockingView between a real trace and the bounds test, as a component without query
// collision cannot be hit by a trace.
bool AnswersQueries(const UPrimitiveComponent& Component)
{
    const ECollisionEnabled::Type Enabled = Component.GetCollisionEnabled();
    return Enabled == ECollisionEnabled::QueryOnly || Enabled == ECollisionEnabled::QueryAndPhysics ||
           Enabled == ECollisionEnabled::QueryAndProbe;
}

// The segment from Start to End meets the box (slab test, ends included).
bool SegmentHitsBox(const FVector& Start, const FVector& End, const FBox& Box)
{
    // Enter and Leave bound the part of the segment, as fractions of its length, that is inside
    // every slab tested so far. From x 0 to 10 against a box of 4 to 6 they become 0.4 and 0.6; if
    // y then allows only 0.7 to 0.9, Enter 0.7 exceeds Leave 0.6 and the segment misses.
    double Enter = 0.0;
    double Leave = 1.0;
    const FVector Delta = End - Start;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const double From = Start[Axis];
        const double Step = Delta[Axis];
        const double Low = Box.Min[Axis];
        const double High = Box.Max[Axis];
        // A segment parallel to this slab would divide by zero. It is either outside for its whole
        // length or not limited by this axis.
        if (Step == 0.0)
        {
            if (From < Low || From > High)
            {
                return false;
            }
            continue;
        }
        double T0 = (Low - From) / Step;
        double T1 = (High - From) / Step;
        // When the segment runs towards lower coordinates, the high face is met first. From 10 to
        // 0 against 4 to 6 gives T0 0.6 and T1 0.4, which must be swapped.
        if (T0 > T1)
        {
            std::swap(T0, T1);
        }
        Enter = FMath::Max(Enter, T0);
        Leave = FMath::Min(Leave, T1);
        if (Enter > Leave)
        {
            return false;
        }
    }
    return true;
}
} // namespace

UCameraSurpassComponent::UCameraSurpassComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

void UCameraSurpassComponent::BeginSurpass()
{
    // Only the step from 0 to 1 saves. Saving again in a nested call would record the ignore
    // response as the original one.
    if (SurpassCount++ > 0)
    {
        return;
    }
    for (UPrimitiveComponent* Primitive : ComponentsOf<UPrimitiveComponent>(GetOwner()))
    {
        CameraSurpassSavedResponse& Saved = SavedCameraResponses.AddDefaulted_GetRef();
        Saved.Component = Primitive;
        Saved.Response = Primitive->GetCollisionResponseToChannel(ECC_Camera);
        Primitive->SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
    }
}

void UCameraSurpassComponent::EndSurpass()
{
    // A surplus end is dropped at 0, so the count cannot go below it. Until the last holder ends,
    // the responses stay as they are.
    if (SurpassCount == 0 || --SurpassCount > 0)
    {
        return;
    }
    for (const CameraSurpassSavedResponse& Saved : SavedCameraResponses)
    {
        // Components destroyed in the meantime come back null and are skipped.
        if (UPrimitiveComponent* Primitive = Saved.Component.Get())
        {
            Primitive->SetCollisionResponseToChannel(ECC_Camera, Saved.Response);
        }
    }
    SavedCameraResponses.Reset();
}

void UCameraSurpassComponent::ApplyFade(UMaterialInterface* VolumeFadeMaterial)
{
    // Nested calls change nothing, even with another material: the one from the first call stays
    // until the last EndFade.
    if (FadeCount++ > 0)
    {
        return;
    }
    // The component's own material takes precedence over the one passed in by the caller.
    UMaterialInterface* Material = FadeMaterialOverride ? FadeMaterialOverride : VolumeFadeMaterial;
    AActor* Owner = GetOwner();
    // With no material from either source the whole actor is hidden instead. bHiddenByFade records
    // this choice so that EndFade undoes the right one.
    if (!Material)
    {
        if (Owner)
        {
            bHiddenByFade = true;
            // Read before hiding, so an actor that was already hidden stays hidden after the fade.
            bSavedHidden = Owner->IsHidden();
            Owner->SetActorHiddenInGame(true);
        }
        return;
    }
    for (UMeshComponent* Mesh : ComponentsOf<UMeshComponent>(Owner))
    {
        CameraSurpassSavedMaterials& Saved = SavedMaterials.AddDefaulted_GetRef();
        Saved.Mesh = Mesh;
        for (int32 Slot = 0; Slot < Mesh->GetNumMaterials(); ++Slot)
        {
            // The old material must be read before the slot is overwritten. The array index is the
            // slot number that EndFade writes back to.
            Saved.Materials.Add(Mesh->GetMaterial(Slot));
            Mesh->SetMaterial(Slot, Material);
        }
    }
}

void UCameraSurpassComponent::EndFade()
{
    if (FadeCount == 0 || --FadeCount > 0)
    {
        return;
    }
    if (bHiddenByFade)
    {
        bHiddenByFade = false;
        if (AActor* Owner = GetOwner())
        {
            Owner->SetActorHiddenInGame(bSavedHidden);
        }
        // The hiding path saved no materials, so there is nothing more to restore.
        return;
    }
    for (const CameraSurpassSavedMaterials& Saved : SavedMaterials)
    {
        UMeshComponent* Mesh = Saved.Mesh.Get();
        for (int32 Slot = 0; Mesh && Slot < Saved.Materials.Num(); ++Slot)
        {
            Mesh->SetMaterial(Slot, Saved.Materials[Slot]);
        }
    }
    // Emptied so the next fade starts a fresh record instead of appending to this one.
    SavedMaterials.Reset();
}

bool UCameraSurpassComponent::IsBlockingView(const FVector& CameraLocation, const FVector& PlayerLocation) const
{
    const FCollisionQueryParams Params(FName(TraceTag), false);
    for (UPrimitiveComponent* Primitive : ComponentsOf<UPrimitiveComponent>(GetOwner()))
    {
        if (AnswersQueries(*Primitive))
        {
            FHitResult Hit;
            if (Primitive->LineTraceComponent(Hit, PlayerLocation, CameraLocation, Params))
            {
                return true;
            }
            continue;
        }
        // A component that answers no queries is judged by its axis-aligned world bounds. That is
        // coarser than a trace: a line through an empty corner of the box counts as blocking.
        const FBox Bounds(Primitive->Bounds.Origin - Primitive->Bounds.BoxExtent,
                          Primitive->Bounds.Origin + Primitive->Bounds.BoxExtent);
        if (SegmentHitsBox(PlayerLocation, CameraLocation, Bounds))
        {
            return true;
        }
    }
    return false;
}
