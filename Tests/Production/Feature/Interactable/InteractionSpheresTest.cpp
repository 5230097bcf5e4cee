// The player's two interaction spheres in a small collision world: which interactables in reach
// prompt (facing, trace), in what order a press uses them, when the highlights show and hide, and
// the facing test's cone.
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Interactable/HighlightInteractComponent.h"
#include "Feature/Interactable/HighlightableInterface.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// One log for all chests, so the order of events between chests can be compared. It outlives a
// single test, which is why the fixture empties it before and after.
FEventLog GSphereEvents;

// A chest: a small box that blocks every trace and that the interaction spheres find (the "Interact"
// channel), usable while bUsable and the interactor faces it.
class AInteractionTestChest : public AActor, public IInteractableInterface, public IHighlightableInterface
{
    DECLARE_CLASS(AInteractionTestChest, AActor)
public:
    AInteractionTestChest()
    {
        Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
        Box->SetBoxExtent(FVector(20.0, 20.0, 20.0));
        Box->SetCollisionResponseToChannel(ECC_GameTraceChannel4, ECR_Block);
        SetRootComponent(Box);
    }
    bool CanInteract(AActor* Interactor, float ConeDegree) override
    {
        // An unusable chest refuses whatever the direction. A usable one leaves the answer to the
        // shared facing test, so turning the player is enough to change it.
        return bUsable && FGameCoreLibrary::CheckInteractLocation(Interactor, GetActorLocation(), ConeDegree);
    }
    void OnHoverStartInteract(UInteractorComponent*, AActor*) override { Tell(TEXT("prompt")); }
    void OnHoverStopInteract(UInteractorComponent*, AActor*) override { Tell(TEXT("no prompt")); }
    void OnEndInteract(AActor*) override { Tell(TEXT("left")); }
    void OnBeginInteract(AActor*) override { Tell(TEXT("used")); }
    void OnHighlight(UHighlightInteractComponent*, AActor*) override { Tell(TEXT("highlight")); }
    void OnUnHighlight(UHighlightInteractComponent*, AActor*, bool bInstant) override
    {
        Tell(bInstant ? TEXT("unhighlight at once") : TEXT("unhighlight"));
    }
    // Writes the chest's name, a space and the event, and the tests build their expected strings
    // in the same form.
    void Tell(const TCHAR* What) { GSphereEvents.Add(GetName() + TEXT(" ") + What); }

    UBoxComponent* Box = nullptr;
    // Read again at each CanInteract, so a test can flip it on a living chest and see the change
    // after ticking.
    bool bUsable = true;
};

// An actor in the way: one box of the given object type and trace responses.
AActor* SpawnBlocker(UWorld& World, const FVector& Location, ECollisionChannel ObjectType,
                     ECollisionResponse ToWorldStaticTrace, ECollisionResponse ToVisibilityTrace)
{
    AActor* Blocker = World.SpawnActor<AActor>(AActor::StaticClass(), Location, FRotator::ZeroRotator);
    UBoxComponent* Box = NewObject<UBoxComponent>(Blocker, TEXT("Blocker"));
    // Extents are half sizes: the box is 10 cm thick along X and 200 cm wide and high, so it
    // stands across the line from the player at the origin to a chest further along X.
    Box->SetBoxExtent(FVector(5.0, 100.0, 100.0));
    Blocker->SetRootComponent(Box);
    Box->SetCollisionObjectType(ObjectType);
    // Everything is ignored first and the two trace channels are set afterwards. In the reverse
    // order this call would wipe out their responses.
    Box->SetCollisionResponseToAllChannels(ECR_Ignore);
    Box->SetCollisionResponseToChannel(ECC_WorldStatic, ToWorldStaticTrace);
    Box->SetCollisionResponseToChannel(ECC_Visibility, ToVisibilityTrace);
    Box->RegisterComponent();
    // A plain AActor has no root component at spawn time to hold the location, so the box is
    // placed here, once it has become the root.
    Box->SetWorldLocation(Location);
    return Blocker;
}

