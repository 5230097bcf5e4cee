/*
 * Works out the display and source strings of the history kinds and compares histories. Display
 * strings are built at each call from the current translations, string tables and locale; source
 * strings leave translations out and use the invariant culture. Formats and transforms hold other
 * texts and build their own string from the strings of those. Each IsIdentical casts the other
 * history without a check, so the caller must have compared GetType() first.
 */
#include "TextHistory.h"

#include "FastDecimalFormat.h"
#include "Internationalization/Culture.h"
#include "Internationalization/Internationalization.h"
#include "Internationalization/StringTableRegistry.h"
#include "Internationalization/TextLocalizationManager.h"

namespace
{
const char* const MissingStringTableEntry = "<MISSING STRING TABLE ENTRY>";

bool SameString(const FString& A, const FString& B)
{
    return A.Equals(B, ESearchCase::CaseSensitive);
}

bool IdenticalArguments(const FFormatOrderedArguments& A, const FFormatOrderedArguments& B,
                        ETextIdenticalModeFlags Flags)
{
    if (A.Num() != B.Num())
    {
        return false;
    }
    for (int32 Index = 0; Index < A.Num(); ++Index)
    {
        if (!A[Index].IdenticalTo(B[Index], Flags))
        {
            return false;
        }
    }
    return true;
}

// With equal counts and unique keys, finding every key of A in B proves that the key sets match,
// whatever their order.
bool IdenticalArguments(const FFormatNamedArguments& A, const FFormatNamedArguments& B,
                        ETextIdenticalModeFlags Flags)
{
    if (A.Num() != B.Num())
    {
        return false;
    }
    for (const auto& Pair : A)
    {
        const FFormatArgumentValue* Other = B.Find(Pair.Key);
        if (!Other || !Pair.Value.IdenticalTo(*Other, Flags))
        {
            return false;
        }
    }
    return true;
}
} // namespace

// call_once makes threads that arrive together wait for one build, after which the string is no
// longer written, so the returned reference can be read without a lock. A built snapshot does not
// follow later changes to a string table, whereas BuildSourceString looks the table up anew.
const FString& FTextHistory::GetSourceSnapshot() const
{
    if (const FString* Stored = GetStoredSource())
    {
        return *Stored;
    }
    std::call_once(SnapshotOnce, [this] { Snapshot = BuildSourceString(); });
    return Snapshot;
}

// A culture-invariant string skips the lookup, even if a translation exists under its namespace
// and key. A localisable one without a translation shows its source.
FString FTextHistory_Base::BuildDisplayString() const
{
    FString Translation;
    if (bLocalizable && FTextLocalizationManager::Get().FindDisplayString(Namespace, Key, Translation))
    {
        return Translation;
    }
    return Source;
}

// Culture-invariant strings have no id, so two of them never match here, even with equal fields.
// The source counts as part of the id: the same namespace and key with another source is a
// different text.
bool FTextHistory_Base::HasSameId(const FTextHistory_Base& Other) const
{
    return bLocalizable && Other.bLocalizable && SameString(Namespace, Other.Namespace) &&
           SameString(Key, Other.Key) && SameString(Source, Other.Source);
}

// Unlike HasSameId, this holds for two culture-invariant strings with equal fields. The flags make
// no difference.
bool FTextHistory_Base::IsIdentical(const FTextHistory& Other, ETextIdenticalModeFlags Flags) const
{
    (void)Flags;
    const FTextHistory_Base& OtherBase = static_cast<const FTextHistory_Base&>(Other);
    return bLocalizable == OtherBase.bLocalizable && SameString(Namespace, OtherBase.Namespace) &&
           SameString(Key, OtherBase.Key) && SameString(Source, OtherBase.Source);
}

// On false the output strings are left as they were.
bool FTextHistory_Base::GetTextId(FString& OutNamespace, FString& OutKey) const
{
    if (!bLocalizable)
    {
        return false;
    }
    OutNamespace = Namespace;
    OutKey = Key;
    return true;
}

