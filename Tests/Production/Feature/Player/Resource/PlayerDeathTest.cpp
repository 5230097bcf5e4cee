// The player under attack: hit points and qi from a resolved hit, survival of a lethal hit (the
// burning buff's rescue, a revive charge, a character that cannot die), and what follows a death
// (the death presentation and the respawns), read from the events the player tells in order.
#include "PlayerResourceTestSupport.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/Component/CharacterSmoothPushComponent.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Templates/Function.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

// Writes the player's death and respawn notices to the resource event log.
class UPlayerDeathListener : public UObject
{
    DECLARE_CLASS(UPlayerDeathListener, UObject)
public:
    void HandleDead(ACharacterBase* Character, bool bHit)
    {
        (void)Character;
        // The tests compare the joined log as exact text, so changing the wording or number format
        // of an entry here breaks their expected strings.
        GResourceEvents.Add(FString::Printf(TEXT("Dead(bHit %d)"), int32(bHit)));
    }
    void HandleDamageType(EDamageDisplayType Type)
    {
        GResourceEvents.Add(FString::Printf(TEXT("DamageType(%d)"), int32(Type)));
    }
    void HandleDeadInCombatStarted() { GResourceEvents.Add(TEXT("DeadInCombatStarted")); }
    void HandlePreRespawn() { GResourceEvents.Add(TEXT("PreRespawn")); }
    void HandleRespawn() { GResourceEvents.Add(TEXT("Respawn")); }
    void HandlePrevented() { GResourceEvents.Add(TEXT("RespawnPrevented")); }
    void HandlePresentationFinished() { GResourceEvents.Add(TEXT("PresentationFinished")); }
    void HandleRespawnFromDeadTrigger() { GResourceEvents.Add(TEXT("RespawnFromDeadTrigger")); }

    // Dynamic delegates reach a handler through its reflected function, so each one bound here is
    // also registered in the IMPLEMENT_CLASS block below. A new handler needs both entries.
    void ListenTo(ACharacterPlayerBase& Player)
    {
        Player.OnCharacterDead.AddDynamic(this, &UPlayerDeathListener::HandleDead);
        Player.OnUpdateDamageTypeEvent.AddDynamic(this, &UPlayerDeathListener::HandleDamageType);
        Player.OnDeadInCombatStarted.AddDynamic(this, &UPlayerDeathListener::HandleDeadInCombatStarted);
        Player.OnPreRespawnPlayer.AddDynamic(this, &UPlayerDeathListener::HandlePreRespawn);
        Player.OnRespawnPlayer.AddDynamic(this, &UPlayerDeathListener::HandleRespawn);
        Player.OnRespawnPlayerPrevented.AddDynamic(this, &UPlayerDeathListener::HandlePrevented);
        Player.OnDeathPresentationFinished.AddDynamic(this,
                                                      &UPlayerDeathListener::HandlePresentationFinished);
        Player.OnRespawnPlayerFromDeadTrigger.AddDynamic(this,
                                                         &UPlayerDeathListener::HandleRespawnFromDeadTrigger);
    }
};

IMPLEMENT_CLASS(UPlayerDeathListener, "/Script/ProductionTests")
{
    // The names in braces follow the order of the handler's parameters.
    REFLECT_FUNCTION(Class, HandleDead, {"Character", "bHit"});
    REFLECT_FUNCTION(Class, HandleDamageType, {"Type"});
    REFLECT_FUNCTION(Class, HandleDeadInCombatStarted, {});
    REFLECT_FUNCTION(Class, HandlePreRespawn, {});
    REFLECT_FUNCTION(Class, HandleRespawn, {});
    REFLECT_FUNCTION(Class, HandlePrevented, {});
    REFLECT_FUNCTION(Class, HandlePresentationFinished, {});
    REFLECT_FUNCTION(Class, HandleRespawnFromDeadTrigger, {});
}

