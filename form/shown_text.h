// What a box shows of a text that the form holds. The form keeps every text
// whole, however long (the settings file may hold hundreds of megabytes in
// one line), but a window is handed only a bounded start of it: a box shows
// a few dozen characters, and a toolkit that shapes the whole text at every
// paint would stop answering for seconds.
//
// An edit in a box whose text was cut changes the shown start only, and the
// hidden rest follows it unchanged: typing at the end of what the box shows
// inserts there, and deleting a shown character deletes that one. Only an
// edit that began with the box's whole shown text selected (typing over it,
// deleting it, pasting over it) replaces the whole text, hidden rest
// included, as it would in a box that showed everything.
#pragma once

#include <cstddef>
#include <string>

namespace quovara {

// The most characters (Unicode code points of the UTF-8 text) that a view
// is handed of one text: far beyond what a box can show, small enough that
// drawing it costs nothing.
inline constexpr std::size_t kShownTextLimit = 4096;

// The length in bytes of the part of `text` that a view shows: the whole
// text when it has at most kShownTextLimit characters, otherwise its first
// kShownTextLimit characters (never part of a character).
std::size_t ShownLength(const std::string& text);

// The part of `text` that a view shows.
std::string ShownText(const std::string& text);

// Whether a view shows less than the whole of `text`.
bool IsCut(const std::string& text);

// Makes `whole` the text after a box that showed ShownText(whole) came to
// show `shown`; `replacedSelectedWhole` says that the edit began with the
// box's whole shown text selected. In place: the hidden rest is never copied.
void ApplyBoxEdit(std::string& whole, const std::string& shown, bool replacedSelectedWhole);

}  // namespace quovara
