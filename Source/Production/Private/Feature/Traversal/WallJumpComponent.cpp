/*
 * Detects walls with short lines traced from the character's feet, picks a jump direction off them
 * and applies the launch velocity. While detection is on and not suspended, ticks refresh
 * DetectedWallActor together with the impact normal and point. CanWallJump combines that wall with
 * the cooldown, and ComputeWallJumpDirection reads the stored impact, so it depends on an earlier
 * detection. LaunchWallJump takes the chosen direction and leaves the check of CanWallJump to its
 * caller.
 */
#include "Feature/Traversal/WallJumpComponent.h"

#include "Components/CapsuleComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/Traversal/TraversalOwnerInterface.h"
#include "Feature/Traversal/WallJumpInterface.h"
#include "Feature/Traversal/WallRunActor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWallJumpInterface, "/Script/Production") {}

IMPLEMENT_CLASS(UWallJumpComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, WallJumpHorizontalForce, Edit);
    REFLECT_PROPERTY(Class, WallJumpHeightForce, Edit);
    REFLECT_PROPERTY(Class, LineTraceLength, Edit);
    REFLECT_PROPERTY(Class, OuterDegree, Edit);
    REFLECT_PROPERTY(Class, InnerDegree, Edit);
    REFLECT_PROPERTY(Class, WallJumpGroundDetectionLength, Edit);
    REFLECT_PROPERTY(Class, CollisionChannels, Edit);
    REFLECT_PROPERTY(Class, GroundCollisionChannels, Edit);
    REFLECT_PROPERTY(Class, DetectedWallActor, CPF_Transient);
    REFLECT_PROPERTY(Class, PreviousWallActor, CPF_Transient);
    REFLECT_PROPERTY(Class, WallJumpCooldown, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, CanWallJump, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ActivateWallJumpCoolDown, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateDetectingWallOverlapActor, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StartWallDetection, {"bReset"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StopWallDetection, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsHeightFeetOverlapOtherComponent, {"SpecificComponent", "Location"},
                     FUNC_BlueprintCallable);
}

namespace
{
// A horizontal vector shorter than this (squared) has no direction.
constexpr double PlanarEpsilonSquared = 1e-8;

// Returns a horizontal unit vector, or zero for a nearly vertical input, which callers must allow
// for.
FVector PlanarUnit(const FVector& V)
{
    const FVector Planar(V.X, V.Y, 0.0);
    return Planar.SizeSquared() < PlanarEpsilonSquared ? FVector::ZeroVector : Planar.GetSafeNormal();
}

// Normal must be of unit length for a true reflection; a zero normal returns V unchanged.
FVector MirrorOffPlane(const FVector& V, const FVector& Normal)
{
    return V - 2.0 * FVector::DotProduct(V, Normal) * Normal;
}

FVector FeetLocation(const ACharacter& Character)
{
    const UCapsuleComponent* Capsule = Character.GetCapsuleComponent();
    // The actor location is the capsule centre, so the feet lie one half height lower. Without a
    // capsule the actor location itself is used.
    const double HalfHeight = Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.0;
    return Character.GetActorLocation() - FVector(0.0, 0.0, HalfHeight);
}
} // namespace

UWallJumpComponent::UWallJumpComponent() : UWallJumpComponent(FObjectInitializer::Get()) {}

UWallJumpComponent::UWallJumpComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    // Without this flag the engine would not call InitializeComponent, and the config row would
    // not be loaded there.
    bWantsInitializeComponent = true;
    WallJumpCooldown.MaxValue = 0.3f;
}

void UWallJumpComponent::InitializeComponent()
{
    Super::InitializeComponent();
    LoadConfig();
}

void UWallJumpComponent::LoadConfig()
{
    const PlayerDataTable* Row = ITraversalOwnerInterface::FindTraversalRow(GetOwner());
    // With no row, the values already on the component stay in force.
    if (!Row)
    {
        return;
    }
    WallJumpHorizontalForce = Row->WallJumpHorizontalForce;
    WallJumpHeightForce = Row->WallJumpHeightForce;
    LineTraceLength = Row->LineTraceLength;
    WallJumpCooldown.SetMaxValue(Row->WallJumpCooldown);
    WallJumpGroundDetectionLength = Row->WallJumpGroundDetectionLength;
    OuterDegree = Row->OuterDegree;
    InnerDegree = Row->InnerDegree;
}