// The player stands at the origin and looks along +X, with both spheres at 300 cm. A chest at X
// 150 is therefore in reach and in front, one at -150 is in reach but behind, and one at 2000 is
// out of reach.
class InteractionSpheresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        GSphereEvents.Reset();
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>(ACharacterPlayerBase::StaticClass(),
                                                                FVector::ZeroVector, FRotator::ZeroRotator);
        // The tests use these pointers unchecked. A fatal failure in SetUp keeps the test body
        // from running, so they are known to be set there.
        ASSERT_TRUE(Player && Player->InteractorComp && Player->HighlightInteractComp);
        Player->InteractorComp->SetSphereRadius(300.0f);
        Player->HighlightInteractComp->SetSphereRadius(300.0f);
    }
    void TearDown() override { GSphereEvents.Reset(); }

    AInteractionTestChest* SpawnChest(const FVector& Location, bool bUsable = true)
    {
        // Spawning is deferred so that bUsable is set before the chest is finished. With a plain
        // spawn the spheres could meet it while it still had the default of true and log a prompt
        // that the test did not ask for.
        AInteractionTestChest* Chest = Game.World()->SpawnActorDeferred<AInteractionTestChest>(
            AInteractionTestChest::StaticClass(), FTransform(Location));
        Chest->bUsable = bUsable;
        Chest->FinishSpawning(FTransform(Location));
        return Chest;
    }
    // The events of the interactor sphere and the press, without the highlights'.
    static TArray<FString> PromptEvents()
    {
        TArray<FString> Events;
        for (const FString& Event : GSphereEvents.Events)
        {
            // The word is also part of both unhighlight texts, so one test drops all three kinds
            // of highlight event.
            if (!Event.Contains(TEXT("highlight")))
            {
                Events.Add(Event);
            }
        }
        return Events;
    }
    // After the player has turned or a blocker has appeared, the tests tick a frame before they
    // read this.
    bool Hovered(AActor* Actor) const { return Player->InteractorComp->GetOverlapActorInfo(Actor).bHover; }
    // Calls the player's handler directly, so no key binding or input mapping takes part.
    void Press() { Player->OnInteractAction(FInputActionInstance(nullptr)); }

    FEngineTestFixture Game;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AInteractionTestChest, "/Script/ProductionTests")
{
    Class.Interface<IInteractableInterface>();
    Class.Interface<IHighlightableInterface>();
}

TEST_F(InteractionSpheresTest, TwoChestsInFrontBothPromptAndOnePressUsesBothInEntryOrder)
{
    // The chest named Second is spawned first on purpose: the expected order is that of entering
    // the sphere. At 150 cm ahead and 40 cm to the side, each chest is about 15 degrees off the
    // player's forward.
    AInteractionTestChest* Second = SpawnChest(FVector(150.0, -40.0, 0.0));
    AInteractionTestChest* First = SpawnChest(FVector(150.0, 40.0, 0.0));
    EXPECT_EQ(PromptEvents(),
              TArray<FString>({Second->GetName() + TEXT(" prompt"), First->GetName() + TEXT(" prompt")}))
        << *GSphereEvents.Join();
    EXPECT_EQ(Player->InteractorComp->GetHoveringActors(), TArray<AActor*>({Second, First}));
    EXPECT_EQ(Player->InteractableObjectsActors.Num(), 2);
    EXPECT_TRUE(Player->IsInteracting());

    GSphereEvents.Reset();
    Press();
    EXPECT_EQ(PromptEvents(),
              TArray<FString>({Second->GetName() + TEXT(" used"), First->GetName() + TEXT(" used")}));

    // Leaving while hovered: the prompt goes first, then the player ends the interaction.
    GSphereEvents.Reset();
    // 2000 cm is far outside the 300 cm radius, so the move itself ends the overlap. No frame is
    // ticked before the events are read.
    Second->SetActorLocation(FVector(2000.0, 0.0, 0.0));
    EXPECT_EQ(PromptEvents(),
              TArray<FString>({Second->GetName() + TEXT(" no prompt"), Second->GetName() + TEXT(" left")}))
        << *GSphereEvents.Join();
    EXPECT_EQ(Player->InteractorComp->OverlappedActors.Num(), 1);
    // Asking for an actor that is no longer listed gives an info without an actor instead of
    // failing.
    EXPECT_EQ(Player->InteractorComp->GetOverlapActorInfo(Second).Actor.Get(), nullptr);
}

