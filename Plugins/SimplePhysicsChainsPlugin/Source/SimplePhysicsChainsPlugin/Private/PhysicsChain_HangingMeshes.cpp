/*
 * Hangs copies of a mesh from a simulated chain, either at steps along it or once at the end of
 * its spline. OnConstruction shows a preview made of instances, while Init clears the old state
 * and GenerateLinks spawns the links, places real mesh components, joins them to links and starts
 * physics. Both paths take their positions from ForEachRepeatPlace or GetEndPlace, so the two
 * share one layout. hangingRecords carries the pairs of mesh and link from PlaceHangingMeshes to
 * AddHangingConstraints. The link length has to be set before repeat positions are asked for, and
 * links have to exist before repeat meshes attach to them.
 */
#include "PhysicsChain_HangingMeshes.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SplineComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Logging/LogMacros.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPhysicsChain, Log, All);

namespace
{
constexpr EPropertyFlags EditAndBlueprint = CPF_Edit | CPF_BlueprintVisible;
constexpr EPropertyFlags VisibleAndBlueprint = CPF_Edit | CPF_EditConst | CPF_BlueprintVisible;
// These settings can be changed on the class defaults but not on an actor placed in a level.
constexpr EPropertyFlags ClassDefaultsOnly = CPF_Edit | CPF_DisableEditOnInstance;
constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;

// The centre of mass of a hanging mesh sits this far below its origin, and its mass is this share
// of what its shape would weigh, so that it hangs without pulling the chain down.
const FVector HangingCenterOfMassOffset(0.0, 0.0, -20.0);
constexpr float HangingMassScale = 0.01f;
// The mesh at the spline's end turns this far in yaw and roll.
constexpr float EndMeshQuarterTurn = 90.0f;
// The 15 low bits are all set, so the value serves both as the mask for a random number and as the
// divisor that brings the result into 0 through 1.
constexpr int32 RandomRange = 32767;

// The trailing space sets off the record's index, so record 3 gets the name "hangingConstraint 3".
const FString HangingConstraintNamePrefix(TEXT("hangingConstraint "));
} // namespace

// Placement treats whatever is not repeat as the end style. Simulate also reads the style to
// decide which end links stay fixed.
IMPLEMENT_ENUM(EHangingMeshType, "/Script/SimplePhysicsChainsPlugin")
{
    Enum.Value(EHangingMeshType::repeat, "repeat");
    Enum.Value(EHangingMeshType::onlyOnTheEnd, "onlyOnTheEnd");
}

// Remembers which link a placed mesh belongs to, so that the constraints can be made in a later
// pass.
IMPLEMENT_STRUCT(HangingMeshConstraints, "/Script/SimplePhysicsChainsPlugin")
{
    REFLECT_PROPERTY(Struct, mesh);
    REFLECT_PROPERTY(Struct, linkIndex);
}

IMPLEMENT_CLASS(APhysicsChain_HangingMeshes, "/Script/SimplePhysicsChainsPlugin")
{
    APhysicsChain_HangingMeshes::RegisterReflection(Class);
}

