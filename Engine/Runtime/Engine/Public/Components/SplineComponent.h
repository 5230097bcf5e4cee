// USplineComponent: a curve through points in the component's space, for paths that bullets,
// movers and cameras follow. Each point has a location, a rotation (the up direction along the
// curve), a scale, arrive and leave tangents and a type: linear, curve (tangents set from the
// neighbours), curve clamped, curve with custom tangents, or constant (the curve jumps at the next
// point). Segments between points are cubic Hermite curves over the points' input keys (0, 1, 2, ...).
//
// Rules a caller must know:
// - The curves live in SplineCurves (Position, Rotation and Scale, and the reparameterisation table
//   that maps a distance along the spline to an input key). Content writes them as map values:
//     "Path": { "Class": "/Script/Engine.SplineComponent", "Name": "Path", "Properties": {
//        "bClosedLoop": false, "SplineCurves": { "Position": { "Points": [
//          { "InVal": 0, "OutVal": {"X": 0, "Y": 0, "Z": 0}, "InterpMode": "CIM_CurveAuto" }, ... ] } } } }
//   Give each point its "InterpMode": one that leaves it out keeps what it had (the two points a
//   new spline starts with are curve points, further ones linear). Rotation and Scale may be left
//   out.
// - UpdateSpline (run at registration and by every change made with bUpdateSpline) sets the auto
//   tangents and rebuilds the table: ReparamStepsPerSegment entries a segment, each the length from
//   the segment's start (five-point Gauss-Legendre quadrature of the speed, in the component's
//   scale). It mends what content may get wrong, with a log line: Rotation and Scale curves whose
//   point count differs from Position's are refilled (identity, one), input keys that do not rise
//   are renumbered 0, 1, 2, ..., and the step count is kept within [1, MaxReparamStepsPerSegment].
// - Distances outside [0, GetSplineLength()] clamp to the ends; a closed loop's end is its start.
// - World-space answers apply the component's transform; local ones do not. Lengths and distances
//   are in world units (they include the component's scale as it was at the last UpdateSpline).
// - The rotation at a point of the curve looks along its direction, with the up vector the
//   rotation curve turns DefaultUpVector to. A linear point's tangents are the chord to the next
//   point, so an open spline that ends on a linear point has no tangent and no direction there.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "Math/InterpCurve.h"

namespace ESplineCoordinateSpace
{
enum Type : uint8
{
    Local,
    World,
};
}

namespace ESplinePointType
{
enum Type : uint8
{
    Linear,
    Curve,
    Constant,
    CurveClamped,
    CurveCustomTangent,
};
}

// One point as code adds it (AddPoint): its input key and everything the three curves hold there.
struct ENGINE_API FSplinePoint
{
    float InputKey = 0.0f;
    FVector Position = FVector::ZeroVector;
    FVector ArriveTangent = FVector::ZeroVector;
    FVector LeaveTangent = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    FVector Scale = FVector::OneVector;
    ESplinePointType::Type Type = ESplinePointType::Curve;

    FSplinePoint() = default;
    FSplinePoint(float InInputKey, const FVector& InPosition,
                 ESplinePointType::Type InType = ESplinePointType::Curve)
        : InputKey(InInputKey), Position(InPosition), Type(InType)
    {
    }
};

struct ENGINE_API FSplineCurves
{
    DECLARE_STRUCT(FSplineCurves)

    FInterpCurveVector Position;
    FInterpCurveQuat Rotation;
    FInterpCurveVector Scale;
    FInterpCurveFloat ReparamTable;

    // The auto tangents and the reparameterisation table (see the rules above; the three curves
    // must hold the same number of points).
    void UpdateSpline(bool bClosedLoop = false, bool bStationaryEndpoints = false,
                      int32 ReparamStepsPerSegment = 10, bool bLoopPositionOverride = false,
                      float LoopPosition = 0.0f, const FVector& Scale3D = FVector::OneVector);
    // The length of segment Index from its start to Param (0..1).
    float GetSegmentLength(int32 Index, float Param, bool bClosedLoop = false,
                           const FVector& Scale3D = FVector::OneVector) const;
    float GetSplineLength() const;

    bool operator==(const FSplineCurves&) const = default;
};

