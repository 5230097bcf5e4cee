/*
 * Stores a spline as three keyed curves, for position, rotation and scale, and answers queries by
 * input key, by distance travelled or by time. Edits change the curve points; UpdateSpline then
 * mends the curves, sets the loop key and tangents, and rebuilds ReparamTable, which maps distance
 * to key. Distance queries read that table and continue as key queries, so edits made with
 * bUpdateSpline false need an UpdateSpline call before distances are read. Points are held in the
 * component's local space and converted on the way in and out, while the table's lengths include
 * the component scale at the last update.
 */
#include "Components/SplineComponent.h"

#include "Engine/CollisionProfile.h"
#include "Logging/LogMacros.h"
#include "Math/RotationMatrix.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogSpline, Log, All);

IMPLEMENT_STRUCT(FSplineCurves, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Position);
    REFLECT_PROPERTY(Struct, Rotation);
    REFLECT_PROPERTY(Struct, Scale);
    REFLECT_PROPERTY(Struct, ReparamTable);
}

IMPLEMENT_CLASS(USplineComponent, "/Script/Engine")
{
    USplineComponent::RegisterReflection(Class);
}

void USplineComponent::RegisterReflection(TClassBuilder<USplineComponent>& Class)
{
    REFLECT_PROPERTY(Class, SplineCurves, CPF_Edit);
    REFLECT_PROPERTY(Class, ReparamStepsPerSegment, CPF_Edit);
    REFLECT_PROPERTY(Class, Duration, CPF_Edit);
    REFLECT_PROPERTY(Class, bStationaryEndpoints, CPF_Edit);
    REFLECT_PROPERTY(Class, bClosedLoop, CPF_Edit);
    REFLECT_PROPERTY(Class, bLoopPositionOverride, CPF_Edit);
    REFLECT_PROPERTY(Class, LoopPosition, CPF_Edit);
    REFLECT_PROPERTY(Class, DefaultUpVector, CPF_Edit);
    REFLECT_PROPERTY(Class, bInputSplinePointsToConstructionScript, CPF_Edit);
    // UpdateSpline is callable but not pure, because it changes the curves; the queries below are
    // marked pure.
    REFLECT_FUNCTION(Class, UpdateSpline, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetSplineLength, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetNumberOfSplinePoints, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsClosedLoop, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, FindInputKeyClosestToWorldLocation, {"WorldLocation"},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
// Five-point Gauss-Legendre quadrature on [-1, 1].
struct FLegendreGaussCoefficient
{
    float Abscissa;
    float Weight;
};
// The weights add up to 2, the width of the interval [-1, 1], so callers must rescale the sum to
// their own range.
constexpr FLegendreGaussCoefficient LegendreGaussCoefficients[] = {{0.0f, 0.5688889f},
                                                                   {-0.5384693f, 0.47862867f},
                                                                   {0.5384693f, 0.47862867f},
                                                                   {-0.90617985f, 0.23692688f},
                                                                   {0.90617985f, 0.23692688f}};

FVector ToWorldPosition(const USplineComponent& Spline, const FVector& Local,
                        ESplineCoordinateSpace::Type Space)
{
    return Space == ESplineCoordinateSpace::World ? Spline.GetComponentTransform().TransformPosition(Local)
                                                  : Local;
}

// For tangents and directions: rotation and scale apply but the component's location does not.
// Using the position version here would add the component's location to every tangent.
FVector ToWorldVector(const USplineComponent& Spline, const FVector& Local,
                      ESplineCoordinateSpace::Type Space)
{
    return Space == ESplineCoordinateSpace::World ? Spline.GetComponentTransform().TransformVector(Local)
                                                  : Local;
}

FVector ToLocalPosition(const USplineComponent& Spline, const FVector& Location,
                        ESplineCoordinateSpace::Type Space)
{
    return Space == ESplineCoordinateSpace::World
               ? Spline.GetComponentTransform().InverseTransformPosition(Location)
               : Location;
}

FVector ToLocalVector(const USplineComponent& Spline, const FVector& Vector,
                      ESplineCoordinateSpace::Type Space)
{
    return Space == ESplineCoordinateSpace::World
               ? Spline.GetComponentTransform().InverseTransformVector(Vector)
               : Vector;
}
} // namespace

// ---- Curves -------------------------------------------------------------------------------------

void FSplineCurves::UpdateSpline(bool bClosedLoop, bool bStationaryEndpoints, int32 ReparamStepsPerSegment,
                                 bool bLoopPositionOverride, float LoopPosition, const FVector& Scale3D)
{
    // Position decides the number of segments and the loop key. MendCurves runs before this in the
    // component, so the other two curves have matching keys by now.
    const int32 NumPoints = Position.Points.Num();
    if (bClosedLoop)
    {
        const float LastKey = NumPoints > 0 ? Position.Points.Last().InVal : 0.0f;
        // By default the closing segment is one key long: points at keys 0 to 3 loop at key 4. The
        // override replaces that with LoopPosition.
        const float LoopKey = bLoopPositionOverride ? LoopPosition : LastKey + 1.0f;
        Position.SetLoopKey(LoopKey);
        Rotation.SetLoopKey(LoopKey);
        Scale.SetLoopKey(LoopKey);
    }
    else
    {
        Position.ClearLoopKey();
        Rotation.ClearLoopKey();
        Scale.ClearLoopKey();
    }
    // Tangents follow the loop key, since closing the curve gives the first and last points a
    // neighbour on both sides. They must also precede the table, whose lengths are integrated from
    // them.
    Position.AutoSetTangents(0.0f, bStationaryEndpoints);
    Rotation.AutoSetTangents(0.0f, bStationaryEndpoints);
    Scale.AutoSetTangents(0.0f, bStationaryEndpoints);

    const int32 Steps = FMath::Max(ReparamStepsPerSegment, 1);
    // An open spline has one segment fewer than it has points; a closed one adds the segment back
    // to the start. No points or a single open point gives zero segments.
    const int32 NumSegments = bClosedLoop ? NumPoints : FMath::Max(0, NumPoints - 1);
    // Each segment gives Steps entries and the end adds one: three open points with 10 steps make
    // 2 * 10 + 1 = 21 entries, with point 1 at entry 10. GetDistanceAlongSplineAtSplinePoint
    // depends on this layout.
    ReparamTable.Points.Reset(NumSegments * Steps + 1);
    float AccumulatedLength = 0.0f;
    for (int32 SegmentIndex = 0; SegmentIndex < NumSegments; ++SegmentIndex)
    {
        for (int32 Step = 0; Step < Steps; ++Step)
        {
            const float Param = static_cast<float>(Step) / static_cast<float>(Steps);
            // Measured from the segment's start each time rather than summed from small steps.
            // Step 0 is the start itself, so its integral is skipped.
            const float SegmentLength =
                Step == 0 ? 0.0f : GetSegmentLength(SegmentIndex, Param, bClosedLoop, Scale3D);
            ReparamTable.Points.Emplace(SegmentLength + AccumulatedLength,
                                        static_cast<float>(SegmentIndex) + Param, 0.0f, 0.0f, CIM_Linear);
        }
        AccumulatedLength += GetSegmentLength(SegmentIndex, 1.0f, bClosedLoop, Scale3D);
    }
    // Closes the table with the full length. It is added even when there are no segments, so an
    // empty spline has one entry at distance 0 and key 0.
    ReparamTable.Points.Emplace(AccumulatedLength, static_cast<float>(NumSegments), 0.0f, 0.0f, CIM_Linear);
}

// Length of one segment from its start to the fraction Param, with the scale applied to each axis
// before measuring. An index without a segment gives 0: with four points, index 3 is valid only in
// a closed loop.
float FSplineCurves::GetSegmentLength(int32 Index, float Param, bool bClosedLoop,
                                      const FVector& Scale3D) const
{
    const int32 NumPoints = Position.Points.Num();
    const int32 LastPoint = NumPoints - 1;
    const bool bValidIndex =
        Index >= 0 && ((bClosedLoop && Index < NumPoints) || (!bClosedLoop && Index < LastPoint));
    if (!bValidIndex)
    {
        return 0.0f;
    }
    Param = FMath::Clamp(Param, 0.0f, 1.0f);
    const FInterpCurvePointVector& StartPoint = Position.Points[Index];
    // The last point's segment runs back to point 0. The index check lets this case through only
    // for a closed loop.
    const FInterpCurvePointVector& EndPoint = Position.Points[Index == LastPoint ? 0 : Index + 1];
    const FVector& P0 = StartPoint.OutVal;
    const FVector& T0 = StartPoint.LeaveTangent;
    const FVector& P1 = EndPoint.OutVal;
    const FVector& T1 = EndPoint.ArriveTangent;
    // The start point's mode governs the whole segment. A linear one has constant speed, so the
    // length is simply the chord times Param.
    if (StartPoint.InterpMode == CIM_Linear)
    {
        return static_cast<float>(((P1 - P0) * Scale3D).Size() * Param);
    }
    if (StartPoint.InterpMode == CIM_Constant)
    {
        // The curve stays at the start until the segment's end, where it has covered the chord.
        return Param == 1.0f ? static_cast<float>(((P1 - P0) * Scale3D).Size()) : 0.0f;
    }
    // The integral of the speed |dP/dt| over [0, Param]: the derivative's coefficients are constant.
    const FVector Coeff1 = ((P0 - P1) * 2.0 + T0 + T1) * 3.0;
    // Together the three coefficients are the derivative of the cubic Hermite curve, in the form
    // Coeff1 * t * t + Coeff2 * t + Coeff3. With P0 at 0, P1 at 100 and both tangents 100, the
    // first two vanish and the speed is a steady 100.
    const FVector Coeff2 = (P1 - P0) * 6.0 - T0 * 4.0 - T1 * 2.0;
    const FVector Coeff3 = T0;
    const float HalfParam = Param * 0.5f;
    double Length = 0.0;
    for (const FLegendreGaussCoefficient& Coefficient : LegendreGaussCoefficients)
    {
        // Maps the sample point from [-1, 1] to [0, Param]; with Param 1, an abscissa of 0 becomes
        // 0.5.
        const double Alpha = HalfParam * (1.0f + Coefficient.Abscissa);
        const FVector Derivative = ((Coeff1 * Alpha + Coeff2) * Alpha + Coeff3) * Scale3D;
        Length += Derivative.Size() * Coefficient.Weight;
    }
    // HalfParam is the ratio between the two intervals. In the steady example the weighted sum is
    // 2 * 100, and times 0.5 this gives a length of 100.
    return static_cast<float>(Length * HalfParam);
}

float FSplineCurves::GetSplineLength() const
{
    // The last entry holds the accumulated total, so this reflects the most recent table build
    // rather than later unsaved edits to the points.
    return ReparamTable.Points.Num() > 0 ? ReparamTable.Points.Last().InVal : 0.0f;
}

// ---- Component ----------------------------------------------------------------------------------

USplineComponent::USplineComponent() : USplineComponent(FObjectInitializer::Get()) {}

USplineComponent::USplineComponent(const FObjectInitializer& ObjectInitializer)
    : UPrimitiveComponent(ObjectInitializer)
{
    // A spline describes a path, so it starts with the profile that takes no part in collision.
    SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
    // A new spline runs 100 units along X.
    SplineCurves.Position.Points.Emplace(0.0f, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector,
                                         CIM_CurveAuto);
    SplineCurves.Position.Points.Emplace(1.0f, FVector(100.0, 0.0, 0.0), FVector::ZeroVector,
                                         FVector::ZeroVector, CIM_CurveAuto);
    // Rotation and scale get the same two keys as position; otherwise MendCurves would have to
    // refill them with a warning.
    for (float Key : {0.0f, 1.0f})
    {
        SplineCurves.Rotation.Points.Emplace(Key, FQuat::Identity, FQuat::Identity, FQuat::Identity,
                                             CIM_CurveAuto);
        SplineCurves.Scale.Points.Emplace(Key, FVector::OneVector, FVector::ZeroVector, FVector::ZeroVector,
                                          CIM_CurveAuto);
    }
    UpdateSpline();
}

void USplineComponent::OnRegister()
{
    UPrimitiveComponent::OnRegister();
    // Values read from content arrive before registration; the table follows them here.
    UpdateSpline();
}

// Restores what the rest of the class relies on: position keys strictly rise, the rotation and
// scale curves have one key per position at the same input value, and the step count is within
// range. Position is the reference and does not lose points here. Values that have to be replaced
// are logged, because content can arrive in any state.
void USplineComponent::MendCurves()
{
    TArray<FInterpCurvePointVector>& Positions = SplineCurves.Position.Points;
    for (int32 Index = 1; Index < Positions.Num(); ++Index)
    {
        // Equal keys count as a fault too, since a segment between them would have no width. One
        // bad pair renumbers the entire curve: 0, 1, 1, 5 becomes 0, 1, 2, 3.
        if (Positions[Index].InVal > Positions[Index - 1].InVal)
        {
            continue;
        }
        UE_LOG(LogSpline, Warning,
               TEXT("%s: the input keys of the spline points do not rise; renumbered 0 to %d"),
               *GetPathName(), Positions.Num() - 1);
        for (int32 Renumber = 0; Renumber < Positions.Num(); ++Renumber)
        {
            Positions[Renumber].InVal = static_cast<float>(Renumber);
        }
        break;
    }
    // Generic because the rotation curve holds quaternions and the scale curve holds vectors.
    const auto Refill = [this, &Positions](auto& Curve, const auto& Default, const TCHAR* Name)
    {
        bool bMended = Curve.Points.Num() != Positions.Num();
        if (bMended)
        {
            UE_LOG(LogSpline, Warning,
                   TEXT("%s: the spline has %d points but %d %s keys; the %s keys are refilled"),
                   *GetPathName(), Positions.Num(), Curve.Points.Num(), Name, Name);
            // Surplus keys are cut from the end and existing ones keep their values. With four
            // positions and two rotation keys, both keys stay and two identity keys are added for
            // points 2 and 3, taking the modes of those positions.
            Curve.Points.SetNum(FMath::Min(Curve.Points.Num(), Positions.Num()));
            while (Curve.Points.Num() < Positions.Num())
            {
                Curve.Points.Emplace(0.0f, Default, Default, Default,
                                     Positions[Curve.Points.Num()].InterpMode);
            }
        }
        // Runs even when the counts match, because the positions may have just been renumbered or
        // have been edited on their own.
        for (int32 Index = 0; Index < Positions.Num(); ++Index)
        {
            Curve.Points[Index].InVal = Positions[Index].InVal;
        }
    };
    Refill(SplineCurves.Rotation, FQuat::Identity, TEXT("rotation"));
    Refill(SplineCurves.Scale, FVector::OneVector, TEXT("scale"));
    if (ReparamStepsPerSegment < 1 || ReparamStepsPerSegment > MaxReparamStepsPerSegment)
    {
        UE_LOG(LogSpline, Warning, TEXT("%s: ReparamStepsPerSegment %d is outside [1, %d]; clamped"),
               *GetPathName(), ReparamStepsPerSegment, MaxReparamStepsPerSegment);
        // The count divides each segment and multiplies the table size, so the lower bound avoids
        // an empty division and the upper bound limits the memory and integration work.
        ReparamStepsPerSegment = FMath::Clamp(ReparamStepsPerSegment, 1, MaxReparamStepsPerSegment);
    }
}

// Rebuilds everything derived from the points. Mending has to come first: the tangent and table
// passes assume rising keys and equal point counts. After a batch of edits with bUpdateSpline
// false, one call here is enough.
void USplineComponent::UpdateSpline()
{
    MendCurves();
    SplineCurves.UpdateSpline(bClosedLoop, bStationaryEndpoints, ReparamStepsPerSegment,
                              bLoopPositionOverride, LoopPosition, GetComponentTransform().GetScale3D());
}

// Types outside the listed five become CIM_Unknown.
EInterpCurveMode USplineComponent::ConvertSplinePointTypeToInterpCurveMode(ESplinePointType::Type Type)
{
    switch (Type)
    {
    case ESplinePointType::Linear:
        return CIM_Linear;
    case ESplinePointType::Curve:
        return CIM_CurveAuto;
    case ESplinePointType::Constant:
        return CIM_Constant;
    case ESplinePointType::CurveCustomTangent:
        return CIM_CurveUser;
    case ESplinePointType::CurveClamped:
        return CIM_CurveAutoClamped;
    default:
        return CIM_Unknown;
    }
}

// Not an exact inverse: user and broken tangents both read back as CurveCustomTangent, so
// converting a CIM_CurveBreak point there and back yields CIM_CurveUser. Unlisted modes read as
// Curve.
ESplinePointType::Type USplineComponent::ConvertInterpCurveModeToSplinePointType(EInterpCurveMode Mode)
{
    switch (Mode)
    {
    case CIM_Linear:
        return ESplinePointType::Linear;
    case CIM_Constant:
        return ESplinePointType::Constant;
    case CIM_CurveUser:
    case CIM_CurveBreak:
        return ESplinePointType::CurveCustomTangent;
    case CIM_CurveAutoClamped:
        return ESplinePointType::CurveClamped;
    case CIM_CurveAuto:
    default:
        return ESplinePointType::Curve;
    }
}

bool USplineComponent::IsValidPointIndex(int32 PointIndex) const
{
    return SplineCurves.Position.Points.IsValidIndex(PointIndex);
}

// ---- Building -----------------------------------------------------------------------------------

void USplineComponent::ClearSplinePoints(bool bUpdateSpline)
{
    // Empties the three curves together to keep them the same length. ReparamTable is left alone
    // until UpdateSpline, so without the update it still describes the old points.
    SplineCurves.Position.Points.Reset();
    SplineCurves.Rotation.Points.Reset();
    SplineCurves.Scale.Points.Reset();
    if (bUpdateSpline)
    {
        UpdateSpline();
    }
}

void USplineComponent::AddSplinePoint(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace,
                                      bool bUpdateSpline)
{
    // One key after the last, as points were once always spaced.
    const float InKey =
        SplineCurves.Position.Points.Num() > 0 ? SplineCurves.Position.Points.Last().InVal + 1.0f : 0.0f;
    // The same key goes to all three curves. Only the position is converted, since the rotation
    // and scale start at neutral values.
    SplineCurves.Position.Points.Emplace(InKey, ToLocalPosition(*this, Position, CoordinateSpace),
                                         FVector::ZeroVector, FVector::ZeroVector, CIM_CurveAuto);
    SplineCurves.Rotation.Points.Emplace(InKey, FQuat::Identity, FQuat::Identity, FQuat::Identity,
                                         CIM_CurveAuto);
    SplineCurves.Scale.Points.Emplace(InKey, FVector::OneVector, FVector::ZeroVector, FVector::ZeroVector,
                                      CIM_CurveAuto);
    if (bUpdateSpline)
    {
        UpdateSpline();
    }
}

// Inserts a fully described point by its key, where AddSplinePoint appends. The position and
// tangents are taken as local, with no conversion.
void USplineComponent::AddPoint(const FSplinePoint& Point, bool bUpdateSpline)
{
    TArray<FInterpCurvePointVector>& Positions = SplineCurves.Position.Points;
    int32 Index = 0;
    // Finds the first point with a larger key. Into keys 0, 1, 2 a key of 1.5 goes to index 2. A
    // key of 1 also goes to index 2, behind its equal, and the next UpdateSpline then renumbers
    // the points to 0 to 3.
    while (Index < Positions.Num() && Positions[Index].InVal <= Point.InputKey)
    {
        ++Index;
    }
    const EInterpCurveMode Mode = ConvertSplinePointTypeToInterpCurveMode(Point.Type);
    Positions.Insert(FInterpCurvePointVector(Point.InputKey, Point.Position, Point.ArriveTangent,
                                             Point.LeaveTangent, Mode),
                     Index);
    // The index comes from the position curve. The other curves can be shorter before mending, so
    // it is capped at their end to keep the insertion in range.
    SplineCurves.Rotation.Points.Insert(FInterpCurvePointQuat(Point.InputKey, Point.Rotation.Quaternion(),
                                                              FQuat::Identity, FQuat::Identity, Mode),
                                        FMath::Min(Index, SplineCurves.Rotation.Points.Num()));
    SplineCurves.Scale.Points.Insert(
        FInterpCurvePointVector(Point.InputKey, Point.Scale, FVector::ZeroVector, FVector::ZeroVector, Mode),
        FMath::Min(Index, SplineCurves.Scale.Points.Num()));
    if (bUpdateSpline)
    {
        UpdateSpline();
    }
}

void USplineComponent::AddPoints(const TArray<FSplinePoint>& Points, bool bUpdateSpline)
{
    for (const FSplinePoint& Point : Points)
    {
        // Updates are held back inside the loop, so the tangents and table are rebuilt once for
        // the batch instead of once per point.
        AddPoint(Point, false);
    }
    if (bUpdateSpline)
    {
        UpdateSpline();
    }
}

void USplineComponent::SetSplinePoints(const TArray<FVector>& Points,
                                       ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline)
{
    // The old points go without an update, as the spline would otherwise be rebuilt for an empty
    // state that is replaced straight away.
    ClearSplinePoints(false);
    for (const FVector& Point : Points)
    {
        AddSplinePoint(Point, CoordinateSpace, false);
    }
    if (bUpdateSpline)
    {
        UpdateSpline();
    }
}

void USplineComponent::RemoveSplinePoint(int32 Index, bool bUpdateSpline)
{
    if (!IsValidPointIndex(Index))
    {
        return;
    }
    SplineCurves.Position.Points.RemoveAt(Index);
    // The rotation and scale curves are checked separately because they may hold fewer points than
    // position until MendCurves has run.
    if (SplineCurves.Rotation.Points.IsValidIndex(Index))
    {
        SplineCurves.Rotation.Points.RemoveAt(Index);
    }
    if (SplineCurves.Scale.Points.IsValidIndex(Index))
    {
        SplineCurves.Scale.Points.RemoveAt(Index);
    }
    if (bUpdateSpline)
    {
        UpdateSpline();
    }
}

void USplineComponent::SetLocationAtSplinePoint(int32 PointIndex, const FVector& InLocation,
                                                ESplineCoordinateSpace::Type CoordinateSpace,
                                                bool bUpdateSpline)
{
    if (!IsValidPointIndex(PointIndex))
    {
        return;
    }
    SplineCurves.Position.Points[PointIndex].OutVal = ToLocalPosition(*this, InLocation, CoordinateSpace);
    if (bUpdateSpline)
    {
        UpdateSpline();
    }
}

void USplineComponent::SetTangentsAtSplinePoint(int32 PointIndex, const FVector& InArriveTangent,
                                                const FVector& InLeaveTangent,
                                                ESplineCoordinateSpace::Type CoordinateSpace,
                                                bool bUpdateSpline)
{
    if (!IsValidPointIndex(PointIndex))
    {
        return;
    }
    FInterpCurvePointVector& Point = SplineCurves.Position.Points[PointIndex];
    Point.ArriveTangent = ToLocalVector(*this, InArriveTangent, CoordinateSpace);
    Point.LeaveTangent = ToLocalVector(*this, InLeaveTangent, CoordinateSpace);
    // Marks the tangents as set by hand; under an automatic mode, the tangent pass in UpdateSpline
    // would compute its own values over them.
    Point.InterpMode = CIM_CurveUser;
    if (bUpdateSpline)
    {
        UpdateSpline();
    }
}

void USplineComponent::SetScaleAtSplinePoint(int32 PointIndex, const FVector& InScaleVector,
                                             bool bUpdateSpline)
{
    // Checks the scale curve itself, not the position curve, as it is the one indexed below.
    if (!SplineCurves.Scale.Points.IsValidIndex(PointIndex))
    {
        return;
    }
    SplineCurves.Scale.Points[PointIndex].OutVal = InScaleVector;
    if (bUpdateSpline)
    {
        UpdateSpline();
    }
}

void USplineComponent::SetSplinePointType(int32 PointIndex, ESplinePointType::Type Type, bool bUpdateSpline)
{
    if (!IsValidPointIndex(PointIndex))
    {
        return;
    }
    // The mode is written to all three curves so rotation and scale interpolate in the same manner
    // as position.
    const EInterpCurveMode Mode = ConvertSplinePointTypeToInterpCurveMode(Type);
    SplineCurves.Position.Points[PointIndex].InterpMode = Mode;
    if (SplineCurves.Rotation.Points.IsValidIndex(PointIndex))
    {
        SplineCurves.Rotation.Points[PointIndex].InterpMode = Mode;
    }
    if (SplineCurves.Scale.Points.IsValidIndex(PointIndex))
    {
        SplineCurves.Scale.Points[PointIndex].InterpMode = Mode;
    }
    if (bUpdateSpline)
    {
        UpdateSpline();
    }
}

ESplinePointType::Type USplineComponent::GetSplinePointType(int32 PointIndex) const
{
    return IsValidPointIndex(PointIndex)
               ? ConvertInterpCurveModeToSplinePointType(SplineCurves.Position.Points[PointIndex].InterpMode)
               : ESplinePointType::Constant;
}

void USplineComponent::SetClosedLoop(bool bInClosedLoop, bool bUpdateSpline)
{
    // The flag alone has no effect on the loop key or table; those follow at the next
    // UpdateSpline.
    bClosedLoop = bInClosedLoop;
    if (bUpdateSpline)
    {
        UpdateSpline();
    }
}

// ---- Points -------------------------------------------------------------------------------------

int32 USplineComponent::GetNumberOfSplineSegments() const
{
    // Has to match the count in FSplineCurves::UpdateSpline, because table positions are checked
    // against it. Four points make three segments when open and four when closed.
    const int32 NumPoints = SplineCurves.Position.Points.Num();
    return bClosedLoop ? NumPoints : FMath::Max(0, NumPoints - 1);
}

FVector USplineComponent::GetLocationAtSplinePoint(int32 PointIndex,
                                                   ESplineCoordinateSpace::Type CoordinateSpace) const
{
    if (!IsValidPointIndex(PointIndex))
    {
        // A bad index gives the local origin, which in world space is the component's location.
        return ToWorldPosition(*this, FVector::ZeroVector, CoordinateSpace);
    }
    return ToWorldPosition(*this, SplineCurves.Position.Points[PointIndex].OutVal, CoordinateSpace);
}

FVector USplineComponent::GetArriveTangentAtSplinePoint(int32 PointIndex,
                                                        ESplineCoordinateSpace::Type CoordinateSpace) const
{
    return IsValidPointIndex(PointIndex)
               ? ToWorldVector(*this, SplineCurves.Position.Points[PointIndex].ArriveTangent, CoordinateSpace)
               : FVector::ZeroVector;
}

FVector USplineComponent::GetLeaveTangentAtSplinePoint(int32 PointIndex,
                                                       ESplineCoordinateSpace::Type CoordinateSpace) const
{
    return IsValidPointIndex(PointIndex)
               ? ToWorldVector(*this, SplineCurves.Position.Points[PointIndex].LeaveTangent, CoordinateSpace)
               : FVector::ZeroVector;
}

// Looks the distance up instead of measuring it. With 10 steps, point 2 sits at entry 20. An index
// equal to the segment count is allowed, so on a closed loop of four points, index 4 gives the
// full length around.
float USplineComponent::GetDistanceAlongSplineAtSplinePoint(int32 PointIndex) const
{
    const int32 Steps = FMath::Max(ReparamStepsPerSegment, 1);
    const int32 TableIndex = PointIndex * Steps;
    if (PointIndex < 0 || PointIndex > GetNumberOfSplineSegments() ||
        !SplineCurves.ReparamTable.Points.IsValidIndex(TableIndex))
    {
        return 0.0f;
    }
    return SplineCurves.ReparamTable.Points[TableIndex].InVal;
}

// ---- Along the spline ---------------------------------------------------------------------------

float USplineComponent::GetInputKeyAtDistanceAlongSpline(float Distance) const
{
    // With fewer than two points there is no path to travel, so every distance maps to key 0.
    // Otherwise the table is read by distance and blends linearly between entries.
    if (SplineCurves.Position.Points.Num() < 2)
    {
        return 0.0f;
    }
    return SplineCurves.ReparamTable.Eval(Distance, 0.0f);
}

FVector USplineComponent::GetLocationAtDistanceAlongSpline(float Distance,
                                                           ESplineCoordinateSpace::Type CoordinateSpace) const
{
    // This and the following distance queries share one route: distance to key, then the matching
    // input key query. A change to the key functions therefore reaches both families.
    return GetLocationAtSplineInputKey(GetInputKeyAtDistanceAlongSpline(Distance), CoordinateSpace);
}

FVector USplineComponent::GetTangentAtDistanceAlongSpline(float Distance,
                                                          ESplineCoordinateSpace::Type CoordinateSpace) const
{
    return GetTangentAtSplineInputKey(GetInputKeyAtDistanceAlongSpline(Distance), CoordinateSpace);
}

FVector
USplineComponent::GetDirectionAtDistanceAlongSpline(float Distance,
                                                    ESplineCoordinateSpace::Type CoordinateSpace) const
{
    return GetDirectionAtSplineInputKey(GetInputKeyAtDistanceAlongSpline(Distance), CoordinateSpace);
}

FRotator
USplineComponent::GetRotationAtDistanceAlongSpline(float Distance,
                                                   ESplineCoordinateSpace::Type CoordinateSpace) const
{
    return GetRotationAtSplineInputKey(GetInputKeyAtDistanceAlongSpline(Distance), CoordinateSpace);
}

FQuat USplineComponent::GetQuaternionAtDistanceAlongSpline(float Distance,
                                                           ESplineCoordinateSpace::Type CoordinateSpace) const
{
    return GetQuaternionAtSplineInputKey(GetInputKeyAtDistanceAlongSpline(Distance), CoordinateSpace);
}

FTransform USplineComponent::GetTransformAtDistanceAlongSpline(float Distance,
                                                               ESplineCoordinateSpace::Type CoordinateSpace,
                                                               bool bUseScale) const
{
    return GetTransformAtSplineInputKey(GetInputKeyAtDistanceAlongSpline(Distance), CoordinateSpace,
                                        bUseScale);
}

FVector USplineComponent::GetLocationAtTime(float Time, ESplineCoordinateSpace::Type CoordinateSpace,
                                            bool bUseConstantVelocity) const
{
    // Guards the divisions below. The result is a plain zero vector in either coordinate space.
    if (Duration == 0.0f)
    {
        return FVector::ZeroVector;
    }
    if (bUseConstantVelocity)
    {
        // Time becomes a share of the length: with a duration of 4 and a length of 200, time 1 is
        // distance 50. Equal times then cover equal distances.
        return GetLocationAtDistanceAlongSpline(Time / Duration * GetSplineLength(), CoordinateSpace);
    }
    const int32 NumPoints = SplineCurves.Position.Points.Num();
    // Here time is spread evenly over keys instead: five open points and a duration of 2 give 2
    // keys per unit of time. Each segment takes equally long, so longer segments are crossed
    // faster.
    const float TimeMultiplier = static_cast<float>(bClosedLoop ? NumPoints : NumPoints - 1) / Duration;
    return GetLocationAtSplineInputKey(Time * TimeMultiplier, CoordinateSpace);
}

// ---- At an input key ----------------------------------------------------------------------------

FVector USplineComponent::GetLocationAtSplineInputKey(float InKey,
                                                      ESplineCoordinateSpace::Type CoordinateSpace) const
{
    // Evaluates in local space and converts last. The zero vector is the fallback value handed to
    // Eval.
    return ToWorldPosition(*this, SplineCurves.Position.Eval(InKey, FVector::ZeroVector), CoordinateSpace);
}

FVector USplineComponent::GetTangentAtSplineInputKey(float InKey,
                                                     ESplineCoordinateSpace::Type CoordinateSpace) const
{
    return ToWorldVector(*this, SplineCurves.Position.EvalDerivative(InKey, FVector::ZeroVector),
                         CoordinateSpace);
}

FVector USplineComponent::GetDirectionAtSplineInputKey(float InKey,
                                                       ESplineCoordinateSpace::Type CoordinateSpace) const
{
    const FVector Direction =
        SplineCurves.Position.EvalDerivative(InKey, FVector::ZeroVector).GetSafeNormal();
    // Normalised again after conversion, because the component's scale can change the vector's
    // length.
    return ToWorldVector(*this, Direction, CoordinateSpace).GetSafeNormal();
}

// Builds a frame whose X axis follows the spline's direction. The interpolated rotation does not
// set the heading; it only tilts the up vector, so rotation keys act as roll around the path.
FQuat USplineComponent::GetQuaternionAtSplineInputKey(float InKey,
                                                      ESplineCoordinateSpace::Type CoordinateSpace) const
{
    FQuat Quat = SplineCurves.Rotation.Eval(InKey, FQuat::Identity);
    // Interpolated quaternion components need not have unit length, and a quaternion that is not
    // unit length would distort the up vector below.
    Quat.Normalize();
    const FVector Direction =
        SplineCurves.Position.EvalDerivative(InKey, FVector::ZeroVector).GetSafeNormal();
    const FVector UpVector = Quat.RotateVector(DefaultUpVector);
    FQuat Rotation = FRotationMatrix::MakeFromXZ(Direction, UpVector).ToQuat();
    if (CoordinateSpace == ESplineCoordinateSpace::World)
    {
        // The component's rotation stands on the left so that it is applied after the local one.
        Rotation = GetComponentTransform().GetRotation() * Rotation;
    }
    return Rotation;
}

FRotator USplineComponent::GetRotationAtSplineInputKey(float InKey,
                                                       ESplineCoordinateSpace::Type CoordinateSpace) const
{
    return GetQuaternionAtSplineInputKey(InKey, CoordinateSpace).Rotator();
}

FVector USplineComponent::GetUpVectorAtSplineInputKey(float InKey,
                                                      ESplineCoordinateSpace::Type CoordinateSpace) const
{
    // Rotates the fixed Z axis by the finished frame, so the result is perpendicular to the
    // spline's direction, which DefaultUpVector itself need not be.
    return GetQuaternionAtSplineInputKey(InKey, CoordinateSpace).RotateVector(FVector::UpVector);
}

FVector USplineComponent::GetScaleAtSplineInputKey(float InKey) const
{
    return SplineCurves.Scale.Eval(InKey, FVector::OneVector);
}

FTransform USplineComponent::GetTransformAtSplineInputKey(float InKey,
                                                          ESplineCoordinateSpace::Type CoordinateSpace,
                                                          bool bUseScale) const
{
    // All parts are read in local space and converted together by one multiplication below; asking
    // for world values here would apply the component transform twice.
    const FVector Location = GetLocationAtSplineInputKey(InKey, ESplineCoordinateSpace::Local);
    const FQuat Rotation = GetQuaternionAtSplineInputKey(InKey, ESplineCoordinateSpace::Local);
    // Leaving out the spline's scale does not remove the component's own scale, which still enters
    // through the world conversion.
    const FVector Scale = bUseScale ? GetScaleAtSplineInputKey(InKey) : FVector::OneVector;
    FTransform Transform(Rotation, Location, Scale);
    if (CoordinateSpace == ESplineCoordinateSpace::World)
    {
        Transform = Transform * GetComponentTransform();
    }
    return Transform;
}

// ---- Nearest point ------------------------------------------------------------------------------

float USplineComponent::FindInputKeyClosestToWorldLocation(const FVector& WorldLocation) const
{
    // The search runs on the local curve, so the query point is brought into local space first.
    // The squared distance is required by the call but not used.
    const FVector LocalLocation = GetComponentTransform().InverseTransformPosition(WorldLocation);
    float DistanceSq = 0.0f;
    return SplineCurves.Position.InaccurateFindNearest(LocalLocation, DistanceSq);
}

float USplineComponent::GetDistanceAlongSplineAtSplineInputKey(float InKey) const
{
    // The reparameterisation table maps distance to key with keys rising along it; read it the
    // other way by the segment that brackets the key.
    const TArray<FInterpCurvePoint<float>>& Table = SplineCurves.ReparamTable.Points;
    if (Table.Num() < 2)
    {
        return 0.0f;
    }
    // Keys before the first entry give the first distance, and keys past the last one fall through
    // the loop to the full length.
    if (InKey <= Table[0].OutVal)
    {
        return Table[0].InVal;
    }
    for (int32 Index = 1; Index < Table.Num(); ++Index)
    {
        const FInterpCurvePoint<float>& Low = Table[Index - 1];
        const FInterpCurvePoint<float>& High = Table[Index];
        if (InKey <= High.OutVal)
        {
            // Blends between the two entries around the key: with key 1.0 at distance 100 and key
            // 1.1 at distance 112, key 1.05 lies halfway and gives 106. A zero span takes the
            // lower entry, which avoids dividing by zero.
            const float Span = High.OutVal - Low.OutVal;
            const float Alpha = Span > 0.0f ? (InKey - Low.OutVal) / Span : 0.0f;
            return FMath::Lerp(Low.InVal, High.InVal, Alpha);
        }
    }
    return Table.Last().InVal;
}

float USplineComponent::GetDistanceAlongSplineAtLocation(const FVector& Location,
                                                         ESplineCoordinateSpace::Type CoordinateSpace) const
{
    const FVector LocalLocation = CoordinateSpace == ESplineCoordinateSpace::World
                                      ? GetComponentTransform().InverseTransformPosition(Location)
                                      : Location;
    float DistanceSq = 0.0f;
    // Two steps: the nearest key on the curve, then its distance from the table. The location does
    // not have to lie on the spline; its nearest point is what gets measured.
    return GetDistanceAlongSplineAtSplineInputKey(
        SplineCurves.Position.InaccurateFindNearest(LocalLocation, DistanceSq));
}

FVector
USplineComponent::FindLocationClosestToWorldLocation(const FVector& WorldLocation,
                                                     ESplineCoordinateSpace::Type CoordinateSpace) const
{
    // The conversion to the requested space happens in the key query, so the search itself does
    // not depend on CoordinateSpace.
    return GetLocationAtSplineInputKey(FindInputKeyClosestToWorldLocation(WorldLocation), CoordinateSpace);
}