namespace
{
// Fixture for a player with 10 hit points whose notices are logged in order. Hit enters at the
// hit-point rule itself, while tests that need the interceptor call ReceiveDamage. The two Arm and
// Give helpers set up the competing ways to survive, so a test can combine them.
class PlayerDeathTest : public PlayerResourceTest
{
protected:
    void SetUp() override
    {
        PlayerResourceTest::SetUp();
        DeathListener = NewObject<UPlayerDeathListener>();
        DeathListener->ListenTo(*Player);
        Player->IgniteGauge.SetMaxValue(100.0f);
        // Fast enough for a single frame to use up the tiny rest that a rescue leaves in the
        // gauge.
        Player->BurningBuffDrainPerSecond = 10.0f;
        Player->SetHitPoint(10.0f);
        Revive = Player->ReviveComp;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use Revive
        // without checking it again.
        ASSERT_NE(Revive, nullptr);
        // Comes last, so that a test's log does not start with events caused by the setup above.
        GResourceEvents.Reset();
    }
    void TearDown() override
    {
        DeathListener->MarkAsGarbage();
        PlayerResourceTest::TearDown();
    }
    // The hit-point hook for a resolved hit of Amount.
    void Hit(float Amount, EDamageResolve Resolve = EDamageResolve::Hit, bool bRaw = false)
    {
        DamageProperty Damage;
        Damage.AttackDamage = Amount;
        Damage.bIsRawHitPointDamage = bRaw;
        DamageResult Result;
        Result.Resolve = Resolve;
        // Calls the hook directly, so the interceptor in ReceiveDamage has no part in tests that
        // use Hit.
        Player->ApplyHitPointDamage(FHitResult(), Damage, Result);
    }
    // The rescue is armed when the buff is activated, so the passive has to be equipped first. The
    // ASSERT leaves only this helper, not the test that called it.
    void ArmBurningBuffRescue()
    {
        Equip(TEXT("Passive_PSV_A_6_1"));
        Player->ActivateBurningBuff(1.0f);
        ASSERT_TRUE(Player->bPreventFatalArmed);
    }
    void GiveReviveCharge()
    {
        // Exactly one charge, so a remaining count of 0 or 1 tells whether a hit spent it.
        Revive->SetMaxChargesOverride(1);
        Revive->SetChargesRemaining(1);
    }

    UPlayerDeathListener* DeathListener = nullptr;
    UPlayerReviveComponent* Revive = nullptr;
};
} // namespace

TEST_F(PlayerDeathTest, TheHitPointRuleDecidesWhoSurvivesALethalHit)
{
    struct FCase
    {
        const TCHAR* Name;
        TFunction<void()> Arrange;
        float Damage;
        bool bRaw;
        // Starts from 10: a normal 4.5 is floored to 4 and leaves 6, while a raw 4.5 leaves 5.5.
        // Damage beyond the hit points stops at 0, or at 1 when something saves the player.
        float HitPointsLeft;
        // The whole expected log in order; an empty text means that nothing at all was announced.
        // After the rescue the gauge holds 0.0001 of 100, hence the 1e-06.
        const TCHAR* Events;
    };
    const FCase Cases[] = {
        {TEXT("a plain hit"), [] {}, 4.5f, false, 6.0f, TEXT("")},
        {TEXT("raw damage is not floored"), [] {}, 4.5f, true, 5.5f, TEXT("")},
        {TEXT("a lethal hit kills"), [] {}, 10.0f, false, 0.0f, TEXT("Dead(bHit 1), DamageType(0)")},
        {TEXT("a lethal raw hit kills without a hit"), [] {}, 12.5f, true, 0.0f,
         TEXT("Dead(bHit 0), DamageType(0)")},
        {TEXT("the burning buff saves once"), [&] { ArmBurningBuffRescue(); }, 20.0f, false, 1.0f,
         TEXT("Percent(1, 1e-06)")},
        {TEXT("a revive charge saves"), [&] { GiveReviveCharge(); }, 20.0f, false, 1.0f, TEXT("")},
        {TEXT("a character that cannot die keeps 1"), [&] { Player->SetCanDie(false); }, 20.0f, false, 1.0f,
         TEXT("")},
        {TEXT("exactly the hit points on one that cannot die keeps 1"), [&] { Player->SetCanDie(false); },
         10.0f, false, 1.0f, TEXT("")},
        {TEXT("exactly the hit points with the burning buff armed keeps 1"),
         [&]
         {
             // Ends any buff still running, so that the next activation is a new one and can arm
             // the rescue.
             Player->DeactivateBurningBuff();
             ArmBurningBuffRescue();
         },
         10.0f, false, 1.0f, TEXT("Percent(1, 1e-06)")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Also makes the burning buff's rescue available again, which the table needs because two
        // of its cases use it.
        Player->ResetCharacter();
        // The reset is followed by explicit values, so a case that forbids death, kills the player
        // or spends a revive cannot affect the next one.
        Player->SetCanDie(true);
        Player->SetCanTakeHitPointDamage(true);
        Revive->RevivePhase = EPlayerRevivePhase::Idle;
        // Follows ResetCharacter because the expected values count from 10.
        Player->SetHitPoint(10.0f);
        Case.Arrange();
        // Arranging a case can log events of its own, such as the buff starting, so the log is
        // emptied only after it.
        GResourceEvents.Reset();
        Hit(Case.Damage, EDamageResolve::Hit, Case.bRaw);
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), Case.HitPointsLeft);
        EXPECT_EQ(Events(), Case.Events);
    }
}

