/*
 * Checks how poise points drain over time, by calling UpdatePoise with chosen time steps and
 * reading the values back. The base object first uses up its pause time, then loses points at its
 * regeneration rate down to 0. The enemy version, created with an enemy as its outer, stands still
 * in some states of that enemy and otherwise behaves as the base. The base test needs no world,
 * while the enemy test needs one to spawn its enemy.
 */
#include "Feature/Enemy/PoisePoint.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(PoisePoint, DecaysAfterItsPauseAndResetsToTheMinimum)
{
    auto* Poise = NewObject<UPoisePoint>();
    EXPECT_FLOAT_EQ(Poise->PoisePoint.MaxValue, 100.0f);
    EXPECT_FLOAT_EQ(Poise->PoisePointPauseTime.MaxValue, 1.0f);
    Poise->PoisePoint.SetValue(10.0f);
    Poise->PoisePointPauseTime.SetValue(0.5f);
    Poise->SetPoisePointRegeneration(4.0f);
    // This step is exactly as long as the pause of 0.5 s, so the pause reaches 0 and no time is
    // left to take points.
    Poise->UpdatePoise(0.5f);
    EXPECT_FLOAT_EQ(Poise->PoisePoint.Value, 10.0f) << "the pause runs first";
    EXPECT_FLOAT_EQ(Poise->PoisePointPauseTime.Value, 0.0f);
    // With the pause gone, 1 s at 4 points per second takes 10 to 6.
    Poise->UpdatePoise(1.0f);
    EXPECT_FLOAT_EQ(Poise->PoisePoint.Value, 6.0f);
    // Another 5 s would take 20 points and give -14, so the value has to stop at 0.
    Poise->UpdatePoise(5.0f);
    EXPECT_FLOAT_EQ(Poise->PoisePoint.Value, 0.0f) << "clamped to the range";
    // Both values are raised again, so that the reset has something to clear in each.
    Poise->PoisePoint.SetValue(20.0f);
    Poise->PoisePointPauseTime.SetValue(1.0f);
    Poise->ResetValue();
    EXPECT_FLOAT_EQ(Poise->PoisePoint.Value, 0.0f);
    EXPECT_FLOAT_EQ(Poise->PoisePointPauseTime.Value, 0.0f);
    Poise->MarkAsGarbage();
}

TEST(AIPoisePoint, HoldsWhileItsEnemyAttacksReelsOrIsGuardBrokenElseDecays)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    auto* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    ASSERT_NE(Enemy, nullptr);
    // A state of the enemy and whether both the points and the pause must stand still in it.
    struct FCase
    {
        EFSMAIStateType State;
        bool bHolds;
    };
    const FCase Cases[] = {
        {EFSMAIStateType::Action, true}, {EFSMAIStateType::Hurt, true},   {EFSMAIStateType::GuardBreak, true},
        {EFSMAIStateType::Idle, false},  {EFSMAIStateType::Block, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(int32(Case.State));
        // The enemy is passed as the outer, which is how the object reaches the state it depends
        // on. A new one per case keeps the results apart.
        auto* Poise = NewObject<UAIPoisePoint>(Enemy);
        Poise->PoisePoint.SetValue(50.0f);
        Poise->PoisePointPauseTime.SetValue(1.0f); // just hit
        Enemy->CurrentStateType = Case.State;
        // Ten steps of 0.5 s make 5 s, well past the 1 s pause, so a poise that does not hold must
        // have lost points by the end.
        for (int32 Frame = 0; Frame < 10; ++Frame)
        {
            Poise->UpdatePoise(0.5f);
        }
        EXPECT_EQ(Poise->PoisePoint.Value < 50.0f, !Case.bHolds);
        // A held poise keeps its full pause too, so the wait starts only once the enemy leaves the
        // state.
        EXPECT_FLOAT_EQ(Poise->PoisePointPauseTime.Value, Case.bHolds ? 1.0f : 0.0f);
        Poise->MarkAsGarbage();
    }
    auto* Orphan = NewObject<UAIPoisePoint>();
    Orphan->PoisePoint.SetValue(5.0f);
    // Nothing sets a pause or a rate here, so the defaults apply: decay begins at once and 1 s
    // takes 1 point.
    Orphan->UpdatePoise(1.0f);
    EXPECT_FLOAT_EQ(Orphan->PoisePoint.Value, 4.0f) << "without an enemy it decays as the base";
    Orphan->MarkAsGarbage();
}