// The table must hold the key before a translation is looked for, so a translation whose key is
// gone from the table is not shown. The lookup uses the table's namespace, not its id.
FString FTextHistory_StringTableEntry::BuildDisplayString() const
{
    const FStringTableConstPtr Table = FStringTableRegistry::Get().FindStringTable(TableId);
    FString Source;
    if (!Table || !Table->GetSourceString(Key, Source))
    {
        return FString(MissingStringTableEntry);
    }
    FString Translation;
    if (FTextLocalizationManager::Get().FindDisplayString(Table->GetNamespace(), Key, Translation))
    {
        return Translation;
    }
    return Source;
}

FString FTextHistory_StringTableEntry::BuildSourceString() const
{
    const FStringTableConstPtr Table = FStringTableRegistry::Get().FindStringTable(TableId);
    FString Source;
    // A missing table and a missing key give the same marker, so the result alone does not tell
    // which one it was.
    if (!Table || !Table->GetSourceString(Key, Source))
    {
        return FString(MissingStringTableEntry);
    }
    return Source;
}

// Compares the references and not the strings they lead to: entries of two tables differ even if
// both hold the same text.
bool FTextHistory_StringTableEntry::IsIdentical(const FTextHistory& Other,
                                                ETextIdenticalModeFlags Flags) const
{
    (void)Flags;
    const FTextHistory_StringTableEntry& OtherEntry =
        static_cast<const FTextHistory_StringTableEntry&>(Other);
    return TableId == OtherEntry.TableId && SameString(Key, OtherEntry.Key);
}

// Needs the table for its namespace, but does not check that the key is in it.
bool FTextHistory_StringTableEntry::GetTextId(FString& OutNamespace, FString& OutKey) const
{
    const FStringTableConstPtr Table = FStringTableRegistry::Get().FindStringTable(TableId);
    if (!Table)
    {
        return false;
    }
    OutNamespace = Table->GetNamespace();
    OutKey = Key;
    return true;
}

// Makes no lookup, so it succeeds even when the table is not registered.
bool FTextHistory_StringTableEntry::GetTableIdAndKey(FName& OutTableId, FString& OutKey) const
{
    OutTableId = TableId;
    OutKey = Key;
    return true;
}

// The pattern is a text itself, so it is translated first and the arguments are put into the
// translated pattern. Type decides which argument set is passed; the other pointer is null, as
// Format prefers the named set whenever it gets one.
FString FTextHistory_Format::BuildDisplayString() const
{
    const bool bNamed = Type == ETextHistoryType::NamedFormat;
    return TextFormatter::Format(Pattern.ToString(), bNamed ? &Named : nullptr, bNamed ? nullptr : &Ordered,
                                 false);
}

FString FTextHistory_Format::BuildSourceString() const
{
    const bool bNamed = Type == ETextHistoryType::NamedFormat;
    // The last argument makes the formatter take the source string of each argument, to match the
    // pattern's.
    return TextFormatter::Format(Pattern.BuildSourceString(), bNamed ? &Named : nullptr,
                                 bNamed ? nullptr : &Ordered, true);
}

bool FTextHistory_Format::IsIdentical(const FTextHistory& Other, ETextIdenticalModeFlags Flags) const
{
    const FTextHistory_Format& OtherFormat = static_cast<const FTextHistory_Format&>(Other);
    if (!Pattern.IdenticalTo(OtherFormat.Pattern, Flags))
    {
        return false;
    }
    // Only the set chosen by Type is compared, as the constructors leave the other one empty.
    return Type == ETextHistoryType::NamedFormat ? IdenticalArguments(Named, OtherFormat.Named, Flags)
                                                 : IdenticalArguments(Ordered, OtherFormat.Ordered, Flags);
}

