#include "Feature/HitModel/AttackTraceShapeComponent.h"

#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAttackTraceShapeComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ShapeReferences, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
// The shape a component sweeps with; false for components that are neither spheres nor capsules.
bool ShapeOf(const UPrimitiveComponent& Component, FCollisionShape& OutShape)
{
    if (const USphereComponent* Sphere = Cast<USphereComponent>(&Component))
    {
        OutShape = FCollisionShape::MakeSphere(Sphere->GetScaledSphereRadius());
        return true;
    }
    if (const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(&Component))
    {
        OutShape = FCollisionShape::MakeCapsule(Capsule->GetScaledCapsuleRadius(),
                                                Capsule->GetScaledCapsuleHalfHeight());
        return true;
    }
    return false;
}
} // namespace

UPrimitiveComponent* UAttackTraceShapeComponent::FindOwnerShape(FName ComponentName) const
{
    const AActor* Owner = GetOwner();
    return Owner && !ComponentName.IsNone() ? Owner->FindComponentByName<UPrimitiveComponent>(ComponentName)
                                            : nullptr;
}

void UAttackTraceShapeComponent::OnAttackWindowOpened(AttackWindow& Window,
                                                      const FGameplayTagContainer& ShapeTags)
{
    TArray<ActiveShape>& Shapes = ActiveShapes.FindOrAdd(Window.WindowId);
    Shapes.Reset();
    TArray<FGameplayTag> Tags = ShapeTags.GetGameplayTagArray();
    if (Tags.IsEmpty())
    {
        Tags.Add(FGameplayTag());
    }
    for (const FGameplayTag& Tag : Tags)
    {
        const FName* Name = ShapeReferences.Find(Tag);
        if (!Name && !Tag.IsValid() && ShapeReferences.Num() == 1)
        {
            for (const auto& Entry : ShapeReferences)
            {
                Name = &Entry.Value;
            }
        }
        if (UPrimitiveComponent* Shape = Name ? FindOwnerShape(*Name) : nullptr)
        {
            ActiveShape Record;
            Record.ShapeComponent = Shape;
            Shapes.Add(Record);
        }
    }
}

void UAttackTraceShapeComponent::OnAttackWindowClosed(AttackWindow& Window)
{
    ActiveShapes.Remove(Window.WindowId);
}

void UAttackTraceShapeComponent::TraceAttackWindow(AttackWindow& Window, float DeltaTime)
{
    (void)DeltaTime;
    const UWorld* World = GetWorld();
    TArray<ActiveShape>* Shapes = ActiveShapes.Find(Window.WindowId);
    if (!World || !Shapes || Shapes->IsEmpty())
    {
        return;
    }
    const FCollisionQueryParams Params(WeaponName, false, GetOwner());
    TArray<FHitResult> HitResults;
    for (ActiveShape& Record : *Shapes)
    {
        const UPrimitiveComponent* Component = Record.ShapeComponent.Get();
        FCollisionShape Shape;
        if (!Component || !ShapeOf(*Component, Shape))
        {
            continue;
        }
        const FTransform& Current = Component->GetComponentTransform();
        const FVector Start =
            Record.bHasPreviousTransform ? Record.PreviousTransform.GetLocation() : Current.GetLocation();
        if (!Record.bHasPreviousTransform || !Record.PreviousTransform.Equals(Current, 0.0001))
        {
            TArray<FHitResult> OutHitResults;
            World->SweepMultiByChannel(OutHitResults, Start, Current.GetLocation(), Current.GetRotation(),
                                       CollisionChannel, Shape, Params);
            HitResults.Append(OutHitResults);
        }
        Record.PreviousTransform = Current;
        Record.bHasPreviousTransform = true;
    }
    ProcessHits(Window, HitResults);
}
