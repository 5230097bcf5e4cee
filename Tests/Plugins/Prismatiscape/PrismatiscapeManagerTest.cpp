// The foliage-interaction manager: its spawn and cache per world, the registration of shape
// sources, the order of its per-tick steps, the gather and the debug shapes.
#include "DrawDebugHelpers.h"
#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "PrismatiscapeTestSupport.h"
#include "Tests/TestScope.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/ScriptEvent.h"

#include <gtest/gtest.h>

namespace
{
// A content deform source that returns one capsule whose start X is Tag.
UClass* MakeTaggedDeformClass()
{
    // Derives a class at run time with a Tag property and an override of the capsule event,
    // standing in for a source made in content.
    FGeneratedClassBuilder Builder(UPrismatiscapeDeformComponent::StaticClass(), TEXT("BP_TaggedDeform_C"));
    Builder.AddProperty<double>(TEXT("Tag"), 0.0);
    Builder.Override(
        TEXT("BP_GetDeformCapsules"),
        [](UPrismatiscapeDeformComponent* Self, TArray<FVector4>& Starts, TArray<FVector4>& Ends,
           TArray<FVector4>& StartVelocities, TArray<FVector4>& EndVelocities)
        {
            // Tag exists only in the generated class and has no C++ member, so it is found by name
            // through reflection.
            const double Tag =
                *Self->GetClass()->FindPropertyByName(TEXT("Tag"))->ContainerPtrToValuePtr<double>(Self);
            // The fourth component is the radius for the locations and the strength for the
            // velocities. One entry goes into each of the four arrays, which keeps them parallel.
            Starts.Add(FVector4(Tag, 0.0, 0.0, 5.0));
            Ends.Add(FVector4(Tag, 0.0, 100.0, 5.0));
            StartVelocities.Add(FVector4(0.0, 0.0, 0.0, 1.0));
            EndVelocities.Add(FVector4(0.0, 0.0, 0.0, 1.0));
        });
    return Builder.Finish();
}

// Source must be an instance of the tagged class: the property lookup is dereferenced without a
// check.
void SetTag(UObject* Source, double Tag)
{
    *Source->GetClass()->FindPropertyByName(TEXT("Tag"))->ContainerPtrToValuePtr<double>(Source) = Tag;
}

// Each tagged source writes its Tag as the start X, so this list shows which sources were
// gathered, how often and in what order.
TArray<double> StartTags(const APrismatiscapeManager& Manager)
{
    TArray<double> Tags;
    for (const FVector4& Start : Manager.CapsuleStartLocationAndRadius)
    {
        Tags.Add(Start.X);
    }
    return Tags;
}
} // namespace

// Reaches the manager by three ways (the test game, the lookup and the world's subsystem), which
// must all agree.
TEST(PrismatiscapeManager, EveryWorldSpawnsOneAtTheOriginThatDoesNotTickYet)
{
    FPrismatiscapeTestGame Game;
    ASSERT_TRUE(Game.IsReady());
    APrismatiscapeManager* Manager = Game.Manager();
    ASSERT_NE(Manager, nullptr);
    EXPECT_EQ(Manager->GetWorld(), Game.World());
    EXPECT_EQ(Manager->GetActorLocation(), FVector::ZeroVector);
    // Its tick starts disabled, so the tests run the manager through TickManager.
    EXPECT_FALSE(Manager->IsActorTickEnabled());
    // With no world context the lookup falls back on the cached manager.
    EXPECT_EQ(UPrismatiscapeWorldSubsystem::GetPrismatiscapeManager(nullptr), Manager);
    EXPECT_EQ(Game.World()->GetSubsystem<UPrismatiscapeWorldSubsystem>()->GetManager(), Manager);
}

TEST(PrismatiscapeManager, WithoutAClassNothingIsSpawnedAndNothingRegisters)
{
    // A null class means that the subsystem has nothing to spawn.
    FPrismatiscapeTestGame Game(nullptr);
    ASSERT_TRUE(Game.IsReady());
    EXPECT_EQ(Game.Manager(), nullptr);
    EXPECT_EQ(UPrismatiscapeWorldSubsystem::GetPrismatiscapeManager(nullptr), nullptr);
    // The source begins play, which would normally register it, and is then switched off; both
    // have to get by without a manager.
    UPrismatiscapeDeformComponent* Source =
        FPrismatiscapeTestGame::AddSource<UPrismatiscapeDeformComponent>(Game.SpawnOwner());
    Source->ToggleDrawing(false);
    EXPECT_EQ(UPrismatiscapeWorldSubsystem::GetPrismatiscapeManager(Source), nullptr);
}

