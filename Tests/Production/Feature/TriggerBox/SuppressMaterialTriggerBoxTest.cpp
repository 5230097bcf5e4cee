// Suppress-material boxes: which actors they may touch, what a suppression changes (camera
// response, fade instances on materials with the fade parameter) and that a component is changed
// once however many boxes hold it.
#include "Feature/TriggerBox/SuppressMaterialTriggerBox.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Builds walls and suppress boxes in a test world, then looks at what the boxes did to the walls'
// mesh components. A box searches its bounds as it begins play and takes later arrivals through
// its overlap notification. The world's subsystem keeps one entry for a suppressed component, with
// the saved state, the installed instances and a reference count, and Entry looks it up. A wall
// that the search should find must therefore exist before its box is spawned. Distances of 5000 cm
// keep actors out of a box's reach when a test wants no automatic suppression.
class ASuppressTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(ASuppressTestCharacter, ACharacterBase)
};

class SuppressMaterialTriggerBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // Both parameters start at 0, so the 1024 and 48 read later must have been written by the
        // suppression. Plain has neither parameter.
        Fading = NewObject<UMaterial>();
        Fading->ScalarParameters.Add(FName(TEXT("Fade Length (S)")), 0.0f);
        Fading->ScalarParameters.Add(FName(TEXT("Fade Offset (S)")), 0.0f);
        Plain = NewObject<UMaterial>();
        Mesh = NewObject<UStaticMesh>();
    }

    // An actor whose root is a 100 cm mesh with a fading and a plain slot.
    template <class TComponent = UStaticMeshComponent> AActor* Wall(const FVector& Location)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        // The component type is a parameter so that an instanced mesh can be built as the same
        // wall. Registration comes last, when place, mesh and materials are already set.
        TComponent* Component = NewObject<TComponent>(Actor, TEXT("WallMesh"));
        Actor->SetRootComponent(Component);
        Component->SetWorldLocation(Location);
        Component->SetStaticMesh(Mesh);
        Component->SetMaterial(0, Fading);
        Component->SetMaterial(1, Plain);
        Component->RegisterComponent();
        return Actor;
    }

    // The begin-play search has run by the time this returns, so a test can check the entries
    // straight away.
    ASuppressMaterialTriggerBox* Box(const FVector& Location)
    {
        return Game.World()->SpawnActor<ASuppressMaterialTriggerBox>(Location, FRotator::ZeroRotator,
                                                                     FActorSpawnParameters());
    }

    static UStaticMeshComponent* MeshOf(const AActor* Actor)
    {
        return Actor->FindComponentByClass<UStaticMeshComponent>();
    }

    // Returns null for a component that is not suppressed, which the tests use as the negative
    // check.
    const SuppressedPrimitive* Entry(const AActor* Actor) const
    {
        return Game.World()->GetSubsystem<USuppressMaterialSubsystem>()->FindSuppressed(MeshOf(Actor));
    }

    FEngineTestFixture Game;
    UMaterial* Fading = nullptr;
    UMaterial* Plain = nullptr;
    UStaticMesh* Mesh = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ASuppressTestCharacter, "/Script/ProductionTests") {}

