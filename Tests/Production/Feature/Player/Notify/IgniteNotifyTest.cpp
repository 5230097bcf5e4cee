// The ignite notifies of the player's attacks (stacks spent once a window and wearer, the buff
// started or refreshed, the regen charm), the Cindervane window and buff cancel, and the burn
// detonation of burning targets by the on-fire charms or a chain.
#include "../Resource/PlayerResourceTestSupport.h"

#include "Animation/AnimNotifies/AnimNotify.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerBurnDetonationComponent.h"
#include "Feature/Player/Notify/NotifyCindervaneBuffCancel.h"
#include "Feature/Player/Notify/NotifyCindervaneWindow.h"
#include "Feature/Player/Notify/NotifyIgnitePlayerSword.h"
#include "Feature/Bullet/BulletBurnDetonation.h"
#include "Feature/Skill/BurnDetonationSkillConfig.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Reflection.h"

namespace
{
// Log shared by the listener and the tests, with entries such as "Stacks(2)" or "Ended
// StatusEffect.Burn". Being global it outlives a test, so the fixture empties it both before and
// after each one.
TArray<FString> GIgniteEvents;
} // namespace

// Dynamic delegates bind to a reflected function of a UObject, not to a lambda or a test method,
// so the events need this small class. It keeps no state and writes to the global log.
class UIgniteTestListener : public UObject
{
    DECLARE_CLASS(UIgniteTestListener, UObject)
public:
    void HandleStacksConsumed(int32 ConsumedAmount)
    {
        GIgniteEvents.Add(FString::Printf(TEXT("Stacks(%d)"), ConsumedAmount));
    }
    void HandleDeactivated(FGameplayTag TypeTag) { GIgniteEvents.Add(TEXT("Ended ") + TypeTag.ToString()); }
};

// Registers both handlers with their parameter names, so that the AddDynamic calls of the fixtures
// have reflected functions to bind to. A new handler needs its own entry here.
IMPLEMENT_CLASS(UIgniteTestListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleStacksConsumed, {"ConsumedAmount"});
    REFLECT_FUNCTION(Class, HandleDeactivated, {"TypeTag"});
}

namespace
{
// Fixture for the sword, Cindervane and burn tests: a player with known gauge and stack limits, a
// listener on its stack event, and helpers that open and close notify windows on the player's mesh
// by hand.
class IgniteNotifyTest : public PlayerResourceTest
{
protected:
    void SetUp() override
    {
        PlayerResourceTest::SetUp();
        GIgniteEvents.Reset();
        Player->IgniteGauge.SetMaxValue(100.0f);
        Player->BurningBuffDrainPerSecond = 10.0f;
        // The tests set up to 3 stacks, so the limit has to be at least that.
        Player->IgniteSkillComponent->StacksCount.MaxValue = 3;
        IgniteListener = NewObject<UIgniteTestListener>();
        Player->OnIgniteSkillStacksConsumed.AddDynamic(IgniteListener,
                                                       &UIgniteTestListener::HandleStacksConsumed);
        Sword = NewObject<UNotifyIgnitePlayerSword>();
    }
    void TearDown() override
    {
        Sword->MarkAsGarbage();
        IgniteListener->MarkAsGarbage();
        GIgniteEvents.Reset();
        PlayerResourceTest::TearDown();
    }

    // Reports the outcome of one attack on the player's damage result event, which is where an
    // open sword window listens. The result names only the attacker and the outcome.
    void Hit(EDamageResolve Resolve)
    {
        DamageResult Result;
        Result.DamageOwner = Player;
        Result.Resolve = Resolve;
        Player->OnEventDamageResult.Broadcast(Result);
    }
    void Begin(UAnimNotifyState& Notify) { Notify.NotifyBegin(Player->GetMesh(), nullptr, 0.5f, {}); }
    void End(UAnimNotifyState& Notify) { Notify.NotifyEnd(Player->GetMesh(), nullptr, {}); }
    // Joins the log into one string, so a single comparison checks the events, their number and
    // their order. An empty log gives an empty string.
    static FString IgniteEvents() { return FString::Join(GIgniteEvents, TEXT(", ")); }