void UWallJumpComponent::BeginPlay()
{
    Super::BeginPlay();
    for (const ECollisionChannel Channel : GroundCollisionChannels)
    {
        // The query is built once, so channels added to the array after BeginPlay do not reach it.
        // An empty array leaves the query invalid, which turns the ground test off.
        GroundObjectQuery.AddObjectTypesToQuery(Channel);
    }
}

void UWallJumpComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                       FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (bDetectingWall)
    {
        // While suspended, the last detected wall is kept; once detection is off, the branch below
        // forgets it on the next tick.
        if (!bSuspended)
        {
            UpdateDetectingWallOverlapActor();
        }
    }
    else if (DetectedWallActor.IsValid())
    {
        DetectedWallActor.Reset();
    }
    // The cooldown runs down whether or not detection is on.
    if (WallJumpCooldown.Value > WallJumpCooldown.MinValue)
    {
        WallJumpCooldown.SubtractValue(DeltaTime);
    }
}

bool UWallJumpComponent::CanWallJump() const
{
    return DetectedWallActor.IsValid() && WallJumpCooldown.Value <= WallJumpCooldown.MinValue;
}

void UWallJumpComponent::StartWallDetection(bool bReset)
{
    bDetectingWall = true;
    // Forgetting the previous wall lets the same wall be detected again; otherwise the update
    // below would discard it.
    if (bReset)
    {
        PreviousWallActor.Reset();
        DetectedWallActor.Reset();
        WallImpactNormal = FVector::ZeroVector;
        WallImpactPoint = FVector::ZeroVector;
    }
    // Detects at once, so CanWallJump can answer before the next tick.
    UpdateDetectingWallOverlapActor();
}

void UWallJumpComponent::UpdateDetectingWallOverlapActor()
{
    const UWorld* World = GetWorld();
    const ACharacter* Character = Cast<ACharacter>(GetOwner());
    if (!World || !Character)
    {
        return;
    }
    // Cleared before the ground test, so a character close to the ground ends up with no wall
    // instead of a stale one.
    DetectedWallActor.Reset();
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(Character);
    const FVector Feet = FeetLocation(*Character);
    FHitResult GroundHit;
    if (GroundObjectQuery.IsValid() &&
        World->LineTraceSingleByObjectType(GroundHit, Feet,
                                           Feet - FVector(0.0, 0.0, WallJumpGroundDetectionLength),
                                           GroundObjectQuery, Params))
    {
        return;
    }
    const FRotator Facing = Character->GetActorRotation();
    const USceneComponent* Root = Character->GetRootComponent();
    // Straight ahead comes first, then the two sides. With a yaw of 90 and OuterDegree 45 the
    // lines look along 90, 135 and 45. The side turn is applied in the character's own space,
    // before its facing.
    const FVector Directions[] = {
        Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0),
        (FQuat(Facing) * FQuat(FRotator(0.0, OuterDegree, 0.0))).RotateVector(FVector(1.0, 0.0, 0.0)),
        (FQuat(Facing) * FQuat(FRotator(0.0, -OuterDegree, 0.0))).RotateVector(FVector(1.0, 0.0, 0.0)),
    };
    for (const FVector& Direction : Directions)
    {
        bool bHit = false;
        FHitResult Hit;
        TraceLine(Feet, Direction, bHit, Hit);
        if (bHit)
        {
            DetectedWallActor = Hit.GetActor();
            WallImpactNormal = Hit.ImpactNormal;
            WallImpactPoint = Hit.ImpactPoint;
            // The first line that hits decides, even if a later one would meet a nearer wall.
            break;
        }
    }
    // Keeps the character from using the remembered wall twice in a row.
    if (DetectedWallActor.IsValid() && DetectedWallActor == PreviousWallActor)
    {
        DetectedWallActor.Reset();
    }
}

