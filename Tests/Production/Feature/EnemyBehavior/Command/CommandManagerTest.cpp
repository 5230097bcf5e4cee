/*
 * Checks who receives a command and when. Enemies enter the manager's per-priority lists through
 * their command components; a send collects the valid targets from the list of its priority, runs
 * the filters and hands the command to each target that is left. The policy of the command a
 * receiver already holds decides whether a new one gets through. The fixture works on a live world
 * and reads the lists, the components' state, the on-screen messages and the log. The last test
 * builds its own world, in which the manager is switched off.
 */
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Command/CommandManagerSubsystem.h"
#include "Feature/EnemyAI/Command/CommandParams.h"
#include "Feature/EnemyAI/Command/CommandTargetFilterBase.h"
#include "Feature/GameCore/GameWorldSettings.h"

#include "Engine/Engine.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A filter that turns the list round and appends an entry that no longer resolves.
class UCommandManagerTestReverseFilter : public UCommandTargetFilterBase
{
    DECLARE_CLASS(UCommandManagerTestReverseFilter, UCommandTargetFilterBase)
public:
    // The enemy added at the end of the list. The test destroys it before the filter runs, so the
    // entry resolves to null.
    TWeakObjectPtr<ACharacterAIBase> Stale;
    void ApplyFilter(AActor* CommandSender, TArray<TWeakObjectPtr<ACharacterAIBase>>& Targets) override
    {
        (void)CommandSender;
        TArray<TWeakObjectPtr<ACharacterAIBase>> Reversed;
        for (int32 Index = Targets.Num() - 1; Index >= 0; --Index)
        {
            Reversed.Add(Targets[Index]);
        }
        Reversed.Add(Stale);
        // Replaces the caller's list, so the next filter works on this result and not on the
        // original targets.
        Targets = Reversed;
    }
};
IMPLEMENT_CLASS(UCommandManagerTestReverseFilter, "/Script/ProductionTests") {}

namespace
{
// The name under which the last test registers its map and then asks the fixture to open it.
constexpr const TCHAR* NoCommandManagerMap = TEXT("/Game/Maps/CommandManagerTest_Off");

// Fills in a send with defaults that don't get in the way: Normal priority, and a policy that lets
// any later command replace this one. Sender may be null.
SendCommandParams Order(AActor* Sender, const TCHAR* Name,
                        ECommandPriority Priority = ECommandPriority::Normal,
                        ENewCommandPolicy Policy = ENewCommandPolicy::AlwaysAllow)
{
    SendCommandParams Params;
    Params.CommandSender = Sender;
    Params.CommandName = FName(Name);
    Params.CommandPriority = Priority;
    Params.NewCommandPolicy = Policy;
    return Params;
}

class CommandManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Manager = UCommandManagerSubsystem::Get(Game.World());
        ASSERT_NE(Manager, nullptr);
    }

    // With bRegister false the enemy is in none of the lists; it can still send, but it can't be
    // chosen as a target.
    ACharacterAIBase* SpawnEnemy(ECommandPriority Priority = ECommandPriority::Normal, bool bRegister = true)
    {
        ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        if (Enemy && bRegister)
        {
            Enemy->CommandComponent->RegisterAsCommandTarget(Priority);
        }
        return Enemy;
    }

    // Turns weak pointers into plain ones, so lists can be compared by content and order. A stale
    // entry becomes null rather than being dropped, so a comparison fails if one slips through.
    TArray<ACharacterAIBase*> Resolve(const TArray<TWeakObjectPtr<ACharacterAIBase>>& Targets) const
    {
        TArray<ACharacterAIBase*> Enemies;
        for (const TWeakObjectPtr<ACharacterAIBase>& Target : Targets)
        {
            Enemies.Add(Target.Get());
        }
        return Enemies;
    }
    TArray<ACharacterAIBase*> Registered(ECommandPriority Priority) const
    {
        // FindChecked requires the key to exist, so this works only for the two priorities the
        // manager creates.
        return Resolve(Manager->TargetMap.FindChecked(Priority).Targets);
    }
    TArray<FString> ScreenMessages() const
    {
        TArray<FString> Messages;
        // The messages belong to the global engine object, so tests that count them clear them
        // first.
        for (const FOnScreenDebugMessage& Message : GEngine->GetOnScreenDebugMessages())
        {
            Messages.Add(Message.Message);
        }
        return Messages;
    }

    FEngineTestFixture Game;
    UCommandManagerSubsystem* Manager = nullptr;
};
} // namespace

