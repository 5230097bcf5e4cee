// Input-action icons: the prompt asset's lookup of the icons of an action's keys for the player's
// device (player keys, then the settings' contexts, then the asset's; chords; the PlayStation
// table), the rich-text decorator that shows them in place of an action run, and the text block
// and UI component that follow device switches.
#include "../GameCore/GameCoreTestSupport.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/HorizontalBoxSlot.h"
#include "Components/Image.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Data/DataTable.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "EnhancedInputUserSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/MenuBase/InputActionPromptDataAsset.h"
#include "Feature/MenuBase/InputIconControllerQuery.h"
#include "Feature/MenuBase/InputIconRichTextBlock.h"
#include "Feature/MenuBase/InputTypeHandlerComponent.h"
#include "Feature/MenuBase/RichTextBlockInputActionDecorator.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputTriggerChordAction.h"
#include "PlayerMappableKeySettings.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// The decorator as content would author it: its asset comes from the class default.
class UTestInputActionDecorator : public URichTextBlockInputActionDecorator
{
    DECLARE_CLASS(UTestInputActionDecorator, URichTextBlockInputActionDecorator)
};
IMPLEMENT_CLASS(UTestInputActionDecorator, "/Script/ProductionTests") {}

// A prompt line and a device icon.
class UTestPromptWidget : public UUserWidget
{
    DECLARE_CLASS(UTestPromptWidget, UUserWidget)
public:
    // Nothing here assigns the two members. They are filled from the tree by name, so the names
    // given in NativeBuildWidgetTree have to match the reflected properties.
    UInputIconRichTextBlock* Prompt = nullptr;
    UImage* DeviceIcon = nullptr;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Root = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("Root"));
        Tree.RootWidget = Root;
        Root->AddChild(Tree.ConstructWidget<UInputIconRichTextBlock>(UInputIconRichTextBlock::StaticClass(),
                                                                     TEXT("Prompt")));
        Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), TEXT("DeviceIcon")));
    }
};
IMPLEMENT_CLASS(UTestPromptWidget, "/Script/ProductionTests")
{
    REFLECT_PROPERTY(Class, Prompt);
    REFLECT_PROPERTY(Class, DeviceIcon);
}

namespace
{
// The bound query is a free function without state of its own, so its answer sits in this
// variable. SetUp resets it, since it outlives a single test.
bool bTestPlayStationConnected = false;
bool TestPlayStationQuery(const UGameInstance&)
{
    return bTestPlayStationConnected;
}

class InputPromptsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Game = Runs.GameInstance();
        const ULocalPlayer* Player = Game->GetFirstGamePlayer();
        ASSERT_NE(Player, nullptr);
        Settings = Player->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>()->GetUserSettings();
        ASSERT_NE(Settings, nullptr);
        // Bind hands back the query that was in place, and TearDown binds that one again.
        PreviousQuery = FInputIconControllerQuery::Bind(&TestPlayStationQuery);
        bTestPlayStationConnected = false;

