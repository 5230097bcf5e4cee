// FVector: a point or direction in the engine frame, three doubles. X is forward, Y right, Z up.
//
// Rules a caller must know:
// - A default-constructed vector is zero.
// - `|` is the dot product and `^` the cross product (mind their low precedence: bracket them).
// - GetSafeNormal(Tolerance = 1e-8): a vector whose squared length is exactly 1 comes back as is; one
//   whose squared length is at least Tolerance is divided by its length; anything shorter gives
//   ResultIfZero (the zero vector). GetSafeNormal2D applies the same rule to X and Y with Z set to 0.
// - Normalize() leaves a vector of squared length <= Tolerance unchanged and returns false.
// - Rotation() and ToOrientationQuat() need Math/Rotator.h and Math/Quat.h at the call site.
#pragma once

#include "CoreTypes.h"
#include "Math/Axis.h"
#include "Math/IntPoint.h"
#include "Math/IntVector.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"

struct CORE_API FVector
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    static const FVector ZeroVector;
    static const FVector OneVector;
    static const FVector UpVector;
    static const FVector DownVector;
    static const FVector ForwardVector;
    static const FVector BackwardVector;
    static const FVector RightVector;
    static const FVector LeftVector;
    static const FVector XAxisVector;
    static const FVector YAxisVector;
    static const FVector ZAxisVector;

    constexpr FVector() = default;
    constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
    constexpr explicit FVector(double InF) : X(InF), Y(InF), Z(InF) {}
    constexpr explicit FVector(EForceInit) {}
    constexpr FVector(const FVector2D& V, double InZ) : X(V.X), Y(V.Y), Z(InZ) {}
    constexpr explicit FVector(const FIntVector& V) : X(V.X), Y(V.Y), Z(V.Z) {}
    constexpr explicit FVector(const FIntPoint& P) : X(P.X), Y(P.Y), Z(0.0) {}
    // R, G, B as X, Y, Z; defined in Math/Color.h.
    explicit FVector(const FLinearColor& Color);
    // Drops W; defined in Math/Vector4.h.
    explicit FVector(const FVector4& V);

    double& operator[](int32 Index)
    {
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }
    double operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }
    double& Component(int32 Index) { return (*this)[Index]; }
    double Component(int32 Index) const { return (*this)[Index]; }

    // The component for Axis; 0 for EAxis::None.
    double GetComponentForAxis(EAxis::Type Axis) const
    {
        switch (Axis)
        {
        case EAxis::X:
            return X;
        case EAxis::Y:
            return Y;
        case EAxis::Z:
            return Z;
        default:
            return 0.0;
        }
    }
    void SetComponentForAxis(EAxis::Type Axis, double Component)
    {
        switch (Axis)
        {
        case EAxis::X:
            X = Component;
            break;
        case EAxis::Y:
            Y = Component;
            break;
        case EAxis::Z:
            Z = Component;
            break;
        default:
            break;
        }
    }

    void Set(double InX, double InY, double InZ)
    {
        X = InX;
        Y = InY;
        Z = InZ;
    }

    // ---- Operators ----

    constexpr FVector operator^(const FVector& V) const
    {
        return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X};
    }
    constexpr double operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }

    static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
    static constexpr double DotProduct(const FVector& A, const FVector& B) { return A | B; }
    // (A ^ B) | C.
    static constexpr double Triple(const FVector& A, const FVector& B, const FVector& C)
    {
        return (A ^ B) | C;
    }

    constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
    constexpr FVector operator/(const FVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
    constexpr FVector operator-() const { return {-X, -Y, -Z}; }

    template <CArithmetic S> constexpr FVector operator*(S Scale) const
    {
        return {X * double(Scale), Y * double(Scale), Z * double(Scale)};
    }
    template <CArithmetic S> constexpr FVector operator/(S Scale) const
    {
        const double RScale = 1.0 / double(Scale);
        return {X * RScale, Y * RScale, Z * RScale};
    }
    template <CArithmetic S> constexpr FVector operator+(S Bias) const
    {
        return {X + double(Bias), Y + double(Bias), Z + double(Bias)};
    }
    template <CArithmetic S> constexpr FVector operator-(S Bias) const
    {
        return {X - double(Bias), Y - double(Bias), Z - double(Bias)};
    }

    FVector& operator+=(const FVector& V) { return *this = *this + V; }
    FVector& operator-=(const FVector& V) { return *this = *this - V; }
    FVector& operator*=(const FVector& V) { return *this = *this * V; }
    FVector& operator/=(const FVector& V) { return *this = *this / V; }
    template <CArithmetic S> FVector& operator*=(S Scale) { return *this = *this * Scale; }
    template <CArithmetic S> FVector& operator/=(S Scale) { return *this = *this / Scale; }

    constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
    constexpr bool operator!=(const FVector& V) const { return !(*this == V); }

    // ---- Comparison ----

    constexpr bool Equals(const FVector& V, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance &&
               FMath::Abs(Z - V.Z) <= Tolerance;
    }
    constexpr bool AllComponentsEqual(double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X - Y) <= Tolerance && FMath::Abs(X - Z) <= Tolerance &&
               FMath::Abs(Y - Z) <= Tolerance;
    }
    constexpr bool IsNearlyZero(double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
    }
    constexpr bool IsZero() const { return X == 0.0 && Y == 0.0 && Z == 0.0; }
    // Squared length within LengthSquaredTolerance of 1.
    constexpr bool IsUnit(double LengthSquaredTolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(1.0 - SizeSquared()) < LengthSquaredTolerance;
    }
    constexpr bool IsNormalized() const
    {
        return FMath::Abs(1.0 - SizeSquared()) < UE_THRESH_VECTOR_NORMALIZED;
    }
    constexpr bool IsUniform(double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const
    {
        return AllComponentsEqual(Tolerance);
    }
    bool ContainsNaN() const { return !std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Z); }

    // ---- Components ----

    constexpr double GetMax() const { return FMath::Max3(X, Y, Z); }
    constexpr double GetAbsMax() const { return FMath::Max3(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
    constexpr double GetMin() const { return FMath::Min3(X, Y, Z); }
    constexpr double GetAbsMin() const { return FMath::Min3(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
    constexpr FVector GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)}; }
    constexpr FVector ComponentMin(const FVector& V) const
    {
        return {FMath::Min(X, V.X), FMath::Min(Y, V.Y), FMath::Min(Z, V.Z)};
    }
    constexpr FVector ComponentMax(const FVector& V) const
    {
        return {FMath::Max(X, V.X), FMath::Max(Y, V.Y), FMath::Max(Z, V.Z)};
    }
    static constexpr FVector Min(const FVector& A, const FVector& B) { return A.ComponentMin(B); }
    static constexpr FVector Max(const FVector& A, const FVector& B) { return A.ComponentMax(B); }
    // 1 or -1 per component (0 counts as positive).
    constexpr FVector GetSignVector() const
    {
        return {X >= 0.0 ? 1.0 : -1.0, Y >= 0.0 ? 1.0 : -1.0, Z >= 0.0 ? 1.0 : -1.0};
    }
    // 1 / component, with 0 for a zero component.
    constexpr FVector Reciprocal() const
    {
        return {X != 0.0 ? 1.0 / X : 0.0, Y != 0.0 ? 1.0 / Y : 0.0, Z != 0.0 ? 1.0 / Z : 0.0};
    }

    // ---- Length ----

    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
    double Size() const { return std::sqrt(SizeSquared()); }
    double Length() const { return Size(); }
    constexpr double SquaredLength() const { return SizeSquared(); }
    constexpr double SizeSquared2D() const { return X * X + Y * Y; }
    double Size2D() const { return std::sqrt(SizeSquared2D()); }

    static double Dist(const FVector& A, const FVector& B) { return (B - A).Size(); }
    static double Distance(const FVector& A, const FVector& B) { return Dist(A, B); }
    static constexpr double DistSquared(const FVector& A, const FVector& B) { return (B - A).SizeSquared(); }
    static double Dist2D(const FVector& A, const FVector& B) { return (B - A).Size2D(); }
    static double DistXY(const FVector& A, const FVector& B) { return Dist2D(A, B); }
    static constexpr double DistSquared2D(const FVector& A, const FVector& B)
    {
        return (B - A).SizeSquared2D();
    }
    static constexpr double DistSquaredXY(const FVector& A, const FVector& B) { return DistSquared2D(A, B); }

    // ---- Normals ----

    bool Normalize(double Tolerance = UE_DOUBLE_SMALL_NUMBER)
    {
        const double SquareSum = SizeSquared();
        if (SquareSum > Tolerance)
        {
            *this *= FMath::InvSqrt(SquareSum);
            return true;
        }
        return false;
    }

    FVector GetSafeNormal(double Tolerance = UE_DOUBLE_SMALL_NUMBER,
                          const FVector& ResultIfZero = ZeroVector) const
    {
        const double SquareSum = SizeSquared();
        if (SquareSum == 1.0)
        {
            return *this;
        }
        if (SquareSum < Tolerance)
        {
            return ResultIfZero;
        }
        return *this * FMath::InvSqrt(SquareSum);
    }

    FVector GetSafeNormal2D(double Tolerance = UE_DOUBLE_SMALL_NUMBER,
                            const FVector& ResultIfZero = ZeroVector) const
    {
        const double SquareSum = SizeSquared2D();
        if (SquareSum == 1.0)
        {
            return {X, Y, 0.0};
        }
        if (SquareSum < Tolerance)
        {
            return ResultIfZero;
        }
        const double Scale = FMath::InvSqrt(SquareSum);
        return {X * Scale, Y * Scale, 0.0};
    }

    // Divides by the length without any check: the caller knows the vector is not zero.
    FVector GetUnsafeNormal() const { return *this * (1.0 / Size()); }
    FVector GetUnsafeNormal2D() const
    {
        const double Scale = 1.0 / Size2D();
        return {X * Scale, Y * Scale, 0.0};
    }

    // Direction and length in one pass; a near-zero vector gives a zero direction.
    void ToDirectionAndLength(FVector& OutDir, double& OutLength) const
    {
        OutLength = Size();
        OutDir = OutLength > UE_DOUBLE_SMALL_NUMBER ? *this * (1.0 / OutLength) : ZeroVector;
    }

    // ---- Clamping ----

    FVector GetClampedToSize(double MinSize, double MaxSize) const
    {
        double VecSize = Size();
        const FVector VecDir = VecSize > UE_DOUBLE_SMALL_NUMBER ? *this / VecSize : ZeroVector;
        VecSize = FMath::Clamp(VecSize, MinSize, MaxSize);
        return VecDir * VecSize;
    }

    // Z is kept; only the planar part is clamped.
    FVector GetClampedToSize2D(double MinSize, double MaxSize) const
    {
        double VecSize2D = Size2D();
        const FVector VecDir = VecSize2D > UE_DOUBLE_SMALL_NUMBER ? *this / VecSize2D : ZeroVector;
        VecSize2D = FMath::Clamp(VecSize2D, MinSize, MaxSize);
        return {VecDir.X * VecSize2D, VecDir.Y * VecSize2D, Z};
    }

    // A MaxSize below 1e-4 gives zero.
    FVector GetClampedToMaxSize(double MaxSize) const
    {
        if (MaxSize < UE_DOUBLE_KINDA_SMALL_NUMBER)
        {
            return ZeroVector;
        }
        const double VSq = SizeSquared();
        if (VSq > FMath::Square(MaxSize))
        {
            return *this * (MaxSize * FMath::InvSqrt(VSq));
        }
        return *this;
    }

    // Z is kept; a MaxSize below 1e-4 zeroes X and Y.
    FVector GetClampedToMaxSize2D(double MaxSize) const
    {
        if (MaxSize < UE_DOUBLE_KINDA_SMALL_NUMBER)
        {
            return {0.0, 0.0, Z};
        }
        const double VSq2D = SizeSquared2D();
        if (VSq2D > FMath::Square(MaxSize))
        {
            const double Scale = MaxSize * FMath::InvSqrt(VSq2D);
            return {X * Scale, Y * Scale, Z};
        }
        return *this;
    }

    // Each component clamped to [-Radius, Radius].
    FVector BoundToCube(double Radius) const
    {
        return {FMath::Clamp(X, -Radius, Radius), FMath::Clamp(Y, -Radius, Radius),
                FMath::Clamp(Z, -Radius, Radius)};
    }
    FVector BoundToBox(const FVector& Min, const FVector& Max) const
    {
        return {FMath::Clamp(X, Min.X, Max.X), FMath::Clamp(Y, Min.Y, Max.Y), FMath::Clamp(Z, Min.Z, Max.Z)};
    }
    // Adds V and keeps the result inside the cube of the given radius.
    void AddBounded(const FVector& V, double Radius = 32767.0) { *this = (*this + V).BoundToCube(Radius); }

    FVector GridSnap(double GridSz) const
    {
        return {FMath::GridSnap(X, GridSz), FMath::GridSnap(Y, GridSz), FMath::GridSnap(Z, GridSz)};
    }

    // ---- Projections and reflections ----

    // The part of this vector along A (A need not be normalised, but must not be zero).
    FVector ProjectOnTo(const FVector& A) const { return A * ((*this | A) / (A | A)); }
    // The part of this vector along a unit Normal.
    FVector ProjectOnToNormal(const FVector& Normal) const { return Normal * (*this | Normal); }
    // (X / Z, Y / Z, 1).
    FVector Projection() const
    {
        const double RZ = 1.0 / Z;
        return {X * RZ, Y * RZ, 1.0};
    }
    // Mirrored about the plane whose unit normal is MirrorNormal.
    FVector MirrorByVector(const FVector& MirrorNormal) const
    {
        return *this - MirrorNormal * (2.0 * (*this | MirrorNormal));
    }

    // V with its part along the unit PlaneNormal removed.
    static FVector VectorPlaneProject(const FVector& V, const FVector& PlaneNormal)
    {
        return V - V.ProjectOnToNormal(PlaneNormal);
    }
    static FVector PointPlaneProject(const FVector& Point, const FVector& PlaneBase,
                                     const FVector& PlaneNormal)
    {
        return Point - PlaneNormal * PointPlaneDist(Point, PlaneBase, PlaneNormal);
    }
    // Signed distance of Point from the plane (positive on the side PlaneNormal points to).
    static constexpr double PointPlaneDist(const FVector& Point, const FVector& PlaneBase,
                                           const FVector& PlaneNormal)
    {
        return (Point - PlaneBase) | PlaneNormal;
    }
    static bool Parallel(const FVector& Normal1, const FVector& Normal2,
                         double ParallelCosineThreshold = UE_THRESH_NORMALS_ARE_PARALLEL)
    {
        return FMath::Abs(Normal1 | Normal2) >= ParallelCosineThreshold;
    }
    static bool Coincident(const FVector& Normal1, const FVector& Normal2,
                           double ParallelCosineThreshold = UE_THRESH_NORMALS_ARE_PARALLEL)
    {
        return (Normal1 | Normal2) >= ParallelCosineThreshold;
    }
    static bool Orthogonal(const FVector& Normal1, const FVector& Normal2,
                           double OrthogonalCosineThreshold = UE_THRESH_NORMALS_ARE_ORTHOGONAL)
    {
        return FMath::Abs(Normal1 | Normal2) <= OrthogonalCosineThreshold;
    }

    // ---- Angles and orientation ----

    // Rotated by AngleDeg degrees about the unit Axis (right-handed about the axis: about +Z, +X turns
    // toward +Y, which is the direction of positive yaw).
    FVector RotateAngleAxis(double AngleDeg, const FVector& Axis) const
    {
        return RotateAngleAxisRad(FMath::DegreesToRadians(AngleDeg), Axis);
    }
    FVector RotateAngleAxisRad(double AngleRad, const FVector& Axis) const;

    // Cosine of the angle between the planar (X, Y) parts of this vector and B.
    double CosineAngle2D(FVector B) const;
    // The yaw of the planar direction in radians, in [-pi, pi]; 0 for the zero vector.
    double HeadingAngle() const;

    // The rotator whose forward vector points along this vector (roll 0).
    FRotator Rotation() const;
    FRotator ToOrientationRotator() const;
    FQuat ToOrientationQuat() const;

    // Two unit vectors that with this (unit) vector make an orthonormal basis.
    void FindBestAxisVectors(FVector& Axis1, FVector& Axis2) const;

    static FVector RadiansToDegrees(const FVector& RadVector) { return RadVector * (180.0 / UE_DOUBLE_PI); }
    static FVector DegreesToRadians(const FVector& DegVector) { return DegVector * (UE_DOUBLE_PI / 180.0); }
};

