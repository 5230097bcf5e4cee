/*
 * Sends tagged events to actors through UGameLibrarySystem::ExecuteTaggedEvents and checks who
 * receives them and in what order. A receiver can take an event in a native override or in a
 * function added to a generated class; both write a line to one log. The fixture owns that log and
 * lends it out through a global pointer between SetUp and TearDown, so events may be sent only
 * within a test. Objects are created through the fixture, which releases them at the end.
 * Comparing the whole log checks order and number together.
 */
#include "Feature/GameCore/TaggedEventInterface.h"
#include "Feature/Library/GameLibrarySystem.h"

#include "GameFramework/Actor.h"
#include "GameplayTagsManager.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Global because the receivers and the script lambdas have no access to the fixture. Null outside
// a test.
std::vector<std::string>* GEventLog = nullptr;

// Gives lines such as "native:AI.GetDeflect:1", where the first part tells which implementation
// ran.
std::string Describe(const char* Who, const TaggedEvent& Event)
{
    return std::string(Who) + ":" + Event.EventTag.GetTagName().ToString().ToStdString() + ":" +
           std::to_string(Event.IntValue);
}
} // namespace

// A receiver that implements the interface natively and forwards every event to a second actor
// before logging, so that synchronous delivery shows in the log order.
class ATaggedEventTestReceiver : public AActor, public ITaggedEventInterface
{
    DECLARE_CLASS(ATaggedEventTestReceiver, AActor)
public:
    void ExecuteTaggedEvent(const TaggedEvent& Event) override
    {
        // Logged before forwarding, so a receiver's own line stands ahead of the line of the actor
        // behind it.
        GEventLog->push_back(Describe("native", Event));
        if (Forward)
        {
            UGameLibrarySystem::ExecuteTaggedEvents(Forward, {Event});
        }
    }
    // Null ends the chain. Two receivers that forward to each other would recurse without end, as
    // delivery is synchronous.
    AActor* Forward = nullptr;
};

IMPLEMENT_CLASS(ATaggedEventTestReceiver, "/Script/ProductionTests")
{
    // Inheriting the C++ interface does not tell the reflection system about it; this registration
    // does.
    Class.Interface<ITaggedEventInterface>();
}

namespace
{
class TaggedEvents : public ::testing::Test
{
protected:
    void SetUp() override { GEventLog = &Log; }
    void TearDown() override
    {
        for (UObject* Object : Created)
        {
            Object->MarkAsGarbage();
        }
        // Cleared after the objects are marked and before they are collected, so the global never
        // points at the log of a finished test.
        GEventLog = nullptr;
        CollectGarbage();
    }

    // The class can differ from T: a generated subclass is created by passing it here, while the
    // caller still gets a T pointer.
    template <class T> T* Make(UClass* Class = T::StaticClass())
    {
        T* Object = NewObject<T>(nullptr, Class);
        Created.push_back(Object);
        return Object;
    }

    static TaggedEvent Event(const TCHAR* Tag, int32 Value)
    {
        TaggedEvent Result;
        Result.EventTag = FGameplayTag::RequestGameplayTag(FName(Tag));
        Result.IntValue = Value;
        return Result;
    }

    std::vector<std::string> Log;
    std::vector<UObject*> Created;
};
} // namespace

TEST_F(TaggedEvents, DeliversEveryEventInOrderAndSynchronously)
{
    ATaggedEventTestReceiver* Receiver = Make<ATaggedEventTestReceiver>();
    ATaggedEventTestReceiver* Listener = Make<ATaggedEventTestReceiver>();
    Receiver->Forward = Listener;

    // If events were queued instead of handled at once, the log would read 1, 2, 1, 2 and not 1,
    // 1, 2, 2.
    UGameLibrarySystem::ExecuteTaggedEvents(
        Receiver, {Event(TEXT("AI.GetDeflect"), 1), Event(TEXT("AI.GetDeflect"), 2)});

    // The listener's reaction to the first event runs before the second is delivered; two events
    // of the same tag are both delivered.
    const std::vector<std::string> Expected{"native:AI.GetDeflect:1", "native:AI.GetDeflect:1",
                                            "native:AI.GetDeflect:2", "native:AI.GetDeflect:2"};
    EXPECT_EQ(Log, Expected);
}

TEST_F(TaggedEvents, ScriptImplementationWinsOverTheNativeOne)
{
    // Derives from the native receiver, so the created object has both the C++ override and the
    // added function.
    FGeneratedClassBuilder Builder(ATaggedEventTestReceiver::StaticClass(), TEXT("BP_TaggedEventReceiver_C"));
    Builder.AddFunction(ITaggedEventInterface::ExecuteTaggedEventName,
                        [](ATaggedEventTestReceiver*, TaggedEvent Event)
                        { GEventLog->push_back(Describe("script", Event)); });
    ATaggedEventTestReceiver* Scripted = Make<ATaggedEventTestReceiver>(Builder.Finish());

    FGeneratedClassBuilder OnlyScript(AActor::StaticClass(), TEXT("BP_ScriptOnlyTaggedEventReceiver_C"));
    // A plain actor has no native implementation, so the interface must be added to the generated
    // class by hand.
    ASSERT_TRUE(OnlyScript.AddInterface(UTaggedEventInterface::StaticClass()));
    OnlyScript.AddFunction(ITaggedEventInterface::ExecuteTaggedEventName, [](AActor*, TaggedEvent Event)
                           { GEventLog->push_back(Describe("script-only", Event)); });
    AActor* ScriptOnly = Make<AActor>(OnlyScript.Finish());

    UGameLibrarySystem::ExecuteTaggedEvents(Scripted, {Event(TEXT("Animation.LoopEnd"), 7)});
    UGameLibrarySystem::ExecuteTaggedEvents(ScriptOnly, {Event(TEXT("Animation.LoopEnd"), 8)});
    // One line per event: the added function replaces the native override and does not run in
    // addition to it.
    EXPECT_EQ(Log,
              (std::vector<std::string>{"script:Animation.LoopEnd:7", "script-only:Animation.LoopEnd:8"}));
}

TEST_F(TaggedEvents, NothingIsDeliveredWithoutAReceiverOrEvents)
{
    // Three ways to deliver nothing: an actor without the interface, a null target and an empty
    // list. None of them may crash or log.
    AActor* Plain = Make<AActor>();
    UGameLibrarySystem::ExecuteTaggedEvents(Plain,
                                            {Event(TEXT("AI.GetDeflect"), 1), Event(TEXT("AI.GetDeflect"), 2),
                                             Event(TEXT("Animation.LoopEnd"), 3)});
    UGameLibrarySystem::ExecuteTaggedEvents(nullptr, {Event(TEXT("AI.GetDeflect"), 1)});
    UGameLibrarySystem::ExecuteTaggedEvents(Make<ATaggedEventTestReceiver>(), {});
    EXPECT_TRUE(Log.empty());
}
