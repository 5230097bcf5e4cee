// FRandomStream: a reproducible pseudo-random sequence, independent of the process-wide generator.
//
// Each draw first steps the seed: Seed = Seed * 196314165 + 907633515 (32-bit, wrapping). A fraction
// is then the float with bits 0x3F800000 | (Seed >> 9), a value in [1, 2), minus 1: in [0, 1).
// RandHelper(N) truncates fraction * N (0 when N <= 0); RandRange(Min, Max) is Min + RandHelper of the
// inclusive range size. Draws are const (the seed is mutable), as in the engine, so a const stream can
// still be drawn from. InitialSeed and Seed are public for reflection and save games.
#pragma once

#include "CoreTypes.h"
#include "Math/Vector.h"

struct CORE_API FRandomStream
{
    int32 InitialSeed = 0;
    mutable int32 Seed = 0;

    constexpr FRandomStream() = default;
    constexpr FRandomStream(int32 InSeed) : InitialSeed(InSeed), Seed(InSeed) {}

    // Starts a new sequence: both the initial and the current seed become InSeed.
    void Initialize(int32 InSeed)
    {
        InitialSeed = InSeed;
        Seed = InSeed;
    }
    // Goes back to the start of the sequence.
    void Reset() const { Seed = InitialSeed; }
    // Initialises with a seed taken from the process-wide generator (FMath::Rand()).
    void GenerateNewSeed();

    int32 GetInitialSeed() const { return InitialSeed; }
    int32 GetCurrentSeed() const { return Seed; }

    // A value in [0, 1).
    float GetFraction() const;
    float FRand() const { return GetFraction(); }
    // The full 32 bits of the next seed.
    uint32 GetUnsignedInt() const
    {
        MutateSeed();
        return uint32(Seed);
    }
    // A value in [0, A - 1]; 0 when A <= 0.
    int32 RandHelper(int32 A) const { return A > 0 ? int32(GetFraction() * float(A)) : 0; }
    // A value in [Min, Max], both included.
    int32 RandRange(int32 Min, int32 Max) const { return Min + RandHelper((Max - Min) + 1); }
    float FRandRange(float InMin, float InMax) const { return InMin + (InMax - InMin) * FRand(); }
    double FRandRange(double InMin, double InMax) const { return InMin + (InMax - InMin) * double(FRand()); }

    // A random unit vector, uniform over the sphere (rejection sampling: the number of draws varies).
    FVector GetUnitVector() const;
    FVector VRand() const { return GetUnitVector(); }
    // A random unit vector within ConeHalfAngleRad of Dir.
    FVector VRandCone(const FVector& Dir, float ConeHalfAngleRad) const;

    bool operator==(const FRandomStream& Other) const
    {
        return InitialSeed == Other.InitialSeed && Seed == Other.Seed;
    }

private:
    void MutateSeed() const { Seed = int32(uint32(Seed) * 196314165u + 907633515u); }
};
