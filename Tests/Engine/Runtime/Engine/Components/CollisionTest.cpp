#include "../EngineTestTypes.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// An actor with a sphere root that records its overlap events.
class AOverlapRecorder : public AActor
{
    DECLARE_CLASS(AOverlapRecorder, AActor)
public:
    AOverlapRecorder()
    {
        Sphere = CreateDefaultSubobject<USphereComponent>(FName(TEXT("Sphere")));
        RootComponent = Sphere;
    }

    void HandleBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                            UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                            const FHitResult& SweepResult)
    {
        (void)OverlappedComponent;
        (void)OtherComp;
        (void)OtherBodyIndex;
        (void)bFromSweep;
        (void)SweepResult;
        RecordEngineTestEvent(GetName(), *(FString(TEXT("BeginOverlap ")) + GetNameSafe(OtherActor)));
    }
    void HandleEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                          UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
    {
        (void)OverlappedComponent;
        (void)OtherComp;
        (void)OtherBodyIndex;
        RecordEngineTestEvent(GetName(), *(FString(TEXT("EndOverlap ")) + GetNameSafe(OtherActor)));
    }
    void HandleActorBeginOverlap(AActor* OverlappedActor, AActor* OtherActor)
    {
        (void)OverlappedActor;
        RecordEngineTestEvent(GetName(), *(FString(TEXT("ActorBeginOverlap ")) + GetNameSafe(OtherActor)));
    }

    USphereComponent* Sphere = nullptr;
};

IMPLEMENT_CLASS(AOverlapRecorder, "/Script/EngineTests")
{
    Class.Function(
        "HandleBeginOverlap", &AOverlapRecorder::HandleBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, HandleEndOverlap,
                     {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"});
    REFLECT_FUNCTION(Class, HandleActorBeginOverlap, {"OverlappedActor", "OtherActor"});
}

namespace
{
class FCollisionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
        GEngineTestEvents.Reset();
    }

    AOverlapRecorder* SpawnRecorder(const TCHAR* Name)
    {
        FActorSpawnParameters Params;
        Params.Name = FName(Name);
        AOverlapRecorder* Actor = World->SpawnActor<AOverlapRecorder>(Params);
        Actor->Sphere->OnComponentBeginOverlap.AddDynamic(Actor, &AOverlapRecorder::HandleBeginOverlap);
        Actor->Sphere->OnComponentEndOverlap.AddDynamic(Actor, &AOverlapRecorder::HandleEndOverlap);
        Actor->OnActorBeginOverlap.AddDynamic(Actor, &AOverlapRecorder::HandleActorBeginOverlap);
        return Actor;
    }

    FEngineTestFixture Game;
    UWorld* World = nullptr;
};
} // namespace

