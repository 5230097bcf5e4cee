// Shared vocabulary of save games: the log category, the slot file layout and its limits.
//
// A slot file (<Saved>/SaveGames/<Slot>.sav) is a fixed header followed by the saved object's
// class path and a payload, all little endian:
//
//   offset  size  field
//   0       4     format tag "SAVG"
//   4       4     format version (SaveGameFormatVersion)
//   8       4     class path length in bytes (at most MaxClassPathBytes)
//   12      4     payload length in bytes (at most MaxPayloadBytes)
//   16      4     CRC-32 of every other byte of the file (header without this field, class
//                 path, payload)
//   20      ...   class path ("/Script/Production.MainSaveGame"), UTF-8, no terminator
//   ...     ...   payload: the object's properties by name as one JSON object (UTF-8)
//
// The file is exactly that long. A reader checks tag, version, lengths, size and checksum before
// it parses anything; any mismatch is "no valid save".
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogSaveGame, Log, All);

namespace SaveGameFormat
{
inline constexpr uint8 FileTag[4] = {'S', 'A', 'V', 'G'};
inline constexpr uint32 FormatVersion = 1;
inline constexpr int32 HeaderBytes = 20;
inline constexpr int32 ChecksumOffset = 16;
inline constexpr uint32 MaxClassPathBytes = 1024;
inline constexpr uint32 MaxPayloadBytes = 64u * 1024 * 1024;
inline constexpr int64 MaxFileBytes = HeaderBytes + MaxClassPathBytes + MaxPayloadBytes;
// Nesting limit of the payload's JSON.
inline constexpr int32 MaxPayloadDepth = 64;

// Slot files and the temporary file a write goes through.
inline constexpr const TCHAR* SlotExtension = TEXT(".sav");
inline constexpr const TCHAR* TempSuffix = TEXT(".tmp");
// An unreadable slot is moved to "<Slot>.damaged-<UTC time>.sav".
inline constexpr const TCHAR* DamagedInfix = TEXT(".damaged-");
// Longest slot name accepted (bytes), so that every derived file name stays a valid name.
inline constexpr int32 MaxSlotNameBytes = 200;
} // namespace SaveGameFormat
