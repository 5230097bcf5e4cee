// The make-up of an FText: what it was made from and how its display string is worked out.
// Private to the Internationalization code; FText holds one history, shared and immutable.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"

#include <mutex>

enum class ETextHistoryType : uint8
{
    Base,             // localisable or culture-invariant string
    StringTableEntry, // an entry of a string table
    NamedFormat,
    OrderedFormat,
    AsNumber,
    AsPercent,
    Transform,
};

class FTextHistory
{
public:
    virtual ~FTextHistory() = default;

    virtual ETextHistoryType GetType() const = 0;
    // The string in the current language and locale.
    virtual FString BuildDisplayString() const = 0;
    // The string in the source language and the invariant culture.
    virtual FString BuildSourceString() const = 0;
    // Whether the other history (of the same type) has the same make-up.
    virtual bool IsIdentical(const FTextHistory& Other, ETextIdenticalModeFlags Flags) const = 0;

    virtual bool GetTextId(FString& OutNamespace, FString& OutKey) const
    {
        (void)OutNamespace;
        (void)OutKey;
        return false;
    }
    virtual bool GetTableIdAndKey(FName& OutTableId, FString& OutKey) const
    {
        (void)OutTableId;
        (void)OutKey;
        return false;
    }

    // The source string kept by the history, or the one built at the first call; stable for the
    // life of the history.
    const FString& GetSourceSnapshot() const;

protected:
    // Histories that keep their source string return it here.
    virtual const FString* GetStoredSource() const { return nullptr; }

private:
    mutable std::once_flag SnapshotOnce;
    mutable FString Snapshot;
};

class FTextHistory_Base final : public FTextHistory
{
public:
    FTextHistory_Base(FString InNamespace, FString InKey, FString InSource, bool bInLocalizable)
        : Namespace(std::move(InNamespace)), Key(std::move(InKey)), Source(std::move(InSource)),
          bLocalizable(bInLocalizable)
    {
    }

    ETextHistoryType GetType() const override { return ETextHistoryType::Base; }
    FString BuildDisplayString() const override;
    FString BuildSourceString() const override { return Source; }
    bool IsIdentical(const FTextHistory& Other, ETextIdenticalModeFlags Flags) const override;
    bool GetTextId(FString& OutNamespace, FString& OutKey) const override;

    bool IsLocalizable() const { return bLocalizable; }
    bool HasSameId(const FTextHistory_Base& Other) const;

protected:
    const FString* GetStoredSource() const override { return &Source; }

private:
    FString Namespace;
    FString Key;
    FString Source;
    bool bLocalizable = false;
};

class FTextHistory_StringTableEntry final : public FTextHistory
{
public:
    FTextHistory_StringTableEntry(const FName& InTableId, FString InKey)
        : TableId(InTableId), Key(std::move(InKey))
    {
    }

    ETextHistoryType GetType() const override { return ETextHistoryType::StringTableEntry; }
    FString BuildDisplayString() const override;
    FString BuildSourceString() const override;
    bool IsIdentical(const FTextHistory& Other, ETextIdenticalModeFlags Flags) const override;
    bool GetTextId(FString& OutNamespace, FString& OutKey) const override;
    bool GetTableIdAndKey(FName& OutTableId, FString& OutKey) const override;

private:
    FName TableId;
    FString Key;
};

class FTextHistory_Format final : public FTextHistory
{
public:
    FTextHistory_Format(FText InPattern, FFormatNamedArguments InNamed)
        : Type(ETextHistoryType::NamedFormat), Pattern(std::move(InPattern)), Named(std::move(InNamed))
    {
    }
    FTextHistory_Format(FText InPattern, FFormatOrderedArguments InOrdered)
        : Type(ETextHistoryType::OrderedFormat), Pattern(std::move(InPattern)), Ordered(std::move(InOrdered))
    {
    }

    ETextHistoryType GetType() const override { return Type; }
    FString BuildDisplayString() const override;
    FString BuildSourceString() const override;
    bool IsIdentical(const FTextHistory& Other, ETextIdenticalModeFlags Flags) const override;

private:
    ETextHistoryType Type;
    FText Pattern;
    FFormatNamedArguments Named;
    FFormatOrderedArguments Ordered;
};

class FTextHistory_AsNumber final : public FTextHistory
{
public:
    FTextHistory_AsNumber(FFormatArgumentValue InValue, bool bInPercent,
                          const FNumberFormattingOptions* InOptions, FCulturePtr InCulture)
        : Value(std::move(InValue)), bPercent(bInPercent), bHasOptions(InOptions != nullptr),
          Options(InOptions ? *InOptions : FNumberFormattingOptions()), Culture(std::move(InCulture))
    {
    }

    ETextHistoryType GetType() const override
    {
        return bPercent ? ETextHistoryType::AsPercent : ETextHistoryType::AsNumber;
    }
    FString BuildDisplayString() const override;
    FString BuildSourceString() const override;
    bool IsIdentical(const FTextHistory& Other, ETextIdenticalModeFlags Flags) const override;

private:
    FString BuildString(const FCulture& InCulture) const;

    FFormatArgumentValue Value;
    bool bPercent = false;
    bool bHasOptions = false;
    FNumberFormattingOptions Options;
    FCulturePtr Culture;
};

class FTextHistory_Transform final : public FTextHistory
{
public:
    FTextHistory_Transform(FText InSource, bool bInUpper) : Source(std::move(InSource)), bUpper(bInUpper) {}

    ETextHistoryType GetType() const override { return ETextHistoryType::Transform; }
    FString BuildDisplayString() const override;
    FString BuildSourceString() const override;
    bool IsIdentical(const FTextHistory& Other, ETextIdenticalModeFlags Flags) const override;

private:
    FText Source;
    bool bUpper = true;
};

// Writes a format pattern with its arguments (see FText::Format for the rules).
namespace TextFormatter
{
FString Format(const FString& Pattern, const FFormatNamedArguments* Named,
               const FFormatOrderedArguments* Ordered, bool bAsSource);
}

// Writes a number argument or number text with the culture's rules.
FString FormatNumberValue(const FFormatArgumentValue& Value, const FCulture& Culture,
                          const FNumberFormattingOptions& Options);
