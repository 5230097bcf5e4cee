// The observe-taking-damage task on an enemy running a real tree on the engine loop's clock: the hit
// offered while the watching montage plays is caught when the condition holds (Succeeded) and let
// through otherwise (Failed), a second listener sees it caught, an empty OR catches everything, the
// montage ending first fails it, and the play and stop commands go out to the enemy.
#include "Feature/EnemyBehavior/Task/BTTObserveTakingDamage.h"

#include "EnemyTaskTreeTestSupport.h"
#include "Engine/HitResult.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/EnemyAI/Observation/ObserveTakingDamageConditions.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "NativeGameplayTags.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Records the names of the commands the enemy receives.
class UWatchCommandListener : public UObject
{
    DECLARE_CLASS(UWatchCommandListener, UObject)
public:
    void Record(UCommandBase* Command)
    {
        // A null command is stored as the text "null", so an unexpected one shows up in the list
        // comparison instead of crashing the listener.
        Commands.Add(Command ? Command->GetClass()->GetName() : TEXT("null"));
    }
    TArray<FString> Commands;
};
} // namespace

IMPLEMENT_CLASS(UWatchCommandListener, "/Script/ProductionTests")
{
    // Record is registered with the class by name, as a UFUNCTION would be, because SetUp binds it
    // to a dynamic delegate.
    REFLECT_FUNCTION(Class, Record);
}

namespace
{
// The two tags are siblings under one parent and neither contains the other, so a condition on the
// heavy tag cannot match the light one through the tag hierarchy.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_WatchHeavy, "AI.Test.Watch.Heavy");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_WatchLight, "AI.Test.Watch.Light");

class ObserveTakingDamageTest : public FEnemyTaskTreeTest
{
protected:
    void SetUp() override
    {
        FEnemyTaskTreeTest::SetUp();
        Listener = Keep(NewObject<UWatchCommandListener>());
        // Bound before any task starts, so the play command sent at the task's start is already
        // recorded.
        Enemy->OnExecuteCommand.AddDynamic(Listener, &UWatchCommandListener::Record);
    }

    // The hit the enemy's hit handling offers its observers; whether one caught it.
    bool Offer(const FGameplayTag& Tag)
    {
        DamageProperty Damage;
        Damage.HitTags.AddTag(Tag);
        // The flag goes to the observers by reference and starts false. It comes back true if one
        // of them set it, whether that was the task or another listener.
        bool bIsObserved = false;
        Enemy->OnEventObserveTakingDamage.Broadcast(bIsObserved, FHitResult(), Damage);
        return bIsObserved;
    }
    // Condition may be null. The default of five seconds far outlasts the few frames the hit tests
    // tick, so there the hit decides the result and not the montage's end.
    UBTTObserveTakingDamage* Watch(UObserveTakingDamageConditionBase* Condition, float MontageSeconds = 5.0f)
    {
        UAnimMontage* Montage = MakeMontage(MontageSeconds);
        return Run<UBTTObserveTakingDamage>(
            [Condition, Montage](UBTTObserveTakingDamage& Task)
            {
                Task.AnimMontages = {Montage};
                Task.Condition = Condition;
            });
    }

    UWatchCommandListener* Listener = nullptr;
    // Returned by reference so that a test can reset the list between cases.
    TArray<FString>& Commands() { return Listener->Commands; }
};
} // namespace

