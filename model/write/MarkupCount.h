// The record elements of a text as any XML parser sees them, without the
// reader's leniency: a tag ends at the first ">" outside quotes, and
// comments, CDATA sections and processing instructions hide what they hold.
// The writer counts before and after a save, so a record written where
// other programs do not see it (inside a value the reader cut short) stops
// the save.
#pragma once

#include "model/write/SourceMap.h"

#include <array>
#include <cstddef>
#include <string_view>

using tyRecordCounts = std::array<std::size_t, kRepositoryCount>;

// Elements of each record kind, by tyListKind.
tyRecordCounts CountRecordElements(std::string_view pText);
