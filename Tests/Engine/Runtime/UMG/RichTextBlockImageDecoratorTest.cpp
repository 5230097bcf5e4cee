// The rich-text image decorator shows the image-set row of each "<img id=...>" run, no taller than
// the block's font, and nothing for an id without a row.
#include "Components/RichTextBlockImageDecorator.h"

#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Data/DataTable.h"
#include "Logging/LogCapture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Coin is 32 units high, above the font size of 20 used in the test, and Dot is 8, below it, so
// one row needs shrinking and the other does not.
UDataTable* MakeImageSet()
{
    UDataTable* Table = NewObject<UDataTable>(GetTransientPackage());
    Table->SetRowStruct(FRichImageRow::StaticStruct());
    for (const auto& [Name, Size] :
         {std::pair{TEXT("Coin"), FVector2D(64.0, 32.0)}, std::pair{TEXT("Dot"), FVector2D(8.0, 8.0)}})
    {
        FRichImageRow Row;
        Row.Brush.ImageSize = Size;
        Table->AddRow(FName(Name), Row);
    }
    return Table;
}
} // namespace

TEST(RichTextBlockImageDecorator, EachImageRunShowsItsRowNoTallerThanTheFont)
{
    FScopedLogCapture Log;
    URichTextBlock* Block = NewObject<URichTextBlock>(GetTransientPackage(), FName(TEXT("Price")));
    // Four runs: an id with a row, an id without one, no id at all, and a second id with a row.
    Block->SetText(
        FText::FromString(TEXT("<img id=\"Coin\"/> 30 <img id=\"Gem\"/> <img/> <img id=\"Dot\"/>")));
    Block->DecoratorClasses = {URichTextBlockImageDecorator::StaticClass()};
    FTextBlockStyle Style;
    Style.Font.Size = 20.0f;
    Block->SetDefaultTextStyle(Style);
    // The decorator instance fetched below exists only once the block is on screen, so this has to
    // come before GetDecoratorByClass.
    Block->NotifyAddedToScreen();
    EXPECT_TRUE(Block->GetInlineWidgets().IsEmpty()) << "no image set, no images";

    auto* Decorator = Cast<URichTextBlockImageDecorator>(
        Block->GetDecoratorByClass(URichTextBlockImageDecorator::StaticClass()));
    ASSERT_NE(Decorator, nullptr);
    Decorator->ImageSet = MakeImageSet();
    // The first layout ran without an image set, so the runs must be laid out again to pick up the
    // rows.
    Block->RefreshTextLayout();
    // Gem and the run without an id add no widget and leave no gap, so Dot sits at index 1.
    ASSERT_EQ(Block->GetInlineWidgets().Num(), 2);
    const UImage* Coin = Cast<UImage>(Block->GetInlineWidgets()[0]);
    const UImage* Dot = Cast<UImage>(Block->GetInlineWidgets()[1]);
    ASSERT_NE(Coin, nullptr);
    ASSERT_NE(Dot, nullptr);
    // Coin is scaled by 20 / 32 = 0.625 on both axes, so 64 x 32 becomes 40 x 20 and keeps its
    // proportions. Dot is already lower than the font and is not enlarged.
    EXPECT_EQ(Coin->Brush.ImageSize, FVector2D(40.0, 20.0));
    EXPECT_EQ(Dot->Brush.ImageSize, FVector2D(8.0, 8.0));
    EXPECT_NE(Decorator->FindImageBrush(FName(TEXT("Dot")), false), nullptr);
    EXPECT_EQ(Decorator->FindImageBrush(FName(TEXT("Gem")), false), nullptr);
    EXPECT_TRUE(Log.Contains(TEXT("no image Gem in the image set"))) << *Log.Text();
    Block->NotifyRemovedFromScreen();
    Block->MarkAsGarbage();
}
