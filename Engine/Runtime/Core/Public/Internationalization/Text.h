// FText: text shown to the player. A localisable text is identified by a namespace and a key
// and carries its source string (the text as written in code or content); what it displays is
// the translation for the current language, else the source. Other texts are culture invariant
// (FromString, AsCultureInvariant: never translated) or generated from other texts and numbers
// (Format, AsNumber, AsPercent, ToUpper).
//
// Rules a caller must know:
// - FText is an immutable value, cheap to copy (it shares its data). ToString() works out the
//   display string at each call, so every text, generated ones included, follows a change of the
//   current language or of the translations at once. Keep the result when it is needed per frame.
// - Make localisable texts with NSLOCTEXT("Namespace", "Key", "Source") or, with
//   `#define LOCTEXT_NAMESPACE "Namespace"` before the use (and #undef after), LOCTEXT("Key",
//   "Source"); string-table entries with LOCTABLE("TableId", "Key") or FromStringTable.
// - Format patterns name their arguments in braces: "{0}", "{1}" for ordered arguments, "{Name}"
//   for named ones (names ignore case). A placeholder without a matching argument stays as it is
//   written. A backtick escapes the next brace or backtick: "`{0}" shows "{0}", "``" shows "`".
//   Numbers in arguments are written as AsNumber writes them in the current locale.
// - A string-table text whose table or key is missing displays "<MISSING STRING TABLE ENTRY>".
// - Texts are compared by what they display (EqualTo) or by identity (IdenticalTo); there is no
//   operator==, as in the engine.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Internationalization/CulturePointer.h"
#include "Misc/Optional.h"
#include "UObject/NameTypes.h"

#include <memory>
#include <type_traits>
#include <utility>

class FFormatArgumentValue;
class FTextHistory;

using FFormatNamedArguments = TMap<FString, FFormatArgumentValue>;
using FFormatOrderedArguments = TArray<FFormatArgumentValue>;

namespace ETextComparisonLevel
{
enum Type
{
    Default,    // the culture's default, here Tertiary
    Primary,    // letters only: case is ignored
    Secondary,  // letters and accents: case is ignored
    Tertiary,   // letters, accents and case
    Quaternary, // as Tertiary
    Quinary,    // as Tertiary
};
}

enum class ETextIdenticalModeFlags : uint8
{
    None = 0,
    // Also treat texts as identical when their whole make-up (kind, identity, source, format
    // arguments, numbers) is equal, not only when they share their data.
    DeepCompare = 1 << 0,
    // Also treat culture-invariant texts as identical when their strings are equal.
    LexicalCompareInvariants = 1 << 1,
};

constexpr ETextIdenticalModeFlags operator|(ETextIdenticalModeFlags A, ETextIdenticalModeFlags B)
{
    return static_cast<ETextIdenticalModeFlags>(static_cast<uint8>(A) | static_cast<uint8>(B));
}

constexpr bool EnumHasAnyFlags(ETextIdenticalModeFlags Flags, ETextIdenticalModeFlags Contains)
{
    return (static_cast<uint8>(Flags) & static_cast<uint8>(Contains)) != 0;
}

namespace ETextFlag
{
enum Type : uint32
{
    None = 0,
    Transient = 1 << 0,
    CultureInvariant = 1 << 1,
    InitializedFromString = 1 << 4,
};
}

enum ERoundingMode : uint8
{
    HalfToEven,         // 2.5 -> 2, 3.5 -> 4
    HalfFromZero,       // 2.5 -> 3, -2.5 -> -3
    HalfToZero,         // 2.5 -> 2, -2.5 -> -2
    FromZero,           // 2.1 -> 3, -2.1 -> -3
    ToZero,             // 2.9 -> 2, -2.9 -> -2
    ToNegativeInfinity, // 2.9 -> 2, -2.1 -> -3
    ToPositiveInfinity, // 2.1 -> 3, -2.9 -> -2
};

// How AsNumber writes a number. The defaults write "1,234.568" for 1234.5678 in English: digits
// grouped, at most three fractional digits, halves rounded to even.
struct CORE_API FNumberFormattingOptions
{
    bool AlwaysSign = false;
    bool UseGrouping = true;
    ERoundingMode RoundingMode = ERoundingMode::HalfToEven;
    int32 MinimumIntegralDigits = 1;
    int32 MaximumIntegralDigits = 324;
    int32 MinimumFractionalDigits = 0;
    int32 MaximumFractionalDigits = 3;

