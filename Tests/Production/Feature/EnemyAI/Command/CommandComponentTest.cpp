/*
 * Pins down how the command component moves commands between its current and its pending slot.
 * Commands enter through ReceiveCommand, move up through PromotePendingCommand and leave through
 * ClearCommands; the tests then compare the slots as a short text. The component sits on a bare
 * actor and does not tick, so no time has to pass between steps. The last test also listens to the
 * announcement that is shared by all components.
 */
#include "Feature/EnemyAI/Command/CommandComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Only the name and the priority are set; the policy and the parameters keep their defaults.
CommandData Order(const TCHAR* Name, ECommandPriority Priority = ECommandPriority::Normal)
{
    CommandData Data;
    Data.CommandName = FName(Name);
    Data.CommandPriority = Priority;
    return Data;
}

// The component's slots as one line: "current/pending", a dash for an empty flag.
FString Slots(const UCommandComponent& Component)
{
    // The flags decide what is printed, not the data. An interrupted command still holds its data
    // but shows as a dash, so its fields need checks of their own.
    return FString::Printf(
        TEXT("%s/%s"), Component.bHasCommand ? *Component.CurrentCommand.CommandName.ToString() : TEXT("-"),
        Component.bHasPendingCommand ? *Component.PendingCommand.CommandName.ToString() : TEXT("-"));
}

class CommandComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // The component needs an owner in the fixture's world before it can be registered. The
        // actor is its outer, and the test only keeps a plain pointer to it.
        Component = NewObject<UCommandComponent>(Game.World()->SpawnActor<AActor>());
        Component->RegisterComponent();
    }

    FEngineTestFixture Game;
    UCommandComponent* Component = nullptr;
};
} // namespace

TEST_F(CommandComponentTest, StartsIdleAndTicksNothing)
{
    EXPECT_EQ(Slots(*Component), TEXT("-/-"));
    EXPECT_TRUE(Component->CurrentCommand.CommandName.IsNone());
    EXPECT_EQ(Component->CurrentCommand.CommandPriority, ECommandPriority::Normal);
    EXPECT_EQ(Component->CurrentCommand.NewCommandPolicy, ENewCommandPolicy::AlwaysAllow);
    EXPECT_EQ(Component->CurrentCommand.CommandParams, nullptr);
    EXPECT_FALSE(Component->PrimaryComponentTick.bCanEverTick);
}

// Each step acts on the component left by the one before.
TEST_F(CommandComponentTest, ReceivePromoteAndClearFollowTheStateTable)
{
    enum class EStep
    {
        Receive,
        Promote,
        Clear
    };
    struct FStep
    {
        EStep Step;
        // Read only by Receive steps, so the others leave it null.
        const TCHAR* Name;
        const TCHAR* Expected;
        const char* Why;
    };
    // A receipt looks at the current flag alone. If it is clear, the command becomes current and
    // the pending slot stays as it is (-/C with D gives D/C). If it is set, the command overwrites
    // the pending slot and the current flag drops (F/E with G gives -/G). Promotion moves the
    // pending command over whatever is current, or clears the current one when nothing is pending.
    // Since the steps build on each other, inserting one changes what all later steps expect.
    const FStep Steps[] = {
        {EStep::Promote, nullptr, TEXT("-/-"), "promoting with nothing pending stays idle"},
        {EStep::Receive, TEXT("A"), TEXT("A/-"), "idle: the command becomes current"},
        {EStep::Receive, TEXT("B"), TEXT("-/B"), "executing: the new one is pending and interrupts"},
        {EStep::Promote, nullptr, TEXT("B/-"), "promotion makes the interrupting command current"},
        {EStep::Receive, TEXT("C"), TEXT("-/C"), "interrupts again"},
        {EStep::Receive, TEXT("D"), TEXT("D/C"), "interrupted: the newest becomes current, C stays pending"},
        {EStep::Promote, nullptr, TEXT("C/-"), "the pending (earlier) command wins, D is gone"},
        {EStep::Receive, TEXT("E"), TEXT("-/E"), ""},
        {EStep::Receive, TEXT("F"), TEXT("F/E"), ""},
        {EStep::Receive, TEXT("G"), TEXT("-/G"), "a second further send overwrites the pending command"},
        {EStep::Promote, nullptr, TEXT("G/-"), ""},
        {EStep::Promote, nullptr, TEXT("-/-"), "nothing pending: the current command is cleared"},
        {EStep::Receive, TEXT(""), TEXT("None/-"), "an empty name is delivered like any other"},
        {EStep::Receive, TEXT("H"), TEXT("-/H"), ""},
        {EStep::Clear, nullptr, TEXT("-/-"), "clear empties both"},
    };
    for (const FStep& Step : Steps)
    {
        switch (Step.Step)
        {
        case EStep::Receive:
            Component->ReceiveCommand(Order(Step.Name));
            break;
        case EStep::Promote:
            Component->PromotePendingCommand();
            break;
        case EStep::Clear:
            Component->ClearCommands();
            break;
        }
        EXPECT_EQ(Slots(*Component), Step.Expected) << Step.Why;
    }
    // The slot text would read the same if only the flags were cleared, so the names are checked
    // as well.
    EXPECT_TRUE(Component->CurrentCommand.CommandName.IsNone()) << "cleared data, not only flags";
    EXPECT_TRUE(Component->PendingCommand.CommandName.IsNone());
}

TEST_F(CommandComponentTest, AnInterruptedCommandKeepsItsDataAndEveryReceiptIsAnnounced)
{
    TArray<FString> Heard;
    // The delegate is static and outlives this test, while the lambda holds a reference to a local
    // array, so it has to be removed before the test ends. The slots are formatted inside the
    // callback, which shows the state at the moment of the announcement: "B -/B" means the
    // component was already updated.
    const FDelegateHandle Handle = UCommandComponent::OnAnyCommandReceived().AddLambda(
        [&Heard](UCommandComponent* From, const CommandData& Data)
        { Heard.Add(FString::Printf(TEXT("%s %s"), *Data.CommandName.ToString(), *Slots(*From))); });
    Component->ReceiveCommand(Order(TEXT("A"), ECommandPriority::High));
    // B has normal priority and A high, yet B still interrupts: the receipt does not weigh the two
    // priorities here.
    Component->ReceiveCommand(Order(TEXT("B")));
    UCommandComponent::OnAnyCommandReceived().Remove(Handle);

    EXPECT_EQ(Component->CurrentCommand.CommandName, FName(TEXT("A"))) << "kept while interrupted";
    EXPECT_EQ(Component->CurrentCommand.CommandPriority, ECommandPriority::High);
    EXPECT_EQ(Heard, TArray<FString>({TEXT("A A/-"), TEXT("B -/B")}));
}
