/*
 * Runs status effects on enemy and player characters inside a small test game and checks what they
 * do over time. Profiles and state types are added before a character is spawned, so they are in
 * place when it sets itself up; then an effect is applied and the clock advanced. Results come
 * from the component, from the character's own values or from an event log that keeps the order of
 * what was reported. Many checks sit just before and just after a time boundary, so that frame
 * length does not decide them.
 */
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/StatusEffectState/FSMStatusEffectStateNodeAI.h"
#include "Feature/StatusEffectState/FSMStatusEffectStateNodePlayer.h"

#include "Animation/AnimMontage.h"
#include "Engine/HitResult.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "NativeGameplayTags.h"
#include "StatusEffectTestGame.h"

#include <gtest/gtest.h>

UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Poison_Profile, "StatusEffect.Poison.StatesTest");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Burn_Profile, "StatusEffect.Burn.StatesTest");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_PoisonAttack_Profile, "StatusEffect.PoisonAttack.StatesTest");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Cold_Profile, "StatusEffect.Cold.StatesTest");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Freeze_Profile, "StatusEffect.Freeze.StatesTest");

namespace
{
// TotalDamage is for the whole effect: the state divides it by the number of whole ticks in the
// duration. RemoveStateFlags is a bit mask of the AI state types that end the effect, and 0 lists
// none.
StatusEffectInstancedConfig Poison(float TickDuration, float TotalDamage, int32 RemoveStateFlags = 0)
{
    StatusEffectProfileConfigAIPoison Config;
    Config.TickDuration = TickDuration;
    Config.TotalDamage = TotalDamage;
    Config.RemoveStateFlags = RemoveStateFlags;
    return StatusEffectInstancedConfig::Make(Config);
}

// Unforced, BuildUp fills a gauge whose maximum is 100 in these tests, so 25 reports a progress of
// 0.25 and 100 activates at once. With bForce even 1 is enough. Duration is how long the activated
// effect is asked to last, in seconds.
StatusEffectApplicationData Application(const FGameplayTag& Type, float BuildUp, bool bForce = false,
                                        float Duration = 1.0f)
{
    StatusEffectApplicationData Data;
    Data.TypeTag = Type;
    Data.BuildUpDamage = BuildUp;
    Data.bForceActivate = bForce;
    Data.ActiveDuration = Duration;
    return Data;
}

// An enemy with one poison profile (active for Duration, then Cooldown seconds of cooldown) on a
// machine that runs poison with the enemy's poison state.
class StatusEffectStatesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Test.IsReady()); }
    void TearDown() override
    {
        // Tests that spawn their own characters do not call SpawnPoisoned, so there may be no log
        // to stop.
        if (Events)
        {
            Events->StopListening();
        }
    }

    ACharacterAIBase* SpawnPoisoned(float Duration, float Cooldown, const StatusEffectInstancedConfig& Config)
    {
        Test.AddProfile(TAG_Test_Poison_Profile, Duration, Cooldown, Config);
        Test.AddType(TAG_StatusEffect_Poison, StatusEffectProfileConfigAIPoison::StaticStruct(),
                     UFSMStatusEffectStateNodeAIPoison::StaticClass());
        ACharacterAIBase* Enemy = Test.Spawn<ACharacterAIBase>();
        // A failed spawn leaves Component null and returns null. Callers must assert on the result
        // before they use Apply, IsPoisoned or BuildUp, which do not check.
        Component = Enemy ? Enemy->GetStatusEffectComponent() : nullptr;
        if (Component)
        {
            // The second argument turns on the build-up reports that BuildUp reads.
            Events = UStatusEffectEventLog::Listen(Component, true);
        }
        return Enemy;
    }

    void Apply(const StatusEffectApplicationData& Data) { Component->ApplyStatusEffect(Data); }
    bool IsPoisoned() const { return Component->IsStatusEffectActive(TAG_StatusEffect_Poison); }
    // Reads the last reported fraction, not the component itself. A type with no report yet also
    // gives 0, so a zero only means drained once a higher value has been seen.
    float BuildUp() const { return Events->BuildUps.FindRef(TAG_StatusEffect_Poison); }

    FStatusEffectTestGame Test;
    UStatusEffectComponent* Component = nullptr;
    UStatusEffectEventLog* Events = nullptr;
};
} // namespace