        // Attack is the one action with a mapping name, so it is the one the player can rebind;
        // the others are found through the contexts alone.
        Attack = MakeAction(TEXT("IA_Attack"), TEXT("Attack"));
        Skill = MakeAction(TEXT("IA_Skill"));
        Modifier = MakeAction(TEXT("IA_Modifier"));
        Wildcard = MakeAction(TEXT("IA_Wildcard"));
        Block = MakeAction(TEXT("IA_Block"));
        Dodge = MakeAction(TEXT("IA_Dodge"));
        UInputMappingContext* Player1 = NewObject<UInputMappingContext>(Game, FName(TEXT("IMC_Player")));
        Player1->MapKey(Attack, EKeys::J);
        Player1->MapKey(Attack, EKeys::Gamepad_FaceButton_Left);
        Player1->MapKey(Skill, EKeys::K);
        // On the gamepad Skill needs Modifier held, so its prompt has to show Modifier's key as
        // well. The keyboard mapping of Skill has no such trigger and gives K alone.
        UInputTriggerChordAction* Chord = NewObject<UInputTriggerChordAction>(Player1);
        Chord->ChordAction = Modifier;
        Player1->MapKey(Skill, EKeys::Gamepad_FaceButton_Top).Triggers.Add(Chord);
        // AnyKey is mapped ahead of the shoulder button, so a lookup that took Modifier's first
        // key for the chord would find the wrong one.
        Player1->MapKey(Modifier, EKeys::AnyKey);
        Player1->MapKey(Modifier, EKeys::Gamepad_LeftShoulder);
        Player1->MapKey(Wildcard, EKeys::AnyKey);
        // Block has its keyboard key in this context and its gamepad key in the asset's, so the
        // device decides which source answers.
        Player1->MapKey(Block, EKeys::B);
        ASSERT_TRUE(Settings->RegisterInputMappingContext(Player1));

        Prompts = NewObject<UInputActionPromptDataAsset>(Game);
        UInputMappingContext* Fallback =
            NewObject<UInputMappingContext>(Prompts, FName(TEXT("IMC_Fallback")));
        // Dodge is mapped only in the asset's context, which makes it the probe for that last
        // source.
        Fallback->MapKey(Dodge, EKeys::D);
        Fallback->MapKey(Block, EKeys::Gamepad_FaceButton_Right);
        Prompts->InputMappingContexts = {Fallback};
        // L is bound by no context and waits for the rebinding test. AnyKey has an icon too, so an
        // empty result for Wildcard means the key was skipped, not that its row was missing.
        AddIcons(EPlayerIconInputType::Keyboard,
                 {EKeys::J, EKeys::K, EKeys::L, EKeys::B, EKeys::D, EKeys::AnyKey});
        AddIcons(EPlayerIconInputType::Gamepad,
                 {EKeys::Gamepad_FaceButton_Left, EKeys::Gamepad_FaceButton_Top, EKeys::Gamepad_LeftShoulder,
                  EKeys::Gamepad_FaceButton_Right});
    }
    void TearDown() override
    {
        FInputIconControllerQuery::Bind(PreviousQuery);
        // The class default outlives the run, while the asset belongs to the game instance, so the
        // pointer is cleared before the run stops.
        GetMutableDefault<UTestInputActionDecorator>()->InputActionPromptDataAsset = nullptr;
        Runs.Stop();
    }

    // The object name is what lookups take, such as "IA_Attack"; the mapping name is what a
    // rebinding takes, such as "Attack". Without a mapping name the action gets no mappable key
    // settings.
    UInputAction* MakeAction(const TCHAR* Name, const TCHAR* MappingName = nullptr)
    {
        UInputAction* Action = NewObject<UInputAction>(Game, FName(Name));
        if (MappingName)
        {
            Action->PlayerMappableKeySettings = NewObject<UPlayerMappableKeySettings>(Action);
            Action->PlayerMappableKeySettings->Name = FName(MappingName);
        }
        return Action;
    }
    // A table of icons for the keys; each icon is 64 x 32 and known by its key's name.
    UDataTable* AddIcons(EPlayerIconInputType Set, std::initializer_list<FKey> Keys)
    {
        UDataTable* Table = NewObject<UDataTable>(Prompts);
        Table->SetRowStruct(InputRichImageRow::StaticStruct());
        InputRichImageRow Row;
        Row.Brush.ImageSize = FVector2D(64.0, 32.0);
        for (const FKey& Key : Keys)
        {
            Table->AddRow(Key.GetFName(), Row);
            // Every row starts with the same brush, so a row is recognised by its address in the
            // table and not by its content. The address has to be that of the table's own row,
            // hence the FindRow after AddRow.
            IconNames.Add(Table->FindRow<InputRichImageRow>(Key.GetFName(), TEXT("Test")),
                          FString::Printf(TEXT("%s%s"),
                                          Set == EPlayerIconInputType::DualSense ? TEXT("PS:") : TEXT(""),
                                          *Key.GetFName().ToString()));
        }
        // A set added again under the same type replaces the earlier table.
        Prompts->ImageIconSets.Add(Set, Table);
        return Table;
    }
    // Keeps the order of the rows, so a chord shown in the wrong order fails. No rows give an
    // empty string, and a row that AddIcons did not make shows as "?".
    FString Names(const TArray<const InputRichImageRow*>& Rows) const
    {
        TArray<FString> Found;
        for (const InputRichImageRow* Row : Rows)
        {
            const FString* Name = IconNames.Find(Row);
            Found.Add(Name ? *Name : TEXT("?"));
        }
        return FString::Join(Found, TEXT("+"));
    }
    // The answer depends on the game instance's current input type, so a test sets the device
    // before it looks up.
    FString Lookup(FName ActionName) const
    {
        TArray<const InputRichImageRow*> Rows;
        Prompts->LookupInputActionImages(ActionName, Rows);
        return Names(Rows);
    }
    void SwitchDevice(EPlayerInputType Type)
    {
        // The type is stored before the broadcast, so a listener that looks up icons while it is
        // being told already gets those of the new device.
        Game->SetPlayerInputType(Type);
        Game->BroadcastInputTypeUpdated(Type);
    }

    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
    UEnhancedInputUserSettings* Settings = nullptr;
    UInputActionPromptDataAsset* Prompts = nullptr;
    UInputAction* Attack = nullptr;
    UInputAction* Skill = nullptr;
    UInputAction* Modifier = nullptr;
    UInputAction* Wildcard = nullptr;
    UInputAction* Block = nullptr;
    UInputAction* Dodge = nullptr;
    TMap<const InputRichImageRow*, FString> IconNames;
    FInputIconControllerQuery::FQuery PreviousQuery = nullptr;
};
} // namespace

