#include "Math/Box.h"
#include "Math/RandomStream.h"
#include "Math/RotationMatrix.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

#include <bit>
#include <cstdlib>

namespace
{
std::function<int32()>& InstalledGenerator()
{
    static std::function<int32()> Generator;
    return Generator;
}

int32& SRandSeed()
{
    static int32 Seed = 0;
    return Seed;
}

// A unit vector from a uniform point of the unit ball: draws until the point is inside the ball and
// not too close to the centre to normalise.
template <typename FDrawFraction> FVector RandomUnitVector(FDrawFraction DrawFraction)
{
    FVector Result;
    double LengthSquared = 0.0;
    do
    {
        Result.X = DrawFraction() * 2.f - 1.f;
        Result.Y = DrawFraction() * 2.f - 1.f;
        Result.Z = DrawFraction() * 2.f - 1.f;
        LengthSquared = Result.SizeSquared();
    } while (LengthSquared > 1.0 || LengthSquared < UE_DOUBLE_KINDA_SMALL_NUMBER);
    return Result * (1.0 / std::sqrt(LengthSquared));
}

// A unit vector uniform over the cap of directions within ConeHalfAngleRad of Dir: the angle from
// Dir has a uniformly drawn cosine, the turn around Dir a uniformly drawn angle.
template <typename FDrawFraction>
FVector RandomUnitVectorInCone(const FVector& Dir, float ConeHalfAngleRad, FDrawFraction DrawFraction)
{
    if (ConeHalfAngleRad <= 0.f)
    {
        return Dir.GetSafeNormal();
    }
    const double CosHalfAngle = std::cos(double(FMath::Min(ConeHalfAngleRad, UE_PI)));
    const double CosPhi = 1.0 - double(DrawFraction()) * (1.0 - CosHalfAngle);
    const double Phi = std::acos(FMath::Clamp(CosPhi, -1.0, 1.0));
    const double Theta = double(DrawFraction()) * UE_DOUBLE_TWO_PI;

    const FMatrix DirMatrix = FRotationMatrix(Dir.Rotation());
    const FVector Forward = DirMatrix.GetScaledAxis(EAxis::X);
    const FVector Right = DirMatrix.GetScaledAxis(EAxis::Y);
    return Forward.RotateAngleAxisRad(Phi, Right).RotateAngleAxisRad(Theta, Forward).GetSafeNormal();
}
} // namespace

int32 FMath::Rand()
{
    const std::function<int32()>& Generator = InstalledGenerator();
    return Generator ? Generator() : std::rand();
}

void FMath::RandInit(int32 Seed)
{
    std::srand(uint32(Seed));
}

void FMath::SetRandomGenerator(std::function<int32()> Generator)
{
    InstalledGenerator() = std::move(Generator);
}

void FMath::ResetRandomGenerator()
{
    InstalledGenerator() = nullptr;
}

FVector FMath::VRand()
{
    return RandomUnitVector([] { return FRand(); });
}

FVector FMath::VRandCone(const FVector& Dir, float ConeHalfAngleRad)
{
    return RandomUnitVectorInCone(Dir, ConeHalfAngleRad, [] { return FRand(); });
}

FVector FMath::RandPointInBox(const FBox& Box)
{
    return {FRandRange(Box.Min.X, Box.Max.X), FRandRange(Box.Min.Y, Box.Max.Y),
            FRandRange(Box.Min.Z, Box.Max.Z)};
}

FVector2D FMath::RandPointInCircle(float CircleRadius)
{
    FVector2D Point;
    do
    {
        Point.X = FRand() * 2.f - 1.f;
        Point.Y = FRand() * 2.f - 1.f;
    } while (Point.SizeSquared() > 1.0);
    return Point * CircleRadius;
}

void FMath::SRandInit(int32 Seed)
{
    SRandSeed() = Seed;
}

int32 FMath::GetRandSeed()
{
    return SRandSeed();
}

float FMath::SRand()
{
    // Same step as the random stream, but the mantissa is the low 23 bits of the seed.
    SRandSeed() = int32(uint32(SRandSeed()) * 196314165u + 907633515u);
    const uint32 Bits = 0x3F800000u | (uint32(SRandSeed()) & 0x007FFFFFu);
    return std::bit_cast<float>(Bits) - 1.0f;
}

void FRandomStream::GenerateNewSeed()
{
    Initialize(FMath::Rand());
}

float FRandomStream::GetFraction() const
{
    MutateSeed();
    const uint32 Bits = 0x3F800000u | (uint32(Seed) >> 9);
    return std::bit_cast<float>(Bits) - 1.0f;
}

FVector FRandomStream::GetUnitVector() const
{
    return RandomUnitVector([this] { return GetFraction(); });
}

FVector FRandomStream::VRandCone(const FVector& Dir, float ConeHalfAngleRad) const
{
    return RandomUnitVectorInCone(Dir, ConeHalfAngleRad, [this] { return GetFraction(); });
}
