// Readable failure output and tolerant comparisons for the math tests.
#pragma once

#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads stay outside MathTest.
// They are inline because several test files include this header.
inline void PrintTo(const FVector& V, std::ostream* OS)
{
    *OS << "(" << V.X << ", " << V.Y << ", " << V.Z << ")";
}

inline void PrintTo(const FVector2D& V, std::ostream* OS)
{
    *OS << "(" << V.X << ", " << V.Y << ")";
}

// The order is that of the constructor arguments, so a printed rotator can be copied into a test
// case.
inline void PrintTo(const FRotator& R, std::ostream* OS)
{
    *OS << "(P=" << R.Pitch << ", Y=" << R.Yaw << ", R=" << R.Roll << ")";
}

inline void PrintTo(const FQuat& Q, std::ostream* OS)
{
    *OS << "(X=" << Q.X << ", Y=" << Q.Y << ", Z=" << Q.Z << ", W=" << Q.W << ")";
}

// The channels are bytes, which a stream would print as characters; the casts make them numbers.
inline void PrintTo(const FColor& C, std::ostream* OS)
{
    *OS << "(R=" << int(C.R) << ", G=" << int(C.G) << ", B=" << int(C.B) << ", A=" << int(C.A) << ")";
}

inline void PrintTo(const FLinearColor& C, std::ostream* OS)
{
    *OS << "(R=" << C.R << ", G=" << C.G << ", B=" << C.B << ", A=" << C.A << ")";
}

namespace MathTest
{
// Returns an AssertionResult and not a bool, so a failing EXPECT_TRUE shows both vectors and the
// tolerance.
inline ::testing::AssertionResult VectorsNear(const FVector& Actual, const FVector& Expected,
                                              double Tolerance = 1e-9)
{
    if (Actual.Equals(Expected, Tolerance))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(Actual) << " is not within " << Tolerance
                                         << " of " << ::testing::PrintToString(Expected);
}

// For tests that expect the same angles back. Different angles can describe one orientation;
// compare those through QuatsNear.
inline ::testing::AssertionResult RotatorsNear(const FRotator& Actual, const FRotator& Expected,
                                               double Tolerance = 1e-9)
{
    if (Actual.Equals(Expected, Tolerance))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(Actual) << " is not within " << Tolerance
                                         << " of " << ::testing::PrintToString(Expected);
}

// The same rotation: Q and -Q both count.
inline ::testing::AssertionResult QuatsNear(const FQuat& Actual, const FQuat& Expected,
                                            double Tolerance = 1e-9)
{
    // Accepting the opposite sign is the work of FQuat::Equals; the == operator tells Q and -Q
    // apart.
    if (Actual.Equals(Expected, Tolerance))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(Actual) << " is not within " << Tolerance
                                         << " of " << ::testing::PrintToString(Expected);
}
} // namespace MathTest