TEST_F(PlayerDeathTest, TheBurningBuffRescueLeavesTheGaugeEmptyAndIsNotArmedAgain)
{
    ArmBurningBuffRescue();
    Hit(20.0f);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 1.0f);
    // The rescue leaves a trace instead of zero, so the buff is still running at this point and
    // ends through its normal drain.
    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 0.0001f);
    EXPECT_TRUE(Player->bPreventFatalUsed);
    // At 10 per second even one short frame drains far more than 0.0001; a sixtieth of a second
    // takes about 0.17.
    TickFrames(1);
    EXPECT_FALSE(Player->IsBurningBuffActive()) << "the buff ends at its next drain step";

    // No ResetCharacter in between: the passive is still equipped and the buff starts again, yet
    // bPreventFatalUsed keeps the rescue from being armed.
    Player->ActivateBurningBuff(1.0f);
    EXPECT_FALSE(Player->bPreventFatalArmed) << "the rescue is used until the character resets";
    // One hit point is left from the rescue, so 5 is already lethal.
    Hit(5.0f);
    EXPECT_TRUE(Player->IsDead()) << "a later lethal hit is not rescued";
}

TEST_F(PlayerDeathTest, ARevivePaysItsChargeAndTheInterceptorClaimsOnlyRevives)
{
    GiveReviveCharge();
    // Goes past the interceptor, which shows that the hit-point rule can spend a charge by itself.
    Hit(20.0f);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 1.0f);
    EXPECT_EQ(Revive->GetChargesRemaining(), 0);
    EXPECT_FALSE(Player->IsDead());

    // Through the interceptor of the damage entry: a charge takes the hit, the buff's rescue does not.
    Player->ResetCharacter();
    // The revive above has moved the phase on; it is put back so that the component can take
    // another hit.
    Revive->RevivePhase = EPlayerRevivePhase::Idle;
    Player->SetCanTakeHitPointDamage(true);
    Player->SetHitPoint(10.0f);
    DamageProperty Lethal;
    Lethal.AttackDamage = 20.0f;
    // Both ways to survive are ready at once, so the checks below show which goes first: the
    // rescue, with the charge kept.
    ArmBurningBuffRescue();
    GiveReviveCharge();
    DamageResult Result;
    Player->ReceiveDamage(FHitResult(), Lethal, Result);
    EXPECT_FALSE(Result.bIsIntercepted) << "the hit-point rule rescues";
    EXPECT_EQ(Revive->GetChargesRemaining(), 1) << "no charge spent on a hit the buff takes";
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 1.0f);

    // Lets the buff run out on its nearly empty gauge, so only the charge is left for the second
    // hit.
    TickFrames(1);
    ASSERT_FALSE(Player->IsBurningBuffActive());
    Player->SetHitPoint(10.0f);
    // A fresh result, so the interception flag can only come from the second call.
    DamageResult Second;
    Player->ReceiveDamage(FHitResult(), Lethal, Second);
    EXPECT_TRUE(Second.bIsIntercepted) << "the buff's rescue is used: the charge takes it";
    EXPECT_EQ(Revive->GetChargesRemaining(), 0);
}

