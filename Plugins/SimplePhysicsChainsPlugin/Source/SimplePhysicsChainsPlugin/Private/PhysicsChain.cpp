/*
 * Lays links along a spline and joins them into a physical chain. OnConstruction measures the
 * spline and the link, then fills an instanced static mesh with a preview; with physics enabled,
 * BeginPlay replaces that preview through Init and GenerateLinks, which spawn link actors,
 * constrain neighbours, weaken chosen joints and start simulation. Preview and spawning share
 * ForEachLinkPlace for positions and linkIndex for the roll pattern, so splineLength, linkLength
 * and linkIndex must be set before either runs. Links and constraints live in two arrays that Init
 * empties before a rebuild.
 */
#include "PhysicsChain.h"

#include "ChainLink.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SplineComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "UObject/Reflection.h"

// Chooses which ends of the chain IsPinned holds out of the simulation.
IMPLEMENT_ENUM(EAttachmentTypes, "/Script/SimplePhysicsChainsPlugin")
{
    Enum.Value(EAttachmentTypes::NONE, "NONE");
    Enum.Value(EAttachmentTypes::START, "START");
    Enum.Value(EAttachmentTypes::END, "END");
    Enum.Value(EAttachmentTypes::BOTH, "BOTH");
}

// Chooses how GetNextLinkRotation rolls each link about the spline's direction.
IMPLEMENT_ENUM(ERotationTypes, "/Script/SimplePhysicsChainsPlugin")
{
    Enum.Value(ERotationTypes::IDENTICAL, "IDENTICAL");
    Enum.Value(ERotationTypes::CHAINLIKE, "CHAINLIKE");
    Enum.Value(ERotationTypes::ADDITIVE, "ADDITIVE");
    Enum.Value(ERotationTypes::RANDOM, "RANDOM");
}

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit;
constexpr EPropertyFlags BlueprintReadWrite = CPF_BlueprintVisible;
constexpr EPropertyFlags BlueprintReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;

// The spacing's offset never goes past this, nor below this share of the previous spacing.
constexpr float MaxAdditionalLinkOffset = 1000.0f;
// After a spacing of 20, for example, the offset cannot drop below -15.
constexpr float MinAdditionalLinkOffsetShare = -0.75f;
// The roll every other link of a CHAINLIKE chain takes, and the range of RANDOM rolls.
constexpr float ChainlikeRoll = 90.0f;
constexpr float MaxRandomRoll = 359.0f;

// The fixed profile's settings.
constexpr float FixedLinearLimit = 1.0f;
// One value serves as position strength, velocity strength and force limit in
// MakeFixedLinkProfile.
constexpr float FixedDriveStrength = 1000000.0f;
// Degrees of swing allowed to either side, used for both swing axes.
constexpr float FixedSwingLimit = 40.0f;

// A link constraint's name is this followed by the index of its first link.
const FString LinkConstraintNamePrefix(TEXT("constraint "));
} // namespace

IMPLEMENT_CLASS(APhysicsChain, "/Script/SimplePhysicsChainsPlugin")
{
    APhysicsChain::RegisterReflection(Class);
}

