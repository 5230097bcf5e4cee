// The enemy's montage notifies: the windows any character keeps, the turn, the guard refill, the
// weapon pick-up and the throws that dress their bullets as the weapon.
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Bullet/ThrowWeaponBulletActor.h"
#include "Feature/Character/NotifyIgnoreFalling.h"
#include "Feature/Character/NotifyIgnoreFullyCancel.h"
#include "Feature/CombatNotify/NotifyStateOpenForAttacked.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Notify/NotifyAIInstanceResetGuard.h"
#include "Feature/Enemy/Notify/NotifyAIParryWindow.h"
#include "Feature/Enemy/Notify/NotifyAIPickWeapon.h"
#include "Feature/Enemy/Notify/NotifyAIRotate.h"
#include "Feature/Enemy/Notify/NotifyAIThrowAttack.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Notify/NotifyPlayerThrowWeapon.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "Materials/Material.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_NotifyTest_Weapon, "Weapon.NotifyTest");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_NotifyTest_Weapon_Spear, "Weapon.NotifyTest.Spear");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_NotifyTest_Other, "Weapon.NotifyTestOther");

class EnemyActionNotifyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
        ASSERT_NE(Enemy, nullptr);
        Enemy->PickableWeaponTags.AddTag(TAG_NotifyTest_Weapon);
    }
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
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
        if (Weapon)
        {
            Weapon->CapsuleComponent->SetCapsuleSize(2.0f, 2.0f);
            Weapon->CapsuleComponent->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
            Weapon->WeaponTag = Tag;
            Weapon->WeaponType = Type;
        }
        return Weapon;
    }

    int32 CountBullets() const
    {
        int32 Count = 0;
        for (TActorIterator<AThrowWeaponBulletActor> It(Game.World()); It; ++It)
        {
            ++Count;
        }
        return Count;
    }
    AThrowWeaponBulletActor* AnyBullet() const
    {
        TActorIterator<AThrowWeaponBulletActor> It(Game.World());
        return It ? *It : nullptr;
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
    UAnimNotifyState* Windows[] = {Make<UNotifyAIParryWindow>(), Make<UNotifyIgnoreFalling>(),
                                   Make<UNotifyIgnoreFullyCancel>(), Make<UNotifyStateOpenForAttacked>()};
    for (UAnimNotifyState* Window : Windows)
    {
        SCOPED_TRACE(*Window->GetClass()->GetName());
        // One notify object of one montage, played by two enemies and a plain character.
        Window->NotifyBegin(Enemy->GetMesh(), nullptr, 1.0f, Event);
        Window->NotifyBegin(Second->GetMesh(), nullptr, 1.0f, Event);
        Window->NotifyBegin(Plain->GetMesh(), nullptr, 1.0f, Event);
        EXPECT_TRUE(Plain->HasActiveNotifyState(Window->GetClass())) << "any character keeps the window";
        Window->NotifyEnd(Enemy->GetMesh(), nullptr, Event);
        EXPECT_FALSE(Enemy->HasActiveNotifyState(Window->GetClass()));
        EXPECT_TRUE(Second->HasActiveNotifyState(Window->GetClass())) << "the other enemy's window runs on";
        Window->NotifyEnd(Second->GetMesh(), nullptr, Event);
        Window->NotifyEnd(Plain->GetMesh(), nullptr, Event);
        EXPECT_FALSE(Second->HasActiveNotifyState(Window->GetClass()));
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
    for (int32 Frame = 0; Frame < 4; ++Frame)
    {
        Rotate->NotifyTick(Enemy->GetMesh(), nullptr, 0.25f, Event);
    }
    EXPECT_NEAR(Enemy->GetActorRotation().Yaw, 100.0, 1.0e-3) << "90 degrees over 1 s, to the right";
    Rotate->RotateSpeed = 0.0f;
    Rotate->NotifyTick(Enemy->GetMesh(), nullptr, 0.25f, Event);
    EXPECT_NEAR(Enemy->GetActorRotation().Yaw, 100.0, 1.0e-3) << "the default turns nothing";

    auto* Reset = Make<UNotifyAIInstanceResetGuard>();
    Enemy->GuardPoint.SetValue(10.0f);
    Reset->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), Enemy->GetMaxGuardPoint());
}