    UIgniteTestListener* IgniteListener = nullptr;
    UNotifyIgnitePlayerSword* Sword = nullptr;
};
} // namespace

// Each row opens a window, sends its hits, closes the window and sends one more hit. With 2 stacks
// and two hits, the first hit spends one and starts the buff, and the second changes nothing, so 1
// stack and a single "Stacks(1)" remain.
TEST_F(IgniteNotifyTest, TheSwordIgnitesOnTheFirstLandedHitOfTheWindowOnly)
{
    struct FCase
    {
        const TCHAR* Name;
        bool bOwnsPassive;
        int32 Stacks;
        TArray<EDamageResolve> Hits;
        int32 StacksLeft;
        bool bBuff;
    };
    using enum EDamageResolve;
    // In the third row the second result is Blocked, not Hit, so a blocked attack also counts as
    // landed while a Miss leaves the window waiting. In the last row the stacks would suffice, but
    // the missing passive keeps them at 2.
    const FCase Cases[] = {
        {TEXT("no hit"), true, 2, {}, 2, false},
        {TEXT("two hits ignite once"), true, 2, {Hit, Hit}, 1, true},
        {TEXT("a miss, then a hit"), true, 2, {Miss, Blocked}, 1, true},
        {TEXT("too few stacks"), true, 0, {Hit}, 0, false},
        {TEXT("without the burning-state passive"), false, 2, {Hit}, 2, false},
    };
    for (const FCase& Case : Cases)
    {
        // Skills, buff, stacks and log all carry over from the row before, so each is set anew.
        // Otherwise the last row would still own the passive, and a buff from an earlier row would
        // pass for a new one.
        Game.GameInstance()->GetProgressionDataRef().SkillCharacterData.OwnedSkills.Reset();
        if (Case.bOwnsPassive)
        {
            Own(TEXT("PassiveBurningState"));
        }
        Player->DeactivateBurningBuff();
        Player->IgniteSkillComponent->StacksCount.SetValue(Case.Stacks);
        GIgniteEvents.Reset();

        Begin(*Sword);
        for (EDamageResolve Resolve : Case.Hits)
        {
            // The using enum above puts the enumerator Hit into this scope, where it hides the
            // method of the same name; this-> selects the method.
            this->Hit(Resolve);
        }
        End(*Sword);
        // This hit arrives after the window has closed and must spend nothing. In the "no hit" row
        // it is the only hit, so the 2 stacks left show that the end removed the binding.
        this->Hit(EDamageResolve::Hit);

        EXPECT_EQ(Player->GetIgniteStacksCount(), Case.StacksLeft) << Case.Name;
        EXPECT_EQ(Player->IsBurningBuffActive(), Case.bBuff) << Case.Name;
        EXPECT_EQ(IgniteEvents(), Case.bBuff ? TEXT("Stacks(1)") : TEXT("")) << Case.Name;
    }
}

// With bIgniteSwordEvenNotHit the sword ignites at the begin, without waiting for a hit. The spend
// is all or nothing: 2 are asked for and 1 is there, so the stack stays and no event fires, yet
// the buff starts.
TEST_F(IgniteNotifyTest, IgnitingEvenWithoutAHitStartsOrRefreshesTheBuffAlsoWhenTheSpendFails)
{
    Sword->bIgniteSwordEvenNotHit = true;
    Sword->ConsumeIgniteStacks = 2;
    Player->IgniteSkillComponent->StacksCount.SetValue(1);

    Begin(*Sword);
    EXPECT_TRUE(Player->IsBurningBuffActive()) << "the buff starts without the stacks";
    EXPECT_EQ(Player->GetIgniteStacksCount(), 1) << "nothing is spent";
    EXPECT_EQ(IgniteEvents(), TEXT("")) << "no stack event";
    End(*Sword);

    // Lowers the gauge so that the refresh has something to refill; at a full gauge the check for
    // 100 would prove nothing.
    Player->RemoveIgniteValue(40.0f);
    Player->IgniteSkillComponent->StacksCount.SetValue(3);
    // The first ignition may have logged the start of the buff. Emptying the log here means that a
    // "BurningBuff" entry found below could only come from the second begin.
    GResourceEvents.Reset();
    Begin(*Sword);
    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 100.0f) << "an active buff is refreshed";
    // 3 stacks less the 2 spent.
    EXPECT_EQ(Player->GetIgniteStacksCount(), 1);
    EXPECT_EQ(IgniteEvents(), TEXT("Stacks(2)"));
    EXPECT_FALSE(Events().Contains(TEXT("BurningBuff"))) << "not started again: " << *Events();
}

