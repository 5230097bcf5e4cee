/*
 * Checks which montage and which push-back an enemy gets from its animation assets for a given
 * hit, tag, direction or pair of hand weapons. The fixture gives each test a new world, default
 * asset, override asset and enemy. A test fills just the lists it needs, runs the lookup through
 * the enemy or directly on an asset, and compares montage names, with a missing montage read as
 * "none". Lists left empty matter as much as filled ones, because they trigger the fallbacks. The
 * final test needs no fixture and checks the reflection data of one struct.
 */
#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The dotted names set the hierarchy: Child lies below Deflect, while Other is unrelated to both.
// The tests use this to tell lookups that accept a child tag from those that need the exact key.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_LookupTest_Deflect, "LookupTest.Deflect");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_LookupTest_Deflect_Child, "LookupTest.Deflect.Child");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_LookupTest_Other, "LookupTest.Other");

// Lists of one named entry each, so every random pick is known; the enemy's default asset is
// Asset, its override asset (used only when the test switches it on) Override.
class DACharacterFSMLookupTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the enemy and
    // both assets without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Asset = NewObject<UDACharacterFSM>();
        Override = NewObject<UDACharacterFSM>();
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        Enemy->ConfigAIAnimMontages = Asset;
        Enemy->OverrideConfigAIAnimMontages = Override;
    }

    // Returns the same object each time a name is asked for, which lets tests compare montages by
    // pointer as well as by name. Found is a reference into the map, so assigning to it stores the
    // new montage. Asset is the outer of each montage, so SetUp must have run first.
    UAnimMontage* Montage(const TCHAR* Name)
    {
        UAnimMontage*& Found = Montages.FindOrAdd(FName(Name));
        if (!Found)
        {
            Found = NewObject<UAnimMontage>(Asset, FName(Name));
        }
        return Found;
    }
    // Fills in the montage alone and leaves the entry's other fields at their defaults. A
    // push-back distance seen for such an entry therefore comes from the velocity the asset keeps
    // for the whole family.
    AnimMontageWithPushBackVelocity Entry(const TCHAR* Name)
    {
        AnimMontageWithPushBackVelocity Result;
        Result.AnimationMontage = Montage(Name);
        return Result;
    }
    UDACharacterFSM::FMontageList List(const TCHAR* Name) { return {Entry(Name)}; }
    // A hit carries two directions: the coarse DamageDirection and the finer HitDirection, which
    // stays None unless a case needs it.
    static DamageProperty Hit(EKnockbackLevel Level, ESimpleDirection Direction,
                              EHitDirection HitDirection = EHitDirection::None)
    {
        DamageProperty Prop;
        Prop.KnockbackLevel = Level;
        Prop.DamageDirection = Direction;
        Prop.HitDirection = HitDirection;
        return Prop;
    }
    // Turns a null montage into the text "none", so that a lookup which finds nothing can be
    // compared like any other result.
    static FString NameOf(const UAnimMontage* Found)
    {
        return Found ? Found->GetName() : FString(TEXT("none"));
    }

    FEngineTestFixture Game;
    UDACharacterFSM* Asset = nullptr;
    UDACharacterFSM* Override = nullptr;
    ACharacterAIBase* Enemy = nullptr;
    TMap<FName, UAnimMontage*> Montages;
};
} // namespace