void APhysicsChain::RegisterReflection(TClassBuilder<APhysicsChain>& Class)
{
    REFLECT_PROPERTY(Class, allLinks, BlueprintReadWrite);
    REFLECT_PROPERTY(Class, tempVisualLinks, BlueprintReadWrite);
    REFLECT_PROPERTY(Class, allPhysicsConstraints, BlueprintReadWrite);
    // Instanced, so that a map shapes the chain's path inside the chain's own spline component.
    REFLECT_PROPERTY(Class, spline, BlueprintReadOnly | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, linkMesh, Edit);
    REFLECT_PROPERTY(Class, tempVisualLinkMesh, Edit);
    REFLECT_PROPERTY(Class, boneName, Edit);
    REFLECT_PROPERTY(Class, attachmentType, Edit);
    REFLECT_PROPERTY(Class, rotationType, Edit);
    REFLECT_PROPERTY(Class, linkScale, Edit);
    REFLECT_PROPERTY(Class, additionalLinkOffset, Edit);
    REFLECT_PROPERTY(Class, additionalLinkRotation, Edit);
    REFLECT_PROPERTY(Class, addedLinkRotation, Edit);
    REFLECT_PROPERTY(Class, numOfRandomSnappingPoints, Edit);
    REFLECT_PROPERTY(Class, linkBreakingThreshold, Edit);
    REFLECT_PROPERTY(Class, currentNumberOfLinks, BlueprintReadOnly);
    REFLECT_PROPERTY(Class, splineLength, BlueprintReadOnly);
    REFLECT_PROPERTY(Class, linkLength, BlueprintReadOnly);
    REFLECT_PROPERTY(Class, linkIndex, BlueprintReadOnly);
    REFLECT_PROPERTY(Class, totalLinks, BlueprintReadOnly);
    REFLECT_PROPERTY(Class, bEnablePhysics, Edit);
    REFLECT_PROPERTY(Class, bEnableGravity, Edit);
    REFLECT_PROPERTY(Class, bAllowChainToSnap, Edit);
    REFLECT_PROPERTY(Class, bRandomSnappingPoint, Edit);
    REFLECT_PROPERTY(Class, bChainCastsShadow, Edit);
    REFLECT_PROPERTY(Class, linearXLimit, Edit);
    REFLECT_PROPERTY(Class, linearYLimit, Edit);
    REFLECT_PROPERTY(Class, linearZLimit, Edit);
    REFLECT_PROPERTY(Class, linearDrive, Edit);
    REFLECT_PROPERTY(Class, swingLimit1, Edit);
    REFLECT_PROPERTY(Class, swingLimit2, Edit);
    REFLECT_PROPERTY(Class, angularTwistLimit, Edit);
    REFLECT_PROPERTY(Class, angularDriveMode, Edit);
    REFLECT_PROPERTY(Class, bScaleLinearLimits, Edit);
    REFLECT_PROPERTY(Class, bEnableConstraintCollision, Edit);
    REFLECT_PROPERTY(Class, bEnableConstraintProjection, Edit);
    REFLECT_PROPERTY(Class, bUsesSingleMeshType, Edit);
    // These six carry no flags, so they are neither editable nor visible to Blueprints as
    // properties; the Get...ConstraintMotion functions registered below expose them for reading.
    REFLECT_PROPERTY(Class, xConstraintMotion);
    REFLECT_PROPERTY(Class, yConstraintMotion);
    REFLECT_PROPERTY(Class, zConstraintMotion);
    REFLECT_PROPERTY(Class, xAngularConstraintMotion);
    REFLECT_PROPERTY(Class, yAngularConstraintMotion);
    REFLECT_PROPERTY(Class, zAngularConstraintMotion);

    REFLECT_FUNCTION(Class, Init, {}, Callable);
    REFLECT_FUNCTION(Class, GenerateLinks, {}, Callable);
    REFLECT_FUNCTION(Class, SetGravityEnabled, {"enabled"}, Callable);
    // Callable and not Pure, because the call can rewrite linkLength and additionalLinkOffset and
    // so should run at a definite point in a graph.
    REFLECT_FUNCTION(Class, GetLengthOfLink, {"mesh"}, Callable);
    REFLECT_FUNCTION(Class, GetLink, {"index"}, Callable);
    REFLECT_FUNCTION(Class, GetConstraint, {"index"}, Callable);
    REFLECT_FUNCTION(Class, BreakConstraint, {"index"}, Callable);
    REFLECT_FUNCTION(Class, GetChainSnapped, {}, Callable);
    REFLECT_FUNCTION(Class, SetCanChainSnap, {"canSnap"}, Callable);
    REFLECT_FUNCTION(Class, SetLengthOfSpline, {}, Callable);
    REFLECT_FUNCTION(Class, SetShadowsEnabled, {"enabled"}, Callable);
    REFLECT_FUNCTION(Class, GetAddedLinkRotation, {}, Pure);
    REFLECT_FUNCTION(Class, GetAdditionalLinkOffset, {}, Pure);
    REFLECT_FUNCTION(Class, GetAdditionalLinkRotation, {}, Pure);
    REFLECT_FUNCTION(Class, GetAngularDriveMode, {}, Pure);
    REFLECT_FUNCTION(Class, GetAngularTwistLimit, {}, Pure);
    REFLECT_FUNCTION(Class, GetAttachmentType, {}, Pure);
    REFLECT_FUNCTION(Class, GetBoneName, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentNumberOfLinks, {}, Pure);
    REFLECT_FUNCTION(Class, GetEnableConstraintCollision, {}, Pure);
    REFLECT_FUNCTION(Class, GetEnableConstraintProjection, {}, Pure);
    REFLECT_FUNCTION(Class, GetLinearDrive, {}, Pure);
    REFLECT_FUNCTION(Class, GetLinkBreakingThreshold, {}, Pure);
    REFLECT_FUNCTION(Class, GetLinkMesh, {}, Pure);
    REFLECT_FUNCTION(Class, GetLinkScale, {}, Pure);
    REFLECT_FUNCTION(Class, GetNumOfRandomSnappingPoints, {}, Pure);
    REFLECT_FUNCTION(Class, GetRotationType, {}, Pure);
    REFLECT_FUNCTION(Class, GetScaleLinearLimits, {}, Pure);
    REFLECT_FUNCTION(Class, GetSwingLimit1, {}, Pure);
    REFLECT_FUNCTION(Class, GetSwingLimit2, {}, Pure);
    REFLECT_FUNCTION(Class, GetTempVisualLinkMesh, {}, Pure);
    REFLECT_FUNCTION(Class, GetUsesSingleMeshType, {}, Pure);
    REFLECT_FUNCTION(Class, GetCanChainSnap, {}, Pure);
    REFLECT_FUNCTION(Class, GetGravityEnabled, {}, Pure);
    REFLECT_FUNCTION(Class, GetIsChainSimulated, {}, Pure);
    REFLECT_FUNCTION(Class, GetShadowsEnabled, {}, Pure);
    REFLECT_FUNCTION(Class, GetLengthOfSpline, {}, Pure);
    REFLECT_FUNCTION(Class, GetTotalNumberOfLinks, {}, Pure);
    REFLECT_FUNCTION(Class, GetConstraintLinearLimits, {}, Pure);
    REFLECT_FUNCTION(Class, GetXConstraintMotion, {}, Pure);
    REFLECT_FUNCTION(Class, GetYConstraintMotion, {}, Pure);
    REFLECT_FUNCTION(Class, GetZConstraintMotion, {}, Pure);
    REFLECT_FUNCTION(Class, GetXAngularConstraintMotion, {}, Pure);
    REFLECT_FUNCTION(Class, GetYAngularConstraintMotion, {}, Pure);
    REFLECT_FUNCTION(Class, GetZAngularConstraintMotion, {}, Pure);
}

