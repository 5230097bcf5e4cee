/*
 * Checks a multicast event that carries one int: the order in which its bindings run, what adding
 * and removing return, and what a broadcast does when handlers edit the list under it. Logging
 * handlers append text to one vector per test, and comparing that vector with an exact list
 * catches a missing, extra or reordered call. Lambdas, raw pointers, shared pointers and weakly
 * held owners go through the same event, so their lifetime rules can be compared side by side. The
 * last test counts heap allocations and sums values, because writing log text could itself
 * allocate.
 */
#include "Delegates/Delegate.h"

#include "../AllocationCounter.h"
#include "DelegateTestOwner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
DECLARE_MULTICAST_DELEGATE_OneParam(FOnValue, int);

using FLog = std::vector<std::string>;

// The broadcast supplies Value, while Log is a payload stored when the function is bound, as in
// AddStatic(&LogStatic, &Log). The pointed-to log therefore has to outlive the binding's last
// call.
void LogStatic(int Value, FLog* Log)
{
    Log->push_back("Static " + std::to_string(Value));
}

// Name goes into each entry so that several recorders can share one log and still be told apart.
// Raw bindings keep a plain pointer to the recorder, so it must stay alive and in place while the
// event can call it.
struct FRecorder
{
    FLog* Log;
    std::string Name;
    void HandleEvent(int Value) { Log->push_back(Name + ".HandleEvent " + std::to_string(Value)); }
    void HandleOther(int Value) { Log->push_back(Name + ".HandleOther " + std::to_string(Value)); }
};

// Target for shared-pointer bindings. The handlers are inherited, so &FSharedRecorder::HandleEvent
// has the type of a pointer to a member of FRecorder, and AddSP has to accept that together with a
// pointer to the derived type. make_shared leaves Log null, so it must be set before a broadcast.
struct FSharedRecorder : FRecorder
{
};

// An event with named logging bindings, for the order and re-entrancy cases.
class FEventFixture
{
public:
    // Handlers added by AddLogger capture the address of this fixture, so a fixture has to stay
    // where it was built for as long as they can be called.
    FOnValue Event;
    FLog Log;

    // Adds a binding that logs "<Name><Value>" and then, when the value is ActOnValue, runs Action.
    FDelegateHandle AddLogger(const std::string& Name, int ActOnValue = 0, std::function<void()> Action = {})
    {
        return Event.AddLambda(
            [this, Name, ActOnValue, Action](int Value)
            {
                Log.push_back(Name + std::to_string(Value));
                // The entry is logged before the action, so what a nested broadcast logs comes
                // after it. Matching on the value keeps recursion finite: an action set for 1 that
                // broadcasts 2 is not triggered again by the inner call.
                if (Action && Value == ActOnValue)
                {
                    Action();
                }
                // Reading the captures after the action makes a binding that was freed by its
                // own handler show up under the address sanitizer.
                if (Name.empty())
                {
                    Log.push_back("unnamed");
                }
            });
    }
};

TEST(MulticastDelegate, BroadcastCallsEveryKindInBindOrder)
{
    FLog Log;
    FRecorder Raw{&Log, "Raw"};
    auto Shared = std::make_shared<FSharedRecorder>();
    Shared->Log = &Log;
    Shared->Name = "SP";
    FTestWeakOwner Owner(&Log);
    FOnValue Event;

    // Elements of a braced list are evaluated left to right, so the seven bindings are made in the
    // order written, and the expected log repeats that order.
    const FDelegateHandle Handles[] = {
        Event.AddLambda([&Log](int Value) { Log.push_back("Lambda " + std::to_string(Value)); }),
        Event.AddRaw(&Raw, &FRecorder::HandleEvent),
        Event.AddStatic(&LogStatic, &Log),
        Event.AddSP(Shared, &FSharedRecorder::HandleEvent),
        Event.AddUObject(&Owner, &FTestWeakOwner::HandleEvent),
        Event.AddWeakLambda(&Owner,
                            [&Log](int Value) { Log.push_back("WeakLambda " + std::to_string(Value)); }),
        Event.Add(FOnValue::FDelegate::CreateRaw(&Raw, &FRecorder::HandleOther)),
    };
    for (const FDelegateHandle& Handle : Handles)
    {
        EXPECT_TRUE(Handle.IsValid());
    }
    EXPECT_TRUE(Event.IsBound());

    Event.Broadcast(7);

    const FLog Expected = {"Lambda 7",         "Raw.HandleEvent 7",   "Static 7",
                           "SP.HandleEvent 7", "Owner.HandleEvent 7", "WeakLambda 7",
                           "Raw.HandleOther 7"};
    EXPECT_EQ(Log, Expected);
}

