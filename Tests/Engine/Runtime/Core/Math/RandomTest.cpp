/*
 * Checks the two sources of random numbers: the process-wide generator behind FMath and the
 * self-contained FRandomStream. Tests of FMath mostly replace the generator with a scripted list,
 * so the mapping from raw draws to floats, integers, points and directions can be checked against
 * worked values and the draws counted. Tests of the stream compare it with a second implementation
 * of its seed rule, which has to be advanced once per draw to stay in step.
 */
#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
// Installs a generator that replays a fixed list of values (cycling) and counts the draws; the default
// generator is restored afterwards so other tests see the C library's rand() again.
class MathRandom : public ::testing::Test
{
protected:
    // Runs after a failed test too. The installed lambda holds this fixture's address, so it must
    // not outlive the fixture.
    void TearDown() override { FMath::ResetRandomGenerator(); }

    // Starts again at the first value and zeroes Draws, so a later count covers the draws since
    // the latest call. InValues must not be empty, because the index is taken modulo its size.
    void Replay(std::vector<int32> InValues)
    {
        Values = std::move(InValues);
        Draws = 0;
        FMath::SetRandomGenerator([this] { return Values[size_t(Draws++) % Values.size()]; });
    }

    std::vector<int32> Values;
    int32 Draws = 0;
};

// The stream's rule written out independently: the seed as an unsigned 32-bit number, and the fraction
// as the top 23 bits of the new seed over 2^23.
struct FReferenceStream
{
    uint32 Seed;

    double NextFraction()
    {
        // Unsigned arithmetic wraps modulo 2^32; the same overflow in int32 would be undefined.
        Seed = Seed * 196314165u + 907633515u;
        // The shift leaves at most 8388607, so the fraction stays below 1.
        return double(Seed >> 9) / 8388608.0;
    }
};
} // namespace

// The low fifteen bits of the raw value are divided by 32767: 0x17FFF is cut to 0x7FFF and gives
// 1, while 0x8000 is cut to 0.
TEST_F(MathRandom, FRandMapsFifteenBitsOntoZeroToOneInclusive)
{
    struct FCase
    {
        int32 Raw;
        float Expected;
    };
    const FCase Cases[] = {
        {0, 0.f},           {0x7FFF, 1.f}, {0x17FFF, 1.f}, {0x8000, 0.f}, {16384, 16384.f / 32767.f},
        {1, 1.f / 32767.f},
    };
    for (const FCase& Case : Cases)
    {
        Replay({Case.Raw});
        EXPECT_FLOAT_EQ(FMath::FRand(), Case.Expected) << Case.Raw;
    }
}

TEST_F(MathRandom, IntegerRangesIncludeBothEnds)
{
    Replay({0x7FFF});
    // FRand is exactly 1 here, and 10 * 1 would be one past the last index, so the result has to
    // be held at 9.
    EXPECT_EQ(FMath::RandHelper(10), 9);
    EXPECT_EQ(FMath::RandRange(3, 7), 7);
    EXPECT_TRUE(FMath::RandBool());

    Replay({0});
    EXPECT_EQ(FMath::RandHelper(10), 0);
    EXPECT_EQ(FMath::RandRange(3, 7), 3);
    EXPECT_FALSE(FMath::RandBool());

    // 16384 / 32767 is just over a half: 5 * 0.50002 truncates to 2.
    Replay({16384});
    EXPECT_EQ(FMath::RandRange(3, 7), 5);
    EXPECT_EQ(FMath::RandRange(-2, -2), -2);

    // An empty range draws nothing.
    Replay({0x7FFF});
    EXPECT_EQ(FMath::RandHelper(0), 0);
    EXPECT_EQ(FMath::RandHelper(-4), 0);
    EXPECT_EQ(Draws, 0);
}

TEST_F(MathRandom, FloatRangesAndPoints)
{
    Replay({0x7FFF});
    EXPECT_FLOAT_EQ(FMath::FRandRange(2.f, 4.f), 4.f);
    EXPECT_DOUBLE_EQ(FMath::RandRange(2.0, 4.0), 4.0);
    const FBox Box(FVector(-1.0, 2.0, 3.0), FVector(1.0, 5.0, 4.0));
    // One raw value serves all three axes, so the check does not depend on the order in which they
    // are drawn.
    EXPECT_EQ(FMath::RandPointInBox(Box), Box.Max);

    Replay({0});
    EXPECT_FLOAT_EQ(FMath::FRandRange(2.f, 4.f), 2.f);
    EXPECT_EQ(FMath::RandPointInBox(Box), Box.Min);

    Replay({16383});
    // 16383 / 32767 is just under a half, which puts the result near -0.0003, inside the
    // tolerance.
    EXPECT_NEAR(FMath::FRandRange(-10.0, 10.0), 0.0, 1e-3);
}

