// The enemy's montage notifies: the windows any character keeps, the turn, the guard refill, the
// weapon pick-up.
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "Feature/Character/NotifyIgnoreFalling.h"
#include "Feature/Character/NotifyIgnoreFullyCancel.h"
#include "Feature/CombatNotify/NotifyStateOpenForAttacked.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Notify/NotifyAIInstanceResetGuard.h"
#include "Feature/Enemy/Notify/NotifyAIParryWindow.h"
#include "Feature/Enemy/Notify/NotifyAIPickWeapon.h"
#include "Feature/Enemy/Notify/NotifyAIRotate.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The second tag is a child of the first by the dots in its name. The third only begins with the
// same letters and is a sibling, so a plain text-prefix match would take it while a tag-hierarchy
// match does not.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_NotifyTest_Weapon, "Weapon.NotifyTest");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_NotifyTest_Weapon_Spear, "Weapon.NotifyTest.Spear");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_NotifyTest_Other, "Weapon.NotifyTestOther");

// Spawns one enemy at the origin, facing along X, for each test. Notify objects are created by
// Make and called directly with the enemy's mesh and a null animation, so no montage has to play.
// TearDown runs before the Game member is destroyed, so the world still exists while the objects
// are released.
class EnemyActionNotifyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
        ASSERT_NE(Enemy, nullptr);
        // Only the parent tag is listed. The weapons below carry the child tag, so finding them
        // also proves that a listed tag covers its children.
        Enemy->PickableWeaponTags.AddTag(TAG_NotifyTest_Weapon);
    }
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // Creates an object of no particular owner and records it, so that TearDown marks it as
    // garbage even when an assertion ends the test early.
    template <class T> T* Make()
    {
        T* Object = NewObject<T>();
        Garbage.Add(Object);
        return Object;
    }

    // A small overlapping weapon lying at X on the enemy's forward axis.
    APickableWeapon* WeaponAt(double X, FGameplayTag Tag, EAIWeaponType Type = EAIWeaponType::Spear)
    {
        auto* Weapon = Game.World()->SpawnActor<APickableWeapon>(FVector(X, 0.0, 0.0), FRotator::ZeroRotator);
        // A failed spawn is returned as null instead of being set up, and the caller's ASSERT_TRUE
        // reports it.
        if (Weapon)
        {
            // At a radius of 2 the capsule barely changes the distance: a weapon at 120 begins at
            // 118, so the order by X is also the order by distance.
            Weapon->CapsuleComponent->SetCapsuleSize(2.0f, 2.0f);
            // This profile makes the capsule a WorldDynamic object, the type the pick test lists
            // in TraceQueries. With another object type the search would not see the weapon.
            Weapon->CapsuleComponent->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
            Weapon->WeaponTag = Tag;
            Weapon->WeaponType = Type;
        }
        return Weapon;
    }

    FEngineTestFixture Game;
    ACharacterAIBase* Enemy = nullptr;
    TArray<UObject*> Garbage;
    const FAnimNotifyEventReference Event;
};
} // namespace

TEST_F(EnemyActionNotifyTest, WindowsStayOnTheirOwnCharacterFromBeginToEnd)
{
    ACharacterAIBase* Second = Game.World()->SpawnActor<ACharacterAIBase>();
    ACharacterBase* Plain = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_TRUE(Second && Plain);
    // The order matters to the name checks at the end, which read index 0 and index 3.
    UAnimNotifyState* Windows[] = {Make<UNotifyAIParryWindow>(), Make<UNotifyIgnoreFalling>(),
                                   Make<UNotifyIgnoreFullyCancel>(), Make<UNotifyStateOpenForAttacked>()};
    for (UAnimNotifyState* Window : Windows)
    {
        SCOPED_TRACE(*Window->GetClass()->GetName());
        // One notify object of one montage, played by two enemies and a plain character.
        Window->NotifyBegin(Enemy->GetMesh(), nullptr, 1.0f, Event);
        // The same object begins again before its first end. Had the window kept its owner in
        // itself, this call would overwrite the first enemy, and the end for that enemy would
        // close the wrong window.
        Window->NotifyBegin(Second->GetMesh(), nullptr, 1.0f, Event);
        Window->NotifyBegin(Plain->GetMesh(), nullptr, 1.0f, Event);
        EXPECT_TRUE(Plain->HasActiveNotifyState(Window->GetClass())) << "any character keeps the window";
        Window->NotifyEnd(Enemy->GetMesh(), nullptr, Event);
        EXPECT_FALSE(Enemy->HasActiveNotifyState(Window->GetClass()));
        EXPECT_TRUE(Second->HasActiveNotifyState(Window->GetClass())) << "the other enemy's window runs on";
        Window->NotifyEnd(Second->GetMesh(), nullptr, Event);
        Window->NotifyEnd(Plain->GetMesh(), nullptr, Event);
        EXPECT_FALSE(Second->HasActiveNotifyState(Window->GetClass()));
        // A null mesh has to be accepted by both calls. There is no expectation here; the test
        // passes by not crashing.
        Window->NotifyBegin(nullptr, nullptr, 1.0f, Event);
        Window->NotifyEnd(nullptr, nullptr, Event);
    }
    EXPECT_EQ(Windows[0]->GetNotifyName(), TEXT("AI Parry Window"));
    EXPECT_EQ(Windows[3]->GetNotifyName(), TEXT("Open for Attacked"));
}

