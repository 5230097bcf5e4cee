#include "Components/ArrowComponent.h"
#include "Components/BillboardComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/InputComponent.h"
#include "Components/ShapeComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UShapeComponent, "/Script/Engine", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, bDrawOnlyIfSelected, CPF_Edit);
    REFLECT_PROPERTY(Class, LineThickness, CPF_Edit);
}

UShapeComponent::UShapeComponent()
{
    SetCollisionProfileName(UCollisionProfile::BlockAllDynamic_ProfileName);
}

UShapeComponent::UShapeComponent(const FObjectInitializer& ObjectInitializer)
    : UPrimitiveComponent(ObjectInitializer)
{
    SetCollisionProfileName(UCollisionProfile::BlockAllDynamic_ProfileName);
}

float UShapeComponent::GetShapeScale() const
{
    return static_cast<float>(GetComponentTransform().GetMinimumAxisScale());
}

FBox UShapeComponent::CalcWorldBounds() const
{
    const FVector Location = GetComponentLocation();
    return FBox(Location, Location);
}

// ---- Sphere -------------------------------------------------------------------------------------

IMPLEMENT_CLASS(USphereComponent, "/Script/Engine")
{
    USphereComponent::RegisterReflection(Class);
}

void USphereComponent::RegisterReflection(TClassBuilder<USphereComponent>& Class)
{
    REFLECT_PROPERTY(Class, SphereRadius, CPF_Edit);
    REFLECT_FUNCTION(Class, SetSphereRadius, {"InSphereRadius", "bUpdateOverlaps"});
    REFLECT_FUNCTION(Class, GetScaledSphereRadius);
    REFLECT_FUNCTION(Class, GetUnscaledSphereRadius);
}

USphereComponent::USphereComponent() {}

USphereComponent::USphereComponent(const FObjectInitializer& ObjectInitializer)
    : UShapeComponent(ObjectInitializer)
{
}

void USphereComponent::SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps)
{
    (void)bUpdateOverlaps;
    SphereRadius = InSphereRadius;
}

FBox USphereComponent::CalcWorldBounds() const
{
    const FVector Extent(GetScaledSphereRadius());
    return FBox(GetComponentLocation() - Extent, GetComponentLocation() + Extent);
}

// ---- Box ------------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBoxComponent, "/Script/Engine")
{
    UBoxComponent::RegisterReflection(Class);
}

void UBoxComponent::RegisterReflection(TClassBuilder<UBoxComponent>& Class)
{
    REFLECT_PROPERTY(Class, BoxExtent, CPF_Edit);
    REFLECT_FUNCTION(Class, SetBoxExtent, {"InBoxExtent", "bUpdateOverlaps"});
    REFLECT_FUNCTION(Class, GetScaledBoxExtent);
    REFLECT_FUNCTION(Class, GetUnscaledBoxExtent);
}

UBoxComponent::UBoxComponent() {}

UBoxComponent::UBoxComponent(const FObjectInitializer& ObjectInitializer) : UShapeComponent(ObjectInitializer)
{
}

void UBoxComponent::SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps)
{
    (void)bUpdateOverlaps;
    BoxExtent = InBoxExtent;
}

FVector UBoxComponent::GetScaledBoxExtent() const
{
    return BoxExtent * GetComponentTransform().GetScale3D();
}

FBox UBoxComponent::CalcWorldBounds() const
{
    const FTransform& World = GetComponentTransform();
    FBox Bounds(World.TransformPosition(-BoxExtent), World.TransformPosition(-BoxExtent));
    for (int32 Corner = 0; Corner < 8; ++Corner)
    {
        const FVector Local((Corner & 1) ? BoxExtent.X : -BoxExtent.X,
                            (Corner & 2) ? BoxExtent.Y : -BoxExtent.Y,
                            (Corner & 4) ? BoxExtent.Z : -BoxExtent.Z);
        Bounds += World.TransformPosition(Local);
    }
    return Bounds;
}

