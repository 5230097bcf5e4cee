// The enemy's qi-drain openings: the activation roll on a fixed generator, the indicator, the
// openings and their limit, the prompt, the drain marks and the damage override.
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/EventLog.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
// The log is global because the scripted overrides below capture nothing and have no other way to
// reach a test. SetUp empties it, and tests empty it again just before the step whose events they
// compare.
FEventLog GQiDrainEvents;

UClass* ScriptedQiDrainEnemyClass()
{
    // A function-local static is built on the first call only, so each later spawn reuses this one
    // class instead of generating a second one under the same name.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(ACharacterAIBase::StaticClass(),
                                       TEXT("BP_CharacterAIBaseQiDrainTest_C"));
        Builder.Override(TEXT("OnEventQiDrainTriggered"),
                         [](ACharacterAIBase*, bool bIsOpen, bool bInstant) {
                             // Both flags print as 1 or 0, open first and instant second:
                             // "Indicator 0 1" is a hide that happens at once.
                             GQiDrainEvents.Add(FString::Printf(TEXT("Indicator %d %d"), bIsOpen, bInstant));
                         });
        Builder.Override(TEXT("OnOpenForQiDrain"),
                         [](ACharacterAIBase*) { GQiDrainEvents.Add(TEXT("Open")); });
        Builder.Override(TEXT("OnEventQiDrainTaken"), [](ACharacterAIBase*, float Duration)
                         { GQiDrainEvents.Add(FString::Printf(TEXT("Taken %g"), Duration)); });
        Builder.Override(TEXT("OnEventToggleMainQiDrainTarget"), [](ACharacterAIBase*, bool bIsMain)
                         { GQiDrainEvents.Add(FString::Printf(TEXT("Main %d"), bIsMain)); });
        return Builder.Finish();
    }();
    return Class;
}

class CharacterAIBaseQiDrainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GQiDrainEvents.Reset();
        ASSERT_TRUE(Game.IsReady());
        Enemy = Spawn();
        ASSERT_NE(Enemy, nullptr);
    }
    void TearDown() override
    {
        // Draw replaces a generator the whole process shares. Without this reset, the constant
        // draw would leak into whichever test runs next.
        FMath::ResetRandomGenerator();
        GQiDrainEvents.Reset();
    }

    ACharacterAIBase* Spawn()
    {
        auto* Spawned = Cast<ACharacterAIBase>(Game.World()->SpawnActor(ScriptedQiDrainEnemyClass()));
        if (Spawned)
        {
            // With 100 hit points, the 500 damage used in the tests below is lethal in one hit.
            Spawned->SetMaxHitPoint(100.0f);
            Spawned->ResetHitPoint();
            Spawned->bEnableGetQiDrain = true;
            // A chance of 1 passes on any draw, so a test that needs a failing roll must lower it
            // first.
            Spawned->QiDrainActivateChance = 1.0f;
            // This 4 comes back as the duration in the "Taken 4" event.
            Spawned->GuardPointRegenerateDelay.MaxValue = 4.0f;
        }
        return Spawned;
    }

    // The next draws of the process-wide generator.
    static void Draw(int32 Value)
    {
        // Value is captured by copy because the lambda outlives this call. Every later roll sees
        // the same number until Draw is called again or TearDown resets the generator.
        FMath::SetRandomGenerator([Value] { return Value; });
    }

    FEngineTestFixture Game;
    ACharacterAIBase* Enemy = nullptr;
};
} // namespace