void UWallJumpComponent::TraceLine(const FVector& PlayerLocation, const FVector& Direction, bool& bIsHit,
                                   FHitResult& HitResult) const
{
    const UWorld* World = GetWorld();
    const AActor* Owner = GetOwner();
    // Returning here leaves both outputs untouched, so the caller must initialise them.
    if (!World || !Cast<ITraversalOwnerInterface>(Owner) || CollisionChannels.IsEmpty())
    {
        return;
    }
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(Owner);
    bIsHit = World->LineTraceSingleByObjectType(HitResult, PlayerLocation,
                                                PlayerLocation + Direction * LineTraceLength,
                                                FCollisionObjectQueryParams(CollisionChannels), Params);
    // A wall run actor has the last word on its own hit. With no hit there is no actor, the cast
    // gives null and the result stands.
    if (const AWallRunActor* RunWall = Cast<AWallRunActor>(HitResult.GetActor()))
    {
        bIsHit = RunWall->bCanWallJump;
    }
}

bool UWallJumpComponent::IsHeightFeetOverlapOtherComponent(const UPrimitiveComponent* SpecificComponent,
                                                           const FVector& Location) const
{
    if (!SpecificComponent)
    {
        return false;
    }
    const FBoxSphereBounds& Bounds = SpecificComponent->Bounds;
    if (Bounds.BoxExtent.X < 0.0 || Bounds.BoxExtent.Y < 0.0)
    {
        return false;
    }
    // Compares height only, ends included: bounds centred at Z 100 with extent 50 accept 50 to
    // 150, wherever Location lies in X and Y.
    return Bounds.Origin.Z - Bounds.BoxExtent.Z <= Location.Z &&
           Location.Z <= Bounds.Origin.Z + Bounds.BoxExtent.Z;
}

// Tries the sources in order: the wall's own rule, the player's input, then the character's
// position relative to the impact. The wall's rules come first so that a level can fix the
// direction regardless of input.
FVector UWallJumpComponent::ComputeWallJumpDirection() const
{
    if (const IWallJumpInterface* Wall = Cast<IWallJumpInterface>(DetectedWallActor.Get()))
    {
        if (Wall->IsWallJump90())
        {
            return WallImpactNormal;
        }
        if (Wall->IsOverrideWallJumpDirection())
        {
            const FVector Direction = PlanarUnit(Wall->GetWallJumpDirection());
            // A wall without a usable direction falls through to the input rule.
            if (!Direction.IsNearlyZero(1e-4))
            {
                return Direction;
            }
        }
    }
    const AActor* Owner = GetOwner();
    const ITraversalOwnerInterface* Traversal = Cast<ITraversalOwnerInterface>(Owner);
    if (!Traversal)
    {
        return FVector::ZeroVector;
    }
    const FVector Normal = PlanarUnit(WallImpactNormal);
    const FVector2D Input = Traversal->GetTraversalInputMovement();
    if (!Input.IsZero())
    {
        const FVector Turned =
            Traversal->GetTraversalCameraRotation().RotateVector(FVector(Input.X, Input.Y, 0.0));
        const FVector Direction = PlanarUnit(Turned);
        // Input away from the wall is used as it is, and input into it is reflected outwards. With
        // normal (-1, 0, 0), the direction (0.6, 0.8, 0) becomes (-0.6, 0.8, 0).
        return FVector::DotProduct(Direction, Normal) > 0.0 ? Direction : MirrorOffPlane(Direction, Normal);
    }
    const FVector Away = PlanarUnit(Owner->GetActorLocation() - WallImpactPoint);
    // A character within InnerDegree of the normal jumps straight off the wall; at 30 degrees the
    // dot product must exceed about 0.866. A wider angle instead reflects the line towards the
    // wall, so the character leaves on the far side of the normal.
    if (FVector::DotProduct(Away, WallImpactNormal) > FMath::Cos(FMath::DegreesToRadians(InnerDegree)))
    {
        return WallImpactNormal;
    }
    return MirrorOffPlane(PlanarUnit(WallImpactPoint - Owner->GetActorLocation()), Normal);
}

void UWallJumpComponent::LaunchWallJump(const FVector& Direction)
{
    ACharacter* Character = Cast<ACharacter>(GetOwner());
    UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
    if (!Movement || !Cast<ITraversalOwnerInterface>(Character))
    {
        return;
    }
    // Replaces the whole velocity, so earlier speed does not add to the jump, and ignores
    // Direction.Z. Direction (-0.6, 0.8, 0) with a horizontal force of 500 gives X -300 and Y 400.
    Movement->Velocity = FVector(Direction.X * WallJumpHorizontalForce, Direction.Y * WallJumpHorizontalForce,
                                 WallJumpHeightForce);
    ActivateWallJumpCoolDown();
}