TEST_F(CommandManagerTest, EnemiesRegisterOncePerPriorityAndUnregisterCompletely)
{
    // Both priorities have a list from the start, even before an enemy registers.
    EXPECT_EQ(Manager->TargetMap.Num(), 2);
    ACharacterAIBase* First = SpawnEnemy();
    ACharacterAIBase* Second = SpawnEnemy();
    // The second registration under Normal must add nothing, while the one under High goes into a
    // separate list.
    First->CommandComponent->RegisterAsCommandTarget(ECommandPriority::Normal);
    First->CommandComponent->RegisterAsCommandTarget(ECommandPriority::High);
    // A command component on a plain actor: registering it must leave the list unchanged, since
    // targets are enemy characters.
    auto* NotAnEnemy = NewObject<UCommandComponent>(Game.World()->SpawnActor<AActor>());
    NotAnEnemy->RegisterComponent();
    NotAnEnemy->RegisterAsCommandTarget(ECommandPriority::Normal);
    EXPECT_EQ(Registered(ECommandPriority::Normal), TArray<ACharacterAIBase*>({First, Second}));
    EXPECT_EQ(Registered(ECommandPriority::High), TArray<ACharacterAIBase*>({First}));

    // A duplicate entry (as a list kept from before could hold) goes with the rest.
    Manager->TargetMap.FindChecked(ECommandPriority::Normal).Targets.Add(First);
    First->CommandComponent->UnregisterAsCommandTarget(ECommandPriority::Normal);
    EXPECT_EQ(Registered(ECommandPriority::Normal), TArray<ACharacterAIBase*>({Second}));
    EXPECT_EQ(Registered(ECommandPriority::High), TArray<ACharacterAIBase*>({First}))
        << "the other priority stays";

    // Beginning play empties the lists but keeps their keys, so later lookups by priority still
    // find an entry.
    Manager->OnWorldBeginPlay(*Game.World());
    EXPECT_EQ(Manager->TargetMap.Num(), 2) << "the keys stay";
    EXPECT_TRUE(Registered(ECommandPriority::Normal).IsEmpty());
    EXPECT_TRUE(Registered(ECommandPriority::High).IsEmpty());
}

// The policy that counts is the one stored with the held command, not the one that comes with the
// new command. Each row gives the held priority and policy, the incoming priority and whether it
// is delivered.
TEST_F(CommandManagerTest, TheHeldCommandsPolicyDecidesWhetherANewOneGetsThrough)
{
    ACharacterAIBase* Sender = SpawnEnemy();
    ACharacterAIBase* Receiver = SpawnEnemy();
    // Registered under both priorities, because an incoming High command looks only in the High
    // list; otherwise those rows would fail for want of a target.
    Receiver->CommandComponent->RegisterAsCommandTarget(ECommandPriority::High);
    using P = ECommandPriority;
    using N = ENewCommandPolicy;
    struct FCase
    {
        P Held;
        N Policy;
        P Incoming;
        bool bDelivered;
    };
    // For example, a held Normal command with PreventLowerOrEqualPriority refuses another Normal
    // one, which is equal, but lets a High one through. With PreventLowerPriority the equal one
    // passes as well.
    const FCase Cases[] = {
        {P::High, N::PreventLowerPriority, P::High, true},
        {P::High, N::PreventLowerPriority, P::Normal, false},
        {P::High, N::PreventLowerOrEqualPriority, P::High, false},
        {P::High, N::PreventLowerOrEqualPriority, P::Normal, false},
        {P::High, N::AlwaysAllow, P::High, true},
        {P::High, N::AlwaysAllow, P::Normal, true},
        {P::Normal, N::PreventLowerPriority, P::Normal, true},
        {P::Normal, N::PreventLowerOrEqualPriority, P::Normal, false},
        {P::Normal, N::PreventLowerOrEqualPriority, P::High, true},
        {P::Normal, static_cast<N>(7), P::High, false}, // a policy content does not know
    };
    UCommandComponent* Held = Receiver->CommandComponent;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*FString::Printf(TEXT("held %d policy %d incoming %d"), int32(Case.Held),
                                      int32(Case.Policy), int32(Case.Incoming)));
        // Starts every row without a held or pending command, so the outcome of one row can't
        // affect the next.
        Held->ClearCommands();
        CommandData Current;
        Current.CommandName = FName(TEXT("Hold"));
        Current.CommandPriority = Case.Held;
        Current.NewCommandPolicy = Case.Policy;
        // Given straight to the component, so the held command doesn't depend on the manager's
        // choice of targets.
        Held->ReceiveCommand(Current);

        EXPECT_EQ(Sender->CommandComponent->SendCommand(Order(Sender, TEXT("Next"), Case.Incoming)),
                  Case.bDelivered);
        // A command delivered to a busy receiver waits as pending and the held command stops
        // counting as held. An idle receiver takes a new command as held at once, as the test with
        // shared parameters shows.
        EXPECT_EQ(Held->bHasPendingCommand, Case.bDelivered);
        EXPECT_EQ(Held->bHasCommand, !Case.bDelivered) << "a delivery interrupts the held command";
        if (Case.bDelivered)
        {
            // The interrupted receiver takes anything, whatever the policy was.
            EXPECT_TRUE(Sender->CommandComponent->SendCommand(Order(Sender, TEXT("Any"), Case.Incoming)));
            // While a command is pending, CurrentCommand already contains the newest one, so "Any"
            // has replaced "Next".
            EXPECT_EQ(Held->CurrentCommand.CommandName, FName(TEXT("Any")));
        }
    }
}