TEST_F(InteractionSpheresTest, AChestBehindIsListedWithoutPromptUntilThePlayerTurnsToIt)
{
    AInteractionTestChest* Chest = SpawnChest(FVector(-150.0, 0.0, 0.0));
    // Being listed and being prompted are separate: a chest in the sphere has its entry even while
    // the player faces away.
    EXPECT_EQ(Player->InteractorComp->GetOverlapActorInfo(Chest).Actor.Get(), Chest);
    EXPECT_FALSE(Hovered(Chest));
    EXPECT_EQ(Player->InteractableObjectsActors.Num(), 1) << "the player hears of it all the same";
    EXPECT_FALSE(Player->IsInteracting());
    Press();
    EXPECT_TRUE(PromptEvents().IsEmpty()) << *GSphereEvents.Join();

    // The player turns on the spot, so nothing enters or leaves a sphere and the change has to be
    // noticed during the tick. The log is not emptied between the two turns, so it ends with one
    // prompt and one withdrawal.
    Player->SetActorRotation(FRotator(0.0, 180.0, 0.0));
    Game.TickFrames(1);
    EXPECT_TRUE(Hovered(Chest));
    Player->SetActorRotation(FRotator::ZeroRotator);
    Game.TickFrames(1);
    EXPECT_FALSE(Hovered(Chest));
    EXPECT_EQ(PromptEvents(),
              TArray<FString>({Chest->GetName() + TEXT(" prompt"), Chest->GetName() + TEXT(" no prompt")}))
        << *GSphereEvents.Join();
}

TEST_F(InteractionSpheresTest, TheInteractorsTraceStopsAtWhatBlocksItTheHighlightsOnlyAtWorldStatic)
{
    struct FCase
    {
        const char* Name;
        ECollisionChannel ObjectType;
        ECollisionResponse ToWorldStaticTrace, ToVisibilityTrace;
        bool bInteractorSees, bHighlightSees;
    };
    // The interactor's result follows the response to the WorldStatic trace, and the highlight's
    // follows the blocker's object type. StaticScreen shows the difference: it ignores the trace,
    // so the interactor sees through it, but it is a WorldStatic object, so the highlight does
    // not. The visibility response differs from ignore in every row and decides nothing by itself.
    const FCase Cases[] = {
        {"StaticWall", ECC_WorldStatic, ECR_Block, ECR_Block, false, false},
        {"DynamicScreen", ECC_WorldDynamic, ECR_Ignore, ECR_Overlap, true, true},
        {"DynamicWallPassedOverByTheHighlight", ECC_WorldDynamic, ECR_Block, ECR_Overlap, false, true},
        {"StaticScreen", ECC_WorldStatic, ECR_Ignore, ECR_Overlap, true, false},
    };
    AInteractionTestChest* Chest = SpawnChest(FVector(200.0, 0.0, 0.0));
    // Both must see the chest while nothing stands between, or a refusal in the cases below would
    // prove nothing about the blocker.
    EXPECT_TRUE(Player->InteractorComp->CheckInteractByTracing(Chest));
    EXPECT_TRUE(Player->HighlightInteractComp->CheckInteractByTracing(Chest));
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AActor* Blocker = SpawnBlocker(*Game.World(), FVector(100.0, 0.0, 0.0), Case.ObjectType,
                                       Case.ToWorldStaticTrace, Case.ToVisibilityTrace);
        EXPECT_EQ(Player->InteractorComp->CheckInteractByTracing(Chest), Case.bInteractorSees);
        EXPECT_EQ(Player->HighlightInteractComp->CheckInteractByTracing(Chest), Case.bHighlightSees);
        // The cases share one chest, so its hover has to follow the blockers: it goes behind
        // StaticWall and must come back behind DynamicScreen.
        Game.TickFrames(1);
        EXPECT_EQ(Hovered(Chest), Case.bInteractorSees);
        // The next blocker takes the same place, and leaving this one would test the two together.
        Blocker->Destroy();
    }
}

TEST_F(InteractionSpheresTest, HighlightsHideWhileSomethingIsUsableAndAtOnceInACutscene)
{
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(Game.World());
    ASSERT_NE(Cutscenes, nullptr);
    // In front but unusable, while the other chest is usable but behind. Neither can prompt, so
    // the highlights are free to show.
    AInteractionTestChest* Chest = SpawnChest(FVector(150.0, 0.0, 0.0), false);
    AInteractionTestChest* Behind = SpawnChest(FVector(-150.0, 0.0, 0.0));
    const FString C = Chest->GetName() + TEXT(" ");
    const FString B = Behind->GetName() + TEXT(" ");
    EXPECT_EQ(GSphereEvents.Events, TArray<FString>({C + TEXT("highlight"), B + TEXT("highlight")}))
        << "no facing test for highlights: " << *GSphereEvents.Join();

    GSphereEvents.Reset();
    Chest->bUsable = true;
    // Two frames give the highlight sphere time to react to what the interactor sphere has found,
    // whichever of the two ticks first. One usable chest is enough to hide both highlights.
    Game.TickFrames(2);
    EXPECT_EQ(GSphereEvents.Events,
              TArray<FString>({C + TEXT("prompt"), C + TEXT("unhighlight"), B + TEXT("unhighlight")}))
        << *GSphereEvents.Join();
    EXPECT_TRUE(Player->HighlightInteractComp->GetHighlightActors().IsEmpty());

    GSphereEvents.Reset();
    Chest->bUsable = false;
    Game.TickFrames(2);
    EXPECT_EQ(GSphereEvents.Events,
              TArray<FString>({C + TEXT("no prompt"), C + TEXT("highlight"), B + TEXT("highlight")}))
        << *GSphereEvents.Join();

    GSphereEvents.Reset();
    // The flag is set by hand and no cutscene runs. The highlights came back in the step before,
    // so there is something to hide, and this time they must go with the instant flag set.
    Cutscenes->bIsPlaying = true;
    Game.TickFrames(1);
    Cutscenes->bIsPlaying = false;
    EXPECT_EQ(GSphereEvents.Events,
              TArray<FString>({C + TEXT("unhighlight at once"), B + TEXT("unhighlight at once")}))
        << *GSphereEvents.Join();
}

