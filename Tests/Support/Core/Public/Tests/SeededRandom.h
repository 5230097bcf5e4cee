// FSeededRandom: feeds the process-wide random generator (FMath::Rand) from a fixed seed for as
// long as it lives, so that a test's random draws repeat from run to run; the default generator is
// back afterwards.
#pragma once

#include "Math/UnrealMathUtility.h"

#include <random>

class FSeededRandom
{
public:
    explicit FSeededRandom(uint32 Seed) : Engine(Seed)
    {
        FMath::SetRandomGenerator([this] { return int32(Engine() & 0x7FFF); });
    }
    ~FSeededRandom() { FMath::ResetRandomGenerator(); }
    FSeededRandom(const FSeededRandom&) = delete;
    FSeededRandom& operator=(const FSeededRandom&) = delete;

private:
    std::minstd_rand Engine;
};
