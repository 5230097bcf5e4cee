/*
 * Checks the arithmetic that brings a row, or a widget nested inside one, into a scroll box's
 * view, and what the box remembers of the request. Sizes are set by hand on the slots and the
 * viewport, so no real layout pass is involved. A request always starts from the current offset
 * and ends clamped between zero and the end offset. When the visible size is unknown, the request
 * is recorded but the offset stays.
 */
#include "Components/ScrollBox.h"

#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Ten rows of 50 units in a box that shows 200: the end offset is 300. The last row is a vertical
// box holding a text, to scroll to a widget below a row.
class FScrollBoxTest : public ::testing::Test
{
protected:
    FScrollBoxTest()
    {
        Box = NewObject<UScrollBox>();
        for (int32 Index = 0; Index < 10; ++Index)
        {
            // Both branches are cast because the conditional operator needs one common type, and
            // the two pointer types do not convert to each other.
            UWidget* Row = Index < 9 ? static_cast<UWidget*>(NewObject<UTextBlock>(Box))
                                     : static_cast<UWidget*>(NewObject<UVerticalBox>(Box));
            // The desired size stands in for a measured one: row N spans N * 50 to N * 50 + 50,
            // which the expected offsets rely on.
            Cast<UScrollBoxSlot>(Box->AddChild(Row))->SetDesiredSize(FVector2D(180.0, 50.0));
            Rows.Add(Row);
        }
        Nested = NewObject<UTextBlock>(Box);
        Cast<UVerticalBox>(Rows.Last())->AddChild(Nested);
    }
    ~FScrollBoxTest() override
    {
        Box->MarkAsGarbage();
        CollectGarbage();
    }

    UScrollBox* Box = nullptr;
    TArray<UWidget*> Rows;
    UTextBlock* Nested = nullptr;
};
} // namespace

TEST_F(FScrollBoxTest, ScrollsTheRowToItsDestinationInsideThePadding)
{
    struct FCase
    {
        float StartOffset;
        int32 Row;
        EDescendantScrollDestination Destination;
        float Padding;
        float Offset;
    };
    using enum EDescendantScrollDestination;
    // With a view 200 high, row 5 spans 250 to 300, so IntoView needs 300 - 200 = 100, or 148 with
    // padding 48. Row 4 spans 200 to 250: TopOrLeft gives 200 - 10 = 190, and Center gives 225 -
    // 100 = 125. Row 2 at the bottom would need 150 - 200 = -50 and stops at 0; row 9 at the top
    // would need 450 and stops at 300.
    const FCase Cases[] = {
        {0.0f, 1, IntoView, 0.0f, 0.0f},     // shown already
        {0.0f, 5, IntoView, 0.0f, 100.0f},   // below: its bottom at the view's bottom
        {0.0f, 5, IntoView, 48.0f, 148.0f},  // ... 48 inside it
        {100.0f, 1, IntoView, 0.0f, 50.0f},  // above: its top at the view's top
        {100.0f, 2, IntoView, 10.0f, 90.0f}, // half hidden under the padding
        {0.0f, 4, TopOrLeft, 10.0f, 190.0f},    {0.0f, 4, Center, 0.0f, 125.0f},
        {250.0f, 2, BottomOrRight, 0.0f, 0.0f}, // clamped at the start
        {0.0f, 9, TopOrLeft, 0.0f, 300.0f},     // clamped at the end
    };
    Box->ViewportSize = FVector2D(200.0, 200.0);
    EXPECT_FLOAT_EQ(Box->GetScrollOffsetOfEnd(), 300.0f);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*FString::Printf(TEXT("row %d from %.0f"), Case.Row, Case.StartOffset));
        // The box is shared by all cases, so each one must set its own start or it would begin
        // where the last one ended.
        Box->SetScrollOffset(Case.StartOffset);
        Box->ScrollWidgetIntoView(Rows[Case.Row], true, Case.Destination, Case.Padding);
        EXPECT_FLOAT_EQ(Box->GetScrollOffset(), Case.Offset);
        EXPECT_EQ(Box->GetLastScrolledIntoView(), Rows[Case.Row]);
        EXPECT_EQ(Box->GetLastScrollDestination(), Case.Destination);
        EXPECT_FLOAT_EQ(Box->GetLastScrollPadding(), Case.Padding);
    }
}

TEST_F(FScrollBoxTest, AWidgetBelowARowScrollsItsRowAndAStrangerNothing)
{
    Box->ViewportSize = FVector2D(200.0, 200.0);
    // Nested lies in row 9, which starts at 450, so the scroll ends at the limit of 300. The
    // request still remembers Nested itself, not its row.
    Box->ScrollWidgetIntoView(Nested, false, EDescendantScrollDestination::TopOrLeft);
    EXPECT_FLOAT_EQ(Box->GetScrollOffset(), 300.0f);
    EXPECT_EQ(Box->GetLastScrolledIntoView(), Nested);
    EXPECT_FALSE(Box->WasLastScrollAnimated());
    // The box is only the outer of this widget; it was never added as a child. Membership goes by
    // the parent chain, so the request is ignored and not even recorded.
    UTextBlock* Stranger = NewObject<UTextBlock>(Box);
    Box->ScrollWidgetIntoView(Stranger, true, EDescendantScrollDestination::TopOrLeft);
    EXPECT_EQ(Box->GetLastScrolledIntoView(), Nested);
    EXPECT_FLOAT_EQ(Box->GetScrollOffset(), 300.0f);
}

TEST_F(FScrollBoxTest, WithoutAVisibleSizeOnlyTheRequestIsKept)
{
    // ViewportSize is not set in this test, so the end offset comes from this field instead of
    // from the row sizes.
    Box->ScrollOffsetOfEnd = 80.0f;
    Box->SetScrollOffset(40.0f);
    // The offset stays at 40, yet target and animation flag are kept, so a caller can still see
    // what was asked for.
    Box->ScrollWidgetIntoView(Rows[7], true, EDescendantScrollDestination::Center, 12.0f);
    EXPECT_FLOAT_EQ(Box->GetScrollOffset(), 40.0f);
    EXPECT_EQ(Box->GetLastScrolledIntoView(), Rows[7]);
    EXPECT_TRUE(Box->WasLastScrollAnimated());
    Box->SetScrollOffset(500.0f);
    EXPECT_FLOAT_EQ(Box->GetScrollOffset(), 80.0f) << "the game's end offset clamps";
}