// Both players share one notify object, as two wearers of the same montage would. Ending the first
// window must remove only that wearer's binding, so a hit by the other still ignites and takes its
// stacks from 2 to 1, while the first player gets no buff.
TEST_F(IgniteNotifyTest, TheWindowOfOneWearerLeavesAnotherWearersBindingAlone)
{
    Own(TEXT("PassiveBurningState"));
    auto* Other = Cast<ACharacterPlayerBase>(Game.World()->SpawnActor(Player->GetClass()));
    ASSERT_NE(Other, nullptr);
    // The fixture prepared only its own player, so the second one needs its gauge and stack limit
    // set here.
    Other->IgniteGauge.SetMaxValue(100.0f);
    Other->IgniteSkillComponent->StacksCount.MaxValue = 3;
    Other->IgniteSkillComponent->StacksCount.SetValue(2);
    Player->IgniteSkillComponent->StacksCount.SetValue(2);

    Begin(*Sword);
    Sword->NotifyBegin(Other->GetMesh(), nullptr, 0.5f, {});
    End(*Sword);
    DamageResult OtherHit;
    OtherHit.DamageOwner = Other;
    OtherHit.Resolve = EDamageResolve::Hit;
    Other->OnEventDamageResult.Broadcast(OtherHit);

    EXPECT_TRUE(Other->IsBurningBuffActive()) << "its window is still open";
    EXPECT_EQ(Other->GetIgniteStacksCount(), 1);
    EXPECT_FALSE(Player->IsBurningBuffActive());
    Sword->NotifyEnd(Other->GetMesh(), nullptr, {});
}

// The heal is the charm's value once per spend, not per stack: spending 2 stacks raises 50 hit
// points by 15 to 65, not by 30 to 80. Asking for 3 of 2 stacks is refused and changes neither
// stacks nor hit points.
TEST_F(IgniteNotifyTest, SpendingStacksWithTheRegenCharmHealsByItsValue)
{
    Equip(TEXT("Charm_024_IgniteSkillRegen"), 15.0f);
    Player->SetHitPoint(50.0f);
    Player->IgniteSkillComponent->StacksCount.SetValue(2);

    EXPECT_FALSE(Player->ConsumeIgniteStacks(3));
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 50.0f) << "a refused spend heals nothing";
    EXPECT_TRUE(Player->ConsumeIgniteStacks(2));
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 65.0f);
    EXPECT_EQ(Player->GetIgniteStacksCount(), 0);
    EXPECT_EQ(IgniteEvents(), TEXT("Stacks(2)"));
}

// The required skill is checked when the window begins. The end goes by whether a window was
// opened, not by the skill, so losing the skill midway still sends the closing false and listeners
// are not left with an open window.
TEST_F(IgniteNotifyTest, TheCindervaneWindowClosesWhatItOpenedEvenWhenTheSkillIsLostMeanwhile)
{
    TArray<bool> Window;
    Player->OnCindervaneWindowChanged.AddLambda([&Window](bool bOpen) { Window.Add(bOpen); });
    auto* Notify = NewObject<UNotifyCindervaneWindow>();
    Notify->RequireSkillTag = TagOf(TEXT("PassiveBurningState"));

    Begin(*Notify);
    End(*Notify);
    EXPECT_TRUE(Window.IsEmpty()) << "the required skill is not owned";

    Own(TEXT("PassiveBurningState"));
    Begin(*Notify);
    Game.GameInstance()->GetProgressionDataRef().SkillCharacterData.OwnedSkills.Reset();
    End(*Notify);
    EXPECT_EQ(Window, TArray<bool>({true, false}));

    // The previous end has used up the opened window, so this one must send no second false and
    // the record stays at two entries.
    End(*Notify);
    EXPECT_EQ(Window.Num(), 2) << "an end without its begin closes nothing";
    Notify->MarkAsGarbage();
}