// hangingRecords and bHangingMeshesConnected are registered without flags, as internal state;
// Blueprints read the flag through GetHangingMeshesConnected.
void APhysicsChain_HangingMeshes::RegisterReflection(TClassBuilder<APhysicsChain_HangingMeshes>& Class)
{
    REFLECT_PROPERTY(Class, tempVisualHangingMeshes, EditAndBlueprint);
    REFLECT_PROPERTY(Class, hangingMesh, EditAndBlueprint);
    REFLECT_PROPERTY(Class, hangingStyle, EditAndBlueprint);
    REFLECT_PROPERTY(Class, hangingMeshes, VisibleAndBlueprint);
    REFLECT_PROPERTY(Class, hangingConstraints, VisibleAndBlueprint);
    REFLECT_PROPERTY(Class, hangingMeshScale, ClassDefaultsOnly);
    REFLECT_PROPERTY(Class, startingLinkOffset, ClassDefaultsOnly);
    REFLECT_PROPERTY(Class, numOfLinksBetweenHangingObjects, ClassDefaultsOnly);
    REFLECT_PROPERTY(Class, rotationalOffset, ClassDefaultsOnly);
    REFLECT_PROPERTY(Class, verticalOffset, ClassDefaultsOnly);
    REFLECT_PROPERTY(Class, minRotation, ClassDefaultsOnly);
    REFLECT_PROPERTY(Class, maxRotation, ClassDefaultsOnly);
    REFLECT_PROPERTY(Class, hangingRecords);
    REFLECT_PROPERTY(Class, bHangingMeshesConnected);

    REFLECT_FUNCTION(Class, DetachHangingMeshes, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetHangingMeshScale, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxRotation, {}, Pure);
    REFLECT_FUNCTION(Class, GetMinRotation, {}, Pure);
    REFLECT_FUNCTION(Class, GetNumOfLinksBetweenHangingObjects, {}, Pure);
    REFLECT_FUNCTION(Class, GetRotationalOffset, {}, Pure);
    REFLECT_FUNCTION(Class, GetStartingLinkOffset, {}, Pure);
    REFLECT_FUNCTION(Class, GetVerticalOffset, {}, Pure);
    REFLECT_FUNCTION(Class, GetHangingMeshesConnected, {}, Pure);
}

APhysicsChain_HangingMeshes::APhysicsChain_HangingMeshes()
{
    tempVisualHangingMeshes =
        CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("temporaryVisualHangingMeshes"));
    // The spline comes from the base constructor, which has already run. Since the preview hangs
    // on the spline, GetEndPlace's spline-local transform can be used for an instance unchanged.
    tempVisualHangingMeshes->SetupAttachment(spline);
    tempVisualHangingMeshes->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    tempVisualHangingMeshes->SetCastShadow(bChainCastsShadow);
    tempVisualHangingMeshes->bCastDynamicShadow = bChainCastsShadow;
}

// ---- Placement --------------------------------------------------------------------------------------

void APhysicsChain_HangingMeshes::ClampStartingLinkOffset(int32 LinkCount)
{
    // Keeps the offset on an existing link: with 10 links, 12 becomes 9 and -3 becomes 0. Without
    // links the minimum is -1 or less, which the test below raises to 0. The member itself is
    // overwritten, so later calls start from the cut value.
    startingLinkOffset = FMath::Min(startingLinkOffset, LinkCount - 1);
    if (startingLinkOffset < 1)
    {
        startingLinkOffset = 0;
    }
}

// The result is at least 1, which is what lets the loop in ForEachRepeatPlace come to an end.
int32 APhysicsChain_HangingMeshes::GetHangingStep() const
{
    if (numOfLinksBetweenHangingObjects >= 1)
    {
        return numOfLinksBetweenHangingObjects;
    }
    // A step below 1 would never leave the first link: hang one from every link instead.
    UE_LOG(LogPhysicsChain, Warning, TEXT("%s: numOfLinksBetweenHangingObjects %d is below 1; counting 1"),
           *GetName(), numOfLinksBetweenHangingObjects);
    return 1;
}

