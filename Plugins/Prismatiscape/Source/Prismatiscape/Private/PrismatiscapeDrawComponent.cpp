/*
 * Holds the components that supply shapes to the Prismatiscape manager: deform capsules, wind
 * capsules and interaction bubbles. They don't tick. ToggleDrawing puts a component into the
 * manager's list for its kind or takes it out, and the manager calls the Get functions of listed
 * components when it gathers. Shapes travel in parallel arrays of four-part vectors, where one
 * index describes one shape, W holding the radius beside a location and the strength beside a
 * velocity. Each Get function appends to the caller's arrays and lets a Blueprint event add more.
 */
#include "PrismatiscapeDrawComponent.h"

#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "PrismatiscapeManager.h"
#include "PrismatiscapeWorldSubsystem.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_BlueprintCallable;

// Appends Component to List (enabled) or moves the list's last entry into its first entry.
template <class T> void ToggleIn(TArray<T*>& List, T* Component, bool bEnabled)
{
    if (bEnabled)
    {
        // There is no check for duplicates. Enabling twice lists the component twice, and a
        // disable takes out one entry, so calls have to be paired.
        List.Add(Component);
        return;
    }
    const int32 Index = List.Find(Component);
    // Disabling a component that isn't listed does nothing, which is the case when bDrawByDefault
    // is false at the start of play.
    if (Index != INDEX_NONE)
    {
        // The swap avoids shifting the rest of the list but changes its order, so nothing may
        // depend on the order of registration.
        List.RemoveAtSwap(Index);
    }
}

template <class T> APrismatiscapeManager* ManagerOf(T* Component)
{
    return UPrismatiscapeWorldSubsystem::GetPrismatiscapeManager(Component);
}
} // namespace

IMPLEMENT_CLASS(UPrismatiscapeDrawComponent, "/Script/Prismatiscape")
{
    REFLECT_PROPERTY(Class, bDrawByDefault, Editable);
    REFLECT_PROPERTY(Class, bIsVisible, Editable);
    REFLECT_PROPERTY(Class, ActorScale, Editable);
    REFLECT_FUNCTION(Class, ToggleDrawing, {"bEnabled"}, Event);
}

UPrismatiscapeDrawComponent::UPrismatiscapeDrawComponent()
{
    // The manager asks for shapes during its own tick, so no tick is needed here.
    PrimaryComponentTick.bCanEverTick = false;
}

void UPrismatiscapeDrawComponent::BeginPlay()
{
    Super::BeginPlay();
    ToggleDrawing(bDrawByDefault);
    const AActor* Owner = GetOwner();
    const USceneComponent* Root = Owner ? Owner->GetRootComponent() : nullptr;
    // Only the Z scale counts, so a root scaled (1, 1, 2) gives 2. It is read once: a value set in
    // the editor is replaced here, and later changes of the actor's scale aren't followed.
    ActorScale = Root ? static_cast<float>(Root->GetComponentScale().Z) : 1.0f;
}

void UPrismatiscapeDrawComponent::ToggleDrawing(bool bEnabled)
{
    // A Blueprint override takes the place of the native registration. The component is then
    // listed only if the override sees to it.
    if (!DispatchScriptEvent(this, TEXT("ToggleDrawing"), bEnabled))
    {
        ToggleDrawing_Implementation(bEnabled);
    }
}

void UPrismatiscapeDrawComponent::AppendContentCapsules(const TCHAR* EventName,
                                                        TArray<FVector4>& StartLocationAndRadius,
                                                        TArray<FVector4>& EndLocationAndRadius,
                                                        TArray<FVector4>& StartVelocityAndStrength,
                                                        TArray<FVector4>& EndVelocityAndStrength)
{
    // The event fills fresh local arrays instead of the caller's, so content can add shapes but
    // can't clear or alter those already gathered. The four arrays it returns should be equally
    // long, as later shapes would otherwise lose their matching entries.
    TArray<FVector4> Starts, Ends, StartVelocities, EndVelocities;
    if (DispatchScriptEvent(this, EventName, Starts, Ends, StartVelocities, EndVelocities))
    {
        StartLocationAndRadius.Append(Starts);
        EndLocationAndRadius.Append(Ends);
        StartVelocityAndStrength.Append(StartVelocities);
        EndVelocityAndStrength.Append(EndVelocities);
    }
}

