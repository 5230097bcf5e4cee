/*
 * Implements text values as a shared, constant history plus flags, where the history records how
 * the text was made. The factory functions pick a history type and flags, and display and source
 * strings are then asked of the history when needed. Comparison works either on display strings,
 * which depend on the current culture, or on identity, which looks at histories and flags.
 * Throughout, a text without a history counts as empty.
 */
#include "Internationalization/Text.h"

#include "Internationalization/Culture.h"
#include "Internationalization/Internationalization.h"
#include "TextHistory.h"

namespace
{
// Gives GetSourceString something lasting to point at when a text has no history.
const FString EmptyString;
} // namespace

// An option missing from this list would let two differing sets of options pass as identical, so
// extend it along with the struct.
bool FNumberFormattingOptions::IsIdentical(const FNumberFormattingOptions& Other) const
{
    return AlwaysSign == Other.AlwaysSign && UseGrouping == Other.UseGrouping &&
           RoundingMode == Other.RoundingMode && MinimumIntegralDigits == Other.MinimumIntegralDigits &&
           MaximumIntegralDigits == Other.MaximumIntegralDigits &&
           MinimumFractionalDigits == Other.MinimumFractionalDigits &&
           MaximumFractionalDigits == Other.MaximumFractionalDigits;
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultWithGrouping()
{
    // Stored by value, since the temporary the setter works on is gone after this statement.
    static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(true);
    return Options;
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultNoGrouping()
{
    static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(false);
    return Options;
}

FText::FText(std::shared_ptr<const FTextHistory> InHistory, uint32 InFlags)
    : History(std::move(InHistory)), Flags(InFlags)
{
}

const FText& FText::GetEmpty()
{
    static const FText Empty;
    return Empty;
}

FText FText::FromString(const FString& String)
{
    // The explicit copy makes an rvalue and so selects the overload below; passing String itself
    // would call this function again without end.
    return FromString(FString(String));
}

FText FText::FromString(FString&& String)
{
    // There is no namespace or key, and the last argument is true only in AsLocalizable_Advanced.
    // InitializedFromString is what sets this result apart from that of AsCultureInvariant.
    return FText(std::make_shared<FTextHistory_Base>(FString(), FString(), std::move(String), false),
                 ETextFlag::CultureInvariant | ETextFlag::InitializedFromString);
}

FText FText::FromName(const FName& Name)
{
    return FromString(Name.ToString());
}

FText FText::AsCultureInvariant(const FString& String)
{
    return AsCultureInvariant(FString(String));
}

FText FText::AsCultureInvariant(FString&& String)
{
    return FText(std::make_shared<FTextHistory_Base>(FString(), FString(), std::move(String), false),
                 ETextFlag::CultureInvariant);
}

// Freezes the display string as it is at the time of the call, so a later culture change does not
// affect the result. A text that is already invariant is returned with its history shared.
FText FText::AsCultureInvariant(const FText& Text)
{
    if (Text.IsCultureInvariant())
    {
        return Text;
    }
    return AsCultureInvariant(Text.ToString());
}

FText FText::AsLocalizable_Advanced(const FString& Namespace, const FString& Key, const FString& Source)
{
    return FText(std::make_shared<FTextHistory_Base>(Namespace, Key, Source, true), ETextFlag::None);
}

FText FText::FromStringTable(const FName& TableId, const FString& Key)
{
    return FText(std::make_shared<FTextHistory_StringTableEntry>(TableId, Key), ETextFlag::None);
}

FText FText::MakeNumber(std::shared_ptr<const FTextHistory> InHistory)
{
    return FText(std::move(InHistory), ETextFlag::None);
}

// Wrapping the value in FFormatArgumentValue lets all numeric types share one history class. The
// false argument marks a plain number; AsPercent passes true in its place.
#define TEXT_IMPLEMENT_AS_NUMBER(Type)                                                                       \
    FText FText::AsNumber(Type Value, const FNumberFormattingOptions* Options,                               \
                          const FCulturePtr& TargetCulture)                                                  \
    {                                                                                                        \
        return MakeNumber(std::make_shared<FTextHistory_AsNumber>(FFormatArgumentValue(Value), false,        \
                                                                  Options, TargetCulture));                  \
    }

TEXT_IMPLEMENT_AS_NUMBER(double)
TEXT_IMPLEMENT_AS_NUMBER(float)
TEXT_IMPLEMENT_AS_NUMBER(int32)
TEXT_IMPLEMENT_AS_NUMBER(int64)
TEXT_IMPLEMENT_AS_NUMBER(uint32)
TEXT_IMPLEMENT_AS_NUMBER(uint64)

#undef TEXT_IMPLEMENT_AS_NUMBER

FText FText::AsPercent(double Value, const FNumberFormattingOptions* Options,
                       const FCulturePtr& TargetCulture)
{
    return MakeNumber(
        std::make_shared<FTextHistory_AsNumber>(FFormatArgumentValue(Value), true, Options, TargetCulture));
}

FText FText::AsPercent(float Value, const FNumberFormattingOptions* Options, const FCulturePtr& TargetCulture)
{
    return MakeNumber(
        std::make_shared<FTextHistory_AsNumber>(FFormatArgumentValue(Value), true, Options, TargetCulture));
}

// Pattern and arguments are handed to the history instead of being joined here. The result carries
// no flags, even if the pattern is culture invariant.
FText FText::Format(const FText& Pattern, const FFormatNamedArguments& Arguments)
{
    return FText(std::make_shared<FTextHistory_Format>(Pattern, Arguments), ETextFlag::None);
}

FText FText::Format(const FText& Pattern, const FFormatOrderedArguments& Arguments)
{
    return FText(std::make_shared<FTextHistory_Format>(Pattern, Arguments), ETextFlag::None);
}

FString FText::ToString() const
{
    return History ? History->BuildDisplayString() : FString();
}

FString FText::BuildSourceString() const
{
    return History ? History->BuildSourceString() : FString();
}

// Unless the history is null, this asks for the whole display string, so it can cost as much as
// ToString.
bool FText::IsEmpty() const
{
    return !History || ToString().IsEmpty();
}

bool FText::IsEmptyOrWhitespace() const
{
    return !History || ToString().TrimStartAndEnd().IsEmpty();
}

bool FText::IsNumeric() const
{
    return ToString().IsNumeric();
}

// Wraps this text in a new history and leaves the change of case to it, so the original text
// remains part of the result. Of the flags only CultureInvariant carries over;
// InitializedFromString is dropped.
FText FText::ToUpper() const
{
    return FText(std::make_shared<FTextHistory_Transform>(*this, true), Flags & ETextFlag::CultureInvariant);
}

FText FText::ToLower() const
{
    return FText(std::make_shared<FTextHistory_Transform>(*this, false), Flags & ETextFlag::CultureInvariant);
}

// Looks at the outermost history only: a table entry passed through ToUpper or used as a Format
// argument gives false.
bool FText::IsFromStringTable() const
{
    return History && History->GetType() == ETextHistoryType::StringTableEntry;
}

// Compares what the user would see, so the result can change with the culture, and two texts of
// different origin are equal if they display alike. Primary and Secondary ignore case; every other
// level respects it.
int32 FText::CompareTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel) const
{
    const bool bIgnoreCase = ComparisonLevel == ETextComparisonLevel::Primary ||
                             ComparisonLevel == ETextComparisonLevel::Secondary;
    return ToString().Compare(Other.ToString(),
                              bIgnoreCase ? ESearchCase::IgnoreCase : ESearchCase::CaseSensitive);
}

int32 FText::CompareToCaseIgnored(const FText& Other) const
{
    return CompareTo(Other, ETextComparisonLevel::Secondary);
}

bool FText::EqualTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel) const
{
    return CompareTo(Other, ComparisonLevel) == 0;
}