APhysicsChain::APhysicsChain()
{
    PrimaryActorTick.bCanEverTick = false;
    USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("root"));
    SetRootComponent(Root);

    spline = CreateDefaultSubobject<USplineComponent>(TEXT("spline"));
    spline->SetupAttachment(Root);
    // Hands the spline points edited on a placed chain to construction, so that OnConstruction
    // lays the preview along the edited path.
    spline->bInputSplinePointsToConstructionScript = true;

    tempVisualLinks = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("temporaryVisualChain"));
    tempVisualLinks->SetupAttachment(spline);
    // The preview collides as well, so a chain with physics disabled still blocks pawns and
    // bodies.
    tempVisualLinks->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    tempVisualLinks->SetCollisionObjectType(ECC_WorldDynamic);
    tempVisualLinks->SetCollisionResponseToChannel(ECC_PhysicsBody, ECR_Block);
    tempVisualLinks->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block);
    tempVisualLinks->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Block);
    tempVisualLinks->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Block);
}

// ---- Lifecycle --------------------------------------------------------------------------------------

void APhysicsChain::BeginPlay()
{
    AActor::BeginPlay();
    // With physics disabled, the instances made by OnConstruction stay in place as the visible
    // chain.
    if (bEnablePhysics)
    {
        Init();
        GenerateLinks();
    }
}

void APhysicsChain::OnConstruction(const FTransform& Transform)
{
    AActor::OnConstruction(Transform);
    // Construction runs again after edits and moves in the editor, so the old instances must go
    // first or the previews would pile up.
    tempVisualLinks->ClearInstances();
    SetLengthOfSpline();
    // The spacing comes from linkMesh, even though the preview draws tempVisualLinkMesh. Without a
    // linkMesh it is 0 and no preview is laid.
    linkLength = GetLengthOfLink(linkMesh);
    linkIndex = 0;
    PreviewLinks(ELinkRoll::ByRotationType);
    totalLinks = tempVisualLinks->GetInstanceCount();
}

