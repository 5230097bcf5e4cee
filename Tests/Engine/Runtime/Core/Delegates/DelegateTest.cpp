/*
 * Covers the single-cast delegate: how the ways of binding a target lead to the same call, and
 * when a binding stops counting as bound. A delegate holds a target, perhaps extra payload
 * arguments and perhaps a user object, and its handle names that binding. Execute needs a bound
 * target, while ExecuteIfBound reports whether it called one. A weak binding turns unbound by
 * itself when its owner goes, but keeps its handle; Unbind and moving away clear both. Tables of
 * small factories run the same checks over many bind kinds.
 */
#include "Delegates/Delegate.h"

#include "DelegateTestOwner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
// FIntTransform returns a number, so a test can tell which target ran; FIntSink returns nothing
// and is called through ExecuteIfBound.
DECLARE_DELEGATE_RetVal_OneParam(int, FIntTransform, int);
DECLARE_DELEGATE_OneParam(FIntSink, int);

// The macros are type aliases: the expansions are checked here once, at compile time.
DECLARE_DELEGATE_NineParams(FNineSink, int, int, int, int, int, int, int, int, float);
DECLARE_DELEGATE_RetVal_ThreeParams(bool, FThreePredicate, int, float, const std::string&);
DECLARE_MULTICAST_DELEGATE_NineParams(FNineEvent, int, int, int, int, int, int, int, int, float);
static_assert(std::is_same_v<FNineSink, TDelegate<void(int, int, int, int, int, int, int, int, float)>>);
static_assert(std::is_same_v<FThreePredicate, TDelegate<bool(int, float, const std::string&)>>);
static_assert(
    std::is_same_v<FNineEvent, TMulticastDelegate<void(int, int, int, int, int, int, int, int, float)>>);
static_assert(std::is_same_v<FSimpleDelegate, TDelegate<void()>>);

int AddTen(int Value)
{
    return Value + 10;
}
// A payload comes after the call's own arguments: bound with 5 and executed with 1, this gets
// Value 1 and Payload 5 and returns 6.
int AddPayload(int Value, int Payload)
{
    return Value + Payload;
}

// A plain type with no means to track its lifetime: a raw binding depends on the object outliving
// it, and a weak one needs a shared_ptr.
struct FCalculator
{
    int Base = 0;
    int Add(int Value) { return Base + Value; }
    int AddConst(int Value) const { return Base + Value; }
    int AddScaled(int Value, int Scale) { return Base + Value * Scale; }
};

// The base class stores a weak reference to the object once a shared_ptr owns it, which lets a
// binding given a bare pointer notice the owner's end. Instances are therefore made with
// make_shared.
struct FSharedCalculator : std::enable_shared_from_this<FSharedCalculator>
{
    int Base = 0;
    int Add(int Value) { return Base + Value; }
};

TEST(DelegateHandle, DefaultIsInvalidAndGeneratedHandlesAreUnique)
{
    const FDelegateHandle Default;
    const FDelegateHandle First(FDelegateHandle::GenerateNewHandle);
    const FDelegateHandle Second(FDelegateHandle::GenerateNewHandle);

    EXPECT_FALSE(Default.IsValid());
    EXPECT_TRUE(First.IsValid());
    EXPECT_TRUE(Second.IsValid());
    EXPECT_NE(First, Second);
    EXPECT_EQ(First, FDelegateHandle(First));

    // Works on a copy, as First is const; a reset handle must end up equal to a default one.
    FDelegateHandle Reset = First;
    Reset.Reset();
    EXPECT_FALSE(Reset.IsValid());
    EXPECT_EQ(Reset, Default);
}

