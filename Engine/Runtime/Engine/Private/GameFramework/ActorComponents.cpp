/*
 * Keeps the list of components an actor owns and answers questions by walking it: lookups by
 * class, tag or name, overlaps and bounds. AddOwnedComponent and RemoveOwnedComponent maintain
 * OwnedComponents, and its order decides which match a Find method returns. RegisterAllComponents
 * and UnregisterAllComponents connect the components to the world and work on a copy of the list,
 * because those calls can change it. Input goes through one InputComponent, made on first use and
 * then pushed to or popped from player controllers.
 */
#include "GameFramework/Actor.h"

#include "Components/ActorComponent.h"
#include "Components/InputComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "UObject/UObjectGlobals.h"

// ---- Components -------------------------------------------------------------------------------------

UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
    // A null class finds nothing here, whereas the other class-based lookups below take null to
    // mean any class.
    if (!ComponentClass)
    {
        return nullptr;
    }
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && Component->IsA(ComponentClass))
        {
            return Component;
        }
    }
    return nullptr;
}

// Returns the matches in the order of OwnedComponents; with a null class that is each component
// that is not null.
TArray<UActorComponent*> AActor::GetComponentsByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
    TArray<UActorComponent*> Result;
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && (!ComponentClass || Component->IsA(ComponentClass)))
        {
            Result.Add(Component);
        }
    }
    return Result;
}

TArray<UActorComponent*> AActor::GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass,
                                                    FName Tag) const
{
    TArray<UActorComponent*> Result;
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && (!ComponentClass || Component->IsA(ComponentClass)) &&
            Component->ComponentHasTag(Tag))
        {
            Result.Add(Component);
        }
    }
    return Result;
}

// Stops at the first component that passes both tests, so if several carry the tag the one added
// earliest to the list wins.
UActorComponent* AActor::FindComponentByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const
{
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && (!ComponentClass || Component->IsA(ComponentClass)) &&
            Component->ComponentHasTag(Tag))
        {
            return Component;
        }
    }
    return nullptr;
}

UActorComponent* AActor::FindComponentByName(FName ComponentName) const
{
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && Component->GetFName() == ComponentName)
        {
            return Component;
        }
    }
    return nullptr;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    if (Component)
    {
        // Adding a component twice leaves one entry, so loops over the list handle it once.
        OwnedComponents.AddUnique(Component);
    }
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
    OwnedComponents.Remove(Component);
    // The root has to be dropped together with its entry, or the transform methods would go on
    // using a component the actor no longer owns. No other component takes its place, so the actor
    // is then without a transform.
    if (RootComponent == Component)
    {
        RootComponent = nullptr;
    }
}

void AActor::RegisterAllComponents()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // The root registers first, so components attached to it find it already registered. The loop
    // below meets it again and skips it through IsRegistered.
    if (RootComponent && RootComponent->bAutoRegister && !RootComponent->IsRegistered())
    {
        RootComponent->RegisterComponentWithWorld(World);
    }
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (IsValid(Component) && Component->bAutoRegister && !Component->IsRegistered())
        {
            Component->RegisterComponentWithWorld(World);
        }
    }
}

void AActor::UnregisterAllComponents()
{
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        // Does not ask for IsValid, so a registered component already marked as garbage is still
        // taken out of the world.
        if (Component && Component->IsRegistered())
        {
            Component->UnregisterComponent();
        }
    }
}

bool AActor::ActorHasTag(FName Tag) const
{
    // NAME_None does not match even if Tags holds an empty entry.
    return !Tag.IsNone() && Tags.Contains(Tag);
}

// ---- Input ------------------------------------------------------------------------------------------

void AActor::EnableInput(APlayerController* PlayerController)
{
    if (!PlayerController)
    {
        return;
    }
    // Made once and kept, so later calls, also for other controllers, push the same component and
    // its bindings survive DisableInput.
    if (!InputComponent)
    {
        InputComponent = NewObject<UInputComponent>(this, UInputComponent::GetDefaultInputComponentClass(),
                                                    FName(TEXT("InputComponent")));
        if (!InputComponent)
        {
            return;
        }
        InputComponent->RegisterComponent();
    }
    PlayerController->PushInputComponent(InputComponent);
}