    FNumberFormattingOptions& SetAlwaysSign(bool bValue)
    {
        AlwaysSign = bValue;
        return *this;
    }
    FNumberFormattingOptions& SetUseGrouping(bool bValue)
    {
        UseGrouping = bValue;
        return *this;
    }
    FNumberFormattingOptions& SetRoundingMode(ERoundingMode Value)
    {
        RoundingMode = Value;
        return *this;
    }
    FNumberFormattingOptions& SetMinimumIntegralDigits(int32 Value)
    {
        MinimumIntegralDigits = Value;
        return *this;
    }
    FNumberFormattingOptions& SetMaximumIntegralDigits(int32 Value)
    {
        MaximumIntegralDigits = Value;
        return *this;
    }
    FNumberFormattingOptions& SetMinimumFractionalDigits(int32 Value)
    {
        MinimumFractionalDigits = Value;
        return *this;
    }
    FNumberFormattingOptions& SetMaximumFractionalDigits(int32 Value)
    {
        MaximumFractionalDigits = Value;
        return *this;
    }

    bool IsIdentical(const FNumberFormattingOptions& Other) const;

    static const FNumberFormattingOptions& DefaultWithGrouping();
    static const FNumberFormattingOptions& DefaultNoGrouping();
};

class CORE_API FText
{
public:
    // The empty text.
    FText() = default;

    static const FText& GetEmpty();

    // Culture-invariant texts: shown as given, never translated.
    static FText FromString(const FString& String);
    static FText FromString(FString&& String);
    static FText FromName(const FName& Name);
    static FText AsCultureInvariant(const FString& String);
    static FText AsCultureInvariant(FString&& String);
    // A culture-invariant copy of a text: what it displays now, never translated again.
    static FText AsCultureInvariant(const FText& Text);

    // A localisable text (what NSLOCTEXT makes): displays the translation of (Namespace, Key)
    // for the current language, else Source.
    static FText AsLocalizable_Advanced(const FString& Namespace, const FString& Key, const FString& Source);

    // The entry Key of the string table TableId (FStringTableRegistry), looked up at display.
    static FText FromStringTable(const FName& TableId, const FString& Key);

    // Numbers written in a culture's way (the current locale when TargetCulture is null).
    static FText AsNumber(double Value, const FNumberFormattingOptions* Options = nullptr,
                          const FCulturePtr& TargetCulture = nullptr);
    static FText AsNumber(float Value, const FNumberFormattingOptions* Options = nullptr,
                          const FCulturePtr& TargetCulture = nullptr);
    static FText AsNumber(int32 Value, const FNumberFormattingOptions* Options = nullptr,
                          const FCulturePtr& TargetCulture = nullptr);
    static FText AsNumber(int64 Value, const FNumberFormattingOptions* Options = nullptr,
                          const FCulturePtr& TargetCulture = nullptr);
    static FText AsNumber(uint32 Value, const FNumberFormattingOptions* Options = nullptr,
                          const FCulturePtr& TargetCulture = nullptr);
    static FText AsNumber(uint64 Value, const FNumberFormattingOptions* Options = nullptr,
                          const FCulturePtr& TargetCulture = nullptr);
    // A fraction as a percentage: 0.5 is "50%". Without options no fractional digits are shown.
    static FText AsPercent(double Value, const FNumberFormattingOptions* Options = nullptr,
                           const FCulturePtr& TargetCulture = nullptr);
    static FText AsPercent(float Value, const FNumberFormattingOptions* Options = nullptr,
                           const FCulturePtr& TargetCulture = nullptr);

    static FText Format(const FText& Pattern, const FFormatNamedArguments& Arguments);
    static FText Format(const FText& Pattern, const FFormatOrderedArguments& Arguments);
    // Ordered arguments given in place: FText::Format(Pattern, Count, Name).
    template <typename... ArgTypes>
    requires(std::is_constructible_v<FFormatArgumentValue, ArgTypes&&>&&...) static FText
        Format(const FText& Pattern, ArgTypes&&... Arguments);
    template <typename... ArgTypes>
    requires(std::is_constructible_v<FFormatArgumentValue, ArgTypes&&>&&...) static FText
        FormatOrdered(const FText& Pattern, ArgTypes&&... Arguments);
    // Named arguments given in place as name, value pairs: FormatNamed(Pattern, "Count", 3).
    template <typename... ArgTypes>
    static FText FormatNamed(const FText& Pattern, ArgTypes&&... NamesAndValues);

