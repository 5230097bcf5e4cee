// The filter owner's shared operations: requests land in the registered variable's channel by
// their override mode, leave it by requester, and each change raises its event on the owner.
#include "Feature/GameCore/FilterInterface.h"

#include "Feature/GameCore/ProductionGameplayTags.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A small filter owner that turns each event into a line of text, so a test can compare both the
// events and their order with one list.
class AFilterOwnerTestActor : public AActor, public IFilterInterface
{
    DECLARE_CLASS(AFilterOwnerTestActor, AActor)
public:
    // Registered with the owner by address in SetUp; being a member, it lives as long as the actor
    // does.
    FilterIntegerVariable Damage;
    TArray<FString> Events;

    // Keeps only the requester and the value. The channel and the variable are not written, so a
    // request to another channel looks like any other: "Add FilterFirst 4". %g drops trailing
    // zeros, which is why 4.0 reads as 4.
    void OnAddFilterEvent(AActor* Requester, EFilterVariableID, FGameplayTag, FilterDataContent Filter) override
    {
        Events.Add(FString::Printf(TEXT("Add %s %g"), Requester ? *Requester->GetName() : TEXT("none"),
                                   Filter.Value));
    }
    void OnRemoveFilterEvent(AActor* Requester, EFilterVariableID) override
    {
        Events.Add(FString::Printf(TEXT("Remove %s"), Requester ? *Requester->GetName() : TEXT("none")));
    }
    void OnRemoveAllFilterEvent(EFilterVariableID) override { Events.Add(TEXT("RemoveAll")); }
};

FilterDataContent Filter(EMathOperation Operation, float Value, EFilterOverrideMode Mode)
{
    FilterDataContent Result;
    Result.MathOperation = Operation;
    Result.Value = Value;
    Result.OverrideMode = Mode;
    return Result;
}

// Each test starts with a Damage variable of 10 registered on the owner and with two requesters.
// Nothing else is registered, which the last test relies on.
struct FFilterOwnerTest : ::testing::Test
{
    void SetUp() override
    {
        Owner = NewObject<AFilterOwnerTestActor>();
        Owner->Damage.Value = 10;
        Owner->RegisterFilterVariable(EFilterVariableID::Damage, &Owner->Damage);
        // The names are fixed because they appear in the expected event lines.
        First = NewObject<AActor>(GetTransientPackage(), TEXT("FilterFirst"));
        Second = NewObject<AActor>(GetTransientPackage(), TEXT("FilterSecond"));
    }

    // Goes through the interface's Execute_ call, as the other operations in these tests do. Left
    // out, the channel is the empty tag, which is the default channel.
    void Add(AActor* Requester, FilterDataContent Data, FGameplayTag Channel = FGameplayTag())
    {
        IFilterInterface::Execute_AddFilter(Owner, Requester, EFilterVariableID::Damage, Data, Channel);
    }

    AFilterOwnerTestActor* Owner = nullptr;
    AActor* First = nullptr;
    AActor* Second = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AFilterOwnerTestActor, "/Script/ProductionTests")
{
    Class.Interface<IFilterInterface>();
}

// An appended request works on the result of the first, while a replacing one works on the plain
// 10. Adding 5 gives 10 * 2 + 5 = 25 when appended and 10 + 5 = 15 when it replaces. With
// OverrideIfGreater, 3 beats the stored 2 and gives 10 * 3 = 30. An equal 2 does not beat it and
// gives 10 * 2 * 2 = 40. An added 0.5 makes 20.5, which the integer variable reports as 20.
TEST_F(FFilterOwnerTest, OverrideModesDecideWhetherTheChannelIsEmptiedFirst)
{
    struct FCase
    {
        const char* Name;
        FilterDataContent Second;
        int32 Expected;
    };
    // The first request always doubles the value (10 -> 20); the default channel's value is then 2.
    const FCase Cases[] = {
        {"NoneAppends", Filter(EMathOperation::Additive, 5, EFilterOverrideMode::None), 25},
        {"ForceOverrideReplaces", Filter(EMathOperation::Additive, 5, EFilterOverrideMode::ForceOverride), 15},
        {"GreaterReplaces", Filter(EMathOperation::Multiplicative, 3, EFilterOverrideMode::OverrideIfGreater), 30},
        {"SmallerAppends", Filter(EMathOperation::Additive, 0.5f, EFilterOverrideMode::OverrideIfGreater), 20},
        {"EqualAppends", Filter(EMathOperation::Multiplicative, 2, EFilterOverrideMode::OverrideIfGreater), 40},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Drops the requests of the case before. The base value of 10 is untouched by filtering
        // and needs no reset.
        Owner->Damage.FilterChannelMap.Reset();
        Add(First, Filter(EMathOperation::Multiplicative, 2, EFilterOverrideMode::None));
        Add(Second, Case.Second);
        EXPECT_EQ(Owner->Damage.GetFilteredValue(FGameplayTag()), Case.Expected);
    }
}

