/*
 * Tests shared ownership by counting live objects: FCounted raises a counter owned by the test
 * when built and lowers it when destroyed, so the tests can see exactly when an object dies.
 * Shared pointers, references and weak pointers are then created, converted and dropped around
 * that counter.
 */
#include "Templates/SharedPointer.h"

#include <gtest/gtest.h>

namespace
{
struct FCounted : TSharedFromThis<FCounted>
{
    explicit FCounted(int32& InLiveCount, int32 InValue = 0) : LiveCount(InLiveCount), Value(InValue)
    {
        ++LiveCount;
    }
    // Virtual so that an FDerived can be destroyed through a base pointer.
    virtual ~FCounted() { --LiveCount; }

    // Refers to the test's local variable, which must be declared before the pointers so that it
    // outlives the objects that write to it on destruction.
    int32& LiveCount;
    int32 Value;
};

struct FDerived : FCounted
{
    using FCounted::FCounted;
    int32 Extra = 7;
};
} // namespace

TEST(SharedPointer, ObjectLivesWhileAnyOwnerDoes)
{
    int32 LiveCount = 0;
    TSharedPtr<FCounted> Pointer = MakeShared<FCounted>(LiveCount, 4);
    EXPECT_EQ(LiveCount, 1);
    // The reference is a second owner, so the Reset below empties Pointer but leaves the object
    // alive.
    TSharedRef<FCounted> Reference = Pointer.ToSharedRef();
    EXPECT_EQ(Pointer.GetSharedReferenceCount(), 2);
    Pointer.Reset();
    EXPECT_FALSE(Pointer.IsValid());
    EXPECT_EQ(LiveCount, 1);
    EXPECT_EQ(Reference->Value, 4);
    EXPECT_TRUE(Reference.IsUnique());
}

TEST(SharedPointer, WeakPointersPinUntilTheObjectIsGone)
{
    int32 LiveCount = 0;
    TWeakPtr<FCounted> Weak;
    {
        TSharedRef<FCounted> Owner = MakeShared<FCounted>(LiveCount, 3);
        Weak = Owner;
        // The pointer returned by Pin owns the object only until the statement ends; if it were
        // kept, the object would survive the scope and the count would stay at 1.
        ASSERT_TRUE(Weak.Pin().IsValid());
        EXPECT_EQ(Weak.Pin()->Value, 3);
        EXPECT_TRUE(Weak.HasSameObject(&Owner.Get()));
    }
    EXPECT_EQ(LiveCount, 0);
    EXPECT_FALSE(Weak.IsValid());
    EXPECT_FALSE(Weak.Pin().IsValid());
    EXPECT_EQ(Weak.Pin().Get(), nullptr);
}

TEST(SharedPointer, SharedFromThisHandsOutMoreOwners)
{
    int32 LiveCount = 0;
    TSharedRef<FCounted> Owner = MakeShared<FCounted>(LiveCount);
    EXPECT_TRUE(Owner->DoesSharedInstanceExist());
    TSharedRef<FCounted> Again = Owner->AsShared();
    // Both refer to one object and share one count, which is why the next line sees 2.
    EXPECT_TRUE(Again == Owner);
    EXPECT_EQ(Owner.GetSharedReferenceCount(), 2);
    EXPECT_TRUE(Owner->AsWeak().IsValid());
}

TEST(SharedPointer, RawPointersAndCasts)
{
    int32 LiveCount = 0;
    TSharedPtr<FCounted> Base = MakeShareable(new FDerived(LiveCount, 1));
    // The cast result joins the existing owners, so the object lives on until both Base and
    // Derived have been reset.
    TSharedPtr<FDerived> Derived = StaticCastSharedPtr<FDerived>(Base);
    EXPECT_EQ(Derived->Extra, 7);
    EXPECT_TRUE(Derived == Base);
    TSharedPtr<FCounted> Explicit(new FCounted(LiveCount));
    // One FDerived, counted once by its base constructor, plus one FCounted.
    EXPECT_EQ(LiveCount, 2);
    Base.Reset();
    Derived.Reset();
    Explicit = nullptr;
    EXPECT_EQ(LiveCount, 0);
    EXPECT_TRUE(Explicit == nullptr);
}

TEST(SharedPointer, HashesByObjectAddress)
{
    int32 LiveCount = 0;
    TSharedRef<FCounted> Owner = MakeShared<FCounted>(LiveCount);
    TSharedPtr<FCounted> Copy = Owner;
    EXPECT_EQ(GetTypeHash(Owner), GetTypeHash(Copy));
    EXPECT_EQ(GetTypeHash(Copy), PointerHash(&Owner.Get()));
}

TEST(SharedPointerDeathTest, NullToSharedRefIsFatal)
{
    TSharedPtr<int32> Null;
    // The call runs in a child process, and the text must match what that process prints as it
    // dies.
    EXPECT_DEATH(Null.ToSharedRef(), "InPointer != nullptr");
}