TEST(PrismatiscapeManager, TheCacheAnswersTheLastManagerUntilAWorldWithOneIsCleanedUp)
{
    // The scope is declared outside the game's block, so the settings, and the cache in them, can
    // still be examined after the world is gone.
    FPrismatiscapeSettingsScope Scope(APrismatiscapeManager::StaticClass());
    // A weak pointer, so the test does not itself keep the manager alive past its world.
    TWeakObjectPtr<APrismatiscapeManager> First;
    {
        FEngineTestFixture Game;
        ASSERT_TRUE(Game.IsReady());
        First = UPrismatiscapeWorldSubsystem::GetPrismatiscapeManager(Game.World());
        ASSERT_TRUE(First.IsValid());
        EXPECT_EQ(UPrismatiscapeWorldSubsystem::GetPrismatiscapeManager(nullptr), First.Get());
    }
    // Cleaning up the world must clear the cache; otherwise a later world could be handed a
    // manager from a dead one.
    EXPECT_EQ(UPrismatiscapeWorldSubsystem::GetPrismatiscapeManager(nullptr), nullptr);
    EXPECT_FALSE(UPrismatiscapeSettings::GetPrismatiscapeSettings()->CachedManager.IsValid());
}

// Registration: each step toggles one of three sources (A, B, C, all begun with bDrawByDefault
// off) and the manager's list is compared after the last step.
struct FRegistrationCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* Name;
    // Each pair is a source's index and whether its drawing is switched on or off, applied in
    // order.
    TArray<TPair<int32, bool>> Toggles;
    // Source indices in the order the list must have; an index listed twice means two entries for
    // that source.
    TArray<int32> Expected;
};

class PrismatiscapeRegistration : public testing::TestWithParam<FRegistrationCase>
{
};

// Replays the toggles on three sources of one owner, then compares the whole list, so both order
// and duplicates count.
TEST_P(PrismatiscapeRegistration, KeepsTheListAsToggled)
{
    FPrismatiscapeTestGame Game;
    ASSERT_TRUE(Game.IsReady());
    AActor* Owner = Game.SpawnOwner();
    TArray<UPrismatiscapeDeformComponent*> Sources;
    for (int32 Index = 0; Index < 3; ++Index)
    {
        // Begun without drawing, so the list is empty before the first toggle.
        Sources.Add(FPrismatiscapeTestGame::AddSource<UPrismatiscapeDeformComponent>(Owner, false));
    }
    for (const TPair<int32, bool>& Toggle : GetParam().Toggles)
    {
        Sources[Toggle.Key]->ToggleDrawing(Toggle.Value);
    }
    TArray<UPrismatiscapeDeformComponent*> Expected;
    for (int32 Index : GetParam().Expected)
    {
        Expected.Add(Sources[Index]);
    }
    EXPECT_EQ(Game.Manager()->DeformComponents, Expected);
}

// Switching on appends without looking for an earlier entry; switching off takes out one entry and
// moves the last into its place. So {0, 1, 2} without 1 becomes {0, 2}, and {0, 1, 0} without its
// first 0 becomes {0, 1}, where closing the gap by shifting would give {1, 0}.
INSTANTIATE_TEST_SUITE_P(
    Toggles, PrismatiscapeRegistration,
    testing::Values(
        FRegistrationCase{"EnabledTwiceIsListedTwice", {{0, true}, {0, true}}, {0, 0}},
        FRegistrationCase{"DisabledOnceLeavesOne", {{0, true}, {0, true}, {0, false}}, {0}},
        FRegistrationCase{
            "AMiddleRemovalMovesTheLastIntoItsPlace", {{0, true}, {1, true}, {2, true}, {1, false}}, {0, 2}},
        FRegistrationCase{"DisablingAnUnlistedSourceChangesNothing", {{0, true}, {1, false}}, {0}},
        FRegistrationCase{"TheFirstMatchIsRemoved", {{0, true}, {1, true}, {0, true}, {0, false}}, {0, 1}}),
    [](const testing::TestParamInfo<FRegistrationCase>& Info) { return std::string(Info.param.Name); });

