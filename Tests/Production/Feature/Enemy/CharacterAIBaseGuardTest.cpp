// The enemy's guard points, shields, poise and stun: the damage of resolved hits, the guard clock
// driven by the world's ticks, the guard queries and the temporary guard-down.
#include "../GameCore/GameCoreTestSupport.h"
#include "../Skill/SkillTestSupport.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/CombatNotify/NotifyStateOpenForAttacked.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Notify/NotifyAITemporarySpecialShield.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/SkillTagData.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillConfigFloat.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/EventLog.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// The two tags are siblings, so neither matches the other and a hit can carry both in a chosen
// order.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_GuardTest_Ignite_A, "Hit.GuardTest.IgniteA");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_GuardTest_Ignite_B, "Hit.GuardTest.IgniteB");

// One log shared by the listener and the Blueprint overrides, so it records their order relative
// to one another. Being global it outlives a test, which is why SetUp, Listen and TearDown clear
// it.
FEventLog GGuardEvents;

// Records the enemy's guard and shield events.
class UGuardEventListener : public UObject
{
    // The handlers are bound to dynamic delegates, which call by name through reflection. A new
    // handler therefore also needs its REFLECT_FUNCTION line in the IMPLEMENT_CLASS block below.
    DECLARE_CLASS(UGuardEventListener, UObject)
public:
    void HandleGuardPoint(const FloatVariable& Variable)
    {
        // %g leaves out trailing zeros, so 6.0f is logged as "Guard 6"; the expected lists depend
        // on that form.
        GGuardEvents.Add(FString::Printf(TEXT("Guard %g"), Variable.Value));
    }
    void HandleGuardRecovery(const FloatVariable& Variable)
    {
        GGuardEvents.Add(FString::Printf(TEXT("Recovery %g"), Variable.Value));
    }
    void HandleBlocked() { GGuardEvents.Add(TEXT("Blocked")); }
    void HandleShieldPoint(const FloatVariable& Variable)
    {
        GGuardEvents.Add(FString::Printf(TEXT("Shield %g"), Variable.Value));
    }
    void HandleShieldBlock() { GGuardEvents.Add(TEXT("ShieldBlock")); }
    void HandleShieldBreak() { GGuardEvents.Add(TEXT("ShieldBreak")); }
    // The weapon type is logged as its number. In the shield test "Left 0" is the hand being
    // emptied to EAIWeaponType::Hand.
    void HandleLeft(EAIWeaponType Type) { GGuardEvents.Add(FString::Printf(TEXT("Left %d"), int32(Type))); }
    void HandleRight(EAIWeaponType Type) { GGuardEvents.Add(FString::Printf(TEXT("Right %d"), int32(Type))); }
    void HandleGuardDown(bool bActive)
    {
        GGuardEvents.Add(FString::Printf(TEXT("GuardDown %d"), int32(bActive)));
    }
    // Keeps only whether a hit caused the death; the character is dropped because a test has one
    // enemy at a time.
    void HandleDead(ACharacterBase* Character, bool bHit)
    {
        (void)Character;
        GGuardEvents.Add(FString::Printf(TEXT("Dead %d"), int32(bHit)));
    }
};

// The content class of the test enemy: the Blueprint events it fires write to the log.
UClass* ScriptedGuardEnemyClass()
{
    // Built on the first call and reused by later spawns, so the class name is registered once.
    // The overrides capture nothing and write to the global log, which lets them serve any enemy
    // of this class.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(ACharacterAIBase::StaticClass(),
                                       TEXT("BP_CharacterAIBaseGuardTest_C"));
        // The names must match the Blueprint events exactly. These entries start with "OnEvent"
        // where the listener writes "Left" or "Right", so a list shows which of the two was
        // notified first.
        Builder.Override(TEXT("OnEventWeaponLeftHandedChanged"), [](ACharacterAIBase*, EAIWeaponType Type)
                         { GGuardEvents.Add(FString::Printf(TEXT("OnEventLeft %d"), int32(Type))); });
        Builder.Override(TEXT("OnEventWeaponRightHandedChanged"), [](ACharacterAIBase*, EAIWeaponType Type)
                         { GGuardEvents.Add(FString::Printf(TEXT("OnEventRight %d"), int32(Type))); });
        Builder.Override(TEXT("OnEventShieldBreak"),
                         [](ACharacterAIBase*) { GGuardEvents.Add(TEXT("OnEventShieldBreak")); });
        Builder.Override(TEXT("OnEventUpdateShieldGauge"), [](ACharacterAIBase*, float Value, float Max)
                         { GGuardEvents.Add(FString::Printf(TEXT("Gauge %g/%g"), Value, Max)); });
        Builder.Override(TEXT("OnPoiseActive"),
                         [](ACharacterAIBase*) { GGuardEvents.Add(TEXT("PoiseActive")); });
        Builder.Override(TEXT("OnPoiseLost"), [](ACharacterAIBase*) { GGuardEvents.Add(TEXT("PoiseLost")); });
        return Builder.Finish();
    }();
    return Class;
}

// One hit as the reaction machine hands it over.
struct FHit
{
    // The tables fill these fields by position: resolve, hit points, guard points, tags, pure,
    // burning. Reordering them would change the rows without an error, since neighbouring fields
    // share types.
    EDamageResolve Resolve = EDamageResolve::Hit;
    float HitPointDamage = 0.0f;
    float GuardPointDamage = 0.0f;
    std::initializer_list<FGameplayTag> Tags = {};
    bool bPure = false;
    bool bBurning = false;
};

