/*
 * Runs a game on a small registered map and checks that a costume mesh is put on the player,
 * saved, and put on again after a map load. The fixture makes meshes on two skeletons; the tests
 * then either go through the subsystem or a changer actor, or write the save slot themselves and
 * travel. Results are read back from the mesh on the player character and from the record in the
 * CostumeSave slot, which the test helpers and the subsystem share. The map has to be registered
 * before the game starts on it, and a choice has to be in the slot before the travel that puts it
 * on.
 */
#include "Feature/Costume/CostumeSubsystem.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Animation/Skeleton.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/MapDescription.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "Feature/Costume/CostumeSaveGame.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/WorldObject/CostumeChangerActor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// The game mode of the costume map: the player is an ACharacterPlayerBase from the start.
class ACostumeTestGameMode : public AGameModeBase
{
    DECLARE_CLASS(ACostumeTestGameMode, AGameModeBase)
public:
    // Both constructors set the pawn class, so it holds whichever of them builds the object.
    ACostumeTestGameMode() { DefaultPawnClass = ACharacterPlayerBase::StaticClass(); }
    explicit ACostumeTestGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        DefaultPawnClass = ACharacterPlayerBase::StaticClass();
    }
};

IMPLEMENT_CLASS(ACostumeTestGameMode, "/Script/ProductionTests") {}

namespace
{
constexpr const TCHAR* PlayerMap = TEXT("/Game/Maps/CostumeTest_Player");
constexpr const TCHAR* CostumePath = TEXT("/Game/Characters/SK_CostumeTest_Robe.SK_CostumeTest_Robe");
constexpr const TCHAR* OtherSkeletonPath = TEXT("/Game/Characters/SK_CostumeTest_Beast.SK_CostumeTest_Beast");

// Registered by every test: the per-test scope forgets registered maps when a test ends.
void RegisterPlayerMap()
{
    FMapDescription Map;
    Map.PackageName = PlayerMap;
    Map.WorldSettingsClass = AGameWorldSettings::StaticClass();
    Map.GameModeClass = ACostumeTestGameMode::StaticClass();
    FMapRegistry::Get().Register(Map);
}

class CostumeSubsystem : public ::testing::Test
{
protected:
    // The order matters: the map and the two asset paths are registered before the game starts on
    // that map, and the subsystem can only be fetched once the game instance exists.
    void SetUp() override
    {
        RegisterPlayerMap();
        Skeleton = NewObject<USkeleton>();
        OwnMesh = MakeMesh(Skeleton);
        Costume = MakeMesh(Skeleton);
        // A skeleton of its own is what makes this mesh differ from the costume; nothing else
        // about the two meshes is different.
        OtherSkeletonMesh = MakeMesh(NewObject<USkeleton>());
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(CostumePath), Costume);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(OtherSkeletonPath), OtherSkeletonMesh);
        ASSERT_TRUE(Runs.Start(nullptr, PlayerMap));
        Subsystem = Runs.GameInstance()->GetSubsystem<UCostumeSubsystem>();
        ASSERT_NE(Subsystem, nullptr);
    }
    void TearDown() override
    {
        // The game stops first, so it does not run on with its costume paths unregistered.
        Runs.Stop();
        FAssetRegistry::Get().Unregister(FSoftObjectPath(CostumePath));
        FAssetRegistry::Get().Unregister(FSoftObjectPath(OtherSkeletonPath));
    }

    static USkeletalMesh* MakeMesh(USkeleton* MeshSkeleton)
    {
        USkeletalMesh* Mesh = NewObject<USkeletalMesh>();
        Mesh->Skeleton = MeshSkeleton;
        return Mesh;
    }
    ACharacterPlayerBase* Player() const
    {
        // The character is found through the first player controller, so a spawned character
        // counts only once it is possessed. The cast also gives null for a character of another
        // class.
        return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(Runs.World(), 0));
    }
    // Null means either that there is no player or that the player's mesh component has no asset.
    USkeletalMesh* WornMesh() const
    {
        const ACharacterPlayerBase* Current = Player();
        return Current ? Current->GetMesh()->GetSkeletalMeshAsset() : nullptr;
    }
    // Puts a choice in the slot without going through the subsystem, as if an earlier session had
    // saved it. A failed assertion here leaves only this helper; the calling test goes on.
    static void WriteChoice(int32 Index, const TCHAR* MeshPath)
    {
        UCostumeSaveGame* Record = NewObject<UCostumeSaveGame>();
        Record->CostumeIndex = Index;
        Record->CostumeMeshPath = FSoftObjectPath(MeshPath);
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Record, TEXT("CostumeSave"), 0));
    }
    // Loads the slot anew on each call, so a test sees what was written and not what the subsystem
    // remembers. Null when nothing can be loaded.
    static const UCostumeSaveGame* SavedChoice()
    {
        return Cast<UCostumeSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("CostumeSave"), 0));
    }
    // A player appears in a world that had none.
    void SpawnPlayer() const
    {
        ACharacterPlayerBase* Spawned =
            Cast<ACharacterPlayerBase>(Runs.World()->SpawnActor(ACharacterPlayerBase::StaticClass()));
        ASSERT_NE(Spawned, nullptr);
        // The own mesh is set before possession: set later, it could overwrite a costume that had
        // just been put on.
        Spawned->GetMesh()->SetSkeletalMesh(OwnMesh);
        Runs.World()->GetFirstPlayerController()->Possess(Spawned);
    }

    FGameRuns Runs;
    UCostumeSubsystem* Subsystem = nullptr;
    USkeleton* Skeleton = nullptr;
    USkeletalMesh* OwnMesh = nullptr;
    USkeletalMesh* Costume = nullptr;
    USkeletalMesh* OtherSkeletonMesh = nullptr;
};

