/*
 * Collects, once per tick, the shapes of all registered components into flat arrays that Blueprint
 * can read. Components add themselves to the three lists through ToggleDrawing; the manager
 * empties its arrays, asks each visible component to append its shapes, and then calls PostTick so
 * that content can use the result. Nearly every step is an event that Blueprint can replace, with
 * a native version for when it doesn't.
 */
#include "PrismatiscapeManager.h"

#include "Components/SceneComponent.h"
#include "DrawDebugHelpers.h"
#include "PrismatiscapeDrawComponent.h"
#include "PrismatiscapeSettings.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APrismatiscapeManager, "/Script/Prismatiscape")
{
    constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ComponentToFollow, Editable);
    REFLECT_PROPERTY(Class, FollowLocationThisFrame, Editable);
    REFLECT_PROPERTY(Class, DeformComponents, Editable);
    REFLECT_PROPERTY(Class, CapsuleStartLocationAndRadius, Editable);
    REFLECT_PROPERTY(Class, CapsuleEndLocationAndRadius, Editable);
    REFLECT_PROPERTY(Class, CapsuleStartVelocityAndStrength, Editable);
    REFLECT_PROPERTY(Class, CapsuleEndVelocityAndStrength, Editable);
    REFLECT_PROPERTY(Class, WindComponents, Editable);
    REFLECT_PROPERTY(Class, WindCapsuleStartLocationAndRadius, Editable);
    REFLECT_PROPERTY(Class, WindCapsuleEndLocationAndRadius, Editable);
    REFLECT_PROPERTY(Class, WindCapsuleStartVelocityAndStrength, Editable);
    REFLECT_PROPERTY(Class, WindCapsuleEndVelocityAndStrength, Editable);
    REFLECT_PROPERTY(Class, InteractionBubbleComponents, Editable);
    REFLECT_PROPERTY(Class, InteractionBubbleLocationAndRadius, Editable);
    REFLECT_PROPERTY(Class, InteractionBubbleVelocityAndStrength, Editable);
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_BlueprintCallable;
    REFLECT_FUNCTION(Class, SetFollowLocationThisFrame, {}, Event);
    REFLECT_FUNCTION(Class, UpdateAllVisibilities, {}, Event);
    REFLECT_FUNCTION(Class, FlushAllArrays, {}, Event);
    REFLECT_FUNCTION(Class, GatherAllShapesFromRegisteredComponents, {}, Event);
    // Lacking FUNC_BlueprintCallable, this can be implemented in Blueprint but not called from
    // there.
    REFLECT_FUNCTION(Class, PostTick, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, DrawDebugShapes, {}, Event);
}

APrismatiscapeManager::APrismatiscapeManager()
{
    PrimaryActorTick.bCanEverTick = true;
    // Ticking is possible but starts switched off, so nothing is gathered until it is enabled on
    // the actor.
    PrimaryActorTick.bStartWithTickEnabled = false;
}

// The order matters. Visibility is settled before the gather reads bIsVisible, and the flush
// precedes the gather because components only append: without it the shapes of earlier frames
// would pile up. PostTick and the debug drawing come last, when the arrays are complete.
void APrismatiscapeManager::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    SetFollowLocationThisFrame();
    UpdateAllVisibilities();
    FlushAllArrays();
    GatherAllShapesFromRegisteredComponents();
    PostTick();
    DrawDebugShapes();
}

void APrismatiscapeManager::SetFollowLocationThisFrame()
{
    // This pattern repeats in the steps below: the script event is tried first, and the native
    // body runs only if nothing handled it. An override therefore replaces the native work instead
    // of adding to it.
    if (!DispatchScriptEvent(this, TEXT("SetFollowLocationThisFrame")))
    {
        SetFollowLocationThisFrame_Implementation();
    }
}

void APrismatiscapeManager::UpdateAllVisibilities()
{
    if (!DispatchScriptEvent(this, TEXT("UpdateAllVisibilities")))
    {
        UpdateAllVisibilities_Implementation();
    }
}

void APrismatiscapeManager::FlushAllArrays()
{
    if (!DispatchScriptEvent(this, TEXT("FlushAllArrays")))
    {
        FlushAllArrays_Implementation();
    }
}

void APrismatiscapeManager::GatherAllShapesFromRegisteredComponents()
{
    if (!DispatchScriptEvent(this, TEXT("GatherAllShapesFromRegisteredComponents")))
    {
        GatherAllShapesFromRegisteredComponents_Implementation();
    }
}

void APrismatiscapeManager::PostTick()
{
    // There is no native fallback, so without a Blueprint implementation this does nothing.
    DispatchScriptEvent(this, TEXT("PostTick"));
}

void APrismatiscapeManager::DrawDebugShapes()
{
    if (!DispatchScriptEvent(this, TEXT("DrawDebugShapes")))
    {
        DrawDebugShapes_Implementation();
    }
}

void APrismatiscapeManager::SetFollowLocationThisFrame_Implementation()
{
    // With nothing to follow the location becomes the world origin; the last one isn't kept.
    FollowLocationThisFrame =
        ComponentToFollow ? ComponentToFollow->GetComponentLocation() : FVector::ZeroVector;
}