class ENGINE_API USplineComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(USplineComponent, UPrimitiveComponent)
public:
    USplineComponent();
    explicit USplineComponent(const FObjectInitializer& ObjectInitializer);

    static constexpr int32 MaxReparamStepsPerSegment = 100;

    FSplineCurves SplineCurves;
    int32 ReparamStepsPerSegment = 10;
    // The time GetLocationAtTime takes for the whole spline.
    float Duration = 1.0f;
    bool bStationaryEndpoints = false;
    bool bLoopPositionOverride = false;
    float LoopPosition = 0.0f;
    FVector DefaultUpVector = FVector::UpVector;
    // The points an editor edits are handed to the owner's construction step (recorded; there is
    // no editor here).
    bool bInputSplinePointsToConstructionScript = false;

    // ---- Building -----------------------------------------------------------------------------
    void UpdateSpline();
    void ClearSplinePoints(bool bUpdateSpline = true);
    // A curve point one input key after the last.
    void AddSplinePoint(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace,
                        bool bUpdateSpline = true);
    // A point at its input key (after points with the same key).
    void AddPoint(const FSplinePoint& Point, bool bUpdateSpline = true);
    void AddPoints(const TArray<FSplinePoint>& Points, bool bUpdateSpline = true);
    // Replaces every point with curve points at the given locations, keys 0, 1, 2, ...
    void SetSplinePoints(const TArray<FVector>& Points, ESplineCoordinateSpace::Type CoordinateSpace,
                         bool bUpdateSpline = true);
    void RemoveSplinePoint(int32 Index, bool bUpdateSpline = true);
    void SetLocationAtSplinePoint(int32 PointIndex, const FVector& InLocation,
                                  ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline = true);
    // Custom tangents (the point's type becomes CurveCustomTangent).
    void SetTangentsAtSplinePoint(int32 PointIndex, const FVector& InArriveTangent,
                                  const FVector& InLeaveTangent, ESplineCoordinateSpace::Type CoordinateSpace,
                                  bool bUpdateSpline = true);
    void SetScaleAtSplinePoint(int32 PointIndex, const FVector& InScaleVector, bool bUpdateSpline = true);
    void SetSplinePointType(int32 PointIndex, ESplinePointType::Type Type, bool bUpdateSpline = true);
    ESplinePointType::Type GetSplinePointType(int32 PointIndex) const;
    void SetClosedLoop(bool bInClosedLoop, bool bUpdateSpline = true);
    bool IsClosedLoop() const { return bClosedLoop; }

    // ---- Points -------------------------------------------------------------------------------
    int32 GetNumberOfSplinePoints() const { return SplineCurves.Position.Points.Num(); }
    int32 GetNumberOfSplineSegments() const;
    FVector GetLocationAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const;
    FVector GetArriveTangentAtSplinePoint(int32 PointIndex,
                                          ESplineCoordinateSpace::Type CoordinateSpace) const;
    FVector GetLeaveTangentAtSplinePoint(int32 PointIndex,
                                         ESplineCoordinateSpace::Type CoordinateSpace) const;
    float GetDistanceAlongSplineAtSplinePoint(int32 PointIndex) const;

    // ---- Along the spline ---------------------------------------------------------------------
    float GetSplineLength() const { return SplineCurves.GetSplineLength(); }
    float GetInputKeyAtDistanceAlongSpline(float Distance) const;
    FVector GetLocationAtDistanceAlongSpline(float Distance,
                                             ESplineCoordinateSpace::Type CoordinateSpace) const;
    FVector GetTangentAtDistanceAlongSpline(float Distance,
                                            ESplineCoordinateSpace::Type CoordinateSpace) const;
    FVector GetDirectionAtDistanceAlongSpline(float Distance,
                                              ESplineCoordinateSpace::Type CoordinateSpace) const;
    FRotator GetRotationAtDistanceAlongSpline(float Distance,
                                              ESplineCoordinateSpace::Type CoordinateSpace) const;
    FQuat GetQuaternionAtDistanceAlongSpline(float Distance,
                                             ESplineCoordinateSpace::Type CoordinateSpace) const;
    FTransform GetTransformAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace,
                                                 bool bUseScale = false) const;
    // Time runs over [0, Duration]; with bUseConstantVelocity it maps to distance, else to input key.
    FVector GetLocationAtTime(float Time, ESplineCoordinateSpace::Type CoordinateSpace,
                              bool bUseConstantVelocity = false) const;

    // ---- At an input key ----------------------------------------------------------------------
    FVector GetLocationAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
    FVector GetTangentAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
    FVector GetDirectionAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
    FRotator GetRotationAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
    FQuat GetQuaternionAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
    FVector GetUpVectorAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
    FVector GetScaleAtSplineInputKey(float InKey) const;
    FTransform GetTransformAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace,
                                            bool bUseScale = false) const;

    // ---- Nearest point ------------------------------------------------------------------------
    float FindInputKeyClosestToWorldLocation(const FVector& WorldLocation) const;
    // The distance along the spline of the input key (clamped to the spline's keys).
    float GetDistanceAlongSplineAtSplineInputKey(float InKey) const;
    // The distance along the spline of the point nearest Location, given in CoordinateSpace.
    float GetDistanceAlongSplineAtLocation(const FVector& Location,
                                           ESplineCoordinateSpace::Type CoordinateSpace) const;
    FVector FindLocationClosestToWorldLocation(const FVector& WorldLocation,
                                               ESplineCoordinateSpace::Type CoordinateSpace) const;

    void OnRegister() override;

    static EInterpCurveMode ConvertSplinePointTypeToInterpCurveMode(ESplinePointType::Type Type);
    static ESplinePointType::Type ConvertInterpCurveModeToSplinePointType(EInterpCurveMode Mode);

    static void RegisterReflection(TClassBuilder<USplineComponent>& Class);

private:
    // Keeps the curves consistent for UpdateSpline (see the rules above), with log lines.
    void MendCurves();
    bool IsValidPointIndex(int32 PointIndex) const;

    bool bClosedLoop = false;
};
