// Where a line may break inside text: after spaces, after hyphens, around ideographs, never
// inside a character cluster (a base with its combining marks, a surrogate pair).
#pragma once
#include <string_view>
#include <vector>

/// True for characters that join the character before them (combining marks, variation
/// selectors, zero-width joiners, low surrogates).
bool IsClusterContinuation(char16_t c);
/// True for characters that are spaces a justified line may widen.
bool IsBreakingSpace(char16_t c);

/// Fills `after` with text.size() flags: after[i] is true when a line may break between
/// text[i] and text[i + 1]. The last flag says whether a break may follow the text when
/// something else comes after it; it is always true after a space.
void FindLineBreaks(std::u16string_view text, std::vector<char>& after);

/// The start of the character cluster that holds position `i` (0 <= i < text.size()).
size_t ClusterStart(std::u16string_view text, size_t i);
