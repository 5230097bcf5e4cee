// The memory reset tasks in a running tree: each clears only the flagged parts of its memory and
// succeeds, fails for a pawn that is no enemy, and describes what it resets.
#include "EnemyTaskTreeTestSupport.h"
#include "Feature/EnemyBehavior/Task/BTTMemoryResetTasks.h"

#include "Engine/HitResult.h"
#include "Feature/EnemyAI/Observation/DamageResolveMemoryComponent.h"
#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NativeGameplayTags.h"

namespace
{
// Fills an enemy's memory components with known events, runs a reset task in the tree and reads
// the counters to see what was cleared and what survived. Damage events enter through Remember,
// which calls the component directly, while player actions are reported straight to the action
// memory. Within a test the runs build on one another: each later reset works on what the earlier
// ones left. The last test runs no tree and compares only the description texts.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_ResetHeavy, "AI.Test.Reset.Heavy");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_ResetLight, "AI.Test.Reset.Light");

// The tasks hold their choices as bit masks in which an enum value n owns bit n, so the value 3
// would give 8. Masks for several values are joined with |.
constexpr int32 Bit(int32 Value)
{
    return 1 << Value;
}

class MemoryResetTasksTest : public FEnemyTaskTreeTest
{
protected:
    // Records one damage outcome and one hit tag without a real hit: the result is filled by hand
    // and given to the memory as a finished damage event. One call raises the count of the outcome
    // and the count of the tag by one each.
    void Remember(EDamageResolve Resolve, const FGameplayTag& Tag)
    {
        DamageResult Result(Enemy, DamageProperty());
        Result.Resolve = Resolve;
        Result.HitTags.AddTag(Tag);
        Enemy->GetDamageResolveMemoryComponent()->OnFinalizeTakeDamage(FHitResult(), DamageProperty(), Result);
    }
};
} // namespace

TEST_F(MemoryResetTasksTest, TheDamageResetClearsOnlyTheFlaggedOutcomesAndTags)
{
    UDamageResolveMemoryComponent* Memory = Enemy->GetDamageResolveMemoryComponent();
    Remember(EDamageResolve::Hit, TAG_Test_ResetHeavy);
    Remember(EDamageResolve::Blocked, TAG_Test_ResetLight);
    // Only the name switch is on, so both counts must still be 1 after the task has succeeded.
    Run<UBTTResetDamageResolveMemory>(
        [](UBTTResetDamageResolveMemory& Task)
        {
            Task.bResetHitNameMemory = true; // names are kept nowhere: this alone changes nothing
            Task.HitNames = {FName(TEXT("Heavy"))};
        });
    TickUntilDone(0.5);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    EXPECT_EQ(Memory->GetDamageResolveStackCount(EDamageResolve::Hit), 1);
    EXPECT_EQ(Memory->GetHitTagCount(TAG_Test_ResetHeavy), 1);

    // Each kind of memory needs its own switch as well as its selection. Hit and the heavy tag are
    // chosen, so Blocked and the light tag, recorded by the other event, must stay at 1.
    Run<UBTTResetDamageResolveMemory>(
        [](UBTTResetDamageResolveMemory& Task)
        {
            Task.bResetDamageResolveMemory = true;
            Task.DamageResolveFlags = Bit(int32(EDamageResolve::Hit));
            Task.bResetHitTagMemory = true;
            Task.HitTags.AddTag(TAG_Test_ResetHeavy);
        });
    TickUntilDone(0.5);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    EXPECT_EQ(Memory->GetDamageResolveStackCount(EDamageResolve::Hit), 0);
    EXPECT_EQ(Memory->GetDamageResolveStackCount(EDamageResolve::Blocked), 1);
    EXPECT_EQ(Memory->GetHitTagCount(TAG_Test_ResetHeavy), 0);
    EXPECT_EQ(Memory->GetHitTagCount(TAG_Test_ResetLight), 1);

    Run<UBTTResetDamageResolveMemory>(
        [](UBTTResetDamageResolveMemory& Task)
        {
            // The "all" switches are set along with the switch of their section, and no mask or
            // tag is given. What the run before spared must now be gone.
            Task.bResetDamageResolveMemory = Task.bResetAllDamageResolveMemory = true;
            Task.bResetHitTagMemory = Task.bResetAllHitTagMemory = true;
        });
    // No tick lies between Run and these reads, so the task does its work as soon as it starts.
    EXPECT_EQ(Memory->GetDamageResolveStackCount(EDamageResolve::Blocked), 0);
    EXPECT_EQ(Memory->GetHitTagCount(TAG_Test_ResetLight), 0);
}