// Every bind kind, with and without payload, through both Create... and Bind...: the bound
// delegate computes the expected value and reports its user object.
TEST(Delegate, EveryBindKindExecutesItsTarget)
{
    FCalculator Raw{100};
    const FCalculator ConstRaw{200};
    auto Shared = std::make_shared<FCalculator>(FCalculator{300});
    // Lives on the stack with no shared_ptr, yet is bound through CreateUObject and
    // CreateWeakLambda below, so those must not depend on shared ownership.
    FTestWeakOwner Owner(nullptr, 400);
    auto SharedThis = std::make_shared<FSharedCalculator>();
    SharedThis->Base = 500;
    int Captured = 7;

    struct FCase
    {
        const char* Name;
        // Builds the delegate when the case runs, so that each case has a fresh binding, made
        // inside its own trace.
        std::function<FIntTransform()> Make;
        // What Execute(1) returns. For "CreateRaw payload" that is 100 + 1 * 2 = 102: Base, the
        // argument, and the Scale bound with the method.
        int Expected;
        // The address that IsBoundToObject must recognise, or null for static and plain lambda
        // bindings, which have no user object.
        const void* Object;
    };
    const FCase Cases[] = {
        {"CreateStatic", [] { return FIntTransform::CreateStatic(&AddTen); }, 11, nullptr},
        {"CreateStatic payload", [] { return FIntTransform::CreateStatic(&AddPayload, 5); }, 6, nullptr},
        {"CreateLambda", [&] { return FIntTransform::CreateLambda([&](int V) { return V + Captured; }); }, 8,
         nullptr},
        {"CreateLambda payload",
         [] { return FIntTransform::CreateLambda([](int V, int P) { return V * P; }, 3); }, 3, nullptr},
        {"CreateRaw", [&] { return FIntTransform::CreateRaw(&Raw, &FCalculator::Add); }, 101, &Raw},
        {"CreateRaw const", [&] { return FIntTransform::CreateRaw(&ConstRaw, &FCalculator::AddConst); }, 201,
         &ConstRaw},
        {"CreateRaw payload", [&] { return FIntTransform::CreateRaw(&Raw, &FCalculator::AddScaled, 2); }, 102,
         &Raw},
        {"CreateSP", [&] { return FIntTransform::CreateSP(Shared, &FCalculator::Add); }, 301, Shared.get()},
        {"CreateSPLambda", [&] { return FIntTransform::CreateSPLambda(Shared, [](int V) { return -V; }); },
         -1, Shared.get()},
        {"CreateUObject", [&] { return FIntTransform::CreateUObject(&Owner, &FTestWeakOwner::AddBase); }, 401,
         &Owner},
        {"CreateUObject shared_from_this",
         [&] { return FIntTransform::CreateUObject(SharedThis.get(), &FSharedCalculator::Add); }, 501,
         SharedThis.get()},
        {"CreateWeakLambda",
         [&] { return FIntTransform::CreateWeakLambda(&Owner, [](int V) { return V * 9; }); }, 9, &Owner},
        {"BindStatic",
         []
         {
             FIntTransform D;
             D.BindStatic(&AddTen);
             return D;
         },
         11, nullptr},
        {"BindLambda",
         []
         {
             FIntTransform D;
             D.BindLambda([](int V) { return V - 1; });
             return D;
         },
         0, nullptr},
        {"BindRaw",
         [&]
         {
             FIntTransform D;
             D.BindRaw(&Raw, &FCalculator::Add);
             return D;
         },
         101, &Raw},
        {"BindSP",
         [&]
         {
             FIntTransform D;
             D.BindSP(Shared, &FCalculator::Add);
             return D;
         },
         301, Shared.get()},
        {"BindUObject",
         [&]
         {
             FIntTransform D;
             D.BindUObject(&Owner, &FTestWeakOwner::AddBase);
             return D;
         },
         401, &Owner},
        {"BindWeakLambda payload",
         [&]
         {
             FIntTransform D;
             D.BindWeakLambda(
                 &Owner, [](int V, int P) { return V + P; }, 20);
             return D;
         },
         21, &Owner},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const FIntTransform Delegate = Case.Make();
        EXPECT_TRUE(Delegate.IsBound());
        EXPECT_TRUE(Delegate.GetHandle().IsValid());
        EXPECT_EQ(Delegate.Execute(1), Case.Expected);
        // No binding is tied to Captured as its object, though one lambda refers to it: a capture
        // is not a user object.
        EXPECT_FALSE(Delegate.IsBoundToObject(&Captured));
        // With a null Object the answer must be false: a binding without a user object does not
        // match null.
        EXPECT_EQ(Delegate.IsBoundToObject(Case.Object), Case.Object != nullptr);
    }
}

