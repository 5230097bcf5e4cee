// APhysicsChain_HangingMeshes: a physics chain that hangs static meshes from its links: one every
// numOfLinksBetweenHangingObjects links from startingLinkOffset on (repeat), or one at the end of
// the spline (onlyOnTheEnd). The construction step previews them as instances of
// "temporaryVisualHangingMeshes"; at play each is a static-mesh component that simulates, held to
// its link by its own constraint ("hangingConstraint 0", ...), until DetachHangingMeshes lets them
// all fall.
//
// Rules a caller must know:
// - Links roll a quarter turn on every even link whatever rotationType says; link and hanging
//   constraints carry the chain's profile and keep their own scale. The hanging constraints join
//   allPhysicsConstraints, so random snapping may pick one.
// - startingLinkOffset is cut to the last link (and written back), then to 0 below 1: at play to
//   the links, in the preview to the previewed links when there are any.
//   numOfLinksBetweenHangingObjects below 1 counts as 1 (logged).
// - repeat places each mesh at its link's place verticalOffset along world up, rolled by a random
//   angle in [minRotation, maxRotation] (FMath::Rand, never seeded here) and turned by
//   rotationalOffset in yaw; onlyOnTheEnd places one at the spline's end in the spline's space,
//   verticalOffset along its X, turned by rotationalOffset in pitch and a quarter turn in yaw and
//   roll, held to the last link.
// - Without hangingMesh (or with one being destroyed) no hanging component or constraint is made.
// - Simulate lets every link and hanging mesh simulate; onlyOnTheEnd holds the first link still
//   whatever attachmentType says, repeat holds the ends attachmentType names. Held links keep
//   blocking other physics bodies.
// - DetachHangingMeshes works once per generation: it destroys the hanging constraints and
//   detaches the meshes where they are; the lists keep their entries.
#pragma once

#include "PhysicsChain.h"

class UStaticMesh;
class UStaticMeshComponent;

// Where a chain hangs its meshes.
enum class EHangingMeshType : uint8
{
    repeat,
    onlyOnTheEnd,
};
DECLARE_ENUM(EHangingMeshType)

// One hanging mesh and the link it hangs from.
struct SIMPLEPHYSICSCHAINSPLUGIN_API HangingMeshConstraints
{
    DECLARE_STRUCT(HangingMeshConstraints)

    UStaticMeshComponent* mesh = nullptr;
    int32 linkIndex = 0;
};

class SIMPLEPHYSICSCHAINSPLUGIN_API APhysicsChain_HangingMeshes : public APhysicsChain
{
    DECLARE_CLASS(APhysicsChain_HangingMeshes, APhysicsChain)
public:
    APhysicsChain_HangingMeshes();

    void OnConstruction(const FTransform& Transform) override;
    void Init() override;
    void GenerateLinks() override;

    void DetachHangingMeshes();

    float GetHangingMeshScale() const { return hangingMeshScale; }
    float GetMaxRotation() const { return maxRotation; }
    float GetMinRotation() const { return minRotation; }
    int32 GetNumOfLinksBetweenHangingObjects() const { return numOfLinksBetweenHangingObjects; }
    float GetRotationalOffset() const { return rotationalOffset; }
    int32 GetStartingLinkOffset() const { return startingLinkOffset; }
    float GetVerticalOffset() const { return verticalOffset; }
    bool GetHangingMeshesConnected() const { return bHangingMeshesConnected; }

    static void RegisterReflection(TClassBuilder<APhysicsChain_HangingMeshes>& Class);

    UInstancedStaticMeshComponent* tempVisualHangingMeshes = nullptr;
    UStaticMesh* hangingMesh = nullptr;
    EHangingMeshType hangingStyle = EHangingMeshType::repeat;
    TArray<UStaticMeshComponent*> hangingMeshes;
    TArray<UPhysicsConstraintComponent*> hangingConstraints;
    float hangingMeshScale = 1.0f;
    int32 startingLinkOffset = 0;
    int32 numOfLinksBetweenHangingObjects = 25;
    float rotationalOffset = 0.0f;
    float verticalOffset = -30.0f;
    float minRotation = 0.0f;
    float maxRotation = 0.0f;

protected:
    void Simulate() override;

    TArray<HangingMeshConstraints> hangingRecords;
    bool bHangingMeshesConnected = false;

private:
    // startingLinkOffset cut to [0, LinkCount - 1] (0 below 1) and written back.
    void ClampStartingLinkOffset(int32 LinkCount);
    // numOfLinksBetweenHangingObjects, at least 1.
    int32 GetHangingStep() const;
    // Calls Place with the link index and world transform of each repeat mesh over LinkCount links.
    void ForEachRepeatPlace(int32 LinkCount, TFunctionRef<void(int32, const FTransform&)> Place) const;
    // The spline-space transform of the onlyOnTheEnd mesh.
    FTransform GetEndPlace() const;
    void PlaceHangingMeshes();
    UStaticMeshComponent* MakeHangingMesh();
    void AddHangingConstraints(const FConstraintInstance& Profile);
    void DestroyHangingMeshes();
};
