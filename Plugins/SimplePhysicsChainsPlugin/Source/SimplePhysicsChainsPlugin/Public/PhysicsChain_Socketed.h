// APhysicsChain_Socketed: a physics chain whose ends are tied to sockets of other components. Its
// construction step moves the spline's first point to socket1 of mesh1 and its last point to
// socket2 of mesh2 (when set) and previews the links there; at play Blueprints join the end links
// to those components with "startConstraint" and "endConstraint" and release them again.
//
// Rules a caller must know:
// - Links roll a quarter turn on every even link whatever rotationType says; link constraints keep
//   their own scale.
// - Simulate pins the ends by attachmentType as the base chain does, then: START (with mesh1) and
//   END (with mesh2) hold that end link still without gravity; BOTH lets each end link with its
//   component move without gravity, for the end constraints to hold.
// - A chain starts unconnected at every play. Connecting stores the component and socket first,
//   then does nothing more without a component, with that end connected already or without links.
//   The single-end operations hang the constraint on the component at its socket; the both-ends
//   one hangs it on the link (as a subobject of the component, so it belongs to the component's
//   owner) and binds the component as a whole.
// - Detaching an end that is connected forgets its component and socket, destroys its constraint
//   and lets the end link fall with gravity; an end that is not connected is left alone.
#pragma once

#include "PhysicsChain.h"

class UPrimitiveComponent;

class SIMPLEPHYSICSCHAINSPLUGIN_API APhysicsChain_Socketed : public APhysicsChain
{
    DECLARE_CLASS(APhysicsChain_Socketed, APhysicsChain)
public:
    // Init, then the socketed preview.
    void OnConstruction(const FTransform& Transform) override;
    void GenerateLinks() override;

    // Measures the spline, moves its end points to the sockets, then previews the links.
    void GenerateTempLinks();
    void SetAttachmentOnStartPoint(UPrimitiveComponent* InMesh, FName SocketName);
    void SetAttachmentOnEndPoint(UPrimitiveComponent* InMesh, FName SocketName);
    void SetAttachmentPointsOnBothEnds(UPrimitiveComponent* InMesh1, FName BoneName1,
                                       UPrimitiveComponent* InMesh2, FName BoneName2);
    void DetachFromStartPoint();
    void DetachFromEndPoint();
    // The start, then the end.
    void DetachFromBothEnds();
    bool GetIsStartConnected() const { return bStartConnected; }
    bool GetIsEndConnected() const { return bEndConnected; }

    static void RegisterReflection(TClassBuilder<APhysicsChain_Socketed>& Class);

    UPrimitiveComponent* mesh1 = nullptr;
    UPrimitiveComponent* mesh2 = nullptr;
    FName socket1;
    FName socket2;
    UPhysicsConstraintComponent* startConstraint = nullptr;
    UPhysicsConstraintComponent* endConstraint = nullptr;
    bool bStartConnected = false;
    bool bEndConnected = false;

protected:
    void Simulate() override;

private:
    // One end of the chain: its component, socket, constraint and flag, and its link.
    struct FChainEnd
    {
        UPrimitiveComponent*& Mesh;
        FName& Socket;
        UPhysicsConstraintComponent*& Constraint;
        bool& bConnected;
        FName ConstraintName;
        int32 LinkIndex;
    };
    FChainEnd StartSide();
    FChainEnd EndSide();
    void AttachAtSocket(const FChainEnd& Side, UPrimitiveComponent* InMesh, FName SocketName);
    void AttachOnLink(const FChainEnd& Side, const FConstraintInstance& Profile);
    void Detach(const FChainEnd& Side);
    void MoveSplinePointToSocket(int32 PointIndex, UPrimitiveComponent* InMesh, FName SocketName);
};
