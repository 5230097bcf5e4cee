/*
 * Traces attacks with the sphere and capsule components of the owning actor. Opening a window
 * turns its shape tags into component records through ShapeReferences. Each tick sweeps every
 * recorded shape from its previous transform to its current one and hands all hits together to
 * ProcessHits. The records are kept per window id, so windows that overlap in time each follow
 * their own movement.
 */
#include "Feature/HitModel/AttackTraceShapeComponent.h"

#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionShape.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAttackTraceShapeComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ShapeReferences, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
// The shape a component sweeps with, scaled by its world scale; false for components that are
// neither spheres nor capsules.
bool ShapeOf(const UPrimitiveComponent& Component, FCollisionShape& OutShape)
{
    const FVector Scale = Component.GetComponentScale();
    if (const USphereComponent* Sphere = Cast<USphereComponent>(&Component))
    {
        // A sphere has to stay round, so the smallest axis scale applies: radius 10 at scale (2,
        // 1, 3) stays 10.
        OutShape = FCollisionShape::MakeSphere(Sphere->GetUnscaledSphereRadius() *
                                               static_cast<float>(Scale.GetAbsMin()));
        return true;
    }
    if (const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(&Component))
    {
        // The radius follows the smaller of the X and Y scales and the half height follows Z.
        // Radius 10 and half height 20 at scale (2, 1, 3) become 10 and 60. Abs keeps mirrored
        // components from giving negative sizes.
        OutShape = FCollisionShape::MakeCapsule(
            Capsule->GetUnscaledCapsuleRadius() *
                static_cast<float>(FMath::Min(FMath::Abs(Scale.X), FMath::Abs(Scale.Y))),
            Capsule->GetUnscaledCapsuleHalfHeight() * static_cast<float>(FMath::Abs(Scale.Z)));
        return true;
    }
    return false;
}
} // namespace

// Returns null without an owner, for the name None, or when the lookup finds no such primitive
// component.
UPrimitiveComponent* UAttackTraceShapeComponent::FindOwnerShape(FName ComponentName) const
{
    const AActor* Owner = GetOwner();
    return Owner && !ComponentName.IsNone() ? Owner->FindComponentByName<UPrimitiveComponent>(ComponentName)
                                            : nullptr;
}

void UAttackTraceShapeComponent::OnAttackWindowOpened(AttackWindow& Window,
                                                      const FGameplayTagContainer& ShapeTags)
{
    TArray<AttackTraceActiveShape>& Shapes = ActiveShapes.FindOrAdd(Window.WindowId);
    Shapes.Reset();
    TArray<FGameplayTag> Tags = ShapeTags.GetGameplayTagArray();
    // An attack without tags still gets one pass of the loop below, with an empty tag that can
    // select the default shape.
    if (Tags.IsEmpty())
    {
        Tags.Add(FGameplayTag());
    }
    for (const FGameplayTag& Tag : Tags)
    {
        const FName* Name = ShapeReferences.Find(Tag);
        // When the tag is empty and exactly one shape is configured, that shape is meant without
        // being named. With two or more the choice would be ambiguous, so no shape is recorded.
        if (!Name && !Tag.IsValid() && ShapeReferences.Num() == 1)
        {
            for (const auto& Entry : ShapeReferences)
            {
                Name = &Entry.Value;
            }
        }
        // Tags without an entry or without a matching component are skipped, which can leave the
        // window with no shapes; TraceAttackWindow then returns early.
        if (UPrimitiveComponent* Shape = Name ? FindOwnerShape(*Name) : nullptr)
        {
            AttackTraceActiveShape Record;
            Record.Tag = Tag;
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
    TArray<AttackTraceActiveShape>* Shapes = ActiveShapes.Find(Window.WindowId);
    if (!World || !Shapes || Shapes->IsEmpty())
    {
        return;
    }
    OutHitResults.Reset();
    HitResults.Reset();
    for (AttackTraceActiveShape& Record : *Shapes)
    {
        const UPrimitiveComponent* Component = Record.ShapeComponent.Get();
        // The size is read anew on each tick, so a component that is rescaled during the window is
        // swept at its new size.
        FCollisionShape Shape;
        // A component that is gone, or is neither sphere nor capsule, is passed over and the other
        // shapes still trace.
        if (!Component || !ShapeOf(*Component, Shape))
        {
            continue;
        }
        const FTransform Current = Component->GetComponentTransform();
        if (!Record.bHasPreviousTransform)
        {
            // The first frame: what the shape overlaps where it stands.
            World->SweepMultiByChannel(OutHitResults, Current.GetLocation(), Current.GetLocation(),
                                       Current.GetRotation(), CollisionChannel, Shape, QueryParams);
            HitResults.Append(OutHitResults);
        }
        else if (!IsSameTransform(Record.PreviousTransform, Current))
        {
            const FTransform& Previous = Record.PreviousTransform;
            // One sweep keeps a single rotation from start to end, so a long turn is cut into
            // steps that each use the rotation reached at their end. A 40 degree turn with a limit
            // of 15 becomes three sweeps.
            const int32 Steps =
                CalculateSubSteps(Previous.GetRotation(), Current.GetRotation(), MaxAnglePerStep);
            FVector StepStart = Previous.GetLocation();
            for (int32 Step = 1; Step <= Steps; ++Step)
            {
                const double Alpha = static_cast<double>(Step) / Steps;
                const FVector StepEnd = FMath::Lerp(Previous.GetLocation(), Current.GetLocation(), Alpha);
                const FQuat Rotation =
                    InterpolateRotation(Previous.GetRotation(), Current.GetRotation(), Alpha);
                World->SweepMultiByChannel(OutHitResults, StepStart, StepEnd, Rotation, CollisionChannel,
                                           Shape, QueryParams);
                HitResults.Append(OutHitResults);
                StepStart = StepEnd;
            }
        }
        // Stored even when nothing was swept, so the next tick measures movement from this one.
        Record.PreviousTransform = Current;
        Record.bHasPreviousTransform = true;
    }
    // Called after the loop because a callback may close the window, which removes the array that
    // Shapes points to.
    ProcessHits(Window);
}