TEST_F(DACharacterFSMLookupTest, HurtAndShieldHurtPickTheirListsByLevelAndDirection)
{
    // The families not set here stay empty, among them the heavy back list and the shield's left
    // list, and the cases below depend on those gaps.
    Asset->HurtKnockBackNormalFront = List(TEXT("NormalFront"));
    Asset->HurtKnockBackNormalLeft = List(TEXT("NormalLeft"));
    Asset->HurtKnockBackNormalBack = List(TEXT("NormalBack"));
    Asset->DirectionalHurtKnockBackNormalFront.Add(ESimpleDirection::Right, Entry(TEXT("NormalDirRight")));
    Asset->HurtKnockBackHeavyFront = List(TEXT("HeavyFront"));
    Asset->ShieldHurtKnockBackNormalFront = List(TEXT("ShieldFront"));
    Asset->ShieldHurtKnockBackNormalRight = List(TEXT("ShieldRight"));
    Asset->ShieldHurtKnockBackNormalBack = List(TEXT("ShieldBack"));

    struct FCase
    {
        const char* Name;
        EAIWeaponType LeftHand;
        DamageProperty Prop;
        const TCHAR* Expected;
    };
    // Several cases have a competing list filled, so the result shows which one wins. NormalLeft
    // exists, yet a hit from the left gives NormalFront. Forward with FrontRight leads to the
    // Right key of the directional map, which is preferred to the filled NormalFront list. In the
    // last case HeavyFront is filled too, so "none" comes from the shield in the left hand and not
    // from an empty list.
    const FCase Cases[] = {
        {"a normal hit from the left plays a front entry", EAIWeaponType::Hand,
         Hit(EKnockbackLevel::Normal, ESimpleDirection::Left), TEXT("NormalFront")},
        {"front-right from the front takes the directional map", EAIWeaponType::Hand,
         Hit(EKnockbackLevel::Normal, ESimpleDirection::Forward, EHitDirection::FrontRight),
         TEXT("NormalDirRight")},
        {"from behind takes the back list", EAIWeaponType::Hand,
         Hit(EKnockbackLevel::Normal, ESimpleDirection::Backward), TEXT("NormalBack")},
        {"an empty heavy back list falls back to the front", EAIWeaponType::Hand,
         Hit(EKnockbackLevel::Heavy, ESimpleDirection::Backward), TEXT("HeavyFront")},
        {"no knock-down family: nothing", EAIWeaponType::Hand,
         Hit(EKnockbackLevel::KnockDown, ESimpleDirection::Forward), TEXT("none")},
        {"a shield holder hit from the left without a left list plays the right list", EAIWeaponType::Shield,
         Hit(EKnockbackLevel::Normal, ESimpleDirection::Left), TEXT("ShieldRight")},
        {"a shield holder hit from behind", EAIWeaponType::Shield,
         Hit(EKnockbackLevel::Normal, ESimpleDirection::Backward), TEXT("ShieldBack")},
        {"the default asset gives a shield holder no plain hurt", EAIWeaponType::Shield,
         Hit(EKnockbackLevel::Heavy, ESimpleDirection::Forward), TEXT("none")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Enemy->WeaponTypeLeftHanded = Case.LeftHand;
        // Declared inside the loop so that each case starts from null and can't pass on the
        // montage of the case before.
        UAnimMontage* Found = nullptr;
        PushBackVelocity PushBack;
        Enemy->GetHurtMontage(Case.Prop, Found, PushBack);
        EXPECT_EQ(NameOf(Found), Case.Expected);
    }
}

TEST_F(DACharacterFSMLookupTest, DeathBlockAndShieldBlockFallBackAsTheirFamiliesSay)
{
    Asset->DeadNormalBack = List(TEXT("DeadBack"));
    Asset->BlockKnockBackHeavy = List(TEXT("BlockHeavy"));
    Asset->DirectionalBlockKnockBackHeavy.Add(ESimpleDirection::Left, Entry(TEXT("BlockHeavyLeft")));
    Asset->BlockHeavyKnockBackPushBackVelocity.PushBackDistance = 20.0f;
    Asset->ShieldBlockKnockBackHeavy = List(TEXT("ShieldHeavy"));
    Asset->ShieldKnockDownPushBackVelocity.PushBackDistance = 40.0f;
    UAnimMontage* Found = nullptr;
    PushBackVelocity PushBack;

    // Neither level nor direction points at a list here, so the lookup has to fall through to the
    // only death list that has an entry.
    Enemy->GetDeadAnimMontage(Hit(EKnockbackLevel::None, ESimpleDirection::None), Found, PushBack);
    EXPECT_EQ(NameOf(Found), TEXT("DeadBack"));

    // No knock-down block list is filled, so the heavy list answers, and the heavy push-back of 20
    // comes with it.
    Enemy->GetBlockMontage(Hit(EKnockbackLevel::KnockDown, ESimpleDirection::Forward), Found, PushBack);
    EXPECT_EQ(NameOf(Found), TEXT("BlockHeavy"));
    EXPECT_EQ(PushBack.PushBackDistance, 20.0f);
    // The damage comes from Backward, but BackLeft leads to the Left key. The map entry is taken
    // although the BlockHeavy list could also answer.
    Enemy->GetBlockMontage(
        Hit(EKnockbackLevel::KnockDown, ESimpleDirection::Backward, EHitDirection::BackLeft), Found,
        PushBack);
    EXPECT_EQ(NameOf(Found), TEXT("BlockHeavyLeft")) << "the block map ignores the effective direction";

    // Montage and push-back are chosen separately here: the montage comes from the heavy list, the
    // distance of 40 from the knock-down velocity.
    Enemy->GetShieldBlockMontage(Hit(EKnockbackLevel::KnockDown, ESimpleDirection::Forward), Found, PushBack);
    EXPECT_EQ(NameOf(Found), TEXT("ShieldHeavy"));
    EXPECT_EQ(PushBack.PushBackDistance, 40.0f) << "with the knock-down push-back";
}

TEST_F(DACharacterFSMLookupTest, TheOverrideAssetAnswersFirstAndTheDefaultFillsItsGaps)
{
    // The override gets a stun montage but no hurt list, so one lookup has an answer in both
    // assets and the other only in the default.
    Asset->HurtKnockBackNormalFront = List(TEXT("DefaultHurt"));
    Asset->StunAnimMontage = Montage(TEXT("DefaultStun"));
    Override->StunAnimMontage = Montage(TEXT("OverrideStun"));
    Enemy->bOverrideAnimMontages = true;
    UAnimMontage* Found = nullptr;
    PushBackVelocity PushBack;

    EXPECT_EQ(NameOf(Enemy->GetStunAnimMontage()), TEXT("OverrideStun"));
    Enemy->GetHurtMontage(Hit(EKnockbackLevel::Normal, ESimpleDirection::Forward), Found, PushBack);
    EXPECT_EQ(NameOf(Found), TEXT("DefaultHurt"));

    // The override asset stays assigned; clearing the switch alone must be enough to have it
    // ignored.
    Enemy->bOverrideAnimMontages = false;
    EXPECT_EQ(NameOf(Enemy->GetStunAnimMontage()), TEXT("DefaultStun"));
}

TEST_F(DACharacterFSMLookupTest, TaggedLookupsMatchTheirKeys)
{
    Asset->GetDeflectAnimMontages.Add(TAG_LookupTest_Deflect, Montage(TEXT("Deflect")));
    Asset->ReboundAnimations.Add(TAG_LookupTest_Deflect, Entry(TEXT("Rebound")));
    Asset->DirectionalGetParryAnimMontages.Add(ESimpleDirection::Left, Montage(TEXT("ParryLeft")));
    Asset->GetParryAnimMontages = {Montage(TEXT("Parry"))};

    // Neither tag in the container equals the key Deflect. The deflect lookup still succeeds
    // because Deflect.Child lies below that key, while the rebound lookup refuses the same
    // container and returns a record without a montage.
    FGameplayTagContainer Tags;
    Tags.AddTag(TAG_LookupTest_Other);
    Tags.AddTag(TAG_LookupTest_Deflect_Child);
    EXPECT_EQ(NameOf(Enemy->GetGetDeflectAnimMontage(Tags)), TEXT("Deflect"))
        << "a child tag matches its parent key";
    EXPECT_EQ(Enemy->GetReboundAnimation(Tags).AnimationMontage, nullptr) << "rebound keys match exactly";
    FGameplayTagContainer Exact;
    Exact.AddTag(TAG_LookupTest_Deflect);
    EXPECT_EQ(NameOf(Enemy->GetReboundAnimation(Exact).AnimationMontage), TEXT("Rebound"));
    // Left has its own entry in the directional map. Right has none, so it falls back to the
    // general parry list.
    EXPECT_EQ(NameOf(Enemy->GetGetParryAnimMontage(ESimpleDirection::Left)), TEXT("ParryLeft"));
    EXPECT_EQ(NameOf(Enemy->GetGetParryAnimMontage(ESimpleDirection::Right)), TEXT("Parry"));
}

TEST_F(DACharacterFSMLookupTest, ExternalMontagesFollowTheHandWeapons)
{
    ::ExternalMontages& External = Asset->ExternalMontages.Add(TAG_LookupTest_Other);
    External.DefaultMontages.Montages = {Montage(TEXT("Default0")), Montage(TEXT("Default1"))};
    // The reference points into the array and holds only until the array grows, so the entry is
    // filled in before anything else is added.
    MultipleMontagesHandedWeapon& SwordShield = External.MultipleMontagesHandedWeapon.AddDefaulted_GetRef();
    SwordShield.WeaponTypeLeftHanded = EAIWeaponType::Shield;
    SwordShield.WeaponTypeRightHanded = EAIWeaponType::Sword;
    SwordShield.MultipleMontages.Montages = {Montage(TEXT("SwordShield0"))};

    struct FCase
    {
        EAIWeaponType Left;
        EAIWeaponType Right;
        int32 Index;
        const TCHAR* Expected;
    };
    // The index counts within the one list that the weapons select. Shield and sword select a list
    // of one montage, so index 1 gives nothing and doesn't move on to Default1. Two bare hands
    // match no weapon entry and use the default list, where index 1 is the last valid one and 2 is
    // past the end.
    const FCase Cases[] = {
        {EAIWeaponType::Shield, EAIWeaponType::Sword, 0, TEXT("SwordShield0")},
        {EAIWeaponType::Shield, EAIWeaponType::Sword, 1, TEXT("none")},
        {EAIWeaponType::Hand, EAIWeaponType::Hand, 1, TEXT("Default1")},
        {EAIWeaponType::Hand, EAIWeaponType::Hand, 2, TEXT("none")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Index);
        EXPECT_EQ(NameOf(Asset->GetMontageAtIndex(TAG_LookupTest_Other, Case.Index, Case.Left, Case.Right)),
                  Case.Expected);
    }
    TArray<UAnimMontage*> All;
    // An empty tag is reported as a failure. The known tag with bare hands then returns both
    // default montages.
    EXPECT_FALSE(
        Asset->GetExternalMontageData(FGameplayTag(), EAIWeaponType::Hand, EAIWeaponType::Hand, All));
    EXPECT_TRUE(
        Asset->GetExternalMontageData(TAG_LookupTest_Other, EAIWeaponType::Hand, EAIWeaponType::Hand, All));
    EXPECT_EQ(All.Num(), 2);
}

TEST_F(DACharacterFSMLookupTest, TheEnemysExternalMontagesAskTheOverrideFirstWithItsOwnWeapons)
{
    ::ExternalMontages& Default = Asset->ExternalMontages.Add(TAG_LookupTest_Other);
    Default.DefaultMontages.Montages = {Montage(TEXT("Default0"))};
    // Only the left hand is set, both here and on the enemy below. The right hands keep their
    // defaults, and the lookup still has to match this entry.
    MultipleMontagesHandedWeapon& Shielded = Default.MultipleMontagesHandedWeapon.AddDefaulted_GetRef();
    Shielded.WeaponTypeLeftHanded = EAIWeaponType::Shield;
    Shielded.MultipleMontages.Montages = {Montage(TEXT("Shield0")), Montage(TEXT("Shield1"))};
    Override->ExternalMontages.Add(TAG_LookupTest_Deflect).DefaultMontages.Montages = {
        Montage(TEXT("Override0"))};
    Enemy->bOverrideAnimMontages = true;
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Shield;

    struct FCase
    {
        FGameplayTag Tag;
        int32 Index;
        const TCHAR* Expected;
    };
    // With the shield, Other selects Shield0 and Shield1, so index 1 is valid while 2 and -1 fall
    // outside the list. Deflect is found in the override, which has no weapon entries, so its
    // default list answers. Failing lookups must not fall back to Default0.
    const FCase Cases[] = {
        {TAG_LookupTest_Other, 1, TEXT("Shield1")}, // the override has no such tag: the default asset
        {TAG_LookupTest_Other, 2, TEXT("none")},        {TAG_LookupTest_Other, -1, TEXT("none")},
        {TAG_LookupTest_Deflect, 0, TEXT("Override0")}, {FGameplayTag(), 0, TEXT("none")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Index);
        // Starts with a montage that is no valid answer, so a lookup that fails without clearing
        // its output is caught: Found would still be set while the return value is false.
        UAnimMontage* Found = Montage(TEXT("Stale"));
        const bool bFound = Enemy->GetExternalMontageAtIndex(Case.Tag, Found, Case.Index);
        EXPECT_EQ(bFound, Found != nullptr);
        EXPECT_EQ(NameOf(Found), Case.Expected);
    }
    UAnimMontage* Random = nullptr;
    ASSERT_TRUE(Enemy->GetRandomExternalMontage(TAG_LookupTest_Other, Random));
    // Two montages qualify and the pick is random, so either one passes. The pointer comparison
    // works because Montage() returns the object it made earlier for that name.
    EXPECT_TRUE(Random == Montage(TEXT("Shield0")) || Random == Montage(TEXT("Shield1")));
    Random = Montage(TEXT("Stale"));
    // The override has an entry for the parent tag Deflect, but external montages don't accept a
    // child tag for it. The stale pointer must be cleared as well.
    EXPECT_FALSE(Enemy->GetRandomExternalMontage(TAG_LookupTest_Deflect_Child, Random));
    EXPECT_EQ(Random, nullptr);
}

TEST_F(DACharacterFSMLookupTest, TheSimpleHurtAssetUsesFourDirectionsBelowHeavyAndFrontOrBackAbove)
{
    // This asset is asked directly, without the enemy, and returns the montage itself with no
    // push-back.
    UConfigAIAnimMontageHurt* Hurt = NewObject<UConfigAIAnimMontageHurt>();
    Hurt->KnockBackNormalLeft = {Montage(TEXT("NormalLeft"))};
    Hurt->KnockBackHeavyFront = {Montage(TEXT("HeavyFront"))};
    Hurt->KnockBackHeavyBack = {Montage(TEXT("HeavyBack"))};
    EXPECT_EQ(NameOf(Hurt->GetAnimMontage(EKnockbackLevel::Normal, ESimpleDirection::Left)),
              TEXT("NormalLeft"));
    // Above is not one of the four directions, so it gives nothing and doesn't fall back to
    // another list.
    EXPECT_EQ(NameOf(Hurt->GetAnimMontage(EKnockbackLevel::Normal, ESimpleDirection::Above)), TEXT("none"));
    // At the heavy level a hit from the left counts as one from the front; Backward is what
    // selects the back list.
    EXPECT_EQ(NameOf(Hurt->GetAnimMontage(EKnockbackLevel::Heavy, ESimpleDirection::Left)),
              TEXT("HeavyFront"));
    EXPECT_EQ(NameOf(Hurt->GetAnimMontage(EKnockbackLevel::Heavy, ESimpleDirection::Backward)),
              TEXT("HeavyBack"));
    // The filled heavy lists don't stand in for a knock-down, unlike in the block lookups of the
    // enemy.
    EXPECT_EQ(NameOf(Hurt->GetAnimMontage(EKnockbackLevel::KnockDown, ESimpleDirection::Forward)),
              TEXT("none"));
}

TEST_F(DACharacterFSMLookupTest, ARandomSpecialMontageTakesOnlyValidEntriesOfTheTag)
{
    // Three candidates with a single match: Other carries a different tag and Untagged carries
    // none. The match is placed last, so simply taking the first entry would fail the test.
    TaggedAnimMontageWithPushBackVelocity Other;
    Other.Tag = TAG_LookupTest_Other;
    Other.AnimationMontage = Montage(TEXT("Other"));
    TaggedAnimMontageWithPushBackVelocity Untagged;
    Untagged.AnimationMontage = Montage(TEXT("Untagged"));
    TaggedAnimMontageWithPushBackVelocity Special;
    Special.Tag = TAG_LookupTest_Deflect;
    Special.AnimationMontage = Montage(TEXT("Special"));
    // With this flag set, the entry's own distance of 30 is what the caller receives.
    Special.bIsOverridePushBackDistance = true;
    Special.PushBackVelocity.PushBackDistance = 30.0f;
    Asset->SpecialMontages = {Other, Untagged, Special};

    UAnimMontage* Found = nullptr;
    PushBackVelocity PushBack;
    EXPECT_TRUE(Asset->GetRandomSpecialMontage(TAG_LookupTest_Deflect, DamageProperty(), Found, PushBack));
    EXPECT_EQ(NameOf(Found), TEXT("Special"));
    EXPECT_EQ(PushBack.PushBackDistance, 30.0f);
    // The entry tagged with the parent doesn't answer for the child tag. Found still holds the
    // earlier montage at this point, so the return value is the thing to check.
    EXPECT_FALSE(
        Asset->GetRandomSpecialMontage(TAG_LookupTest_Deflect_Child, DamageProperty(), Found, PushBack));
}

// The in-air guard break and the fear reposition: the override asset's answer when it has a
// montage, else the default asset's; an enemy without assets gets an empty record.
TEST_F(DACharacterFSMLookupTest, InAirGuardBreakAndFearRepositionAskTheOverrideFirst)
{
    // Leaves InAirEnd null. The start montage is what makes the record count as an answer, and the
    // distance shows which asset the record came from.
    const auto InAir = [this](const TCHAR* Start, float Distance)
    {
        InAirMontageInfo Info;
        Info.InAirStart = Montage(Start);
        Info.InAirPushBackVelocity.PushBackDistance = Distance;
        return Info;
    };
    const auto Reposition = [this](const TCHAR* Name, float Distance)
    {
        FearRepositionAnimMontage Entry;
        Entry.FearReposition = Montage(Name);
        Entry.ActiveDistance = Distance;
        return Entry;
    };
    Asset->GuardBreakInAirMontageInfo = InAir(TEXT("DefaultInAir"), 10.0f);
    Asset->FearRepositionAnimMontages = {Reposition(TEXT("DefaultReposition"), 200.0f)};
    Enemy->bOverrideAnimMontages = true;

    // An override without these families (an in-air end alone is no answer) leaves the default's.
    Override->GuardBreakInAirMontageInfo.InAirEnd = Montage(TEXT("OverrideEndOnly"));
    EXPECT_EQ(NameOf(Enemy->GetGuardBreakInAirMontageInfo().InAirStart), TEXT("DefaultInAir"));
    EXPECT_EQ(Enemy->GetGuardBreakInAirMontageInfo().InAirPushBackVelocity.PushBackDistance, 10.0f);
    EXPECT_EQ(NameOf(Enemy->GetRandomFearRepositionAnimMontage().FearReposition), TEXT("DefaultReposition"));
    EXPECT_EQ(Enemy->GetRandomFearRepositionAnimMontage().ActiveDistance, 200.0f);

    // Assigning a whole new record also drops the end montage set above, so the override now has a
    // start and no end.
    Override->GuardBreakInAirMontageInfo = InAir(TEXT("OverrideInAir"), 30.0f);
    Override->FearRepositionAnimMontages = {Reposition(TEXT("OverrideReposition"), 50.0f)};
    EXPECT_EQ(NameOf(Enemy->GetGuardBreakInAirMontageInfo().InAirStart), TEXT("OverrideInAir"));
    // The push-back changes together with the start montage: the record is taken from one asset
    // and not mixed from both.
    EXPECT_EQ(Enemy->GetGuardBreakInAirMontageInfo().InAirPushBackVelocity.PushBackDistance, 30.0f);
    EXPECT_EQ(NameOf(Enemy->GetRandomFearRepositionAnimMontage().FearReposition), TEXT("OverrideReposition"));
    EXPECT_EQ(Enemy->GetRandomFearRepositionAnimMontage().ActiveDistance, 50.0f);

    Enemy->bOverrideAnimMontages = false;
    EXPECT_EQ(NameOf(Enemy->GetGuardBreakInAirMontageInfo().InAirStart), TEXT("DefaultInAir"));
    EXPECT_EQ(NameOf(Enemy->GetRandomFearRepositionAnimMontage().FearReposition), TEXT("DefaultReposition"));

    // Both assets are removed while the switch stays on, so the lookups have to get past a null
    // override and then a null default before they return an empty record.
    Enemy->ConfigAIAnimMontages = nullptr;
    Enemy->OverrideConfigAIAnimMontages = nullptr;
    Enemy->bOverrideAnimMontages = true;
    const InAirMontageInfo NoInAir = Enemy->GetGuardBreakInAirMontageInfo();
    EXPECT_EQ(NoInAir.InAirStart, nullptr);
    EXPECT_EQ(NoInAir.InAirEnd, nullptr);
    EXPECT_EQ(NoInAir.InAirPushBackVelocity.PushBackDistance, 0.0f);
    EXPECT_EQ(Enemy->GetRandomFearRepositionAnimMontage().FearReposition, nullptr);
}

// NamedMontages is registered by hand (its member bears its name): it must still register under
// its own name, and its member's property must address the member.
TEST(NamedMontagesReflection, RegistersUnderItsNameWithItsMember)
{
    UScriptStruct* Struct = NamedMontages::StaticStruct();
    ASSERT_NE(Struct, nullptr);
    EXPECT_EQ(Struct->GetName(), TEXT("NamedMontages"));
    // A real record is needed because the property is checked by address and not just by name.
    NamedMontages Record;
    FProperty* Member = Struct->FindPropertyByName(TEXT("NamedMontages"));
    ASSERT_NE(Member, nullptr);
    // The property adds its stored offset to the start of the record. The result equals the
    // member's true address only if the offset registered by hand is right.
    EXPECT_EQ(Member->ContainerPtrToValuePtr<TArray<AnimMontageName>>(&Record), &Record.NamedMontages);
}