TEST_F(StatusEffectStatesTest, BuildUpHoldsForTheDelayThenDrainsToZero)
{
    ASSERT_NE(SpawnPoisoned(5.0f, 1.0f, Poison(1.0f, 10.0f)), nullptr);
    Apply(Application(TAG_StatusEffect_Poison, 25.0f));
    Test.Game.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(BuildUp(), 0.25f) << "held for the decay delay";
    Test.Game.AdvanceSeconds(2.4);
    EXPECT_GT(BuildUp(), 0.0f);
    EXPECT_LT(BuildUp(), 0.02f);
    // At 3.4 s the decay had taken about 24 of the 25 points, leaving near 0.01. By 3.6 s it would
    // have taken 26, so this step also proves the clamp at zero.
    Test.Game.AdvanceSeconds(0.2);
    EXPECT_EQ(BuildUp(), 0.0f) << "25 at 10 a second is gone 2.5 s after the delay, never below 0";
    EXPECT_FALSE(IsPoisoned());
}

TEST_F(StatusEffectStatesTest, BuildUpActivatesAtItsMaximum)
{
    const struct
    {
        float BuildUp;
        bool bActive;
    } Cases[] = {{99.5f, false}, {100.0f, true}, {130.0f, true}};
    ASSERT_NE(SpawnPoisoned(5.0f, 1.0f, Poison(1.0f, 10.0f)), nullptr);
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.BuildUp);
        // Each case starts from a reset, because a build-up, active effect or cooldown left over
        // from the case before would change what the next application does.
        Component->ResetStatusEffects();
        Test.Game.TickFrames(1);
        Apply(Application(TAG_StatusEffect_Poison, Case.BuildUp));
        EXPECT_EQ(IsPoisoned(), Case.bActive);
        Component->ResetStatusEffects();
        Test.Game.TickFrames(1);
        EXPECT_FALSE(IsPoisoned()) << "a reset returns the type to Idle";
    }
}

TEST_F(StatusEffectStatesTest, EachApplicationRestartsTheDecayDelay)
{
    ASSERT_NE(SpawnPoisoned(5.0f, 1.0f, Poison(1.0f, 10.0f)), nullptr);
    Apply(Application(TAG_StatusEffect_Poison, 10.0f));
    Test.Game.AdvanceSeconds(0.5);
    Apply(Application(TAG_StatusEffect_Poison, 10.0f));
    // Now 1.45 s after the first application but 0.95 s after the second. Had the first delay
    // still counted, about 4.5 of the 20 points would be gone.
    Test.Game.AdvanceSeconds(0.95);
    EXPECT_FLOAT_EQ(BuildUp(), 0.2f);
    Test.Game.AdvanceSeconds(0.15);
    EXPECT_LT(BuildUp(), 0.2f) << "the decay starts 1.0 s after the second application";
}

TEST_F(StatusEffectStatesTest, OnlyForcedApplicationsCountWhileActiveOrCoolingDown)
{
    ASSERT_NE(SpawnPoisoned(2.0f, 5.0f, Poison(1.0f, 10.0f)), nullptr);
    Apply(Application(TAG_StatusEffect_Poison, 100.0f, false, 2.0f));
    ASSERT_TRUE(IsPoisoned());
    Apply(Application(TAG_StatusEffect_Poison, 500.0f));
    Test.Game.AdvanceSeconds(2.1);
    EXPECT_FALSE(IsPoisoned()) << "the unforced application neither extended nor restarted it";
    // Drops the lines so far, so the comparison below sees only the next application. That one is
    // still announced, and the exact one-line match shows that nothing follows it.
    Events->Take();
    Apply(Application(TAG_StatusEffect_Poison, 500.0f));
    EXPECT_TRUE(Events->Take() == TArray<FString>({TEXT("Applied StatusEffect.Poison 500")}))
        << "an unforced application during the cooldown activates nothing";
    // The 5 s cooldown has barely begun, yet a build-up of 1 suffices because force passes over
    // both the gauge and the cooldown. Its 3 s count from here, as the checks at 2.9 and 3.1 s
    // show.
    Apply(Application(TAG_StatusEffect_Poison, 1.0f, true, 3.0f));
    EXPECT_TRUE(IsPoisoned()) << "a forced one activates at once";
    Test.Game.AdvanceSeconds(2.9);
    EXPECT_TRUE(IsPoisoned());
    Test.Game.AdvanceSeconds(0.2);
    EXPECT_FALSE(IsPoisoned());
}

