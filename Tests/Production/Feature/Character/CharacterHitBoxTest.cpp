/*
 * Spawns one character with four hit box settings already filled in, then checks the capsules,
 * tags, soft-lock actors and collision profiles that come out of them. The fixture defers
 * construction so the mesh and the settings are in place before the character builds its capsules,
 * and the tests then find each capsule again by its tag. Later tests change state on that same
 * character (hit points, profiles, navigation hole, channel bypass) and use ResetCharacter to see
 * it undone. Collision is checked twice, once by profile name and once by the responses the
 * project's configuration gives those names.
 */
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Character/AdditionalSoftLockActor.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/Component/CharacterCollisionBypassComponent.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Adds no behaviour to the base class. It gives the tests a reflected class of their own to pass
// to SpawnActor and to cast the result back to.
class AHitBoxTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AHitBoxTestCharacter, ACharacterBase)
};

const FName HeadSocket(TEXT("HitBoxSocket_Head"));
const FName HandSocket(TEXT("HitBoxSocket_Hand"));

// A character whose mesh has a head socket 150 above and a hand socket 40 ahead of its root bone, and
// the hit boxes: Head (tag HitBox, default type), Hand (tag SFX.HitImpact, blocking and hit, soft-lock),
// and two settings that make none (no socket, no tag).
class CharacterHitBoxTest : public ::testing::Test
{
protected:
    // The order matters here: sockets, settings, debug flag and mesh must all be set before
    // FinishSpawning. The tests find the capsules and the soft-lock actor already made when SetUp
    // returns, so a setting changed afterwards has no effect until CreateAdditionalHitBoxes runs
    // again.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Mesh = NewObject<USkeletalMesh>();
        Mesh->AddBone(FName(TEXT("HitBoxTestRoot")), FTransform::Identity);
        Mesh->AddSocket(HeadSocket, FName(TEXT("HitBoxTestRoot")), FTransform(FVector(0.0, 0.0, 150.0)));
        Mesh->AddSocket(HandSocket, FName(TEXT("HitBoxTestRoot")), FTransform(FVector(40.0, 0.0, 0.0)));

        // Head leaves bOverrideHitBoxCollisionProfile and bCanSoftLock untouched. It therefore
        // stands for a hit box that follows the character's default collision type and gets no
        // soft-lock actor.
        AdditionalHitBoxSetting Head;
        Head.HitBoxTag = TAG_HitBox;
        Head.AttachSocketName = HeadSocket;
        Head.CapsuleRadius = 10.0f;
        Head.CapsuleHalfHeight = 20.0f;
        // Has a tag but no socket, while NoTag below has a socket but no tag. Both turn
        // bCanSoftLock on, so a missing soft-lock actor can be put down to the missing socket or
        // tag and not to the flag.
        AdditionalHitBoxSetting NoSocket;
        NoSocket.HitBoxTag = TAG_StatusEffect;
        NoSocket.bCanSoftLock = true;
        AdditionalHitBoxSetting Hand;
        Hand.HitBoxTag = TAG_SFX_HitImpact;
        Hand.AttachSocketName = HandSocket;
        Hand.CapsuleRadius = 5.0f;
        Hand.CapsuleHalfHeight = 8.0f;
        Hand.bOverrideHitBoxCollisionProfile = true;
        Hand.HitBoxCollisionType = EHitBoxCollisionType::HasCollisionHasHitBox;
        Hand.bCanSoftLock = true;
        AdditionalHitBoxSetting NoTag;
        NoTag.AttachSocketName = HeadSocket;
        NoTag.bCanSoftLock = true;

