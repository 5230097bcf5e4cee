// Body-part cuts: the part a finishing hit chooses, the cut notify, and the component that hides the
// bone, lets held weapons fall away in physics boxes, raises the blood parameters, spawns the
// effects and the sound, and puts everything back on reset.
#include "Feature/Enemy/BodyPartCutComponent.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/DAEnemyBodyParts.h"
#include "Feature/Enemy/Notify/NotifyCutBodyPart.h"
#include "Feature/GameCore/ConfigGame.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "NativeGameplayTags.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/ScriptedRandom.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Tags are hierarchical, and the cut tables are matched from the hit's side: a hit carrying
// Test.Cut.Arm.Slash matches an entry of Test.Cut.Arm, while a hit carrying just Test.Cut matches
// none of the entries below it.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Cut, "Test.Cut");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Cut_Head, "Test.Cut.Head");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Cut_Arm, "Test.Cut.Arm");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Cut_Arm_Slash, "Test.Cut.Arm.Slash");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Cut_RightArm, "Test.Cut.RightArm");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Cut_Leg, "Test.Cut.Leg");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Cut_LeftLeg, "Test.Cut.LeftLeg");

namespace
{
const FName UpperArmL(TEXT("UpperArm_L"));
const FName LowerArmL(TEXT("LowerArm_L"));
const FName HandR(TEXT("Hand_R"));
const FName HeadBone(TEXT("Head"));
const FName ShieldSocket(TEXT("ShieldSocket"));
const FName WristSocket(TEXT("WristSocket"));
const FName SwordSocket(TEXT("SwordSocket"));
const FName ArmCutSocket(TEXT("ArmCut_L"));
const FName BloodLV1(TEXT("Blood LV1 Intensity"));
const FName BloodLV2(TEXT("Blood LV2 Intensity"));

// Raw generator values whose spin draw is the point (0, 0.3, 0.4): the axis (0, 0.6, 0.8).
const std::vector<int32> SpinDraw = {16384, 21299, 22937};
// The drawn point has length sqrt(0.09 + 0.16) = 0.5, and dividing by it gives this axis. The raw
// integers hit 0.3 and 0.4 only approximately, which is why the comparisons with this axis allow
// 1e-3.
const FVector SpinAxis(0.0, 0.6, 0.8);

// Builds a container from a braced list, which keeps the tables and TakeHit short. An empty list
// gives an empty container, which the "no tags" row needs.
FGameplayTagContainer Tags(std::initializer_list<FGameplayTag> List)
{
    FGameplayTagContainer Out;
    for (const FGameplayTag& Tag : List)
    {
        Out.AddTag(Tag);
    }
    return Out;
}

// An enemy at the origin facing +X whose mesh (at the enemy's root) has a spine, a head, a left
// arm with a shield on the forearm, a right hand with a sword, and legs. Its body parts cut the
// head, the left and right arms and the left leg; the right leg has no settings.
class BodyPartCutTest : public ::testing::Test
{
protected:
    // Builds the scene from the bottom up: skeleton, enemy and mesh, held weapons, then the cut
    // settings. The numbers are chosen together, so a moved bone, bound or scale also changes the
    // positions and extents expected by the arm test.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Config = GetMutableDefault<UConfigGame>();
        // The config is the class default object, shared by everything in the process, so the
        // previous map is kept here and put back in TearDown. Without that, these tags would leak
        // into later tests.
        SavedCutTags = Config->BodyPartCutHitTags;
        // Both arms share Test.Cut.Arm and both legs share Test.Cut.Leg, so a hit with the shared
        // tag leaves the side to the hit direction. Test.Cut.RightArm and Test.Cut.LeftLeg each
        // belong to one limb and fix the side by themselves.
        Config->BodyPartCutHitTags = {{EBodyPart::Head, Tags({TAG_Test_Cut_Head})},
                                      {EBodyPart::LeftArm, Tags({TAG_Test_Cut_Arm})},
                                      {EBodyPart::RightArm, Tags({TAG_Test_Cut_Arm, TAG_Test_Cut_RightArm})},
                                      {EBodyPart::LeftLeg, Tags({TAG_Test_Cut_Leg, TAG_Test_Cut_LeftLeg})},
                                      {EBodyPart::RightLeg, Tags({TAG_Test_Cut_Leg})}};