TEST_F(StatusEffectStatesTest, ForcedApplicationExtendsUpToTheFullDurationOrRestarts)
{
    ASSERT_NE(SpawnPoisoned(5.0f, 1.0f, Poison(1.0f, 10.0f)), nullptr);
    Apply(Application(TAG_StatusEffect_Poison, 100.0f, false, 5.0f));
    Test.Game.AdvanceSeconds(4.0);
    // Added to the 1 s left this makes 3 s, within the full 5 s, so the running effect is
    // extended. A plain restart would have ended after 2 s and failed the check at 2.9 s.
    Apply(Application(TAG_StatusEffect_Poison, 1.0f, true, 2.0f));
    Test.Game.AdvanceSeconds(2.9);
    EXPECT_TRUE(IsPoisoned()) << "1 s left plus 2 s leaves 3 s";
    Test.Game.AdvanceSeconds(0.2);
    EXPECT_FALSE(IsPoisoned());

    Component->ResetStatusEffects();
    Test.Game.TickFrames(1);
    Apply(Application(TAG_StatusEffect_Poison, 100.0f, false, 3.0f));
    Test.Game.AdvanceSeconds(1.0);
    Events->Take();
    // 2 s of 3 are left and the new 4 s are longer than the whole running duration, so the effect
    // ends and starts anew with 4 s, not 2 + 4 = 6.
    Apply(Application(TAG_StatusEffect_Poison, 1.0f, true, 4.0f));
    const TArray<FString> Restart = Events->Take();
    // Find gives INDEX_NONE, which is -1, for a missing line. Checking only Deactivated for it is
    // enough: once that index is 0 or more, the two less-than comparisons rule out -1 for the
    // others.
    const int32 Deactivated = Restart.Find(TEXT("Deactivated StatusEffect.Poison"));
    const int32 Activated = Restart.Find(TEXT("Activated StatusEffect.Poison"));
    const int32 Begun = Restart.FindLast(TEXT("Begin StatusEffect.Poison"));
    EXPECT_TRUE(Deactivated != INDEX_NONE && Deactivated < Activated && Activated < Begun)
        << "a longer forced application restarts the effect";
    Test.Game.AdvanceSeconds(3.9);
    EXPECT_TRUE(IsPoisoned()) << "it runs the full 4 s again";
    Test.Game.AdvanceSeconds(0.2);
    EXPECT_FALSE(IsPoisoned());
}

TEST(StatusEffectStates, EnemyPoisonSpreadsItsDamageOverTheTicksThatFit)
{
    // With 2 s ticks, 5 s hold two whole ticks, so 30 splits into 15 + 15 and 100 falls to 70; the
    // last second deals nothing. A tick duration of zero or less must give no ticks at all and
    // leave the hit points alone.
    const struct
    {
        float TickDuration;
        float HitPointsAfter;
    } Cases[] = {{2.0f, 70.0f}, {0.0f, 100.0f}, {-1.0f, 100.0f}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.TickDuration);
        // A new game for each case gives a fresh enemy and log, so the message searched for below
        // cannot come from an earlier case.
        FStatusEffectTestGame Game;
        Game.AddProfile(TAG_Test_Poison_Profile, 5.0f, 1.0f, Poison(Case.TickDuration, 30.0f));
        Game.AddType(TAG_StatusEffect_Poison, StatusEffectProfileConfigAIPoison::StaticStruct(),
                     UFSMStatusEffectStateNodeAIPoison::StaticClass());
        ACharacterAIBase* Enemy = Game.Spawn<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        Enemy->GetStatusEffectComponent()->ApplyStatusEffect(
            Application(TAG_StatusEffect_Poison, 100.0f, false, 5.0f));
        Game.Game.AdvanceSeconds(6.0);
        EXPECT_FLOAT_EQ(Enemy->GetHitPoint(), Case.HitPointsAfter) << "5 s / 2 s is 2 ticks of 15";
        EXPECT_EQ(Game.Game.Log().Contains(TEXT("it has no ticks")), Case.TickDuration <= 0.0f);
    }
}