// Hands Place the link index and world transform of one hanging position after another, in link
// order. An offset of 1, a step of 3 and 10 links give links 1, 4 and 7. The offset is used as it
// stands, with no range check here.
void APhysicsChain_HangingMeshes::ForEachRepeatPlace(int32 LinkCount,
                                                     TFunctionRef<void(int32, const FTransform&)> Place) const
{
    const int32 Step = GetHangingStep();
    for (int32 Link = startingLinkOffset; Link < LinkCount; Link += Step)
    {
        // Links lie linkLength apart along the spline, so link 4 with a length of 12 sits at
        // distance 48.
        const float Distance = static_cast<float>(Link) * linkLength;
        const FVector Location =
            spline->GetLocationAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::World);
        FRotator Rotation = spline->GetRotationAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::World);
        const float Draw = static_cast<float>(FMath::Rand() & RandomRange);
        // Maps the draw evenly onto minRotation through maxRotation and adds it to the spline's
        // own roll: for -10 and 30, a draw of 0 adds -10 and 32767 adds 30. Draws are made anew on
        // each pass, so the rolls seen in the preview need not match those at play.
        Rotation.Roll += minRotation + Draw * (maxRotation - minRotation) / static_cast<float>(RandomRange);
        Rotation.Yaw += rotationalOffset;
        Place(Link,
              FTransform(Rotation, Location + verticalOffset * FVector::UpVector, FVector(hangingMeshScale)));
    }
}

// Gives a transform relative to the spline, unlike ForEachRepeatPlace, so callers must apply it in
// the spline's space. The settings also act on other axes here: rotationalOffset goes into pitch
// instead of yaw, and verticalOffset moves the mesh along the spline component's local X.
FTransform APhysicsChain_HangingMeshes::GetEndPlace() const
{
    const float End = spline->GetSplineLength();
    const FVector Location = spline->GetLocationAtDistanceAlongSpline(End, ESplineCoordinateSpace::Local);
    FRotator Rotation = spline->GetRotationAtDistanceAlongSpline(End, ESplineCoordinateSpace::Local);
    Rotation.Pitch += rotationalOffset;
    Rotation.Yaw += EndMeshQuarterTurn;
    Rotation.Roll += EndMeshQuarterTurn;
    return FTransform(Rotation, Location + FVector(verticalOffset, 0.0, 0.0), FVector(hangingMeshScale));
}

// ---- Preview ----------------------------------------------------------------------------------------

void APhysicsChain_HangingMeshes::OnConstruction(const FTransform& Transform)
{
    // Calls the AActor version directly, so an override in a class between the two does not run.
    AActor::OnConstruction(Transform);
    if (tempVisualHangingMeshes)
    {
        tempVisualHangingMeshes->ClearInstances();
    }
    tempVisualLinks->ClearInstances();
    SetLengthOfSpline();
    // The length and the link preview come before the hanging meshes, because repeat positions are
    // measured in link lengths and the offset is cut to the number of previewed links.
    linkLength = GetLengthOfLink(linkMesh);
    linkIndex = 0;
    PreviewLinks(ELinkRoll::Alternating);
    if (!tempVisualHangingMeshes)
    {
        return;
    }
    // Without a link preview there is nothing to cut the offset to: the links cut it at play.
    const int32 PreviewCount = tempVisualLinks->GetInstanceCount();
    if (PreviewCount > 0)
    {
        ClampStartingLinkOffset(PreviewCount);
    }
    tempVisualHangingMeshes->SetStaticMesh(hangingMesh);
    tempVisualHangingMeshes->bCastDynamicShadow = bChainCastsShadow;
    tempVisualHangingMeshes->SetCastShadow(bChainCastsShadow);
    if (hangingStyle == EHangingMeshType::repeat)
    {
        // These places are in world space, hence the true; the end place below is local and passes
        // false.
        ForEachRepeatPlace(PreviewCount, [this](int32, const FTransform& Place)
                           { tempVisualHangingMeshes->AddInstance(Place, true); });
        return;
    }
    tempVisualHangingMeshes->AddInstance(GetEndPlace(), false);
}

// ---- Generation -------------------------------------------------------------------------------------

void APhysicsChain_HangingMeshes::Init()
{
    APhysicsChain::Init();
    // With physics off no simulated chain takes over, so the preview instances stay.
    if (bEnablePhysics && tempVisualHangingMeshes)
    {
        tempVisualHangingMeshes->ClearInstances();
    }
    DestroyHangingMeshes();
}