TEST(MulticastDelegate, AddingUnboundDelegateAddsNothing)
{
    FOnValue Event;
    FRecorder* NullRecorder = nullptr;

    // A default-built delegate and a raw binding to a null object both count as unbound. The
    // invalid handle tells the caller that nothing was stored.
    EXPECT_FALSE(Event.Add(FOnValue::FDelegate()).IsValid());
    EXPECT_FALSE(Event.AddRaw(NullRecorder, &FRecorder::HandleEvent).IsValid());
    EXPECT_FALSE(Event.IsBound());
}

TEST(MulticastDelegate, RemoveByHandle)
{
    FEventFixture F;
    F.AddLogger("A");
    const FDelegateHandle B = F.AddLogger("B");
    F.AddLogger("C");

    EXPECT_TRUE(F.Event.Remove(B));
    EXPECT_FALSE(F.Event.Remove(B)) << "a handle removes once";
    // Neither handle here names a binding of this event: one is default-built, the other newly
    // generated. Both removals must fail and leave A and C in place.
    EXPECT_FALSE(F.Event.Remove(FDelegateHandle()));
    EXPECT_FALSE(F.Event.Remove(FDelegateHandle(FDelegateHandle::GenerateNewHandle)));

    F.Event.Broadcast(1);
    EXPECT_EQ(F.Log, (FLog{"A1", "C1"}));
}

TEST(MulticastDelegate, RemoveAllRemovesEveryBindingOfThatObject)
{
    FLog Log;
    FRecorder Target{&Log, "Target"};
    FRecorder Other{&Log, "Other"};
    FTestWeakOwner Owner(&Log);
    FOnValue Event;
    Event.AddRaw(&Target, &FRecorder::HandleEvent);
    Event.AddRaw(&Other, &FRecorder::HandleEvent);
    Event.AddRaw(&Target, &FRecorder::HandleOther);
    Event.AddWeakLambda(&Owner, [&Log](int) { Log.push_back("OwnerLambda"); });
    Event.AddLambda([&Log](int) { Log.push_back("Lambda"); });
    Event.AddUObject(&Owner, &FTestWeakOwner::HandleEvent);

    // The result is the number of bindings removed. Target was bound with two methods; Owner was
    // bound by one method and one weak lambda, so a weak lambda is matched through its owner.
    EXPECT_EQ(Event.RemoveAll(&Target), 2);
    EXPECT_EQ(Event.RemoveAll(&Owner), 2);
    EXPECT_EQ(Event.RemoveAll(nullptr), 0) << "lambdas have no object to match";
    EXPECT_FALSE(Event.IsBoundToObject(&Target));
    EXPECT_FALSE(Event.IsBoundToObject(&Owner));
    EXPECT_TRUE(Event.IsBoundToObject(&Other));

    // Of six bindings, four are gone. The two left must still run in their original order.
    Event.Broadcast(2);
    EXPECT_EQ(Log, (FLog{"Other.HandleEvent 2", "Lambda"}));
}