IMPLEMENT_CLASS(UPrismatiscapeDeformComponent, "/Script/Prismatiscape")
{
    REFLECT_FUNCTION(Class, GetDeformCapsules,
                     {"StartLocationAndRadius", "EndLocationAndRadius", "StartVelocityAndStrength",
                      "EndVelocityAndStrength"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, BP_GetDeformCapsules,
                     {"StartLocationAndRadius", "EndLocationAndRadius", "StartVelocityAndStrength",
                      "EndVelocityAndStrength"},
                     FUNC_BlueprintEvent);
}

// The base version adds only what Blueprint supplies. Derived components call it first and then
// append their own capsules.
void UPrismatiscapeDeformComponent::GetDeformCapsules(TArray<FVector4>& StartLocationAndRadius,
                                                      TArray<FVector4>& EndLocationAndRadius,
                                                      TArray<FVector4>& StartVelocityAndStrength,
                                                      TArray<FVector4>& EndVelocityAndStrength)
{
    AppendContentCapsules(TEXT("BP_GetDeformCapsules"), StartLocationAndRadius, EndLocationAndRadius,
                          StartVelocityAndStrength, EndVelocityAndStrength);
}

void UPrismatiscapeDeformComponent::ToggleDrawing_Implementation(bool bEnabled)
{
    // If no manager is found the call has no effect and isn't repeated, so the component stays
    // unlisted until drawing is toggled again.
    if (APrismatiscapeManager* Manager = ManagerOf(this))
    {
        ToggleIn(Manager->DeformComponents, this, bEnabled);
    }
}

IMPLEMENT_CLASS(UPrismatiscapeWindComponent, "/Script/Prismatiscape")
{
    REFLECT_FUNCTION(Class, GetWindCapsules,
                     {"StartLocationAndRadius", "EndLocationAndRadius", "StartVelocityAndStrength",
                      "EndVelocityAndStrength"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, BP_GetWindCapsules,
                     {"StartLocationAndRadius", "EndLocationAndRadius", "StartVelocityAndStrength",
                      "EndVelocityAndStrength"},
                     FUNC_BlueprintEvent);
}

// Works like the deform version but asks a different event, and the manager passes it a separate
// set of arrays, so wind and deform shapes don't mix.
void UPrismatiscapeWindComponent::GetWindCapsules(TArray<FVector4>& StartLocationAndRadius,
                                                  TArray<FVector4>& EndLocationAndRadius,
                                                  TArray<FVector4>& StartVelocityAndStrength,
                                                  TArray<FVector4>& EndVelocityAndStrength)
{
    AppendContentCapsules(TEXT("BP_GetWindCapsules"), StartLocationAndRadius, EndLocationAndRadius,
                          StartVelocityAndStrength, EndVelocityAndStrength);
}

void UPrismatiscapeWindComponent::ToggleDrawing_Implementation(bool bEnabled)
{
    if (APrismatiscapeManager* Manager = ManagerOf(this))
    {
        ToggleIn(Manager->WindComponents, this, bEnabled);
    }
}

IMPLEMENT_CLASS(UPrismatiscapeInteractionBubbleComponent, "/Script/Prismatiscape")
{
    REFLECT_PROPERTY(Class, Radius, Editable);
    REFLECT_PROPERTY(Class, HeightOffset, Editable);
    REFLECT_FUNCTION(Class, GetInteractionBubbles, {"LocationAndRadius", "VelocityAndStrength"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, BP_GetInteractionBubbles, {"LocationAndRadius", "VelocityAndStrength"},
                     FUNC_BlueprintEvent);
}

void UPrismatiscapeInteractionBubbleComponent::BeginPlay()
{
    Super::BeginPlay();
    const AActor* Owner = GetOwner();
    if (const UCapsuleComponent* Capsule = Owner ? Owner->FindComponentByClass<UCapsuleComponent>() : nullptr)
    {
        // The unscaled half height is used because GetInteractionBubbles multiplies by ActorScale;
        // a scaled one would be scaled twice. It replaces the edited HeightOffset whenever the
        // owner has a capsule.
        HeightOffset = Capsule->GetUnscaledCapsuleHalfHeight();
    }
}

void UPrismatiscapeInteractionBubbleComponent::GetInteractionBubbles(TArray<FVector4>& LocationAndRadius,
                                                                     TArray<FVector4>& VelocityAndStrength)
{
    const AActor* Owner = GetOwner();
    const USceneComponent* Root = Owner ? Owner->GetRootComponent() : nullptr;
    const FVector Location = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
    const FVector Velocity = Owner ? Owner->GetVelocity() : FVector::ZeroVector;
    // Lowers the centre from the root to the capsule's bottom. A half height of 88 at scale 2 puts
    // it 176 units below the root, and the radius is doubled too.
    LocationAndRadius.Add(
        FVector4(Location.X, Location.Y, Location.Z - ActorScale * HeightOffset, ActorScale * Radius));
    // The native bubble has a fixed strength of 1; other strengths can come from the event below.
    VelocityAndStrength.Add(FVector4(Velocity, 1.0));
    TArray<FVector4> Locations, Velocities;
    if (DispatchScriptEvent(this, TEXT("BP_GetInteractionBubbles"), Locations, Velocities))
    {
        LocationAndRadius.Append(Locations);
        VelocityAndStrength.Append(Velocities);
    }
}

void UPrismatiscapeInteractionBubbleComponent::ToggleDrawing_Implementation(bool bEnabled)
{
    if (APrismatiscapeManager* Manager = ManagerOf(this))
    {
        ToggleIn(Manager->InteractionBubbleComponents, this, bEnabled);
    }
}