TEST_F(InputPromptsTest, LookupFindsTheIconsOfTheKeysBoundForThePlayersDevice)
{
    struct FCase
    {
        const TCHAR* What;
        const TCHAR* Action;
        EPlayerInputType Device;
        const TCHAR* Expected;
    };
    // Traced for IA_Skill on the gamepad: its key is the top face button, the chord adds Modifier,
    // and Modifier's gamepad key is the left shoulder, which is listed first.
    const FCase Cases[] = {
        {TEXT("keyboard key"), TEXT("IA_Attack"), EPlayerInputType::Keyboard, TEXT("J")},
        {TEXT("gamepad key"), TEXT("IA_Attack"), EPlayerInputType::Gamepad, TEXT("Gamepad_FaceButton_Left")},
        {TEXT("chord: shoulder, then face"), TEXT("IA_Skill"), EPlayerInputType::Gamepad,
         TEXT("Gamepad_LeftShoulder+Gamepad_FaceButton_Top")},
        {TEXT("no chord on the keyboard"), TEXT("IA_Skill"), EPlayerInputType::Keyboard, TEXT("K")},
        {TEXT("AnyKey only"), TEXT("IA_Wildcard"), EPlayerInputType::Keyboard, TEXT("")},
        {TEXT("the asset's context"), TEXT("IA_Dodge"), EPlayerInputType::Keyboard, TEXT("D")},
        {TEXT("the settings' context comes first"), TEXT("IA_Block"), EPlayerInputType::Keyboard, TEXT("B")},
        {TEXT("a device the settings' context lacks"), TEXT("IA_Block"), EPlayerInputType::Gamepad,
         TEXT("Gamepad_FaceButton_Right")},
        {TEXT("an unknown action"), TEXT("IA_Unknown"), EPlayerInputType::Keyboard, TEXT("")},
        {TEXT("no action"), TEXT("None"), EPlayerInputType::Keyboard, TEXT("")},
    };
    for (const FCase& Case : Cases)
    {
        // All cases share one run, so the device is set in every pass and none depends on the case
        // before it.
        Game->SetPlayerInputType(Case.Device);
        EXPECT_EQ(Lookup(FName(Case.Action)), FString(Case.Expected)) << Case.What;
    }

    TArray<InputRichImageRow> Copies;
    // The last case left the keyboard active, where IA_Skill has the single key K. The gamepad's
    // chord gives the two rows expected below.
    Game->SetPlayerInputType(EPlayerInputType::Gamepad);
    Prompts->FindImageInputActions(TEXT("IA_Skill"), Copies);
    EXPECT_EQ(Copies.Num(), 2) << "the reflected lookup appends copies of the same rows";
}