template <CArithmetic S> constexpr FVector operator*(S Scale, const FVector& V)
{
    return V * Scale;
}

inline uint32 GetTypeHash(const FVector& V)
{
    const uint32 XY = MathDetail::HashCombine(MathDetail::HashDouble(V.X), MathDetail::HashDouble(V.Y));
    return MathDetail::HashCombine(XY, MathDetail::HashDouble(V.Z));
}

inline constexpr FVector FVector::ZeroVector{0.0, 0.0, 0.0};
inline constexpr FVector FVector::OneVector{1.0, 1.0, 1.0};
inline constexpr FVector FVector::UpVector{0.0, 0.0, 1.0};
inline constexpr FVector FVector::DownVector{0.0, 0.0, -1.0};
inline constexpr FVector FVector::ForwardVector{1.0, 0.0, 0.0};
inline constexpr FVector FVector::BackwardVector{-1.0, 0.0, 0.0};
inline constexpr FVector FVector::RightVector{0.0, 1.0, 0.0};
inline constexpr FVector FVector::LeftVector{0.0, -1.0, 0.0};
inline constexpr FVector FVector::XAxisVector{1.0, 0.0, 0.0};
inline constexpr FVector FVector::YAxisVector{0.0, 1.0, 0.0};
inline constexpr FVector FVector::ZAxisVector{0.0, 0.0, 1.0};

inline FVector2D::FVector2D(const FVector& V) : X(V.X), Y(V.Y) {}
