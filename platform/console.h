#pragma once
// The text console of the emulated PC: the cursor, colours and text writer working on video
// memory in the machine image, the beep, and the keyboard as the programs see it (non-waiting
// reads of one character or of a two-character extended key). What video memory holds reaches
// the terminal through the renderer at every flush.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// ---- Video ---------------------------------------------------------------------------------

// Sets a BIOS video mode (0, 1: 40x25; 2, 3: 80x25; 7: monochrome 80x25) and clears the
// screen, as the BIOS does.
void SetVideoMode(int mode);
int VideoMode();
int ScreenColumns();            // 40 or 80
bool MonochromeAdapter();       // bits 4-5 of the equipment word both set
uint8_t* VideoMemory();         // B000:0000 or B800:0000 per the adapter
int VideoRowBytes();            // 80 in 40-column modes, 160 in 80-column modes

// 1-based, as the runtime's LOCATE.
void Locate(int row, int column);
int CursorRow();
int CursorColumn();
// Cursor shape as scan lines; visible = false hides it.
void SetCursor(bool visible, int start_line, int end_line);
bool CursorVisible();

// Foreground 0-31 (16-31 blink), background 0-7.
void SetColour(int foreground, int background);
uint8_t TextAttribute();

// Writes code page 437 text at the cursor with the current attribute. Character 29 moves the
// cursor one column left; every other character shows as its glyph. At the end of a row the
// cursor goes on at the start of the next one; nothing ever scrolls: below the last row the
// cursor stays on the last row. `line_end` moves to the start of the next row.
void WriteText(std::string_view text, bool line_end = false);

// The resident clear service: blanks from the cursor column to the last column over the
// cursor row and `count` rows below it (never past the last row), with `attribute`.
void ClearRows(int count, uint8_t attribute);
// The same blank on the rectangle of rows top..bottom and columns left..right (1-based,
// inclusive; cut to the screen), for a program that knows what else the rows hold.
void ClearBlock(int top, int left, int bottom, int right);

// Moves rows first_row..last_row (1-based) up by one, blanking the last of them.
void ScrollUp(int first_row, int last_row, uint8_t attribute);

void Beep();

// ---- Rendering -----------------------------------------------------------------------------

// Sends the terminal what changed since the last flush. Called at every wait, before a chain
// or an exit, and during long work.
void FlushScreen();
// The next flush repaints everything (Ctrl-L, a window resize, a child that ended).
void InvalidateScreen();
// Flushes only when the last flush is older than a few milliseconds (for long work).
void FlushScreenSometimes();

// ---- Keyboard ------------------------------------------------------------------------------

// The runtime's INKEY$: "" when no key waits, one character, or the two-character extended
// form (extended-key prefix, scan code). Runs the input pump first.
std::string Inkey();
// The glance of a program at work at the keyboard (a report between two lines): Inkey at the
// terminal. In tests it takes only the keys scripted with ScriptTypeAhead, the keys the
// operator presses while the program works, and leaves those scripted for the next wait.
std::string TypedAheadKey();
// Waits for a key without using the processor (poll(2)), flushing the screen first.
std::string WaitKey();
// Waits at most `milliseconds` for a key; "" when none came.
std::string WaitKeyFor(int milliseconds);
// A timed pause of `milliseconds` (report output paces the screen with it), taken from the
// monotonic clock: the program blocks in poll(2) and uses no processor while it waits. A key
// typed meanwhile ends the pause early and stays in the type-ahead buffer for the next look.
// Every pause asked for is added to PrivateRegion::paused_ms; without a terminal (tests) that
// is all it does, so a test reads the timing without sleeping.
void Pause(int milliseconds);
// Empties the type-ahead buffer (head = tail), and drops what is typed but not yet decoded.
void FlushTypeAhead();
// The extended-key prefix and function-key base the decoder emits (from the system block).
void SetKeyEncoding(uint8_t extended_prefix, uint8_t function_key_base);

// The launcher's bookkeeping for its restart rule: a program notes that it has taken input.
void NoteInputTaken();

// ---- Test support ----------------------------------------------------------------------------

// In tests there is no terminal: keys come from scripts, and a wait that finds the script used
// up throws KeyboardExhausted so a test never hangs.
struct KeyboardExhausted {};
// Raw terminal bytes to decode as typed input; each call is one burst (a lone Escape at the
// end of a burst counts as the Escape key).
void ScriptInput(std::string_view bytes);
// Something the operator does between two keys (a diskette changed): runs when the program
// next looks for a key after every burst scripted before it has been typed.
void ScriptAction(std::function<void()> action);
// Keys the operator presses while the program works, read by TypedAheadKey only.
void ScriptTypeAhead(std::string_view bytes);
// Forgets scripted keys not yet typed (a new test machine starts with none).
void DropScriptInput();
// Makes the console read keys from the terminal on standard input and write to standard
// output (programs started by the launcher), or neither (tests, tools).
void UseTerminal(bool on);
bool UsingTerminal();
// The screen as text, one string per row, code page 437 bytes (tests).
std::string ScreenRow(int row);  // 1-based
uint8_t ScreenAttribute(int row, int column);  // 1-based

}  // namespace platform