// Returns the chain to an empty, freshly measured state. It must run before each GenerateLinks,
// which neither clears the arrays nor resets linkIndex: a second generation on its own would
// append links and reuse constraint names from index 0.
void APhysicsChain::Init()
{
    if (bEnablePhysics)
    {
        tempVisualLinks->ClearInstances();
    }
    // Constraints go before links because they are attached to the link meshes and hold them
    // together.
    DestroyConstraints();
    DestroyLinks();
    SetLengthOfSpline();
    linkLength = GetLengthOfLink(linkMesh);
    linkIndex = 0;
}

void APhysicsChain::GenerateLinks()
{
    GenerateChainLinks(ELinkRoll::ByRotationType, FAttachmentTransformRules::SnapToTargetIncludingScale);
}

// Runs the whole build in a fixed order: spawn, constrain, weaken, simulate. The preview is
// cleared even when there is no linkMesh, in which case nothing takes its place.
void APhysicsChain::GenerateChainLinks(ELinkRoll Roll, const FAttachmentTransformRules& AttachmentRules)
{
    tempVisualLinks->ClearInstances();
    if (!linkMesh)
    {
        return;
    }
    // SpawnLinks asks for a mesh once per link, so a caller could supply a different one each
    // time; here each link gets linkMesh.
    SpawnLinks(Roll, [this] { return linkMesh; });
    if (allLinks.IsEmpty())
    {
        return;
    }
    AddLinkConstraints(MakeConstraintProfile(), AttachmentRules);
    MakeConstraintsBreakable();
    totalLinks = allLinks.Num();
    // Simulation starts last, so that the joints are created while the links still rest at their
    // laid-out places.
    Simulate();
}

void APhysicsChain::Simulate()
{
    const int32 Count = allLinks.Num();
    for (int32 Index = 0; Index < Count; ++Index)
    {
        USkeletalMeshComponent* Mesh = GetLinkComponent(Index);
        if (!Mesh)
        {
            continue;
        }
        SetLinkCollision(*Mesh, ECR_Block);
        // Pinned links are left unsimulated, so they hold their place and the rest of the chain
        // hangs from them.
        const bool bPinned = IsPinned(Index, Count);
        if (bPinned)
        {
            // This has to follow SetLinkCollision, which sets the same channel to block. It keeps
            // a pinned link, which cannot give way, from pushing against its neighbours.
            Mesh->SetCollisionResponseToChannel(ECC_PhysicsBody, ECR_Ignore);
        }
        Mesh->SetSimulatePhysics(!bPinned);
        Mesh->SetEnableGravity(bEnableGravity);
        Mesh->bCastDynamicShadow = bChainCastsShadow;
        Mesh->SetCastShadow(bChainCastsShadow);
    }
}

void APhysicsChain::SetLinkCollision(USkeletalMeshComponent& Mesh, ECollisionResponse PawnResponse)
{
    Mesh.SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    Mesh.SetCollisionObjectType(ECC_PhysicsBody);
    Mesh.SetCollisionResponseToChannel(ECC_PhysicsBody, ECR_Block);
    Mesh.SetCollisionResponseToChannel(ECC_Pawn, PawnResponse);
    Mesh.SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Block);
    Mesh.SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Block);
}

// Gives null for an index out of range and for a link that is gone or being destroyed, so callers
// need only one check.
USkeletalMeshComponent* APhysicsChain::GetLinkComponent(int32 Index) const
{
    AChainLink* Link = allLinks.IsValidIndex(Index) ? allLinks[Index] : nullptr;
    return IsValid(Link) ? Link->GetMesh() : nullptr;
}

// ---- Layout -----------------------------------------------------------------------------------------

float APhysicsChain::GetLengthOfLink(USkeletalMesh* mesh)
{
    (void)mesh;
    // The linkMesh member is measured whatever mesh is passed in. linkLength and
    // additionalLinkOffset go in by reference, so the call may change both; the new spacing is
    // only returned, and the caller stores it in linkLength.
    return ComputeLinkSpacing(linkMesh, linkScale, linkLength, additionalLinkOffset);
}