TEST_F(ObserveTakingDamageTest, AHeavyTagConditionCatchesTheHeavyHitAndLetsALightOneThrough)
{
    struct FCase
    {
        const TCHAR* Name;
        FGameplayTag Tag;
        bool bCaught;
        const TCHAR* Result;
    };
    const FCase Cases[] = {
        {TEXT("heavy"), TAG_Test_WatchHeavy, true, TEXT("Succeeded")},
        {TEXT("light"), TAG_Test_WatchLight, false, TEXT("Failed")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The listener lives through both cases, and the first leaves its play and stop names
        // behind.
        Commands().Reset();
        auto* Heavy = Keep(NewObject<UObserveTakingDamageConditionHitTag>());
        Heavy->HitTag = TAG_Test_WatchHeavy;
        Watch(Heavy);
        EXPECT_EQ(Result(), TEXT("Running"));
        EXPECT_EQ(Commands(), TArray<FString>({TEXT("CommandPlayExternalMontage")}));
        EXPECT_EQ(Offer(Case.Tag), Case.bCaught);
        // Offer stands on the left of the && so that the second hit is sent in both cases. In the
        // light case a heavy hit would match if the task were still watching, so a catch here
        // would mean that the light hit had not ended the watch.
        EXPECT_FALSE(Offer(TAG_Test_WatchHeavy) && !Case.bCaught) << "the first offered hit ended the watch";
        Game.TickFrames(2);
        EXPECT_EQ(Result(), Case.Result);
        // The stop has to be the last command whether the hit was caught or let through.
        EXPECT_EQ(Commands().Last(), TEXT("CommandStopExternalMontage"));
        EXPECT_FALSE(Enemy->OnEventObserveTakingDamage.IsBound()) << "let go when the task finished";
        Abort();
    }
}

TEST_F(ObserveTakingDamageTest, OnlyTheFirstListenerCatchesAHit)
{
    auto* Any = Keep(NewObject<UObserveTakingDamageConditionAnyHit>());
    UBTTObserveTakingDamage* Task = Watch(Any);
    // Another watcher of the same enemy that was called first.
    Enemy->OnEventObserveTakingDamage.AddLambda(
        [](bool& bIsObserved, const FHitResult&, const DamageProperty&) { bIsObserved = true; });
    // The task bound itself when Watch started it, ahead of the lambda. Removing and adding it
    // again changes the order, so that the flag is already true when the task is called.
    Enemy->OnEventObserveTakingDamage.RemoveAll(Task);
    Enemy->OnEventObserveTakingDamage.AddUObject(Task, &UBTTObserveTakingDamage::OnObserveTakingDamage);
    // This true comes from the lambda, so it says nothing about the task; the next check does.
    EXPECT_TRUE(Offer(TAG_Test_WatchLight));
    EXPECT_FALSE(Task->IsObservationEnded()) << "caught elsewhere: it goes on watching";
    Game.TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Running"));
    Enemy->OnEventObserveTakingDamage.Clear();
}

TEST_F(ObserveTakingDamageTest, EmptyAndUnsetOrConditions)
{
    auto* Empty = Keep(NewObject<UObserveTakingDamageConditionOr>());
    Watch(Empty);
    EXPECT_TRUE(Offer(TAG_Test_WatchLight)) << "an empty OR catches every hit";
    Game.TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    Abort();

    auto* Unset = Keep(NewObject<UObserveTakingDamageConditionOr>());
    // The list has one entry and that entry is null, so it is not the empty case above: there is
    // nothing in it that could match.
    Unset->Conditions = {nullptr};
    Watch(Unset);
    EXPECT_FALSE(Offer(TAG_Test_WatchLight)) << "an OR of only unset entries catches none";
    Game.TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Failed"));
    Abort();

    Watch(nullptr);
    EXPECT_FALSE(Offer(TAG_Test_WatchHeavy)) << "without a condition every hit fails it";
    Game.TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Failed"));
    Abort();

    // Without montages the stance holds until a hit comes.
    Run<UBTTObserveTakingDamage>([Empty](UBTTObserveTakingDamage& Task) { Task.Condition = Empty; });
    // Thirty frames pass with neither a montage nor a hit, and the task must still be running.
    Game.TickFrames(30);
    EXPECT_EQ(Result(), TEXT("Running"));
    EXPECT_TRUE(Offer(TAG_Test_WatchHeavy));
    Game.TickFrames(2);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
}

TEST_F(ObserveTakingDamageTest, TheMontageEndingFirstFailsItAndSendsTheStop)
{
    auto* Any = Keep(NewObject<UObserveTakingDamageConditionAnyHit>());
    UBTTObserveTakingDamage* Task = Watch(Any, 0.5f);
    // The montage lasts 0.5 s. The bound of 1.0 s leaves room for the frames around it and still
    // lies well under the 2.0 s at which ticking gives up.
    EXPECT_EQ(TickUntilDone(2.0) < 1.0, true);
    EXPECT_EQ(Result(), TEXT("Failed"));
    // The whole list is compared, so a second stop command would fail here too.
    EXPECT_EQ(Commands(),
              TArray<FString>({TEXT("CommandPlayExternalMontage"), TEXT("CommandStopExternalMontage")}));
    // Watch sets neither failure flag, so both "True" values are the task's defaults, the ones the
    // failures in these tests rest on.
    EXPECT_EQ(Task->GetStaticDescription(),
              FString::Printf(TEXT("Task Failed On Anim Montage End: True\nTask Failed On Condition Failed: "
                                   "True\nPlayer Anim Montage: %s\nObserve Taking Damage: Any Hit"),
                              *Task->AnimMontages[0]->GetName()));
}
