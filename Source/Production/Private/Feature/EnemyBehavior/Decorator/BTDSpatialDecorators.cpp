/*
 * Implements behavior tree decorators that answer yes-or-no questions about an AI pawn's
 * surroundings: clearance, navigable ground, sight, distance, ground beside it, screen visibility
 * and nearby weapons. The tree calls OnPerformConditionCheckAI, which casts the pawn to the
 * character type it needs, fails if that cast fails, then queries the world, the navigation system
 * or the pawn itself. Most state is read fresh on each check, but the sight check keeps a
 * timestamp in node memory between calls, and the relocation check writes its result to the
 * blackboard for later nodes. The anonymous-namespace helpers supply shared positions and
 * description text.
 */
#include "Feature/EnemyBehavior/Decorator/BTDSpatialDecorators.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/HitResult.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "NavigationSystem.h"
#include "UObject/Reflection.h"

#include <cstring>

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;

// Falls back to the world origin when the actor has no root component, so callers get a usable
// vector and need no null check.
FVector RootLocation(const AActor& Actor)
{
    const USceneComponent* Root = Actor.GetRootComponent();
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

// Applies the root's full transform, so Relative is scaled, rotated and then moved. With the root
// at (100, 0, 0), yaw 90 and unit scale, (50, 0, 0) becomes (100, 50, 0). Without a root the input
// is returned as if it were already in world space.
FVector RelativeToRoot(const AActor& Actor, const FVector& Relative)
{
    const USceneComponent* Root = Actor.GetRootComponent();
    return Root ? Root->GetComponentTransform().TransformPosition(Relative) : Relative;
}

FString VectorText(const FVector& V)
{
    return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), V.X, V.Y, V.Z);
}

FString ChannelName(ECollisionChannel Channel)
{
    return StaticEnum<ECollisionChannel>()->GetNameStringByValue(static_cast<int64>(Channel));
}
} // namespace

// Shared header for the condition overrides below. The parameters are marked maybe_unused because
// few bodies need all four; NodeMemory, for one, is used only by the line of sight check. A change
// here changes every override that uses it, so it has to stay in step with the class declarations.
#define SPATIAL_SIGNATURE(Class)                                                                              \
    bool Class::OnPerformConditionCheckAI([[maybe_unused]] UBehaviorTreeComponent& OwnerComp,                 \
                                          [[maybe_unused]] uint8* NodeMemory,                                 \
                                          [[maybe_unused]] AAIController* OwnerController,                    \
                                          [[maybe_unused]] APawn* ControlledPawn) const

// ---- Capsule trace -----------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDTracePawnCapsule, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bUseBlackboardLocation, Edit);
    REFLECT_PROPERTY(Class, InLocationKey, Edit);
    REFLECT_PROPERTY(Class, RelativePosition, Edit);
    REFLECT_PROPERTY(Class, RelativeEndOffset, Edit);
    REFLECT_PROPERTY(Class, ObjectTypes, Edit);
    REFLECT_PROPERTY(Class, bTraceComplex, Edit);
    REFLECT_PROPERTY(Class, bEnableDebugTrace, Edit);
}

UBTDTracePawnCapsule::UBTDTracePawnCapsule()
{
    InLocationKey.SelectedKeyName = FName(TEXT("InLocationKey"));
    // The key is read with GetValueAsVector, so only vector entries are offered for selection.
    InLocationKey.AddVectorFilter();
    ObjectTypes = {ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn};
}

FString UBTDTracePawnCapsule::GetStaticDescription() const
{
    FString Description = GetBaseStaticDescription();
    Description += bUseBlackboardLocation
                       ? FString(TEXT("Use Blackboard Location"))
                       : FString::Printf(TEXT("Location: %s"), *InLocationKey.SelectedKeyName.ToString());
    TArray<FString> Names;
    for (const ECollisionChannel Channel : ObjectTypes)
    {
        Names.Add(ChannelName(Channel));
    }
    Description += TEXT("\nObjectType: ") + (Names.IsEmpty() ? FString(TEXT("None")) : FString::Join(Names, TEXT(", ")));
    Description += FString::Printf(TEXT("\nTraceComplex: %s"), bTraceComplex ? TEXT("True") : TEXT("False"));
    return Description;
}