// The members are public because the table lambdas reach them through a reference to this base
// class, which protected access from a derived test would not allow.
class CharacterAIBaseGuardTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Comes first because the log may still hold entries from before this test.
        GGuardEvents.Reset();
        ASSERT_TRUE(Game.IsReady());
        // The listener is created once and stays unbound until Listen, so a respawned enemy does
        // not need a new one.
        Listener = NewObject<UGuardEventListener>();
        ASSERT_TRUE(SpawnEnemy());
    }

    // A fresh test enemy (the previous one destroyed) with 100 hit points, a 1 s regeneration
    // delay and 10 guard points of regeneration per second.
    bool SpawnEnemy()
    {
        // Tables call this once per row, so whatever a row's preparation changed goes away with
        // the old enemy.
        if (Enemy)
        {
            Enemy->Destroy();
        }
        Enemy = Cast<ACharacterAIBase>(Game.World()->SpawnActor(ScriptedGuardEnemyClass()));
        if (!Enemy)
        {
            return false;
        }
        // The maximum has to be set before the reset, which fills the hit points up to it.
        Enemy->SetMaxHitPoint(100.0f);
        Enemy->ResetHitPoint();
        // The guard maximum is not set here. The expected values rely on the enemy's own 100 guard
        // points, with which it also starts.
        Enemy->GuardPointRegenerateDelay.MaxValue = 1.0f;
        Enemy->GuardPointRegenerateInterval = 10.0f;
        return true;
    }
    void TearDown() override
    {
        Listener->MarkAsGarbage();
        GGuardEvents.Reset();
    }

    // Binds the listener to the current enemy and then empties the log. Calling it after the
    // preparation keeps spawn and set-up events out of the expected lists; after another
    // SpawnEnemy it would have to be called again.
    void Listen()
    {
        Enemy->OnGuardPointChangeEvent.AddDynamic(Listener, &UGuardEventListener::HandleGuardPoint);
        Enemy->OnGuardRecoveryEvent.AddDynamic(Listener, &UGuardEventListener::HandleGuardRecovery);
        Enemy->OnBlockedEvent.AddDynamic(Listener, &UGuardEventListener::HandleBlocked);
        Enemy->OnShieldPointChangeEvent.AddDynamic(Listener, &UGuardEventListener::HandleShieldPoint);
        Enemy->OnShieldBlockEvent.AddDynamic(Listener, &UGuardEventListener::HandleShieldBlock);
        Enemy->OnShieldBreakEvent.AddDynamic(Listener, &UGuardEventListener::HandleShieldBreak);
        Enemy->OnWeaponLeftHandedChanged.AddDynamic(Listener, &UGuardEventListener::HandleLeft);
        Enemy->OnWeaponRightHandedChanged.AddDynamic(Listener, &UGuardEventListener::HandleRight);
        Enemy->OnTemporaryGuardDownUpdated.AddDynamic(Listener, &UGuardEventListener::HandleGuardDown);
        Enemy->OnCharacterDead.AddDynamic(Listener, &UGuardEventListener::HandleDead);
        GGuardEvents.Reset();
    }

    // Enters after the hit has been resolved: the outcome and amounts are written straight into
    // the result, so these tests cover how damage is applied and not how a block or deflect is
    // decided.
    void Apply(const FHit& Hit)
    {
        DamageProperty Damage;
        for (const FGameplayTag& Tag : Hit.Tags)
        {
            Damage.HitTags.AddTag(Tag);
        }
        Damage.bIsPureDamage = Hit.bPure;
        Damage.bIsBurningBuffActive = Hit.bBurning;
        DamageResult Result(Enemy, Damage);
        // Written after the constructor, so the test's values replace whatever the result started
        // with.
        Result.Resolve = Hit.Resolve;
        Result.HitPointDamage = Hit.HitPointDamage;
        Result.GuardPointDamage = Hit.GuardPointDamage;
        Enemy->ApplyHitPointDamage(FHitResult(), Damage, Result);
    }

    // Turns on poise and its damage resistance. The multiplier is the share of hit-point damage
    // that gets through, so 0 lets nothing through and 1 lets it all through.
    void UsePoise(float Multiplier)
    {
        Enemy->PoiseSetting.bUsePoise = true;
        Enemy->PoiseSetting.bUseDamageResistance = true;
        Enemy->PoiseDamageTakenMultiplier = Multiplier;
        // Comes after the settings, so the poise is filled under them and a row starts with poise
        // to lose.
        Enemy->ResetPoise();
    }

    FEngineTestFixture Game;
    UGuardEventListener* Listener = nullptr;
    ACharacterAIBase* Enemy = nullptr;
};
} // namespace

// Makes the handlers callable by name. The strings give the parameter names in the order of each
// handler's signature.
IMPLEMENT_CLASS(UGuardEventListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleGuardPoint, {"Variable"});
    REFLECT_FUNCTION(Class, HandleGuardRecovery, {"Variable"});
    REFLECT_FUNCTION(Class, HandleBlocked);
    REFLECT_FUNCTION(Class, HandleShieldPoint, {"Variable"});
    REFLECT_FUNCTION(Class, HandleShieldBlock);
    REFLECT_FUNCTION(Class, HandleShieldBreak);
    REFLECT_FUNCTION(Class, HandleLeft, {"Type"});
    REFLECT_FUNCTION(Class, HandleRight, {"Type"});
    REFLECT_FUNCTION(Class, HandleGuardDown, {"bActive"});
    REFLECT_FUNCTION(Class, HandleDead, {"Character", "bHit"});
}