FString FTextHistory_AsNumber::BuildString(const FCulture& InCulture) const
{
    FNumberFormattingOptions Used = Options;
    // Without options from the caller a percentage is written with no decimals. bHasOptions is
    // needed because Options holds defaults in that case and cannot tell the two apart.
    if (bPercent && !bHasOptions)
    {
        Used.SetMaximumFractionalDigits(0);
    }
    if (!bPercent)
    {
        return FormatNumberValue(Value, InCulture, Used);
    }
    // A percentage must hold a Float or a Double: whatever is not a Float is read as a Double. The
    // value is a fraction, so 0.25 becomes 25 before the culture's suffix is added.
    const double Fraction =
        Value.GetType() == EFormatArgumentType::Float ? Value.GetFloatValue() : Value.GetDoubleValue();
    const FDecimalNumberFormattingRules& Rules = InCulture.GetDecimalNumberFormattingRules();
    return FastDecimalFormat::NumberToString(Fraction * 100.0, Rules, Used) + Rules.PercentSuffix;
}

// A culture given at construction wins; otherwise the locale current at the time of the call is
// used, not the language.
FString FTextHistory_AsNumber::BuildDisplayString() const
{
    if (Culture)
    {
        return BuildString(*Culture);
    }
    return BuildString(*FInternationalization::Get().GetCurrentLocale());
}

// Ignores a culture given at construction, so the source string is the same under every locale.
FString FTextHistory_AsNumber::BuildSourceString() const
{
    return BuildString(*FInternationalization::Get().GetInvariantCulture());
}

bool FTextHistory_AsNumber::IsIdentical(const FTextHistory& Other, ETextIdenticalModeFlags Flags) const
{
    const FTextHistory_AsNumber& OtherNumber = static_cast<const FTextHistory_AsNumber&>(Other);
    // bPercent is not compared here because it already makes GetType() differ.
    return Value.IdenticalTo(OtherNumber.Value, Flags) && bHasOptions == OtherNumber.bHasOptions &&
           Options.IsIdentical(OtherNumber.Options) && Culture == OtherNumber.Culture;
}

// The case is changed after the inner text is translated, so it applies to the translation and not
// to the source.
FString FTextHistory_Transform::BuildDisplayString() const
{
    return bUpper ? Source.ToString().ToUpper() : Source.ToString().ToLower();
}

FString FTextHistory_Transform::BuildSourceString() const
{
    return bUpper ? Source.BuildSourceString().ToUpper() : Source.BuildSourceString().ToLower();
}

bool FTextHistory_Transform::IsIdentical(const FTextHistory& Other, ETextIdenticalModeFlags Flags) const
{
    const FTextHistory_Transform& OtherTransform = static_cast<const FTextHistory_Transform&>(Other);
    return bUpper == OtherTransform.bUpper && Source.IdenticalTo(OtherTransform.Source, Flags);
}

// A text argument takes neither the culture nor the options: its own display string is returned. A
// type outside the listed ones gives an empty string.
FString FormatNumberValue(const FFormatArgumentValue& Value, const FCulture& Culture,
                          const FNumberFormattingOptions& Options)
{
    const FDecimalNumberFormattingRules& Rules = Culture.GetDecimalNumberFormattingRules();
    switch (Value.GetType())
    {
    case EFormatArgumentType::Int:
        return FastDecimalFormat::NumberToString(Value.GetIntValue(), Rules, Options);
    case EFormatArgumentType::UInt:
        return FastDecimalFormat::NumberToString(Value.GetUIntValue(), Rules, Options);
    case EFormatArgumentType::Float:
        return FastDecimalFormat::NumberToString(static_cast<double>(Value.GetFloatValue()), Rules, Options);
    case EFormatArgumentType::Double:
        return FastDecimalFormat::NumberToString(Value.GetDoubleValue(), Rules, Options);
    case EFormatArgumentType::Text:
        return Value.GetTextValue().ToString();
    }
    return FString();
}