TEST_F(EnemyActionNotifyTest, RotateTurnsAtItsRateAndResetGuardRefillsTheGuard)
{
    auto* Rotate = Make<UNotifyAIRotate>();
    Rotate->RotateSpeed = 90.0f;
    Enemy->SetActorRotation(FRotator(0.0, 10.0, 0.0));
    // Four ticks of 0.25 s at 90 degrees per second turn 4 x 22.5 = 90 degrees, from yaw 10 to
    // 100. Starting at 10 instead of 0 shows that the turn is added to the present yaw.
    for (int32 Frame = 0; Frame < 4; ++Frame)
    {
        Rotate->NotifyTick(Enemy->GetMesh(), nullptr, 0.25f, Event);
    }
    EXPECT_NEAR(Enemy->GetActorRotation().Yaw, 100.0, 1.0e-3) << "90 degrees over 1 s, to the right";
    Rotate->RotateSpeed = 0.0f;
    Rotate->NotifyTick(Enemy->GetMesh(), nullptr, 0.25f, Event);
    EXPECT_NEAR(Enemy->GetActorRotation().Yaw, 100.0, 1.0e-3) << "the default turns nothing";

    auto* Reset = Make<UNotifyAIInstanceResetGuard>();
    // The guard is lowered first, so that reaching the maximum can only come from the notify.
    Enemy->GuardPoint.SetValue(10.0f);
    Reset->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), Enemy->GetMaxGuardPoint());
}

TEST_F(EnemyActionNotifyTest, PickWeaponTakesTheStrictlyNearestWeaponItMayPick)
{
    // The farther weapon is spawned before the nearer one, so taking the first hit would give the
    // wrong answer. The foreign weapon at 10 is the closest of all and would win if tags were
    // ignored.
    APickableWeapon* Far = WeaponAt(130.0, TAG_NotifyTest_Weapon_Spear);
    APickableWeapon* Near = WeaponAt(120.0, TAG_NotifyTest_Weapon_Spear, EAIWeaponType::Hammer);
    APickableWeapon* Foreign = WeaponAt(10.0, TAG_NotifyTest_Other);
    ASSERT_TRUE(Far && Near && Foreign);
    auto* Pick = Make<UNotifyAIPickWeapon>();
    // A reach of 150 covers all three weapons, which leaves tag and distance alone to decide.
    Pick->PickRadius = 150.0f;
    Pick->TraceQueries = {ECC_WorldDynamic};
    EXPECT_EQ(Pick->FindNearestPickableWeapon(*Enemy), Near) << "the unlisted kind is never picked";

    // Anything but Hand in the left hand counts as busy. The same notify is then repeated with the
    // hand free, so the hand is the only difference between the two results.
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Shield;
    Pick->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_FALSE(Near->IsPicked()) << "a busy left hand picks nothing";
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Hand;
    Pick->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_TRUE(Near->IsPicked());
    // Near is a Hammer while the helper's default is Spear, so this value must come from the
    // weapon that was picked.
    EXPECT_EQ(Enemy->WeaponTypeLeftHanded, EAIWeaponType::Hammer);
    EXPECT_EQ(Enemy->PickedWeapon.Get(), Near);
    // Even the foreign weapon, whose capsule begins at 10 - 2 = 8, lies beyond a reach of 5.
    Pick->PickRadius = 5.0f;
    EXPECT_EQ(Pick->FindNearestPickableWeapon(*Enemy), nullptr) << "nothing in reach";
}