// Works out the distance between link origins as the scaled X extent plus an offset, and writes
// the clamped offset back to the caller. Because the lower clamp depends on the previous spacing,
// the result depends on the last measurement as well as on the mesh.
float APhysicsChain::ComputeLinkSpacing(const USkeletalMesh* Mesh, const FVector& Scale,
                                        float& InOutPreviousSpacing, float& InOutOffset)
{
    // Without a mesh neither reference is touched, and the 0 returned makes ForEachLinkPlace lay
    // nothing.
    if (!Mesh)
    {
        return 0.0f;
    }
    // The absolute value keeps the lower bound at or below zero, and so below the upper one.
    InOutPreviousSpacing = FMath::Abs(InOutPreviousSpacing);
    // A previous spacing of 20 gives a floor of -15, so an offset of -30 becomes -15. A previous
    // spacing of 0 turns any negative offset into 0.
    InOutOffset = FMath::Clamp(InOutOffset, MinAdditionalLinkOffsetShare * InOutPreviousSpacing,
                               MaxAdditionalLinkOffset);
    // BoxExtent is half the size of the bounds. With scale 1, extent 25 and offset -15 the spacing
    // is 10.
    return static_cast<float>(Scale.X * Mesh->GetBounds().BoxExtent.X + InOutOffset);
}

float APhysicsChain::GetNextLinkRotation(int32 Index) const
{
    switch (rotationType)
    {
    case ERotationTypes::IDENTICAL:
        return additionalLinkRotation;
    case ERotationTypes::CHAINLIKE:
        // Even links get the quarter turn. With additionalLinkRotation at 10, links 0, 1 and 2
        // roll by 100, 10 and 100 degrees.
        return (Index % 2 == 0 ? ChainlikeRoll : 0.0f) + additionalLinkRotation;
    case ERotationTypes::ADDITIVE:
        // Link 3 with addedLinkRotation 15 and additionalLinkRotation 5 rolls by 3 x 15 + 5 = 50
        // degrees.
        return static_cast<float>(Index) * addedLinkRotation + additionalLinkRotation;
    case ERotationTypes::RANDOM:
        // Drawn afresh on each call and without additionalLinkRotation, so the spawned links do
        // not repeat the rolls seen in the preview.
        return FMath::FRandRange(0.0f, MaxRandomRoll);
    default:
        return 0.0f;
    }
}

float APhysicsChain::GetLinkRoll(ELinkRoll Roll, int32 Index) const
{
    // Alternating is the bare 90 and 0 pattern, independent of rotationType and
    // additionalLinkRotation.
    if (Roll == ELinkRoll::Alternating)
    {
        return Index % 2 == 0 ? ChainlikeRoll : 0.0f;
    }
    return GetNextLinkRotation(Index);
}

// Calls Place for each link position along the spline, in world space and from the start onwards.
// The start gets a link and the exact end does not: length 100 with spacing 30 gives 0, 30, 60 and
// 90, while length 90 stops at 60.
void APhysicsChain::ForEachLinkPlace(TFunctionRef<void(const FVector&, const FRotator&)> Place) const
{
    // A spacing of zero or less would never reach the end of the spline, so the loop must not
    // start with one.
    if (!spline || splineLength <= 0.0f || linkLength <= 0.0f)
    {
        return;
    }
    // The distance adds up in single precision, as the layout always has.
    for (float Distance = 0.0f; Distance < splineLength; Distance += linkLength)
    {
        Place(spline->GetLocationAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::World),
              spline->GetRotationAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::World));
    }
}

// Fills the instanced mesh with one instance per place. It advances linkIndex without resetting
// it, so the caller sets it to 0 first.
void APhysicsChain::PreviewLinks(ELinkRoll Roll)
{
    if (!tempVisualLinkMesh)
    {
        return;
    }
    tempVisualLinks->SetStaticMesh(tempVisualLinkMesh);
    tempVisualLinks->bCastDynamicShadow = bChainCastsShadow;
    tempVisualLinks->SetCastShadow(bChainCastsShadow);
    ForEachLinkPlace(
        [this, Roll](const FVector& Location, FRotator Rotation)
        {
            // Rotation is taken by value so that the link's roll can be added to the spline's own.
            Rotation.Roll += GetLinkRoll(Roll, linkIndex);
            // The places are in world space, and the true flag tells AddInstance to read the
            // transform that way.
            tempVisualLinks->AddInstance(FTransform(Rotation, Location, linkScale), true);
            ++linkIndex;
        });
}