SPATIAL_SIGNATURE(UBTDTracePawnCapsule)
{
    const ACharacter* Character = Cast<ACharacter>(ControlledPawn);
    const UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr;
    UWorld* World = Character ? Character->GetWorld() : nullptr;
    // The two early outcomes differ: a missing capsule or world fails the check, while an empty
    // ObjectTypes list passes it.
    if (!Capsule || !World || ObjectTypes.IsEmpty())
    {
        return Capsule && World; // nothing to sweep against: nothing blocks
    }
    // Rebuilds the capsule's world size from its unscaled size. The radius follows the smaller
    // horizontal scale: a radius of 40 at scale (1.5, 2, 1) gives 60, and the half height is
    // multiplied by Z alone.
    const FVector Scale = Capsule->GetComponentScale();
    const float Radius = Capsule->GetUnscaledCapsuleRadius() * static_cast<float>(FMath::Min(Scale.X, Scale.Y));
    const float HalfHeight = Capsule->GetUnscaledCapsuleHalfHeight() * static_cast<float>(Scale.Z);
    const FVector Start = RootLocation(*Character);
    FVector Base = RelativeToRoot(*Character, RelativePosition);
    // The blackboard position replaces Base entirely, so RelativePosition has no effect in this
    // mode. Without a blackboard the sweep goes from the pawn's own position to that position plus
    // RelativeEndOffset.
    if (bUseBlackboardLocation)
    {
        const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
        Base = Blackboard ? Blackboard->GetValueAsVector(InLocationKey.SelectedKeyName) : Start;
    }
    // RelativeEndOffset is added along world axes and does not turn with the pawn, unlike
    // RelativePosition, which went through the root transform.
    const FVector End = Base + RelativeEndOffset;
    FCollisionQueryParams Params(FName(TEXT("BTDTracePawnCapsule")), bTraceComplex);
    // The sweep starts inside the pawn's own capsule, so without this the pawn could be reported
    // as its own obstacle, since ECC_Pawn is among the default object types.
    Params.AddIgnoredActor(Character);
    TArray<FHitResult> Hits;
    // The capsule is swept upright whatever the pawn's rotation. The verdict comes from the hit
    // list, so a single overlap at the start is enough to fail the check.
    World->SweepMultiByObjectType(Hits, Start, End, FQuat::Identity, FCollisionObjectQueryParams(ObjectTypes),
                                  FCollisionShape::MakeCapsule(Radius, HalfHeight), Params);
    return Hits.IsEmpty();
}

// ---- Relocation ----------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDRelocationNavCheck, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OutNavLocationKey, Edit);
    REFLECT_PROPERTY(Class, RelativePosition, Edit);
    REFLECT_PROPERTY(Class, RaycastExtent, Edit);
    REFLECT_PROPERTY(Class, bEnableDebugTrace, Edit);
}

UBTDRelocationNavCheck::UBTDRelocationNavCheck()
{
    OutNavLocationKey.SelectedKeyName = FName(TEXT("OutNavLocationKey"));
    OutNavLocationKey.AddVectorFilter();
    // With both abort modes off, the node cannot be set to observe and interrupt branches. That
    // matters because its check has a side effect: it overwrites OutNavLocationKey whenever it
    // succeeds.
    bAllowAbortLowerPri = false;
    bAllowAbortChildNodes = false;
}

FString UBTDRelocationNavCheck::GetStaticDescription() const
{
    return GetBaseStaticDescription() + FString::Printf(TEXT("RelativePosition: %s"), *VectorText(RelativePosition)) +
           TEXT("\n") + FString::Printf(TEXT("RaycastExtent: %s"), *VectorText(RaycastExtent));
}

SPATIAL_SIGNATURE(UBTDRelocationNavCheck)
{
    const ACharacterBase* Character = Cast<ACharacterBase>(ControlledPawn);
    const UNavigationSystemV1* NavSys =
        Character ? UNavigationSystemV1::GetCurrent(Character->GetWorld()) : nullptr;
    if (!NavSys)
    {
        return false;
    }
    const USceneComponent* Root = Character->GetRootComponent();
    // TransformVector applies rotation and scale but no translation; the position comes from the
    // feet location added below. With feet at (500, 0, 0), yaw 90 and unit scale, a
    // RelativePosition of (100, 0, 0) queries (500, 100, 0).
    const FVector Offset = Root ? Root->GetComponentTransform().TransformVector(RelativePosition) : RelativePosition;
    const FVector Query = Character->GetCharacterFeetLocation() + Offset;
    FNavLocation Projected;
    // RaycastExtent sets how far from Query, per axis, navigable ground may be found. On failure
    // the function leaves before the write, so the key keeps whatever value it held.
    if (!NavSys->ProjectPointToNavigation(Query, Projected, RaycastExtent))
    {
        return false;
    }
    // A missing blackboard does not fail the check; the location is just not published.
    if (UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent())
    {
        Blackboard->SetValueAsVector(OutNavLocationKey.SelectedKeyName, Projected.Location);
    }
    return true;
}

// ---- Line of sight -------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDHasLineOfSightToAttackingTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TraceChannel, Edit);
    REFLECT_PROPERTY(Class, EyeOffset, Edit);
    REFLECT_PROPERTY(Class, TargetOffset, Edit);
    REFLECT_PROPERTY(Class, LostSightGraceTime, Edit);
    REFLECT_PROPERTY(Class, bShowDebugTrace, Edit);
}

