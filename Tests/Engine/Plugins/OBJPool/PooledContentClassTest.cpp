/*
 * Writes a Blueprint class as JSON into the content folder, loads it and lets a shared object pool
 * make instances of it. The content class derives from ATestPooledMinion and overrides a plain
 * property and a property of a component. Three instances are then drawn through the deferred
 * spawn calls, two made in advance and one on demand, to show that both ways of making them apply
 * the content's defaults and give each minion its own component.
 */
#include "Components/SphereComponent.h"
#include "Engine/Blueprint.h"
#include "Engine/World.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "PoolFunctionLibrary.h"
#include "PooledPawn.h"
#include "SharedObjectPool.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// A pooled minion whose constructor sizes its reach: a class defined in content overrides both.
class ATestPooledMinion : public APooledPawn
{
    DECLARE_CLASS(ATestPooledMinion, APooledPawn)
public:
    ATestPooledMinion()
    {
        Reach = CreateDefaultSubobject<USphereComponent>(FName(TEXT("Reach")));
        Reach->SetupAttachment(GetRootComponent());
        // The false skips the overlap update, which has no use while the object is still being
        // constructed.
        Reach->SetSphereRadius(50.0f, false);
    }

    int32 Damage = 1;
    USphereComponent* Reach = nullptr;
};

IMPLEMENT_CLASS(ATestPooledMinion, "/Script/OBJPoolTests")
{
    // The JSON names its defaults by property name, so Damage and Reach must be registered here to
    // be found.
    REFLECT_PROPERTY(Class, Damage);
    REFLECT_PROPERTY(Class, Reach, CPF_InstancedReference);
}

namespace
{
TEST(PooledContentClass, APoolOfAContentClassMakesAndHandsOutInstancesWithItsDefaults)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    // Classes stay made for the process: each run loads its own copy of the file.
    static int32 NumRuns = 0;
    // Gives Enemies1, Enemies2 and so on, so a repeated run in one process gets a new class path
    // and not the class loaded before.
    const FString Folder = FString::Printf(TEXT("Enemies%d"), ++NumRuns);
    // "Reech" is a deliberate misspelling that matches no property: it must be logged and skipped
    // while the other defaults still apply.
    ASSERT_TRUE(IFileSystem::Get().SaveStringToFile(
        TEXT(R"({"Class": "/Script/Engine.Blueprint", "Properties": {
        "ParentClass": "/Script/OBJPoolTests.TestPooledMinion",
        "Defaults": {"Damage": 12, "Reach": {"Properties": {"SphereRadius": 120}}, "Reech": {}}}})"),
        FPaths::ProjectContentDir() + Folder + TEXT("/BP_PooledMinion.json")));
    // /Game/ stands for the project's content directory, and the _C suffix names the class
    // generated from the Blueprint, not the Blueprint asset.
    UClass* MinionClass = LoadClass<ATestPooledMinion>(
        nullptr, *FString::Printf(TEXT("/Game/%s/BP_PooledMinion.BP_PooledMinion_C"), *Folder));
    ASSERT_NE(MinionClass, nullptr);
    EXPECT_TRUE(Game.Log().Contains(TEXT("the default Reech was skipped"))) << *Game.Log().Text();

    AActor* PoolOwner = Game.World()->SpawnActor<AActor>();
    USharedObjectPool* Pool = NewObject<USharedObjectPool>(PoolOwner, FName(TEXT("Pool")));
    // The template entry must be in place before RegisterComponent, because the pool already holds
    // its two instances right after registering.
    Pool->TemplateClasses.Add(MinionClass, 2);
    Pool->RegisterComponent();
    ASSERT_EQ(Pool->GetNumResting(MinionClass), 2) << "the pool made its instances of the content class";

    TArray<ATestPooledMinion*> Drawn;
    // One draw more than the pool has resting, so the last has to make a new instance from the
    // content class.
    for (int32 Index = 0; Index < 3; ++Index)
    {
        bool bSuccess = false;
        const FTransform At(FVector(100.0 * Index, 0.0, 0.0));
        AActor* Actor = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
            Game.World(), Pool, MinionClass, FPoolSpawnOptions(), At,
            ESpawnActorCollisionHandlingMethod::AlwaysSpawn, PoolOwner, false, bSuccess);
        ASSERT_TRUE(bSuccess);
        UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Actor, At);
        // The cast gives null for an instance of the wrong class, which the loop below catches
        // before using it.
        Drawn.Add(Cast<ATestPooledMinion>(Actor));
    }
    EXPECT_EQ(Pool->GetNumInstances(), 3) << "the third was made when the two resting ones were out";
    for (ATestPooledMinion* Minion : Drawn)
    {
        ASSERT_NE(Minion, nullptr);
        EXPECT_EQ(Minion->GetClass(), MinionClass);
        // 12 comes from the content; the constructor's value of 1 here would mean the defaults
        // were not applied.
        EXPECT_EQ(Minion->Damage, 12);
        ASSERT_NE(Minion->Reach, nullptr);
        EXPECT_EQ(Minion->Reach->GetOwner(), Minion) << "a component of its own";
        EXPECT_FLOAT_EQ(Minion->Reach->GetUnscaledSphereRadius(), 120.0f)
            << "the content's radius, not the constructor's";
    }
}
} // namespace