        Skeleton = Make<USkeletalMesh>();
        Skeleton->AddBone(TEXT("Root"), FTransform::Identity);
        Skeleton->AddBone(TEXT("Spine"), TEXT("Root"), FTransform(FVector(0.0, 0.0, 100.0)));
        Skeleton->AddBone(HeadBone, TEXT("Spine"), FTransform(FVector(0.0, 0.0, 60.0)));
        Skeleton->AddBone(UpperArmL, TEXT("Spine"), FTransform(FVector(0.0, -20.0, 40.0)));
        // Offsets add up along the chain: spine at (0, 0, 100), upper arm at (0, -20, 140),
        // forearm at (0, -40, 120). The shield's expected positions start from this last point.
        Skeleton->AddBone(LowerArmL, UpperArmL, FTransform(FVector(0.0, -20.0, -20.0)));
        Skeleton->AddBone(TEXT("UpperArm_R"), TEXT("Spine"), FTransform(FVector(0.0, 20.0, 40.0)));
        Skeleton->AddBone(HandR, TEXT("UpperArm_R"), FTransform(FVector(0.0, 20.0, -20.0)));
        Skeleton->AddBone(TEXT("Thigh_L"), TEXT("Root"), FTransform(FVector(0.0, -10.0, 90.0)));
        Skeleton->AddSocket(ShieldSocket, LowerArmL, FTransform::Identity);
        // This socket is on the same forearm as the shield, so the bracer differs from the shield
        // in visibility and not in which bone carries it.
        Skeleton->AddSocket(WristSocket, LowerArmL, FTransform(FVector(5.0, 0.0, 0.0)));
        Skeleton->AddSocket(SwordSocket, HandR, FTransform::Identity);
        // The cut socket ends up at (0, -20, 145) and is turned by 90 degrees of yaw, so its local
        // +X points along world +Y. An offset applied without the socket's rotation would
        // therefore land in the wrong place.
        Skeleton->AddSocket(ArmCutSocket, UpperArmL,
                            FTransform(FRotator(0.0, 90.0, 0.0), FVector(0.0, 0.0, 5.0)));

        Enemy = Game.World()->SpawnActor<ACharacterAIBase>(FVector::ZeroVector, FRotator::ZeroRotator);
        ASSERT_NE(Enemy, nullptr);
        // Without gravity the character movement does not pull the enemy down, so the mesh stays
        // at the origin.
        Enemy->GetCharacterMovement()->GravityScale = 0.0f;
        Mesh = Enemy->GetMesh();
        // With an identity transform on an enemy at the origin, component-space bone positions are
        // also world positions, and the expected values can be read straight from the skeleton
        // above.
        Mesh->SetRelativeTransform(FTransform::Identity);
        Mesh->SetSkeletalMesh(Skeleton);
        Mesh->SetMaterial(0, Make<UMaterial>());
        // The dynamic instance is made from the material in slot 0 and takes its place there, so
        // slot 0 must be filled first. Blood then reads the scalar values that a cut writes to the
        // mesh's materials.
        Blood = Mesh->CreateDynamicMaterialInstance(0);

        ShieldMesh = Make<UStaticMesh>();
        // The bounds are off centre on purpose: centre (0, 0, 10), half-size (5, 20, 30). A box
        // placed at the weapon's origin instead of its bounds centre would be 10 units too low.
        ShieldMesh->Bounds = FBox(FVector(-5.0, -20.0, -20.0), FVector(5.0, 20.0, 40.0));
        // The uneven scale makes the box extent depend on it per axis, and the thin X axis (5 x
        // 0.2 = 1) falls under the minimum half-size of 2.
        Shield = Hold(ShieldSocket, ShieldMesh, FVector(0.2, 1.5, 1.0));
        HiddenBracer = Hold(WristSocket, ShieldMesh, FVector(1.0));
        // Hidden before any cut, so that the bracer shows that an invisible mesh on a cut bone is
        // left attached.
        HiddenBracer->SetVisibility(false);
        Sword = Hold(SwordSocket, ShieldMesh, FVector(1.0));