// The cancel acts at the end of the window, not at its begin, so the buff survives while the
// window runs.
TEST_F(IgniteNotifyTest, TheBuffCancelEndsTheBuffAtItsEnd)
{
    auto* Cancel = NewObject<UNotifyCindervaneBuffCancel>();
    Player->ActivateBurningBuff(1.0f);
    Begin(*Cancel);
    EXPECT_TRUE(Player->IsBurningBuffActive());
    End(*Cancel);
    EXPECT_FALSE(Player->IsBurningBuffActive());
    Cancel->MarkAsGarbage();
}

namespace
{
// Adds a charm that reacts to quick shots and two burning characters. The base set-up must run
// first, because it creates the listener that SpawnBurning binds.
class BurnDetonationTest : public IgniteNotifyTest
{
protected:
    void SetUp() override
    {
        IgniteNotifyTest::SetUp();
        Config = NewObject<UBurnDetonationSkillConfig>();
        // The trigger tag and bullet class are filled in before the config is equipped, so the
        // charm has its complete data from the start.
        Config->TriggerHitTags.AddTag(TAG_Player_Move_QuickShot);
        Config->BulletClass = ABulletBurnDetonation::StaticClass();
        EquipWithConfig(TEXT("Charm_033_QuickShotOnFire"), Config);
        Target = SpawnBurning(FVector(500.0, 0.0, 0.0));
        Other = SpawnBurning(FVector(900.0, 0.0, 0.0));
    }

    // Makes a character with a running burn and has the listener log when an effect on it ends.
    // The burn is marked as begun directly, with a default profile, so no damage or igniting
    // attack is needed.
    ACharacterBase* SpawnBurning(const FVector& Location)
    {
        auto* Character = Game.World()->SpawnActor<ACharacterBase>();
        Character->SetActorLocation(Location);
        Character->SetMaxHitPoint(100.0f);
        Character->SetHitPoint(100.0f);
        UStatusEffectComponent* Effects = Character->GetStatusEffectComponent();
        Effects->DefaultProfiles.Add(TAG_StatusEffect_Burn, StatusEffectProfileData());
        Effects->MarkStatusEffectBegun(TAG_StatusEffect_Burn);
        Effects->OnStatusEffectDeactivated.AddDynamic(IgniteListener,
                                                      &UIgniteTestListener::HandleDeactivated);
        return Character;
    }

    // One outgoing hit of the player on Victim.
    void HitWith(ACharacterBase* Victim, FGameplayTag Tag, EDamageResolve Resolve, AActor* Causer = nullptr)
    {
        DamageProperty Damage;
        // A causer replaces the player as the owner of the damage, though the event still goes out
        // from the player. The chain test passes a detonation here, which is how a hit is known to
        // come from one.
        Damage.DamageOwner = Causer ? Causer : static_cast<AActor*>(Player);
        Damage.HitTags.AddTag(Tag);
        DamageResult Result(Victim, Damage);
        Result.Resolve = Resolve;
        Player->OnAttackHit.Broadcast(FHitResult(), Damage, Result);
    }

    // Takes a snapshot of the detonations now in the world. A later spawn does not show up in an
    // array fetched earlier, so tests call this again after each hit.
    TArray<ABulletBurnDetonation*> Detonations() const
    {
        TArray<ABulletBurnDetonation*> Found;
        for (TActorIterator<ABulletBurnDetonation> It(Game.World()); It; ++It)
        {
            Found.Add(*It);
        }
        return Found;
    }

    UBurnDetonationSkillConfig* Config = nullptr;
    ACharacterBase* Target = nullptr;
    ACharacterBase* Other = nullptr;
};
} // namespace