TEST_F(StatusEffectStatesTest, PlayerPoisonNeverTakesTheLastHitPoint)
{
    // The result is the smaller of the tick and the hit points above 1, never negative: 25 at 10
    // gives 9, 5 at 10 stays 5, and at 0.5 the difference of -0.5 becomes 0.
    const struct
    {
        float PerTick;
        float HitPoint;
        float Damage;
    } Cases[] = {{25.0f, 10.0f, 9.0f}, {5.0f, 10.0f, 5.0f}, {25.0f, 1.0f, 0.0f}, {25.0f, 0.5f, 0.0f}};
    for (const auto& Case : Cases)
    {
        EXPECT_FLOAT_EQ(UFSMStatusEffectStateNodePlayerPoison::GetTickDamage(Case.PerTick, Case.HitPoint),
                        Case.Damage)
            << Case.PerTick << " at " << Case.HitPoint;
    }

    StatusEffectProfileConfigPlayerPoison Config;
    Config.TickDuration = 1.0f;
    Config.TotalDamage = 75.0f;
    Test.AddProfile(TAG_Test_Poison_Profile, 3.0f, 1.0f, StatusEffectInstancedConfig::Make(Config));
    Test.AddType(TAG_StatusEffect_Poison, StatusEffectProfileConfigPlayerPoison::StaticStruct(),
                 UFSMStatusEffectStateNodePlayerPoison::StaticClass());
    ACharacterPlayerBase* Player = Test.Spawn<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    TArray<DamageProperty> Received;
    // Records what each tick sends, since the test itself overwrites the hit points between ticks.
    // The config's 75 over three ticks makes 25 a tick.
    Player->AddReceiveAttackDelegate(FReceiveAttackDelegate::CreateLambda(
        [&Received](const FHitResult&, const DamageProperty& Damage, DamageResult&)
        {
            Received.Add(Damage);
            return false;
        }));
    Player->HitPoint.Value = 10.0f;
    Player->GetStatusEffectComponent()->ApplyStatusEffect(
        Application(TAG_StatusEffect_Poison, 100.0f, false, 3.0f));
    // The extra 0.05 s lets the tick at 1 s happen. After the next step the clock stands at 2.05
    // s, before the third tick, hence two records.
    Test.Game.AdvanceSeconds(1.05);
    Player->HitPoint.Value = 0.5f;
    Test.Game.AdvanceSeconds(1.0);
    ASSERT_EQ(Received.Num(), 2);
    EXPECT_FLOAT_EQ(Received[0].AttackDamage, 9.0f) << "25 a tick at 10 hit points stops at 1";
    EXPECT_FLOAT_EQ(Received[1].AttackDamage, 0.0f) << "below 1 hit point it heals nothing";
    EXPECT_TRUE(Received[0].bIsRawHitPointDamage);
    EXPECT_EQ(Received[0].DamageDisplayType, EDamageDisplayType::Poison);
}

TEST(StatusEffectStates, EnteringAListedStateTypeEndsTheEffect)
{
    // Bit 2 matches Hurt but not Block, so the same mask is tried with a listed and an unlisted
    // type. The last case sets only the sign bit, shifted as unsigned before the cast, and
    // entering Freeze must not match it.
    const struct
    {
        int32 Flags;
        EFSMAIStateType Entered;
        bool bEnds;
    } Cases[] = {
        {1 << 2, EFSMAIStateType::Hurt, true},
        {1 << 2, EFSMAIStateType::Block, false},
        {static_cast<int32>(1u << 31), EFSMAIStateType::Freeze, false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int32>(Case.Entered));
        FStatusEffectTestGame Game;
        Game.AddProfile(TAG_Test_Poison_Profile, 5.0f, 1.0f, Poison(1.0f, 0.0f, Case.Flags));
        Game.AddType(TAG_StatusEffect_Poison, StatusEffectProfileConfigAIPoison::StaticStruct(),
                     UFSMStatusEffectStateNodeAIPoison::StaticClass());
        ACharacterAIBase* Enemy = Game.Spawn<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        UStatusEffectComponent* Effects = Enemy->GetStatusEffectComponent();
        Effects->ApplyStatusEffect(Application(TAG_StatusEffect_Poison, 100.0f));
        ASSERT_TRUE(Effects->IsStatusEffectActive(TAG_StatusEffect_Poison));
        // The event is raised directly, without changing the enemy's state here. The check comes
        // one frame later, well inside the 1 s duration, so an effect that is gone was ended by
        // the event and not by time.
        Enemy->OnAIStateTypeChangedEvent.Broadcast(Case.Entered);
        Game.Game.TickFrames(1);
        EXPECT_EQ(Effects->IsStatusEffectActive(TAG_StatusEffect_Poison), !Case.bEnds);
    }
}