TEST_F(MemoryResetTasksTest, TheActionResetClearsTheFlaggedActionsOrAll)
{
    UTargetRelevantActionMemoryComponent* Memory = Enemy->GetTargetRelevantActionMemoryComponent();
    Memory->OnRelevantActionReceived(EPlayerRelevantAction::Dodge);
    Memory->OnRelevantActionReceived(EPlayerRelevantAction::Jump);
    // Dodge alone is in the mask, so the count for Jump stays at 1 until the second run, which
    // sets no mask and clears everything.
    Run<UBTTResetTargetRelevantActionMemory>([](UBTTResetTargetRelevantActionMemory& Task)
                                             { Task.RelevantActionFlags = Bit(int32(EPlayerRelevantAction::Dodge)); });
    TickUntilDone(0.5);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    EXPECT_EQ(Memory->GetStackCount(EPlayerRelevantAction::Dodge), 0);
    EXPECT_EQ(Memory->GetStackCount(EPlayerRelevantAction::Jump), 1);
    Run<UBTTResetTargetRelevantActionMemory>([](UBTTResetTargetRelevantActionMemory& Task)
                                             { Task.bResetAllMemory = true; });
    EXPECT_EQ(Memory->GetStackCount(EPlayerRelevantAction::Jump), 0);
}

// Possess replaces the controller's pawn with a plain character before the tasks run. Neither task
// has anything flagged, so the failure comes from the pawn and not from a setting.
TEST_F(MemoryResetTasksTest, APawnThatIsNoEnemyFails)
{
    ACharacterBase* Other = World->SpawnActor<ACharacterBase>(FVector(500, 0, 100), FRotator::ZeroRotator);
    // Without gravity the character stays at the height where it was spawned.
    Other->GetCharacterMovement()->GravityScale = 0.0f;
    Controller->Possess(Other);
    Run<UBTTResetTargetRelevantActionMemory>();
    TickUntilDone(0.5);
    EXPECT_EQ(Result(), TEXT("Failed"));
    Run<UBTTResetDamageResolveMemory>();
    TickUntilDone(0.5);
    EXPECT_EQ(Result(), TEXT("Failed"));
}

TEST_F(MemoryResetTasksTest, Descriptions)
{
    UBTTResetDamageResolveMemory* Some = Keep(NewObject<UBTTResetDamageResolveMemory>());
    Some->bResetDamageResolveMemory = true;
    // Two bits in one mask; the text must list both names, separated by a comma.
    Some->DamageResolveFlags = Bit(int32(EDamageResolve::Hit)) | Bit(int32(EDamageResolve::Parried));
    Some->bResetHitNameMemory = true;
    Some->HitNames = {FName(TEXT("Heavy")), FName(TEXT("Light"))};
    UBTTResetDamageResolveMemory* All = Keep(NewObject<UBTTResetDamageResolveMemory>());
    All->bResetDamageResolveMemory = All->bResetAllDamageResolveMemory = true;
    // The section is switched on but its mask is empty. This must read differently from a task
    // with no section on at all, which answers "No memory to reset".
    UBTTResetDamageResolveMemory* NoFlags = Keep(NewObject<UBTTResetDamageResolveMemory>());
    NoFlags->bResetDamageResolveMemory = true;
    UBTTResetDamageResolveMemory* NoNames = Keep(NewObject<UBTTResetDamageResolveMemory>());
    NoNames->bResetHitNameMemory = true;
    UBTTResetTargetRelevantActionMemory* Actions = Keep(NewObject<UBTTResetTargetRelevantActionMemory>());
    Actions->RelevantActionFlags = Bit(int32(EPlayerRelevantAction::Dodge)) | Bit(int32(EPlayerRelevantAction::Jump));
    UBTTResetTargetRelevantActionMemory* AllActions = Keep(NewObject<UBTTResetTargetRelevantActionMemory>());
    AllActions->bResetAllMemory = true;
    // Each section that is switched on adds a line of its own, so the first task, with outcomes
    // and names, gives two lines. The tasks made in place have no switch or flag set and show the
    // text for an empty choice.
    const TPair<UBTNode*, FString> Cases[] = {
        {Some, TEXT("Reset damage resolves memory of Hit, Parried\nReset hit name memory of Heavy, Light")},
        {All, TEXT("Reset all damage resolves memory")},
        {NoFlags, TEXT("No damage resolves memory to reset")},
        {NoNames, TEXT("No hit name memory to reset")},
        {Keep(NewObject<UBTTResetDamageResolveMemory>()), TEXT("No memory to reset")},
        {Actions, TEXT("Reset memory of Dodge, Jump")},
        {AllActions, TEXT("Reset all memory")},
        {Keep(NewObject<UBTTResetTargetRelevantActionMemory>()), TEXT("No memory to reset")},
    };
    for (const auto& [Node, Expected] : Cases)
    {
        EXPECT_EQ(Node->GetStaticDescription(), Expected);
    }
}