TEST_F(CharacterAIBaseGuardTest, AResolvedHitTakesWholeHitPointsGuardPointsAndPoise)
{
    struct FCase
    {
        const char* Name;
        // Takes the fixture rather than an enemy, since some rows call UsePoise. It runs after the
        // row's own enemy has been spawned.
        std::function<void(CharacterAIBaseGuardTest&)> Prepare;
        FHit Hit;
        float ExpectedHitPoints;
        float ExpectedGuardPoints;
        float ExpectedPoiseLoss;
    };
    const FCase Cases[] = {
        {"a blocked 0.4 still takes a guard point",
         [](auto&) {},
         {EDamageResolve::Blocked, 0.0f, 0.4f},
         100.0f,
         99.0f,
         0.0f},
        {"the first ignite tag in hit order scales the guard damage",
         [](auto& T)
         {
             // A is added first here but the hit lists B first, and B's factor counts: 5.5 x 3 =
             // 16.5, rounded down to 16, leaves 84. With A's factor it would be 11 and leave 89.
             T.Enemy->IgniteActionGuardDamageMultiplier.Add(TAG_GuardTest_Ignite_A, 2.0f);
             T.Enemy->IgniteActionGuardDamageMultiplier.Add(TAG_GuardTest_Ignite_B, 3.0f);
         },
         {EDamageResolve::Blocked, 0.0f, 5.5f, {TAG_GuardTest_Ignite_B, TAG_GuardTest_Ignite_A}},
         100.0f,
         84.0f,
         0.0f},
        {"an ignite tag wins over the Cindervane buff",
         [](auto& T)
         {
             // The hit has both the tag and the burning buff. 4 x 2 = 8 leaves 92, whereas the
             // buff's factor of 5 would leave 80 and both together 60.
             T.Enemy->IgniteActionGuardDamageMultiplier.Add(TAG_GuardTest_Ignite_A, 2.0f);
             T.Enemy->CindervaneGuardDamageMultiplier = 5.0f;
         },
         {EDamageResolve::Blocked, 0.0f, 4.0f, {TAG_GuardTest_Ignite_A}, false, true},
         100.0f,
         92.0f,
         0.0f},
        {"the Cindervane buff scales a blocked hit without an ignite tag",
         [](auto& T) { T.Enemy->CindervaneGuardDamageMultiplier = 2.5f; },
         {EDamageResolve::Blocked, 0.0f, 3.0f, {}, false, true},
         100.0f,
         93.0f,
         0.0f},
        {"only a blocked hit is scaled",
         [](auto& T) { T.Enemy->CindervaneGuardDamageMultiplier = 2.5f; },
         {EDamageResolve::Hit, 0.0f, 3.0f, {}, false, true},
         100.0f,
         97.0f,
         0.0f},
        {"a reduced 0.5 without poise takes 1",
         [](auto&) {},
         {EDamageResolve::Hit, 0.5f},
         99.0f,
         100.0f,
         0.0f},
        {"resistance 0 takes nothing",
         [](auto& T) { T.UsePoise(0.0f); },
         {EDamageResolve::Hit, 9.0f},
         100.0f,
         100.0f,
         9.0f},
        {"resistance 0.5 of 9 takes 4, poise worn by the full 9",
         [](auto& T) { T.UsePoise(0.5f); },
         {EDamageResolve::Hit, 9.0f},
         96.0f,
         100.0f,
         9.0f},
        {"a multiplier above 1 counts as 1",
         [](auto& T) { T.UsePoise(3.0f); },
         {EDamageResolve::Hit, 9.0f},
         91.0f,
         100.0f,
         9.0f},
        {"pure damage is not reduced",
         [](auto& T) { T.UsePoise(0.5f); },
         {EDamageResolve::Hit, 9.5f, 0.0f, {}, true},
         90.5f,
         100.0f,
         9.5f},
        {"an enemy that cannot die keeps 1 hit point",
         [](auto& T) { T.Enemy->SetCanDie(false); },
         {EDamageResolve::Hit, 500.0f},
         1.0f,
         100.0f,
         0.0f},
        {"a guard-breaking hit leaves the poise",
         [](auto& T)
         {
             // The multiplier 1 keeps the hit-point damage whole, so the hit takes its full 10.
             // The 5 guard points break under 10 guard damage, and the poise stays as it was even
             // though it is in use.
             T.UsePoise(1.0f);
             T.Enemy->GuardPoint.SetValue(5.0f);
         },
         {EDamageResolve::Blocked, 10.0f, 10.0f},
         90.0f,
         0.0f,
         0.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ASSERT_TRUE(SpawnEnemy());
        Case.Prepare(*this);
        // Read after the preparation, because UsePoise refills the poise and would otherwise
        // distort the difference.
        const float PoiseBefore = Enemy->CurrentPoise;
        Apply(Case.Hit);
        EXPECT_FLOAT_EQ(Enemy->GetHitPoint(), Case.ExpectedHitPoints);
        EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), Case.ExpectedGuardPoints);
        EXPECT_FLOAT_EQ(PoiseBefore - Enemy->CurrentPoise, Case.ExpectedPoiseLoss);
    }
}

// Wears the poise down past zero, recovers it, then kills the enemy and hits it twice more, once
// through each damage path. The single entry in the log shows that neither later hit reports a
// second death.
TEST_F(CharacterAIBaseGuardTest, PoiseBreaksAtZeroAndADeadEnemyReportsItsDeathOnce)
{
    UsePoise(1.0f);
    Enemy->PoiseSetting.MaxPoise = 10.0f;
    // UsePoise filled the poise under the old maximum, so it is reset again to make the new
    // maximum of 10 the current value.
    Enemy->ResetPoise();
    Listen();
    // 12 damage against 10 poise would give -2; the value stops at 0 and the poise counts as
    // broken. The enemy keeps 88 hit points, so it is still alive for the recovery.
    Apply({EDamageResolve::Hit, 12.0f});
    EXPECT_FLOAT_EQ(Enemy->CurrentPoise, 0.0f) << "clamped at 0";
    EXPECT_TRUE(Enemy->IsPoiseBroken());
    EXPECT_FALSE(Enemy->HasPoise());
    Enemy->StartPoiseRecovery();
    EXPECT_FALSE(Enemy->IsPoiseBroken());
    EXPECT_FLOAT_EQ(Enemy->CurrentPoise, 10.0f) << "no poise cooldown: full at once";

    // More than the 88 hit points left, so this kills it; the enemy can die by default.
    Apply({EDamageResolve::Hit, 200.0f});
    EXPECT_TRUE(Enemy->IsDead());
    EXPECT_FALSE(Enemy->CanTakeHitPointDamage());
    Apply({EDamageResolve::Hit, 5.0f});
    Enemy->AITakeHitPointDamage(5.0f, false);
    EXPECT_EQ(GGuardEvents.Events, TArray<FString>({TEXT("Dead 1")}));
}

