/*
 * Pins the byte layout of FColor, the conversions between byte and float colours, hex parsing, and
 * colour arithmetic. Conversions come in two pairs that must not be mixed: building an
 * FLinearColor from an FColor decodes sRGB and is undone by ToFColor(true), while
 * ReinterpretAsLinear only scales the bytes and is undone by ToFColor(false).
 */
#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(MathColor, FColorIsStoredBlueGreenRedAlpha)
{
    const FColor Color(0x11, 0x22, 0x33, 0x44);
    uint8 Bytes[4] = {};
    static_assert(sizeof(FColor) == 4);
    std::memcpy(Bytes, &Color, sizeof(Bytes));
    EXPECT_EQ(Bytes[0], 0x33);
    EXPECT_EQ(Bytes[1], 0x22);
    EXPECT_EQ(Bytes[2], 0x11);
    EXPECT_EQ(Bytes[3], 0x44);
    // On a little-endian machine the bytes 33 22 11 44 read as one integer give this same value,
    // so the memory layout and the ARGB packing agree.
    EXPECT_EQ(Color.ToPackedARGB(), 0x44112233u);
    EXPECT_EQ(Color.DWColor(), 0x44112233u);
    EXPECT_EQ(Color.ToPackedRGBA(), 0x11223344u);
    EXPECT_EQ(FColor(0x44112233u), Color);
}

TEST(MathColor, ToFColorClampsEncodesAndQuantises)
{
    struct FCase
    {
        const char* Name;
        FLinearColor Linear;
        bool bSRGB;
        FColor Expected;
    };
    // Without sRGB the scaled value is cut, not rounded: 0.5 * 255 = 127.5 gives 127, and 0.25 *
    // 255 = 63.75 gives 63.
    const FCase Cases[] = {
        {"linear white", FLinearColor::White, false, FColor(255, 255, 255, 255)},
        {"half floors to 127", {0.5f, 0.f, 1.f, 0.5f}, false, FColor(127, 0, 255, 127)},
        {"out of range is clamped", {2.f, -1.f, 0.25f, 7.f}, false, FColor(255, 0, 63, 255)},
        // 0.5 linear is about 0.7354 in sRGB; alpha is never encoded.
        {"sRGB encodes colour channels only", {0.5f, 0.f, 1.f, 0.5f}, true, FColor(188, 0, 255, 127)},
        {"sRGB linear segment near black", {0.002f, 0.f, 0.f, 1.f}, true, FColor(6, 0, 0, 255)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Case.Linear.ToFColor(Case.bSRGB), Case.Expected);
    }
}

TEST(MathColor, SRGBDecodeAndEncodeRoundTripEveryByte)
{
    for (int32 Value = 0; Value < 256; ++Value)
    {
        // Green runs the opposite way and never equals the other channels, since no whole number
        // equals 255 minus itself.
        const FColor Color(uint8(Value), uint8(255 - Value), uint8(Value), uint8(Value));
        EXPECT_EQ(FLinearColor(Color).ToFColor(true), Color) << Value;
        EXPECT_EQ(Color.ReinterpretAsLinear().ToFColor(false), Color) << Value;
    }
    EXPECT_NEAR(FLinearColor(FColor(188, 0, 0, 255)).R, 0.5029f, 1e-4f);
    // Alpha is not sRGB encoded, so it decodes as 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(FLinearColor(FColor(0, 0, 0, 51)).A, 0.2f);
    EXPECT_FLOAT_EQ(FColor(51, 0, 0, 0).ReinterpretAsLinear().R, 0.2f);
}

