/*
 * Converts between 8-bit FColor and float FLinearColor, and parses hex colour strings. Building an
 * FLinearColor from an FColor decodes sRGB through a table and ToFColor(true) encodes it again,
 * while ReinterpretAsLinear, Quantize and QuantizeRound scale by 255 with no curve. Alpha is
 * linear in all of them.
 */
#include "Math/Color.h"

#include "Containers/UnrealString.h"

#include <array>

namespace
{
// sRGB-encoded byte -> linear value, built once.
const std::array<float, 256>& SRGBToLinearTable()
{
    // A local static is filled on first use, under the language's own thread-safe guard, so
    // colours built during static initialisation can use it too.
    static const std::array<float, 256> Table = []
    {
        std::array<float, 256> Values{};
        for (int32 Index = 0; Index < 256; ++Index)
        {
            const double C = Index / 255.0;
            // Dark values lie on a straight segment, the rest on a power curve. Byte 10 is 0.0392
            // and gives 0.0392 / 12.92, about 0.0030; byte 128 is 0.502 and gives about 0.216.
            Values[Index] = float(C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4));
        }
        return Values;
    }();
    return Table;
}

float LinearToSRGB(float Value)
{
    return Value <= 0.0031308f ? Value * 12.92f : std::pow(Value, 1.0f / 2.4f) * 1.055f - 0.055f;
}

uint8 QuantizeChannel(float Value)
{
    // Value must lie in 0 to 1, which ToFColor's clamp ensures. The factor just below 256 gives
    // the 256 results nearly equal shares of that range, and 1.0 becomes 255 instead of wrapping
    // to 0.
    return uint8(FMath::FloorToInt(Value * 255.999f));
}

} // namespace

FLinearColor::FLinearColor(const FColor& Color)
    : R(SRGBToLinearTable()[Color.R]), G(SRGBToLinearTable()[Color.G]), B(SRGBToLinearTable()[Color.B]),
      A(float(Color.A) / 255.f)
{
}

float FLinearColor::Dist(const FLinearColor& V1, const FLinearColor& V2)
{
    return std::sqrt(FMath::Square(V2.R - V1.R) + FMath::Square(V2.G - V1.G) + FMath::Square(V2.B - V1.B) +
                     FMath::Square(V2.A - V1.A));
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
    float FloatR = FMath::Clamp(R, 0.f, 1.f);
    float FloatG = FMath::Clamp(G, 0.f, 1.f);
    float FloatB = FMath::Clamp(B, 0.f, 1.f);
    const float FloatA = FMath::Clamp(A, 0.f, 1.f);
    if (bSRGB)
    {
        FloatR = LinearToSRGB(FloatR);
        FloatG = LinearToSRGB(FloatG);
        FloatB = LinearToSRGB(FloatB);
    }
    return FColor(QuantizeChannel(FloatR), QuantizeChannel(FloatG), QuantizeChannel(FloatB),
                  QuantizeChannel(FloatA));
}

FColor FLinearColor::ToFColorSRGB() const
{
    return ToFColor(true);
}

FColor FLinearColor::Quantize() const
{
    // Truncates where QuantizeRound rounds: 0.25 * 255 is 63.75, which gives 63 here and 64 there.
    const auto Channel = [](float Value)
    { return uint8(FMath::Clamp(FMath::TruncToInt(Value * 255.f), 0, 255)); };
    return FColor(Channel(R), Channel(G), Channel(B), Channel(A));
}

FColor FLinearColor::QuantizeRound() const
{
    const auto Channel = [](float Value)
    { return uint8(FMath::Clamp(FMath::RoundToInt(Value * 255.f), 0, 255)); };
    return FColor(Channel(R), Channel(G), Channel(B), Channel(A));
}

FColor& FColor::operator+=(const FColor& C)
{
    // Adds in int32 so the sum can be capped: 200 + 100 gives 255, where uint8 would wrap to 44.
    const auto Add = [](uint8 Lhs, uint8 Rhs) { return uint8(FMath::Min(int32(Lhs) + int32(Rhs), 255)); };
    R = Add(R, C.R);
    G = Add(G, C.G);
    B = Add(B, C.B);
    A = Add(A, C.A);
    return *this;
}

FLinearColor FColor::ReinterpretAsLinear() const
{
    return FLinearColor(R / 255.f, G / 255.f, B / 255.f, A / 255.f);
}

// Takes 3, 6 or 8 hex digits after an optional '#'. OutColor is written only on success.
bool FColor::TryParseHex(std::string_view HexString, FColor& OutColor)
{
    if (!HexString.empty() && HexString.front() == '#')
    {
        HexString.remove_prefix(1);
    }
    const size_t Length = HexString.size();
    if (Length != 3 && Length != 6 && Length != 8)
    {
        return false;
    }

    int32 Digits[8] = {};
    for (size_t Index = 0; Index < Length; ++Index)
    {
        Digits[Index] = FChar::HexDigitValue(HexString[Index]);
        if (Digits[Index] < 0)
        {
            return false;
        }
    }

    if (Length == 3)
    {
        // "RGB": each digit stands for itself twice (F -> FF).
        OutColor = FColor(uint8(Digits[0] * 17), uint8(Digits[1] * 17), uint8(Digits[2] * 17), 255);
        return true;
    }
    // Joins two digits into a byte: "FF8000" gives 255, 128 and 0, with alpha 255 because there is
    // no fourth pair.
    const auto Byte = [&Digits](int32 First) { return uint8(Digits[First] * 16 + Digits[First + 1]); };
    OutColor = FColor(Byte(0), Byte(2), Byte(4), Length == 8 ? Byte(6) : uint8(255));
    return true;
}

FColor FColor::FromHex(std::string_view HexString)
{
    FColor Result;
    if (!TryParseHex(HexString, Result))
    {
        // Also the result of parsing "00000000"; callers that must tell failure apart need
        // TryParseHex.
        return FColor(0, 0, 0, 0);
    }
    return Result;
}