TEST(PrismatiscapeManager, BeginPlayRegistersEachKindInItsListAndCachesTheOwnersScale)
{
    FPrismatiscapeTestGame Game;
    ASSERT_TRUE(Game.IsReady());
    // A scale other than 1 tells a cached value from the default.
    AActor* Scaled = Game.SpawnOwner(USceneComponent::StaticClass(), FVector::ZeroVector, 2.5);
    UPrismatiscapeDeformComponent* Deform =
        FPrismatiscapeTestGame::AddSource<UPrismatiscapeDeformComponent>(Scaled);
    UPrismatiscapeWindComponent* Wind =
        FPrismatiscapeTestGame::AddSource<UPrismatiscapeWindComponent>(Scaled);
    UPrismatiscapeInteractionBubbleComponent* Bubble =
        FPrismatiscapeTestGame::AddSource<UPrismatiscapeInteractionBubbleComponent>(Scaled);
    // Begun with drawing off: it must stay out of the list and still cache the scale.
    UPrismatiscapeDeformComponent* Unlisted =
        FPrismatiscapeTestGame::AddSource<UPrismatiscapeDeformComponent>(Scaled, false);
    // The base kind belongs to none of the three lists, yet caches the scale as well.
    UPrismatiscapeDrawComponent* Plain =
        FPrismatiscapeTestGame::AddSource<UPrismatiscapeDrawComponent>(Scaled);
    // Its owner has no root component to read a scale from, so the scale must come out as 1. It is
    // still registered.
    UPrismatiscapeWindComponent* Rootless =
        FPrismatiscapeTestGame::AddSource<UPrismatiscapeWindComponent>(Game.SpawnOwner(nullptr));

    APrismatiscapeManager* Manager = Game.Manager();
    EXPECT_EQ(Manager->DeformComponents, TArray<UPrismatiscapeDeformComponent*>({Deform}));
    // Entries follow the order in which the sources were added.
    EXPECT_EQ(Manager->WindComponents, TArray<UPrismatiscapeWindComponent*>({Wind, Rootless}));
    EXPECT_EQ(Manager->InteractionBubbleComponents,
              TArray<UPrismatiscapeInteractionBubbleComponent*>({Bubble}));
    EXPECT_FLOAT_EQ(Deform->ActorScale, 2.5f);
    EXPECT_FLOAT_EQ(Unlisted->ActorScale, 2.5f);
    EXPECT_FLOAT_EQ(Plain->ActorScale, 2.5f);
    EXPECT_FLOAT_EQ(Rootless->ActorScale, 1.0f);
    // Registering does not make a source visible, so a test that wants it gathered sets the flag
    // itself.
    EXPECT_FALSE(Deform->bIsVisible);
}

// Four sources tagged 1 to 4 are made to differ in visibility, listing and life, so the tags
// gathered show which rule dropped or repeated each one.
TEST(PrismatiscapeManager, TheGatherTakesVisibleLiveSourcesInListOrderAndContentResultsArrayByArray)
{
    FPrismatiscapeTestGame Game;
    ASSERT_TRUE(Game.IsReady());
    UClass* Tagged = MakeTaggedDeformClass();
    AActor* Owner = Game.SpawnOwner();
    TArray<UPrismatiscapeDeformComponent*> Sources;
    for (int32 Index = 0; Index < 4; ++Index)
    {
        Sources.Add(FPrismatiscapeTestGame::AddSource<UPrismatiscapeDeformComponent>(Owner, true, Tagged));
        // Tags start at 1, so a source left at the property's default of 0 would stand out.
        SetTag(Sources.Last(), Index + 1);
    }
    Game.TickManager();
    EXPECT_TRUE(Game.Manager()->CapsuleStartLocationAndRadius.IsEmpty()) << "a fresh source is not visible";

    for (UPrismatiscapeDeformComponent* Source : Sources)
    {
        Source->bIsVisible = true;
    }
    // Listed a second time, at the end: the list is now sources 0, 1, 2, 3, 0.
    Sources[0]->ToggleDrawing(true);
    Sources[2]->bIsVisible = false;
    // This source is still flagged visible, so only its destruction can keep it out of the gather.
    Sources[3]->DestroyComponent();
    Game.TickManager();
    APrismatiscapeManager* Manager = Game.Manager();
    // Source 2 is hidden and source 3 destroyed, which leaves 0, 1 and the second entry of 0: tags
    // 1, 2, 1.
    EXPECT_EQ(StartTags(*Manager), TArray<double>({1.0, 2.0, 1.0}));
    ASSERT_EQ(Manager->CapsuleEndLocationAndRadius.Num(), 3);
    // The same index in each array must belong to the same capsule; entry 1 is the source tagged
    // 2.
    EXPECT_EQ(Manager->CapsuleEndLocationAndRadius[1], FVector4(2.0, 0.0, 100.0, 5.0));
    EXPECT_EQ(Manager->CapsuleStartVelocityAndStrength.Num(), 3);
    EXPECT_EQ(Manager->CapsuleEndVelocityAndStrength.Num(), 3);

    // The next tick starts from empty arrays, in the storage of the last.
    const FVector4* Storage = Manager->CapsuleStartLocationAndRadius.GetData();
    Game.TickManager();
    // Still three entries and not six, so the arrays were emptied before the second gather.
    EXPECT_EQ(StartTags(*Manager), TArray<double>({1.0, 2.0, 1.0}));
    // An unchanged address shows that the emptying keeps the allocation, so a steady number of
    // shapes costs no new memory each tick.
    EXPECT_EQ(Manager->CapsuleStartLocationAndRadius.GetData(), Storage);
    // Four entries from begin play and one from the extra toggle. The hidden and the destroyed
    // source are skipped but stay listed.
    EXPECT_EQ(Manager->DeformComponents.Num(), 5) << "the gather removes no entry";
}