TEST(Delegate, BindingNullTargetLeavesDelegateUnbound)
{
    FCalculator* NullRaw = nullptr;
    FTestWeakOwner* NullOwner = nullptr;
    const std::shared_ptr<FCalculator> NullShared;
    int (*NullFunction)(int) = nullptr;

    struct FCase
    {
        const char* Name;
        std::function<FIntTransform()> Make;
    };
    const FCase Cases[] = {
        {"Static", [&] { return FIntTransform::CreateStatic(NullFunction); }},
        {"Raw", [&] { return FIntTransform::CreateRaw(NullRaw, &FCalculator::Add); }},
        {"SP", [&] { return FIntTransform::CreateSP(NullShared, &FCalculator::Add); }},
        {"SPLambda", [&] { return FIntTransform::CreateSPLambda(NullShared, [](int V) { return V; }); }},
        {"UObject", [&] { return FIntTransform::CreateUObject(NullOwner, &FTestWeakOwner::AddBase); }},
        {"WeakLambda", [&] { return FIntTransform::CreateWeakLambda(NullOwner, [](int V) { return V; }); }},
    };
    // Creating from a null target is allowed: the result has neither a target nor a valid handle,
    // so a caller can test the outcome with IsBound.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const FIntTransform Delegate = Case.Make();
        EXPECT_FALSE(Delegate.IsBound());
        EXPECT_FALSE(Delegate.GetHandle().IsValid());
    }
}

