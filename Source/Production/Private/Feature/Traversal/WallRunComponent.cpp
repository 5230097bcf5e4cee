/*
 * Finds a wall to run along beside the character, keeps it through short gaps, and launches the
 * jump off it. While activated and not suspended, ticks call Detect, which first rules out
 * obstacles ahead and ground below, then traces to the right and, failing that, to the left.
 * KeepWall stores the side, normal and point that GetWallRunDirection and LaunchWallRunJump later
 * read. bCanWallRunNow outlives a lost wall by a tolerance time, so those values can be older than
 * the current tick.
 */
#include "Feature/Traversal/WallRunComponent.h"

#include "Components/CapsuleComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/Traversal/TraversalOwnerInterface.h"
#include "Feature/Traversal/WallRunActor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWallRunComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, WallRunCollisionChannels, Edit);
    REFLECT_PROPERTY(Class, ObstacleCollisionChannels, Edit);
    REFLECT_PROPERTY(Class, GroundCollisionChannels, Edit);
    REFLECT_PROPERTY(Class, bIsActivate, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MaxWallRunCooldown, Edit);
    REFLECT_PROPERTY(Class, WallRunCooldown, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, GroundDetectionLength, Edit);
    REFLECT_PROPERTY(Class, bIsWallRunning, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, CanWallRun, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, LoadConfig, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StartWallRunDetection, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StopWallRunDetection, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsWallOnRight, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
FVector PlanarUnit(const FVector& V)
{
    const FVector Planar(V.X, V.Y, 0.0);
    return Planar.SizeSquared() < 1e-8 ? FVector::ZeroVector : Planar.GetSafeNormal();
}

// A line from Start to End against the wall channels, the owner left out; false without channels.
bool TraceWall(const UWorld* World, const AActor* Owner, const TArray<ECollisionChannel>& Channels,
               const FVector& Start, const FVector& End, FHitResult& OutHit)
{
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(Owner);
    return !Channels.IsEmpty() && World &&
           World->LineTraceSingleByObjectType(OutHit, Start, End, FCollisionObjectQueryParams(Channels),
                                              Params);
}
} // namespace

UWallRunComponent::UWallRunComponent() : UWallRunComponent(FObjectInitializer::Get()) {}

UWallRunComponent::UWallRunComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    // Needed for the engine to call InitializeComponent, which loads the config.
    bWantsInitializeComponent = true;
    WallRunCooldown.MaxValue = 0.5f;
}

void UWallRunComponent::InitializeComponent()
{
    Super::InitializeComponent();
    LoadConfig();
}

void UWallRunComponent::LoadConfig()
{
    const PlayerDataTable* Row = ITraversalOwnerInterface::FindTraversalRow(GetOwner());
    // Without a row the component keeps its present values.
    if (!Row)
    {
        return;
    }
    WallRunVelocity = Row->WallRunVelocity;
    WallRunLineTrace = Row->WallRunLineTrace;
    WallRunObstacleTraceLength = Row->WallRunObstacleTraceLength;
    WallRunObstacleTraceGroundOffset = Row->WallRunObstacleTraceGroundOffset;
    CanWallRunToleranceThreshold = Row->CanWallRunToleranceThreshold;
    GroundDetectionLength = Row->GroundDetectionLength;
    WallRunJumpHorizontalForce = Row->WallRunJumpHorizontalForce;
    WallRunJumpHeightForce = Row->WallRunJumpHeightForce;
    WallRunJumpLimitRadiusFromNormal = Row->WallRunJumpLimitRadiusFromNormal;
}

void UWallRunComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                      FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (bIsActivate && !bSuspended)
    {
        Detect(DeltaTime);
    }
    // Counts down even while detection is inactive or suspended.
    if (WallRunCooldown.Value > WallRunCooldown.MinValue)
    {
        WallRunCooldown.SubtractValue(DeltaTime);
    }
}

FVector UWallRunComponent::GetWallRunDirection() const
{
    const double Side = bWallOnRight ? 1.0 : -1.0;
    // The side flips the sign so that the result points forward on both sides. Facing +X, a right
    // wall with normal (0, -1, 0) gives (1, 0, 0), and a left wall with normal (0, 1, 0) gives the
    // same.
    return Side * FVector::CrossProduct(FVector::UpVector, WallRunNormal);
}