TEST_F(InputPromptsTest, AReboundKeyWinsOverTheContextsAndSwitchesTurnTheFallbacksOff)
{
    FGameplayTagContainer Failure;
    FMapPlayerKeyArgs Args;
    // The mapping is named by the player-mappable name, not by the action's object name. No slot
    // is given, so the first one is rebound.
    Args.MappingName = TEXT("Attack");
    Args.NewKey = EKeys::L;
    ASSERT_TRUE(Settings->MapPlayerKey(Args, Failure));
    // No context maps L, so this icon can come only from the player's own keys, ahead of J in the
    // settings' context.
    EXPECT_EQ(Lookup(TEXT("IA_Attack")), TEXT("L")) << "the player's first slot is the keyboard's";
    Game->SetPlayerInputType(EPlayerInputType::Gamepad);
    EXPECT_EQ(Lookup(TEXT("IA_Attack")), TEXT("Gamepad_FaceButton_Left")) << "and the second the gamepad's";
    Game->SetPlayerInputType(EPlayerInputType::Keyboard);

    // Switches off the middle source only. Dodge still finds D in the asset's context, and Attack
    // still has its player key.
    Prompts->bUseFallbackUserSettingsRegisteredInputMappingContexts = false;
    EXPECT_EQ(Lookup(TEXT("IA_Block")), TEXT("")) << "B is only in the settings' context";
    EXPECT_EQ(Lookup(TEXT("IA_Dodge")), TEXT("D"));
    EXPECT_EQ(Lookup(TEXT("IA_Attack")), TEXT("L")) << "the player's keys need no fallback";
    // With both fallbacks off Dodge has no source left, since it has no player-mappable key.
    Prompts->bUseFallbackInputMappingContexts = false;
    EXPECT_EQ(Lookup(TEXT("IA_Dodge")), TEXT(""));
}

TEST_F(InputPromptsTest, APlayStationControllerTakesTheDualSenseTableWithoutFallingBack)
{
    Game->SetPlayerInputType(EPlayerInputType::Gamepad);
    bTestPlayStationConnected = true;
    EXPECT_EQ(Lookup(TEXT("IA_Attack")), TEXT("")) << "no DualSense table: nothing, not the gamepad's icon";
    // The new table has one row. Attack needs just that key, while Skill needs the shoulder and
    // the top face button, which are both absent.
    AddIcons(EPlayerIconInputType::DualSense, {EKeys::Gamepad_FaceButton_Left});
    EXPECT_EQ(Lookup(TEXT("IA_Attack")), TEXT("PS:Gamepad_FaceButton_Left"));
    EXPECT_EQ(Lookup(TEXT("IA_Skill")), TEXT("")) << "the face button has no DualSense row";
    // The PlayStation controller still counts as connected here, so the keyboard result shows that
    // the input type decides first.
    Game->SetPlayerInputType(EPlayerInputType::Keyboard);
    EXPECT_EQ(Lookup(TEXT("IA_Attack")), TEXT("J")) << "keyboard keys keep the keyboard table";

    // With no tables at all, a key that is found still has to end in an empty result.
    Prompts->ImageIconSets.Reset();
    EXPECT_EQ(Lookup(TEXT("IA_Attack")), TEXT(""));
}