bool FText::EqualToCaseIgnored(const FText& Other) const
{
    return CompareToCaseIgnored(Other) == 0;
}

// The tests run from cheap to costly, and a failed one falls through to the next. The first two
// apply whatever the flags are; the others each need their own flag.
bool FText::IdenticalTo(const FText& Other, ETextIdenticalModeFlags CompareModeFlags) const
{
    // Also true when neither text has a history.
    if (History == Other.History)
    {
        return true;
    }
    // The type checks must come first, as they are what makes the casts to FTextHistory_Base
    // valid.
    if (History && Other.History && History->GetType() == ETextHistoryType::Base &&
        Other.History->GetType() == ETextHistoryType::Base &&
        static_cast<const FTextHistory_Base&>(*History).HasSameId(
            static_cast<const FTextHistory_Base&>(*Other.History)))
    {
        return true;
    }
    // A false result from IsIdentical is not final: two culture-invariant texts can still match by
    // their source strings below.
    if (EnumHasAnyFlags(CompareModeFlags, ETextIdenticalModeFlags::DeepCompare) && History && Other.History &&
        History->GetType() == Other.History->GetType() &&
        History->IsIdentical(*Other.History, CompareModeFlags))
    {
        return true;
    }
    // A missing history counts as invariant here and gives an empty source string, so a
    // default-constructed text can match an invariant text whose source is empty.
    if (EnumHasAnyFlags(CompareModeFlags, ETextIdenticalModeFlags::LexicalCompareInvariants) &&
        (!History || IsCultureInvariant()) && (!Other.History || Other.IsCultureInvariant()))
    {
        return BuildSourceString().Equals(Other.BuildSourceString(), ESearchCase::CaseSensitive);
    }
    return false;
}