void UWallRunComponent::Detect(float DeltaTime)
{
    const UWorld* World = GetWorld();
    const ACharacter* Character = Cast<ACharacter>(GetOwner());
    if (!World || !Character || !Cast<ITraversalOwnerInterface>(Character))
    {
        return;
    }
    // KeepWall sets this during the traces below, so it must start false or last tick's wall would
    // count as found again.
    bWallFoundThisTick = false;
    bool bBlocked = false;
    const USceneComponent* Root = Character->GetRootComponent();
    const FVector Location = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
    const FVector Forward = Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
    const FVector Right = Root ? Root->GetRightVector() : FVector(0.0, 1.0, 0.0);
    const FVector Up = Root ? Root->GetUpVector() : FVector::UpVector;
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(Character);
    const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    const double HalfHeight = Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.0;
    if (Capsule && !GroundCollisionChannels.IsEmpty())
    {
        const double Radius = Capsule->GetScaledCapsuleRadius();
        // Cuts the capsule from below so that low bumps do not count as obstacles. Half height 88
        // and offset 40 give 68, and the start rises by 20: the top stays level while the bottom
        // sits 40 above the feet. The half height may not go below the radius, or the shape would
        // not be a valid capsule.
        const double SweepHalfHeight =
            FMath::Max(HalfHeight - WallRunObstacleTraceGroundOffset * 0.5, Radius);
        const FVector Start = Location + FVector::UpVector * (HalfHeight - SweepHalfHeight);
        FHitResult Hit;
        bBlocked = World->SweepSingleByObjectType(
            Hit, Start, Start + Forward * WallRunObstacleTraceLength, FQuat::Identity,
            FCollisionObjectQueryParams(GroundCollisionChannels),
            FCollisionShape::MakeCapsule(static_cast<float>(Radius), static_cast<float>(SweepHalfHeight)),
            Params);
    }
    // Skipped when an obstacle already blocks, since one reason is enough.
    if (!bBlocked && bGroundCheck && !GroundCollisionChannels.IsEmpty())
    {
        const FVector Feet = Location - FVector(0.0, 0.0, HalfHeight);
        FHitResult Hit;
        bBlocked =
            World->LineTraceSingleByObjectType(Hit, Feet, Feet - Up * GroundDetectionLength,
                                               FCollisionObjectQueryParams(GroundCollisionChannels), Params);
    }
    if (!bBlocked)
    {
        // The forward diagonal goes first to meet a wall before the character is level with it;
        // the sideways line runs only if that fails. Both have the same reach.
        const bool bRight =
            TraceRightWall(Location, PlanarUnit(Forward + Right) * WallRunLineTrace, Forward) ||
            TraceRightWall(Location, Right * WallRunLineTrace, Forward);
        if (!bRight)
        {
            // Evaluated for its side effect: the first trace that hits stores the wall, and the
            // second is then skipped.
            TraceLeftWall(Location, PlanarUnit(Forward - Right) * WallRunLineTrace) ||
                TraceLeftWall(Location, -Right * WallRunLineTrace);
        }
    }
    if (bWallFoundThisTick)
    {
        bCanWallRunNow = true;
        LastWallFoundTime = World->GetTimeSeconds();
    }
    else if (bCanWallRunNow)
    {
        // During the grace time the stored point slides along the wall as if the run went on. At
        // velocity 600 and a step of 0.1 seconds it moves 60 units.
        WallRunPoint += GetWallRunDirection() * WallRunVelocity * DeltaTime;
        // A tick blocked by an obstacle or by ground also counts as one without a wall, so the run
        // stays allowed for up to the threshold in that case too.
        if (World->GetTimeSeconds() - LastWallFoundTime >= CanWallRunToleranceThreshold)
        {
            bCanWallRunNow = false;
        }
    }
}