        Severed = Make<UNiagaraSystem>();
        Stump = Make<UNiagaraSystem>();
        Sound = Make<USoundBase>();
        Parts = Make<UDAEnemyBodyParts>();
        // Just the second blood parameter is added here. The arm test also expects the first one
        // to reach 1, and that value does not come from this line.
        Parts->BloodMaterialParameters.Add(BloodLV2, 0.5f);
        BodyPartCutSettings Arm;
        Arm.HiddenBone = UpperArmL;
        // The offset is in the socket's frame: 10 along its local X, which the yaw of the socket
        // turns into 10 along world Y.
        Arm.SeveredPart = {Severed, ArmCutSocket, FVector(10.0, 0.0, 0.0), FRotator(0.0, 0.0, 30.0)};
        // This offset differs from the severed part's, so a mix-up of the two effects would show
        // in their locations.
        Arm.StumpBlood = {Stump, ArmCutSocket, FVector(0.0, 0.0, -3.0), FRotator::ZeroRotator};
        Arm.CutSound = Sound;
        Parts->Parts.Add(EBodyPart::LeftArm, Arm);
        BodyPartCutSettings Head;
        Head.HiddenBone = HeadBone;
        Parts->Parts.Add(EBodyPart::Head, Head);
        // These two parts get an entry with default settings, enough for a lookup to find them;
        // the missing-bone test then changes the right arm's. The right leg is left out, which
        // gives the tests a part that can be chosen but not cut.
        for (EBodyPart Part : {EBodyPart::RightArm, EBodyPart::LeftLeg})
        {
            Parts->Parts.Add(Part, BodyPartCutSettings());
        }
        Cuts = Enemy->BodyPartCutComp;
        ASSERT_NE(Cuts, nullptr);
        Cuts->BodyParts = Parts;
    }
    // The shared config is restored first, then the enemy goes with its components, and last the
    // assets those components point to.
    void TearDown() override
    {
        Config->BodyPartCutHitTags = SavedCutTags;
        Enemy->Destroy();
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }

    // Creates an object and notes it in Garbage, which TearDown walks. Assets made with a bare
    // NewObject would miss that clean-up.
    template <class T> T* Make()
    {
        T* Object = NewObject<T>();
        Garbage.Add(Object);
        return Object;
    }
    // Attaches a mesh component to a socket as a weapon in hand. The enemy is its outer, so the
    // weapon belongs to the enemy and is destroyed with it rather than through Garbage.
    UStaticMeshComponent* Hold(FName Socket, UStaticMesh* Asset, const FVector& Scale)
    {
        UStaticMeshComponent* Weapon = NewObject<UStaticMeshComponent>(Enemy);
        Weapon->SetStaticMesh(Asset);
        Weapon->SetRelativeScale3D(Scale);
        // KeepRelativeTransform preserves the scale set just before; a rule that snaps or keeps
        // the world transform could change the relative values that the reset test compares.
        Weapon->AttachToComponent(Mesh, FAttachmentTransformRules::KeepRelativeTransform, Socket);
        Weapon->RegisterComponent();
        return Weapon;
    }
    // Effects and sounds spawned at a location, without a component to attach to, are owned by the
    // world settings actor. Searching its components is how the tests find them, since the cut
    // hands back no pointer.
    template <class T> TArray<T*> WorldSettingsComponents() const
    {
        TArray<T*> Out;
        Game.World()->GetWorldSettings()->GetComponents(Out);
        return Out;
    }
    // Finds the effects attached to the mesh, looking at its direct children.
    TArray<UNiagaraComponent*> MeshEffects() const
    {
        TArray<UNiagaraComponent*> Out;
        for (USceneComponent* Child : Mesh->GetAttachChildren())
        {
            // The held weapons are children of the mesh too; the cast gives null for them and they
            // are skipped.
            if (UNiagaraComponent* Effect = Cast<UNiagaraComponent>(Child))
            {
                Out.Add(Effect);
            }
        }
        return Out;
    }
    // The enemy's last hit: its tags and the side it came from.
    void TakeHit(std::initializer_list<FGameplayTag> HitTags, EHitDirection Direction)
    {
        // Fills in just the two properties that the choice of a part is tested with and leaves the
        // others at their defaults.
        DamageProperty Damage;
        Damage.HitTags = Tags(HitTags);
        Damage.HitDirection = Direction;
        Enemy->SetLastTakenDamage(Damage);
    }