TEST_F(StatusEffectStatesTest, StatusAttackCarriesItsTypeAndEndsAfterItsCountedHits)
{
    // Two separate masks with a bit per resolve value: one selects the hits that pass the status
    // on, the other those that count towards the limit. Here both hold only Hit.
    StatusEffectProfileConfigAIStatusAttack Attack;
    Attack.ApplyDamageResolveFlags = 1 << static_cast<int32>(EDamageResolve::Hit);
    Attack.bUseHitCountLimit = true;
    Attack.HitCountLimit = 1;
    Attack.HitCountDamageResolveFlags = 1 << static_cast<int32>(EDamageResolve::Hit);
    Test.AddProfile(TAG_Test_PoisonAttack_Profile, 10.0f, 1.0f, StatusEffectInstancedConfig::Make(Attack));
    // AddType gives back the entry to configure; TypeTagToApply makes this state hand poison to
    // whoever is hit, not its own PoisonAttack type.
    Test.AddType(TAG_StatusEffect_PoisonAttack, StatusEffectProfileConfigAIStatusAttack::StaticStruct(),
                 UFSMStatusEffectStateNodeAIStatusAttack::StaticClass())
        .TypeTagToApply = TAG_StatusEffect_Poison;
    ACharacterAIBase* Attacker = Test.Spawn<ACharacterAIBase>();
    ACharacterAIBase* Victim = Test.Spawn<ACharacterAIBase>();
    ASSERT_TRUE(Attacker && Victim);
    UStatusEffectComponent* Effects = Attacker->GetStatusEffectComponent();
    StatusEffectActivationData Activation;
    Activation.TypeTag = TAG_StatusEffect_PoisonAttack;
    Activation.ActiveDuration = -1.0f;
    Effects->ActivateStatusEffect(Activation);
    ASSERT_TRUE(Effects->IsStatusEffectActive(TAG_StatusEffect_PoisonAttack));
    UStatusEffectEventLog* VictimEvents = UStatusEffectEventLog::Listen(Victim->GetStatusEffectComponent());

    const FHitResult Hit(Victim, nullptr, FVector::ZeroVector, FVector::UpVector);
    DamageResult Blocked;
    Blocked.Resolve = EDamageResolve::Blocked;
    Attacker->OnAttackHit.Broadcast(Hit, DamageProperty(), Blocked);
    EXPECT_TRUE(Effects->IsStatusEffectActive(TAG_StatusEffect_PoisonAttack))
        << "a blocked hit is not counted";
    DamageResult Landed;
    Landed.Resolve = EDamageResolve::Hit;
    Attacker->OnAttackHit.Broadcast(Hit, DamageProperty(), Landed);
    // Take returns everything since listening began, so exactly one line also proves that the
    // blocked hit applied nothing.
    EXPECT_TRUE(VictimEvents->Take() == TArray<FString>({TEXT("Applied StatusEffect.Poison 1")}));
    EXPECT_FALSE(Effects->IsStatusEffectActive(TAG_StatusEffect_PoisonAttack)) << "the limit of 1 is used up";
    Attacker->OnAttackHit.Broadcast(Hit, DamageProperty(), Landed);
    EXPECT_TRUE(VictimEvents->Take().IsEmpty()) << "the ended state no longer hears the attacker's hits";
    VictimEvents->StopListening();
}

TEST_F(StatusEffectStatesTest, ColdAtAnEmptyIgniteGaugeFreezesThePlayer)
{
    StatusEffectProfileConfigPlayerCold Cold;
    // 60 over three ticks takes 20 each: 30 falls to 10, and the second tick empties the gauge, so
    // the cold stops about a second before its own 3 s are up.
    Cold.TickDuration = 1.0f;
    Cold.TotalIgniteReduction = 60.0f;
    StatusEffectProfileConfigPlayerFreeze Freeze;
    Freeze.DamageMultiplier = 3.0f;
    Test.AddProfile(TAG_Test_Cold_Profile, 3.0f, 1.0f, StatusEffectInstancedConfig::Make(Cold));
    Test.AddProfile(TAG_Test_Freeze_Profile, 2.0f, 1.0f, StatusEffectInstancedConfig::Make(Freeze));
    Test.AddType(TAG_StatusEffect_Cold, StatusEffectProfileConfigPlayerCold::StaticStruct(),
                 UFSMStatusEffectStateNodePlayerCold::StaticClass());
    Test.AddType(TAG_StatusEffect_Freeze, StatusEffectProfileConfigPlayerFreeze::StaticStruct(),
                 UFSMStatusEffectStateNodePlayerFreeze::StaticClass());
    ACharacterPlayerBase* Player = Test.Spawn<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    Player->IgniteGauge.MaxValue = 100.0f;
    Player->SetIgniteValue(30.0f, EIgniteEvent::Debug);
    UStatusEffectComponent* Effects = Player->GetStatusEffectComponent();
    Effects->ApplyStatusEffect(Application(TAG_StatusEffect_Cold, 100.0f, false, 3.0f));
    Test.Game.AdvanceSeconds(1.05);
    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 10.0f) << "60 over the 3 ticks that fit";
    EXPECT_TRUE(Effects->IsStatusEffectActive(TAG_StatusEffect_Cold));
    Test.Game.AdvanceSeconds(1.0);
    EXPECT_TRUE(Player->IsIgniteGaugeMin());
    EXPECT_FALSE(Effects->IsStatusEffectActive(TAG_StatusEffect_Cold)) << "the empty gauge ends the cold";
    EXPECT_TRUE(Effects->IsStatusEffectActive(TAG_StatusEffect_Freeze)) << "and freezes the player";
    EXPECT_FLOAT_EQ(Effects->GetPlayerFreezeDamageMultiplier(), 3.0f);
    // The freeze began near 2 s and the clock now passes 3.1 s. The 2 s given in the freeze
    // profile would still be running, so it is the activation's duration that counts.
    Test.Game.AdvanceSeconds(1.1);
    EXPECT_FALSE(Effects->IsStatusEffectActive(TAG_StatusEffect_Freeze))
        << "a default activation lasts 1 s times the freeze profile's multiplier";
}