TEST_F(EnemyActionNotifyTest, PickWeaponTakesTheStrictlyNearestWeaponItMayPick)
{
    APickableWeapon* Far = WeaponAt(130.0, TAG_NotifyTest_Weapon_Spear);
    APickableWeapon* Near = WeaponAt(120.0, TAG_NotifyTest_Weapon_Spear, EAIWeaponType::Hammer);
    APickableWeapon* Foreign = WeaponAt(10.0, TAG_NotifyTest_Other);
    ASSERT_TRUE(Far && Near && Foreign);
    auto* Pick = Make<UNotifyAIPickWeapon>();
    Pick->PickRadius = 150.0f;
    Pick->TraceQueries = {ECC_WorldDynamic};
    EXPECT_EQ(Pick->FindNearestPickableWeapon(*Enemy), Near) << "the unlisted kind is never picked";

    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Shield;
    Pick->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_FALSE(Near->IsPicked()) << "a busy left hand picks nothing";
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Hand;
    Pick->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_TRUE(Near->IsPicked());
    EXPECT_EQ(Enemy->WeaponTypeLeftHanded, EAIWeaponType::Hammer);
    EXPECT_EQ(Enemy->PickedWeapon.Get(), Near);
    Pick->PickRadius = 5.0f;
    EXPECT_EQ(Pick->FindNearestPickableWeapon(*Enemy), nullptr) << "nothing in reach";
}

TEST_F(EnemyActionNotifyTest, AThrowEmptiesTheLeftHandAndDressesItsBulletsAsTheWeapon)
{
    auto* Throw = Make<UNotifyAIThrowAttack>();
    Throw->BulletActorClasses = {AThrowWeaponBulletActor::StaticClass()};
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Shield;
    Throw->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_EQ(CountBullets(), 0) << "a shield is not thrown";
    EXPECT_EQ(Enemy->WeaponTypeLeftHanded, EAIWeaponType::Shield);

    APickableWeapon* Spear = WeaponAt(50.0, TAG_NotifyTest_Weapon_Spear);
    ASSERT_NE(Spear, nullptr);
    auto* Mesh = Make<UStaticMesh>();
    auto* Material = Make<UMaterial>();
    Spear->StaticMeshComponent->SetStaticMesh(Mesh);
    Spear->StaticMeshComponent->SetMaterial(0, Material);
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Hand;
    bool bPicked = false;
    Enemy->PickWeapon(EAIWeaponHanded::LeftHanded, Spear, bPicked);
    ASSERT_TRUE(bPicked);
    Enemy->WeaponTypeRightHanded = EAIWeaponType::Sword;
    Throw->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_EQ(Enemy->WeaponTypeLeftHanded, EAIWeaponType::Hand);
    EXPECT_EQ(Enemy->WeaponTypeRightHanded, EAIWeaponType::Sword);
    ASSERT_EQ(CountBullets(), 1);
    AThrowWeaponBulletActor* Bullet = AnyBullet();
    EXPECT_EQ(Bullet->StaticMeshComponent->GetStaticMesh(), Mesh);
    EXPECT_EQ(Bullet->StaticMeshComponent->GetMaterial(0), Material);
    EXPECT_EQ(Bullet->StaticMeshComponent->GetAttachParent(), Bullet->RootBullet)
        << "the weapon rides the bullet";
    EXPECT_EQ(Bullet->GetOwner(), Enemy);
    EXPECT_FALSE(IsValid(Spear)) << "the thrown weapon is gone";
    EXPECT_FALSE(Enemy->PickedWeapon.IsValid());

    // A bullet of a thrower without a remembered weapon keeps its own look.
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Bomb;
    Throw->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_EQ(CountBullets(), 2);
}

TEST_F(EnemyActionNotifyTest, ThePlayerThrowsTheFirstHoveredWeapon)
{
    ACharacterPlayerBase* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_TRUE(Player && Player->InteractorComp);
    auto* Throw = Make<UNotifyPlayerThrowWeapon>();
    Throw->BulletActorClasses = {AThrowWeaponBulletActor::StaticClass()};
    Throw->Notify(Player->GetMesh(), nullptr, Event);
    EXPECT_EQ(CountBullets(), 0) << "nothing hovered, nothing thrown";

    AActor* Door = Game.World()->SpawnActor<AActor>();
    APickableWeapon* Spear = WeaponAt(50.0, TAG_NotifyTest_Weapon_Spear);
    ASSERT_TRUE(Door && Spear);
    auto* Mesh = Make<UStaticMesh>();
    Spear->StaticMeshComponent->SetStaticMesh(Mesh);
    for (AActor* Hovered : {static_cast<AActor*>(Door), static_cast<AActor*>(Spear)})
    {
        OverlappedActor Entry;
        Entry.Actor = Hovered;
        Entry.bHover = true;
        Player->InteractorComp->OverlappedActors.Add(Entry);
    }
    Throw->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_EQ(CountBullets(), 0) << "an enemy is no player";
    Throw->BulletActorClasses = {nullptr};
    Throw->Notify(Player->GetMesh(), nullptr, Event);
    EXPECT_EQ(CountBullets(), 0);
    EXPECT_TRUE(IsValid(Spear)) << "no bullet came out: the weapon stays";
    Throw->BulletActorClasses = {AThrowWeaponBulletActor::StaticClass()};
    Throw->Notify(Player->GetMesh(), nullptr, Event);
    ASSERT_EQ(CountBullets(), 1);
    EXPECT_EQ(AnyBullet()->StaticMeshComponent->GetStaticMesh(), Mesh);
    EXPECT_FALSE(IsValid(Spear));
}