// AITakeHitPointDamage is the direct path, without a resolved hit. It does not round as
// ApplyHitPointDamage does: 0.5 takes exactly 0.5 here, while the same amount in a resolved hit
// takes 1.
TEST_F(CharacterAIBaseGuardTest, DirectHitPointDamageRefusesNegativeAmountsAndShortensTheCooldown)
{
    // A negative amount must be dropped before the subtraction, which would turn it into 30 points
    // of healing.
    Enemy->AITakeHitPointDamage(-30.0f, false);
    EXPECT_FLOAT_EQ(Enemy->GetHitPoint(), 100.0f) << "no healing through the damage path";
    Enemy->AITakeHitPointDamage(0.5f, false);
    EXPECT_FLOAT_EQ(Enemy->GetHitPoint(), 99.5f) << "unresolved damage is taken as it is";
    // From here on, damage is refused by the flag, so the 50 below leaves the 99.5 unchanged.
    Enemy->SetCanTakeHitPointDamage(false);
    Enemy->AITakeHitPointDamage(50.0f, false);
    EXPECT_FLOAT_EQ(Enemy->GetHitPoint(), 99.5f);
}

// Follows one guard through its whole cycle: break, cooldown, shortened cooldown, refill, then
// regeneration after its delay. The steps share one enemy and clock, so an added tick or hit
// shifts the later numbers.
TEST_F(CharacterAIBaseGuardTest, TheGuardClockBreaksWaitsShortensRestoresAndRegenerates)
{
    Enemy->GuardPointCooldownDefault.MaxValue = 2.0f;
    Enemy->GuardPointReductionTime = 0.5f;
    Listen();
    // Set after Listen, yet no "Guard 10" is expected: writing the variable directly raises no
    // event.
    Enemy->GuardPoint.SetValue(10.0f);
    bool bBroke = false;
    DamageProperty Blocked;
    // 10 - 4 = 6, so the guard holds. This logs "Guard 6" and "Blocked".
    Enemy->ApplyGuardDamage(Blocked, 4.0f, EDamageResolve::Blocked, bBroke);
    EXPECT_FALSE(bBroke);
    // 6 - 8 is clamped to 0 and breaks the guard. The breaking hit logs "Guard 0" but no
    // "Blocked".
    Enemy->ApplyGuardDamage(Blocked, 8.0f, EDamageResolve::Blocked, bBroke);
    EXPECT_TRUE(bBroke);
    EXPECT_TRUE(Enemy->IsGuardBreak());
    EXPECT_FLOAT_EQ(Enemy->GuardPointCooldown.MaxValue, 2.0f) << "no passive: the row's cooldown";
    EXPECT_FLOAT_EQ(Enemy->GuardPointCooldown.Value, 2.0f);
    EXPECT_FALSE(Enemy->HasGuard());
    // bBroke is still true from the call before, so this also shows that the answer is written
    // when nothing is taken.
    Enemy->ApplyGuardDamage(Blocked, 8.0f, EDamageResolve::Blocked, bBroke);
    EXPECT_FALSE(bBroke) << "a broken guard takes no more guard damage";

    // Uses up 1 of the 2 seconds of cooldown.
    Game.Tick(1.0);
    EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), 0.0f) << "no regeneration while the cooldown runs";
    // The second argument makes this count as a hit that shortens the cooldown: the remaining
    // second becomes 0.5.
    Enemy->AITakeHitPointDamage(1.0f, true);
    EXPECT_FLOAT_EQ(Enemy->GuardPointCooldown.Value, 0.5f) << "a hit-point hit cuts the cooldown";
    // The rest of the cooldown ends in this tick, which refills the guard to its maximum and
    // clears the break at once instead of regenerating slowly.
    Game.Tick(0.5);
    EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), 100.0f);
    EXPECT_FALSE(Enemy->IsGuardBreak());
    Enemy->GuardPoint.SetValue(90.0f);
    // Starts the delay at its full second. Without this the regeneration could begin in the next
    // tick.
    Enemy->GuardPointRegenerateDelay.ResetValue(true);
    Game.Tick(1.0);
    EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), 90.0f) << "the regeneration waits for its delay";
    // The delay ended with the previous tick, so this one adds 10 x 0.5 = 5 points.
    Game.Tick(0.5);
    EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), 95.0f) << "10 points per second";
    EXPECT_EQ(GGuardEvents.Events,
              TArray<FString>({TEXT("Guard 6"), TEXT("Blocked"), TEXT("Guard 0"), TEXT("Guard 100"),
                               TEXT("Recovery 100"), TEXT("Guard 95")}));
}