    FEngineTestFixture Game;
    UConfigGame* Config = nullptr;
    TMap<EBodyPart, FGameplayTagContainer> SavedCutTags;
    // Holds what Make created. The enemy and its weapons are not in it, because Destroy takes care
    // of them.
    TArray<UObject*> Garbage;
    USkeletalMesh* Skeleton = nullptr;
    ACharacterAIBase* Enemy = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    UMaterialInstanceDynamic* Blood = nullptr;
    UStaticMesh* ShieldMesh = nullptr;
    UStaticMeshComponent* Shield = nullptr;
    UStaticMeshComponent* HiddenBracer = nullptr;
    UStaticMeshComponent* Sword = nullptr;
    UNiagaraSystem* Severed = nullptr;
    UNiagaraSystem* Stump = nullptr;
    USoundBase* Sound = nullptr;
    UDAEnemyBodyParts* Parts = nullptr;
    UBodyPartCutComponent* Cuts = nullptr;
};
} // namespace

// Runs one enemy through a table of hits. The direction decides only where both limbs of a pair
// match: the arm tag from BackRight gives the left arm, as do FrontLeft and Left, while the other
// directions listed give the right. With the tag of one limb the side is ignored, so
// Test.Cut.RightArm from the left still gives the right arm.
TEST_F(BodyPartCutTest, TheHitChoosesTheHeadOnlyWhenNotDrainableThenArmsThenLegsBySide)
{
    struct FCase
    {
        const char* Name;
        // An initializer_list merely refers to its array. The nested braces in the table keep that
        // array alive as long as Cases, so a row's list must not outlive the table.
        std::initializer_list<FGameplayTag> HitTags;
        EHitDirection Direction;
        bool bDrainable;
        bool bOpen;
        EBodyPart Expected;
    };
    const FCase Cases[] = {
        {"head", {TAG_Test_Cut_Head}, EHitDirection::Left, false, false, EBodyPart::Head},
        {"head before arms",
         {TAG_Test_Cut_Head, TAG_Test_Cut_Arm},
         EHitDirection::Left,
         false,
         false,
         EBodyPart::Head},
        {"open for a drain: an arm instead",
         {TAG_Test_Cut_Head, TAG_Test_Cut_Arm},
         EHitDirection::BackRight,
         false,
         true,
         EBodyPart::LeftArm},
        {"drainable: an arm instead",
         {TAG_Test_Cut_Head, TAG_Test_Cut_Arm},
         EHitDirection::Right,
         true,
         false,
         EBodyPart::RightArm},
        {"drainable, only the head matches",
         {TAG_Test_Cut_Head},
         EHitDirection::Left,
         true,
         false,
         EBodyPart::None},
        {"both arms from BackRight",
         {TAG_Test_Cut_Arm},
         EHitDirection::BackRight,
         false,
         false,
         EBodyPart::LeftArm},
        {"both arms from FrontLeft",
         {TAG_Test_Cut_Arm},
         EHitDirection::FrontLeft,
         false,
         false,
         EBodyPart::LeftArm},
        {"both arms from Left", {TAG_Test_Cut_Arm}, EHitDirection::Left, false, false, EBodyPart::LeftArm},
        {"both arms from no side",
         {TAG_Test_Cut_Arm},
         EHitDirection::None,
         false,
         false,
         EBodyPart::RightArm},
        {"both arms from FrontRight",
         {TAG_Test_Cut_Arm},
         EHitDirection::FrontRight,
         false,
         false,
         EBodyPart::RightArm},
        {"both arms from BackLeft",
         {TAG_Test_Cut_Arm},
         EHitDirection::BackLeft,
         false,
         false,
         EBodyPart::RightArm},
        {"a child of the arm tag",
         {TAG_Test_Cut_Arm_Slash},
         EHitDirection::Right,
         false,
         false,
         EBodyPart::RightArm},
        {"only the right arm, from the left",
         {TAG_Test_Cut_RightArm},
         EHitDirection::Left,
         false,
         false,
         EBodyPart::RightArm},
        {"arms before legs",
         {TAG_Test_Cut_Leg, TAG_Test_Cut_Arm},
         EHitDirection::Left,
         false,
         false,
         EBodyPart::LeftArm},
        {"both legs from the right",
         {TAG_Test_Cut_Leg},
         EHitDirection::Right,
         false,
         false,
         EBodyPart::RightLeg},
        {"both legs from the left",
         {TAG_Test_Cut_Leg},
         EHitDirection::Left,
         false,
         false,
         EBodyPart::LeftLeg},
        {"only the left leg, from the right",
         {TAG_Test_Cut_LeftLeg},
         EHitDirection::Right,
         false,
         false,
         EBodyPart::LeftLeg},
        {"a parent of the entry tags", {TAG_Test_Cut}, EHitDirection::Left, false, false, EBodyPart::None},
        {"no tags", {}, EHitDirection::Left, false, false, EBodyPart::None},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        TakeHit(Case.HitTags, Case.Direction);
        // One column drives both drain flags together, and the open flag is set separately. All
        // three are written for each row because the enemy is shared and would otherwise keep the
        // values of the row before.
        Enemy->bEnableGetQiDrain = Case.bDrainable;
        Enemy->bQiDrainActivatable = Case.bDrainable;
        Enemy->bIsOpenForQiDrain = Case.bOpen;
        EXPECT_EQ(Enemy->ChooseBodyPartToCut(), Case.Expected);
    }
}