        FActorSpawnParameters Parameters;
        // With deferred construction SpawnActor returns an actor that is not yet finished, which
        // leaves room to set its mesh and settings. FinishSpawning then completes it and supplies
        // the transform.
        Parameters.bDeferConstruction = true;
        Character = Cast<AHitBoxTestCharacter>(
            Game.World()->SpawnActor(AHitBoxTestCharacter::StaticClass(), nullptr, nullptr, Parameters));
        ASSERT_NE(Character, nullptr);
        Character->GetMesh()->SetSkeletalMesh(Mesh);
        // NoSocket sits between the two usable entries on purpose. Head is at index 0 and Hand at
        // index 2, yet the capsules are expected to be named HitBox0 and HitBox1, so the number
        // counts the capsules made and not the settings read.
        Character->AdditionalHitBoxSettings = {Head, NoSocket, Hand, NoTag};
        Character->bShowDebugAdditionalSoftLockActors = true;
        Character->FinishSpawning(FTransform(FVector(0.0, 0.0, 100.0)));
    }
    void TearDown() override { Mesh->MarkAsGarbage(); }

    // Gives null when no hit box carries the tag. A rebuild replaces the capsules, so call this
    // again after CreateAdditionalHitBoxes instead of keeping an earlier pointer.
    UCapsuleComponent* Box(const FGameplayTag& Tag) const
    {
        const AdditionalHitBoxData* Data = Character->AdditionalHitBoxes.Find(Tag);
        return Data ? Data->Capsule : nullptr;
    }
    // Dereferences the result of Box directly, so use it just for tags that are known to have a
    // capsule.
    FName Profile(const FGameplayTag& Tag) const { return Box(Tag)->GetCollisionProfileName(); }

    // GoogleTest runs TearDown before it destroys the fixture's members, so the world held here
    // still exists while the mesh is being marked as garbage.
    FEngineTestFixture Game;
    USkeletalMesh* Mesh = nullptr;
    AHitBoxTestCharacter* Character = nullptr;
};

FGameplayTagContainer Tags(std::initializer_list<FGameplayTag> List)
{
    FGameplayTagContainer Result;
    for (const FGameplayTag& Tag : List)
    {
        Result.AddTag(Tag);
    }
    return Result;
}
} // namespace

IMPLEMENT_CLASS(AHitBoxTestCharacter, "/Script/ProductionTests") {}

TEST_F(CharacterHitBoxTest, SettingsWithTagAndSocketBecomeNamedCapsulesOnTheirSockets)
{
    // Four settings go in and two hit boxes come out. This is an ASSERT because the lookups below
    // would otherwise work on null capsules.
    ASSERT_EQ(Character->AdditionalHitBoxes.Num(), 2);
    UCapsuleComponent* Head = Box(TAG_HitBox);
    UCapsuleComponent* Hand = Box(TAG_SFX_HitImpact);
    ASSERT_TRUE(Head && Hand);
    EXPECT_EQ(Head->GetFName(), FName(TEXT("HitBox0")));
    EXPECT_EQ(Hand->GetFName(), FName(TEXT("HitBox1")));
    EXPECT_FLOAT_EQ(Head->GetUnscaledCapsuleRadius(), 10.0f);
    EXPECT_FLOAT_EQ(Head->GetUnscaledCapsuleHalfHeight(), 20.0f);
    EXPECT_EQ(Head->GetAttachParent(), Character->GetMesh());
    EXPECT_EQ(Head->GetAttachSocketName(), HeadSocket);
    // Compared with the mesh's own socket location and not with fixed numbers, so a relative
    // offset between the mesh and the actor does not matter to the test.
    EXPECT_TRUE(
        Head->GetComponentLocation().Equals(Character->GetMesh()->GetSocketLocation(HeadSocket), 0.01));
    EXPECT_TRUE(Head->GetGenerateOverlapEvents());
    EXPECT_EQ(Profile(TAG_HitBox), FName(TEXT("IgnoreAllCollision"))) << "the character's default type";
    EXPECT_EQ(Profile(TAG_SFX_HitImpact), FName(TEXT("CharacterCollision"))) << "the setting's own type";

    // The reverse lookup, from component to tag. The main capsule has a tag of its own although no
    // setting names it, and a component that is not a hit box gives the empty tag, as does null.
    EXPECT_EQ(Character->GetHitBoxTag(Character->GetCapsuleComponent()), TAG_HitBox_Main);
    EXPECT_EQ(Character->GetHitBoxTag(Head), TAG_HitBox);
    EXPECT_EQ(Character->GetHitBoxTag(Character->GetMesh()), FGameplayTag());
    EXPECT_EQ(Character->GetHitBoxTag(nullptr), FGameplayTag());
}