TEST_F(PlayerDeathTest, QiDamageDrainsOrCracksUnlessTheHitMissed)
{
    struct FCase
    {
        EQiDamageType Type;
        int32 Amount;
        EDamageResolve Resolve;
        // Counted from the 5 qi and no cracks that each case starts with. Three cracks cost one
        // whole qi and leave none behind (5 to 4), a single crack stays as a crack, and a drain of
        // 2 takes qi directly (5 to 3).
        int32 QiLeft;
        int32 Cracks;
    };
    const FCase Cases[] = {
        {EQiDamageType::Crack, 3, EDamageResolve::Hit, 4, 0},
        {EQiDamageType::Crack, 1, EDamageResolve::Blocked, 5, 1},
        {EQiDamageType::DrainValue, 2, EDamageResolve::Hit, 3, 0},
        {EQiDamageType::Crack, 3, EDamageResolve::DodgePerfect, 5, 0},
        {EQiDamageType::DrainValue, 2, EDamageResolve::Miss, 5, 0},
        {EQiDamageType::Crack, 0, EDamageResolve::Hit, 5, 0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString::Printf(TEXT("kind %d, %d, resolve %d"), int32(Case.Type), Case.Amount,
                                     int32(Case.Resolve))
                         .ToStdString());
        // Restores full qi and clears the cracks, since every case hits the same player.
        Player->ResetQi(true);
        DamageProperty Damage;
        Damage.QiDamageData.QiDamageType = Case.Type;
        Damage.QiDamageData.QiDamageAmount = Case.Amount;
        DamageResult Result;
        Result.Resolve = Case.Resolve;
        Player->ApplyHitPointDamage(FHitResult(), Damage, Result);
        EXPECT_EQ(Player->GetQiValue(), Case.QiLeft);
        // Both kinds of crack are summed, so the check does not depend on which kind a hit causes.
        EXPECT_EQ(Player->GetCrackAmount() + Player->GetCriticalCrackAmount(), Case.Cracks);
        // No case sets an attack damage, so the 10 from SetUp has to last through the whole table
        // without a reset.
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), 10.0f) << "a zero damage costs no hit points";
    }
}

TEST_F(PlayerDeathTest, TheDeathPresentationWithoutItsSceneStillClearsTheLockAndTheBuff)
{
    AActor* Target = Game.World()->SpawnActor<AActor>();
    Player->LockTargetComp->SetLockingTarget(Target);
    Player->ActivateBurningBuff(1.0f);
    // Skips the scene only: the lock, the buff and the start notice must still be handled.
    Player->SetIsIgnorePlayerDeathScene(true);
    GResourceEvents.Reset();
    Player->OnDeadInCombat();
    EXPECT_EQ(Player->LockTargetComp->GetLockingTarget(), nullptr);
    EXPECT_FALSE(Player->IsBurningBuffActive());
    EXPECT_FALSE(Player->bDeathCutscenePlaying);
    // The order matters here: the buff has ended before the listeners hear of the death.
    EXPECT_EQ(Events(), TEXT("BurningBuff(0), DeadInCombatStarted"));
}

TEST_F(PlayerDeathTest, RespawnInCombatRestoresThePlayerAtItsCheckpointInOrder)
{
    // Placed away from the player's start, so that the location check fails if the respawn does
    // not move the player.
    Player->CheckPointComp->UpdateSpawnLocation(FVector(500.0, 0.0, 0.0));
    Player->LockTargetComp->SetLockingTarget(Game.World()->SpawnActor<AActor>());
    Hit(20.0f);
    Player->OnDeadInCombat();
    ASSERT_TRUE(Player->IsDead());
    // Set by hand to stand for a running presentation, which the respawn then has to finish.
    Player->bDeathCutscenePlaying = true;
    GResourceEvents.Reset();

    Player->RespawnInCombat();
    // The presentation is finished before Respawn is announced, so listeners of the last event
    // find it already over.
    EXPECT_EQ(Events(), TEXT("PreRespawn, QiBar(1), PresentationFinished, Respawn"));
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), Player->GetMaxHitPoint());
    EXPECT_TRUE(Player->GetActorLocation().Equals(FVector(500.0, 0.0, 0.0)));
    EXPECT_FALSE(Player->bDeathCutscenePlaying);
    EXPECT_FALSE(Player->bIsDeadInCombat);

    // The first respawn cleared the flag, so the second one has nothing to finish and logs no
    // PresentationFinished.
    GResourceEvents.Reset();
    Player->RespawnInCombat();
    EXPECT_EQ(Events(), TEXT("PreRespawn, QiBar(1), Respawn")) << "no presentation to finish";
}