TEST_F(MathRandom, RandomDirectionsAreUnitAndInsideTheirCone)
{
    FMath::RandInit(1234);
    const FVector Dir(0.0, 1.0, 1.0);
    for (int32 Draw = 0; Draw < 200; ++Draw)
    {
        EXPECT_NEAR(FMath::VRand().Size(), 1.0, 1e-9);
        const FVector InCone = FMath::VRandCone(Dir, 0.3f);
        EXPECT_NEAR(InCone.Size(), 1.0, 1e-9);
        // The dot product of two unit vectors is the cosine of the angle between them, so at least
        // cos(0.3) means at most 0.3 radians off the axis. Dir has length sqrt(2) and is
        // normalised first.
        EXPECT_GE(InCone | Dir.GetSafeNormal(), std::cos(0.3) - 1e-6);
        EXPECT_LE(FMath::RandPointInCircle(5.f).Size(), 5.0 + 1e-9);
    }
    EXPECT_TRUE(MathTest::VectorsNear(FMath::VRandCone(Dir, 0.f), Dir.GetSafeNormal()));

    // Points outside the unit ball, and points too near its centre, are drawn again: (1, 1, 1) is too
    // long, (~0, ~0, ~0) too short, (0.5, -0.5, 0.5) is used.
    Replay({0x7FFF, 0x7FFF, 0x7FFF, 16384, 16384, 16384, 24575, 8191, 24575});
    // 24575 / 32767 is about 0.75, which 2x - 1 maps to 0.5; 8191 gives about -0.5. The tolerance
    // covers the rounding of fifteen-bit draws.
    EXPECT_TRUE(MathTest::VectorsNear(FMath::VRand(), FVector(1.0, -1.0, 1.0) / std::sqrt(3.0), 1e-3));
    EXPECT_EQ(Draws, 9);
}

TEST_F(MathRandom, DefaultGeneratorIsTheCLibraryRand)
{
    FMath::RandInit(42);
    const int32 First = FMath::Rand();
    const int32 Second = FMath::Rand();
    std::srand(42);
    // Seeding the C library directly with 42 must give the same two numbers, so RandInit and Rand
    // pass through to it unchanged.
    EXPECT_EQ(First, std::rand());
    EXPECT_EQ(Second, std::rand());

    Replay({7});
    EXPECT_EQ(FMath::Rand(), 7);
    // A null generator brings the default back: seed 42 yields First again and not the scripted 7.
    FMath::SetRandomGenerator(nullptr);
    FMath::RandInit(42);
    EXPECT_EQ(FMath::Rand(), First);
}

TEST_F(MathRandom, SRandIsASeparateReproducibleSequence)
{
    FMath::SRandInit(99);
    const float A = FMath::SRand();
    const float B = FMath::SRand();
    EXPECT_GE(A, 0.f);
    EXPECT_LT(A, 1.f);
    EXPECT_NE(A, B);
    FMath::SRandInit(99);
    EXPECT_EQ(FMath::SRand(), A);
    EXPECT_EQ(FMath::SRand(), B);
}

TEST(MathRandomStream, FractionsFollowTheSeedRule)
{
    // Values worked out by hand for seed 12345.
    const double Known[] = {0.4760094881057739, 0.6617687940597534, 0.5773462057113647, 0.9585491418838501,
                            0.02644968032836914};
    const uint32 KnownSeeds[] = {2044445496u, 2842275331u, 2479683082u, 4116937597u, 113600588u};
    FRandomStream Stream(12345);
    for (int32 Index = 0; Index < 5; ++Index)
    {
        // The first step is 12345 * 196314165 + 907633515 modulo 2^32 = 2044445496; shifted right
        // by 9 that is 3993057, and over 8388608 it gives 0.476009.
        EXPECT_DOUBLE_EQ(double(Stream.GetFraction()), Known[Index]) << Index;
        EXPECT_EQ(uint32(Stream.GetCurrentSeed()), KnownSeeds[Index]) << Index;
    }

    // And for a range of seeds, including negative ones, against the reference.
    const int32 Seeds[] = {0, 1, -1, 7919, -123456789, 2147483647};
    for (const int32 Seed : Seeds)
    {
        FRandomStream Checked(Seed);
        FReferenceStream Reference{uint32(Seed)};
        for (int32 Draw = 0; Draw < 100; ++Draw)
        {
            const float Fraction = Checked.GetFraction();
            // A numerator of 23 bits is exact in a float, so widening the fraction to double loses
            // nothing.
            EXPECT_DOUBLE_EQ(double(Fraction), Reference.NextFraction()) << Seed << " draw " << Draw;
            EXPECT_GE(Fraction, 0.f);
            EXPECT_LT(Fraction, 1.f);
        }
        EXPECT_EQ(uint32(Checked.GetCurrentSeed()), Reference.Seed);
        EXPECT_EQ(Checked.GetInitialSeed(), Seed);
    }
}