TEST_F(CharacterHitBoxTest, BeginPlaySpawnsSoftLockActorsOnlyForSoftLockHitBoxes)
{
    TArray<AAdditionalSoftLockActor*> SoftLocks;
    // Walks the whole world and not a list kept by the character, so a stray actor spawned for one
    // of the unusable settings would be counted too. Of the two usable settings just Hand asks for
    // soft lock, hence one.
    for (TActorIterator<AAdditionalSoftLockActor> It(Game.World()); It; ++It)
    {
        SoftLocks.Add(*It);
    }
    ASSERT_EQ(SoftLocks.Num(), 1) << "settings without a socket or a tag get none";
    AAdditionalSoftLockActor* SoftLock = SoftLocks[0];
    EXPECT_EQ(SoftLock->GetOwnerCharacter(), Character);
    EXPECT_TRUE(SoftLock->IsActive());
    EXPECT_TRUE(SoftLock->CanSoftLock());
    EXPECT_TRUE(SoftLock->IsShowDebug());
    EXPECT_EQ(SoftLock->GetAttachParentSocketName(), HandSocket);
    EXPECT_TRUE(
        SoftLock->GetActorLocation().Equals(Character->GetMesh()->GetSocketLocation(HandSocket), 0.01));
}

TEST_F(CharacterHitBoxTest, HitBoxTypesTakeTheirProfilesAndDeadBodiesTakeDeadBody)
{
    struct FCase
    {
        EHitBoxCollisionType Type;
        const TCHAR* Expected;
    };
    // The order of the rows matters. Max and 7 are outside the four real types and must leave the
    // profile alone, so they expect CharacterCollision because the row before them set it. Moved
    // to the top they would find IgnoreAllCollision instead.
    const FCase Cases[] = {
        {EHitBoxCollisionType::NoCollisionNoHitBox, TEXT("IgnoreAllCollision")},
        {EHitBoxCollisionType::NoCollisionHasHitBox, TEXT("CharacterDamageOnly")},
        {EHitBoxCollisionType::HasCollisionNoHitBox, TEXT("CharacterIgnoreDamage")},
        {EHitBoxCollisionType::HasCollisionHasHitBox, TEXT("CharacterCollision")},
        {EHitBoxCollisionType::Max, TEXT("CharacterCollision")},
        {static_cast<EHitBoxCollisionType>(7), TEXT("CharacterCollision")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(int32(Case.Type));
        Character->SetAdditionalHitBoxCollisionType(Tags({TAG_HitBox}), Case.Type);
        EXPECT_EQ(Profile(TAG_HitBox), FName(Case.Expected)) << "a type outside the four changes nothing";
    }
    EXPECT_EQ(Profile(TAG_SFX_HitImpact), FName(TEXT("CharacterCollision"))) << "only the named hit box";

    Character->SetAdditionalHitBoxCollisionTypeToDefault(Tags({TAG_HitBox}));
    EXPECT_EQ(Profile(TAG_HitBox), FName(TEXT("IgnoreAllCollision")));

    // Once the character is dead, any requested type turns into DeadBody. Head takes the path that
    // names a tag and Hand the path that puts all hit boxes back to their defaults, so both
    // setters are covered.
    Character->SetHitPoint(0.0f);
    ASSERT_TRUE(Character->IsDead());
    Character->SetAdditionalHitBoxCollisionType(Tags({TAG_HitBox}),
                                                EHitBoxCollisionType::HasCollisionHasHitBox);
    EXPECT_EQ(Profile(TAG_HitBox), FName(TEXT("DeadBody")));
    Character->SetAllAdditionalHitBoxesCollisionTypeToDefault();
    EXPECT_EQ(Profile(TAG_SFX_HitImpact), FName(TEXT("DeadBody")));

    // Brings the character back to life as far as hit boxes go: Head returns to the character's
    // default type and Hand to its overriding one, which shows that the two defaults are kept
    // apart.
    Character->ResetCharacter();
    EXPECT_EQ(Profile(TAG_HitBox), FName(TEXT("IgnoreAllCollision"))) << "a reset restores the defaults";
    EXPECT_EQ(Profile(TAG_SFX_HitImpact), FName(TEXT("CharacterCollision")));
}

TEST_F(CharacterHitBoxTest, TransientCapsuleProfileIsRestoredToTheOneOfBeginPlay)
{
    // IsDeadBody follows the capsule's current profile here. The hit points are never touched in
    // this test, yet the answer turns true with the DeadBody profile and false again after the
    // restore.
    EXPECT_FALSE(Character->IsDeadBody());
    Character->SetTransientCollisionProfile(FName(TEXT("DeadBody")));
    EXPECT_TRUE(Character->IsDeadBody());
    Character->RestoreCollisionProfile();
    EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionProfileName(), FName(TEXT("CharacterCollision")));
    EXPECT_FALSE(Character->IsDeadBody());
}