// A weak binding must neither keep its owner alive nor call it once it is gone.
TEST(Delegate, WeakOwnerGoneMakesDelegateUnbound)
{
    struct FCase
    {
        const char* Name;
        // Binds Delegate weakly to a fresh owner and returns the function that destroys it.
        std::function<std::function<void()>(FIntSink& Delegate, int& Calls)> BindAndGetKiller;
    };
    const FCase Cases[] = {
        {"WeakLambda",
         [](FIntSink& Delegate, int& Calls)
         {
             auto Owner = std::make_shared<FTestWeakOwner>();
             Delegate.BindWeakLambda(Owner.get(), [&Calls](int) { ++Calls; });
             // The returned function keeps the last strong reference once this lambda ends, so the
             // owner lives until Kill runs; mutable is needed to reset the captured copy.
             return std::function<void()>([Owner]() mutable { Owner.reset(); });
         }},
        {"SP",
         [](FIntSink& Delegate, int& Calls)
         {
             auto Owner = std::make_shared<int>(0);
             Delegate.BindSPLambda(Owner, [&Calls](int) { ++Calls; });
             return std::function<void()>([Owner]() mutable { Owner.reset(); });
         }},
        {"SharedFromThis",
         [](FIntSink& Delegate, int& Calls)
         {
             auto Owner = std::make_shared<FSharedCalculator>();
             // The binding gets a bare pointer, so it can notice the owner's end just through the
             // weak reference of enable_shared_from_this.
             Delegate.BindWeakLambda(Owner.get(), [&Calls](int) { ++Calls; });
             return std::function<void()>([Owner]() mutable { Owner.reset(); });
         }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FIntSink Delegate;
        int Calls = 0;
        const std::function<void()> Kill = Case.BindAndGetKiller(Delegate, Calls);
        // Called once while the owner is alive, so that the later refusal is shown to come from
        // its death and not from a failed bind.
        EXPECT_TRUE(Delegate.ExecuteIfBound(1));
        EXPECT_EQ(Calls, 1);

        Kill();
        EXPECT_FALSE(Delegate.IsBound());
        EXPECT_FALSE(Delegate.ExecuteIfBound(2));
        EXPECT_EQ(Calls, 1);
        EXPECT_TRUE(Delegate.GetHandle().IsValid()) << "the handle still names the (dead) binding";
    }
}

TEST(Delegate, MethodBindingsOfDeadOwnersAreNotCalled)
{
    std::vector<std::string> Log;
    auto Owner = std::make_unique<FTestWeakOwner>(&Log);
    // Kept aside because Owner.get() is null after the reset. A dead binding must not match this
    // address, which the allocator may give to a new object.
    const void* OwnerAddress = Owner.get();
    FIntSink ByObject = FIntSink::CreateUObject(Owner.get(), &FTestWeakOwner::HandleEvent);
    auto Shared = std::make_shared<FCalculator>();
    FIntTransform BySharedPtr = FIntTransform::CreateSP(Shared, &FCalculator::Add);
    EXPECT_EQ(Shared.use_count(), 1) << "BindSP must not hold a strong reference";

    Owner.reset();
    Shared.reset();

    EXPECT_FALSE(ByObject.IsBound());
    EXPECT_FALSE(ByObject.IsBoundToObject(OwnerAddress));
    EXPECT_FALSE(ByObject.ExecuteIfBound(3));
    EXPECT_FALSE(BySharedPtr.IsBound());
    EXPECT_TRUE(Log.empty());
}

TEST(Delegate, ExecuteIfBoundReportsWhetherItCalled)
{
    FIntSink Delegate;
    int Received = 0;
    EXPECT_FALSE(Delegate.IsBound());
    EXPECT_FALSE(Delegate.ExecuteIfBound(5));

    Delegate.BindLambda([&Received](int Value) { Received = Value; });
    EXPECT_TRUE(Delegate.ExecuteIfBound(5));
    EXPECT_EQ(Received, 5);

    // Unlike the death of an owner, an explicit Unbind also clears the handle.
    Delegate.Unbind();
    EXPECT_FALSE(Delegate.IsBound());
    EXPECT_FALSE(Delegate.GetHandle().IsValid());
    EXPECT_FALSE(Delegate.ExecuteIfBound(6));
    EXPECT_EQ(Received, 5);
}

TEST(DelegateDeathTest, ExecuteOnUnboundDelegateFailsCheck)
{
    const FIntTransform Delegate;
    // EXPECT_DEATH runs the call in a child process and matches the text against its stderr, so
    // the failed check does not end the test run.
    EXPECT_DEATH(Delegate.Execute(1), "Assertion failed");
}

TEST(Delegate, ReturnValueAndReferenceParameters)
{
    DECLARE_DELEGATE_RetVal_TwoParams(std::string, FJoin, const std::string&, int&);
    FJoin Join = FJoin::CreateLambda(
        [](const std::string& Text, int& Counter)
        {
            // Counter is the caller's variable, passed through by reference: it goes from 0 to 1
            // and then to 2, which the joined texts show.
            ++Counter;
            return Text + "#" + std::to_string(Counter);
        });

    int Counter = 0;
    EXPECT_EQ(Join.Execute("a", Counter), "a#1");
    EXPECT_EQ(Join.Execute("b", Counter), "b#2");
    EXPECT_EQ(Counter, 2);
}

TEST(Delegate, RebindReplacesTargetAndGivesNewHandle)
{
    FIntTransform Delegate = FIntTransform::CreateStatic(&AddTen);
    const FDelegateHandle First = Delegate.GetHandle();

    Delegate.BindLambda([](int Value) { return Value * 2; });

    // A new binding gets its own handle, so one saved earlier cannot be mistaken for it.
    EXPECT_NE(Delegate.GetHandle(), First);
    EXPECT_EQ(Delegate.Execute(4), 8);
}

TEST(Delegate, CopyKeepsBindingAndHandleAndIsIndependent)
{
    auto Calls = std::make_shared<int>(0);
    FIntSink Original = FIntSink::CreateLambda([Calls](int) { ++*Calls; });

    FIntSink Copy = Original;
    EXPECT_EQ(Copy.GetHandle(), Original.GetHandle());
    Copy.ExecuteIfBound(0);
    // Original and Copy have equal handles but separate bindings: clearing one leaves the other
    // callable.
    Original.Unbind();
    EXPECT_TRUE(Copy.ExecuteIfBound(0));
    EXPECT_EQ(*Calls, 2);

    FIntSink Moved = std::move(Copy);
    EXPECT_FALSE(Copy.IsBound()); // NOLINT(bugprone-use-after-move): moved-from state is defined
    EXPECT_FALSE(Copy.GetHandle().IsValid());
    EXPECT_TRUE(Moved.ExecuteIfBound(0));
    EXPECT_EQ(*Calls, 3);

    Moved.Unbind();
    // The count falls to 1 only when Original, Copy and Moved have all let go of their lambda,
    // leaving the local Calls.
    EXPECT_EQ(Calls.use_count(), 1) << "unbinding releases the lambda's captures";
}

TEST(Delegate, PayloadIsStoredAtBindTime)
{
    std::string Label = "first";
    std::vector<std::string> Received;
    const FSimpleDelegate Bound = FSimpleDelegate::CreateLambda(
        [&Received](const std::string& Stored) { Received.push_back(Stored); }, Label);
    // Changed after binding: the delegate has its own copy of the payload, so the call still
    // passes "first".
    Label = "changed";
    Bound.ExecuteIfBound();
    EXPECT_EQ(Received, std::vector<std::string>{"first"});
}
} // namespace