// Checks the cooldown and the regeneration separately, because they are not held by the same
// things: a special-shield window stops the regeneration but lets the cooldown run, while a fear
// pause and a reached break limit stop both.
TEST_F(CharacterAIBaseGuardTest, WhatHoldsTheGuardClock)
{
    struct FCase
    {
        const char* Name;
        std::function<void(ACharacterAIBase&)> Hold;
        bool bCooldownRuns;
        bool bRegenerates;
    };
    // One window object serves the table and is handed to that row's enemy; the enemies do not own
    // it, so it is released after the loop.
    auto* SpecialShield = NewObject<UNotifyAITemporarySpecialShield>();
    const FCase Cases[] = {
        {"nothing", [](ACharacterAIBase&) {}, true, true},
        {"a fear pause", [](ACharacterAIBase& E) { E.SetGuardRecoveryPaused(true); }, false, false},
        {"a special-shield window", [&](ACharacterAIBase& E) { E.AddNotifyState(SpecialShield); }, true,
         false},
        {"the guard-break limit",
         [](ACharacterAIBase& E)
         {
             // With a limit of 1, a single counted break reaches it.
             E.bHasGuardBreakCountLimit = true;
             E.GuardBreakCountLimit = 1;
             E.AddGuardBreakCount();
         },
         false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ASSERT_TRUE(SpawnEnemy());
        Case.Hold(*Enemy);
        // The first half runs with a cooldown of 1, which is 0.5 after the tick if nothing holds
        // it.
        Enemy->GuardPointCooldown.SetValue(1.0f);
        Enemy->GuardPoint.SetValue(50.0f);
        Game.Tick(0.5);
        EXPECT_FLOAT_EQ(Enemy->GuardPointCooldown.Value, Case.bCooldownRuns ? 0.5f : 1.0f);
        // The second half takes the cooldown away and sets the points again, so that only the
        // regeneration is measured: 50 + 10 x 0.5 = 55. The new enemy has no regeneration delay
        // running, so it starts at once.
        Enemy->GuardPointCooldown.SetValue(0.0f);
        Enemy->GuardPoint.SetValue(50.0f);
        Game.Tick(0.5);
        EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), Case.bRegenerates ? 55.0f : 50.0f);
    }
    SpecialShield->MarkAsGarbage();
}

// The playing flag stays on throughout, and what changes is the context given to the enemy: a
// default one holds the guard at 50, and one that leaves the behaviour tree running lets it
// regenerate.
TEST_F(CharacterAIBaseGuardTest, ACutsceneHoldsTheGuardClockUnlessItLetsBehaviourRun)
{
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(Game.World());
    if (!Cutscenes)
    {
        GTEST_SKIP() << "the test world has no cutscene manager";
    }
    // The state is set by hand and no cutscene is played, so the enemy has to be told about the
    // start through its handler as well.
    Cutscenes->bIsPlaying = true;
    CutsceneContext Holding;
    Enemy->HandleCutsceneStartedForQiDrainIndicator(Holding);
    Enemy->GuardPoint.SetValue(50.0f);
    Game.Tick(0.5);
    EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), 50.0f);
    CutsceneContext Ignoring;
    // Sent while the flag is still on, so the later context replaces the earlier one for this
    // enemy. Half a second then adds 5 points.
    Ignoring.bIgnoreStopBehaviorTree = true;
    Enemy->HandleCutsceneStartedForQiDrainIndicator(Ignoring);
    Game.Tick(0.5);
    EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), 55.0f);
    // Undone in the same order, manager first and then the enemy's finish handler, since no real
    // cutscene will end by itself.
    Cutscenes->bIsPlaying = false;
    Enemy->HandleCutsceneFinishedForQiDrainIndicator();
}

// The return value says whether the melee break flag was set, not whether damage was taken: 30
// points are absorbed and the answer is still false.
TEST_F(CharacterAIBaseGuardTest, AbsorbedGuardDamageBreaksTheGuardButAProjectileSetsNoFlag)
{
    Listen();
    // Returns before anything changes, so the log has no entry for it either.
    EXPECT_FALSE(Enemy->AbsorbGuardDamage(1.0e-8f, false)) << "too small to count";
    EXPECT_FALSE(Enemy->AbsorbGuardDamage(30.0f, false));
    EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), 70.0f);
    EXPECT_FLOAT_EQ(Enemy->GuardPointRegenerateDelay.Value, 1.0f) << "the delay restarts";
    // The second argument marks a projectile. 70 - 80 is clamped to 0 and the guard is gone, but
    // the break flag stays off.
    EXPECT_FALSE(Enemy->AbsorbGuardDamage(80.0f, true));
    EXPECT_FALSE(Enemy->IsGuardBreak()) << "a projectile break sets no flag";
    EXPECT_FLOAT_EQ(Enemy->GuardPointCooldown.Value, 3.0f) << "but starts the cooldown";
    EXPECT_FALSE(Enemy->AbsorbGuardDamage(10.0f, false)) << "depleted: nothing";
    // Refills the guard and ends the cooldown, which gives the melee break below a full guard to
    // start from.
    Enemy->StopGuardAndShield();
    EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), 100.0f);
    EXPECT_FLOAT_EQ(Enemy->GuardPointCooldown.Value, 0.0f);
    // Taking exactly the 100 points that are left is already a break; the damage does not have to
    // exceed them.
    EXPECT_TRUE(Enemy->AbsorbGuardDamage(100.0f, false)) << "a melee break answers the flag";
    EXPECT_TRUE(Enemy->IsGuardBreak());
    EXPECT_EQ(GGuardEvents.Events, TArray<FString>({TEXT("Guard 70"), TEXT("Guard 0"), TEXT("Guard 100"),
                                                    TEXT("Recovery 100"), TEXT("Guard 0")}));
}