TEST_F(CharacterHitBoxTest, NavMeshHoleIsSharedByCountedRequests)
{
    // Two requests share one hole. The second radius replaces the first and is clamped, so 120
    // followed by -5 leaves a radius of 0 while the hole stays active.
    Character->ActivateNavMeshHole(120.0f);
    Character->ActivateNavMeshHole(-5.0f);
    EXPECT_EQ(Character->GetNavMeshHoleRequestCount(), 2);
    EXPECT_TRUE(Character->IsNavMeshHoleActive());
    EXPECT_FLOAT_EQ(Character->NavMeshHoleComponent->GetUnscaledSphereRadius(), 0.0f) << "never below 0";
    Character->DeactivateNavMeshHole();
    EXPECT_TRUE(Character->IsNavMeshHoleActive()) << "one request still holds it";
    // Three deactivations answer two activations, so the count goes 2, 1, 0 and stays at 0. If it
    // went to -1, the activation below would bring it to 0 and not to the expected 1.
    Character->DeactivateNavMeshHole();
    Character->DeactivateNavMeshHole();
    EXPECT_EQ(Character->GetNavMeshHoleRequestCount(), 0);
    EXPECT_FALSE(Character->IsNavMeshHoleActive());
    Character->ActivateNavMeshHole(50.0f);
    EXPECT_EQ(Character->GetNavMeshHoleRequestCount(), 1) << "extra deactivations are not owed";
    Character->ResetCharacter();
    EXPECT_EQ(Character->GetNavMeshHoleRequestCount(), 0);
    EXPECT_FALSE(Character->IsNavMeshHoleActive());
}

TEST_F(CharacterHitBoxTest, DeathBypassHoldsPawnAndTheGameChannelsUntilAReset)
{
    UCharacterCollisionBypassComponent* Bypass = Character->CollisionBypassComponent;
    // The fall-proof channel is held by a separate request. The death bypass must leave it alone
    // until BeginFallProofBypass asks for it, while a single reset releases both.
    EXPECT_EQ(Character->GetFallProofChannel(), Bypass->FallProofChannel);
    Character->BeginDeathCollisionBypass();
    for (const ECollisionChannel Channel : {ECC_Pawn, ECC_GameTraceChannel5, ECC_GameTraceChannel11})
    {
        EXPECT_TRUE(Bypass->IsBypassing(Channel)) << int32(Channel);
    }
    EXPECT_FALSE(Bypass->IsBypassing(Bypass->FallProofChannel));
    Character->BeginFallProofBypass();
    EXPECT_TRUE(Bypass->IsBypassing(Bypass->FallProofChannel));
    Character->ResetCharacter();
    for (const ECollisionChannel Channel :
         {ECC_Pawn, ECC_GameTraceChannel5, ECC_GameTraceChannel11, Bypass->FallProofChannel})
    {
        EXPECT_FALSE(Bypass->IsBypassing(Channel)) << int32(Channel);
    }
}

