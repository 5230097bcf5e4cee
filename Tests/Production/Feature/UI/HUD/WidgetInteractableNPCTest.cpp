// The talk prompt over a character: the interact button's icon follows the player's device as the
// game instance reports it, and a missing row changes nothing.
#include "Feature/UI/HUD/WidgetInteractableNPC.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Data/DataTable.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Types/ButtonDataTable.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Both paths exist only in the asset registry, where SetUp registers objects made in memory under
// them.
constexpr const TCHAR* ButtonTablePath = TEXT("/Game/Data/DT_NPCPromptTestButtons.DT_NPCPromptTestButtons");
constexpr const TCHAR* ConfigPath = TEXT("/Game/Data/DA_NPCPromptTestConfig.DA_NPCPromptTestConfig");

// A prompt whose layout is just the button image, the one part the tests look at.
class UTestNPCPrompt : public UWidgetInteractableNPC
{
    DECLARE_CLASS(UTestNPCPrompt, UWidgetInteractableNPC)
public:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The name has to match the prompt's ButtonImage, through which Icon() reads the brush.
        UImage* Image = Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("ButtonImage")));
        Tree.RootWidget = Image;
    }
};

class WidgetInteractableNPCTest : public ::testing::Test
{
protected:
    // The order matters: the table and the character data are registered and the config points to
    // them before the game starts, so the game finds them. The button ID is set last because the
    // game instance exists only after Start.
    void SetUp() override
    {
        // The textures stay empty. The tests compare only their addresses, so it is enough that
        // the two are different objects.
        Keyboard = NewObject<UTexture2D>();
        Xbox = NewObject<UTexture2D>();
        UDataTable* Table = NewObject<UDataTable>();
        Table->SetRowStruct(ButtonDataTable::StaticStruct());
        ButtonDataTable Row;
        Row.KeyboardIcon.SetResourceObject(Keyboard);
        Row.XboxIcon.SetResourceObject(Xbox);
        Table->AddRow(FName(TEXT("Interact")), Row);
        UCharacterDataAsset* Asset = NewObject<UCharacterDataAsset>();
        Asset->ButtonData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(ButtonTablePath));
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ButtonTablePath), Table);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ConfigPath), Asset);
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        // The config is the class default object, shared by everything in the process. Its old
        // value is kept so that TearDown can put it back.
        SavedConfig = Config->CharacterDataAsset;
        Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>(FSoftObjectPath(ConfigPath));
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Runs.GameInstance()->InteractButtonID = FName(TEXT("Interact"));
    }
    // Stops the game while its assets are still registered, then restores the config and removes
    // the paths. Left in place, the changed config would reach tests that run later.
    void TearDown() override
    {
        Runs.Stop();
        GetMutableDefault<UConfigGame>()->CharacterDataAsset = SavedConfig;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(ConfigPath));
        FAssetRegistry::Get().Unregister(FSoftObjectPath(ButtonTablePath));
    }
    // Creates the prompt and puts it on screen, where it picks its first icon. Device and button
    // ID have to be set on the game instance before this call if that first icon depends on them.
    UTestNPCPrompt* Show()
    {
        UTestNPCPrompt* Prompt = CreateWidget<UTestNPCPrompt>(Runs.World(), UTestNPCPrompt::StaticClass());
        Prompt->AddToViewport(0);
        return Prompt;
    }
    // Returns the object the image currently draws, or null while no icon has been set.
    const UObject* Icon(const UWidgetInteractableNPC& Prompt) const
    {
        return Prompt.ButtonImage->Brush.GetResourceObject();
    }

    FGameRuns Runs;
    UTexture2D* Keyboard = nullptr;
    UTexture2D* Xbox = nullptr;
    TSoftObjectPtr<UCharacterDataAsset> SavedConfig;
};
} // namespace

IMPLEMENT_CLASS(UTestNPCPrompt, "/Script/ProductionTests") {}

TEST_F(WidgetInteractableNPCTest, TheIconFollowsTheDeviceTheGameInstanceReports)
{
    // Written to the field without a broadcast, so the Xbox icon can only come from the prompt
    // reading the current device when it is constructed.
    Runs.GameInstance()->PlayerInputType = EPlayerInputType::Gamepad;
    UTestNPCPrompt* Prompt = Show();
    ASSERT_NE(Prompt->ButtonImage, nullptr);
    EXPECT_EQ(Icon(*Prompt), Xbox) << "the current device at construction";

    // This time the broadcast brings the change, to a prompt that is already on screen.
    Runs.GameInstance()->BroadcastInputTypeUpdated(EPlayerInputType::Keyboard);
    EXPECT_EQ(Icon(*Prompt), Keyboard);
    EXPECT_EQ(Prompt->CurrentInputType, EPlayerInputType::Keyboard);

    Prompt->RemoveFromParent();
    // A prompt that was still bound would switch to the Xbox icon here. Keeping the keyboard icon
    // shows that the removal took it off the delegate.
    Runs.GameInstance()->BroadcastInputTypeUpdated(EPlayerInputType::Gamepad);
    EXPECT_EQ(Icon(*Prompt), Keyboard) << "unbound once off screen";
}

TEST_F(WidgetInteractableNPCTest, WithoutTheButtonRowTheIconStays)
{
    // No row has this name, so the lookup fails both at construction and at the later device
    // change. The brush has to stay as it was, here empty.
    Runs.GameInstance()->InteractButtonID = FName(TEXT("Missing"));
    UTestNPCPrompt* Prompt = Show();
    EXPECT_EQ(Icon(*Prompt), nullptr);
    Runs.GameInstance()->BroadcastInputTypeUpdated(EPlayerInputType::Gamepad);
    EXPECT_EQ(Icon(*Prompt), nullptr);
    Prompt->RemoveFromParent();
}