TEST_F(FCollisionTest, ProfilesSetEnabledStateObjectTypeAndResponses)
{
    struct FProfileCase
    {
        const char* Profile;
        ECollisionEnabled::Type Enabled;
        ECollisionChannel ObjectType;
        ECollisionChannel Probe;
        ECollisionResponse ProbeResponse;
    };
    const FProfileCase Cases[] = {
        {"NoCollision", ECollisionEnabled::NoCollision, ECC_WorldStatic, ECC_Pawn, ECR_Ignore},
        {"BlockAll", ECollisionEnabled::QueryAndPhysics, ECC_WorldStatic, ECC_Pawn, ECR_Block},
        {"OverlapAll", ECollisionEnabled::QueryOnly, ECC_WorldStatic, ECC_Pawn, ECR_Overlap},
        {"Pawn", ECollisionEnabled::QueryAndPhysics, ECC_Pawn, ECC_Visibility, ECR_Ignore},
        {"Trigger", ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECC_Pawn, ECR_Overlap},
        {"Trigger", ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECC_Visibility, ECR_Ignore},
    };
    AOverlapRecorder* Actor = SpawnRecorder(TEXT("Shape"));
    for (const FProfileCase& Case : Cases)
    {
        Actor->Sphere->SetCollisionProfileName(FName(Case.Profile));
        EXPECT_EQ(Actor->Sphere->GetCollisionProfileName(), FName(Case.Profile));
        EXPECT_EQ(Actor->Sphere->GetCollisionEnabled(), Case.Enabled) << Case.Profile;
        EXPECT_EQ(Actor->Sphere->GetCollisionObjectType(), Case.ObjectType) << Case.Profile;
        EXPECT_EQ(Actor->Sphere->GetCollisionResponseToChannel(Case.Probe), Case.ProbeResponse)
            << Case.Profile;
    }
    Actor->Sphere->SetCollisionResponseToChannel(ECC_GameTraceChannel5, ECR_Overlap);
    EXPECT_EQ(Actor->Sphere->GetCollisionProfileName(), FName(TEXT("Trigger")))
        << "an unchanged response keeps the profile";
    Actor->Sphere->SetCollisionResponseToChannel(ECC_GameTraceChannel5, ECR_Block);
    EXPECT_EQ(Actor->Sphere->GetCollisionProfileName(), UCollisionProfile::CustomCollisionProfileName);
    EXPECT_EQ(Actor->Sphere->GetCollisionResponseToChannel(ECC_GameTraceChannel5), ECR_Block);
    Actor->Sphere->SetCollisionResponseToAllChannels(ECR_Ignore);
    EXPECT_EQ(Actor->Sphere->GetCollisionResponseToChannel(ECC_GameTraceChannel5), ECR_Ignore);

    Actor->Sphere->SetCollisionProfileName(FName(TEXT("NotAProfile")));
    EXPECT_TRUE(Game.Log().Contains("no collision profile named NotAProfile"));
    EXPECT_EQ(Actor->Sphere->GetCollisionProfileName(), FName(TEXT("NotAProfile")));
}

TEST_F(FCollisionTest, ProjectProfilesAndChannelNamesComeFromConfigLines)
{
    UCollisionProfile* Profiles = UCollisionProfile::Get();
    EXPECT_TRUE(
        Profiles->LoadFromConfigLines({TEXT("(Name=\"TestCharacter\",CollisionEnabled=QueryAndPhysics,"
                                            "ObjectTypeName=\"Pawn\","
                                            "CustomResponses=((Channel=\"Weapon\",Response=ECR_Overlap),("
                                            "Channel=\"Camera\",Response=ECR_Ignore)))")},
                                      {TEXT("(Channel=ECC_GameTraceChannel5,DefaultResponse=ECR_Ignore,"
                                            "bTraceType=False,Name=\"Weapon\")")}));
    ECollisionChannel Weapon = ECC_WorldStatic;
    ASSERT_TRUE(Profiles->FindChannel(FName(TEXT("Weapon")), Weapon));
    EXPECT_EQ(Weapon, ECC_GameTraceChannel5);
    AOverlapRecorder* Actor = SpawnRecorder(TEXT("Configured"));
    Actor->Sphere->SetCollisionProfileName(FName(TEXT("TestCharacter")));
    EXPECT_EQ(Actor->Sphere->GetCollisionResponseToChannel(ECC_GameTraceChannel5), ECR_Overlap);
    EXPECT_EQ(Actor->Sphere->GetCollisionResponseToChannel(ECC_Camera), ECR_Ignore);
    EXPECT_EQ(Actor->Sphere->GetCollisionObjectType(), ECC_Pawn);

    EXPECT_FALSE(Profiles->LoadFromConfigLines(
        {TEXT("(Name=\"Broken\",ObjectTypeName=\"NoSuchChannel\")"), TEXT("not a struct")}, {}));
    EXPECT_EQ(Profiles->FindProfile(FName(TEXT("Broken"))), nullptr);
    EXPECT_TRUE(Game.Log().Contains("Skipped collision profile entry"));
    Profiles->ReloadConfig();
    EXPECT_EQ(Profiles->FindProfile(FName(TEXT("TestCharacter"))), nullptr)
        << "the engine's presets come back";
}