void APhysicsChain::SpawnLinks(ELinkRoll Roll, TFunctionRef<USkeletalMesh*()> TakeMesh)
{
    ForEachLinkPlace(
        [this, Roll, &TakeMesh](const FVector& Location, FRotator Rotation)
        {
            Rotation.Roll += GetLinkRoll(Roll, linkIndex);
            USkeletalMesh* Mesh = TakeMesh();
            SpawnLink(Location, Rotation, Mesh);
            // The index advances even when a spawn fails, so later links keep the roll that
            // belongs to their place.
            ++linkIndex;
        });
}

// Spawns one link, dresses it and records it in allLinks in chain order, which the constraints and
// pinning rely on. A failed spawn records nothing, so the links on either side of the gap become
// neighbours in the array and are joined to each other.
AChainLink* APhysicsChain::SpawnLink(const FVector& Location, const FRotator& Rotation, USkeletalMesh* Mesh)
{
    UWorld* World = GetWorld();
    AChainLink* Link = World ? World->SpawnActor<AChainLink>(Location, Rotation) : nullptr;
    if (!Link)
    {
        return nullptr;
    }
    USkeletalMeshComponent* LinkMesh = Link->GetMesh();
    LinkMesh->SetSkeletalMesh(Mesh, true);
    LinkMesh->SetWorldScale3D(linkScale);
    LinkMesh->SetCastShadow(bChainCastsShadow);
    LinkMesh->bCastDynamicShadow = bChainCastsShadow;
    allLinks.AddUnique(Link);
    return Link;
}

// ---- Constraints ------------------------------------------------------------------------------------

FConstraintInstance APhysicsChain::MakeConstraintProfile() const
{
    FConstraintInstance Profile;
    Profile.SetLinearXLimit(xConstraintMotion, linearXLimit);
    Profile.SetLinearYLimit(yConstraintMotion, linearYLimit);
    Profile.SetLinearZLimit(zConstraintMotion, linearZLimit);
    // linearDrive is not a direction: X is the position strength, Y the velocity strength and Z
    // the force limit.
    Profile.SetLinearDriveParams(static_cast<float>(linearDrive.X), static_cast<float>(linearDrive.Y),
                                 static_cast<float>(linearDrive.Z));
    Profile.SetLinearPositionDrive(true, true, true);
    // The x, y and z angular motions pair with swing 1, swing 2 and twist, in that order.
    Profile.SetAngularSwing1Limit(xAngularConstraintMotion, swingLimit1);
    Profile.SetAngularSwing2Limit(yAngularConstraintMotion, swingLimit2);
    Profile.SetAngularTwistLimit(zAngularConstraintMotion, angularTwistLimit);
    Profile.SetAngularDriveMode(angularDriveMode);
    Profile.bScaleLinearLimits = bScaleLinearLimits;
    // This flag and the projection flag each act in one direction only; the other value leaves the
    // default of FConstraintInstance in place.
    if (!bEnableConstraintCollision)
    {
        Profile.SetDisableCollision(true);
    }
    if (bEnableConstraintProjection)
    {
        Profile.EnableProjection();
    }
    Profile.SetLinearZLimit(zConstraintMotion, linearZLimit);
    return Profile;
}

// Builds a profile from constants alone, without reading the chain's settings: linked bodies
// cannot slide apart or twist, but may swing up to 40 degrees on both swing axes.
FConstraintInstance APhysicsChain::MakeFixedLinkProfile()
{
    FConstraintInstance Profile;
    Profile.SetLinearXLimit(ELinearConstraintMotion::LCM_Locked, FixedLinearLimit);
    Profile.SetLinearYLimit(ELinearConstraintMotion::LCM_Locked, FixedLinearLimit);
    Profile.SetLinearZLimit(ELinearConstraintMotion::LCM_Locked, FixedLinearLimit);
    Profile.SetLinearDriveParams(FixedDriveStrength, FixedDriveStrength, FixedDriveStrength);
    // Only the X axis is driven, unlike the profile from MakeConstraintProfile, which drives all
    // three.
    Profile.SetLinearPositionDrive(true, false, false);
    Profile.SetAngularSwing1Limit(EAngularConstraintMotion::ACM_Limited, FixedSwingLimit);
    Profile.SetAngularSwing2Limit(EAngularConstraintMotion::ACM_Limited, FixedSwingLimit);
    Profile.SetAngularTwistLimit(EAngularConstraintMotion::ACM_Locked, 0.0f);
    Profile.SetAngularDriveMode(EAngularDriveMode::TwistAndSwing);
    Profile.SetDisableCollision(true);
    Profile.EnableProjection();
    return Profile;
}