TEST(MulticastDelegate, AddUniqueAddsOnlyNewObjectMethodPairs)
{
    FLog Log;
    FRecorder First{&Log, "First"};
    FRecorder Second{&Log, "Second"};
    FTestWeakOwner Owner(&Log);
    auto Shared = std::make_shared<FSharedRecorder>();
    Shared->Log = &Log;
    Shared->Name = "SP";
    FOnValue Event;

    // The first call creates the binding, and the next two find the same object and method and
    // return its handle. The last of them shows that a delegate built separately is compared in
    // the same way.
    const FDelegateHandle Original = Event.AddUniqueRaw(&First, &FRecorder::HandleEvent);
    EXPECT_EQ(Event.AddUniqueRaw(&First, &FRecorder::HandleEvent), Original);
    EXPECT_EQ(Event.AddUnique(FOnValue::FDelegate::CreateRaw(&First, &FRecorder::HandleEvent)), Original);
    EXPECT_NE(Event.AddUniqueRaw(&First, &FRecorder::HandleOther), Original) << "other method";
    EXPECT_NE(Event.AddUniqueRaw(&Second, &FRecorder::HandleEvent), Original) << "other object";

    const FDelegateHandle OwnerHandle = Event.AddUniqueUObject(&Owner, &FTestWeakOwner::HandleEvent);
    EXPECT_EQ(Event.AddUniqueUObject(&Owner, &FTestWeakOwner::HandleEvent), OwnerHandle);
    const FDelegateHandle SharedHandle = Event.AddUniqueSP(Shared, &FSharedRecorder::HandleEvent);
    EXPECT_EQ(Event.AddUniqueSP(Shared, &FSharedRecorder::HandleEvent), SharedHandle);

    // A plain Add does not look for duplicates.
    EXPECT_NE(Event.AddRaw(&Second, &FRecorder::HandleEvent), Original);

    // Second appears twice: once from AddUniqueRaw and once, at the end, from the plain AddRaw.
    // The repeated unique adds left no extra calls.
    Event.Broadcast(1);
    const FLog Expected = {"First.HandleEvent 1", "First.HandleOther 1", "Second.HandleEvent 1",
                           "Owner.HandleEvent 1", "SP.HandleEvent 1",    "Second.HandleEvent 1"};
    EXPECT_EQ(Log, Expected);

    // With the pair gone, adding it makes a new binding with a new handle, so the old handle
    // cannot refer to it.
    EXPECT_TRUE(Event.Remove(Original));
    EXPECT_NE(Event.AddUniqueRaw(&First, &FRecorder::HandleEvent), Original)
        << "removed pair can be added again";
}

TEST(MulticastDelegate, AddUniqueComparesStaticFunctionsButNeverLambdas)
{
    FLog Log;
    FOnValue Event;
    // Both delegates below are built from this same lambda, and they are still treated as
    // different bindings.
    const auto Lambda = [&Log](int) { Log.push_back("Lambda"); };

    // The function and the payload are the same in both calls, so the second returns the existing
    // handle and the log shows one "Static 0".
    const FDelegateHandle Static = Event.AddUnique(FOnValue::FDelegate::CreateStatic(&LogStatic, &Log));
    EXPECT_EQ(Event.AddUnique(FOnValue::FDelegate::CreateStatic(&LogStatic, &Log)), Static);
    const FDelegateHandle FirstLambda = Event.AddUnique(FOnValue::FDelegate::CreateLambda(Lambda));
    EXPECT_NE(Event.AddUnique(FOnValue::FDelegate::CreateLambda(Lambda)), FirstLambda);

    Event.Broadcast(0);
    EXPECT_EQ(Log, (FLog{"Static 0", "Lambda", "Lambda"}));
}