TEST(PrismatiscapeManager, ANativeSourceAddsNothingOfItsOwn)
{
    FPrismatiscapeTestGame Game;
    ASSERT_TRUE(Game.IsReady());
    AActor* Owner = Game.SpawnOwner();
    // Made visible so that the gather does reach the source; the arrays then stay empty because
    // the native class supplies no capsule, not because it was skipped.
    FPrismatiscapeTestGame::AddSource<UPrismatiscapeDeformComponent>(Owner)->bIsVisible = true;
    FPrismatiscapeTestGame::AddSource<UPrismatiscapeWindComponent>(Owner)->bIsVisible = true;
    Game.TickManager();
    EXPECT_TRUE(Game.Manager()->CapsuleStartLocationAndRadius.IsEmpty());
    EXPECT_TRUE(Game.Manager()->WindCapsuleStartLocationAndRadius.IsEmpty());
}

TEST(PrismatiscapeManager, EachTickRunsItsStepsInOrderThroughContentOverrides)
{
    // Builds a manager class whose steps only write their names into the test's event list, so one
    // tick leaves a trace of the order.
    FGeneratedClassBuilder Builder(APrismatiscapeManager::StaticClass(), TEXT("BP_RecordingManager_C"));
    for (const TCHAR* Step :
         {TEXT("SetFollowLocationThisFrame"), TEXT("UpdateAllVisibilities"), TEXT("FlushAllArrays"),
          TEXT("GatherAllShapesFromRegisteredComponents"), TEXT("PostTick"), TEXT("DrawDebugShapes")})
    {
        // Copied into a string that the lambda captures by value, since the override runs long
        // after this loop.
        const FString Name(Step);
        // Override reports whether it took the name, so a step that content cannot override fails
        // here and not later as a gap in the trace.
        ASSERT_TRUE(
            Builder.Override(Step, [Name](APrismatiscapeManager*) { FTestScope::Get().Events().Add(Name); }));
    }
    // The actor's ordinary tick event is a content function of that name.
    Builder.AddFunction(
        TEXT("ReceiveTick"),
        [](APrismatiscapeManager*, float) { FTestScope::Get().Events().Add(TEXT("Tick")); },
        {TEXT("DeltaSeconds")}, FUNC_BlueprintEvent);
    UClass* Recording = Builder.Finish();
    ASSERT_NE(Recording, nullptr);

    FPrismatiscapeTestGame Game(Recording);
    ASSERT_TRUE(Game.IsReady());
    ASSERT_TRUE(Game.Manager()->IsA(Recording));
    // Drops what was recorded while the world started, so the list holds exactly one tick.
    Game.Fixture().Events().Reset();
    Game.TickManager();
    // The actor's own tick event comes first. The flush has to come before the gather, or it would
    // wipe the shapes just collected, and drawing comes last, when the arrays are full.
    EXPECT_EQ(
        Game.Fixture().Events().Events,
        TArray<FString>({TEXT("Tick"), TEXT("SetFollowLocationThisFrame"), TEXT("UpdateAllVisibilities"),
                         TEXT("FlushAllArrays"), TEXT("GatherAllShapesFromRegisteredComponents"),
                         TEXT("PostTick"), TEXT("DrawDebugShapes")}))
        << *Game.Fixture().Events().Join();
}