// At the break limit a reset brings no points back, but the break flag and both drain flags are
// still cleared, so the enemy does not stay open.
TEST_F(CharacterAIBaseGuardTest, ResetGuardPointAtTheLimitKeepsThePointsButClearsTheOpenings)
{
    Enemy->bHasGuardBreakCountLimit = true;
    Enemy->GuardBreakCountLimit = 1;
    Enemy->AddGuardBreakCount();
    Enemy->GuardPoint.SetValue(0.0f);
    Enemy->bIsGuardBreak = true;
    Enemy->bIsOpenForQiDrain = true;
    Enemy->bIsMainQiDrainTarget = true;
    Enemy->ResetGuardPoint(true);
    EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), 0.0f);
    EXPECT_FALSE(Enemy->IsGuardBreak());
    EXPECT_FALSE(Enemy->bIsOpenForQiDrain);
    EXPECT_FALSE(Enemy->bIsMainQiDrainTarget);
    // Raising the guard is not enough: without points at the limit there is neither a guard nor a
    // block.
    Enemy->GuardUp();
    EXPECT_FALSE(Enemy->HasGuard());
    EXPECT_FALSE(Enemy->CanGuardBlock());
}

// Shows which condition wins. A small shield in the left hand, never-block and a running
// guard-down beat a raised flag. After those, idle and hurt enemies guard without the flag unless
// a defend flag is set, and an acting enemy depends on its flag.
TEST_F(CharacterAIBaseGuardTest, IsGuardUpByShieldNeverBlockGuardDownStateAndDefendFlag)
{
    struct FCase
    {
        const char* Name;
        EAIWeaponType Left;
        bool bNeverBlock;
        float GuardDown;
        EFSMAIStateType State;
        bool bDefendFlag;
        bool bGuardUpFlag;
        bool bExpected;
        // Last and with a default, so that only the row that needs witch time has to name it.
        bool bWitchTime = false;
    };
    const FCase Cases[] = {
        {"idle guards by itself", EAIWeaponType::Hand, false, 0.0f, EFSMAIStateType::Idle, false, false,
         true},
        {"a hurt enemy too", EAIWeaponType::Hand, false, 0.0f, EFSMAIStateType::Hurt, false, false, true},
        {"a shield in hand never", EAIWeaponType::SmallShield, false, 0.0f, EFSMAIStateType::Idle, false,
         true, false},
        {"never-block never", EAIWeaponType::Hand, true, 0.0f, EFSMAIStateType::Idle, false, true, false},
        {"a temporary guard-down never", EAIWeaponType::Hand, false, 2.0f, EFSMAIStateType::Idle, false, true,
         false},
        {"acting: the flag", EAIWeaponType::Hand, false, 0.0f, EFSMAIStateType::Action, false, true, true},
        {"acting without the flag", EAIWeaponType::Hand, false, 0.0f, EFSMAIStateType::Action, false, false,
         false},
        {"a defend flag turns off the automatic guard", EAIWeaponType::Hand, false, 0.0f,
         EFSMAIStateType::Idle, true, false, false},
        {"acting in witch time: the guard is not raised", EAIWeaponType::Hand, false, 0.0f,
         EFSMAIStateType::Action, false, true, false, true},
    };
    // Witch time needs a player character.
    ACharacter* Player = Game.World()->SpawnActor<ACharacter>();
    ASSERT_NE(Player, nullptr);
    // Possessed by the first player controller, so that the world has the player character witch
    // time relies on.
    Game.World()->GetFirstPlayerController()->Possess(Player);
    UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(Game.World());
    ASSERT_NE(WitchTime, nullptr);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        if (Case.bWitchTime)
        {
            // Fills the guard first. HasGuard is true just before witch time starts, so the false
            // that follows can only come from witch time.
            Enemy->GuardPoint.MaxValue = Enemy->GuardPoint.Value = 100.0f;
            ASSERT_TRUE(Enemy->HasGuard());
            // The world is not ticked in this test, so witch time stays active until EndWitchTime.
            WitchTime->StartWitchTime(5.0f);
            ASSERT_TRUE(WitchTime->IsWitchTimeActive());
            EXPECT_FALSE(Enemy->HasGuard()) << "no guard during witch time";
        }
        Enemy->WeaponTypeLeftHanded = Case.Left;
        Enemy->bCanNeverBlock = Case.bNeverBlock;
        // A duration of 0 ends the guard-down that the earlier row left running; the rows share
        // one enemy.
        Enemy->SetTemporaryGuardDown(Case.GuardDown);
        Enemy->CurrentStateType = Case.State;
        if (Case.bDefendFlag)
        {
            Enemy->SetTemporaryDefendFlag(ECharacterDefendFlag::SuperArmor, 0.0f, 0.0f,
                                          FGameplayTagContainer());
        }
        else
        {
            Enemy->ResetTemporaryDefendFlag();
        }
        // Clears the flag left by the previous row, so that it is up only where the row asks for
        // it.
        Enemy->GuardDown();
        if (Case.bGuardUpFlag)
        {
            // The hand and never-block are neutral while GuardUp runs and get the row's values
            // back afterwards. The row then tests how IsGuardUp treats a raised flag and not
            // whether GuardUp accepts the call.
            Enemy->WeaponTypeLeftHanded = EAIWeaponType::Hand;
            Enemy->bCanNeverBlock = false;
            Enemy->GuardUp();
            Enemy->WeaponTypeLeftHanded = Case.Left;
            Enemy->bCanNeverBlock = Case.bNeverBlock;
        }
        EXPECT_EQ(Enemy->IsGuardUp(), Case.bExpected);
        if (Case.bWitchTime)
        {
            // Ended inside the loop so that it cannot affect a row added after this one.
            WitchTime->EndWitchTime();
        }
    }
    Player->Destroy();
}

