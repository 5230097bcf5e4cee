/*
 * These tests check that the comparison helpers give the same answer for each operand type and
 * that the debug arrow ends where its direction and length say. One table is run through the
 * integer, long, float and double versions, so a difference between them shows up as a failure.
 */
#include "Feature/Library/GameLibraryLogic.h"
#include "Feature/Library/GameLibraryDebug.h"

#include <gtest/gtest.h>

TEST(GameLibraryLogic, ComparesEveryOperandTypeAlike)
{
    using E = ECompositeOperation;
    struct Case
    {
        E Operation;
        int32 A, B;
        bool Expected;
    };
    // The operation values 6 and 255 match none of the six comparisons and must give false, even
    // where the operands are equal or the first is larger.
    const Case Cases[] = {
        {E::GreaterEqual, 3, 3, true},    {E::Greater, 3, 3, false},
        {E::LessEqual, 2, 3, true},       {E::Less, 3, 2, false},
        {E::Equal, 4, 4, true},           {E::NotEqual, 4, 4, false},
        {E::Greater, 5, 2, true},         {E::Less, 2, 5, true},
        {static_cast<E>(6), 1, 1, false}, {static_cast<E>(255), 2, 1, false},
    };
    for (const Case& Each : Cases)
    {
        const int Op = static_cast<int>(Each.Operation);
        EXPECT_EQ(UGameLibraryLogic::CompositeOperationCheckInteger(Each.Operation, Each.A, Each.B),
                  Each.Expected)
            << Op;
        EXPECT_EQ(UGameLibraryLogic::CompositeOperationCheckLong(Each.Operation, Each.A, Each.B),
                  Each.Expected)
            << Op;
        EXPECT_EQ(
            UGameLibraryLogic::CompositeOperationCheckFloat(Each.Operation, float(Each.A), float(Each.B)),
            Each.Expected)
            << Op;
        EXPECT_EQ(UGameLibraryLogic::CompositeOperationCheckDouble(Each.Operation, Each.A, Each.B),
                  Each.Expected)
            << Op;
    }
}

TEST(GameLibraryLogic, LongComparesAllSixtyFourBits)
{
    // The low 32 bits of this value are zero. Cut to 32 bits it would equal 0 and not exceed 1,
    // which would turn both results round.
    const int64 TwoToThe32 = int64(1) << 32;
    EXPECT_TRUE(UGameLibraryLogic::CompositeOperationCheckLong(ECompositeOperation::Greater, TwoToThe32, 1));
    EXPECT_FALSE(UGameLibraryLogic::CompositeOperationCheckLong(ECompositeOperation::Equal, TwoToThe32, 0));
}

TEST(GameLibraryDebug, ArrowEndsAlongTheSafeNormal)
{
    const FVector Location(1.0, 2.0, 3.0);
    // The direction has length 10 but is normalised first, so the arrow ends 5 units along Y: 2 +
    // 5 = 7. A zero direction has no normal and leaves the end at the start.
    EXPECT_TRUE(UGameLibraryDebug::GetArrowEndPoint(Location, FVector(0.0, 10.0, 0.0), 5.f)
                    .Equals(FVector(1.0, 7.0, 3.0), 1e-9));
    EXPECT_TRUE(UGameLibraryDebug::GetArrowEndPoint(Location, FVector::ZeroVector, 5.f).Equals(Location));
}