TEST(PrismatiscapeManager, TheFollowLocationIsTheFollowedComponentsOrZero)
{
    FPrismatiscapeTestGame Game;
    ASSERT_TRUE(Game.IsReady());
    APrismatiscapeManager* Manager = Game.Manager();
    // A stale value that is not zero, so the tick has to write zero itself when nothing is
    // followed.
    Manager->FollowLocationThisFrame = FVector(1.0, 2.0, 3.0);
    Game.TickManager();
    EXPECT_EQ(Manager->FollowLocationThisFrame, FVector::ZeroVector);
    // The owner's root component is what gets followed, so its world location is the expected
    // result.
    Manager->ComponentToFollow =
        Game.SpawnOwner(USceneComponent::StaticClass(), FVector(40.0, -5.0, 12.0))->GetRootComponent();
    Game.TickManager();
    EXPECT_EQ(Manager->FollowLocationThisFrame, FVector(40.0, -5.0, 12.0));
}

TEST(PrismatiscapeManager, DebugShapesDrawEveryCapsuleOnlyWhileTheVariableIsOn)
{
    FPrismatiscapeTestGame Game;
    ASSERT_TRUE(Game.IsReady());
    ASSERT_NE(IConsoleManager::Get().FindConsoleVariable(TEXT("pris.DebugShapes")), nullptr);
    // Checked before the variable is touched, so this is its starting value.
    EXPECT_FALSE(UPrismatiscapeSettings::GetPrismatiscapeSettings()->GetDrawDebugShapes()) << "off at start";
    APrismatiscapeManager* Manager = Game.Manager();
    // One deformation capsule, one wind capsule and one bubble, drawn.
    const auto Fill = [Manager]()
    {
        // The arrays are filled by hand and drawn by a direct call, because a full tick would
        // flush them first. The two radii differ so that the test can tell which one is drawn.
        Manager->CapsuleStartLocationAndRadius = {FVector4(0.0, 0.0, 0.0, 10.0)};
        Manager->CapsuleEndLocationAndRadius = {FVector4(0.0, 0.0, 100.0, 20.0)};
        Manager->CapsuleStartVelocityAndStrength = {FVector4(-500.0, 0.0, 500.0, 0.0)};
        Manager->WindCapsuleStartLocationAndRadius = {FVector4(200.0, 0.0, 0.0, 30.0)};
        Manager->WindCapsuleEndLocationAndRadius = {FVector4(400.0, 0.0, 0.0, 30.0)};
        Manager->WindCapsuleStartVelocityAndStrength = {FVector4(0.0, 0.0, 0.0, 1.0)};
        Manager->InteractionBubbleLocationAndRadius = {FVector4(0.0, 0.0, 0.0, 50.0)};
        Manager->DrawDebugShapes();
    };
    Fill();
    // The same arrays are drawn again below with the variable on, so only the variable can account
    // for the empty record.
    EXPECT_TRUE(GetRecordedDebugShapes(Game.World()).IsEmpty());

    FPrismatiscapeSettingsScope::SetDebugShapes(true);
    Fill();
    const TArray<FRecordedDebugShape> Shapes = GetRecordedDebugShapes(Game.World());
    ASSERT_EQ(Shapes.Num(), 2) << "bubbles are not drawn";
    EXPECT_EQ(Shapes[0].Kind, TEXT("Capsule"));
    // The midpoint between the start at Z 0 and the end at Z 100.
    EXPECT_EQ(Shapes[0].Center, FVector(0.0, 0.0, 50.0));
    EXPECT_FLOAT_EQ(Shapes[0].Size, 10.0f) << "the start radius";
    // Half the distance between the ends plus the start radius: 50 + 10. The half height includes
    // the round caps.
    EXPECT_FLOAT_EQ(Shapes[0].HalfHeight, 60.0f);
    // The start velocity gives the colour: -500, 0 and 500 become 0, 127 and 255, and the strength
    // of 0 becomes an alpha of 127.
    EXPECT_EQ(Shapes[0].Color, FColor(0, 127, 255, 127));
    EXPECT_EQ(Shapes[1].Center, FVector(300.0, 0.0, 0.0));
    // A capsule's long axis is Z, so one that runs along X must be turned to carry Z onto X.
    EXPECT_TRUE(Shapes[1].Rotation.RotateVector(FVector::UpVector).Equals(FVector(1.0, 0.0, 0.0), 1e-6));
    // No velocity gives the middle value in all three colour channels; the strength of 1.0 raises
    // the alpha to 128.
    EXPECT_EQ(Shapes[1].Color, FColor(127, 127, 127, 128));
    FlushPersistentDebugLines(Game.World());
}