// Handlers that change the invocation list while it is being broadcast. Handlers act only during
// the first broadcast (value 1, or 2 when nested); the second broadcast (value 3) shows the list
// that the first one left behind.
TEST(MulticastDelegate, BroadcastIsSafeWhenHandlersChangeTheList)
{
    // Setup fills a fresh fixture, and the two logs are what broadcasts 1 and 3 must write. An
    // empty ExpectedSecond also means that the event must end up unbound.
    struct FCase
    {
        const char* Name;
        std::function<void(FEventFixture& F)> Setup;
        FLog ExpectedFirst;
        FLog ExpectedSecond;
    };
    const FCase Cases[] = {
        {"handler removes itself",
         [](FEventFixture& F)
         {
             // The handle is known only after AddLogger returns, yet the handler needs it. A
             // shared cell, filled in afterwards, solves this; it is captured by value because
             // Setup has returned by the time the broadcast runs.
             auto A = std::make_shared<FDelegateHandle>();
             *A = F.AddLogger("A", 1, [&F, A] { F.Event.Remove(*A); });
             F.AddLogger("B");
         },
         {"A1", "B1"},
         {"B3"}},
        {"handler removes a later binding",
         [](FEventFixture& F)
         {
             // The cell is still empty when A's handler is built and receives C's handle before
             // the broadcast. C is removed ahead of its turn, so "C1" must not appear.
             auto C = std::make_shared<FDelegateHandle>();
             F.AddLogger("A", 1, [&F, C] { F.Event.Remove(*C); });
             F.AddLogger("B");
             *C = F.AddLogger("C");
         },
         {"A1", "B1"},
         {"A3", "B3"}},
        {"handler removes an earlier binding",
         [](FEventFixture& F)
         {
             // A has already run when B removes it, so "A1" stays in the first log. The removal
             // must not shift the walk past C.
             const FDelegateHandle A = F.AddLogger("A");
             F.AddLogger("B", 1, [&F, A] { F.Event.Remove(A); });
             F.AddLogger("C");
         },
         {"A1", "B1", "C1"},
         {"B3", "C3"}},
        {"handler adds a binding",
         [](FEventFixture& F)
         {
             // A binding added during a broadcast waits for the next one. Value 3 does not trigger
             // A's action again, so D is added once.
             F.AddLogger("A", 1, [&F] { F.AddLogger("D"); });
             F.AddLogger("B");
         },
         {"A1", "B1"},
         {"A3", "B3", "D3"}},
        {"handler adds and removes a binding",
         [](FEventFixture& F)
         {
             // D is removed before a broadcast could reach it, so it shows up in neither log.
             F.AddLogger("A", 1, [&F] { F.Event.Remove(F.AddLogger("D")); });
             F.AddLogger("B");
         },
         {"A1", "B1"},
         {"A3", "B3"}},
        {"handler clears all",
         [](FEventFixture& F)
         {
             // Clearing takes effect at once: B is still waiting for its turn and is not called.
             F.AddLogger("A", 1, [&F] { F.Event.Clear(); });
             F.AddLogger("B");
         },
         {"A1"},
         {}},
        {"handler clears all and adds a binding",
         [](FEventFixture& F)
         {
             F.AddLogger("A");
             F.AddLogger("B", 1,
                         [&F]
                         {
                             // C is dropped before its turn, and D, although added after the
                             // clear, is not called by the running broadcast. The next one finds D
                             // alone.
                             F.Event.Clear();
                             F.AddLogger("D");
                         });
             F.AddLogger("C");
         },
         {"A1", "B1"},
         {"D3"}},
        {"handler broadcasts recursively",
         [](FEventFixture& F)
         {
             // The inner broadcast runs to its end inside A's handler, which puts A2 and B2
             // between A1 and B1.
             F.AddLogger("A", 1, [&F] { F.Event.Broadcast(2); });
             F.AddLogger("B");
         },
         {"A1", "A2", "B2", "B1"},
         {"A3", "B3"}},
        {"nested broadcast calls a binding added before it, the outer one does not",
         [](FEventFixture& F)
         {
             F.AddLogger("A", 1,
                         [&F]
                         {
                             // D exists before the inner broadcast starts but not when the outer
                             // one did, hence "D2" without "D1".
                             F.AddLogger("D");
                             F.Event.Broadcast(2);
                         });
             F.AddLogger("B");
         },
         {"A1", "A2", "B2", "D2", "B1"},
         {"A3", "B3", "D3"}},
        {"nested broadcast removes a binding the outer one has yet to call",
         [](FEventFixture& F)
         {
             // B acts on 2, so C is removed inside the inner broadcast. Neither the inner nor the
             // outer walk may call it afterwards.
             auto C = std::make_shared<FDelegateHandle>();
             F.AddLogger("A", 1, [&F] { F.Event.Broadcast(2); });
             F.AddLogger("B", 2, [&F, C] { F.Event.Remove(*C); });
             *C = F.AddLogger("C");
         },
         {"A1", "A2", "B2", "B1"},
         {"A3", "B3"}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FEventFixture F;
        Case.Setup(F);

        F.Event.Broadcast(1);
        EXPECT_EQ(F.Log, Case.ExpectedFirst);

        F.Log.clear();
        F.Event.Broadcast(3);
        EXPECT_EQ(F.Log, Case.ExpectedSecond);
        EXPECT_EQ(F.Event.IsBound(), !Case.ExpectedSecond.empty());
    }
}

TEST(MulticastDelegate, BindingsOfGoneOwnersAreSkippedAndDropped)
{
    FEventFixture F;
    auto Owner = std::make_unique<FTestWeakOwner>(&F.Log);
    auto Shared = std::make_shared<FSharedRecorder>();
    Shared->Log = &F.Log;
    Shared->Name = "SP";
    const FDelegateHandle ByObject = F.Event.AddUObject(Owner.get(), &FTestWeakOwner::HandleEvent);
    const FDelegateHandle BySharedPtr = F.Event.AddSP(Shared, &FSharedRecorder::HandleEvent);
    F.Event.AddWeakLambda(Owner.get(), [&F](int) { F.Log.push_back("WeakLambda"); });
    EXPECT_EQ(Shared.use_count(), 1) << "AddSP must not hold a strong reference";

    // Both owners die while their bindings are still in the list, so IsBound has to look at
    // whether owners are alive and not just at the list's length.
    Owner.reset();
    Shared.reset();
    EXPECT_FALSE(F.Event.IsBound()) << "only dead bindings remain";

    F.AddLogger("A");
    F.Event.Broadcast(1);
    EXPECT_EQ(F.Log, (FLog{"A1"}));
    EXPECT_FALSE(F.Event.Remove(ByObject)) << "dropped by the broadcast";
    EXPECT_FALSE(F.Event.Remove(BySharedPtr));
}

TEST(MulticastDelegate, OwnerDestroyedByEarlierHandlerIsSkippedInSameBroadcast)
{
    FEventFixture F;
    auto Owner = std::make_unique<FTestWeakOwner>(&F.Log);
    // Owner dies after the broadcast has begun but before its own turn. Liveness therefore has to
    // be checked just before the call, not once at the start.
    F.AddLogger("A", 1, [&Owner] { Owner.reset(); });
    F.Event.AddUObject(Owner.get(), &FTestWeakOwner::HandleEvent);
    F.AddLogger("B");

    F.Event.Broadcast(1);
    EXPECT_EQ(F.Log, (FLog{"A1", "B1"}));
}

TEST(MulticastDelegate, ClearUnbindsEverything)
{
    FEventFixture F;
    EXPECT_FALSE(F.Event.IsBound());
    F.AddLogger("A");
    F.AddLogger("B");
    EXPECT_TRUE(F.Event.IsBound());

    F.Event.Clear();
    EXPECT_FALSE(F.Event.IsBound());
    F.Event.Broadcast(1);
    EXPECT_TRUE(F.Log.empty());
}

TEST(MulticastDelegate, CopyHasTheSameBindingsAndIsIndependent)
{
    FEventFixture F;
    const FDelegateHandle A = F.AddLogger("A");
    F.AddLogger("B");

    // The copied lambdas still point at F, so both events write to F.Log. Removing A from the copy
    // gives "B1", while the original still gives "A2" and "B2".
    FOnValue Copy = F.Event;
    EXPECT_TRUE(Copy.Remove(A)) << "copies keep the handles";
    Copy.Broadcast(1);
    F.Event.Broadcast(2);
    EXPECT_EQ(F.Log, (FLog{"B1", "A2", "B2"}));
}
} // namespace

TEST(MulticastDelegate, BroadcastDoesNotAllocate)
{
    FOnValue Event;
    int32 Sum = 0;
    Event.AddLambda([&Sum](int Value) { Sum += Value; });
    // The unary plus converts the lambda without captures to a plain function pointer, which is
    // what AddStatic binds.
    Event.AddStatic(+[](int) {});
    const FDelegateHandle Removed = Event.AddLambda([&Sum](int Value) { Sum -= Value; });
    // Runs after the subtracting lambda, so the first broadcast adds 1, subtracts 1 and then
    // removes that lambda. The second just adds 2, and its repeated Remove finds nothing.
    Event.AddLambda([&Event, Removed](int) { Event.Remove(Removed); });

    // Counting starts after the bindings are made, since only broadcasting is held to zero
    // allocations. The count is read before the EXPECT macros, so their own work cannot add to it.
    FScopedAllocationCount Allocations;
    Event.Broadcast(1); // removes a binding mid-broadcast and compacts the list at its end
    Event.Broadcast(2);
    const uint64 NumAllocations = Allocations.Num();

    EXPECT_EQ(Sum, 1 - 1 + 2);
    EXPECT_EQ(NumAllocations, 0u);
}