// The exception goes by the command's name: with "ComboCommand" the sender stays in the list,
// which lets the enemy that started a combo do one of its steps.
TEST_F(CommandManagerTest, TheSenderNeverReceivesItsOwnCommandExceptAComboStep)
{
    ACharacterAIBase* Sender = SpawnEnemy();
    ACharacterAIBase* Other = SpawnEnemy();
    EXPECT_EQ(Resolve(Manager->GetValidCommandTargets(Order(Sender, TEXT("Attack")))),
              TArray<ACharacterAIBase*>({Other}));
    EXPECT_EQ(Resolve(Manager->GetValidCommandTargets(Order(Sender, TEXT("ComboCommand")))),
              TArray<ACharacterAIBase*>({Sender, Other}));
    EXPECT_EQ(Resolve(Manager->GetValidCommandTargets(Order(nullptr, TEXT("Attack")))),
              TArray<ACharacterAIBase*>({Sender, Other}))
        << "a missing sender leaves every enemy";
    EXPECT_TRUE(
        Manager->GetValidCommandTargets(Order(Sender, TEXT("Attack"), ECommandPriority::High)).IsEmpty())
        << "nobody registered under High";
}

// An entry can be unusable because its enemy is gone or because the enemy has lost its component.
// The lookup has to pass over both without changing the lists.
TEST_F(CommandManagerTest, StaleAndComponentlessEnemiesAreSkippedAndStayListed)
{
    ACharacterAIBase* Gone = SpawnEnemy();
    ACharacterAIBase* Stays = SpawnEnemy();
    ACharacterAIBase* Bare = SpawnEnemy();
    // Cleared after registration, so the entry still resolves to an enemy but there is nothing to
    // deliver the command to.
    Bare->CommandComponent = nullptr;
    Gone->Destroy();
    Game.TickFrames(1);

    EXPECT_EQ(Resolve(Manager->GetValidCommandTargets(Order(nullptr, TEXT("Attack")))),
              TArray<ACharacterAIBase*>({Stays}));
    EXPECT_EQ(Manager->TargetMap.FindChecked(ECommandPriority::Normal).Targets.Num(), 3)
        << "the lists keep the entries until the enemies unregister";
}

// The filter turns [First, Second, Third] into [Third, Second, First, Gone]. Gone no longer
// resolves and must be missing from the result, so pruning has to come after filtering.
TEST_F(CommandManagerTest, FiltersRunInOrderAndWhatTheyLeaveStaleIsPruned)
{
    // The sender isn't registered, so excluding it can't change the count of targets.
    ACharacterAIBase* Sender = SpawnEnemy(ECommandPriority::Normal, false);
    ACharacterAIBase* First = SpawnEnemy();
    ACharacterAIBase* Second = SpawnEnemy();
    ACharacterAIBase* Third = SpawnEnemy();
    ACharacterAIBase* Gone = SpawnEnemy(ECommandPriority::Normal, false);
    auto* Reverse = NewObject<UCommandManagerTestReverseFilter>(Game.World());
    Reverse->Stale = Gone;
    Gone->Destroy();
    Game.TickFrames(1);
    GEngine->ClearOnScreenDebugMessages();

    SendCommandParams Params = Order(Sender, TEXT("Go"));
    // The null filter is reported on screen and skipped; the result of the filter before it
    // stands.
    Params.TargetFilters = {Reverse, nullptr};
    EXPECT_EQ(Resolve(Manager->GetValidCommandTargets(Params)),
              TArray<ACharacterAIBase*>({Third, Second, First}));
    const TArray<FString> Messages = ScreenMessages();
    EXPECT_EQ(Messages.Num(), 2);
    EXPECT_TRUE(Messages.Contains(TEXT("Target Count: 3"))) << "counted before the filters";
    EXPECT_TRUE(Messages.Contains(TEXT("Command Target Filter is None")));

    // Two reversals bring back the original order, which shows that each filter gets the output of
    // the one before. The stale entries that both add are gone from the result.
    Params.TargetFilters = {Reverse, Reverse};
    EXPECT_EQ(Resolve(Manager->GetValidCommandTargets(Params)),
              TArray<ACharacterAIBase*>({First, Second, Third}));
    GEngine->ClearOnScreenDebugMessages();
    EXPECT_EQ(Manager->GetValidCommandTargets(Order(Sender, TEXT("Attack"))).Num(), 3);
    EXPECT_TRUE(ScreenMessages().IsEmpty()) << "only \"Go\" is counted";
}