TEST_F(CostumeSubsystem, SameSkeletonIsWornAndSavedAnotherIsRefused)
{
    ASSERT_NE(Player(), nullptr);
    Player()->GetMesh()->SetSkeletalMesh(OwnMesh);

    EXPECT_TRUE(Subsystem->ApplyAndSaveCostume(2, Costume));
    EXPECT_EQ(WornMesh(), Costume);
    ASSERT_NE(SavedChoice(), nullptr);
    EXPECT_EQ(SavedChoice()->CostumeIndex, 2);
    EXPECT_EQ(SavedChoice()->CostumeMeshPath.TryLoad(), Costume);

    // A refusal must change neither side: the first costume stays on and the slot still holds
    // index 2, not 3.
    EXPECT_FALSE(Subsystem->ApplyAndSaveCostume(3, OtherSkeletonMesh));
    EXPECT_EQ(WornMesh(), Costume);
    EXPECT_EQ(SavedChoice()->CostumeIndex, 2);

    // No costume: the player's own mesh again, and an empty path saved.
    EXPECT_TRUE(Subsystem->ApplyAndSaveCostume(0, nullptr));
    EXPECT_EQ(WornMesh(), OwnMesh);
    EXPECT_TRUE(SavedChoice()->CostumeMeshPath.IsNull());
}

// The answer follows the mesh, so that a changer's index stays with what the player wears.
TEST_F(CostumeSubsystem, ChoiceThatCannotBeWrittenIsStillWorn)
{
    Player()->GetMesh()->SetSkeletalMesh(OwnMesh);
    // Only writes are made to fail. The failure is lifted again before the slot is read, so the
    // null below means that no choice was stored.
    Runs.FileSystem().FailOperationsOfKind(EFileOp::Write);
    EXPECT_TRUE(Subsystem->ApplyAndSaveCostume(1, Costume));
    Runs.FileSystem().ClearFailures();
    EXPECT_TRUE(Runs.Log().Contains(TEXT("[ApplyAndSaveCostume] The costume choice could not be written")));
    EXPECT_EQ(WornMesh(), Costume);
    EXPECT_EQ(SavedChoice(), nullptr);
}

TEST_F(CostumeSubsystem, SavedCostumeIsPutOnAfterEveryMapLoad)
{
    WriteChoice(1, CostumePath);
    ASSERT_TRUE(Runs.TravelTo(PlayerMap));
    EXPECT_EQ(WornMesh(), Costume);
    // The map's game mode supplies the player from the start, so the costume goes on at the first
    // attempt.
    EXPECT_EQ(Subsystem->GetRetryCount(), 0);
}