TEST_F(SuppressMaterialTriggerBoxTest, CharactersWhatTheyCarryOrOwnAndMeshlessActorsAreNeverSuppressed)
{
    // High above the walls at the origin, so the box is asked about them without having suppressed
    // them.
    ASuppressMaterialTriggerBox* Suppressor = Box(FVector(0.0, 0.0, 5000.0));
    ASuppressTestCharacter* Character = Game.World()->SpawnActor<ASuppressTestCharacter>();
    AActor* Carried = Wall(FVector::ZeroVector);
    Carried->AttachToActor(Character, FAttachmentTransformRules::KeepWorldTransform);
    AActor* OnCarried = Wall(FVector::ZeroVector);
    // The character is two links up from here, so looking at the direct parent alone would miss
    // it.
    OnCarried->AttachToActor(Carried, FAttachmentTransformRules::KeepWorldTransform);
    AActor* Owned = Wall(FVector::ZeroVector);
    // Ownership without attachment: the wall is not in the character's attachment chain.
    Owned->SetOwner(Character);
    AActor* Meshless = Game.World()->SpawnActor<AActor>();
    // The sphere is a primitive component but not a mesh, so having a primitive is not enough to
    // be suppressible.
    USphereComponent* Sphere = NewObject<USphereComponent>(Meshless, TEXT("Sphere"));
    Meshless->SetRootComponent(Sphere);
    Sphere->RegisterComponent();

    // The last row is the counterpart to the others: a wall with no tie to a character must be
    // accepted, or a check that refuses everything would pass.
    const struct
    {
        const char* Name;
        const AActor* Actor;
        bool bSuppressible;
    } Cases[] = {
        {"None", nullptr, false},
        {"TheBoxItself", Suppressor, false},
        {"ACharacter", Character, false},
        {"AttachedToACharacter", Carried, false},
        {"AttachedFurtherUpTheChain", OnCarried, false},
        {"OwnedByACharacter", Owned, false},
        {"WithoutAMesh", Meshless, false},
        {"AWall", Wall(FVector::ZeroVector), true},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(Suppressor->IsSuppressibleActor(Case.Actor), Case.bSuppressible) << Case.Name;
    }
    TArray<UPrimitiveComponent*> Primitives;
    ASuppressMaterialTriggerBox::CollectPrimitives(Character, Primitives);
    EXPECT_TRUE(Primitives.IsEmpty()) << "nothing of a character";
    // Collecting looks down from the given actor and not up: Carried hangs on a character, yet its
    // own mesh is listed, followed by that of the actor attached to it.
    ASuppressMaterialTriggerBox::CollectPrimitives(Carried, Primitives);
    EXPECT_EQ(Primitives, (TArray<UPrimitiveComponent*>{MeshOf(Carried), MeshOf(OnCarried)}))
        << "attached actors follow their parent";
}

TEST_F(SuppressMaterialTriggerBoxTest, BeginPlaySuppressesWhatOverlapsTheBoxAndFadesOnlyMaterialsWithTheParameter)
{
    // The box reaches 300 cm along X; the wall's bounds start 50 cm before its centre.
    AActor* HalfInside = Wall(FVector(340.0, 0.0, 0.0));
    // The first wall starts at 340 - 50 = 290, inside the 300 cm reach; this one starts at 360 -
    // 50 = 310, just beyond it.
    AActor* Outside = Wall(FVector(360.0, 0.0, 0.0));
    // Without collision no overlap reports it: only the begin-play search of the bounds finds it.
    AActor* Ghost = Wall(FVector(0.0, 340.0, 0.0));
    // Must be switched off before the box is spawned, or an overlap could report the wall as well.
    MeshOf(Ghost)->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    ASuppressMaterialTriggerBox* Suppressor = Box(FVector::ZeroVector);
    ASSERT_NE(Entry(Ghost), nullptr);
    // The flag records how the actor was found: false for the begin-play search, true for an
    // overlap notification.
    EXPECT_FALSE(Suppressor->SuppressedActors[TWeakObjectPtr<AActor>(Ghost)].bFromOverlap);
    EXPECT_EQ(Entry(Ghost)->ReferenceCount, 1);

    const SuppressedPrimitive* Suppressed = Entry(HalfInside);
    ASSERT_NE(Suppressed, nullptr);
    EXPECT_EQ(Entry(Outside), nullptr);
    EXPECT_TRUE(Suppressor->SuppressedActors.Contains(TWeakObjectPtr<AActor>(HalfInside)));

    UStaticMeshComponent* Component = MeshOf(HalfInside);
    EXPECT_EQ(Suppressed->ReferenceCount, 1);
    // The entry holds the response from before the change, while the component itself now ignores
    // the camera.
    EXPECT_EQ(Suppressed->SavedCameraResponse, ECR_Block);
    EXPECT_EQ(Component->GetCollisionResponseToChannel(ECC_Camera), ECR_Ignore);
    EXPECT_EQ(Suppressed->SavedMaterials, (TArray<UMaterialInterface*>{Fading, Plain}));
    // The list runs parallel to the material slots: index 0 has an instance, index 1 is null
    // because nothing was installed there.
    ASSERT_EQ(Suppressed->InstalledMIDs.Num(), 2);
    UMaterialInstanceDynamic* Instance = Suppressed->InstalledMIDs[0];
    ASSERT_NE(Instance, nullptr);
    EXPECT_EQ(Component->GetMaterial(0), Instance);
    // The instance is created inside the component, so it belongs to this one wall and not to the
    // shared material.
    EXPECT_EQ(Instance->GetOuter(), Component);
    EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(FName(TEXT("Fade Length (S)"))), 1024.0f);
    EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(FName(TEXT("Fade Offset (S)"))), 48.0f);
    EXPECT_EQ(Suppressed->InstalledMIDs[1], nullptr);
    EXPECT_EQ(Component->GetMaterial(1), Plain) << "a material without the parameter keeps its slot";
    EXPECT_EQ(MeshOf(Outside)->GetCollisionResponseToChannel(ECC_Camera), ECR_Block);
}

