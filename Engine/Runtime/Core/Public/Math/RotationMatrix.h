// FRotationMatrix: the rotation matrix of a rotator, and the builders that make an orthonormal
// rotation from one or two wanted axes (MakeFromX: the rotation whose X axis points along a direction,
// keeping its Z axis as close to world up as possible).
// In the builders the first named axis is kept exactly (normalised); the second is only a hint, made
// perpendicular. A hint parallel to the first axis is replaced by world up (or world X when the first
// axis is itself vertical).
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Rotator.h"

struct CORE_API FRotationMatrix : public FMatrix
{
    explicit FRotationMatrix(const FRotator& Rot);

    static FMatrix Make(const FRotator& Rot) { return FRotationMatrix(Rot); }
    static FMatrix Make(const FQuat& Rot);

    static FMatrix MakeFromX(const FVector& XAxis);
    static FMatrix MakeFromY(const FVector& YAxis);
    static FMatrix MakeFromZ(const FVector& ZAxis);
    static FMatrix MakeFromXY(const FVector& XAxis, const FVector& YAxis);
    static FMatrix MakeFromXZ(const FVector& XAxis, const FVector& ZAxis);
    static FMatrix MakeFromYX(const FVector& YAxis, const FVector& XAxis);
    static FMatrix MakeFromYZ(const FVector& YAxis, const FVector& ZAxis);
    static FMatrix MakeFromZX(const FVector& ZAxis, const FVector& XAxis);
    static FMatrix MakeFromZY(const FVector& ZAxis, const FVector& YAxis);
};