TEST_F(InputPromptsTest, DecoratorTakesActionRunsAndSizesItsIconsByTheFont)
{
    URichTextBlockInputActionDecorator* Decorator = NewObject<URichTextBlockInputActionDecorator>(Game);
    Decorator->InputActionPromptDataAsset = Prompts;
    // The scale a run falls back to when its size attribute is missing or unusable.
    Decorator->IconScaleSize = 0.8f;
    const auto Run = [](const TCHAR* Name, std::initializer_list<TPair<FString, FString>> Attributes)
    {
        FTextRunInfo Info;
        Info.Name = Name;
        for (const auto& Pair : Attributes)
        {
            Info.MetaData.Add(Pair.Key, Pair.Value);
        }
        return Info;
    };
    EXPECT_TRUE(Decorator->Supports(Run(TEXT("action"), {{TEXT("name"), TEXT("IA_Attack")}})));
    // The run name and the attribute name are both matched without regard to case.
    EXPECT_TRUE(Decorator->Supports(Run(TEXT("ACTION"), {{TEXT("Name"), TEXT("IA_Attack")}})));
    EXPECT_FALSE(Decorator->Supports(Run(TEXT("action"), {{TEXT("size"), TEXT("1")}}))) << "no name";
    EXPECT_FALSE(Decorator->Supports(Run(TEXT("img"), {{TEXT("name"), TEXT("IA_Attack")}})));

    struct FSizeCase
    {
        const TCHAR* Size;
        float Expected;
    };
    // Only a positive number counts as a size. Zero, text, a negative number, "nan" and a missing
    // attribute all give the decorator's 0.8.
    const FSizeCase Sizes[] = {{TEXT("1.2"), 1.2f}, {TEXT("0"), 0.8f},   {TEXT("abc"), 0.8f},
                               {TEXT("-2"), 0.8f},  {TEXT("nan"), 0.8f}, {nullptr, 0.8f}};
    for (const FSizeCase& Case : Sizes)
    {
        FTextRunInfo Info = Run(TEXT("action"), {{TEXT("name"), TEXT("IA_Attack")}});
        if (Case.Size)
        {
            Info.MetaData.Add(TEXT("size"), Case.Size);
        }
        EXPECT_FLOAT_EQ(Decorator->GetRunIconSize(Info), Case.Expected)
            << (Case.Size ? Case.Size : TEXT("(none)"));
    }

    // The chord: shoulder "+" face, each icon 64 x 32 in a box of the font's height times the scale.
    Game->SetPlayerInputType(EPlayerInputType::Gamepad);
    FTextBlockStyle Style;
    Style.Font.Size = 20.0f;
    Style.ColorAndOpacity = FLinearColor::Green;
    URichTextBlock* Owner = NewObject<URichTextBlock>(Game);
    // Builds the widget for IA_Skill at the given size. With the gamepad active that is the
    // two-key chord; a refused run comes back as null.
    const auto Build = [&](const TCHAR* Size) -> URichInlineImageSet*
    {
        return Cast<URichInlineImageSet>(Decorator->CreateDecoratorWidget(
            *Owner, Run(TEXT("action"), {{TEXT("name"), TEXT("IA_Skill")}, {TEXT("size"), Size}}), Style));
    };
    URichInlineImageSet* Half = Build(TEXT("0.5"));
    ASSERT_NE(Half, nullptr);
    // The children are the shoulder icon at 0, the separator at 1 and the face icon at 2, which is
    // why the loop below visits 0 and 2.
    ASSERT_EQ(Half->GetChildrenCount(), 3);
    const UTextBlock* Plus = Cast<UTextBlock>(Half->GetChildAt(1));
    ASSERT_NE(Plus, nullptr);
    EXPECT_EQ(Plus->GetText().ToString(), TEXT("+"));
    EXPECT_EQ(Plus->ColorAndOpacity, FLinearColor::Green) << "the separator takes the run's style";
    for (const int32 Index : {0, 2})
    {
        const USizeBox* Box = Cast<USizeBox>(Half->GetChildAt(Index));
        ASSERT_NE(Box, nullptr);
        // Font size 20 times scale 0.5 gives a height of 10; the icon's 64 to 32 aspect then makes
        // the width 10 * 64 / 32 = 20.
        EXPECT_FLOAT_EQ(Box->HeightOverride, 10.0f);
        EXPECT_FLOAT_EQ(Box->WidthOverride, 20.0f) << "the brush's aspect";
        EXPECT_EQ(Cast<UHorizontalBoxSlot>(Box->Slot)->Padding, FMargin(0.0f, -10.0f, 0.0f, 0.0f));
        EXPECT_NE(Cast<UImage>(Box->GetContent()), nullptr);
    }
    // The brush keeps the size from its row, since the box around the image does the scaling.
    EXPECT_EQ(Cast<UImage>(Cast<USizeBox>(Half->GetChildAt(2))->GetContent())->Brush.ImageSize,
              FVector2D(64.0, 32.0));

    URichInlineImageSet* Large = Build(TEXT("1.2"));
    ASSERT_NE(Large, nullptr);
    const USizeBox* LargeBox = Cast<USizeBox>(Large->GetChildAt(0));
    // 20 * 1.2 = 24, taller than the font.
    EXPECT_FLOAT_EQ(LargeBox->HeightOverride, 24.0f);
    EXPECT_EQ(Cast<UHorizontalBoxSlot>(LargeBox->Slot)->Padding, FMargin()) << "no padding from scale 1 up";

    // A row that overrides its size multiplies the run's size.
    UDataTable* Gamepad = Prompts->ImageIconSets.FindRef(EPlayerIconInputType::Gamepad);
    // Edits the table's own row, so the next Build sees the change without a new table.
    InputRichImageRow* Shoulder =
        Gamepad->FindRow<InputRichImageRow>(EKeys::Gamepad_LeftShoulder.GetFName(), TEXT("Test"));
    Shoulder->bOverrideIconSize = true;
    Shoulder->IconScaleSize = 1.5f;
    URichInlineImageSet* Overridden = Build(TEXT("0.5"));
    // 20 * 0.5 * 1.5 = 15 for the shoulder. The face row has no override and stays at 20 * 0.5 =
    // 10, so the factor belongs to a single icon and not to the run.
    EXPECT_FLOAT_EQ(Cast<USizeBox>(Overridden->GetChildAt(0))->HeightOverride, 15.0f);
    EXPECT_FLOAT_EQ(Cast<USizeBox>(Overridden->GetChildAt(2))->HeightOverride, 10.0f);

    EXPECT_EQ(Decorator->CreateDecoratorWidget(
                  *Owner, Run(TEXT("action"), {{TEXT("name"), TEXT("IA_Wildcard")}}), Style),
              nullptr)
        << "no icon, no widget";
    // Comes last because the decorator can build nothing more without its asset.
    Decorator->InputActionPromptDataAsset = nullptr;
    EXPECT_EQ(Build(TEXT("1")), nullptr) << "no asset, no widget";
}

