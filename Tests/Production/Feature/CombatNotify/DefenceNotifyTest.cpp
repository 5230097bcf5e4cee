// The defence and damage-modifier windows: what they set on their owner while they run, what
// their end restores, and that owners sharing a window keep their own state.
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/Defence/NotifyAttackDamageResistance.h"
#include "Feature/CombatNotify/Defence/NotifyCharacterTypeTechnique.h"
#include "Feature/CombatNotify/Defence/NotifyCollisionProfile.h"
#include "Feature/CombatNotify/Defence/NotifyCounterDamageMultiplier.h"
#include "Feature/CombatNotify/Defence/NotifyDefendFlag.h"
#include "Feature/CombatNotify/Defence/NotifyGuardPointDamageResistance.h"
#include "Feature/CombatNotify/Defence/NotifyIFrame.h"
#include "Feature/CombatNotify/Defence/NotifyIgnoreDamageTagWindow.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Holds two characters, so that each test can run one notify object on both and see whether their
// state stays apart. Windows are opened and closed by direct calls; no world time passes.
class DefenceNotifyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        First = Game.World()->SpawnActor<ACharacterBase>();
        Second = Game.World()->SpawnActor<ACharacterBase>();
        ASSERT_TRUE(First && Second);
    }
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // Creates a notify and lists it for release in TearDown, so tests should get their notifies
    // here rather than from NewObject.
    template <class T> T* Make()
    {
        T* Notify = NewObject<T>();
        Garbage.Add(Notify);
        return Notify;
    }
    // The notify learns its owner from the mesh alone, as the animation is null. The duration of
    // 1.0 never runs out by itself: the window stays open until End is called with the same
    // character.
    static void Begin(UAnimNotifyState* Notify, ACharacterBase* Character)
    {
        Notify->NotifyBegin(Character->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
    }
    static void End(UAnimNotifyState* Notify, ACharacterBase* Character)
    {
        Notify->NotifyEnd(Character->GetMesh(), nullptr, FAnimNotifyEventReference());
    }
    // Returns the flag's name rather than its number, so that a failed comparison can be read.
    static FString Flag(const ACharacterBase* Character)
    {
        return StaticEnum<ECharacterDefendFlag>()->GetNameStringByValue(
            static_cast<int64>(Character->GetTemporaryDefendFlag().DefendFlag));
    }
    // An invalid tag stands for an untagged hit and leaves HitTags empty.
    static DamageProperty Hit(const FGameplayTag& Tag)
    {
        DamageProperty Damage;
        if (Tag.IsValid())
        {
            Damage.HitTags.AddTag(Tag);
        }
        return Damage;
    }
    // Fires the delegate directly, so just the handlers bound to it run and no damage is worked
    // out. The result is a local that is dropped afterwards.
    static void GetHit(ACharacterBase* Character, const FGameplayTag& Tag)
    {
        DamageResult Result;
        Character->OnGetHit.Broadcast(FHitResult(), Hit(Tag), Result);
    }

    FEngineTestFixture Game;
    ACharacterBase* First = nullptr;
    ACharacterBase* Second = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

// Follows one character through overlapping windows. The latest window to begin sets the flag; an
// end resets it to None only when nothing else holds it.
TEST_F(DefenceNotifyTest, TheDefendFlagIsResetOnlyByTheLastWindowThatHoldsIt)
{
    auto* Armour = Make<UNotifyDefendFlag>();
    Armour->DefendType = ECharacterDefendFlag::SuperArmor2;
    auto* IFrame = Make<UNotifyIFrame>();
    auto* OtherIFrame = Make<UNotifyIFrame>();
    TArray<FString> Log;
    // Runs the action first and then logs the flag it left, so a single comparison at the end
    // checks the whole sequence in order.
    const auto Step = [&](const TCHAR* What, auto&& Action)
    {
        Action();
        Log.Add(FString::Printf(TEXT("%s: %s"), What, *Flag(First)));
    };

    Step(TEXT("armour begins"), [&] { Begin(Armour, First); });
    Step(TEXT("i-frame begins"), [&] { Begin(IFrame, First); });
    // The armour window still holds the flag, so it is not reset. It is not put back to
    // SuperArmor2 either: it keeps the value written last, Invulnerable.
    Step(TEXT("i-frame ends"), [&] { End(IFrame, First); });
    Step(TEXT("armour ends"), [&] { End(Armour, First); });
    Step(TEXT("two i-frames begin"),
         [&]
         {
             Begin(IFrame, First);
             Begin(OtherIFrame, First);
         });
    // Two windows of the same kind count separately, so the first end must leave the character
    // invulnerable.
    Step(TEXT("the first ends"), [&] { End(IFrame, First); });
    Step(TEXT("the second ends"), [&] { End(OtherIFrame, First); });
    Step(TEXT("held by a task, an i-frame begins"),
         [&]
         {
             // This marks the flag as held by something other than a window. The i-frame may still
             // write its value, but its end then finds another holder and leaves Invulnerable in
             // place.
             First->SetUseTemporaryDefendFlag(true);
             Begin(IFrame, First);
         });
    Step(TEXT("it ends"), [&] { End(IFrame, First); });
    EXPECT_EQ(Log, TArray<FString>({
                       TEXT("armour begins: SuperArmor2"),
                       TEXT("i-frame begins: Invulnerable"),
                       TEXT("i-frame ends: Invulnerable"),
                       TEXT("armour ends: None"),
                       TEXT("two i-frames begin: Invulnerable"),
                       TEXT("the first ends: Invulnerable"),
                       TEXT("the second ends: None"),
                       TEXT("held by a task, an i-frame begins: Invulnerable"),
                       TEXT("it ends: Invulnerable"),
                   }))
        << *FString::Join(Log, TEXT("\n"));
    EXPECT_TRUE(First->Notifies.IsEmpty()) << "every window left the active list";
    EXPECT_EQ(Flag(Second), TEXT("None")) << "the other character was never touched";
}

TEST_F(DefenceNotifyTest, DefendPercentagesComeFromTheSwitchThatIsOn)
{
    struct FCase
    {
        bool bWhileSuperArmor;
        bool bSeparate;
        float ExpectedHP;
        float ExpectedGuard;
    };
    // With both switches off, both percentages are 0. bSeparate alone gives HP 0.6 and guard 0.9.
    // When both are on, bWhileSuperArmor wins and the single 0.3 is used for both.
    const FCase Cases[] = {{false, false, 0.0f, 0.0f},
                           {true, false, 0.3f, 0.3f},
                           {false, true, 0.6f, 0.9f},
                           {true, true, 0.3f, 0.3f}};
    auto* Window = Make<UNotifyDefendFlag>();
    Window->DefendType = ECharacterDefendFlag::SuperArmor;
    Window->DefendPercentage = 0.3f;
    Window->HPDefendPercentage = 0.6f;
    Window->GuardDefendPercentage = 0.9f;
    Window->HitTags.AddTag(TAG_Player_Move_LATK);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.bWhileSuperArmor << Case.bSeparate);
        Window->bDamageResistanceWhileSuperArmor = Case.bWhileSuperArmor;
        Window->bSeparateGuardAndHPResistance = Case.bSeparate;
        Begin(Window, First);
        const TemporaryDefendFlagData& Data = First->GetTemporaryDefendFlag();
        EXPECT_FLOAT_EQ(Data.HPDefendPercentage, Case.ExpectedHP);
        EXPECT_FLOAT_EQ(Data.GuardDefendPercentage, Case.ExpectedGuard);
        // The hit tags are passed on in every case, even when no percentage applies.
        EXPECT_TRUE(Data.HitTags.HasTagExact(TAG_Player_Move_LATK));
        // Ending the window inside the loop lets the next case start from None.
        End(Window, First);
        EXPECT_EQ(Flag(First), TEXT("None"));
    }
}