// The range from -500 to 500 is spread over 0 to 255 and anything beyond is clamped: 250 lies
// three quarters of the way up and gives 191, while 900 gives the same 255 as 500.
TEST(PrismatiscapeManager, TheDebugColourMapsVelocitiesFromMinusToPlusFiveHundredOntoTheRange)
{
    struct FCase
    {
        double Component;
        uint8 Channel;
    };
    for (const FCase& Case : {FCase{-500.0, 0}, FCase{0.0, 127}, FCase{500.0, 255}, FCase{-900.0, 0},
                              FCase{900.0, 255}, FCase{250.0, 191}})
    {
        // Only X changes from case to case, so red follows it while green stays at the 127 of a
        // zero velocity.
        const FColor Color = APrismatiscapeManager::DebugShapeColor(FVector4(Case.Component, 0.0, 0.0, 1.0));
        EXPECT_EQ(Color.R, Case.Channel) << Case.Component;
        EXPECT_EQ(Color.G, 127);
        EXPECT_EQ(Color.A, 128) << "a strength of 1.0";
    }
}

TEST(PrismatiscapeSettings, TheManagerClassIsKeptOnlyWhenItDerivesFromTheManager)
{
    FPrismatiscapeTestGame Game;
    ASSERT_TRUE(Game.IsReady());
    // The folder matches the /Prismatiscape/Test/ part of the class paths below: a plugin's
    // Content folder is mounted under the plugin's name.
    const FString Folder = FPaths::ProjectPluginsDir() + TEXT("Prismatiscape/Content/Test/");
    const auto Plant = [&](const TCHAR* Name, const TCHAR* Parent)
    {
        // A minimal blueprint asset: its parent class is the one property that decides the
        // outcome.
        const FString Text = FString::Printf(
            TEXT("{\"Class\": \"/Script/Engine.Blueprint\", \"Properties\": {\"ParentClass\": \"%s\"}}"),
            Parent);
        ASSERT_TRUE(IFileSystem::Get().SaveStringToFile(Text, Folder + Name + TEXT(".json")));
    };
    // Two blueprints that differ in name and parent only, so the parent alone explains why one is
    // kept and the other refused.
    Plant(TEXT("BP_Manager"), TEXT("/Script/Prismatiscape.PrismatiscapeManager"));
    Plant(TEXT("BP_NotAManager"), TEXT("/Script/Engine.Actor"));

    // The path names the generated class, with the _C suffix, and not the blueprint asset itself.
    UClass* Found = UPrismatiscapeSettings::FindManagerClass(
        TEXT("/Script/Engine.Blueprint'/Prismatiscape/Test/BP_Manager.BP_Manager_C'"));
    ASSERT_NE(Found, nullptr) << "the quoted class path is read as a class reference";
    EXPECT_TRUE(Found->IsChildOf(APrismatiscapeManager::StaticClass()));
    EXPECT_EQ(Found->GetName(), TEXT("BP_Manager_C"));
    // This asset exists and loads as a class, but derives from the plain actor, so the result is
    // null rather than a class of the wrong kind.
    EXPECT_EQ(UPrismatiscapeSettings::FindManagerClass(
                  TEXT("/Script/Engine.Blueprint'/Prismatiscape/Test/BP_NotAManager.BP_NotAManager_C'")),
              nullptr);
    // The capture starts here so that it covers just the lookup of the absent asset, which must
    // return null without a warning.
    FScopedLogCapture Quiet;
    EXPECT_EQ(UPrismatiscapeSettings::FindManagerClass(
                  TEXT("/Script/Engine.Blueprint'/Prismatiscape/Test/BP_None.BP_None_C'")),
              nullptr);
    EXPECT_FALSE(Quiet.Contains("Warning")) << "a program without the content is not warned about it";
}
