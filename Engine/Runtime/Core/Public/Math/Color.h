// Colours: FLinearColor (float RGBA in linear space, for maths and blending) and FColor (8-bit
// sRGB-encoded channels, stored B, G, R, A in memory as the engine does).
//
// Rules a caller must know:
// - FLinearColor(FColor) decodes sRGB; FColor::ReinterpretAsLinear() only divides by 255.
// - ToFColor(bSRGB) clamps each channel to [0, 1], sRGB-encodes R, G and B when asked (alpha never),
//   and quantises with floor(value * 255.999).
// - FColor's packed forms: ToPackedARGB() (the engine's DWColor) is A<<24 | R<<16 | G<<8 | B.
// - Default-constructed colours are all zero (transparent black).
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"

#include <string_view>

struct CORE_API FLinearColor
{
    float R = 0.f;
    float G = 0.f;
    float B = 0.f;
    float A = 0.f;

    static const FLinearColor White;
    static const FLinearColor Gray;
    static const FLinearColor Black;
    static const FLinearColor Transparent;
    static const FLinearColor Red;
    static const FLinearColor Green;
    static const FLinearColor Blue;
    static const FLinearColor Yellow;

    constexpr FLinearColor() = default;
    constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.f) : R(InR), G(InG), B(InB), A(InA)
    {
    }
    constexpr explicit FLinearColor(EForceInit) {}
    // Decodes the sRGB channels of Color.
    FLinearColor(const FColor& Color);
    constexpr explicit FLinearColor(const FVector& V) : R(float(V.X)), G(float(V.Y)), B(float(V.Z)), A(1.f) {}
    constexpr explicit FLinearColor(const FVector4& V)
        : R(float(V.X)), G(float(V.Y)), B(float(V.Z)), A(float(V.W))
    {
    }

    static FLinearColor FromSRGBColor(const FColor& Color) { return FLinearColor(Color); }

    float& Component(int32 Index)
    {
        check(Index >= 0 && Index < 4);
        return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A));
    }
    float Component(int32 Index) const
    {
        check(Index >= 0 && Index < 4);
        return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A));
    }

    constexpr FLinearColor operator+(const FLinearColor& C) const
    {
        return {R + C.R, G + C.G, B + C.B, A + C.A};
    }
    constexpr FLinearColor operator-(const FLinearColor& C) const
    {
        return {R - C.R, G - C.G, B - C.B, A - C.A};
    }
    constexpr FLinearColor operator*(const FLinearColor& C) const
    {
        return {R * C.R, G * C.G, B * C.B, A * C.A};
    }
    constexpr FLinearColor operator/(const FLinearColor& C) const
    {
        return {R / C.R, G / C.G, B / C.B, A / C.A};
    }
    template <CArithmetic S> constexpr FLinearColor operator*(S Scalar) const
    {
        const float F = float(Scalar);
        return {R * F, G * F, B * F, A * F};
    }
    template <CArithmetic S> constexpr FLinearColor operator/(S Scalar) const
    {
        const float InvScalar = 1.f / float(Scalar);
        return {R * InvScalar, G * InvScalar, B * InvScalar, A * InvScalar};
    }
    FLinearColor& operator+=(const FLinearColor& C) { return *this = *this + C; }
    FLinearColor& operator-=(const FLinearColor& C) { return *this = *this - C; }
    FLinearColor& operator*=(const FLinearColor& C) { return *this = *this * C; }
    template <CArithmetic S> FLinearColor& operator*=(S Scalar) { return *this = *this * Scalar; }
    template <CArithmetic S> FLinearColor& operator/=(S Scalar) { return *this = *this / Scalar; }

    constexpr bool operator==(const FLinearColor& C) const
    {
        return R == C.R && G == C.G && B == C.B && A == C.A;
    }
    constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }
    constexpr bool Equals(const FLinearColor& C, float Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(R - C.R) < Tolerance && FMath::Abs(G - C.G) < Tolerance &&
               FMath::Abs(B - C.B) < Tolerance && FMath::Abs(A - C.A) < Tolerance;
    }

    constexpr FLinearColor GetClamped(float InMin = 0.f, float InMax = 1.f) const
    {
        return {FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax),
                FMath::Clamp(A, InMin, InMax)};
    }
    constexpr FLinearColor CopyWithNewOpacity(float NewOpacity) const { return {R, G, B, NewOpacity}; }
    constexpr float GetMax() const { return FMath::Max(FMath::Max3(R, G, B), A); }
    constexpr float GetMin() const { return FMath::Min(FMath::Min3(R, G, B), A); }
    // Perceived brightness of the RGB part (Rec. 709 weights).
    constexpr float GetLuminance() const { return R * 0.2126f + G * 0.7152f + B * 0.0722f; }

    // Euclidean distance over all four channels.
    static float Dist(const FLinearColor& V1, const FLinearColor& V2);
    // Channel-wise linear interpolation.
    static FLinearColor LerpColor(const FLinearColor& From, const FLinearColor& To, float Alpha)
    {
        return From + (To - From) * Alpha;
    }

    FColor ToFColor(bool bSRGB) const;
    FColor ToFColorSRGB() const;
    // Each channel * 255 truncated (Quantize) or rounded (QuantizeRound), no sRGB encoding.
    FColor Quantize() const;
    FColor QuantizeRound() const;
};

template <CArithmetic S> constexpr FLinearColor operator*(S Scalar, const FLinearColor& Color)
{
    return Color * Scalar;
}