TEST_F(FFilterOwnerTest, RemovalTakesEveryRequestOfTheRequesterFromThatChannelOnly)
{
    // The default channel gets +1 and +3 from First and +2 from Second; the Fire channel gets +4
    // from First. First thus has requests in both channels and two in one of them.
    const FGameplayTag Fire = TAG_Character_Type_Fire;
    Add(First, Filter(EMathOperation::Additive, 1, EFilterOverrideMode::None));
    Add(Second, Filter(EMathOperation::Additive, 2, EFilterOverrideMode::None));
    Add(First, Filter(EMathOperation::Additive, 3, EFilterOverrideMode::None));
    Add(First, Filter(EMathOperation::Additive, 4, EFilterOverrideMode::None), Fire);
    EXPECT_TRUE(IFilterInterface::Execute_HasFilter(Owner, EFilterVariableID::Damage));

    // Takes both +1 and +3 in one call, leaving 10 + 2 = 12. The Fire channel still gives 10 + 4 =
    // 14, although its request has the same requester.
    IFilterInterface::Execute_RemoveFilter(Owner, First, EFilterVariableID::Damage, FGameplayTag());
    EXPECT_EQ(Owner->Damage.GetFilteredValue(FGameplayTag()), 12);
    EXPECT_EQ(Owner->Damage.GetFilteredValue(Fire), 14) << "another channel keeps its requests";

    // Second's was the last request in the default channel, so the channel's entry itself must
    // leave the map. HasFilter then answers false even though Fire still holds a request.
    IFilterInterface::Execute_RemoveFilter(Owner, Second, EFilterVariableID::Damage, FGameplayTag());
    EXPECT_FALSE(Owner->Damage.FilterChannelMap.Contains(FGameplayTag())) << "an emptied channel goes";
    EXPECT_FALSE(IFilterInterface::Execute_HasFilter(Owner, EFilterVariableID::Damage))
        << "only the default channel counts";

    // Takes no channel and clears them all, including the Fire request that the removals above
    // left alone.
    IFilterInterface::Execute_RemoveAllFilter(Owner, EFilterVariableID::Damage);
    EXPECT_TRUE(Owner->Damage.FilterChannelMap.IsEmpty());
    // One event for each call, not for each request: removing First took two requests but gives a
    // single "Remove FilterFirst".
    EXPECT_EQ(Owner->Events, (TArray<FString>{TEXT("Add FilterFirst 1"), TEXT("Add FilterSecond 2"),
                                               TEXT("Add FilterFirst 3"), TEXT("Add FilterFirst 4"),
                                               TEXT("Remove FilterFirst"), TEXT("Remove FilterSecond"),
                                               TEXT("RemoveAll")}));
}

TEST_F(FFilterOwnerTest, UnregisteredVariablesAndMissingRequestersChangeNothing)
{
    // CombatPower was never registered with this owner, so each operation has to return without a
    // change and without an event.
    IFilterInterface::Execute_AddFilter(Owner, First, EFilterVariableID::CombatPower,
                                        Filter(EMathOperation::Additive, 1, EFilterOverrideMode::None),
                                        FGameplayTag());
    IFilterInterface::Execute_RemoveFilter(Owner, First, EFilterVariableID::CombatPower, FGameplayTag());
    IFilterInterface::Execute_RemoveAllFilter(Owner, EFilterVariableID::CombatPower);
    EXPECT_FALSE(IFilterInterface::Execute_HasFilter(Owner, EFilterVariableID::CombatPower));
    EXPECT_TRUE(Owner->Events.IsEmpty()) << "no variable, no event";

    // Here the variable is registered and only the requester is missing. A request is removed by
    // its requester, so one without any could not be taken back that way.
    Add(nullptr, Filter(EMathOperation::Additive, 1, EFilterOverrideMode::None));
    EXPECT_TRUE(Owner->Damage.FilterChannelMap.IsEmpty()) << "a request without a requester is not kept";
    EXPECT_EQ(Owner->Damage.GetFilteredValue(FGameplayTag()), 10);
}