TEST(MathColor, NamedColours)
{
    EXPECT_EQ(FColor::Red, FColor(255, 0, 0, 255));
    EXPECT_EQ(FColor::Yellow, FColor(255, 255, 0, 255));
    EXPECT_EQ(FColor::Transparent.A, 0);
    EXPECT_EQ(FLinearColor::Black, FLinearColor(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(FLinearColor::Transparent, FLinearColor(0.f, 0.f, 0.f, 0.f));
    // Channels at 0 or 1 come out the same with or without encoding, so either flag gives the
    // named colour.
    EXPECT_EQ(FLinearColor::Green.ToFColor(true), FColor::Green);
    EXPECT_EQ(FLinearColor::Blue.ToFColor(false), FColor::Blue);
}

TEST(MathColor, FromHexParsesAndRejects)
{
    struct FCase
    {
        const char* Text;
        bool bValid;
        FColor Expected;
    };
    // Three, six or eight digits are accepted, in either case and with or without "#". Three
    // digits are doubled, so "8" becomes 0x88 = 136, and a missing alpha means 255.
    const FCase Cases[] = {
        {"#FF8000", true, FColor(255, 128, 0, 255)},
        {"ff800080", true, FColor(255, 128, 0, 128)},
        {"F80", true, FColor(255, 136, 0, 255)},
        {"#0a0B0c", true, FColor(10, 11, 12, 255)},
        {"GG0000", false, FColor(0, 0, 0, 0)},
        {"", false, FColor(0, 0, 0, 0)},
        {"#", false, FColor(0, 0, 0, 0)},
        {"12345", false, FColor(0, 0, 0, 0)},
        {"#FF80001", false, FColor(0, 0, 0, 0)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        // FromHex returns all zeros for bad text, which is also a possible colour; only
        // TryParseHex tells the two apart.
        EXPECT_EQ(FColor::FromHex(Case.Text), Case.Expected);
        FColor Parsed = FColor::White;
        EXPECT_EQ(FColor::TryParseHex(Case.Text, Parsed), Case.bValid);
        // What the output holds after a failed parse is left unchecked.
        if (Case.bValid)
        {
            EXPECT_EQ(Parsed, Case.Expected);
        }
    }
}

TEST(MathColor, LinearArithmeticAndInterpolation)
{
    const FLinearColor From(0.f, 0.f, 0.f, 0.f);
    const FLinearColor To(1.f, 0.5f, 0.25f, 1.f);
    EXPECT_TRUE(FMath::Lerp(From, To, 0.5f).Equals(FLinearColor(0.5f, 0.25f, 0.125f, 0.5f)));
    EXPECT_TRUE(FLinearColor::LerpColor(From, To, 0.5f).Equals(FLinearColor(0.5f, 0.25f, 0.125f, 0.5f)));
    // Alpha counts in the distance: 3 in green and 4 in alpha give 5.
    EXPECT_FLOAT_EQ(FLinearColor::Dist(From, FLinearColor(0.f, 3.f, 0.f, 4.f)), 5.f);
    EXPECT_TRUE((To * 2.f).Equals(FLinearColor(2.f, 1.f, 0.5f, 2.f)));
    EXPECT_TRUE((To * 2.f).GetClamped().Equals(FLinearColor(1.f, 1.f, 0.5f, 1.f)));

    // A speed of 0 means jump straight to the target, not stand still.
    EXPECT_EQ(FMath::CInterpTo(From, To, 0.1f, 0.f), To);
    // The step is time times speed, 0.1 * 5 = 0.5 of the remaining way.
    EXPECT_TRUE(FMath::CInterpTo(From, To, 0.1f, 5.f).Equals(FLinearColor(0.5f, 0.25f, 0.125f, 0.5f)));
    // A gap this small is closed at once; a plain step would cover only 0.01 of it.
    EXPECT_EQ(FMath::CInterpTo(To, FLinearColor(1.f, 0.5f, 0.25f, 1.00001f), 0.01f, 1.f),
              FLinearColor(1.f, 0.5f, 0.25f, 1.00001f));

    FColor Sum(200, 10, 0, 255);
    // Sums stop at 255 in each channel: 200 + 100 would otherwise wrap round to 44, and alpha 255
    // + 1 to 0.
    Sum += FColor(100, 10, 0, 1);
    EXPECT_EQ(Sum, FColor(255, 20, 0, 255));
}