TEST_F(CharacterAIBaseQiDrainTest, TheActivationRollUsesTheCustomChanceTheRowsAndTheLimit)
{
    struct FCase
    {
        const char* Name;
        float Custom;
        float Row;
        int32 Draw;
        bool bEnabled;
        int32 Drains;
        bool bExpected;
    };
    // Draws run up to 0x7FFF = 32767. For a chance of 0.5, 0x3FFF = 16383 lies just below the
    // middle and passes, while 0x4000 = 16384 lies just above it and fails. The ends are pinned
    // too: chance 1 passes even at the top draw, and chance 0 fails even at draw 0.
    const FCase Cases[] = {
        {"custom 0 over a row chance of 1", 0.0f, 1.0f, 0, true, 0, false},
        {"-1 uses the row", -1.0f, 1.0f, 0x7FFF, true, 0, true},
        {"a chance of 1 at the top draw", 1.0f, 0.0f, 0x7FFF, true, 0, true},
        {"a chance of 0 at the lowest draw", -1.0f, 0.0f, 0, true, 0, false},
        {"a half chance below the middle", -1.0f, 0.5f, 0x3FFF, true, 0, true},
        {"a half chance at the middle", -1.0f, 0.5f, 0x4000, true, 0, false},
        {"not drainable at all", -1.0f, 1.0f, 0, false, 0, false},
        {"limit 2 after two drains", -1.0f, 1.0f, 0, true, 2, false},
        {"limit 2 after one drain", -1.0f, 1.0f, 0, true, 1, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // One enemy serves all cases, so every input of the roll is written again each time and
        // nothing carries over from the case before.
        Enemy->CustomQiDrainActivateChance = Case.Custom;
        Enemy->QiDrainActivateChance = Case.Row;
        Enemy->bEnableGetQiDrain = Case.bEnabled;
        Enemy->bHasQiDrainCountLimit = true;
        Enemy->QiDrainCountLimit = 2;
        Enemy->QiDrainCount = Case.Drains;
        Draw(Case.Draw);
        Enemy->RandomizeQiDrainActivation();
        EXPECT_EQ(Enemy->bQiDrainActivatable, Case.bExpected);
        EXPECT_EQ(Enemy->IsQiDrainAvailable(), Case.bExpected);
    }
}

TEST_F(CharacterAIBaseQiDrainTest, TheIndicatorShowsBelowEliteAndACutsceneHidesItAtOnce)
{
    Draw(0);
    Enemy->RandomizeQiDrainActivation();
    Enemy->HandleCutsceneStartedForQiDrainIndicator(CutsceneContext());
    // Finishing the cutscene and the roll after it add one "Indicator 1 0" between them, since an
    // indicator that is already shown is not announced again.
    Enemy->HandleCutsceneFinishedForQiDrainIndicator();
    Enemy->RandomizeQiDrainActivation();
    // Chance 0 fails even at the lowest draw, so this roll takes the indicator away, this time
    // without the instant flag.
    Enemy->QiDrainActivateChance = 0.0f;
    Enemy->RandomizeQiDrainActivation();
    EXPECT_EQ(GQiDrainEvents.Events, TArray<FString>({TEXT("Indicator 1 0"), TEXT("Indicator 0 1"),
                                                      TEXT("Indicator 1 0"), TEXT("Indicator 0 0")}))
        << "a change only; bInstant only for the cutscene's hide";

    ACharacterAIBase* Elite = Spawn();
    ASSERT_NE(Elite, nullptr);
    Elite->EnemyRank = EEnemyRank::Elite;
    GQiDrainEvents.Reset();
    // The constant draw of 0 is still installed and the spawn chance is 1, so the roll succeeds.
    // The missing "Indicator" line therefore comes from the rank and not from a failed roll.
    Elite->RandomizeQiDrainActivation();
    EXPECT_TRUE(Elite->TriggerOpenQiDrain());
    EXPECT_FALSE(Elite->TriggerOpenQiDrain()) << "already open";
    EXPECT_EQ(GQiDrainEvents.Events, TArray<FString>({TEXT("Open")})) << "an Elite opens without indicator";
}

TEST_F(CharacterAIBaseQiDrainTest, OpeningsNeedTheActivationAndStopAtTheDrainLimit)
{
    Enemy->bHasQiDrainCountLimit = true;
    Enemy->QiDrainCountLimit = 2;
    Draw(0);
    Enemy->RandomizeQiDrainActivation();
    // The second pass can open only because TriggerQiDrainTaken closed the first opening and
    // rolled again with one drain of two used. The count is raised by its own call, ahead of the
    // roll.
    for (int32 Drain = 0; Drain < 2; ++Drain)
    {
        EXPECT_TRUE(Enemy->TriggerOpenQiDrain());
        Enemy->AddQiDrainCount();
        Enemy->TriggerQiDrainTaken();
    }
    EXPECT_FALSE(Enemy->TriggerOpenQiDrain()) << "two drains: no guard-break opening";
    EXPECT_FALSE(Enemy->ForceOpenQiDrain());
    Enemy->AITakeHitPointDamage(500.0f, true);
    EXPECT_FALSE(Enemy->CanTakeQiDrain()) << "nor at death";

    ACharacterAIBase* Other = Spawn();
    ASSERT_NE(Other, nullptr);
    // The flag is written directly, so no roll decides this part.
    Other->bQiDrainActivatable = false;
    EXPECT_FALSE(Other->TriggerOpenQiDrain()) << "not activatable";
    EXPECT_TRUE(Other->ForceOpenQiDrain()) << "forcing ignores the activation";
    // Closing the forced opening first means that the opening found after death must come from the
    // death itself.
    Other->ClearQiDrain(false);
    Other->bQiDrainActivatable = true;
    Other->AITakeHitPointDamage(500.0f, true);
    EXPECT_TRUE(Other->CanTakeQiDrain()) << "an activatable enemy opens at death";
    Other->ClearQiDrain(false);
    EXPECT_FALSE(Other->ForceOpenQiDrain()) << "not when dead";
}

TEST_F(CharacterAIBaseQiDrainTest, TheDrainLandedClosesTheOpeningAndRollsAgain)
{
    Draw(0);
    Enemy->RandomizeQiDrainActivation();
    Enemy->bIsGuardBreak = true;
    ASSERT_TRUE(Enemy->TriggerOpenQiDrain());
    // This marks the enemy as the main target, which brings up the prompt checked next.
    Enemy->ToggleOpenForQiDrain(true);
    EXPECT_TRUE(Enemy->WidgetInteractComponent->IsShown());
    // The chance drops to 0 only after the opening exists, so the roll made by the drain must fail
    // and shows up as "Indicator 0 0".
    Enemy->QiDrainActivateChance = 0.0f;
    GQiDrainEvents.Reset();
    Enemy->TriggerQiDrainTaken();
    EXPECT_FALSE(Enemy->bIsOpenForQiDrain);
    EXPECT_FALSE(Enemy->bIsGuardBreak);
    EXPECT_FALSE(Enemy->bIsMainQiDrainTarget);
    EXPECT_FALSE(Enemy->WidgetInteractComponent->IsShown());
    // The main target mark was cleared as well, yet no "Main 0" appears: closing through the drain
    // does not send that event.
    EXPECT_EQ(GQiDrainEvents.Events, TArray<FString>({TEXT("Taken 4"), TEXT("Indicator 0 0")}))
        << "the living enemy rolled again";

    Enemy->bIsGuardBreak = true;
    // The last roll failed, so only a forced opening works here.
    Enemy->ForceOpenQiDrain();
    Enemy->ClearQiDrain(true);
    EXPECT_FALSE(Enemy->bIsOpenForQiDrain);
    EXPECT_TRUE(Enemy->bIsGuardBreak) << "kept when asked";
    Enemy->ClearQiDrain(false);
    EXPECT_FALSE(Enemy->bIsGuardBreak);

    // With the chance back at 1, a new roll after the drain would set the flag again. Finding it
    // false therefore proves that no roll took place.
    Enemy->QiDrainActivateChance = 1.0f;
    Enemy->RandomizeQiDrainActivation();
    Enemy->AITakeHitPointDamage(500.0f, true);
    Enemy->TriggerQiDrainTaken();
    EXPECT_FALSE(Enemy->bQiDrainActivatable) << "a dead enemy is not rolled again";
}

TEST_F(CharacterAIBaseQiDrainTest, DrainEndedListenersHearOnlyTheEndAndLeaveByHandle)
{
    int32 Kept = 0;
    int32 Removed = 0;
    // The handlers write to counters on this test's stack, so neither may outlive it: one leaves
    // by its handle, the other through the reset below.
    Enemy->AddQiDrainEndedHandler(FSimpleDelegate::CreateLambda([&Kept] { ++Kept; }));
    const FDelegateHandle Handle =
        Enemy->AddQiDrainEndedHandler(FSimpleDelegate::CreateLambda([&Removed] { ++Removed; }));
    // The mark is already clear, so this is no end of a drain and must not reach the listeners.
    Enemy->SetIsGettingQiDrained(false);
    Enemy->SetIsGettingQiDrained(true);
    Enemy->SetIsGettingQiDrained(true);
    EXPECT_TRUE(Enemy->IsGettingQiDrain());
    EXPECT_EQ(Kept, 0);
    Enemy->RemoveQiDrainEndedHandler(Handle);
    Enemy->SetIsGettingQiDrained(false);
    Enemy->SetIsGettingQiDrained(false);
    EXPECT_EQ(Kept, 1) << "set to clear only";
    EXPECT_EQ(Removed, 0);
    Enemy->ResetCharacter();
    Enemy->SetIsGettingQiDrained(true);
    Enemy->SetIsGettingQiDrained(false);
    EXPECT_EQ(Kept, 1) << "a reset drops the listeners";
}

TEST_F(CharacterAIBaseQiDrainTest, ThePromptAndTheDamageOverride)
{
    Enemy->ToggleOpenForQiDrain(true);
    EXPECT_TRUE(Enemy->bIsMainQiDrainTarget);
    Enemy->SetIsGettingQiDrained(true);
    Enemy->ActiveGetQiDrain();
    EXPECT_FALSE(Enemy->WidgetInteractComponent->IsShown()) << "hidden in its activated form";
    Enemy->ToggleOpenForQiDrain(false);
    EXPECT_FALSE(Enemy->bIsMainQiDrainTarget);
    EXPECT_EQ(GQiDrainEvents.Events, TArray<FString>({TEXT("Main 1"), TEXT("Main 0")}));

    // Damage starts at 0 so that the -1 below shows the failed call writing its output.
    float Damage = 0.0f;
    EXPECT_FALSE(Enemy->TryGetQiDrainDamageOverride(Damage));
    EXPECT_FLOAT_EQ(Damage, -1.0f);
    Enemy->QiDrainPoint.bOverrideQiDrainDamage = true;
    Enemy->QiDrainPoint.QiDrainDamage = -3.0f;
    EXPECT_FALSE(Enemy->TryGetQiDrainDamageOverride(Damage)) << "a negative override is none";
    // Zero counts as a real override, a drain without damage; only negative values mean there is
    // none.
    Enemy->QiDrainPoint.QiDrainDamage = 0.0f;
    EXPECT_TRUE(Enemy->TryGetQiDrainDamageOverride(Damage));
    EXPECT_FLOAT_EQ(Damage, 0.0f);
    EXPECT_FLOAT_EQ(Enemy->GetQiDrainMinDistance(), 150.0f);
    EXPECT_FALSE(Enemy->CanActionQiDrain()) << "no player";
}

TEST_F(CharacterAIBaseQiDrainTest, ADeadEnemyStaysInItsRoomForTheWindowAfterDeathWhenOpen)
{
    struct FCase
    {
        const char* Name;
        bool bOpen;
        bool bBeingDrained;
        float Window;
        int32 FramesInRoom;
    };
    const FCase Cases[] = {
        {"open with a 0 s window: the first tick", true, false, 0.0f, 0},
        {"not open: the first tick", false, false, 1.0f, 0},
        {"open with a 0.5 s window: after it", true, false, 0.5f, 2},
        {"being drained: stays", true, true, 0.0f, 4},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ACharacterAIBase* Dead = Spawn();
        auto* Room = Game.World()->SpawnActor<ACombatRoom>();
        ASSERT_TRUE(Dead && Room);
        // Membership is held on both sides, the room's list and the enemy's reference, so both are
        // set by hand.
        Room->SpawnedMembers.Add(Dead);
        Dead->CombatRoomReference = Room;
        Dead->QiDrainWindowAfterDeadTime = Case.Window;
        Dead->bIsOpenForQiDrain = Case.bOpen;
        Dead->bIsGuardBreak = true;
        // This must be set before the lethal hit, because the death already looks at it.
        Dead->SetIsGettingQiDrained(Case.bBeingDrained);
        // The death itself runs the window's first check.
        Dead->AITakeHitPointDamage(500.0f, true);
        // With a 0.5 s window the enemy is still in the room after the ticks at 0.25 and 0.5 and
        // gone after the third, which gives 2. The cap of 4 ends the loop for an enemy that is
        // being drained and stays.
        int32 Frames = 0;
        while (Dead->GetCombatRoomReference() && Frames < 4)
        {
            Game.Tick(0.25);
            Frames += Dead->GetCombatRoomReference() ? 1 : 0;
        }
        EXPECT_EQ(Frames, Case.FramesInRoom);
        EXPECT_EQ(Dead->bIsOpenForQiDrain, Case.bBeingDrained);
        // An expired opening takes the guard break with it. An enemy that was never open has
        // nothing to close and keeps it, as does one still being drained.
        EXPECT_EQ(Dead->bIsGuardBreak, Case.bBeingDrained || !Case.bOpen);
    }
}
