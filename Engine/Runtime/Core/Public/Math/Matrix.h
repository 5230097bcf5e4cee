// FMatrix: a 4x4 double matrix in the engine's row-vector convention, kept to what rotations and
// transforms need. Rows 0..2 are the X, Y and Z axes, row 3 the origin; a point is transformed as
// P.X * Row0 + P.Y * Row1 + P.Z * Row2 + Row3, and A * B applies A first, then B.
// A default-constructed matrix is the identity.
#pragma once

#include "CoreTypes.h"
#include "Math/Axis.h"
#include "Math/Vector.h"

struct CORE_API FMatrix
{
    double M[4][4] = {{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}};

    static const FMatrix Identity;

    constexpr FMatrix() = default;
    // Rows from three axes and an origin; the last column is (0, 0, 0, 1).
    constexpr FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW)
        : M{{InX.X, InX.Y, InX.Z, 0.0},
            {InY.X, InY.Y, InY.Z, 0.0},
            {InZ.X, InZ.Y, InZ.Z, 0.0},
            {InW.X, InW.Y, InW.Z, 1.0}}
    {
    }

    // This matrix applied first, then Other.
    FMatrix operator*(const FMatrix& Other) const;
    bool operator==(const FMatrix& Other) const;
    bool operator!=(const FMatrix& Other) const { return !(*this == Other); }
    bool Equals(const FMatrix& Other, double Tolerance = UE_DOUBLE_KINDA_SMALL_NUMBER) const;

    FVector TransformPosition(const FVector& V) const;
    // Ignores the origin row.
    FVector TransformVector(const FVector& V) const;
    // The inverse of TransformVector for a pure rotation (multiplies by the transpose).
    FVector InverseTransformVector(const FVector& V) const;
    FMatrix GetTransposed() const;

    // The axis row as it is (scaled) or normalised; zero for EAxis::None.
    FVector GetScaledAxis(EAxis::Type Axis) const;
    FVector GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }
    void GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const;
    FVector GetOrigin() const { return {M[3][0], M[3][1], M[3][2]}; }
    void SetOrigin(const FVector& NewOrigin);

    // The rotation of the axes, pitch and yaw from the X axis and roll from the Y and Z axes.
    FRotator Rotator() const;
    FQuat ToQuat() const;
};

inline constexpr FMatrix FMatrix::Identity{};
