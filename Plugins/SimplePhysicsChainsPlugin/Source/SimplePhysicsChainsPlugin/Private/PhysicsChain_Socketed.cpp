/*
 * Ties the two ends of a chain to sockets or bones on other components. The spline's end points
 * are moved to those sockets for the layout, and physics constraints join the first and last links
 * to the meshes. StartSide and EndSide bundle one end's fields, so attaching and detaching share
 * the same code for both. Links have to be generated before an end can be joined, and a connected
 * end has to be detached before it can be joined anew.
 */
#include "PhysicsChain_Socketed.h"

#include "ChainLink.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SplineComponent.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags EditAndBlueprint = CPF_Edit | CPF_BlueprintVisible;
constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;

const FName StartConstraintName(TEXT("startConstraint"));
const FName EndConstraintName(TEXT("endConstraint"));
} // namespace

IMPLEMENT_CLASS(APhysicsChain_Socketed, "/Script/SimplePhysicsChainsPlugin")
{
    APhysicsChain_Socketed::RegisterReflection(Class);
}

void APhysicsChain_Socketed::RegisterReflection(TClassBuilder<APhysicsChain_Socketed>& Class)
{
    REFLECT_PROPERTY(Class, mesh1, EditAndBlueprint);
    REFLECT_PROPERTY(Class, mesh2, EditAndBlueprint);
    REFLECT_PROPERTY(Class, socket1, EditAndBlueprint);
    REFLECT_PROPERTY(Class, socket2, EditAndBlueprint);
    REFLECT_PROPERTY(Class, startConstraint, EditAndBlueprint);
    REFLECT_PROPERTY(Class, endConstraint, EditAndBlueprint);
    REFLECT_PROPERTY(Class, bStartConnected, CPF_Edit);
    REFLECT_PROPERTY(Class, bEndConnected, CPF_Edit);

    REFLECT_FUNCTION(Class, GenerateTempLinks, {}, Callable);
    REFLECT_FUNCTION(Class, SetAttachmentOnStartPoint, {"mesh", "socketName"}, Callable);
    REFLECT_FUNCTION(Class, SetAttachmentOnEndPoint, {"mesh", "socketName"}, Callable);
    REFLECT_FUNCTION(Class, SetAttachmentPointsOnBothEnds, {"mesh1", "boneName1", "mesh2", "boneName2"},
                     Callable);
    REFLECT_FUNCTION(Class, DetachFromStartPoint, {}, Callable);
    REFLECT_FUNCTION(Class, DetachFromEndPoint, {}, Callable);
    REFLECT_FUNCTION(Class, DetachFromBothEnds, {}, Callable);
    REFLECT_FUNCTION(Class, GetIsStartConnected, {}, Pure);
    REFLECT_FUNCTION(Class, GetIsEndConnected, {}, Pure);
}

// ---- Layout -----------------------------------------------------------------------------------------

void APhysicsChain_Socketed::OnConstruction(const FTransform& Transform)
{
    AActor::OnConstruction(Transform);
    Init();
    GenerateTempLinks();
}

void APhysicsChain_Socketed::GenerateTempLinks()
{
    // The lengths are those of the spline before its end points move.
    tempVisualLinks->ClearInstances();
    SetLengthOfSpline();
    linkLength = GetLengthOfLink(linkMesh);
    linkIndex = 0;
    // Both end points move before PreviewLinks, so the preview follows the curve between the
    // sockets.
    MoveSplinePointToSocket(0, mesh1, socket1);
    MoveSplinePointToSocket(spline->GetNumberOfSplinePoints() - 1, mesh2, socket2);
    PreviewLinks(ELinkRoll::Alternating);
}

void APhysicsChain_Socketed::MoveSplinePointToSocket(int32 PointIndex, UPrimitiveComponent* InMesh,
                                                     FName SocketName)
{
    // A spline without points would give -1 as its last index, which is turned away here along
    // with missing meshes.
    if (IsValid(InMesh) && PointIndex >= 0)
    {
        // Socket locations are in world space, and for an unknown socket Unreal gives the
        // component's own location. The final true updates the curve at once, so the code that
        // reads it next sees the moved point.
        spline->SetLocationAtSplinePoint(PointIndex, InMesh->GetSocketLocation(SocketName),
                                         ESplineCoordinateSpace::World, true);
    }
}