// One matching hit spawns one detonation at the target, which knows both its target and the player
// behind it. The log holds a single entry, so the burn ended once, and only on the target that was
// hit.
TEST_F(BurnDetonationTest, AQuickShotOnABurningTargetDetonatesOnceAndEndsTheBurn)
{
    HitWith(Target, TAG_Player_Move_QuickShot, EDamageResolve::Hit);

    const TArray<ABulletBurnDetonation*> Spawned = Detonations();
    ASSERT_EQ(Spawned.Num(), 1);
    EXPECT_EQ(Spawned[0]->GetBurnTarget(), Target);
    EXPECT_EQ(Spawned[0]->GetInstigatorPlayer(), Player);
    EXPECT_NEAR(FVector::Dist(Spawned[0]->GetActorLocation(), Target->GetActorLocation()), 0.0, 1e-3);
    EXPECT_EQ(IgniteEvents(), TEXT("Ended StatusEffect.Burn"));
}

TEST_F(BurnDetonationTest, BlockedMissedUnmatchedAndCriticalHitsDetonateNothing)
{
    struct FCase
    {
        const TCHAR* Name;
        FGameplayTag Tag;
        EDamageResolve Resolve;
    };
    // The first three rows carry the trigger tag but have an outcome that does not count, and the
    // fourth lands without the tag. Unlike for the sword, a blocked hit is not enough here.
    const FCase Cases[] = {
        {TEXT("blocked"), TAG_Player_Move_QuickShot, EDamageResolve::Blocked},
        {TEXT("shield blocked"), TAG_Player_Move_QuickShot, EDamageResolve::ShieldBlocked},
        {TEXT("missed"), TAG_Player_Move_QuickShot, EDamageResolve::Miss},
        {TEXT("no trigger tag"), TAG_Player_Move_BurstStrike, EDamageResolve::Hit},
        {TEXT("critical quick shot"), TAG_Player_Move_CriticalOverheat, EDamageResolve::Hit},
    };
    for (const FCase& Case : Cases)
    {
        DamageProperty Damage;
        Damage.DamageOwner = Player;
        Damage.HitTags.AddTag(Case.Tag);
        // The critical row carries the quick shot tag as well, so it does match the trigger and is
        // turned down only for being critical. In the other rows this adds a tag the container
        // already has, which changes nothing.
        Damage.HitTags.AddTag(Case.Tag == TAG_Player_Move_CriticalOverheat ? TAG_Player_Move_QuickShot
                                                                           : Case.Tag);
        DamageResult Result(Target, Damage);
        Result.Resolve = Case.Resolve;
        Player->OnAttackHit.Broadcast(FHitResult(), Damage, Result);
        EXPECT_TRUE(Detonations().IsEmpty()) << Case.Name;
    }
    // No row may end the burn either, so the target is still burning for the next one and needs no
    // new set-up.
    EXPECT_TRUE(GIgniteEvents.IsEmpty()) << *IgniteEvents();
}

// A hit owned by a detonation may set off another one without a trigger tag, which is why
// BurstStrike works here although it fails as the player's own hit. The detonation's own target is
// excluded: the count stays at 1 for Target and rises to 2 for Other.
TEST_F(BurnDetonationTest, ADetonationChainsToOtherBurningTargetsButNotItsOwn)
{
    HitWith(Target, TAG_Player_Move_QuickShot, EDamageResolve::Hit);
    ASSERT_EQ(Detonations().Num(), 1);
    ABulletBurnDetonation* First = Detonations()[0];
    // Drops the entry for the first target's burn, so the one checked at the end belongs to Other.
    GIgniteEvents.Reset();

    HitWith(Target, TAG_Player_Move_BurstStrike, EDamageResolve::Hit, First);
    EXPECT_EQ(Detonations().Num(), 1) << "its own target";
    HitWith(Other, TAG_Player_Move_BurstStrike, EDamageResolve::Hit, First);
    ASSERT_EQ(Detonations().Num(), 2) << "a chain needs no charm tag";
    EXPECT_EQ(IgniteEvents(), TEXT("Ended StatusEffect.Burn"));
}