TEST_F(CharacterHitBoxTest, RepeatedTagsAndRebuildsLeaveOneNamedCapsulePerEntryAndNoStrays)
{
    // Collects the capsules the character really owns, leaving out its main one and any already
    // destroyed. The AdditionalHitBoxes map alone could not show a capsule that was replaced but
    // never removed.
    auto LiveCapsules = [this]
    {
        TArray<FString> Names;
        for (UActorComponent* Component : Character->GetComponents())
        {
            if (Component && Component->IsA<UCapsuleComponent>() &&
                Component != Character->GetCapsuleComponent() && IsValid(Component))
            {
                Names.Add(Component->GetName());
            }
        }
        Names.Sort();
        return Names;
    };
    AdditionalHitBoxSetting Again = Character->AdditionalHitBoxSettings[0]; // the Head tag once more
    Again.CapsuleRadius = 12.0f;
    // The list is now Head with radius 10, Head with radius 12, NoSocket, Hand, NoTag. Three
    // entries are usable but there are just two distinct tags, so the map must still end with two
    // hit boxes.
    Character->AdditionalHitBoxSettings.Insert(Again, 1);
    // Cleared so that the check below sees messages from this rebuild alone. The capsules get
    // numbered names, so reusing a name that is still taken would show up in the log.
    Game.Log().Clear();
    Character->CreateAdditionalHitBoxes();
    EXPECT_FALSE(Game.Log().Contains(TEXT("already exists")));
    ASSERT_EQ(Character->AdditionalHitBoxes.Num(), 2);
    ASSERT_NE(Box(TAG_HitBox), nullptr);
    ASSERT_NE(Box(TAG_SFX_HitImpact), nullptr) << "the setting after the repeated tag gets its capsule";
    EXPECT_FLOAT_EQ(Box(TAG_HitBox)->GetUnscaledCapsuleRadius(), 12.0f) << "the later setting wins";
    EXPECT_NE(Box(TAG_HitBox)->GetFName(), Box(TAG_SFX_HitImpact)->GetFName());
    EXPECT_EQ(LiveCapsules().Num(), 2) << "the replaced and the earlier capsules are gone";

    // A second run with unchanged settings must give the same result, with the old capsules
    // removed first. The reverse lookup below has to know the new Hand capsule too.
    Character->CreateAdditionalHitBoxes();
    EXPECT_EQ(Character->AdditionalHitBoxes.Num(), 2) << "running it again makes them again";
    EXPECT_EQ(LiveCapsules().Num(), 2);
    EXPECT_EQ(Character->GetHitBoxTag(Box(TAG_SFX_HitImpact)), TAG_SFX_HitImpact);
}

TEST_F(CharacterHitBoxTest, HitBoxTypesGiveTheProjectsResponses)
{
    ECollisionChannel Damage = ECC_MAX;
    // Damage is a channel of the project and not of the engine, so its slot is looked up by name.
    // Without it the response checks below would have no meaning, hence the ASSERT.
    ASSERT_TRUE(UCollisionProfile::Get()->FindChannel(FName(TEXT("Damage")), Damage))
        << "the project's channels";
    struct FCase
    {
        EHitBoxCollisionType Type;
        ECollisionEnabled::Type Enabled;
        ECollisionResponse ToDamage;
        ECollisionResponse ToPawn;
    };
    // Spells out what each type means in practice. HasCollisionNoHitBox, for example, collides
    // with physics and blocks pawns but lets damage traces through, and NoCollisionHasHitBox is
    // the reverse: query only, blocking damage and ignoring pawns.
    const FCase Cases[] = {
        {EHitBoxCollisionType::NoCollisionNoHitBox, ECollisionEnabled::NoCollision, ECR_Ignore, ECR_Ignore},
        {EHitBoxCollisionType::NoCollisionHasHitBox, ECollisionEnabled::QueryOnly, ECR_Block, ECR_Ignore},
        {EHitBoxCollisionType::HasCollisionNoHitBox, ECollisionEnabled::QueryAndPhysics, ECR_Ignore,
         ECR_Block},
        {EHitBoxCollisionType::HasCollisionHasHitBox, ECollisionEnabled::QueryAndPhysics, ECR_Block,
         ECR_Block},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(int32(Case.Type));
        Character->SetAdditionalHitBoxCollisionType(Tags({TAG_HitBox}), Case.Type);
        const UCapsuleComponent* Capsule = Box(TAG_HitBox);
        EXPECT_EQ(Capsule->GetCollisionEnabled(), Case.Enabled);
        EXPECT_EQ(Capsule->GetCollisionResponseToChannel(Damage), Case.ToDamage) << "takes hits or not";
        EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_Pawn), Case.ToPawn) << "blocks movement or not";
    }
    // A misspelt or missing profile name would be reported in the log, so this ties the names used
    // by the character to profiles that exist in the project's configuration.
    EXPECT_FALSE(Game.Log().Contains(TEXT("no collision profile named")));
}