void AActor::DisableInput(APlayerController* PlayerController)
{
    if (!InputComponent)
    {
        return;
    }
    // With a controller given, only that one loses the input component; null means each player
    // controller in the world. The component itself is kept for the next EnableInput.
    if (PlayerController)
    {
        PlayerController->PopInputComponent(InputComponent);
        return;
    }
    if (UWorld* World = GetWorld())
    {
        for (const TWeakObjectPtr<APlayerController>& Weak : World->GetPlayerControllers())
        {
            // The world holds controllers weakly, so one that is already gone gives null and is
            // skipped.
            if (APlayerController* Controller = Weak.Get())
            {
                Controller->PopInputComponent(InputComponent);
            }
        }
    }
}

// ---- Overlaps ---------------------------------------------------------------------------------------

void AActor::GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter) const
{
    OverlappingActors.Reset();
    TArray<AActor*> ComponentActors;
    for (UActorComponent* Component : OwnedComponents)
    {
        const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
        if (!Primitive)
        {
            continue;
        }
        Primitive->GetOverlappingActors(ComponentActors, ClassFilter);
        for (AActor* Actor : ComponentActors)
        {
            // Overlaps between the actor's own components are left out. An actor that touches two
            // of these components is still listed once, thanks to AddUnique.
            if (Actor != this)
            {
                OverlappingActors.AddUnique(Actor);
            }
        }
    }
}

void AActor::GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const
{
    OutOverlappingComponents.Reset();
    TArray<UPrimitiveComponent*> ComponentOverlaps;
    for (UActorComponent* Component : OwnedComponents)
    {
        const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
        if (!Primitive)
        {
            continue;
        }
        Primitive->GetOverlappingComponents(ComponentOverlaps);
        for (UPrimitiveComponent* Other : ComponentOverlaps)
        {
            // Unlike GetOverlappingActors, this does not filter out the actor's own components.
            OutOverlappingComponents.AddUnique(Other);
        }
    }
}

bool AActor::IsOverlappingActor(const AActor* Other) const
{
    for (UActorComponent* Component : OwnedComponents)
    {
        const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
        if (Primitive && Primitive->IsOverlappingActor(Other))
        {
            return true;
        }
    }
    return false;
}

// Sends the script event only; the OnActorBeginOverlap delegate is not broadcast from here.
void AActor::NotifyActorBeginOverlap(AActor* OtherActor)
{
    DispatchScriptEvent(this, TEXT("ReceiveActorBeginOverlap"), OtherActor);
}

void AActor::NotifyActorEndOverlap(AActor* OtherActor)
{
    DispatchScriptEvent(this, TEXT("ReceiveActorEndOverlap"), OtherActor);
}

// ---- Bounds ---------------------------------------------------------------------------------------

FBox AActor::GetComponentsBoundingBox(bool bNonColliding, bool bIncludeFromChildActors) const
{
    (void)bIncludeFromChildActors;
    // ForceInit gives an empty, invalid box, so the first box added is taken as it is and does not
    // stretch to the origin. Boxes spanning 0 to 10 and 5 to 20 on one axis then join to 0 to 20.
    FBox Box(ForceInit);
    for (const UActorComponent* Component : OwnedComponents)
    {
        const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
        if (Primitive && Primitive->IsRegistered() && (bNonColliding || Primitive->IsCollisionEnabled()))
        {
            Box += Primitive->Bounds.GetBox();
        }
    }
    return Box;
}

void AActor::GetActorBounds(bool bOnlyCollidingComponents, FVector& Origin, FVector& BoxExtent,
                            bool bIncludeFromChildActors) const
{
    // The flag is inverted, because this method asks for colliding components only while the other
    // asks whether to include non-colliding ones.
    const FBox Box = GetComponentsBoundingBox(!bOnlyCollidingComponents, bIncludeFromChildActors);
    // The extent is half the size: a box from (0, 0, 0) to (200, 100, 50) gives origin and extent
    // (100, 50, 25). If no component contributed, both are zero.
    Origin = Box.bIsValid ? Box.GetCenter() : FVector::ZeroVector;
    BoxExtent = Box.bIsValid ? Box.GetExtent() : FVector::ZeroVector;
}