// ---- Capsule --------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UCapsuleComponent, "/Script/Engine")
{
    UCapsuleComponent::RegisterReflection(Class);
}

void UCapsuleComponent::RegisterReflection(TClassBuilder<UCapsuleComponent>& Class)
{
    REFLECT_PROPERTY(Class, CapsuleHalfHeight, CPF_Edit);
    REFLECT_PROPERTY(Class, CapsuleRadius, CPF_Edit);
    REFLECT_FUNCTION(Class, SetCapsuleSize, {"InRadius", "InHalfHeight", "bUpdateOverlaps"});
    REFLECT_FUNCTION(Class, GetScaledCapsuleRadius);
    REFLECT_FUNCTION(Class, GetScaledCapsuleHalfHeight);
}

UCapsuleComponent::UCapsuleComponent() {}

UCapsuleComponent::UCapsuleComponent(const FObjectInitializer& ObjectInitializer)
    : UShapeComponent(ObjectInitializer)
{
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps)
{
    (void)bUpdateOverlaps;
    CapsuleRadius = FMath::Max(0.0f, InRadius);
    CapsuleHalfHeight = FMath::Max(CapsuleRadius, InHalfHeight);
}

void UCapsuleComponent::SetCapsuleRadius(float Radius, bool bUpdateOverlaps)
{
    SetCapsuleSize(Radius, CapsuleHalfHeight, bUpdateOverlaps);
}

void UCapsuleComponent::SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps)
{
    SetCapsuleSize(CapsuleRadius, HalfHeight, bUpdateOverlaps);
}

void UCapsuleComponent::GetScaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const
{
    const float Scale = GetShapeScale();
    OutRadius = CapsuleRadius * Scale;
    OutHalfHeight = CapsuleHalfHeight * Scale;
}

void UCapsuleComponent::GetUnscaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const
{
    OutRadius = CapsuleRadius;
    OutHalfHeight = CapsuleHalfHeight;
}

FBox UCapsuleComponent::CalcWorldBounds() const
{
    const float Radius = GetScaledCapsuleRadius();
    const FVector Extent(Radius, Radius, GetScaledCapsuleHalfHeight());
    return FBox(GetComponentLocation() - Extent, GetComponentLocation() + Extent);
}

// ---- Arrow, billboard, input ------------------------------------------------------------------

IMPLEMENT_CLASS(UArrowComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, ArrowSize, CPF_Edit);
    REFLECT_PROPERTY(Class, ArrowLength, CPF_Edit);
    REFLECT_PROPERTY(Class, bIsScreenSizeScaled, CPF_Edit);
    REFLECT_PROPERTY(Class, bTreatAsASprite, CPF_Edit);
}

UArrowComponent::UArrowComponent()
{
    SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
    bHiddenInGame = true;
}

UArrowComponent::UArrowComponent(const FObjectInitializer& ObjectInitializer)
    : UPrimitiveComponent(ObjectInitializer)
{
    SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
    bHiddenInGame = true;
}

void UArrowComponent::SetArrowColor(FLinearColor NewColor)
{
    ArrowColor = NewColor.ToFColor(true);
}

IMPLEMENT_CLASS(UBillboardComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, ScreenSize, CPF_Edit);
    REFLECT_PROPERTY(Class, bIsScreenSizeScaled, CPF_Edit);
    REFLECT_PROPERTY(Class, SpritePath, CPF_Edit);
}

UBillboardComponent::UBillboardComponent()
{
    SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
    bHiddenInGame = true;
}

UBillboardComponent::UBillboardComponent(const FObjectInitializer& ObjectInitializer)
    : UPrimitiveComponent(ObjectInitializer)
{
    SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
    bHiddenInGame = true;
}

IMPLEMENT_CLASS(UInputComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Priority);
    REFLECT_PROPERTY(Class, bBlockInput);
}

UInputComponent::UInputComponent()
{
    bAutoRegister = false;
}

UInputComponent::UInputComponent(const FObjectInitializer& ObjectInitializer)
    : UActorComponent(ObjectInitializer)
{
    bAutoRegister = false;
}