TEST_F(PlayerDeathTest, PreventedRespawnsOnlyTellTheRefusal)
{
    Hit(20.0f);
    Player->SetPreventRespawn(true);
    GResourceEvents.Reset();
    Player->RespawnInCombat();
    Player->RespawnToCheckPoint();
    Player->RespawnDeadFromTriggerBox();
    // Three calls but a single notice, so not every way to respawn announces its refusal. The
    // player stays dead after all three.
    EXPECT_EQ(Events(), TEXT("RespawnPrevented"));
    EXPECT_TRUE(Player->IsDead());

    Player->SetPreventRespawn(false);
    Player->RespawnDeadFromTriggerBox();
    // The log was not emptied, so the earlier refusal is still its first entry.
    EXPECT_EQ(Events(), TEXT("RespawnPrevented, RespawnFromDeadTrigger"));
    // This respawn brings the dead player back with 1 hit point, unlike RespawnInCombat, which
    // restores the maximum.
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 1.0f) << "a fall never kills";
}

TEST_F(PlayerDeathTest, TheSpecialDeathTurnsThePlayerToTheAttackerAndPushesItBack)
{
    Player->GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    Montage->SequenceLength = 2.0f;
    UDAPlayerFSM* Data = NewObject<UDAPlayerFSM>();
    TaggedAnimMontageWithPushBackVelocity Entry;
    // The montage is found by tag, so this has to equal the Dead.Tag in the damage below.
    Entry.Tag = TAG_Player_Move_LATK;
    Entry.AnimationMontage = Montage;
    Data->AnimationAssets.SpecialMontages = {Entry};
    Player->AnimationDataAsset = Data;
    ACharacterBase* Attacker = Game.World()->SpawnActor<ACharacterBase>();
    // Straight along +Y from the player, so facing the attacker means a yaw of 90 and being pushed
    // away means (0, -1, 0).
    Attacker->SetActorLocation(Player->GetActorLocation() + FVector(0.0, 300.0, 0.0));

    DamageProperty Damage;
    Damage.DamageOwner = Attacker;
    Damage.SpecialMontageDamageData.Target = ESpecialMontageTarget::Player;
    // Marks the Dead entry as the one to use, with its tag and push distance.
    Damage.SpecialMontageDamageData.bOverrideDead = true;
    Damage.SpecialMontageDamageData.Dead.Tag = TAG_Player_Move_LATK;
    Damage.SpecialMontageDamageData.Dead.bOverridePushBackDistance = true;
    Damage.SpecialMontageDamageData.Dead.PushBackDistance = 150.0f;
    // The return value is the length of the montage that was started, 2 seconds here; 0 means that
    // none was played.
    EXPECT_FLOAT_EQ(Player->PlayDeathReactionMontage(Damage), 2.0f);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 0.01) << "facing the attacker";
    EXPECT_TRUE(Player->SmoothPushComponent->GetPushDirection().Equals(FVector(0.0, -1.0, 0.0), 1e-4))
        << "pushed away along the new facing";

    Damage.HitTags.AddTag(TAG_Developer_Attack_CutsceneDamageEvent);
    EXPECT_FLOAT_EQ(Player->PlayDeathReactionMontage(Damage), 0.0f) << "a cutscene's damage plays nothing";
    // Without this the cutscene tag would still force a 0, and the check on the unknown tag would
    // prove nothing.
    Damage.HitTags.Reset();
    Damage.SpecialMontageDamageData.Dead.Tag = TAG_Player_Move_QiDrain;
    EXPECT_FLOAT_EQ(Player->PlayDeathReactionMontage(Damage), 0.0f) << "no montage for the tag";
    // Only the two objects made with NewObject are listed; the attacker was spawned into the
    // world.
    for (UObject* Object : {static_cast<UObject*>(Montage), static_cast<UObject*>(Data)})
    {
        Object->MarkAsGarbage();
    }
}