TEST(MathRandomStream, IntegerDrawsTruncateTheFraction)
{
    FRandomStream Stream(777);
    FReferenceStream Reference{777u};
    for (int32 Draw = 0; Draw < 200; ++Draw)
    {
        const int32 Max = Draw % 13;
        // The product is formed in float, since double could truncate to another integer near a
        // whole number. When Max is 0 the range holds one value, yet the reference still advances,
        // so the stream has to draw there as well.
        const int32 Expected = int32(float(Reference.NextFraction()) * float(Max + 1)) - 3;
        EXPECT_EQ(Stream.RandRange(-3, Max - 3), Expected) << Draw;
    }
    for (int32 Draw = 0; Draw < 50; ++Draw)
    {
        EXPECT_EQ(Stream.RandHelper(6), int32(float(Reference.NextFraction()) * 6.f));
    }

    // No draw, and no change of seed, for an empty range.
    const int32 Before = Stream.GetCurrentSeed();
    EXPECT_EQ(Stream.RandHelper(0), 0);
    EXPECT_EQ(Stream.GetCurrentSeed(), Before);

    Reference.Seed = uint32(Stream.GetCurrentSeed());
    EXPECT_FLOAT_EQ(Stream.FRandRange(10.f, 20.f), 10.f + 10.f * float(Reference.NextFraction()));
    // The unsigned result is the whole new seed, so one step of the rule predicts it.
    EXPECT_EQ(Stream.GetUnsignedInt(), Reference.Seed * 196314165u + 907633515u);
}

TEST(MathRandomStream, ResetInitializeAndCopiesReplayTheSequence)
{
    FRandomStream Stream;
    Stream.Initialize(2024);
    EXPECT_EQ(Stream.GetInitialSeed(), 2024);
    EXPECT_EQ(Stream.GetCurrentSeed(), 2024);
    std::vector<float> First;
    for (int32 Draw = 0; Draw < 10; ++Draw)
    {
        First.push_back(Stream.FRand());
    }
    EXPECT_NE(Stream.GetCurrentSeed(), 2024);

    // Taken after ten draws; the loop below replays those ten on the reset original, which brings
    // both streams to the same point.
    const FRandomStream Copy = Stream;
    Stream.Reset();
    EXPECT_EQ(Stream.GetCurrentSeed(), 2024);
    for (int32 Draw = 0; Draw < 10; ++Draw)
    {
        EXPECT_EQ(Stream.FRand(), First[Draw]);
    }
    // A copy carries on from where the original was, and a const stream can be drawn from.
    EXPECT_EQ(Copy.GetFraction(), Stream.GetFraction());

    const FRandomStream A(5);
    const FRandomStream B(5);
    for (int32 Draw = 0; Draw < 20; ++Draw)
    {
        const FVector V = A.VRand();
        // Both calls must use up the same number of draws, or A and B would differ from here on.
        EXPECT_EQ(V, B.GetUnitVector());
        EXPECT_NEAR(V.Size(), 1.0, 1e-9);
        const FVector InCone = A.VRandCone(FVector::UpVector, 0.5f);
        EXPECT_EQ(InCone, B.VRandCone(FVector::UpVector, 0.5f));
        // The cone's axis is +Z, so Z is itself the cosine of the angle from it.
        EXPECT_GE(InCone.Z, std::cos(0.5) - 1e-6);
    }
}

TEST_F(MathRandom, GenerateNewSeedTakesTheProcessGenerator)
{
    Replay({4321});
    FRandomStream Stream(1);
    // Sets the initial seed along with the current one, so a later Reset goes back to 4321, not to
    // 1.
    Stream.GenerateNewSeed();
    EXPECT_EQ(Stream.GetInitialSeed(), 4321);
    EXPECT_EQ(Stream.GetCurrentSeed(), 4321);
}
