// The notifies that act on enemies only: poise suspension, the counter-measure counter and the
// window that keeps the stomp off.
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Notify/NotifyDisableCounterMeasure.h"
#include "Feature/Enemy/Notify/NotifyDisablePoise.h"
#include "Feature/Enemy/Notify/NotifyPreventStepEnemyAttack.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(EnemyNotifies, EachActsOnEnemiesOnlyAndTheCounterNeverGoesBelowZero)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    ACharacterBase* Other = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_TRUE(Enemy && Other);
    // The counters are an array indexed by EAINotifyType with one slot per value below Max, so the
    // index used by Count is in range.
    ASSERT_EQ(Enemy->GetNotifyCharacter().Num(), static_cast<int32>(EAINotifyType::Max));
    auto* Poise = NewObject<UNotifyDisablePoise>();
    auto* Measure = NewObject<UNotifyDisableCounterMeasure>();
    auto* OtherMeasure = NewObject<UNotifyDisableCounterMeasure>();
    auto* Step = NewObject<UNotifyPreventStepEnemyAttack>();
    const FAnimNotifyEventReference Event;
    const int32 Counter = static_cast<int32>(EAINotifyType::DisableCounterMeasureHurt);
    // Reads the array anew on each call, so every expectation sees the value left by the calls
    // before it.
    const auto Count = [&] { return static_cast<int32>(Enemy->GetNotifyCharacter()[Counter]); };

    // The plain character goes first with the same notify objects, which shows that being refused
    // there does not stop them from working on the enemy.
    for (USkeletalMeshComponent* Mesh : {Other->GetMesh(), Enemy->GetMesh()})
    {
        Poise->NotifyBegin(Mesh, nullptr, 1.0f, Event);
        Step->NotifyBegin(Mesh, nullptr, 1.0f, Event);
    }
    EXPECT_TRUE(Enemy->IsPoiseDisabled());
    EXPECT_EQ(Enemy->GetActiveNotifyState<UNotifyPreventStepEnemyAttack>(), Step);
    EXPECT_TRUE(Other->Notifies.IsEmpty()) << "a character that is no enemy gets nothing";
    Poise->NotifyEnd(Enemy->GetMesh(), nullptr, Event);
    Step->NotifyEnd(Enemy->GetMesh(), nullptr, Event);
    EXPECT_FALSE(Enemy->IsPoiseDisabled());
    EXPECT_TRUE(Enemy->Notifies.IsEmpty());

    // CounterMeasureHurt is still at its default, so this begin counts nothing. It also leaves
    // nothing for the next end to take back.
    Measure->NotifyBegin(Enemy->GetMesh(), nullptr, 1.0f, Event);
    EXPECT_EQ(Count(), 0) << "without CounterMeasureHurt the window does nothing";
    Measure->CounterMeasureHurt = OtherMeasure->CounterMeasureHurt = true;
    // The flag is now on but the counter is 0. The slots are uint8, so an unguarded decrement
    // would wrap to 255 and hold the window open.
    Measure->NotifyEnd(Enemy->GetMesh(), nullptr, Event);
    EXPECT_EQ(Count(), 0) << "an end without a begin";
    // Two notify objects overlap on one enemy and the counter goes 0, 1, 2, 1, 0. A plain on/off
    // flag would be cleared by the first end while the second window is still running.
    Measure->NotifyBegin(Enemy->GetMesh(), nullptr, 1.0f, Event);
    OtherMeasure->NotifyBegin(Enemy->GetMesh(), nullptr, 1.0f, Event);
    Measure->NotifyEnd(Enemy->GetMesh(), nullptr, Event);
    EXPECT_TRUE(Enemy->IsNotifyCharacterActive(Counter)) << "the second window still runs";
    OtherMeasure->NotifyEnd(Enemy->GetMesh(), nullptr, Event);
    EXPECT_EQ(Count(), 0);
    // The casts give the list a single element type, without which the braces could not be deduced
    // in a range-based for.
    for (UObject* Object : {static_cast<UObject*>(Poise), static_cast<UObject*>(Measure),
                            static_cast<UObject*>(OtherMeasure), static_cast<UObject*>(Step)})
    {
        Object->MarkAsGarbage();
    }
}