void APhysicsChain_HangingMeshes::DestroyHangingMeshes()
{
    for (UStaticMeshComponent* Mesh : hangingMeshes)
    {
        // A mesh may have been destroyed elsewhere since it was placed, so the pointer is tested
        // first.
        if (IsValid(Mesh))
        {
            Mesh->DestroyComponent();
        }
    }
    hangingMeshes.Empty();
    hangingRecords.Empty();
    // Init destroys the constraints with the chain's others.
    hangingConstraints.Empty();
    bHangingMeshesConnected = false;
}

// The order of the steps matters. Links come first because repeat meshes attach to them, then the
// meshes, whose records the hanging constraints are built from. The constraints must all exist
// before they are made breakable, and physics starts last. Without links the method stops before
// constraints and simulation.
void APhysicsChain_HangingMeshes::GenerateLinks()
{
    tempVisualLinks->ClearInstances();
    if (linkMesh)
    {
        SpawnLinks(ELinkRoll::Alternating, [this] { return linkMesh; });
    }
    if (tempVisualHangingMeshes)
    {
        PlaceHangingMeshes();
    }
    if (allLinks.IsEmpty())
    {
        return;
    }
    const FConstraintInstance Profile = MakeConstraintProfile();
    AddLinkConstraints(Profile, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
    AddHangingConstraints(Profile);
    MakeConstraintsBreakable();
    totalLinks = allLinks.Num();
    Simulate();
}

// Returns a component owned by this actor but not yet registered, or null when there is no valid
// hangingMesh. The caller attaches and positions it before registering it.
UStaticMeshComponent* APhysicsChain_HangingMeshes::MakeHangingMesh()
{
    if (!IsValid(hangingMesh))
    {
        return nullptr;
    }
    UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(this);
    Mesh->SetStaticMesh(hangingMesh);
    Mesh->bCastDynamicShadow = bChainCastsShadow;
    Mesh->SetCastShadow(bChainCastsShadow);
    Mesh->SetHiddenInGame(false);
    Mesh->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    return Mesh;
}

void APhysicsChain_HangingMeshes::PlaceHangingMeshes()
{
    const int32 Count = allLinks.Num();
    ClampStartingLinkOffset(Count);
    tempVisualHangingMeshes->SetStaticMesh(hangingMesh);
    // Registration waits until the attachment and transform are set. hangingMeshes is the list
    // used to simulate, detach and destroy, while hangingRecords adds the link that the constraint
    // will need.
    const auto Keep = [this](UStaticMeshComponent* Mesh, int32 Link)
    {
        Mesh->RegisterComponentWithWorld(GetWorld());
        Mesh->UpdateBounds();
        hangingMeshes.Add(Mesh);
        hangingRecords.Add({Mesh, Link});
    };
    if (hangingStyle == EHangingMeshType::repeat)
    {
        ForEachRepeatPlace(Count,
                           [this, &Keep](int32 Link, const FTransform& Place)
                           {
                               UStaticMeshComponent* Mesh = MakeHangingMesh();
                               if (!Mesh)
                               {
                                   return;
                               }
                               // Snapping to the bone sets the parent; the world transform applied
                               // next decides where the mesh ends up.
                               Mesh->AttachToComponent(
                                   GetLinkComponent(Link),
                                   FAttachmentTransformRules::SnapToTargetNotIncludingScale, boneName);
                               Mesh->SetWorldTransform(Place);
                               // The light mass and lowered centre apply to repeat meshes. The end
                               // mesh below gets neither and keeps its own weight.
                               Mesh->SetCenterOfMass(HangingCenterOfMassOffset);
                               Mesh->SetMassScale(NAME_None, HangingMassScale);
                               Keep(Mesh, Link);
                           });
        return;
    }
    const FTransform Place = GetEndPlace();
    if (UStaticMeshComponent* Mesh = MakeHangingMesh())
    {
        // The end place is relative to the spline, so the mesh is attached there and not to a
        // link.
        Mesh->AttachToComponent(spline, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
        Mesh->SetRelativeTransform(Place);
        // Recording the last link makes it the one that carries the mesh: with 10 links that is
        // link 9.
        Keep(Mesh, Count - 1);
    }
}

// Joins each recorded mesh that is still valid to its link's bone. Names use the record's index,
// so a skipped record leaves a gap in the numbering but never causes a duplicate.
void APhysicsChain_HangingMeshes::AddHangingConstraints(const FConstraintInstance& Profile)
{
    for (int32 Index = 0; Index < hangingRecords.Num(); ++Index)
    {
        UStaticMeshComponent* Mesh = hangingRecords[Index].mesh;
        if (!IsValid(Mesh))
        {
            continue;
        }
        // One valid mesh is enough to set this, whatever MakeConstraint returns, and
        // DetachHangingMeshes does nothing until it is set.
        bHangingMeshesConnected = true;
        UPhysicsConstraintComponent* Constraint =
            MakeConstraint(this, FName(*(HangingConstraintNamePrefix + FString::FromInt(Index))), GetWorld(),
                           Profile, Mesh, NAME_None, FAttachmentTransformRules::SnapToTargetNotIncludingScale,
                           Mesh, NAME_None, GetLinkComponent(hangingRecords[Index].linkIndex), boneName);
        if (Constraint)
        {
            // The constraint goes into two lists: this one lets the meshes be cut loose alone, the
            // other treats it like the rest of the chain's constraints.
            hangingConstraints.Add(Constraint);
            allPhysicsConstraints.Add(Constraint);
        }
    }
}

// ---- Simulation -------------------------------------------------------------------------------------

void APhysicsChain_HangingMeshes::Simulate()
{
    // Everything is set free first and the held ends are fixed again afterwards. Swapping the two
    // passes would release the held links.
    for (int32 Index = 0; Index < allLinks.Num(); ++Index)
    {
        if (USkeletalMeshComponent* Link = GetLinkComponent(Index))
        {
            SetLinkCollision(*Link, ECR_Block);
            Link->SetEnableGravity(bEnableGravity);
            Link->SetSimulatePhysics(true);
        }
    }
    for (UStaticMeshComponent* Mesh : hangingMeshes)
    {
        if (IsValid(Mesh))
        {
            Mesh->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
            Mesh->SetEnableGravity(bEnableGravity);
            Mesh->SetSimulatePhysics(true);
        }
    }
    const int32 Count = allLinks.Num();
    // With a single link both entries are 0, and handling the same link twice changes nothing.
    for (const int32 Index : {0, Count - 1})
    {
        // In the end style the first link is held and the last stays free to swing with its mesh,
        // whatever IsPinned would say. In the repeat style IsPinned decides for both ends.
        const bool bHeld =
            hangingStyle == EHangingMeshType::onlyOnTheEnd ? Index == 0 : IsPinned(Index, Count);
        USkeletalMeshComponent* Link = bHeld ? GetLinkComponent(Index) : nullptr;
        if (Link)
        {
            // A link that does not simulate is not moved by gravity or by its neighbours, so it
            // anchors the chain.
            Link->SetEnableGravity(false);
            Link->SetSimulatePhysics(false);
        }
    }
}

// Cuts the meshes loose but leaves them in the world, still listed in hangingMeshes so that the
// next Init can destroy them. Clearing the flag makes a second call do nothing until constraints
// are generated again.
void APhysicsChain_HangingMeshes::DetachHangingMeshes()
{
    if (!bHangingMeshesConnected)
    {
        return;
    }
    bHangingMeshesConnected = false;
    for (UPhysicsConstraintComponent* Constraint : hangingConstraints)
    {
        if (IsValid(Constraint))
        {
            Constraint->DestroyComponent(true);
        }
    }
    for (UStaticMeshComponent* Mesh : hangingMeshes)
    {
        if (IsValid(Mesh))
        {
            // Keeping the world transform prevents a jump when the parent is removed.
            Mesh->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
        }
    }
}
