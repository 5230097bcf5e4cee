// FScriptedRandom: feeds the process-wide random generator (FMath::Rand) a fixed sequence of raw
// values, repeated, for as long as it lives; the default generator is back afterwards.
//
//   FScriptedRandom Random({FScriptedRandom::Zero, FScriptedRandom::One});   // FRand: 0, 1, 0, ...
#pragma once

#include "Math/UnrealMathUtility.h"

#include <cstddef>
#include <utility>
#include <vector>

class FScriptedRandom
{
public:
    // Raw values for which FRand() gives 0 and 1.
    static constexpr int32 Zero = 0;
    static constexpr int32 One = 0x7FFF;

    explicit FScriptedRandom(std::vector<int32> InValues) : Values(std::move(InValues))
    {
        FMath::SetRandomGenerator([this] { return Values[Draws++ % Values.size()]; });
    }
    ~FScriptedRandom() { FMath::ResetRandomGenerator(); }
    FScriptedRandom(const FScriptedRandom&) = delete;
    FScriptedRandom& operator=(const FScriptedRandom&) = delete;

    size_t GetDraws() const { return Draws; }

private:
    std::vector<int32> Values;
    size_t Draws = 0;
};