    // The display string in the current language.
    FString ToString() const;
    // The string in the source language: sources of the text and of its arguments.
    FString BuildSourceString() const;

    bool IsEmpty() const;
    bool IsEmptyOrWhitespace() const;
    bool IsNumeric() const;

    // Generated texts that follow their source text: its display string in upper or lower case.
    FText ToUpper() const;
    FText ToLower() const;

    bool IsTransient() const { return (Flags & ETextFlag::Transient) != 0; }
    bool IsCultureInvariant() const { return (Flags & ETextFlag::CultureInvariant) != 0; }
    bool IsInitializedFromString() const { return (Flags & ETextFlag::InitializedFromString) != 0; }
    bool IsFromStringTable() const;

    // Compares the display strings.
    int32 CompareTo(const FText& Other,
                    ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
    int32 CompareToCaseIgnored(const FText& Other) const;
    bool EqualTo(const FText& Other,
                 ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
    bool EqualToCaseIgnored(const FText& Other) const;

    // True when the texts share their data, are both empty, or are localisable texts of the
    // same namespace, key and source; the flags widen this.
    bool IdenticalTo(const FText& Other,
                     ETextIdenticalModeFlags CompareModeFlags = ETextIdenticalModeFlags::None) const;

private:
    friend class FTextInspector;

    FText(std::shared_ptr<const FTextHistory> InHistory, uint32 InFlags);

    static FText MakeNumber(std::shared_ptr<const FTextHistory> History);

    std::shared_ptr<const FTextHistory> History;
    uint32 Flags = ETextFlag::None;
};

// The kinds a format argument holds.
enum class EFormatArgumentType : uint8
{
    Int,
    UInt,
    Float,
    Double,
    Text,
};

// One argument of FText::Format: a number or a text. Strings and names become culture-invariant
// texts.
class CORE_API FFormatArgumentValue
{
public:
    FFormatArgumentValue() = default;
    FFormatArgumentValue(int32 Value) : Type(EFormatArgumentType::Int), IntValue(Value) {}
    FFormatArgumentValue(int64 Value) : Type(EFormatArgumentType::Int), IntValue(Value) {}
    FFormatArgumentValue(uint32 Value) : Type(EFormatArgumentType::UInt), UIntValue(Value) {}
    FFormatArgumentValue(uint64 Value) : Type(EFormatArgumentType::UInt), UIntValue(Value) {}
    FFormatArgumentValue(float Value) : Type(EFormatArgumentType::Float), DoubleValue(Value) {}
    FFormatArgumentValue(double Value) : Type(EFormatArgumentType::Double), DoubleValue(Value) {}
    FFormatArgumentValue(const FText& Value) : Type(EFormatArgumentType::Text), TextValue(Value) {}
    FFormatArgumentValue(FText&& Value) : Type(EFormatArgumentType::Text), TextValue(std::move(Value)) {}
    FFormatArgumentValue(const FString& Value) : FFormatArgumentValue(FText::FromString(Value)) {}
    FFormatArgumentValue(const char* Value) : FFormatArgumentValue(FText::FromString(FString(Value))) {}
    FFormatArgumentValue(const FName& Value) : FFormatArgumentValue(FText::FromName(Value)) {}

    EFormatArgumentType GetType() const { return Type; }
    int64 GetIntValue() const { return IntValue; }
    uint64 GetUIntValue() const { return UIntValue; }
    float GetFloatValue() const { return static_cast<float>(DoubleValue); }
    double GetDoubleValue() const { return DoubleValue; }
    const FText& GetTextValue() const { return TextValue; }

    // The argument as the format writes it: in the current language and locale, or in the
    // source language and the invariant culture.
    FString ToFormattedString() const;
    FString ToSourceString() const;

    bool IdenticalTo(const FFormatArgumentValue& Other, ETextIdenticalModeFlags CompareModeFlags) const;

private:
    EFormatArgumentType Type = EFormatArgumentType::Int;
    int64 IntValue = 0;
    uint64 UIntValue = 0;
    double DoubleValue = 0.0;
    FText TextValue;
};

template <typename... ArgTypes>
requires(std::is_constructible_v<FFormatArgumentValue, ArgTypes&&>&&...) FText FText::Format(
    const FText& Pattern, ArgTypes&&... Arguments)
{
    FFormatOrderedArguments Ordered;
    Ordered.Reserve(sizeof...(ArgTypes));
    (Ordered.Add(FFormatArgumentValue(std::forward<ArgTypes>(Arguments))), ...);
    return Format(Pattern, Ordered);
}

template <typename... ArgTypes>
requires(std::is_constructible_v<FFormatArgumentValue, ArgTypes&&>&&...) FText FText::FormatOrdered(
    const FText& Pattern, ArgTypes&&... Arguments)
{
    return Format(Pattern, std::forward<ArgTypes>(Arguments)...);
}

namespace TextPrivate
{
inline void AddNamedArguments(FFormatNamedArguments&) {}

template <typename NameType, typename ValueType, typename... RestTypes>
void AddNamedArguments(FFormatNamedArguments& Arguments, NameType&& Name, ValueType&& Value,
                       RestTypes&&... Rest)
{
    Arguments.Add(FString(std::forward<NameType>(Name)),
                  FFormatArgumentValue(std::forward<ValueType>(Value)));
    AddNamedArguments(Arguments, std::forward<RestTypes>(Rest)...);
}
} // namespace TextPrivate

template <typename... ArgTypes> FText FText::FormatNamed(const FText& Pattern, ArgTypes&&... NamesAndValues)
{
    static_assert(sizeof...(ArgTypes) % 2 == 0, "FormatNamed takes name, value pairs");
    FFormatNamedArguments Arguments;
    TextPrivate::AddNamedArguments(Arguments, std::forward<ArgTypes>(NamesAndValues)...);
    return Format(Pattern, Arguments);
}

// What a text is made of, for serialization, tools and tests.
class CORE_API FTextInspector
{
public:
    // Namespace and key of a localisable or string-table text; unset for other texts.
    static TOptional<FString> GetNamespace(const FText& Text);
    static TOptional<FString> GetKey(const FText& Text);
    // The source string; for string-table and generated texts as it was when the text was made.
    // Never null; valid as long as the text (or a copy of it) lives.
    static const FString* GetSourceString(const FText& Text);
    static FString GetDisplayString(const FText& Text) { return Text.ToString(); }
    static bool GetTableIdAndKey(const FText& Text, FName& OutTableId, FString& OutKey);
    static uint32 GetFlags(const FText& Text) { return Text.Flags; }
    // True for texts made by NSLOCTEXT/LOCTEXT or AsLocalizable_Advanced.
    static bool IsLocalizable(const FText& Text);
};

// Texts written as and read from the engine's text literals, for configuration, content and
// saved data:
//   NSLOCTEXT("Namespace", "Key", "Source")   a localisable text
//   LOCTEXT("Key", "Source")                  the same in the reader's default namespace
//   LOCTABLE("TableId", "Key")                a string-table entry
//   INVTEXT("String")                         a culture-invariant text
//   "String" or String                        a culture-invariant text (quotes as bRequiresQuotes says)
// Strings inside the literals are quoted with '\' escaping '"', '\', and \n, \r, \t.
// Generated texts are written as INVTEXT of what they display.
struct CORE_API FTextStringHelper
{
    static void WriteToBuffer(FString& Buffer, const FText& Value, bool bRequiresQuotes = false);

    // Reads one text at the start of Buffer (leading whitespace skipped). Returns the position
    // after it, or null, leaving OutValue unchanged, on malformed input. Without bRequiresQuotes a
    // bare string takes the rest of the buffer.
    static const char* ReadFromBuffer(const char* Buffer, FText& OutValue,
                                      const char* TextNamespace = nullptr, bool bRequiresQuotes = false);

    // Reads a whole string as a text; false when it is a malformed literal.
    static bool ReadFromString(const FString& String, FText& OutValue, const char* TextNamespace = nullptr);

    static bool IsComplexText(const char* Buffer);
};

#define NSLOCTEXT(InNamespace, InKey, InTextLiteral)                                                         \
    FText::AsLocalizable_Advanced(FString(TEXT(InNamespace)), FString(TEXT(InKey)),                          \
                                  FString(TEXT(InTextLiteral)))
#define LOCTEXT(InKey, InTextLiteral) NSLOCTEXT(LOCTEXT_NAMESPACE, InKey, InTextLiteral)
#define INVTEXT(InTextLiteral) FText::AsCultureInvariant(FString(TEXT(InTextLiteral)))
#define LOCTABLE(InTableId, InKey) FText::FromStringTable(FName(TEXT(InTableId)), FString(TEXT(InKey)))