void APhysicsChain_Socketed::GenerateLinks()
{
    GenerateChainLinks(ELinkRoll::Alternating, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
}

void APhysicsChain_Socketed::Simulate()
{
    // The base version runs first, so the settings below for the end links have the last word.
    APhysicsChain::Simulate();
    const int32 Count = allLinks.Num();
    if (Count < 1)
    {
        return;
    }
    // Gravity goes off in either case. Passing false also freezes the link in place, while true
    // leaves it to be held by its constraint.
    const auto Hold = [](USkeletalMeshComponent* Mesh, bool bSimulate)
    {
        if (Mesh)
        {
            Mesh->SetEnableGravity(false);
            Mesh->SetSimulatePhysics(bSimulate);
        }
    };
    switch (attachmentType)
    {
    // With one attached end, its link is frozen and anchors the chain, provided that end has a
    // valid mesh.
    case EAttachmentTypes::START:
        if (IsValid(mesh1))
        {
            Hold(GetLinkComponent(0), false);
        }
        break;
    case EAttachmentTypes::END:
        if (IsValid(mesh2))
        {
            Hold(GetLinkComponent(Count - 1), false);
        }
        break;
    // With both ends attached, the end links go on simulating without gravity, so they can follow
    // their constraints.
    case EAttachmentTypes::BOTH:
        if (IsValid(mesh1))
        {
            Hold(GetLinkComponent(0), true);
        }
        if (IsValid(mesh2))
        {
            Hold(GetLinkComponent(Count - 1), true);
        }
        break;
    case EAttachmentTypes::NONE:
    default:
        break;
    }
}

// ---- Ends -------------------------------------------------------------------------------------------

APhysicsChain_Socketed::FChainEnd APhysicsChain_Socketed::StartSide()
{
    // The mesh, socket, constraint and flag are bound by reference, so writing to them through a
    // const FChainEnd changes this actor's own members.
    return {mesh1, socket1, startConstraint, bStartConnected, StartConstraintName, 0};
}

// The link index is worked out at the time of the call: 10 links give 9, an empty chain -1. Ask
// for a fresh value after the links change rather than keeping an old one.
APhysicsChain_Socketed::FChainEnd APhysicsChain_Socketed::EndSide()
{
    return {mesh2, socket2, endConstraint, bEndConnected, EndConstraintName, allLinks.Num() - 1};
}

void APhysicsChain_Socketed::SetAttachmentOnStartPoint(UPrimitiveComponent* InMesh, FName SocketName)
{
    AttachAtSocket(StartSide(), InMesh, SocketName);
}

void APhysicsChain_Socketed::SetAttachmentOnEndPoint(UPrimitiveComponent* InMesh, FName SocketName)
{
    AttachAtSocket(EndSide(), InMesh, SocketName);
}

void APhysicsChain_Socketed::AttachAtSocket(const FChainEnd& Side, UPrimitiveComponent* InMesh,
                                            FName SocketName)
{
    // Mesh and socket are stored before the checks, so they still serve the next GenerateTempLinks
    // when no constraint can be made yet.
    Side.Mesh = InMesh;
    Side.Socket = SocketName;
    USkeletalMeshComponent* Link = GetLinkComponent(Side.LinkIndex);
    if (!IsValid(InMesh) || Side.bConnected || !Link)
    {
        return;
    }
    // The constraint sits at the mesh's socket and joins that socket to the link's bone.
    Side.Constraint = MakeConstraint(this, Side.ConstraintName, GetWorld(), MakeConstraintProfile(), InMesh,
                                     SocketName, FAttachmentTransformRules::SnapToTargetNotIncludingScale,
                                     InMesh, SocketName, Link, boneName);
    // A failed MakeConstraint leaves the end unconnected, so the call can be repeated.
    Side.bConnected = Side.Constraint != nullptr;
}

// Unlike the calls for a single end, this also moves the spline's end points. It can be used
// before the links exist: the values are stored, the spline is adjusted and the constraints are
// left out.
void APhysicsChain_Socketed::SetAttachmentPointsOnBothEnds(UPrimitiveComponent* InMesh1, FName BoneName1,
                                                           UPrimitiveComponent* InMesh2, FName BoneName2)
{
    mesh1 = InMesh1;
    socket1 = BoneName1;
    mesh2 = InMesh2;
    socket2 = BoneName2;
    MoveSplinePointToSocket(0, mesh1, socket1);
    MoveSplinePointToSocket(spline->GetNumberOfSplinePoints() - 1, mesh2, socket2);
    if (allLinks.IsEmpty())
    {
        return;
    }
    const FConstraintInstance Profile = MakeConstraintProfile();
    AttachOnLink(StartSide(), Profile);
    AttachOnLink(EndSide(), Profile);
}

// Reads the mesh already stored in Side, so the caller has to set it first.
void APhysicsChain_Socketed::AttachOnLink(const FChainEnd& Side, const FConstraintInstance& Profile)
{
    USkeletalMeshComponent* Link = GetLinkComponent(Side.LinkIndex);
    if (!IsValid(Side.Mesh) || Side.bConnected || !Link)
    {
        return;
    }
    // The roles are reversed compared with AttachAtSocket: the constraint sits on the link, which
    // is the first body, and the mesh is the second. The stored socket is not passed, so it
    // affects the spline's end point but not this joint.
    Side.Constraint = MakeConstraint(Side.Mesh, Side.ConstraintName, GetWorld(), Profile, Link, NAME_None,
                                     FAttachmentTransformRules::SnapToTargetNotIncludingScale, Link, boneName,
                                     Side.Mesh, NAME_None);
    Side.bConnected = Side.Constraint != nullptr;
}

void APhysicsChain_Socketed::DetachFromStartPoint()
{
    Detach(StartSide());
}

void APhysicsChain_Socketed::DetachFromEndPoint()
{
    Detach(EndSide());
}

void APhysicsChain_Socketed::DetachFromBothEnds()
{
    DetachFromStartPoint();
    DetachFromEndPoint();
}

void APhysicsChain_Socketed::Detach(const FChainEnd& Side)
{
    // An end that was never joined is left alone, even if Simulate is holding its link.
    if (!Side.bConnected || !IsValid(Side.Constraint))
    {
        return;
    }
    // With the mesh forgotten, later layouts no longer pull the spline's end point to it, and
    // Simulate no longer holds the link for it.
    Side.Socket = NAME_None;
    Side.Mesh = nullptr;
    Side.bConnected = false;
    Side.Constraint->DestroyComponent();
    Side.Constraint = nullptr;
    // Undoes what Simulate did to the end link, which would otherwise stay frozen or weightless
    // after its joint is gone.
    if (USkeletalMeshComponent* Link = GetLinkComponent(Side.LinkIndex))
    {
        Link->SetEnableGravity(true);
        Link->SetSimulatePhysics(true);
    }
}
