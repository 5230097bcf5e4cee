/*
 * Binds handlers of live objects to reflected delegates, broadcasts, and checks who was called and
 * what is left of the bindings once an object is garbage or freed. In most tests Source owns the
 * delegate and First and Second receive; a called handler appends to the EventLog of its own
 * object, and the tests compare those logs. A test that frees a fixture object has to null its
 * pointer, because TearDown still looks at all three. The last tests cover single delegates,
 * native weak bindings and a delegate whose parameter class is only forward declared where the
 * delegate is.
 */
#include "ForwardDeclaredTarget.h"
#include "TestTypes.h"

#include "Logging/LogCapture.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
class ScriptDelegates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The names end up in the log entries, as in "Second:3:hit", so an entry shows which
        // object handled the event.
        Source = NewObject<UTestObject>(nullptr, FName(TEXT("Source")));
        First = NewObject<UTestObject>(nullptr, FName(TEXT("First")));
        Second = NewObject<UTestObject>(nullptr, FName(TEXT("Second")));
    }
    void TearDown() override
    {
        for (UTestObject* Object : {Source, First, Second})
        {
            // Skips null pointers and objects already marked. IsValid reads the object, so a
            // pointer to a freed one must not get here.
            if (IsValid(Object))
            {
                Object->MarkAsGarbage();
            }
        }
        // The next SetUp makes objects under the same three names, so these are freed first.
        CollectGarbage();
    }
    UTestObject* Source = nullptr;
    UTestObject* First = nullptr;
    UTestObject* Second = nullptr;
};
} // namespace

TEST_F(ScriptDelegates, BroadcastCallsBindingsInBindOrder)
{
    std::vector<std::string> Log;
    // Second is bound ahead of First so that bind order differs from creation order; GetAllObjects
    // below then has to give {Second, First}.
    Source->OnTestEvent.AddDynamic(Second, &UTestObject::HandleEvent);
    Source->OnTestEvent.AddDynamic(First, &UTestObject::HandleEvent);
    EXPECT_TRUE(Source->OnTestEvent.IsBound());
    EXPECT_TRUE(Source->OnTestEvent.IsAlreadyBound(First, &UTestObject::HandleEvent));
    Source->OnTestEvent.Broadcast(3, TEXT("hit"));
    EXPECT_EQ(Second->EventLog, std::vector<std::string>{"Second:3:hit"});
    EXPECT_EQ(First->EventLog, std::vector<std::string>{"First:3:hit"});
    TArray<UObject*> Objects = Source->OnTestEvent.GetAllObjects();
    EXPECT_EQ(Objects, (TArray<UObject*>{Second, First}));
}

TEST_F(ScriptDelegates, UniqueAddRemoveAndClear)
{
    Source->OnTestEvent.AddUniqueDynamic(First, &UTestObject::HandleEvent);
    // The repeated unique add changes nothing: one broadcast leaves one log entry, where two
    // bindings would leave two.
    Source->OnTestEvent.AddUniqueDynamic(First, &UTestObject::HandleEvent);
    Source->OnTestEvent.Broadcast(1, TEXT("a"));
    EXPECT_EQ(First->EventLog.size(), 1u);

    Source->OnTestEvent.RemoveDynamic(First, &UTestObject::HandleEvent);
    EXPECT_FALSE(Source->OnTestEvent.IsAlreadyBound(First, &UTestObject::HandleEvent));
    EXPECT_FALSE(Source->OnTestEvent.IsBound());
    Source->OnTestEvent.Broadcast(2, TEXT("b"));
    // Still the one entry from the first broadcast, so the call after the removal reached nobody.
    EXPECT_EQ(First->EventLog.size(), 1u);

    Source->OnTestEvent.AddDynamic(First, &UTestObject::HandleEvent);
    Source->OnTestEvent.AddDynamic(Second, &UTestObject::HandleEvent);
    Source->OnTestEvent.Clear();
    Source->OnTestEvent.Broadcast(3, TEXT("c"));
    EXPECT_EQ(First->EventLog.size(), 1u);
    EXPECT_TRUE(Second->EventLog.empty());
}

TEST_F(ScriptDelegates, BindingsOfGoneObjectsAreSkippedAndDropped)
{
    Source->OnTestEvent.AddDynamic(First, &UTestObject::HandleEvent);
    Source->OnTestEvent.AddDynamic(Second, &UTestObject::HandleEvent);
    // Marking does not free the object, so its EventLog can still be read until the collection
    // below.
    First->MarkAsGarbage();
    Source->OnTestEvent.Broadcast(4, TEXT("x"));
    EXPECT_TRUE(First->EventLog.empty()); // garbage already: skipped before it is freed
    CollectGarbage();
    // The object is gone now, and TearDown would otherwise call IsValid on a dangling pointer.
    First = nullptr;
    Source->OnTestEvent.Broadcast(5, TEXT("y"));
    EXPECT_EQ(Second->EventLog, (std::vector<std::string>{"Second:4:x", "Second:5:y"}));
    // Two were bound and one is left: the entry of First was removed from the list, not just
    // passed over.
    EXPECT_EQ(Source->OnTestEvent.GetBindings().Num(), 1);
}

