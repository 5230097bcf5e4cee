/*
 * Checks the play rate notify first as a calculation and then on a living enemy. RateAt turns a
 * position in the window, from 0 to 1, into a rate, using either a blend between start and end or
 * a curve. Begin, tick and end then write such rates to the enemy's anim instance, where Rate
 * reads them back. An enemy under slow time keeps its rate out of the notify's hands.
 */
#include "Feature/CombatNotify/NotifyPlayRate.h"
#include "../TimeEffect/TimeEffectTestSupport.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveFloat.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// An enemy with the game's anim instance, whose global play rate the notify sets.
class APlayRateTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(APlayRateTestEnemy, ACharacterAIBase)
public:
    APlayRateTestEnemy() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
    // Dereferences the anim instance without a check, so a test must first assert that it exists.
    float Rate() const { return GetAnimInstanceCharacter()->GlobalAnimationPlayRate; }
};
IMPLEMENT_CLASS(APlayRateTestEnemy, "/Script/ProductionTests") {}

TEST(NotifyPlayRate, RatesBlendOverTheWindow)
{
    NotifyPlayRate* Notify = NewObject<NotifyPlayRate>();
    Notify->PlayRateStart = 0.5f;
    Notify->PlayRateEnd = 1.5f;
    Notify->BlendOption = EAlphaBlendOption::Linear;
    // 0.5 + (1.5 - 0.5) * 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Notify->RateAt(0.25f), 0.75f);
    Notify->bSetNotifyEnd = false;
    EXPECT_FLOAT_EQ(Notify->RateAt(1.0f), 1.0f) << "without bSetNotifyEnd the end is 1.0";

    UCurveFloat* Curve = NewObject<UCurveFloat>();
    // The window is stretched over the curve's key range: 0.5 reads the curve at 15, halfway
    // between values 0 and 2. Position 0 reads the value 0, which is raised to 0.01.
    Curve->FloatCurve.AddKey(10.0f, 0.0f);
    Curve->FloatCurve.AddKey(20.0f, 2.0f);
    Notify->BlendOption = EAlphaBlendOption::Custom;
    Notify->bSetNotifyEnd = true;
    Notify->Curve = Curve;
    EXPECT_FLOAT_EQ(Notify->RateAt(0.5f), 1.0f) << "the curve read between its first and last key";
    EXPECT_FLOAT_EQ(Notify->RateAt(0.0f), 0.01f) << "floored";
}

TEST(NotifyPlayRate, ACustomRateWithoutCurveHoldsTheStartThenSetsTheEnd)
{
    FTimeGame Time;
    ASSERT_TRUE(Time.Game.IsReady());
    APlayRateTestEnemy* Enemy = Time.World()->SpawnActor<APlayRateTestEnemy>();
    ASSERT_NE(Enemy->GetAnimInstanceCharacter(), nullptr);
    NotifyPlayRate* Notify = NewObject<NotifyPlayRate>();
    Notify->PlayRateStart = 0.5f;
    Notify->PlayRateEnd = 2.0f;
    const FAnimNotifyEventReference Event;
    Notify->NotifyBegin(Enemy->GetMesh(), nullptr, 1.0f, Event);
    EXPECT_FLOAT_EQ(Enemy->Rate(), 0.5f);
    Notify->NotifyTick(Enemy->GetMesh(), nullptr, 0.5f, Event);
    // Halfway through the window a linear blend would give 1.25; without a curve the start rate
    // stays.
    EXPECT_FLOAT_EQ(Enemy->Rate(), 0.5f);
    Notify->NotifyEnd(Enemy->GetMesh(), nullptr, Event);
    EXPECT_FLOAT_EQ(Enemy->Rate(), 2.0f);

    SlowTimeDataParameters Slow;
    // The same begin gave 0.5 before. Under slow time the rate is 1.0, neither that start rate nor
    // the 2.0 left by the last end.
    Time.SlowTime()->EnableSlowTime(Enemy, false, Slow);
    Notify->NotifyBegin(Enemy->GetMesh(), nullptr, 1.0f, Event);
    EXPECT_FLOAT_EQ(Enemy->Rate(), 1.0f) << "slow time owns the speed";
}
