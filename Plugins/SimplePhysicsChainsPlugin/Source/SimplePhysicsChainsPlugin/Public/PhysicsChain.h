// APhysicsChain: a chain laid along a spline. The construction step previews the links as
// instances of one static mesh; begin play (with bEnablePhysics) spawns a link actor
// (AChainLink) per position, joins each pair of neighbours with a physics constraint built from
// the chain's limits, drives and break settings, pins the ends attachmentType names and lets the
// rest simulate. The chain never ticks.
//
// Rules a caller must know:
// - Links lie linkLength apart from the spline's start, the last one short of its end: a spline of
//   length L shows ceil(L / linkLength) links. linkLength is linkScale.X x the half extent along X of
//   linkMesh's bounds plus additionalLinkOffset, the offset clamped (and written back) to
//   [-0.75 x the previous spacing, 1000] at each computation.
// - Without linkMesh nothing is spawned, without tempVisualLinkMesh nothing is previewed, and a
//   non-positive spacing or spline length lays out nothing; there are no messages.
// - RANDOM rolls and random snapping points draw from FMath::Rand, which the chain never seeds.
// - Init (begin play, or a Blueprint) removes what an earlier generation made: its links and its
//   constraints, so they never hold destroyed links.
// - Queries by index take |index|; the smallest int32, an index out of range, a destroyed link or
//   constraint, or bEnablePhysics off answer none (or false).
// - Variants override Init, GenerateLinks, SetGravityEnabled and Simulate and build on the
//   protected steps below; other chain makers reuse the link actor and the static rules
//   (MakeFixedLinkProfile, ComputeLinkSpacing, MakeBreakableConstraints, MakeConstraint).
#pragma once

#include "GameFramework/Actor.h"
#include "PhysicsChainTypes.h"
#include "PhysicsEngine/ConstraintInstance.h"
#include "Templates/Function.h"

#include <limits>

class AChainLink;
class UInstancedStaticMeshComponent;
class UPhysicsConstraintComponent;
class UPrimitiveComponent;
class USceneComponent;
class USkeletalMesh;
class USkeletalMeshComponent;
class USplineComponent;
class UStaticMesh;
class UWorld;
struct FAttachmentTransformRules;
template <class T> class TClassBuilder;

class SIMPLEPHYSICSCHAINSPLUGIN_API APhysicsChain : public AActor
{
    DECLARE_CLASS(APhysicsChain, AActor)
public:
    APhysicsChain();

    // ---- Overridable steps --------------------------------------------------------------------
    // Resets for a new generation: clears the preview (with physics on), destroys the links and
    // constraints of the last one, measures the spline and the spacing again.
    virtual void Init();
    // Spawns the links and their constraints, makes the chosen ones breakable, then Simulate.
    virtual void GenerateLinks();
    // With physics on: gravity of every link's mesh.
    virtual void SetGravityEnabled(bool enabled);

    void BeginPlay() override;
    // The editor preview of the links.
    void OnConstruction(const FTransform& Transform) override;

    // ---- Blueprint operations -----------------------------------------------------------------
    // The spacing from linkMesh (the argument is not read); clamps and writes back
    // additionalLinkOffset and makes linkLength non-negative first.
    float GetLengthOfLink(USkeletalMesh* mesh);
    AChainLink* GetLink(int32 index) const;
    UPhysicsConstraintComponent* GetConstraint(int32 index) const;
    // True after breaking a constraint that was whole.
    bool BreakConstraint(int32 index);
    bool GetChainSnapped() const;
    void SetCanChainSnap(bool canSnap) { bAllowChainToSnap = canSnap; }
    void SetLengthOfSpline();
    // Cast shadow of the links (physics on) or of the preview; bChainCastsShadow stays.
    void SetShadowsEnabled(bool enabled);