// Two timers, both driven by world ticks. The steps of 0.25 are exact in binary, so 0.5 reaches 0
// after two ticks without a rounding remainder.
TEST_F(CharacterAIBaseGuardTest, TheTemporaryGuardDownAndTheStunCountDownWithTheWorld)
{
    Listen();
    Enemy->SetTemporaryGuardDown(0.0f);
    EXPECT_FALSE(Enemy->IsTemporaryGuardDown()) << "0 s is inactive at once";
    // A negative time is treated as 0 and still reported, which accounts for the second "GuardDown
    // 0".
    Enemy->SetTemporaryGuardDown(-1.0f);
    EXPECT_FLOAT_EQ(Enemy->GetTemporaryGuardDownRemaining(), 0.0f);
    Enemy->SetTemporaryGuardDown(0.5f);
    // A guard-down is running, so the 5 seconds are ignored and no event is raised.
    Enemy->SetTemporaryGuardDownIfInactive(5.0f);
    EXPECT_FLOAT_EQ(Enemy->GetTemporaryGuardDownRemaining(), 0.5f) << "a running one is kept";
    Game.Tick(0.25);
    EXPECT_TRUE(Enemy->IsTemporaryGuardDown());
    // The time runs out here and raises the last "GuardDown 0"; the clear that follows finds
    // nothing to end.
    Game.Tick(0.25);
    EXPECT_FALSE(Enemy->IsTemporaryGuardDown());
    Enemy->ClearTemporaryGuardDown();
    EXPECT_EQ(GGuardEvents.Events, TArray<FString>({TEXT("GuardDown 0"), TEXT("GuardDown 0"),
                                                    TEXT("GuardDown 1"), TEXT("GuardDown 0")}))
        << "every set reports; clearing an inactive one is silent";

    // The clock stays at -1, its value while no stun has run, instead of being set to 0.
    Enemy->Stun(0.0f);
    EXPECT_FLOAT_EQ(Enemy->StunRemaining, -1.0f) << "Stun(0) leaves the clock";
    EXPECT_FALSE(Enemy->IsStunned());
    Enemy->Stun(0.5f);
    Game.Tick(0.25);
    EXPECT_TRUE(Enemy->IsStunned());
    Game.Tick(0.25);
    EXPECT_FALSE(Enemy->IsStunned());
}

// Wears a shield of 20 points down in two hits. The list fixes the order: value, gauge, then
// either the block reaction or the break, which empties the left hand before the right and reports
// itself last.
TEST_F(CharacterAIBaseGuardTest, ShieldHitsWearTheShieldAndItsBreakEmptiesBothHandsLeftFirst)
{
    // Assigned directly and before Listen, so arming the enemy leaves nothing in the log.
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::SmallShield;
    Enemy->WeaponTypeRightHanded = EAIWeaponType::Shield;
    Enemy->SetMaxShieldPoint(20.0f);
    // Follows the new maximum, so the shield starts at 20.
    Enemy->ResetShieldPointToMax();
    EXPECT_TRUE(Enemy->CanShieldBlock());
    EXPECT_TRUE(Enemy->CanShieldDeflect()) << "a large shield in hand";
    Listen();
    // 20 - 5 = 15: the shield holds, and "ShieldBlock" is reported after the value and the gauge.
    Apply({EDamageResolve::ShieldBlocked, 0.0f, 5.0f});
    // 15 - 30 is clamped to 0. A deflected hit wears the shield just as a blocked one does, and
    // the breaking hit logs no "ShieldBlock".
    Apply({EDamageResolve::ShieldDeflected, 0.0f, 30.0f});
    EXPECT_FLOAT_EQ(Enemy->GetShieldPoint(), 0.0f);
    EXPECT_EQ(Enemy->WeaponTypeLeftHanded, EAIWeaponType::Hand);
    EXPECT_EQ(Enemy->WeaponTypeRightHanded, EAIWeaponType::Hand);
    EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), 100.0f) << "the guard is not touched";
    // For each hand the Blueprint event comes before the delegate. Listeners of the shield break
    // can therefore count on both hands being empty.
    EXPECT_EQ(
        GGuardEvents.Events,
        TArray<FString>({TEXT("Shield 15"), TEXT("Gauge 15/20"), TEXT("ShieldBlock"), TEXT("Shield 0"),
                         TEXT("Gauge 0/20"), TEXT("OnEventLeft 0"), TEXT("Left 0"), TEXT("OnEventRight 0"),
                         TEXT("Right 0"), TEXT("OnEventShieldBreak"), TEXT("ShieldBreak")}));
    EXPECT_FALSE(Enemy->CanShieldBlock());
}

// The window refills the shield at both ends, and its flag decides whether a block in between is
// reported as a reaction.
TEST_F(CharacterAIBaseGuardTest, ASpecialShieldWindowRefillsTheShieldAndMayKeepBlocksQuiet)
{
    auto* Window = NewObject<UNotifyAITemporarySpecialShield>();
    EXPECT_TRUE(Window->bShieldBlockReact) << "blocks react by default";
    Enemy->SetMaxShieldPoint(10.0f);
    // Emptied first, so that the 10 points after the begin can only come from the refill.
    Enemy->SetShieldPoint(0.0f);
    const FAnimNotifyEventReference Event;
    Window->NotifyBegin(Enemy->GetMesh(), nullptr, 1.0f, Event);
    EXPECT_FLOAT_EQ(Enemy->GetShieldPoint(), 10.0f) << "refilled at begin";
    EXPECT_EQ(Enemy->GetActiveNotifyState<UNotifyAITemporarySpecialShield>(), Window);
    // Changed after the begin, so the flag has to be read when the hit arrives and not stored when
    // the window opens.
    Window->bShieldBlockReact = false;
    Listen();
    // 10 - 4 = 6: the points and the gauge are still updated, and only the "ShieldBlock" entry is
    // missing.
    Apply({EDamageResolve::ShieldBlocked, 0.0f, 4.0f});
    EXPECT_EQ(GGuardEvents.Events, TArray<FString>({TEXT("Shield 6"), TEXT("Gauge 6/10")}))
        << "no shield-block reaction";
    // Emptied again; otherwise the 6 points left would hide whether the end refills from zero.
    Enemy->SetShieldPoint(0.0f);
    Window->NotifyEnd(Enemy->GetMesh(), nullptr, Event);
    EXPECT_FLOAT_EQ(Enemy->GetShieldPoint(), 10.0f) << "refilled at end";
    EXPECT_EQ(Enemy->GetActiveNotifyState<UNotifyAITemporarySpecialShield>(), nullptr);
    Window->MarkAsGarbage();
}

