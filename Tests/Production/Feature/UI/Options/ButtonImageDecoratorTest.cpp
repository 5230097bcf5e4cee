// The option pages' button icons in rich text: the character data's button table gives the icon of
// the device the player last used (keyboard or gamepad, never the PlayStation column), and a text
// shows the other device's icon at its next layout.
#include "Feature/UI/Options/ButtonImageDecorator.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Data/DataTable.h"
#include "Engine/Texture2D.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Types/ButtonDataTable.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The table and the config are reached through these registry paths, under which SetUp registers
// objects made in memory.
constexpr const TCHAR* ButtonTablePath =
    TEXT("/Game/Data/DT_ButtonImageTestButtons.DT_ButtonImageTestButtons");
constexpr const TCHAR* ConfigPath = TEXT("/Game/Data/DA_ButtonImageTestConfig.DA_ButtonImageTestConfig");

class ButtonImageDecoratorTest : public ::testing::Test
{
protected:
    // Prepares the data before the game starts: a table with one row, "Jump", the character data
    // that refers to it, and the config that refers to the character data. Each device column gets
    // its own texture, so an icon from the wrong column shows up as a different pointer.
    void SetUp() override
    {
        Keyboard = NewObject<UTexture2D>();
        PlayStation = NewObject<UTexture2D>();
        Xbox = NewObject<UTexture2D>();
        UDataTable* Table = NewObject<UDataTable>();
        Table->SetRowStruct(ButtonDataTable::StaticStruct());
        ButtonDataTable Row;
        Row.KeyboardIcon.SetResourceObject(Keyboard);
        Row.PSIcon.SetResourceObject(PlayStation);
        Row.XboxIcon.SetResourceObject(Xbox);
        Table->AddRow(FName(TEXT("Jump")), Row);
        UCharacterDataAsset* Asset = NewObject<UCharacterDataAsset>();
        Asset->ButtonData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(ButtonTablePath));
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ButtonTablePath), Table);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ConfigPath), Asset);
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        // The config object is shared by the whole process, so the old value is kept for TearDown.
        SavedConfig = Config->CharacterDataAsset;
        Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>(FSoftObjectPath(ConfigPath));
        ASSERT_TRUE(Runs.Start());
        // The decorator belongs to the transient package and not to the game, so a test can go on
        // asking it for icons after the game has stopped.
        Decorator = NewObject<UButtonImageDecorator>(GetTransientPackage());
        // This table is empty on purpose. The decorator has to have one to show anything, but the
        // icon itself comes from the character data's table, which is why "Jump" is found although
        // this one has no rows.
        Decorator->ButtonImageDataTable = NewObject<UDataTable>(Decorator);
    }
    // One test has already stopped the game itself, so this Stop may be the second one. The config
    // and the registry are put back after it, for the tests that follow.
    void TearDown() override
    {
        Runs.Stop();
        GetMutableDefault<UConfigGame>()->CharacterDataAsset = SavedConfig;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(ConfigPath));
        FAssetRegistry::Get().Unregister(FSoftObjectPath(ButtonTablePath));
    }
    // Returns null both when there is no brush and when the brush has no resource, so a null
    // result does not tell the two apart.
    const UObject* Icon(const TCHAR* Row) const
    {
        const FSlateBrush* Brush = Decorator->FindImageBrush(FName(Row), true);
        return Brush ? Brush->GetResourceObject() : nullptr;
    }

    FGameRuns Runs;
    TSoftObjectPtr<UCharacterDataAsset> SavedConfig;
    UTexture2D* Keyboard = nullptr;
    UTexture2D* PlayStation = nullptr;
    UTexture2D* Xbox = nullptr;
    UButtonImageDecorator* Decorator = nullptr;
};
} // namespace

TEST_F(ButtonImageDecoratorTest, TheIconFollowsTheDeviceAndIsNoneWithoutTableRowOrGame)
{
    // No device has been set yet, so the keyboard is the starting state.
    EXPECT_EQ(Icon(TEXT("Jump")), Keyboard);
    // A gamepad gives the Xbox texture, although the row has a PlayStation one as well.
    Runs.GameInstance()->SetPlayerInputType(EPlayerInputType::Gamepad);
    EXPECT_EQ(Icon(TEXT("Jump")), Xbox);
    EXPECT_EQ(Icon(TEXT("Dodge")), nullptr);

    // Without its own table the decorator gives no icon, even though the row can still be found
    // through the character data. The table is put back afterwards so that the last null below can
    // only come from the stopped game.
    UDataTable* Kept = Decorator->ButtonImageDataTable;
    Decorator->ButtonImageDataTable = nullptr;
    EXPECT_EQ(Icon(TEXT("Jump")), nullptr);
    Decorator->ButtonImageDataTable = Kept;

    Runs.Stop();
    EXPECT_EQ(Icon(TEXT("Jump")), nullptr);
}

TEST_F(ButtonImageDecoratorTest, ARichTextShowsTheOtherDevicesIconAtItsNextLayout)
{
    URichTextBlock* Prompt = NewObject<URichTextBlock>(GetTransientPackage(), FName(TEXT("RemapPrompt")));
    // The text block makes its own decorator from this class. Placed is therefore a different
    // object from the fixture's Decorator and starts without a table.
    Prompt->DecoratorClasses = {UButtonImageDecorator::StaticClass()};
    Prompt->SetText(FText::FromString(TEXT("Press <img id=\"Jump\"/> to jump")));
    Prompt->NotifyAddedToScreen();
    auto* Placed =
        Cast<UButtonImageDecorator>(Prompt->GetDecoratorByClass(UButtonImageDecorator::StaticClass()));
    ASSERT_NE(Placed, nullptr);
    EXPECT_TRUE(Prompt->GetInlineWidgets().IsEmpty()) << "without its table the decorator shows nothing";
    // Giving the decorator a table does not lay out the text again; the icon appears only after
    // the RefreshTextLayout() below.
    Placed->ButtonImageDataTable = Decorator->ButtonImageDataTable;

    // Reads the icon from the first inline widget, which is the only one since the text has a
    // single img tag. Gives null if there is none or if it is not an image.
    const auto ShownIcon = [Prompt]() -> const UObject*
    {
        const UImage* Image =
            Prompt->GetInlineWidgets().IsEmpty() ? nullptr : Cast<UImage>(Prompt->GetInlineWidgets()[0]);
        return Image ? Image->Brush.GetResourceObject() : nullptr;
    };
    Prompt->RefreshTextLayout();
    EXPECT_EQ(ShownIcon(), Keyboard);
    // The device change alone leaves the placed image as it is. Only the next layout asks the
    // decorator again and gets the Xbox icon.
    Runs.GameInstance()->SetPlayerInputType(EPlayerInputType::Gamepad);
    EXPECT_EQ(ShownIcon(), Keyboard);
    Prompt->RefreshTextLayout();
    EXPECT_EQ(ShownIcon(), Xbox);
    // The block was put on screen by hand, without a parent widget, so the test also has to take
    // it off and release it.
    Prompt->NotifyRemovedFromScreen();
    Prompt->MarkAsGarbage();
}