    float GetAddedLinkRotation() const { return addedLinkRotation; }
    float GetAdditionalLinkOffset() const { return additionalLinkOffset; }
    float GetAdditionalLinkRotation() const { return additionalLinkRotation; }
    EAngularDriveMode::Type GetAngularDriveMode() const { return angularDriveMode; }
    float GetAngularTwistLimit() const { return angularTwistLimit; }
    EAttachmentTypes GetAttachmentType() const { return attachmentType; }
    FName GetBoneName() const { return boneName; }
    int32 GetCurrentNumberOfLinks() const { return currentNumberOfLinks; }
    bool GetEnableConstraintCollision() const { return bEnableConstraintCollision; }
    bool GetEnableConstraintProjection() const { return bEnableConstraintProjection; }
    FVector GetLinearDrive() const { return linearDrive; }
    float GetLinkBreakingThreshold() const { return linkBreakingThreshold; }
    USkeletalMesh* GetLinkMesh() const { return linkMesh; }
    FVector GetLinkScale() const { return linkScale; }
    int32 GetNumOfRandomSnappingPoints() const { return numOfRandomSnappingPoints; }
    ERotationTypes GetRotationType() const { return rotationType; }
    bool GetScaleLinearLimits() const { return bScaleLinearLimits; }
    float GetSwingLimit1() const { return swingLimit1; }
    float GetSwingLimit2() const { return swingLimit2; }
    UStaticMesh* GetTempVisualLinkMesh() const { return tempVisualLinkMesh; }
    bool GetUsesSingleMeshType() const { return bUsesSingleMeshType; }
    bool GetCanChainSnap() const { return bAllowChainToSnap; }
    bool GetGravityEnabled() const { return bEnableGravity; }
    bool GetIsChainSimulated() const { return bEnablePhysics; }
    bool GetShadowsEnabled() const { return bChainCastsShadow; }
    float GetLengthOfSpline() const { return splineLength; }
    int32 GetTotalNumberOfLinks() const { return totalLinks; }
    FVector GetConstraintLinearLimits() const { return FVector(linearXLimit, linearYLimit, linearZLimit); }
    ELinearConstraintMotion::Type GetXConstraintMotion() const { return xConstraintMotion; }
    ELinearConstraintMotion::Type GetYConstraintMotion() const { return yConstraintMotion; }
    ELinearConstraintMotion::Type GetZConstraintMotion() const { return zConstraintMotion; }
    EAngularConstraintMotion::Type GetXAngularConstraintMotion() const { return xAngularConstraintMotion; }
    EAngularConstraintMotion::Type GetYAngularConstraintMotion() const { return yAngularConstraintMotion; }
    EAngularConstraintMotion::Type GetZAngularConstraintMotion() const { return zAngularConstraintMotion; }

    // The constraint profile of chains whose links all share one set of settings (the multi-link
    // chain, the chain gun): linear axes locked, drives of 1,000,000 with the X position drive on,
    // both swings limited to 40 degrees, twist locked, no collision between the bodies, projection.
    static FConstraintInstance MakeFixedLinkProfile();
    // The spacing of links of Mesh at Scale: Scale.X x the half extent along X of the mesh's bounds
    // plus InOutOffset, once InOutPreviousSpacing is made non-negative and InOutOffset clamped to
    // [-0.75 x it, 1000] (both written back); 0, changing nothing, without a mesh.
    static float ComputeLinkSpacing(const USkeletalMesh* Mesh, const FVector& Scale,
                                    float& InOutPreviousSpacing, float& InOutOffset);
    // Makes the middle constraint, or NumRandomPoints drawn ones (a constraint may be drawn twice),
    // linear- and angular-breakable at Threshold, when bAllowToSnap and there is one.
    static void MakeBreakableConstraints(const TArray<UPhysicsConstraintComponent*>& Constraints,
                                         bool bAllowToSnap, bool bRandomPoints, int32 NumRandomPoints,
                                         float Threshold);
    // A physics constraint Name under Outer, registered with World, given Profile, attached to
    // Parent (at ParentSocket) by AttachmentRules, joining Component1 at Bone1 to Component2 at
    // Bone2 (none: the world) where it then stands. Null without an outer, a world or a parent, or
    // when Outer already holds a live object of that name.
    static UPhysicsConstraintComponent* MakeConstraint(UObject* Outer, FName Name, UWorld* World,
                                                       const FConstraintInstance& Profile,
                                                       USceneComponent* Parent, FName ParentSocket,
                                                       const FAttachmentTransformRules& AttachmentRules,
                                                       UPrimitiveComponent* Component1, FName Bone1,
                                                       UPrimitiveComponent* Component2, FName Bone2);
    // "constraint <Index>": the name of the constraint that follows link Index.
    static FName MakeLinkConstraintName(int32 Index);
    // The entry at |Index| of Entries while it lives; null for the smallest int32, an index out of
    // range or a destroyed entry.
    template <class T> static T* GetBySize(const TArray<T*>& Entries, int32 Index)
    {
        if (Index == std::numeric_limits<int32>::min())
        {
            return nullptr;
        }
        const int32 Position = FMath::Abs(Index);
        T* Entry = Position < Entries.Num() ? Entries[Position] : nullptr;
        return IsValid(Entry) ? Entry : nullptr;
    }
    // A link's collision when it simulates: query and physics as a physics body, blocking the
    // world and other physics bodies, pawns by PawnResponse.
    static void SetLinkCollision(USkeletalMeshComponent& Mesh, ECollisionResponse PawnResponse);

    static void RegisterReflection(TClassBuilder<APhysicsChain>& Class);