void APrismatiscapeManager::FlushAllArrays_Implementation()
{
    // All ten arrays are emptied together, as entries are matched by index within each group.
    // Reset keeps the allocated memory, which suits arrays refilled every frame.
    for (TArray<FVector4>* Array :
         {&CapsuleStartLocationAndRadius, &CapsuleEndLocationAndRadius, &CapsuleStartVelocityAndStrength,
          &CapsuleEndVelocityAndStrength, &WindCapsuleStartLocationAndRadius,
          &WindCapsuleEndLocationAndRadius, &WindCapsuleStartVelocityAndStrength,
          &WindCapsuleEndVelocityAndStrength, &InteractionBubbleLocationAndRadius,
          &InteractionBubbleVelocityAndStrength})
    {
        Array->Reset();
    }
}

namespace
{
// Whether a registered entry takes part in this frame's gather.
bool Contributes(const UPrismatiscapeDrawComponent* Component)
{
    // Entries that fail are skipped, not removed from their list. The validity test comes first
    // because it also covers null, which the calls after it couldn't take.
    return IsValid(Component) && !Component->IsUnreachable() && Component->bIsVisible;
}
} // namespace

void APrismatiscapeManager::GatherAllShapesFromRegisteredComponents_Implementation()
{
    // The list must not change while it is walked, so Blueprint code run from GetDeformCapsules
    // must not toggle drawing on a deform component. The same holds for the two loops below and
    // their lists.
    for (UPrismatiscapeDeformComponent* Component : DeformComponents)
    {
        if (Contributes(Component))
        {
            Component->GetDeformCapsules(CapsuleStartLocationAndRadius, CapsuleEndLocationAndRadius,
                                         CapsuleStartVelocityAndStrength, CapsuleEndVelocityAndStrength);
        }
    }
    for (UPrismatiscapeWindComponent* Component : WindComponents)
    {
        if (Contributes(Component))
        {
            Component->GetWindCapsules(WindCapsuleStartLocationAndRadius, WindCapsuleEndLocationAndRadius,
                                       WindCapsuleStartVelocityAndStrength,
                                       WindCapsuleEndVelocityAndStrength);
        }
    }
    for (UPrismatiscapeInteractionBubbleComponent* Component : InteractionBubbleComponents)
    {
        if (Contributes(Component))
        {
            Component->GetInteractionBubbles(InteractionBubbleLocationAndRadius,
                                             InteractionBubbleVelocityAndStrength);
        }
    }
}

FColor APrismatiscapeManager::DebugShapeColor(const FVector4& VelocityAndStrength)
{
    // Maps -500 to 0, zero to 0.5 and 500 to 1, so a still shape is mid grey and the colour shows
    // the direction of movement. A velocity of 250 along X gives 0.75 red. Strength goes through
    // the same formula into alpha.
    const auto Channel = [](double Component) { return static_cast<float>((Component * 0.002 + 1.0) * 0.5); };
    return FLinearColor(Channel(VelocityAndStrength.X), Channel(VelocityAndStrength.Y),
                        Channel(VelocityAndStrength.Z), Channel(VelocityAndStrength.W))
        .ToFColor(false);
}

void APrismatiscapeManager::DrawDebugShapes_Implementation()
{
    const UWorld* World = GetWorld();
    if (!World || !UPrismatiscapeSettings::GetPrismatiscapeSettings()->GetDrawDebugShapes())
    {
        return;
    }
    const auto DrawCapsules = [World](const TArray<FVector4>& Starts, const TArray<FVector4>& Ends,
                                      const TArray<FVector4>& StartVelocities)
    {
        for (int32 Index = 0; Index < Starts.Num(); ++Index)
        {
            const FVector Start(Starts[Index].X, Starts[Index].Y, Starts[Index].Z);
            // A missing end falls back to the start, which draws a sphere, and a missing velocity
            // counts as zero. Arrays of unequal length are therefore drawn without reading past
            // their ends.
            const FVector End =
                Ends.IsValidIndex(Index) ? FVector(Ends[Index].X, Ends[Index].Y, Ends[Index].Z) : Start;
            // The debug capsule has one radius, so a tapered shape is drawn with that of its
            // start.
            const float Radius = static_cast<float>(Starts[Index].W);
            const FVector4 Velocity =
                StartVelocities.IsValidIndex(Index) ? StartVelocities[Index] : FVector4();
            const FVector Axis = End - Start;
            // FindBetweenNormals needs unit vectors, and a zero-length axis has no direction to
            // normalise, so such a shape keeps the upright default.
            const FQuat Rotation = Axis.IsNearlyZero()
                                       ? FQuat::Identity
                                       : FQuat::FindBetweenNormals(FVector::UpVector, Axis.GetSafeNormal());
            // The half height includes the rounded caps. From Z 0 to Z 100 with radius 10 it is 50
            // + 10 = 60, which puts the cap centres exactly on the two end points.
            DrawDebugCapsule(World, (Start + End) * 0.5, static_cast<float>(Axis.Size() * 0.5) + Radius,
                             Radius, Rotation, DebugShapeColor(Velocity));
        }
    };
    DrawCapsules(CapsuleStartLocationAndRadius, CapsuleEndLocationAndRadius, CapsuleStartVelocityAndStrength);
    DrawCapsules(WindCapsuleStartLocationAndRadius, WindCapsuleEndLocationAndRadius,
                 WindCapsuleStartVelocityAndStrength);
}