// Runs the notify against the hit stored on the enemy, which is its link to ChooseBodyPartToCut.
// The steps build on one another: after the left arm is cut, the stored hit still names an arm
// while the notify runs on a mesh that is not an enemy's.
TEST_F(BodyPartCutTest, TheNotifyCutsThePartTheLastHitChoseOnEnemiesOnly)
{
    auto* Notify = Make<UNotifyCutBodyPart>();
    EXPECT_EQ(Notify->GetNotifyName(), TEXT("Cut Body Part"));

    // The leg tag from the right chooses the right leg, the one part without settings, so the
    // notify gets a valid choice and the component still refuses it.
    TakeHit({TAG_Test_Cut_Leg}, EHitDirection::Right);
    Notify->Notify(Mesh, nullptr, FAnimNotifyEventReference());
    EXPECT_FALSE(Cuts->IsBodyPartCut(EBodyPart::RightLeg)) << "chosen, but it has no settings";

    TakeHit({TAG_Test_Cut_Arm}, EHitDirection::BackRight);
    Notify->Notify(Mesh, nullptr, FAnimNotifyEventReference());
    EXPECT_TRUE(Cuts->IsBodyPartCut(EBodyPart::LeftArm));
    EXPECT_TRUE(Mesh->IsBoneHiddenByName(UpperArmL));

    AActor* Prop = Game.World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
    auto* PropMesh = NewObject<USkeletalMeshComponent>(Prop);
    // The prop uses the enemy's own skeleton, so UpperArm_L exists on it and could be hidden. What
    // keeps it visible is the kind of owner and not a missing bone.
    PropMesh->SetSkeletalMesh(Skeleton);
    PropMesh->RegisterComponent();
    Notify->Notify(PropMesh, nullptr, FAnimNotifyEventReference());
    // A null mesh must be tolerated; reaching the next line is the check.
    Notify->Notify(nullptr, nullptr, FAnimNotifyEventReference());
    EXPECT_FALSE(PropMesh->IsBoneHiddenByName(UpperArmL)) << "not an enemy";
    // TearDown knows only the enemy, so the prop has to be removed here.
    Prop->Destroy();
}