    // ---- Properties ---------------------------------------------------------------------------
    TArray<AChainLink*> allLinks;
    UInstancedStaticMeshComponent* tempVisualLinks = nullptr;
    TArray<UPhysicsConstraintComponent*> allPhysicsConstraints;
    USplineComponent* spline = nullptr;
    USkeletalMesh* linkMesh = nullptr;
    UStaticMesh* tempVisualLinkMesh = nullptr;
    FName boneName = FName(TEXT("ChainLink"));
    EAttachmentTypes attachmentType = EAttachmentTypes::BOTH;
    ERotationTypes rotationType = ERotationTypes::CHAINLIKE;
    FVector linkScale = FVector(0.1f, 0.1f, 0.1f);
    float additionalLinkOffset = 0.0f;
    float additionalLinkRotation = 0.0f;
    float addedLinkRotation = 0.0f;
    int32 numOfRandomSnappingPoints = 1;
    float linkBreakingThreshold = 75000000.0f;
    int32 currentNumberOfLinks = 0;
    float splineLength = 0.0f;
    float linkLength = 0.0f;
    int32 linkIndex = 0;
    int32 totalLinks = 0;
    bool bEnablePhysics = true;
    bool bEnableGravity = true;
    bool bAllowChainToSnap = true;
    bool bRandomSnappingPoint = false;
    bool bChainCastsShadow = true;
    float linearXLimit = 1.0f;
    float linearYLimit = 1.0f;
    float linearZLimit = 1.0f;
    FVector linearDrive = FVector(1000000.0, 1000000.0, 1000000.0);
    float swingLimit1 = 45.0f;
    float swingLimit2 = 0.0f;
    float angularTwistLimit = 10.0f;
    EAngularDriveMode::Type angularDriveMode = EAngularDriveMode::TwistAndSwing;
    bool bScaleLinearLimits = false;
    bool bEnableConstraintCollision = false;
    bool bEnableConstraintProjection = true;
    bool bUsesSingleMeshType = true;

protected:
    // How a layout rolls each link: by rotationType (GetNextLinkRotation), or a quarter turn on
    // every even link whatever rotationType says.
    enum class ELinkRoll : uint8
    {
        ByRotationType,
        Alternating,
    };

    // Collision and physics of the spawned links: pinned ends stay where they were spawned.
    virtual void Simulate();
    // The roll (degrees) added to the spline's roll at link Index.
    float GetNextLinkRotation(int32 Index) const;
    float GetLinkRoll(ELinkRoll Roll, int32 Index) const;

    // The profile of the chain's own limits, drives and collision settings.
    FConstraintInstance MakeConstraintProfile() const;
    // Calls Place with the spline's world location and rotation at 0, linkLength, 2 x linkLength,
    // ... while short of splineLength; nothing unless both are positive.
    void ForEachLinkPlace(TFunctionRef<void(const FVector&, const FRotator&)> Place) const;
    // Adds a preview instance of tempVisualLinkMesh per link place, counting linkIndex; nothing
    // without the mesh.
    void PreviewLinks(ELinkRoll Roll);
    // Spawns a link per link place, counting linkIndex; TakeMesh gives each link's mesh in turn.
    void SpawnLinks(ELinkRoll Roll, TFunctionRef<USkeletalMesh*()> TakeMesh);
    // A link at the place, carrying Mesh at linkScale, appended to allLinks; null when the world
    // would not spawn one.
    AChainLink* SpawnLink(const FVector& Location, const FRotator& Rotation, USkeletalMesh* Mesh);
    // "constraint i" between each pair of neighbours, on link i's mesh, appended to
    // allPhysicsConstraints.
    void AddLinkConstraints(const FConstraintInstance& Profile,
                            const FAttachmentTransformRules& AttachmentRules);
    // The single-mesh generation: links of linkMesh, constraints of the chain's profile, the
    // breakable ones, then Simulate.
    void GenerateChainLinks(ELinkRoll Roll, const FAttachmentTransformRules& AttachmentRules);
    // The middle constraint, or numOfRandomSnappingPoints drawn ones, becomes breakable at
    // linkBreakingThreshold (when the chain may snap).
    void MakeConstraintsBreakable();
    // Whether attachmentType pins link Index of Count.
    bool IsPinned(int32 Index, int32 Count) const;
    // The mesh of link Index while that link lives; null otherwise.
    USkeletalMeshComponent* GetLinkComponent(int32 Index) const;
    void DestroyLinks();
    void DestroyConstraints();

    ELinearConstraintMotion::Type xConstraintMotion = ELinearConstraintMotion::LCM_Limited;
    ELinearConstraintMotion::Type yConstraintMotion = ELinearConstraintMotion::LCM_Limited;
    ELinearConstraintMotion::Type zConstraintMotion = ELinearConstraintMotion::LCM_Limited;
    EAngularConstraintMotion::Type xAngularConstraintMotion = EAngularConstraintMotion::ACM_Limited;
    EAngularConstraintMotion::Type yAngularConstraintMotion = EAngularConstraintMotion::ACM_Limited;
    EAngularConstraintMotion::Type zAngularConstraintMotion = EAngularConstraintMotion::ACM_Locked;
};