TEST_F(CostumeSubsystem, EmptySavedPathKeepsThePlayersOwnMesh)
{
    WriteChoice(1, TEXT(""));
    ASSERT_TRUE(Runs.TravelTo(PlayerMap));
    // This test sets no mesh on the player, so the own mesh that has to stay is null.
    EXPECT_EQ(WornMesh(), nullptr);
}

TEST_F(CostumeSubsystem, LatePlayerGetsTheCostumeWithinFortyRetriesOnly)
{
    struct FCase
    {
        double SpawnAfterSeconds;
        bool bWorn;
    };
    // At 3 s the retries are still running and pick up the late player; at 10.5 s they have run
    // out, so the player keeps its own mesh.
    for (const FCase Case : {FCase{3.0, true}, FCase{10.5, false}})
    {
        SCOPED_TRACE(Case.SpawnAfterSeconds);
        WriteChoice(1, CostumePath);
        // This map starts without an ACharacterPlayerBase, which leaves the subsystem nothing to
        // dress until SpawnPlayer runs.
        ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::Plain));
        EXPECT_EQ(Player(), nullptr);
        Runs.GetLoop().AdvanceSeconds(Case.SpawnAfterSeconds);
        if (!Case.bWorn)
        {
            // The counter comes to rest one past the maximum, so this value means that the retries
            // have ended.
            EXPECT_EQ(Subsystem->GetRetryCount(), UCostumeSubsystem::MaxRetries + 1);
        }
        SpawnPlayer();
        // Leaves time for a further retry; in the late case the same second shows that none comes.
        Runs.GetLoop().AdvanceSeconds(1.0);
        EXPECT_EQ(WornMesh(), Case.bWorn ? Costume : OwnMesh);
        EXPECT_LE(Subsystem->GetRetryCount(), UCostumeSubsystem::MaxRetries + 1);
    }
}
} // namespace

// The changer cycles own mesh, first, second, own mesh again; a costume that cannot be worn leaves
// the index; a changer of a reloaded level starts at the saved index.
TEST_F(CostumeSubsystem, TheChangerCyclesTheCostumesAndKeepsTheIndexWithTheMesh)
{
    // Set before the first use, because the cycle has to come back to this mesh at index 0.
    Player()->GetMesh()->SetSkeletalMesh(OwnMesh);
    USkeletalMesh* Second = MakeMesh(Skeleton);
    ACostumeChangerActor* Changer = Runs.World()->SpawnActor<ACostumeChangerActor>();
    ASSERT_NE(Changer, nullptr);
    EXPECT_TRUE(Changer->bIsRetriggerable);
    EXPECT_FALSE(Changer->bIsSave);
    Changer->Costumes = {Costume, Second};
    const USkeletalMesh* Expected[] = {Costume, Second, OwnMesh};
    // Index 0 stands for the own mesh and index n for entry n - 1 of Costumes. Uses 0, 1 and 2
    // give indices 1, 2 and 3 % 3 = 0, hence Costume, Second and OwnMesh.
    for (int32 Use = 0; Use < 3; ++Use)
    {
        IInteractableInterface::Execute_OnBeginInteract(Changer, Player());
        EXPECT_EQ(Changer->GetCurrentCostumeIndex(), (Use + 1) % 3);
        EXPECT_EQ(WornMesh(), Expected[Use]);
    }
    EXPECT_TRUE(Player()->IsEnableAllInput()) << "a change takes no input";

    // From index 0 the next step would be 1, but the only entry has another skeleton, so the index
    // must stay at 0.
    Changer->Costumes = {OtherSkeletonMesh};
    IInteractableInterface::Execute_OnBeginInteract(Changer, Player());
    EXPECT_EQ(Changer->GetCurrentCostumeIndex(), 0) << "the costume was not worn";
    EXPECT_EQ(WornMesh(), OwnMesh);

    Changer->Costumes = {Costume, Second};
    IInteractableInterface::Execute_OnBeginInteract(Changer, Player());
    // The second changer has never been used, so its index 1 cannot come from its own cycling; it
    // is the choice stored by the use just before.
    ACostumeChangerActor* Reloaded = Runs.World()->SpawnActor<ACostumeChangerActor>();
    EXPECT_EQ(Reloaded->GetCurrentCostumeIndex(), 1);
}
