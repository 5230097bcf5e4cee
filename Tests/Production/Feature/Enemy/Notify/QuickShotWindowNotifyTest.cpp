// The quick-shot windows on enemy montages: each holds its own counter of the enemy while it
// runs, and does nothing on a character that is no enemy.
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Notify/NotifyQuickShotWindows.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(QuickShotWindowNotifies, EachHoldsItsEnemyCounterWhileActive)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    ACharacterBase* Other = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_TRUE(Enemy && Other);
    // Pairs a window with the counter it must raise and with the other window's counter, which
    // must stay at 0.
    struct Case
    {
        UNotifyEnemyCounterWindow* Window;
        EAINotifyType Held;
        EAINotifyType Untouched;
    };
    // The two rows mirror each other, so a window that raised the wrong counter, or both, would
    // fail in either direction.
    const Case Cases[] = {
        {NewObject<UNotifyShotStunTiming>(), EAINotifyType::CanStunByGetShot,
         EAINotifyType::AlwaysGetQuickShot},
        {NewObject<UNotifyFirstPriorityQuickShot>(), EAINotifyType::AlwaysGetQuickShot,
         EAINotifyType::CanStunByGetShot},
    };
    const FAnimNotifyEventReference Event;
    const auto Count = [](const ACharacterBase* Character, EAINotifyType Type)
    {
        const TArray<uint8>& Counters = Character->GetNotifyCharacter();
        const int32 Index = static_cast<int32>(Type);
        // A character without a slot for this type reads as 0, so the same check serves the plain
        // character and the enemy.
        return Counters.IsValidIndex(Index) ? static_cast<int32>(Counters[Index]) : 0;
    };
    for (const Case& C : Cases)
    {
        // The refused begin comes first on the same object, so it also shows that the refusal
        // leaves the object usable for the enemy.
        C.Window->NotifyBegin(Other->GetMesh(), nullptr, 1.0f, Event);
        EXPECT_EQ(Count(Other, C.Held), 0) << "no enemy, no counter";
        C.Window->NotifyBegin(Enemy->GetMesh(), nullptr, 1.0f, Event);
        EXPECT_EQ(Count(Enemy, C.Held), 1);
        EXPECT_EQ(Count(Enemy, C.Untouched), 0);
        C.Window->NotifyEnd(Enemy->GetMesh(), nullptr, Event);
        // The second end has no begin to match. The counter goes 1, 0, 0; an unguarded decrement
        // of the uint8 slot would give 255.
        C.Window->NotifyEnd(Enemy->GetMesh(), nullptr, Event);
        EXPECT_EQ(Count(Enemy, C.Held), 0) << "never below zero";
        // Ending on the plain character must simply return, even though its begin was refused.
        C.Window->NotifyEnd(Other->GetMesh(), nullptr, Event);
        C.Window->MarkAsGarbage();
    }
}
