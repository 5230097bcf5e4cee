/*
 * A placed wall that can dictate the wall jump direction through an arrow set in the level.
 * UWallJumpComponent reads it through IWallJumpInterface.
 */
#include "Feature/Traversal/WallJumpActor.h"

#include "Components/ArrowComponent.h"
#include "Components/SceneComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AWallJumpActor, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ArrowComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, bWallJump90, Edit);
    REFLECT_PROPERTY(Class, bIsOverrideWallJumpDirection, Edit);
    Class.Interface<IWallJumpInterface>();
}

AWallJumpActor::AWallJumpActor()
{
    USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("RootScene"));
    SetRootComponent(Root);
    ArrowComponent = CreateDefaultSubobject<UArrowComponent>(TEXT("ArrowInterpComp"));
    ArrowComponent->SetupAttachment(Root);
}

bool AWallJumpActor::IsOverrideWallJumpDirection() const
{
    // The 90 degree option wins when both flags are set.
    return !bWallJump90 && bIsOverrideWallJumpDirection;
}

FVector AWallJumpActor::GetWallJumpDirection() const
{
    if (!ArrowComponent)
    {
        return FVector::ZeroVector;
    }
    const FVector Forward = ArrowComponent->GetForwardVector();
    const FVector Planar(Forward.X, Forward.Y, 0.0);
    const double LengthSquared = Planar.SizeSquared();
    // An arrow pointing straight up or down has no horizontal direction; zero tells the caller to
    // choose another.
    if (LengthSquared < 1e-8)
    {
        return FVector::ZeroVector;
    }
    // A forward of (0.6, 0, 0.8) flattens to (0.6, 0, 0) and is scaled back to (1, 0, 0).
    return FMath::IsNearlyEqual(LengthSquared, 1.0) ? Planar : Planar / FMath::Sqrt(LengthSquared);
}