// Each receiver gets its own command record, but the parameters object in the records is the same
// one. A change made through one receiver would therefore be seen by the other.
TEST_F(CommandManagerTest, ASendGivesEveryTargetOneRecordSharingTheParameters)
{
    ACharacterAIBase* Sender = SpawnEnemy();
    ACharacterAIBase* First = SpawnEnemy();
    ACharacterAIBase* Second = SpawnEnemy();
    auto* Params = NewObject<UCommandParamsMoveToWaypoint>(Game.World());
    // This policy makes the first delivery block an identical second one, which the repeated send
    // below relies on.
    SendCommandParams Send = Order(Sender, TEXT("MoveTo"), ECommandPriority::Normal,
                                   ENewCommandPolicy::PreventLowerOrEqualPriority);
    Send.CommandParams = Params;

    ASSERT_TRUE(Sender->CommandComponent->SendCommand(Send));
    for (ACharacterAIBase* Receiver : {First, Second})
    {
        const CommandData& Held = Receiver->CommandComponent->CurrentCommand;
        EXPECT_TRUE(Receiver->CommandComponent->bHasCommand);
        EXPECT_EQ(Held.CommandName, FName(TEXT("MoveTo")));
        EXPECT_EQ(Held.NewCommandPolicy, ENewCommandPolicy::PreventLowerOrEqualPriority);
        EXPECT_EQ(Held.CommandParams, Params) << "shared, not copied";
    }
    // The sender is registered too, yet it got nothing from its own send.
    EXPECT_FALSE(Sender->CommandComponent->bHasCommand);
    // A send reports false when it reaches nobody, not only when it can't be made.
    EXPECT_FALSE(Sender->CommandComponent->SendCommand(Send)) << "both now refuse an equal priority";

    First->CommandComponent->UnregisterAsCommandTarget(ECommandPriority::Normal);
    Second->CommandComponent->UnregisterAsCommandTarget(ECommandPriority::Normal);
    // First holds nothing any more and would accept a command, so the failed send below comes from
    // the missing registration and not from the policy.
    First->CommandComponent->ClearCommands();
    EXPECT_FALSE(Sender->CommandComponent->SendCommand(Send))
        << "an enemy whose service stopped is no target";
    EXPECT_FALSE(First->CommandComponent->bHasCommand);
}

// MAX has no list. Registering under it must not add a third one, and looking up targets for it
// gives an empty result and a log line instead of a failed check.
TEST_F(CommandManagerTest, APriorityOutsideTheTwoReachesNobodyAndSaysSo)
{
    ACharacterAIBase* Enemy = SpawnEnemy();
    Enemy->CommandComponent->RegisterAsCommandTarget(ECommandPriority::MAX);
    EXPECT_EQ(Manager->TargetMap.Num(), 2);
    EXPECT_TRUE(
        Manager->GetValidCommandTargets(Order(nullptr, TEXT("Attack"), ECommandPriority::MAX)).IsEmpty());
    EXPECT_TRUE(Game.Log().Contains(TEXT("Command priority 2 is neither Normal nor High")));
}

// Doesn't use the fixture class, because the map has to be registered before the engine fixture
// opens it and the SetUp above requires a manager.
TEST(CommandManagerSwitch, AWorldWhoseSettingsSwitchItOffDeliversNothing)
{
    FMapDescription Map;
    Map.PackageName = NoCommandManagerMap;
    Map.WorldSettingsClass = AGameWorldSettings::StaticClass();
    // Switches the manager off through the map's world settings. This has to be in place before
    // the world is created, since a world decides at that point which subsystems it gets.
    Map.WorldSettingsSetup = [](AWorldSettings* Settings)
    { Cast<AGameWorldSettings>(Settings)->bEnableCommandManager = false; };
    FMapRegistry::Get().Register(Map);
    FEngineTestOptions Options;
    Options.Map = NoCommandManagerMap;
    FEngineTestFixture Game(Options);
    ASSERT_TRUE(Game.IsReady());
    // Get returns null here, so callers have to expect a world without a manager.
    EXPECT_EQ(UCommandManagerSubsystem::Get(Game.World()), nullptr);

    ACharacterAIBase* Sender = Game.World()->SpawnActor<ACharacterAIBase>();
    ACharacterAIBase* Receiver = Game.World()->SpawnActor<ACharacterAIBase>();
    // Registering and sending must both cope with having no manager: the first does nothing, and
    // the second reports that nothing was delivered.
    Receiver->CommandComponent->RegisterAsCommandTarget(ECommandPriority::Normal);
    EXPECT_FALSE(Sender->CommandComponent->SendCommand(Order(Sender, TEXT("Attack"))));
    EXPECT_FALSE(Receiver->CommandComponent->bHasCommand);
}