// Follows one complete cut through its results: bones, drop box, blood, effects and sound, then a
// second cut that must add nothing.
TEST_F(BodyPartCutTest, CuttingAnArmHidesItDropsTheShieldItHoldsAndSpawnsBloodEffectsAndSound)
{
    // Must exist before the cut, because the spin axis is drawn while the shield is being dropped.
    // The script makes that axis SpinAxis.
    FScriptedRandom Random(SpinDraw);
    // Both transforms are taken before the cut, which hides the bone and moves the shield to
    // another parent.
    const FTransform ShieldBefore = Shield->GetComponentTransform();
    const FTransform ArmCut = Mesh->GetSocketTransform(ArmCutSocket);

    ASSERT_TRUE(Cuts->CutBodyPart(EBodyPart::LeftArm));

    EXPECT_TRUE(Cuts->IsBodyPartCut(EBodyPart::LeftArm));
    EXPECT_TRUE(Mesh->IsBoneHiddenByName(UpperArmL));
    // The settings name only the upper arm; the forearm is hidden because it is a child bone. This
    // is also why the shield on the forearm has to fall.
    EXPECT_TRUE(Mesh->IsBoneHiddenByName(LowerArmL)) << "the forearm goes with the arm";
    EXPECT_FALSE(Mesh->IsBoneHiddenByName(HeadBone));

    // The shield falls away in a box around its bounds, flung outward and upward, spinning.
    ASSERT_EQ(Cuts->GetNumDroppedWeapons(), 1);
    UBoxComponent* Box = Cuts->GetDropBox(Shield);
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Box->GetOwner(), Enemy);
    EXPECT_TRUE(Box->IsRegistered());
    // Half-size (5, 20, 30) times scale (0.2, 1.5, 1) gives (1, 30, 30), and the X value is raised
    // to 2.
    EXPECT_TRUE(Box->GetUnscaledBoxExtent().Equals(FVector(2.0, 30.0, 30.0), 1e-6))
        << "bounds half-size times scale, at least 2";
    // The forearm is at (0, -40, 120) and the bounds centre lies 10 above it, giving a height of
    // 130.
    EXPECT_TRUE(Box->GetComponentLocation().Equals(FVector(0.0, -40.0, 130.0), 1e-6))
        << "at the bounds centre";
    // The weapon's scale has gone into the extent, so the box itself stays unscaled; counting it
    // in both places would scale it twice.
    EXPECT_TRUE(Box->GetComponentScale().Equals(FVector(1.0), 1e-6));
    EXPECT_EQ(Box->GetCollisionObjectType(), ECC_PhysicsBody);
    // PhysicsOnly lets the box collide in the simulation while traces and overlap queries do not
    // find it. Ignoring pawns keeps a falling weapon from pushing characters or being stopped by
    // them.
    EXPECT_EQ(Box->GetCollisionEnabled(), ECollisionEnabled::PhysicsOnly);
    EXPECT_EQ(Box->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Block);
    EXPECT_EQ(Box->GetCollisionResponseToChannel(ECC_WorldDynamic), ECR_Block);
    EXPECT_EQ(Box->GetCollisionResponseToChannel(ECC_Pawn), ECR_Ignore);
    EXPECT_TRUE(Box->IsSimulatingPhysics());
    EXPECT_EQ(Shield->GetAttachParent(), Box);
    EXPECT_TRUE(Shield->GetComponentTransform().Equals(ShieldBefore, 1e-6)) << "it keeps its world transform";
    // The shield hangs on the -Y side, so outward is (0, -1, 0), with half as much upward. Scaled
    // to a speed of 250 this is about (0, -223.6, 111.8).
    const FVector Fling = FVector(0.0, -1.0, 0.5).GetSafeNormal() * 250.0;
    EXPECT_TRUE(Box->GetPhysicsLinearVelocity().Equals(Fling, 1e-3));
    // The spin is one full turn per second, 2 pi radians, about the scripted axis.
    EXPECT_TRUE(Box->GetPhysicsAngularVelocityInRadians().Equals(SpinAxis * UE_DOUBLE_TWO_PI, 1e-3));
    EXPECT_EQ(HiddenBracer->GetAttachParent(), Mesh) << "an invisible mesh stays";
    EXPECT_EQ(Sword->GetAttachParent(), Mesh) << "the other hand keeps its sword";

    EXPECT_FLOAT_EQ(Blood->K2_GetScalarParameterValue(BloodLV1), 1.0f);
    EXPECT_FLOAT_EQ(Blood->K2_GetScalarParameterValue(BloodLV2), 0.5f);

    // The severed part flies from the socket in the world; the stump bleeds on the mesh.
    const TArray<UNiagaraComponent*> WorldEffects = WorldSettingsComponents<UNiagaraComponent>();
    // The stump effect is not counted here because it is attached to the mesh, so exactly one
    // component must be found.
    ASSERT_EQ(WorldEffects.Num(), 1);
    EXPECT_EQ(WorldEffects[0]->GetAsset(), Severed);
    EXPECT_NE(WorldEffects[0]->GetAttachParent(), Mesh);
    // The socket at (0, -20, 145) turns the local offset (10, 0, 0) into (0, 10, 0), so the effect
    // belongs at (0, -10, 145).
    EXPECT_TRUE(WorldEffects[0]->GetComponentLocation().Equals(
        ArmCut.TransformPosition(FVector(10.0, 0.0, 0.0)), 1e-3));
    const TArray<UNiagaraComponent*> StumpEffects = MeshEffects();
    ASSERT_EQ(StumpEffects.Num(), 1);
    EXPECT_EQ(StumpEffects[0]->GetAsset(), Stump);
    EXPECT_EQ(StumpEffects[0]->GetAttachSocketName(), ArmCutSocket);
    EXPECT_TRUE(StumpEffects[0]->GetRelativeLocation().Equals(FVector(0.0, 0.0, -3.0), 1e-6));

    const TArray<UAudioComponent*> Sounds = WorldSettingsComponents<UAudioComponent>();
    ASSERT_EQ(Sounds.Num(), 1);
    EXPECT_EQ(Sounds[0]->Sound, Sound);
    // The sound plays at the hidden bone, 5 units below the cut socket used by the effects.
    EXPECT_TRUE(Sounds[0]->GetComponentLocation().Equals(Mesh->GetBoneLocation(UpperArmL), 1e-6));
    EXPECT_FLOAT_EQ(Sounds[0]->VolumeMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(Sounds[0]->PitchMultiplier, 1.0f);

    // The refusal has to come before the side effects: the counts below would grow if a repeated
    // cut still dropped a weapon, spawned an effect or played the sound.
    EXPECT_FALSE(Cuts->CutBodyPart(EBodyPart::LeftArm)) << "a part is cut once";
    EXPECT_EQ(Cuts->GetNumDroppedWeapons(), 1);
    EXPECT_EQ(WorldSettingsComponents<UNiagaraComponent>().Num(), 1);
    EXPECT_EQ(MeshEffects().Num(), 1);
    EXPECT_EQ(WorldSettingsComponents<UAudioComponent>().Num(), 1);
}