// The poise events are raised from the tick when the state has changed, while HasPoise answers at
// once. Ticks are therefore placed where a change should be noticed.
TEST_F(CharacterAIBaseGuardTest, ThePoiseShowsItsStateAndAnOpenForAttackedWindowSuspendsIt)
{
    Enemy->PoiseSetting.bUsePoise = true;
    Enemy->PoiseSetting.PoiseCooldown = 0.5f;
    Enemy->ResetPoise();
    Listen();
    // The first tick reports the filled poise as "PoiseActive".
    Game.Tick(0.1);
    auto* Open = NewObject<UNotifyStateOpenForAttacked>();
    const FAnimNotifyEventReference Event;
    Open->NotifyBegin(Enemy->GetMesh(), nullptr, 1.0f, Event);
    EXPECT_FALSE(Enemy->HasPoise());
    // Lets the enemy notice the open window and raise "PoiseLost".
    Game.Tick(0.1);
    Open->NotifyEnd(Enemy->GetMesh(), nullptr, Event);
    // There is no tick between the end of the window and this break. One placed here would find
    // the poise active again and add two more entries to the list.
    Enemy->bPoiseBroken = true;
    // With a cooldown of 0.5 the poise does not come back at once; the two ticks of 0.25 below run
    // it down.
    Enemy->StartPoiseRecovery();
    Game.Tick(0.25);
    EXPECT_FALSE(Enemy->HasPoise()) << "recovering";
    Game.Tick(0.25);
    EXPECT_TRUE(Enemy->HasPoise());
    EXPECT_EQ(GGuardEvents.Events,
              TArray<FString>({TEXT("PoiseActive"), TEXT("PoiseLost"), TEXT("PoiseActive")}));
    Open->MarkAsGarbage();
}

// Needs a full game run with owned skills, hence no fixture. The passive is wired up through a tag
// table, a catalogue entry and a config value, and the same enemy is then measured before and
// after owning it.
TEST(CharacterAIBaseGuardPassive, TheOwnedCooldownPassiveLengthensEveryGuardBreakCooldown)
{
    using namespace SkillTestTags;
    const TCHAR* const TablePath =
        TEXT("/Game/Data/DT_GuardPassiveTestSkillTags.DT_GuardPassiveTestSkillTags");
    FScopedSkillCatalogue Catalogue;
    auto* Table = NewObject<UDataTable>();
    Table->SetRowStruct(SkillTagData::StaticStruct());
    SkillTagData Row;
    Row.SkillTag = Vigor.GetTag();
    Table->AddRow(FName(TEXT("Passive_PSV_B_2_3")), Row);
    // Registered under the path the config will point to, so the soft pointer resolves to this
    // table without an asset on disk.
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(TablePath), Table);
    UConfigGame* Config = GetMutableDefault<UConfigGame>();
    // The config is the shared default object, so the old table reference is kept and restored at
    // the end.
    const TSoftObjectPtr<UDataTable> PreviousSkillTags = Config->SkillTagData;
    Config->SkillTagData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(TablePath));
    auto* Value = NewObject<USkillConfigFloat>();
    Value->Value = 0.5f;
    // The 0.5 goes to the first level of the first passive in the catalogue, the level that is
    // granted below with index 0.
    Catalogue.Catalogue->PassiveSkills[0]->PassiveSkillLevelInfos[0].Config = Value;
    {
        // This block ends the game run before the config is restored and the table unregistered,
        // so nothing in the run sees them disappear.
        FGameRuns Game;
        ASSERT_TRUE(Game.Start());
        // The run gets its save data before a skill is granted to it.
        Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Game.World());
        ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        ASSERT_TRUE(Skills && Enemy);
        // Set on the enemy's default cooldown, the base that a guard break scales. The passive
        // must lengthen the cooldown taken from it and not this value.
        Enemy->GuardPointCooldownDefault.MaxValue = 4.0f;
        Enemy->StartGuardBreakCooldown();
        EXPECT_FLOAT_EQ(Enemy->GuardPointCooldown.MaxValue, 4.0f) << "not owned";
        ASSERT_TRUE(Skills->AddOwnedSkill(Vigor.GetTag(), 0, false));
        // Damage equal to the maximum breaks the guard, so this reaches the cooldown through a
        // real break, where the check above called StartGuardBreakCooldown directly.
        EXPECT_TRUE(Enemy->AbsorbGuardDamage(Enemy->GetMaxGuardPoint(), false));
        EXPECT_FLOAT_EQ(Enemy->GuardPointCooldown.MaxValue, 6.0f) << "4 x (1 + 0.5)";
        // The running value starts at the lengthened maximum, so the cooldown really lasts 6
        // seconds.
        EXPECT_FLOAT_EQ(Enemy->GuardPointCooldown.Value, 6.0f);
        Game.Stop();
    }
    // Restored before the table is unregistered, so the config does not point to a path that no
    // longer resolves.
    Config->SkillTagData = PreviousSkillTags;
    FAssetRegistry::Get().Unregister(FSoftObjectPath(TablePath));
    Table->MarkAsGarbage();
    Value->MarkAsGarbage();
}