// Creates, registers and attaches one constraint between two bodies, or returns null when the
// outer object, world or parent is missing. It does not record the result; the caller must keep
// it, as AddLinkConstraints does, so that it can be destroyed later.
UPhysicsConstraintComponent* APhysicsChain::MakeConstraint(UObject* Outer, FName Name, UWorld* World,
                                                           const FConstraintInstance& Profile,
                                                           USceneComponent* Parent, FName ParentSocket,
                                                           const FAttachmentTransformRules& AttachmentRules,
                                                           UPrimitiveComponent* Component1, FName Bone1,
                                                           UPrimitiveComponent* Component2, FName Bone2)
{
    if (!Outer || !World || !Parent)
    {
        return nullptr;
    }
    UPhysicsConstraintComponent* Constraint =
        NewObject<UPhysicsConstraintComponent>(Outer, UPhysicsConstraintComponent::StaticClass(), Name);
    if (!Constraint)
    {
        return nullptr;
    }
    Constraint->RegisterComponentWithWorld(World);
    // The profile is copied in before SetConstrainedComponents creates the joint, because
    // assigning it afterwards would overwrite the live instance.
    Constraint->ConstraintInstance = Profile;
    // The joint forms where the component stands, so attaching comes before naming the two bodies.
    Constraint->AttachToComponent(Parent, AttachmentRules, ParentSocket);
    Constraint->SetConstrainedComponents(Component1, Bone1, Component2, Bone2);
    return Constraint;
}

FName APhysicsChain::MakeLinkConstraintName(int32 Index)
{
    return FName(*(LinkConstraintNamePrefix + FString::FromInt(Index)));
}

// Joins each link to the next, so 5 links give 4 constraints, named for indices 0 to 3, and a
// single link gives none. The constraint is attached to the first link of its pair and moves with
// it.
void APhysicsChain::AddLinkConstraints(const FConstraintInstance& Profile,
                                       const FAttachmentTransformRules& AttachmentRules)
{
    for (int32 Index = 0; Index + 1 < allLinks.Num(); ++Index)
    {
        AChainLink* Link = allLinks[Index];
        AChainLink* Next = allLinks[Index + 1];
        if (!IsValid(Link) || !IsValid(Next))
        {
            // A skipped pair adds no entry, so later constraints sit at lower array positions than
            // the link index in their names.
            continue;
        }
        UPhysicsConstraintComponent* Constraint =
            MakeConstraint(this, MakeLinkConstraintName(Index), GetWorld(), Profile, Link->GetMesh(),
                           NAME_None, AttachmentRules, Link->GetMesh(), boneName, Next->GetMesh(), boneName);
        if (Constraint)
        {
            allPhysicsConstraints.AddUnique(Constraint);
        }
    }
}

void APhysicsChain::MakeConstraintsBreakable()
{
    MakeBreakableConstraints(allPhysicsConstraints, bAllowChainToSnap, bRandomSnappingPoint,
                             numOfRandomSnappingPoints, linkBreakingThreshold);
}

// Gives a breaking threshold to selected joints only; the others stay unbreakable by force.
// Without permission to snap, or without constraints, nothing changes, which also keeps the index
// arithmetic below off an empty array.
void APhysicsChain::MakeBreakableConstraints(const TArray<UPhysicsConstraintComponent*>& Constraints,
                                             bool bAllowToSnap, bool bRandomPoints, int32 NumRandomPoints,
                                             float Threshold)
{
    const int32 Count = Constraints.Num();
    if (!bAllowToSnap || Count < 1)
    {
        return;
    }
    const auto MakeBreakable = [Threshold](UPhysicsConstraintComponent* Constraint)
    {
        if (IsValid(Constraint))
        {
            // The same threshold limits both the linear force and the torque.
            Constraint->SetLinearBreakable(true, Threshold);
            Constraint->SetAngularBreakable(true, Threshold);
        }
    };
    if (!bRandomPoints)
    {
        // Without random points only the middle joint can give way: index 3 of 7, or index 4 of 8.
        MakeBreakable(Constraints[Count / 2]);
        return;
    }
    // Picks may repeat, so 3 picks can weaken fewer than 3 joints. A count of zero or less weakens
    // none.
    for (int32 Pick = 0; Pick < NumRandomPoints; ++Pick)
    {
        // min(trunc(r / 32767 x Count), Count - 1) of the low 15 bits r, in single precision.
        MakeBreakable(Constraints[FMath::RandHelper(Count)]);
    }
}