TEST_F(FCollisionTest, OverlapEventsReachBothComponentsAndBothActorsOnce)
{
    AOverlapRecorder* A = SpawnRecorder(TEXT("A"));
    AOverlapRecorder* B = SpawnRecorder(TEXT("B"));
    A->Sphere->BeginComponentOverlap(B->Sphere);
    A->Sphere->BeginComponentOverlap(B->Sphere);
    EXPECT_TRUE(A->IsOverlappingActor(B));
    EXPECT_TRUE(B->IsOverlappingActor(A));
    TArray<AActor*> Overlapping;
    B->GetOverlappingActors(Overlapping);
    EXPECT_EQ(Overlapping, TArray<AActor*>({A}));
    A->Sphere->EndComponentOverlap(B->Sphere);
    EXPECT_FALSE(A->IsOverlappingActor(B));
    const TArray<FString> Expected = {
        TEXT("A:BeginOverlap B"),      TEXT("B:BeginOverlap A"), TEXT("A:ActorBeginOverlap B"),
        TEXT("B:ActorBeginOverlap A"), TEXT("A:EndOverlap B"),   TEXT("B:EndOverlap A"),
    };
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();
}

TEST_F(FCollisionTest, NoOverlapEventsWithoutQueryCollisionOrOverlapEvents)
{
    AOverlapRecorder* A = SpawnRecorder(TEXT("A"));
    AOverlapRecorder* B = SpawnRecorder(TEXT("B"));
    B->Sphere->SetGenerateOverlapEvents(false);
    A->Sphere->BeginComponentOverlap(B->Sphere);
    B->Sphere->SetGenerateOverlapEvents(true);
    B->Sphere->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
    A->Sphere->BeginComponentOverlap(B->Sphere);
    EXPECT_TRUE(GEngineTestEvents.Events.IsEmpty()) << *GEngineTestEvents.Join();

    B->Sphere->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    A->Sphere->BeginComponentOverlap(B->Sphere);
    GEngineTestEvents.Reset();
    B->Destroy();
    EXPECT_TRUE(GEngineTestEvents.Contains(TEXT("A:EndOverlap B"))) << "leaving the world ends the overlap";
    EXPECT_FALSE(A->IsOverlappingActor(B));
}

TEST_F(FCollisionTest, ShapesScaleTheirSizesWithTheWorldScale)
{
    AActor* Actor = World->SpawnActor<AOverlapRecorder>();
    USphereComponent* Sphere = Cast<AOverlapRecorder>(Actor)->Sphere;
    Sphere->SetSphereRadius(10.0f);
    UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
    Box->SetupAttachment(Sphere);
    Box->SetBoxExtent(FVector(1.0, 2.0, 3.0));
    UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>(Actor);
    Capsule->SetupAttachment(Sphere);
    Capsule->SetCapsuleSize(5.0f, 20.0f);
    Actor->SetActorScale3D(FVector(2.0, 3.0, 4.0));

    EXPECT_FLOAT_EQ(Sphere->GetUnscaledSphereRadius(), 10.0f);
    EXPECT_FLOAT_EQ(Sphere->GetScaledSphereRadius(), 20.0f) << "the smallest axis scale";
    EXPECT_TRUE(Box->GetScaledBoxExtent().Equals(FVector(2.0, 6.0, 12.0)));
    EXPECT_FLOAT_EQ(Capsule->GetScaledCapsuleRadius(), 10.0f);
    EXPECT_FLOAT_EQ(Capsule->GetScaledCapsuleHalfHeight(), 40.0f);
    Capsule->SetCapsuleSize(30.0f, 20.0f);
    EXPECT_FLOAT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), 30.0f)
        << "the half height is never below the radius";
}