TEST_F(DefenceNotifyTest, ResistancesAreNeverNegativeAndGoBackToOneOnlyWhenAsked)
{
    struct FCase
    {
        float Amount;
        bool bResetOnEnd;
        float ExpectedDuring;
        float ExpectedAfter;
    };
    // The negative amount of -2 is raised to 0 while the window runs. The last case does not
    // reset, so 0.5 stays after the end.
    const FCase Cases[] = {{0.25f, true, 0.25f, 1.0f}, {-2.0f, true, 0.0f, 1.0f}, {0.5f, false, 0.5f, 0.5f}};
    auto* Attack = Make<UNotifyAttackDamageResistance>();
    auto* Guard = Make<UNotifyGuardPointDamageResistance>();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Amount);
        Attack->Amount = Guard->Amount = Case.Amount;
        Attack->bResetOnEnd = Guard->bResetOnEnd = Case.bResetOnEnd;
        // The two kinds of window run on different characters, so a window that wrote the wrong
        // resistance would show up on its own owner.
        Begin(Attack, First);
        Begin(Guard, Second);
        EXPECT_FLOAT_EQ(First->GetAttackDamageResistance(), Case.ExpectedDuring);
        EXPECT_FLOAT_EQ(Second->GetPoisePointDamageResistance(), Case.ExpectedDuring);
        EXPECT_FLOAT_EQ(First->GetPoisePointDamageResistance(), 1.0f) << "each window sets its own value";
        End(Attack, First);
        End(Guard, Second);
        EXPECT_FLOAT_EQ(First->GetAttackDamageResistance(), Case.ExpectedAfter);
        EXPECT_FLOAT_EQ(Second->GetPoisePointDamageResistance(), Case.ExpectedAfter);
        // A case without a reset leaves its value behind, so both are put back to 1 by hand to
        // keep the cases independent.
        First->SetAttackDamageResistance(1.0f);
        Second->SetPoisePointDamageResistance(1.0f);
    }
}