bool UWallRunComponent::TraceRightWall(const FVector& Start, const FVector& Offset, const FVector& Facing)
{
    FHitResult Hit;
    if (!TraceWall(GetWorld(), GetOwner(), WallRunCollisionChannels, Start, Start + Offset, Hit))
    {
        return false;
    }
    const AWallRunActor* RunWall = Cast<AWallRunActor>(Hit.GetActor());
    const bool bOneSided = RunWall && RunWall->IsOneSideWallRun();
    // Facing must have the wall on its right. Facing +X, a face with normal (0, -1, 0) passes,
    // while (-0.8, 0.6, 0) gives -0.6 and is left for the left traces. One-sided walls skip the
    // test because they name their own side.
    if (!bOneSided &&
        FVector::DotProduct(FVector::CrossProduct(Facing, -Hit.ImpactNormal), FVector::UpVector) < 0.0)
    {
        return false;
    }
    KeepWall(Hit, true);
    return true;
}

// Needs no facing test of its own; Detect calls it only after the right side has failed.
bool UWallRunComponent::TraceLeftWall(const FVector& Start, const FVector& Offset)
{
    FHitResult Hit;
    if (!TraceWall(GetWorld(), GetOwner(), WallRunCollisionChannels, Start, Start + Offset, Hit))
    {
        return false;
    }
    KeepWall(Hit, false);
    return true;
}

void UWallRunComponent::KeepWall(const FHitResult& Hit, bool bRightSide)
{
    const AWallRunActor* RunWall = Cast<AWallRunActor>(Hit.GetActor());
    // A one-sided wall overrides the side on which the trace met it, which also settles the
    // direction of the run.
    bWallOnRight = RunWall && RunWall->IsOneSideWallRun() ? RunWall->IsRightDirection() : bRightSide;
    WallRunNormal = Hit.ImpactNormal;
    WallRunPoint = Hit.ImpactPoint;
    bWallFoundThisTick = true;
}

void UWallRunComponent::LaunchWallRunJump()
{
    ACharacter* Character = Cast<ACharacter>(GetOwner());
    ITraversalOwnerInterface* Traversal = Cast<ITraversalOwnerInterface>(Character);
    UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
    if (!Traversal || !Movement)
    {
        return;
    }
    const FVector2D RawInput = Traversal->GetTraversalInputMovement();
    // Backward input is dropped: (-1, 0.5) becomes (0, 0.5), and (-1, 0) becomes zero and takes
    // the default direction.
    const FVector2D Input(FMath::Clamp(RawInput.X, 0.0, 1.0), RawInput.Y);
    const USceneComponent* Root = Character->GetRootComponent();
    const FVector Facing = PlanarUnit(Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0));
    const FVector Normal = WallRunNormal.GetSafeNormal();
    // The default leads forward and away from the wall in equal parts.
    FVector Direction = PlanarUnit(Facing + WallRunNormal);
    if (!Input.IsZero())
    {
        // Input is read relative to where the character faces, not to the camera.
        const FVector Steered = FRotator(0.0, Facing.Rotation().Yaw, 0.0)
                                    .RotateVector(FVector(Input.X, Input.Y, 0.0).GetSafeNormal());
        const double Dot = FVector::DotProduct(Steered, Normal);
        // Input into the wall is reflected off it: with normal (0, -1, 0), (0.6, 0.8, 0) becomes
        // (0.6, -0.8, 0).
        Direction = Dot >= 0.0 ? Steered : Steered - 2.0 * Dot * Normal;
    }
    const double Limit = WallRunJumpLimitRadiusFromNormal;
    // Keeps the jump within Limit degrees of the normal by snapping to the nearer edge of that
    // range. With normal (0, -1, 0) and a limit of 60, the direction (1, 0, 0) has dot product 0,
    // below 0.5, and becomes about (0.87, -0.5, 0).
    if (FVector::DotProduct(Direction, Normal) < FMath::Cos(FMath::DegreesToRadians(Limit)))
    {
        const FVector Minus = FRotator(0.0, -Limit, 0.0).RotateVector(Normal);
        const FVector Plus = FRotator(0.0, Limit, 0.0).RotateVector(Normal);
        Direction =
            FVector::DotProduct(Minus, Direction) > FVector::DotProduct(Plus, Direction) ? Minus : Plus;
    }
    // Overwrites the run's velocity instead of adding to it; height comes from its own force and
    // not from Direction.
    Movement->Velocity = FVector(Direction.X * WallRunJumpHorizontalForce,
                                 Direction.Y * WallRunJumpHorizontalForce, WallRunJumpHeightForce);
    // Turned last, since the direction above was worked out from the facing held during the run.
    Traversal->FaceTraversalRotation(Direction.Rotation());
}