TEST_F(SuppressMaterialTriggerBoxTest, ASecondBoxOrALaterOverlapOnlyCountsAComponentAlreadySuppressed)
{
    AActor* Shared = Wall(FVector::ZeroVector);
    Box(FVector::ZeroVector);
    UMaterialInterface* FirstInstance = MeshOf(Shared)->GetMaterial(0);
    // This box reaches from -200 to 400 along X, so the wall at the origin lies in both boxes.
    Box(FVector(100.0, 0.0, 0.0));
    ASSERT_NE(Entry(Shared), nullptr);
    EXPECT_EQ(Entry(Shared)->ReferenceCount, 2);
    EXPECT_EQ(MeshOf(Shared)->GetMaterial(0), FirstInstance) << "one set of instances";
    // Saving again for the second box would have stored the first instance here and lost the
    // original material.
    EXPECT_EQ(Entry(Shared)->SavedMaterials[0], Fading);

    ASuppressMaterialTriggerBox* Later = Box(FVector(0.0, 0.0, 5000.0));
    // Far from every box, so the wall is suppressed only through the notifications below.
    AActor* Walker = Wall(FVector(0.0, 0.0, -5000.0));
    Later->NotifyActorBeginOverlap(Walker);
    // The same box reports the same actor again, and the count stays at 1. Only another box raises
    // it, as with the shared wall above.
    Later->NotifyActorBeginOverlap(Walker);
    ASSERT_NE(Entry(Walker), nullptr);
    EXPECT_EQ(Entry(Walker)->ReferenceCount, 1) << "an actor is suppressed once per box";
    EXPECT_TRUE(Later->SuppressedActors[TWeakObjectPtr<AActor>(Walker)].bFromOverlap);
}

TEST_F(SuppressMaterialTriggerBoxTest, EveryInstanceBodyOfAnInstancedMeshIgnoresTheCamera)
{
    AActor* Foliage = Wall<UInstancedStaticMeshComponent>(FVector::ZeroVector);
    UInstancedStaticMeshComponent* Instanced = Foliage->FindComponentByClass<UInstancedStaticMeshComponent>();
    // The instances are added before the box is spawned, so their bodies exist when it suppresses
    // the component.
    Instanced->AddInstance(FTransform(FVector(10.0, 0.0, 0.0)));
    Instanced->AddInstance(FTransform(FVector(20.0, 0.0, 0.0)));
    Box(FVector::ZeroVector);
    EXPECT_EQ(Instanced->GetCollisionResponseToChannel(ECC_Camera), ECR_Ignore);
    // Each instance has a body with its own responses, so checking the component's response alone
    // would not show that these follow.
    for (const FBodyInstance& Body : Instanced->InstanceBodies)
    {
        EXPECT_EQ(Body.GetResponseToChannel(ECC_Camera), ECR_Ignore);
    }
}