FString UBTDHasLineOfSightToAttackingTarget::GetStaticDescription() const
{
    return FString::Printf(TEXT("%sChannel: %s\nGrace: %.2fs"), *GetBaseStaticDescription(), *ChannelName(TraceChannel),
                           LostSightGraceTime);
}

// Node memory holds one double: the world time of the last clear trace. It is reset only on a
// fresh Initialize, so a subtree being restored keeps its earlier time. The memory size reserved
// for this node must cover that double.
void UBTDHasLineOfSightToAttackingTarget::InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                           EBTMemoryInit::Type InitType) const
{
    Super::InitializeMemory(OwnerComp, NodeMemory, InitType);
    if (InitType == EBTMemoryInit::Initialize && NodeMemory)
    {
        const double Never = NeverSeen;
        // Node memory is a raw byte buffer, so the value is copied in and out instead of being
        // accessed through a cast pointer.
        std::memcpy(NodeMemory, &Never, sizeof(Never));
    }
}

SPATIAL_SIGNATURE(UBTDHasLineOfSightToAttackingTarget)
{
    const ACharacterBase* Character = Cast<ACharacterBase>(ControlledPawn);
    const AActor* Target = Character ? Character->GetAttackingTarget() : nullptr;
    const UWorld* World = Character ? Character->GetWorld() : nullptr;
    // Losing the target fails at once, with no grace period, and leaves the stored time untouched.
    if (!Target || !World || !NodeMemory)
    {
        return false;
    }
    double LastSeen = NeverSeen;
    std::memcpy(&LastSeen, NodeMemory, sizeof(LastSeen));
    FCollisionQueryParams Params(FName(TEXT("BTDHasLineOfSight")), false);
    // Both ends of the trace lie at or near the two actors, so their own collision would otherwise
    // block the line.
    Params.AddIgnoredActor(Character);
    Params.AddIgnoredActor(Target);
    const double Now = World->GetTimeSeconds();
    // The trace returns true when something blocks it, hence the negation. Both offsets are added
    // in world axes and do not rotate with the actors.
    if (!World->LineTraceTestByChannel(RootLocation(*Character) + EyeOffset, RootLocation(*Target) + TargetOffset,
                                       TraceChannel, Params, FCollisionResponseParams()))
    {
        LastSeen = Now;
        std::memcpy(NodeMemory, &LastSeen, sizeof(LastSeen));
    }
    // A clear trace sets LastSeen to Now, so the difference is 0 and even a grace time of 0
    // passes. When blocked, a last sighting at 12.0 with a grace of 1.5 still passes at 13.5 and
    // fails after that. Time counts from the last check that found a clear line, not from the
    // moment sight was really lost.
    return Now - LastSeen <= double(LostSightGraceTime);
}

// ---- Distance ------------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDIsFarFromAttackingTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIgnoreZAxis, Edit);
    REFLECT_PROPERTY(Class, bIsOverrideDistance, Edit);
    REFLECT_PROPERTY(Class, DistanceType, Edit);
    REFLECT_PROPERTY(Class, Distance, Edit);
}

FString UBTDIsFarFromAttackingTarget::GetStaticDescription() const
{
    if (!bIsOverrideDistance && DistanceType == EAIDistanceType::StaffWalkRange)
    {
        return TEXT("Use EM Staff Walk Range");
    }
    if (!bIsOverrideDistance && DistanceType == EAIDistanceType::AttackRange)
    {
        return TEXT("Use EM Attack Range");
    }
    return FString::Printf(TEXT("Distance: %f"), Distance);
}

SPATIAL_SIGNATURE(UBTDIsFarFromAttackingTarget)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    const AActor* Target = Enemy ? Enemy->GetAttackingTarget() : nullptr;
    if (!Target)
    {
        return false;
    }
    FVector From = RootLocation(*Enemy);
    FVector To = RootLocation(*Target);
    // Flattening both points leaves horizontal distance only. From (0, 0, 0) to (300, 400, 900)
    // the result is 500 instead of about 1030.
    if (bIgnoreZAxis)
    {
        From.Z = To.Z = 0.0;
    }
    float Threshold = Distance;
    // The override flag wins over DistanceType. Without it the range comes from the enemy, and a
    // type other than the two named here falls back to Distance.
    if (!bIsOverrideDistance)
    {
        Threshold = DistanceType == EAIDistanceType::StaffWalkRange ? Enemy->GetStaffWalkRange()
                    : DistanceType == EAIDistanceType::AttackRange  ? Enemy->GetAttackRange()
                                                                    : Distance;
    }
    // The bound is inclusive: with a threshold of 500, a target at exactly 500 counts as far.
    return FVector::Dist(From, To) >= double(Threshold);
}