TEST_F(DefenceNotifyTest, OverlappingCollisionProfileWindowsChangeBackWhenTheSecondEnds)
{
    UCapsuleComponent* Capsule = First->GetCapsuleComponent();
    // Read before any window opens, since this is the profile that the later steps must come back
    // to.
    const FName Default = Capsule->GetCollisionProfileName();
    auto* Dodge = Make<UNotifyCollisionProfile>();
    Dodge->StartCollision = FName(TEXT("IgnoreAllCollision"));
    Dodge->EndCollision = FName(TEXT("CharacterDamageOnly"));
    auto* Roll = Make<UNotifyCollisionProfile>();
    Roll->StartCollision = FName(TEXT("CharacterIgnoreDamage"));
    Roll->bIsReturnToDefaultAfter = true;

    Begin(Dodge, First);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), Dodge->StartCollision);
    Begin(Roll, First);
    // The dodge ends first, but its EndCollision is not applied, because that would cut off the
    // roll's profile while the roll is still running.
    End(Dodge, First);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), Roll->StartCollision) << "the roll still runs";
    End(Roll, First);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), Default) << "the last end restores the default";

    // Alone on the capsule, the same window does apply its EndCollision. That leaves
    // CharacterDamageOnly in place as the starting point for the next step.
    Begin(Dodge, First);
    End(Dodge, First);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), Dodge->EndCollision);

    // This window names neither a start nor an end profile.
    auto* Unnamed = Make<UNotifyCollisionProfile>();
    Begin(Unnamed, First);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), Dodge->EndCollision) << "no start name: no change";
    End(Unnamed, First);
    // The default is the character's original profile, not the one found when the window began:
    // that was CharacterDamageOnly. The missing name is also logged.
    EXPECT_EQ(Capsule->GetCollisionProfileName(), Default) << "no end name: the default";
    EXPECT_TRUE(Game.Log().Contains(TEXT("no EndCollision")));
}

TEST_F(DefenceNotifyTest, TheTechniqueRemovesOnlyATypeItAdded)
{
    auto* Technique = Make<UNotifyCharacterTypeTechnique>();
    Technique->CharacterType = TAG_Character_Type_Fire;
    // The first character has the type before the window opens, so the window adds nothing to it
    // and must take nothing away.
    First->AddCharacterType(TAG_Character_Type_Fire);

    Begin(Technique, First);
    Begin(Technique, Second);
    // The answer is looked up by mesh, which is how one notify object tells its two owners apart.
    EXPECT_FALSE(Technique->HasAddedType(First->GetMesh())) << "the first had the type already";
    EXPECT_TRUE(Technique->HasAddedType(Second->GetMesh()));
    EXPECT_TRUE(Second->ContainsCharacterType(TAG_Character_Type_Fire));
    // The same call has opposite results: the first character keeps its own type, while the second
    // loses the one it was lent.
    End(Technique, First);
    End(Technique, Second);
    EXPECT_TRUE(First->ContainsCharacterType(TAG_Character_Type_Fire));
    EXPECT_FALSE(Second->ContainsCharacterType(TAG_Character_Type_Fire));
}

