// The console services on Windows, through the console API on the process's own
// console (CONIN$ and CONOUT$), whatever standard input and output are.
#include "terminal.hpp"

#include <windows.h>

namespace {

HANDLE console_input = INVALID_HANDLE_VALUE;
DWORD saved_input_mode = 0;
volatile LONG mode_changed = 0;
// Whether the last line on the screen still lacks its end.
volatile LONG screen_line_open = 0;

// The console's own input or screen buffer; INVALID_HANDLE_VALUE when the process has no console.
HANDLE open_console(const wchar_t* name)
{
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       0, nullptr);
}

// Puts back the input mode found before the wait; harmless when it is back already,
// and safe from the control handler's thread.
void restore_console()
{
    if (InterlockedExchange(&mode_changed, 0) != 0) {
        SetConsoleMode(console_input, saved_input_mode);
    }
}

void write_console(const char* text, DWORD length)
{
    const HANDLE screen = open_console(L"CONOUT$");
    if (screen != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteConsoleA(screen, text, length, &written, nullptr);
        CloseHandle(screen);
    }
}

// Ends the open line on the screen once, from either thread.
void end_open_line()
{
    if (InterlockedExchange(&screen_line_open, 0) != 0) {
        write_console("\r\n", 2);
    }
}

// Runs on a thread of its own for Ctrl-Break, the window's close, logoff and
// shutdown (and for Ctrl-C where a console turns it into an event anyway, as Wine
// does): restores the mode, ends the open line, then lets the next handler end the process.
BOOL WINAPI restore_on_control_event(DWORD /*event*/)
{
    restore_console();
    end_open_line();
    return FALSE;
}

// Shift, Ctrl, Alt, the Windows keys and the lock keys, which alone are no key press.
bool is_modifier(WORD key)
{
    switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
        return true;
    default:
        return false;
    }
}

// Reads input events until a key goes down that is not a modifier alone; releases
// never count, so the release of the Enter that ended the start-node line does not.
void read_key(HANDLE input)
{
    for (;;) {
        INPUT_RECORD event{};
        DWORD count = 0;
        if (ReadConsoleInputW(input, &event, 1, &count) == 0 || count == 0) {
            return;
        }
        if (event.EventType == KEY_EVENT && event.Event.KeyEvent.bKeyDown != 0 &&
            !is_modifier(event.Event.KeyEvent.wVirtualKeyCode)) {
            return;
        }
    }
}

} // namespace

bool replace_closed_standard_streams()
{
    // Windows gives no later file a missing standard stream's place, so there is
    // nothing to fill; results for a missing standard output are lost all the same.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return output == nullptr || output == INVALID_HANDLE_VALUE;
}

bool output_is_on_screen()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

void clear_screen()
{
    const HANDLE screen = open_console(L"CONOUT$");
    if (screen == INVALID_HANDLE_VALUE) {
        return;
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(screen, &info) != 0) {
        const COORD top_left{0, 0};
        const auto cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        DWORD done = 0;
        // Every cell of the buffer, not only the window, gets a blank in the current colours.
        FillConsoleOutputCharacterW(screen, L' ', cells, top_left, &done);
        FillConsoleOutputAttribute(screen, info.wAttributes, cells, top_left, &done);
        SetConsoleCursorPosition(screen, top_left);
    }
    CloseHandle(screen);
}

void wait_for_key(bool line_open)
{
    console_input = open_console(L"CONIN$");
    if (console_input == INVALID_HANDLE_VALUE) {
        return;
    }
    if (GetConsoleMode(console_input, &saved_input_mode) != 0) {
        DWORD key_mode = saved_input_mode;
        key_mode &= ~DWORD{ENABLE_LINE_INPUT};      // each key arrives at once, without Enter
        key_mode &= ~DWORD{ENABLE_ECHO_INPUT};      // the key is not shown
        key_mode &= ~DWORD{ENABLE_PROCESSED_INPUT}; // Ctrl-C is a key, not a signal
        SetConsoleCtrlHandler(restore_on_control_event, TRUE);
        // Set first: a control event before SetConsoleMode has taken effect restores
        // the saved mode, which is harmless.
        InterlockedExchange(&mode_changed, 1);
        InterlockedExchange(&screen_line_open, line_open ? 1 : 0);
        if (SetConsoleMode(console_input, key_mode) != 0) {
            read_key(console_input);
        }
        restore_console();
        end_open_line();
        SetConsoleCtrlHandler(restore_on_control_event, FALSE);
    }
    CloseHandle(console_input);
    console_input = INVALID_HANDLE_VALUE;
}

bool typed_lines_are_echoed()
{
    DWORD input_mode = 0;
    return output_is_on_screen() && GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &input_mode) != 0 &&
           (input_mode & ENABLE_ECHO_INPUT) != 0;
}