// ---- Ground --------------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDCheckGround, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsCheckForward, Edit);
    REFLECT_PROPERTY(Class, ForwardLenght, Edit);
    REFLECT_PROPERTY(Class, RightLenght, Edit);
    REFLECT_PROPERTY(Class, bIsCheckDirectionByPlayerPosition, Edit);
}

FString UBTDCheckGround::GetStaticDescription() const
{
    return FString(TEXT("Check Ground")) + FString::Printf(TEXT(": %s lenght: %f"),
                                                            bIsCheckForward ? TEXT("Forward") : TEXT("Right"),
                                                            bIsCheckForward ? ForwardLenght : RightLenght);
}

SPATIAL_SIGNATURE(UBTDCheckGround)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy)
    {
        return false;
    }
    FVector Direction;
    // When aiming at the target, bIsCheckForward no longer picks the direction, only which of the
    // two lengths is used below. The direction is three-dimensional, so a height difference tilts
    // the offset.
    if (bIsCheckDirectionByPlayerPosition)
    {
        const AActor* Target = Enemy->GetAttackingTarget();
        if (!Target)
        {
            return false;
        }
        Direction = RootLocation(*Target) - RootLocation(*Enemy);
        // When the two positions practically coincide there is no meaningful direction, so the
        // offset becomes zero and the ground is checked with no displacement.
        Direction = Direction.Size() < 1e-4 ? FVector::ZeroVector : Direction.GetSafeNormal();
    }
    else
    {
        const USceneComponent* Root = Enemy->GetRootComponent();
        Direction = bIsCheckForward ? (Root ? Root->GetForwardVector() : Enemy->GetActorForwardVector())
                                    : (Root ? Root->GetRightVector() : Enemy->GetActorRightVector());
    }
    const float Length = bIsCheckForward ? ForwardLenght : RightLenght;
    // Direction is a unit vector or zero, so Length is the offset's distance in world units. A
    // negative length points the opposite way, behind the pawn or to its left.
    return Enemy->CheckGroundByOffset(Direction * double(Length), true, false, 100.0f);
}

// ---- Camera view ---------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDIsInCameraView, "/Script/Production") {}

FString UBTDIsInCameraView::GetStaticDescription() const
{
    return GetBaseStaticDescription() + TEXT("Is In Camera View");
}

SPATIAL_SIGNATURE(UBTDIsInCameraView)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    // Visibility is judged for the first player only.
    const APlayerController* Viewer =
        Enemy ? UGameplayStatics::GetPlayerController(Enemy->GetWorld(), 0) : nullptr;
    if (!Viewer)
    {
        return false;
    }
    int32 Width = 0;
    int32 Height = 0;
    Viewer->GetViewportSize(Width, Height);
    // A viewport can have no size, for example before it is set up, and there is then no screen
    // area to test against.
    if (Width == 0 || Height == 0)
    {
        return false;
    }
    FVector2D Position;
    // Only the root position is tested, so the pawn's extent is not considered here. Position is
    // required by the call and then discarded.
    return UGameLibrarySystem::IsInCameraView(Enemy, RootLocation(*Enemy), FVector2D(Width, Height), Position);
}

// ---- Weapon on the ground ------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDCheckWeaponOnGround, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TraceQueries, Edit);
    REFLECT_PROPERTY(Class, DetectingRadius, Edit);
}

UBTDCheckWeaponOnGround::UBTDCheckWeaponOnGround()
{
    TraceQueries = {ECC_WorldDynamic};
}

SPATIAL_SIGNATURE(UBTDCheckWeaponOnGround)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    const UWorld* World = Enemy ? Enemy->GetWorld() : nullptr;
    // An empty TraceQueries list fails here, the reverse of the capsule trace, because with no
    // types to look for no weapon can be found.
    if (!World || TraceQueries.IsEmpty())
    {
        return false;
    }
    TArray<FOverlapResult> Overlaps;
    World->OverlapMultiByObjectType(Overlaps, RootLocation(*Enemy), FQuat::Identity,
                                    FCollisionObjectQueryParams(TraceQueries),
                                    FCollisionShape::MakeSphere(DetectingRadius),
                                    FCollisionQueryParams(FName(TEXT("BTDCheckWeaponOnGround"))));
    for (const FOverlapResult& Overlap : Overlaps)
    {
        // The overlap returns whatever matches the object types, so the cast filters out other
        // actors and also copes with a null one. The search ends at the first weapon the enemy may
        // pick, which need not be the nearest, and the weapon found is not stored anywhere.
        if (APickableWeapon* Weapon = Cast<APickableWeapon>(Overlap.GetActor()); Weapon && Enemy->CanPickWeapon(Weapon))
        {
            return true;
        }
    }
    return false;
}

#undef SPATIAL_SIGNATURE