TEST_F(StatusEffectStatesTest, BurningHoldsTheGuardDownTicksInPhaseAndLoopsItsMontage)
{
    StatusEffectProfileConfigAIBurn Burn;
    Burn.TickDuration = 0.5f;
    Burn.TickDamage = 10.0f;
    Burn.bUseLoopAnimation = true;
    Burn.LoopAnimationDuration = 1.0f;
    Burn.bCanResumeLoopAnimation = true;
    // 2.2 s hold four ticks of 0.5 s. TickDamage is dealt by each of them, unlike the poison's
    // total, so 100 hit points fall by 40.
    Test.AddProfile(TAG_Test_Burn_Profile, 2.2f, 1.0f, StatusEffectInstancedConfig::Make(Burn));
    Test.AddType(TAG_StatusEffect_Burn, StatusEffectProfileConfigAIBurn::StaticStruct(),
                 UFSMStatusEffectStateNodeAIBurn::StaticClass())
        .bPlayAnimationOnStart = true;
    ACharacterAIBase* Enemy = Test.Spawn<ACharacterAIBase>();
    ASSERT_NE(Enemy, nullptr);
    UAnimMontage* Montage = NewObject<UAnimMontage>(GetTransientPackage(), FName(TEXT("AM_TestBurn")));
    Enemy->ConfigAIAnimMontages = NewObject<UDACharacterFSM>();
    Enemy->ConfigAIAnimMontages->BurnAnimMontages.Add(Montage);
    UStatusEffectEventLog* Log = UStatusEffectEventLog::Listen(Enemy->GetStatusEffectComponent());
    Log->ListenToCharacter(Enemy);

    Enemy->GetStatusEffectComponent()->ApplyStatusEffect(
        Application(TAG_StatusEffect_Burn, 100.0f, false, 2.2f));
    EXPECT_TRUE(Enemy->IsTemporaryGuardDown());
    Test.Game.TickFrames(1);
    // The enemy plays the forced montage; while it does, the burn does not start it again.
    Enemy->CurrentStateType = EFSMAIStateType::ForcePlayAnimMontage;
    // Together 2.4 s: past the end of the burn at 2.2 s, yet short of the 2.5 s at which a fifth
    // tick would be due.
    Test.Game.AdvanceSeconds(1.2);
    Test.Game.AdvanceSeconds(1.2);
    EXPECT_FLOAT_EQ(Enemy->GetHitPoint(), 60.0f) << "ticks at 0.5, 1, 1.5 and 2 s";
    EXPECT_FALSE(Enemy->IsTemporaryGuardDown()) << "the guard comes back when it ends";
    TArray<FString> Montages;
    for (const FString& Line : Log->Lines)
    {
        if (Line.StartsWith(TEXT("Montage")))
        {
            Montages.Add(Line);
        }
    }
    // Comparing the whole list also shows that the montage was started only once, although the
    // config allows the loop to resume.
    EXPECT_TRUE(Montages ==
                TArray<FString>({TEXT("Montage AM_TestBurn None 1"), TEXT("Montage AM_TestBurn End 1")}))
        << "played while Idle, its End section after the loop time: "
        << *FString::Join(Montages, TEXT(" / "));
    Log->StopListening();
}