// Goes through the reasons for a refusal and then checks that none of them left a partial cut
// behind.
TEST_F(BodyPartCutTest, APartCannotBeCutWithoutANameSettingsOrASkinnedMesh)
{
    AActor* Prop = Game.World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
    // This component has settings for the left arm, so the only thing it lacks is a skinned mesh
    // on its owner.
    auto* Meshless = NewObject<UBodyPartCutComponent>(Prop);
    Meshless->BodyParts = Parts;
    Meshless->RegisterComponent();
    struct FCase
    {
        const char* Name;
        UBodyPartCutComponent* Component;
        UDAEnemyBodyParts* BodyParts;
        EBodyPart Part;
    };
    const FCase Cases[] = {
        {"None", Cuts, Parts, EBodyPart::None},
        {"a part without settings", Cuts, Parts, EBodyPart::RightLeg},
        {"no body parts asset", Cuts, nullptr, EBodyPart::LeftArm},
        {"an owner without a skinned mesh", Meshless, Parts, EBodyPart::LeftArm},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Written for each row because the third row sets the enemy's component to null. Its asset
        // stays null after the loop, so a cut added further down would need it restored.
        Case.Component->BodyParts = Case.BodyParts;
        EXPECT_FALSE(Case.Component->CutBodyPart(Case.Part));
        EXPECT_FALSE(Case.Component->IsBodyPartCut(Case.Part));
    }
    EXPECT_FALSE(Mesh->IsBoneHiddenByName(UpperArmL));
    EXPECT_EQ(Shield->GetAttachParent(), Mesh);
    // The plain material gives the parameter no value, so it reads as 0 until a cut writes it.
    EXPECT_FLOAT_EQ(Blood->K2_GetScalarParameterValue(BloodLV1), 0.0f);
    EXPECT_TRUE(WorldSettingsComponents<UAudioComponent>().IsEmpty());
    Prop->Destroy();
}

// A wrong bone name in the settings does not make the cut fail: the part counts as cut and a
// warning names both the bone and the part, but there is no bone whose weapons could fall.
TEST_F(BodyPartCutTest, ACutWhoseBoneTheMeshLacksIsLoggedWithItsNameAndHidesNothing)
{
    Parts->Parts[EBodyPart::RightArm].HiddenBone = FName(TEXT("Wing_R"));
    EXPECT_TRUE(Cuts->CutBodyPart(EBodyPart::RightArm));
    EXPECT_TRUE(Game.Log().Contains("LogBodyPartCut: Warning"));
    EXPECT_TRUE(Game.Log().Contains("no bone 'Wing_R' to hide for RightArm"));
    // The sword is on the right hand, the side being cut, so it would be the weapon to fall if the
    // bone were looked up loosely.
    EXPECT_EQ(Sword->GetAttachParent(), Mesh);
    EXPECT_EQ(Cuts->GetNumDroppedWeapons(), 0);
}