inline constexpr FLinearColor FLinearColor::White{1.f, 1.f, 1.f, 1.f};
inline constexpr FLinearColor FLinearColor::Gray{0.5f, 0.5f, 0.5f, 1.f};
inline constexpr FLinearColor FLinearColor::Black{0.f, 0.f, 0.f, 1.f};
inline constexpr FLinearColor FLinearColor::Transparent{0.f, 0.f, 0.f, 0.f};
inline constexpr FLinearColor FLinearColor::Red{1.f, 0.f, 0.f, 1.f};
inline constexpr FLinearColor FLinearColor::Green{0.f, 1.f, 0.f, 1.f};
inline constexpr FLinearColor FLinearColor::Blue{0.f, 0.f, 1.f, 1.f};
inline constexpr FLinearColor FLinearColor::Yellow{1.f, 1.f, 0.f, 1.f};

// Its out-of-line members carry the API macro one by one: GCC takes no attribute beside alignas.
struct alignas(4) FColor
{
    uint8 B = 0;
    uint8 G = 0;
    uint8 R = 0;
    uint8 A = 0;

    static const FColor White;
    static const FColor Black;
    static const FColor Transparent;
    static const FColor Red;
    static const FColor Green;
    static const FColor Blue;
    static const FColor Yellow;
    static const FColor Cyan;
    static const FColor Magenta;
    static const FColor Orange;
    static const FColor Purple;
    static const FColor Turquoise;
    static const FColor Silver;
    static const FColor Emerald;

    constexpr FColor() = default;
    constexpr explicit FColor(EForceInit) {}
    constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
    // From the packed A<<24 | R<<16 | G<<8 | B value.
    constexpr explicit FColor(uint32 InColor)
        : B(uint8(InColor & 0xFF)), G(uint8((InColor >> 8) & 0xFF)), R(uint8((InColor >> 16) & 0xFF)),
          A(uint8((InColor >> 24) & 0xFF))
    {
    }

    constexpr uint32 ToPackedARGB() const
    {
        return (uint32(A) << 24) | (uint32(R) << 16) | (uint32(G) << 8) | B;
    }
    constexpr uint32 ToPackedABGR() const
    {
        return (uint32(A) << 24) | (uint32(B) << 16) | (uint32(G) << 8) | R;
    }
    constexpr uint32 ToPackedRGBA() const
    {
        return (uint32(R) << 24) | (uint32(G) << 16) | (uint32(B) << 8) | A;
    }
    constexpr uint32 ToPackedBGRA() const
    {
        return (uint32(B) << 24) | (uint32(G) << 16) | (uint32(R) << 8) | A;
    }
    // The engine's 32-bit view of the colour on a little-endian machine (same as ToPackedARGB).
    constexpr uint32 DWColor() const { return ToPackedARGB(); }

    constexpr bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
    constexpr bool operator!=(const FColor& C) const { return !(*this == C); }
    // Channel-wise saturating add.
    CORE_API FColor& operator+=(const FColor& C);

    constexpr FColor WithAlpha(uint8 Alpha) const { return {R, G, B, Alpha}; }
    // Each channel / 255, without sRGB decoding.
    CORE_API FLinearColor ReinterpretAsLinear() const;

    // Parses "RGB", "RRGGBB" or "RRGGBBAA", with or without a leading '#'; alpha defaults to 255.
    // Anything else (wrong length, a non-hex digit) gives transparent black.
    CORE_API static FColor FromHex(std::string_view HexString);
    // The same, reporting failure instead of returning a fallback colour.
    CORE_API static bool TryParseHex(std::string_view HexString, FColor& OutColor);
};

inline constexpr uint32 GetTypeHash(const FColor& Color)
{
    return Color.ToPackedARGB();
}

inline uint32 GetTypeHash(const FLinearColor& Color)
{
    const auto FloatBits = [](float Value) { return std::bit_cast<uint32>(Value == 0.f ? 0.f : Value); };
    uint32 Hash = MathDetail::HashCombine(FloatBits(Color.R), FloatBits(Color.G));
    Hash = MathDetail::HashCombine(Hash, FloatBits(Color.B));
    return MathDetail::HashCombine(Hash, FloatBits(Color.A));
}

inline constexpr FColor FColor::White{255, 255, 255, 255};
inline constexpr FColor FColor::Black{0, 0, 0, 255};
inline constexpr FColor FColor::Transparent{0, 0, 0, 0};
inline constexpr FColor FColor::Red{255, 0, 0, 255};
inline constexpr FColor FColor::Green{0, 255, 0, 255};
inline constexpr FColor FColor::Blue{0, 0, 255, 255};
inline constexpr FColor FColor::Yellow{255, 255, 0, 255};
inline constexpr FColor FColor::Cyan{0, 255, 255, 255};
inline constexpr FColor FColor::Magenta{255, 0, 255, 255};
inline constexpr FColor FColor::Orange{243, 156, 18, 255};
inline constexpr FColor FColor::Purple{169, 7, 228, 255};
inline constexpr FColor FColor::Turquoise{26, 188, 156, 255};
inline constexpr FColor FColor::Silver{189, 195, 199, 255};
inline constexpr FColor FColor::Emerald{46, 204, 113, 255};

inline FVector::FVector(const FLinearColor& Color) : X(Color.R), Y(Color.G), Z(Color.B) {}
inline FVector4::FVector4(const FLinearColor& Color) : X(Color.R), Y(Color.G), Z(Color.B), W(Color.A) {}