TEST_F(InputPromptsTest, IconTextAndDeviceHandlerFollowDeviceSwitchesWhileOnScreen)
{
    // The text block creates its decorators from a class, so the asset has to be on the class
    // default before the text is laid out. TearDown clears it.
    GetMutableDefault<UTestInputActionDecorator>()->InputActionPromptDataAsset = Prompts;
    UTestPromptWidget* Widget =
        CreateWidget<UTestPromptWidget>(Runs.World(), UTestPromptWidget::StaticClass());
    ASSERT_NE(Widget, nullptr);
    Widget->Prompt->DecoratorClasses = {UTestInputActionDecorator::StaticClass()};
    Widget->Prompt->SetText(FText::FromString(TEXT("Press <action name=\"IA_Attack\"/> to strike")));
    UInputTypeHandlerComponent* Handler =
        Widget->AddUIComponent<UInputTypeHandlerComponent>(Widget->DeviceIcon);
    // The two devices map to different visibilities, so a switch the handler misses shows in the
    // icon.
    Handler->InputTypeToVisibility = {{EPlayerInputType::Gamepad, ESlateVisibility::Collapsed},
                                      {EPlayerInputType::Keyboard, ESlateVisibility::HitTestInvisible}};
    // Reads the brush size of the first icon in the prompt. A missing link on the way, from no
    // inline widget to no image, gives a zero size and fails the comparison instead of crashing.
    const auto Icons = [&]()
    {
        const TArray<UWidget*>& Inline = Widget->Prompt->GetInlineWidgets();
        const URichInlineImageSet* Set = Inline.IsEmpty() ? nullptr : Cast<URichInlineImageSet>(Inline[0]);
        const USizeBox* Box = Set ? Cast<USizeBox>(Set->GetChildAt(0)) : nullptr;
        const UImage* Icon = Box ? Cast<UImage>(Box->GetContent()) : nullptr;
        return Icon ? Icon->Brush.ImageSize : FVector2D::ZeroVector;
    };

    Widget->AddToViewport();
    EXPECT_EQ(Widget->Prompt->GetInlineWidgets().Num(), 1);
    EXPECT_EQ(Widget->DeviceIcon->GetVisibility(), ESlateVisibility::HitTestInvisible)
        << "applied at construct";
    // Taken after the widget is on screen, so the layouts of its setup do not count and each later
    // switch can be checked as one more.
    const int32 Layouts = Widget->Prompt->GetLayoutRefreshCount();

    // The icons are all 64 x 32 at first, so the gamepad's is resized to show which one the prompt
    // laid out.
    UDataTable* Gamepad = Prompts->ImageIconSets.FindRef(EPlayerIconInputType::Gamepad);
    Gamepad->FindRow<InputRichImageRow>(EKeys::Gamepad_FaceButton_Left.GetFName(), TEXT("Test"))
        ->Brush.ImageSize = FVector2D(10.0, 10.0);
    SwitchDevice(EPlayerInputType::Gamepad);
    EXPECT_EQ(Widget->Prompt->GetLayoutRefreshCount(), Layouts + 1);
    EXPECT_EQ(Icons(), FVector2D(10.0, 10.0)) << "laid out again with the gamepad's icon";
    EXPECT_EQ(Widget->DeviceIcon->GetVisibility(), ESlateVisibility::Collapsed);

    // The entry goes before the switch back, so the icon keeps Collapsed from the gamepad. The
    // prompt does not use this map and still returns to the keyboard's 64 x 32 icon.
    Handler->InputTypeToVisibility.Remove(EPlayerInputType::Keyboard);
    SwitchDevice(EPlayerInputType::Keyboard);
    EXPECT_EQ(Widget->DeviceIcon->GetVisibility(), ESlateVisibility::Collapsed)
        << "a type the map lacks changes nothing";
    EXPECT_EQ(Icons(), FVector2D(64.0, 32.0));

    Widget->RemoveFromParent();
    // Visible differs from the Collapsed the icon has now, so a handler still listening would be
    // caught by the last check.
    Handler->InputTypeToVisibility.Add(EPlayerInputType::Gamepad, ESlateVisibility::Visible);
    SwitchDevice(EPlayerInputType::Gamepad);
    // The two refreshes are those of the switches made on screen, to the gamepad and back to the
    // keyboard; the third switch must add none.
    EXPECT_EQ(Widget->Prompt->GetLayoutRefreshCount(), Layouts + 2)
        << "off screen, the text no longer listens";
    EXPECT_EQ(Widget->DeviceIcon->GetVisibility(), ESlateVisibility::Collapsed) << "nor the handler";
}