// Decides from attachmentType whether a link is held in place. In a chain of one link that link is
// both first and last, so START, END and BOTH all pin it.
bool APhysicsChain::IsPinned(int32 Index, int32 Count) const
{
    const bool bFirst = Index == 0;
    const bool bLast = Index == Count - 1;
    switch (attachmentType)
    {
    case EAttachmentTypes::START:
        return bFirst;
    case EAttachmentTypes::END:
        return bLast;
    case EAttachmentTypes::BOTH:
        return bFirst || bLast;
    case EAttachmentTypes::NONE:
    default:
        return false;
    }
}

void APhysicsChain::DestroyLinks()
{
    for (int32 Index = allLinks.Num() - 1; Index >= 0; --Index)
    {
        // Links may already have been destroyed elsewhere, so each is checked before Destroy.
        if (IsValid(allLinks[Index]))
        {
            allLinks[Index]->Destroy();
        }
    }
    allLinks.Empty();
}

void APhysicsChain::DestroyConstraints()
{
    for (int32 Index = allPhysicsConstraints.Num() - 1; Index >= 0; --Index)
    {
        if (IsValid(allPhysicsConstraints[Index]))
        {
            allPhysicsConstraints[Index]->DestroyComponent();
        }
    }
    // Emptying the array keeps GetChainSnapped and the next build from meeting constraints of the
    // old chain.
    allPhysicsConstraints.Empty();
}

// ---- Queries and switches ---------------------------------------------------------------------------

AChainLink* APhysicsChain::GetLink(int32 index) const
{
    // With physics disabled the chain consists of preview instances, so there is no link actor to
    // return.
    return bEnablePhysics ? GetBySize(allLinks, index) : nullptr;
}

UPhysicsConstraintComponent* APhysicsChain::GetConstraint(int32 index) const
{
    return bEnablePhysics ? GetBySize(allPhysicsConstraints, index) : nullptr;
}

// Returns true only when this call broke the joint. A missing constraint, disabled physics or a
// joint already broken gives false.
bool APhysicsChain::BreakConstraint(int32 index)
{
    UPhysicsConstraintComponent* Constraint = GetConstraint(index);
    if (!Constraint || Constraint->IsBroken())
    {
        return false;
    }
    Constraint->BreakConstraint();
    return true;
}

bool APhysicsChain::GetChainSnapped() const
{
    // Finds joints broken by force as well as those broken through BreakConstraint. A chain
    // without constraints counts as whole.
    for (const UPhysicsConstraintComponent* Constraint : allPhysicsConstraints)
    {
        if (IsValid(Constraint) && Constraint->IsBroken())
        {
            return true;
        }
    }
    return false;
}

void APhysicsChain::SetLengthOfSpline()
{
    // The length is cached, so after a change to the spline this must run again before the links
    // are laid out.
    splineLength = IsValid(spline) ? spline->GetSplineLength() : 0.0f;
}

// Switches gravity on the links that exist now. bEnableGravity keeps its value, and Simulate
// applies that value to the next chain built.
void APhysicsChain::SetGravityEnabled(bool enabled)
{
    if (!bEnablePhysics)
    {
        return;
    }
    for (AChainLink* Link : allLinks)
    {
        if (IsValid(Link))
        {
            Link->GetMesh()->SetEnableGravity(enabled);
        }
    }
}

void APhysicsChain::SetShadowsEnabled(bool enabled)
{
    // Without physics the visible chain is the instanced preview, so the switch goes there instead
    // of to link actors. In both cases bChainCastsShadow keeps its value.
    if (!bEnablePhysics)
    {
        tempVisualLinks->SetCastShadow(enabled);
        return;
    }
    for (AChainLink* Link : allLinks)
    {
        if (IsValid(Link))
        {
            Link->GetMesh()->SetCastShadow(enabled);
        }
    }
}
