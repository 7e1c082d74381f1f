// Selection over a laid-out document: from a point to a text position, words, links, and the
// selected text for the clipboard. Positions are offsets into the display list's plain text.
#pragma once
#include <cstdint>
#include <string>

#include "DisplayList.h"

/// The text position nearest to document point (x, y): before the character whose left half
/// holds x. Above the text gives 0, below it the end of the text.
uint32_t HitTestText(const TDisplayList& list, TFontMetrics& metrics, int x, int y);
/// The link under document point (x, y), or -1.
int HitTestLink(const TDisplayList& list, int x, int y);
/// The text style of the run under document point (x, y), or -1.
int HitTestStyle(const TDisplayList& list, int x, int y);
/// The word around position `pos`: letters and digits (and combining marks), or a run of
/// spaces, or the single other character there.
void WordAt(const TDisplayList& list, uint32_t pos, uint32_t& start, uint32_t& end);
/// The text of [a, b) for the clipboard: paragraph ends become CR LF.
std::u16string SelectionText(const TDisplayList& list, uint32_t a, uint32_t b);