TEST_F(ScriptDelegates, HandlersMayAddAndRemoveBindingsDuringBroadcast)
{
    // A generated class whose handler changes the delegate it is called from.
    UTestObject* Changer = nullptr;
    FGeneratedClassBuilder Builder(UTestObject::StaticClass(), TEXT("BP_DelegateChanger_C"));
    // The handler gets the addresses of the fixture's pointers and reads Source and Second through
    // them when it is called.
    UTestObject** SourceSlot = &Source;
    UTestObject** SecondSlot = &Second;
    Builder.Override(TEXT("HandleEvent"),
                     [SourceSlot, SecondSlot](UTestObject* Self, int32 Amount, const FString& Reason)
                     {
                         Self->EventLog.push_back("changer:" + std::to_string(Amount) + ":" +
                                                  Reason.ToStdString());
                         (*SourceSlot)->OnTestEvent.RemoveDynamic(*SecondSlot, &UTestObject::HandleEvent);
                         (*SourceSlot)->OnTestEvent.AddDynamic(Self, &UTestObject::HandleEvent);
                     });
    Changer = NewObject<UTestObject>(nullptr, Builder.Finish(), FName(TEXT("Changer")));

    // Changer is bound ahead of Second, so its handler can remove Second while the broadcast is
    // still on its way there.
    Source->OnTestEvent.AddDynamic(Changer, &UTestObject::HandleEvent);
    Source->OnTestEvent.AddDynamic(Second, &UTestObject::HandleEvent);
    Source->OnTestEvent.Broadcast(1, TEXT("first"));
    // Second was removed before its turn; the binding added during the broadcast waits.
    EXPECT_TRUE(Second->EventLog.empty());
    EXPECT_EQ(Changer->EventLog, std::vector<std::string>{"changer:1:first"});
    Source->OnTestEvent.Broadcast(2, TEXT("second"));
    // The first broadcast left one entry and added a second binding of Changer. The second
    // broadcast calls both, 1 + 2 = 3, and the bindings added during it wait again.
    EXPECT_EQ(Changer->EventLog.size(), 3u);
    // TearDown knows only the three fixture objects, so this one is marked here and freed by the
    // collection there.
    Changer->MarkAsGarbage();
}

TEST_F(ScriptDelegates, FunctionsThatAreNotReflectedAreNotBound)
{
    FScopedLogCapture Capture;
    // The call compiles, since the signature fits; the refusal comes at run time, as a log line
    // and a delegate that stays unbound.
    Source->OnTestEvent.AddDynamic(First, &UTestObject::NotReflected);
    EXPECT_FALSE(Source->OnTestEvent.IsBound());
    EXPECT_TRUE(Capture.Contains(TEXT("NotReflected is not a reflected function")));
}

TEST_F(ScriptDelegates, SingleDelegateExecutesAndAnswers)
{
    EXPECT_EQ(Source->OnTestQuery.Execute(3), 0); // unbound: default value
    Source->OnTestQuery.BindDynamic(First, &UTestObject::HandleQuery);
    EXPECT_TRUE(Source->OnTestQuery.IsBound());
    EXPECT_EQ(Source->OnTestQuery.Execute(21), 42);
    // The stored name is the bare function name, without the class it was written with.
    EXPECT_EQ(Source->OnTestQuery.GetFunctionName(), FName(TEXT("HandleQuery")));
    Source->OnTestQuery.Unbind();
    EXPECT_FALSE(Source->OnTestQuery.IsBound());
}

TEST_F(ScriptDelegates, NativeObjectBindingsAreWeak)
{
    FSimpleMulticastDelegate Native;
    int32 Calls = 0;
    // The lambda never uses First; the object only decides how long the binding counts.
    Native.AddWeakLambda(First, [&Calls] { ++Calls; });
    Native.Broadcast();
    First->MarkAsGarbage();
    Native.Broadcast();
    // The second broadcast came after the marking but before the collection, so a marked object
    // already silences its binding.
    EXPECT_EQ(Calls, 1);
    CollectGarbage();
    First = nullptr;
    Native.Broadcast();
    EXPECT_EQ(Calls, 1);
}

TEST_F(ScriptDelegates, DelegatesOverForwardDeclaredClassesAreReflectedWhereTheClassIsComplete)
{
    // CastField gives null both for a missing property and for one of another kind, so the check
    // below covers both.
    const FMulticastDelegateProperty* Property = CastField<FMulticastDelegateProperty>(
        UTestLateHolder::StaticClass()->FindPropertyByName(TEXT("OnArrival")));
    ASSERT_NE(Property, nullptr);
    const UFunction* Signature = Property->GetSignatureFunction();
    ASSERT_NE(Signature, nullptr);
    // The property and the delegate type have to share one signature function, not two equal ones.
    EXPECT_EQ(Signature, FOnTestLateArrival::GetSignatureFunction());
    ASSERT_EQ(Signature->NumParms, 1);
    // Indexing is fine only because the parameter count was asserted just above.
    const FObjectProperty* Parameter = CastField<FObjectProperty>(Signature->GetOwnProperties()[0]);
    ASSERT_NE(Parameter, nullptr);
    EXPECT_EQ(Parameter->GetName(), FString(TEXT("Target")));
    // The parameter has to lead to the full class, although the delegate was declared with only
    // its name known.
    EXPECT_EQ(Parameter->PropertyClass, UTestLateTarget::StaticClass());

    UTestLateHolder* Holder = NewObject<UTestLateHolder>();
    UTestLateTarget* Target = NewObject<UTestLateTarget>(nullptr, FName(TEXT("LateTarget")));
    Holder->OnArrival.AddDynamic(Target, &UTestLateTarget::HandleArrival);
    Holder->Announce(Target);
    EXPECT_EQ(Target->Arrivals, std::vector<std::string>{"LateTarget"});
    EXPECT_FALSE(Holder->OnQuery.IsBound());
    // Neither object belongs to the fixture, so both are marked here.
    Holder->MarkAsGarbage();
    Target->MarkAsGarbage();
}
