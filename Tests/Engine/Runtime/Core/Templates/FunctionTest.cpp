/*
 * Exercises the callable wrappers and TUniquePtr: calling through a non-owning reference, emptying
 * and refilling an owning wrapper, and moving ownership of a callable or a heap value. Each test
 * builds its own objects and shares no state with the others.
 */
#include "Templates/Function.h"
#include "Templates/UniquePtr.h"
#include "Templates/UnrealTemplate.h"

#include <gtest/gtest.h>

namespace
{
int32 Apply(TFunctionRef<int32(int32)> Function, int32 Value)
{
    return Function(Value);
}

int32 Twice(int32 Value)
{
    return Value * 2;
}
} // namespace

TEST(Function, FunctionRefCallsWithoutOwning)
{
    int32 Calls = 0;
    auto Counter = [&Calls](int32 Value)
    {
        ++Calls;
        return Value + 1;
    };
    EXPECT_EQ(Apply(Counter, 1), 2);
    EXPECT_EQ(Apply(Counter, 5), 6);
    EXPECT_EQ(Calls, 2);
    // A plain function goes into an owning wrapper, and the reference then refers to that wrapper,
    // which has to live through the call.
    TFunction<int32(int32)> Owned = Twice;
    EXPECT_EQ(Apply(Owned, 4), 8);
}

TEST(Function, FunctionIsSetAndReset)
{
    TFunction<int32()> Function;
    EXPECT_FALSE(Function.IsSet());
    Function = [] { return 3; };
    EXPECT_TRUE(Function.IsSet());
    EXPECT_EQ(Function(), 3);
    Function.Reset();
    EXPECT_FALSE(Function);
}

TEST(Function, UniqueFunctionHoldsMoveOnlyCallables)
{
    // The captured unique pointer makes the lambda impossible to copy, so the wrapper may only
    // ever move it.
    TUniqueFunction<int32(int32)> Function = [Owned = MakeUnique<int32>(10)](int32 Add)
    { return *Owned + Add; };
    EXPECT_EQ(Function(5), 15);
    TUniqueFunction<int32(int32)> Moved = MoveTemp(Function);
    EXPECT_TRUE(Moved.IsSet());
    EXPECT_EQ(Moved(1), 11);
}

TEST(UniquePtr, OwnsAndReleases)
{
    TUniquePtr<int32> Owner = MakeUnique<int32>(4);
    EXPECT_TRUE(Owner.IsValid());
    EXPECT_EQ(*Owner.Get(), 4);
    // Release gives the pointer up without deleting it, so the Reset below must take it back or
    // the integer would leak.
    int32* Raw = Owner.Release();
    EXPECT_FALSE(Owner.IsValid());
    Owner.Reset(Raw);
    EXPECT_EQ(*Owner, 4);
    Owner.Reset();
    EXPECT_EQ(Owner.Get(), nullptr);

    TUniquePtr<int32[]> Values = MakeUnique<int32[]>(3);
    // The array form zeroes its elements.
    EXPECT_EQ(Values[2], 0);
}