TEST_F(InteractionSpheresTest, ActorsWithoutTheNativeInterfaceAreNeverListed)
{
    AActor* Rock =
        SpawnBlocker(*Game.World(), FVector(100.0, 0.0, 0.0), ECC_WorldDynamic, ECR_Block, ECR_Block);
    // Opens the channel on which the spheres find chests, so the rock differs from a chest in
    // lacking the interfaces and not in its collision.
    Cast<UPrimitiveComponent>(Rock->GetRootComponent())
        ->SetCollisionResponseToChannel(ECC_GameTraceChannel4, ECR_Block);
    // Shows that the rock really is in the sphere. Without this check, the empty lists below could
    // just mean that it was never reached.
    EXPECT_TRUE(Player->InteractorComp->IsOverlappingActor(Rock));
    EXPECT_TRUE(Player->InteractorComp->OverlappedActors.IsEmpty());
    EXPECT_TRUE(Player->HighlightInteractComp->OverlappedActors.IsEmpty());
    EXPECT_EQ(Player->InteractableObjectsActors.Num(), 0);
}

TEST(InteractionCone, TheFacingTestNeedsTheFrontHalfAndTheCone)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    AActor* Interactor = Game.World()->SpawnActor<AActor>();
    // A plain actor needs a root component to have a transform. It stays at the origin and faces
    // along +X, so TargetYaw is the angle off its forward.
    Interactor->SetRootComponent(NewObject<USceneComponent>(Interactor, TEXT("Root")));
    Interactor->GetRootComponent()->RegisterComponent();
    struct FCase
    {
        float ConeDegree;
        double TargetYaw; // degrees from the interactor's forward, 200 cm away
        bool bExpected;
    };
    // The rows fit a limit of 1 - |cone| / 90. A cone of 0 gives a limit of 1, which even a target
    // straight ahead does not exceed. A cone of 180 gives -1, which would let any direction pass,
    // so the refusal at 120 degrees comes from the front-half rule.
    const FCase Cases[] = {
        // 45 degrees needs F.D > 0.5: targets up to 60 degrees off pass.
        {0.0f, 0.0, false},   {45.0f, 0.0, true},     {45.0f, 59.0, true},  {45.0f, 61.0, false},
        {90.0f, 89.0, true},  {90.0f, 91.0, false},   {-45.0f, 59.0, true}, {-45.0f, 61.0, false},
        {180.0f, 80.0, true}, {180.0f, 120.0, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "cone " << Case.ConeDegree << ", target at " << Case.TargetYaw);
        const double Radians = FMath::DegreesToRadians(Case.TargetYaw);
        // The target is 50 cm higher, and that height must not count. At 59 degrees the horizontal
        // cosine is 0.515 and passes the 0.5 limit, but with the height included it would drop to
        // about 0.4997 and fail.
        const FVector Target(200.0 * std::cos(Radians), 200.0 * std::sin(Radians), 50.0);
        EXPECT_EQ(FGameCoreLibrary::CheckInteractLocation(Interactor, Target, Case.ConeDegree),
                  Case.bExpected);
    }
    EXPECT_FALSE(FGameCoreLibrary::CheckInteractLocation(Interactor, FVector(0.0, 0.0, 300.0), 180.0f))
        << "straight above: no horizontal direction";
    EXPECT_FALSE(FGameCoreLibrary::CheckInteractLocation(nullptr, FVector(100.0, 0.0, 0.0), 90.0f));
}