// Both tags reach the character at the start, and the end takes away both, not just one.
TEST_F(DefenceNotifyTest, TheIgnoredTagsLastForTheWindow)
{
    auto* Window = Make<UNotifyIgnoreDamageTagWindow>();
    Window->Tags.AddTag(TAG_Player_Move_LATK);
    Window->Tags.AddTag(TAG_Player_Move_QuickShot);
    Begin(Window, First);
    EXPECT_TRUE(First->IgnoreDamageTagWindowTags.HasTagExact(TAG_Player_Move_LATK));
    EXPECT_TRUE(First->IgnoreDamageTagWindowTags.HasTagExact(TAG_Player_Move_QuickShot));
    End(Window, First);
    EXPECT_TRUE(First->IgnoreDamageTagWindowTags.IsEmpty());
}

// A counter window has two tag sets: CounterHitTags decides which received hits arm the character,
// and DamageMultiplyHitTags decides which of its own attacks then get the multiplier.
TEST_F(DefenceNotifyTest, TwoCharactersInOneCounterWindowAreArmedApartAndOnlyForMatchingTags)
{
    auto* Counter = Make<UNotifyCounterDamageMultiplier>();
    Counter->CounterHitTags.AddTag(TAG_Player_Move_LATK);
    Counter->DamageMultiplyHitTags.AddTag(TAG_DamageCalculation_Enemy_Heavy);
    Counter->DamageMultiply = 3.0f;
    FGameplayTagContainer Heavy(TAG_DamageCalculation_Enemy_Heavy);
    FGameplayTagContainer Normal(TAG_DamageCalculation_Enemy_Normal);
    // Prints the first character's multiplier for heavy and normal, then the second's in the same
    // order. A 1 means no change, so "3 1 / 1 1" reads as the first being armed for heavy attacks
    // only.
    const auto Multipliers = [&]
    {
        return FString::Printf(TEXT("%g %g / %g %g"),
                               UNotifyCounterDamageMultiplier::FindDamageMultiplier(*First, Heavy),
                               UNotifyCounterDamageMultiplier::FindDamageMultiplier(*First, Normal),
                               UNotifyCounterDamageMultiplier::FindDamageMultiplier(*Second, Heavy),
                               UNotifyCounterDamageMultiplier::FindDamageMultiplier(*Second, Normal));
    };

    Begin(Counter, First);
    Begin(Counter, Second);
    EXPECT_EQ(Multipliers(), TEXT("1 1 / 1 1")) << "nobody was hit";
    // QuickShot is not among the counter tags, so the window stays unarmed although it did receive
    // the hit.
    GetHit(First, TAG_Player_Move_QuickShot);
    EXPECT_EQ(Multipliers(), TEXT("1 1 / 1 1")) << "a hit without a counter tag arms nothing";
    GetHit(First, TAG_Player_Move_LATK);
    EXPECT_EQ(Multipliers(), TEXT("3 1 / 1 1")) << "only the one hit, only for its tags";
    // The end disarms the character at once, so the multiplier does not outlast the window.
    End(Counter, First);
    EXPECT_EQ(Multipliers(), TEXT("1 1 / 1 1"));
    // Nothing else in this test binds to the delegate, so a handler still bound here could only be
    // the window's own.
    EXPECT_FALSE(First->OnGetHit.IsBound()) << "the end unbinds the hit handler";
    // The second character's window is still open and does have counter tags, which a hit without
    // tags cannot match.
    GetHit(Second, FGameplayTag());
    EXPECT_EQ(Multipliers(), TEXT("1 1 / 1 1")) << "an untagged hit is no counter hit";
    // The tags belong to the shared notify, so the window is closed and opened again to run from
    // its start with an empty set.
    Counter->CounterHitTags.Reset();
    End(Counter, Second);
    Begin(Counter, Second);
    // The same untagged hit that did nothing before now arms the character, because an empty set
    // of counter tags sets no condition. The multiplier still applies to heavy attacks only.
    GetHit(Second, FGameplayTag());
    EXPECT_EQ(Multipliers(), TEXT("1 1 / 3 1")) << "without counter tags any hit arms";
    End(Counter, Second);
}