// Numbers use the current locale, so the result varies with the user's settings; ToSourceString
// uses the invariant culture to avoid that.
FString FFormatArgumentValue::ToFormattedString() const
{
    if (Type == EFormatArgumentType::Text)
    {
        return TextValue.ToString();
    }
    return FormatNumberValue(*this, *FInternationalization::Get().GetCurrentLocale(),
                             FNumberFormattingOptions::DefaultWithGrouping());
}

FString FFormatArgumentValue::ToSourceString() const
{
    if (Type == EFormatArgumentType::Text)
    {
        return TextValue.BuildSourceString();
    }
    return FormatNumberValue(*this, *FInternationalization::Get().GetInvariantCulture(),
                             FNumberFormattingOptions::DefaultWithGrouping());
}

bool FFormatArgumentValue::IdenticalTo(const FFormatArgumentValue& Other,
                                       ETextIdenticalModeFlags CompareModeFlags) const
{
    // The type is part of the identity: a signed 1 and an unsigned 1 differ, and so do a Float and
    // a Double of equal value.
    if (Type != Other.Type)
    {
        return false;
    }
    switch (Type)
    {
    case EFormatArgumentType::Int:
        return IntValue == Other.IntValue;
    case EFormatArgumentType::UInt:
        return UIntValue == Other.UIntValue;
    // Both types keep their number in DoubleValue. The comparison is exact, so a NaN is not
    // identical even to itself, while 0.0 and -0.0 are.
    case EFormatArgumentType::Float:
    case EFormatArgumentType::Double:
        return DoubleValue == Other.DoubleValue;
    case EFormatArgumentType::Text:
        return TextValue.IdenticalTo(Other.TextValue, CompareModeFlags);
    }
    return false;
}

// An unset result means the text has no id, which is different from an id with an empty namespace.
// The key is fetched only because GetTextId delivers both together.
TOptional<FString> FTextInspector::GetNamespace(const FText& Text)
{
    FString Namespace;
    FString Key;
    if (Text.History && Text.History->GetTextId(Namespace, Key))
    {
        return Namespace;
    }
    return NullOpt;
}

TOptional<FString> FTextInspector::GetKey(const FText& Text)
{
    FString Namespace;
    FString Key;
    if (Text.History && Text.History->GetTextId(Namespace, Key))
    {
        return Key;
    }
    return NullOpt;
}

// The pointer is never null. Unless it points to EmptyString it refers to the history's snapshot,
// so don't keep it longer than a text that shares this history.
const FString* FTextInspector::GetSourceString(const FText& Text)
{
    return Text.History ? &Text.History->GetSourceSnapshot() : &EmptyString;
}

// Without a history, both outputs are left untouched.
bool FTextInspector::GetTableIdAndKey(const FText& Text, FName& OutTableId, FString& OutKey)
{
    return Text.History && Text.History->GetTableIdAndKey(OutTableId, OutKey);
}

// Only a Base history can qualify, so a text from a string table gives false here. The type check
// also guards the cast.
bool FTextInspector::IsLocalizable(const FText& Text)
{
    return Text.History && Text.History->GetType() == ETextHistoryType::Base &&
           static_cast<const FTextHistory_Base&>(*Text.History).IsLocalizable();
}