TEST_F(BodyPartCutTest, ResetShowsEveryBoneAndPutsFallenWeaponsBackInTheirSockets)
{
    FScriptedRandom Random(SpinDraw);
    // Includes the uneven scale (0.2, 1.5, 1), so a reset that restored only the location would be
    // noticed.
    const FTransform ShieldRelative = Shield->GetRelativeTransform();
    ASSERT_TRUE(Cuts->CutBodyPart(EBodyPart::LeftArm));
    // A second part is cut so that the reset has to clear more than one entry; the head brings no
    // weapon with it.
    ASSERT_TRUE(Cuts->CutBodyPart(EBodyPart::Head));
    UBoxComponent* Box = Cuts->GetDropBox(Shield);
    ASSERT_NE(Box, nullptr);
    // Moves the shield away with its box. Left at the socket, it would have the right location
    // even if the reset did nothing about it.
    Box->SetWorldLocation(FVector(200.0, -300.0, 0.0)); // where it fell

    // Called on the enemy and not on the component, so this also covers the enemy passing its
    // reset on.
    Enemy->ResetCharacter();

    EXPECT_FALSE(Cuts->IsBodyPartCut(EBodyPart::LeftArm));
    EXPECT_FALSE(Cuts->IsBodyPartCut(EBodyPart::Head));
    for (FName Bone : {UpperArmL, LowerArmL, HeadBone})
    {
        EXPECT_FALSE(Mesh->IsBoneHiddenByName(Bone)) << *Bone.ToString();
    }
    EXPECT_EQ(Shield->GetAttachParent(), Mesh);
    EXPECT_EQ(Shield->GetAttachSocketName(), ShieldSocket);
    EXPECT_TRUE(Shield->GetRelativeTransform().Equals(ShieldRelative, 1e-6));
    // The shield's socket adds no offset, so this is the forearm's own location, (0, -40, 120).
    EXPECT_TRUE(
        Shield->GetComponentLocation().Equals(Mesh->GetSocketTransform(ShieldSocket).GetLocation(), 1e-6));
    EXPECT_FALSE(IsValid(Box)) << "the box is destroyed";
    EXPECT_EQ(Cuts->GetNumDroppedWeapons(), 0);
    EXPECT_FLOAT_EQ(Blood->K2_GetScalarParameterValue(BloodLV1), 1.0f) << "blood stays";

    // A cut is refused while the part is still recorded, so success here, with a new drop box,
    // shows that both records were cleared.
    EXPECT_TRUE(Cuts->CutBodyPart(EBodyPart::LeftArm)) << "cut again after the reset";
    EXPECT_NE(Cuts->GetDropBox(Shield), nullptr);
}

// RandomSpinAxis is static, so no world is needed. It draws three numbers as a point, rejects
// points outside the unit ball or too near its centre, and normalises the first that fits. The
// limit on tries keeps a generator that never fits from looping forever, and the up vector is the
// fallback.
TEST(BodyPartCutSpin, TheSpinAxisIsRedrawnUntilItFitsAndAGeneratorThatNeverFitsSpinsAboutUp)
{
    struct FCase
    {
        const char* Name;
        std::vector<int32> Values;
        FVector Expected;
        size_t Draws;
    };
    // Three times the highest value gives about (1, 1, 1), length 1.73, which is outside. Three
    // times 16384 gives about (0, 0, 0), which cannot be normalised reliably. Each rejection costs
    // three draws, hence 6. In the last row one scripted value serves all 16 tries, 48 draws.
    const FCase Cases[] = {
        {"fits at once", SpinDraw, SpinAxis, 3},
        {"outside the unit ball, then fits",
         {FScriptedRandom::One, FScriptedRandom::One, FScriptedRandom::One, SpinDraw[0], SpinDraw[1],
          SpinDraw[2]},
         SpinAxis,
         6},
        {"too near the centre, then fits",
         {16384, 16384, 16384, SpinDraw[0], SpinDraw[1], SpinDraw[2]},
         SpinAxis,
         6},
        {"always 0: stops after 16 draws",
         {FScriptedRandom::Zero},
         FVector::UpVector,
         size_t(UBodyPartCutComponent::MaxSpinDraws) * 3},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FScriptedRandom Random(Case.Values);
        const FVector Axis = UBodyPartCutComponent::RandomSpinAxis();
        EXPECT_TRUE(Axis.Equals(Case.Expected, 1e-3)) << Axis.X << " " << Axis.Y << " " << Axis.Z;
        // Much tighter than the direction check: the axis must be a unit vector however rough the
        // drawn point was, or the spin speed would change with it.
        EXPECT_NEAR(Axis.Size(), 1.0, 1e-9);
        // The number of draws shows that it stopped at the first point that fits, which the axis
        // alone would not prove.
        EXPECT_EQ(Random.GetDraws(), Case.Draws);
    }
}
